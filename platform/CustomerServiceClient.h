#pragma once

#include <QString>

namespace platform {

class ViewController;

// Stand-in for the closed customer-service chat client: started once with its application key; hands back
// its ready-made chat screen.
class CustomerServiceClient {
public:
    static CustomerServiceClient& shared();

    void start(const QString& appKey);
    bool isStarted() const { return m_started; }
    QString appKey() const { return m_appKey; }
    ViewController* chatViewController() const;

private:
    CustomerServiceClient() = default;
    bool m_started = false;
    QString m_appKey;
};

} // namespace platform
