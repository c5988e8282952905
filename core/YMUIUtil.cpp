#include "core/YMUIUtil.h"

#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/Window.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {

platform::Window* firstWindow() { return platform::Application::shared().keyWindow(); }

// A spinner with a text under it over the whole window; it takes the window's touches while shown.
class ProgressView : public QWidget {
public:
    ProgressView(const QString& title, QWidget* parent) : QWidget(parent), m_title(title) {
        setObjectName(QStringLiteral("progressView"));
        setAttribute(Qt::WA_NoMousePropagation);
        auto* spin = new QTimer(this);
        spin->setInterval(80);
        connect(spin, &QTimer::timeout, this, [this] {
            m_step = (m_step + 1) % 12;
            update();
        });
        spin->start();
    }
    QString title() const { return m_title; }

protected:
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(width() / 2.0 - 60, height() / 2.0 - 55, 120, 110);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 190));
        p.drawRoundedRect(box, 10, 10);
        const QPointF c(box.center().x(), box.top() + 42);
        for (int i = 0; i < 12; ++i) {
            p.save();
            p.translate(c);
            p.rotate(i * 30.0);
            QColor spoke = Qt::white;
            spoke.setAlphaF(((i + 12 - m_step) % 12) / 12.0 * 0.8 + 0.2);
            p.setBrush(spoke);
            p.drawRoundedRect(QRectF(-1.5, -17, 3, 8), 1.5, 1.5);
            p.restore();
        }
        p.setPen(Qt::white);
        QFont f = font();
        f.setPixelSize(14);
        p.setFont(f);
        p.drawText(QRectF(box.left(), box.top() + 70, box.width(), 30), Qt::AlignCenter, m_title);
    }

private:
    QString m_title;
    int m_step = 0;
};

} // namespace

YMUIUtil& YMUIUtil::getInstance() {
    static YMUIUtil util;
    return util;
}

QWidget* YMUIUtil::progressHUD() const { return m_progressHUD; }
QWidget* YMUIUtil::tipView() const { return m_tipView; }

void YMUIUtil::showLoadingWithTitle(const QString& title) {
    platform::Window* w = firstWindow();
    if (!w)
        return;
    auto* hud = new ProgressView(title, w);
    hud->setGeometry(w->rect());
    w->addOverlay(hud);
    m_progressHUD = hud;
}

void YMUIUtil::hideLoadingView() {
    if (!m_progressHUD)
        return;
    m_progressHUD->hide();
    m_progressHUD->deleteLater();
    m_progressHUD = nullptr;
}

QString YMUIUtil::progressTitle() const {
    auto* hud = dynamic_cast<ProgressView*>(m_progressHUD.data());
    return hud ? hud->title() : QString();
}

void YMUIUtil::showTipViewAutoDis(const QString& text) {
    if (text.isNull())
        return;
    showTipViewAutoDisWithTitle(text, QString());
}

void YMUIUtil::showTipViewAutoDisWithTitle(const QString& text, const QString&) {
    closeView();
    platform::Window* w = firstWindow();
    if (!w)
        return;
    const int W = w->width();
    const int H = w->height();
    auto* tip = new QWidget(w);
    tip->setObjectName(QStringLiteral("tipView"));
    tip->setGeometry(0, 0, W, H);
    auto* box = new QWidget(tip);
    box->setObjectName(QStringLiteral("tipBox"));
    box->setGeometry((W - 233) / 2, (H - 134) / 2, 233, 134);
    box->setStyleSheet(QStringLiteral("#tipBox{background:rgba(0,0,0,153);border-radius:8px;}"));
    auto* label = new QLabel(text, box);
    label->setObjectName(QStringLiteral("tipLabel"));
    label->setGeometry(20, 0, 193, 134);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color:white;background:transparent;"));
    QFont f = label->font();
    f.setPixelSize(17);
    label->setFont(f);
    // A transparent button over the whole window: a tap anywhere closes the toast and reaches nothing else.
    auto* closer = new QPushButton(tip);
    closer->setObjectName(QStringLiteral("tipCloseButton"));
    closer->setGeometry(0, 0, W, H);
    closer->setFlat(true);
    closer->setStyleSheet(QStringLiteral("background:transparent;border:none;"));
    connect(closer, &QPushButton::clicked, this, &YMUIUtil::closeView);
    w->addOverlay(tip);
    m_tipView = tip;
    // Never cancelled: when it fires it closes whichever toast is shown then.
    QTimer::singleShot(m_toastMs, this, &YMUIUtil::closeView);
}

QString YMUIUtil::tipText() const {
    if (!m_tipView)
        return QString();
    auto* label = m_tipView->findChild<QLabel*>(QStringLiteral("tipLabel"));
    return label ? label->text() : QString();
}

void YMUIUtil::closeView() {
    if (!m_tipView)
        return;
    m_tipView->hide();
    m_tipView->deleteLater();
    m_tipView = nullptr;
    if (YMUIUtilDelegate* d = m_delegate.get())
        d->reshowAlertView();
}

void YMUIUtil::showAlertViewWithMessage(const QString& message, const QString& cancelTitle,
                                        const QString& sureTitle, std::function<void(int)> onButton) {
    auto* alert = new platform::AlertView(QStringLiteral("提示"), message, cancelTitle, {sureTitle});
    alert->onButton = std::move(onButton);
    alert->show();
}
