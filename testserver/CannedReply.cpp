/*
 * Builds a reply with the given body and status, keeping the other fields' defaults.
 */
#include "CannedReply.h"

namespace testserver {

CannedReply CannedReply::json(const QByteArray& body, int status) {
    CannedReply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

} // namespace testserver
