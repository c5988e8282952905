#include "platform/CustomerServiceClient.h"

#include "platform/NavigationItem.h"
#include "platform/ViewController.h"

#include <QLabel>
#include <QVBoxLayout>

namespace platform {

namespace {
class CustomerServiceChatScreen : public ViewController {
public:
    CustomerServiceChatScreen() { setTitle(QStringLiteral("在线客服")); }

protected:
    void viewDidLoad() override {
        view()->setStyleSheet(QStringLiteral("background:#EDEEF3;"));
        auto* layout = new QVBoxLayout(view());
        auto* label = new QLabel(QStringLiteral("客服人员将尽快为您服务"), view());
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color:#656D78;font-size:15px;"));
        layout->addWidget(label);
    }
};
} // namespace

CustomerServiceClient& CustomerServiceClient::shared() {
    static CustomerServiceClient client;
    return client;
}

void CustomerServiceClient::start(const QString& appKey) {
    if (m_started)
        return;
    m_started = true;
    m_appKey = appKey;
}

ViewController* CustomerServiceClient::chatViewController() const { return new CustomerServiceChatScreen; }

} // namespace platform
