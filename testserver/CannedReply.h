#pragma once

#include <QByteArray>

namespace testserver {

// What the peer answers: sent exactly as given, body and content type untouched.
struct CannedReply {
    int status = 200;
    QByteArray contentType = "application/json"; // empty: no Content-Type header
    QByteArray body;
    int delayMs = 0; // answer later from the event loop, never by blocking
    bool held = false; // answer only once the test releases it (TestServer::releaseHeld); delayMs is ignored

    static CannedReply json(const QByteArray& body, int status = 200);
};

} // namespace testserver
