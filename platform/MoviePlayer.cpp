#include "platform/MoviePlayer.h"

#include "platform/Button.h"

#include <QEvent>
#include <QLabel>
#include <QMediaPlayer>
#include <QVideoWidget>

namespace platform {

namespace {
constexpr int kCloseWidth = 60;
constexpr int kCloseHeight = 32;
constexpr int kCloseMargin = 8;
} // namespace

MoviePlayer::MoviePlayer(const QUrl& source, QObject* parent) : ViewController(parent), m_source(source) {
    setObjectName(QStringLiteral("MoviePlayer"));
}

MoviePlayer::~MoviePlayer() {
    if (m_player)
        m_player->stop();
}

void MoviePlayer::viewDidLoad() {
    ViewController::viewDidLoad();
    QWidget* root = view();
    // The video widget, or the note in its place, covers the whole view in black.
    m_video = new QVideoWidget(root);
    m_video->setObjectName(QStringLiteral("movie"));
    m_player = new QMediaPlayer(this);
    m_player->setVideoOutput(m_video);
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this] { showError(); });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia)
            showError();
    });

    m_note = new QLabel(QStringLiteral("无法播放该视频"), root);
    m_note->setObjectName(QStringLiteral("movieNote"));
    m_note->setStyleSheet(QStringLiteral("color: white; background: black;"));
    m_note->setAlignment(Qt::AlignCenter);
    m_note->hide();

    m_close = new Button(root);
    m_close->setObjectName(QStringLiteral("closeMovie"));
    m_close->setTitle(QStringLiteral("完成"));
    m_close->setTitleColor(Qt::white);
    m_close->setTitleFontSize(16);
    connect(m_close, &QAbstractButton::clicked, this, [this] { dismissViewController(true); });

    root->installEventFilter(this);
    layoutParts();
    m_player->setSource(m_source);
}

void MoviePlayer::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    if (m_player && !isShowingError())
        m_player->play();
}

void MoviePlayer::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    if (m_player)
        m_player->pause();
}

bool MoviePlayer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && isViewLoaded() && watched == view())
        layoutParts();
    return ViewController::eventFilter(watched, event);
}

void MoviePlayer::layoutParts() {
    const QRect area = view()->rect();
    m_video->setGeometry(area);
    m_note->setGeometry(area);
    m_close->setGeometry(area.width() - kCloseWidth - kCloseMargin, 20 + kCloseMargin, kCloseWidth, kCloseHeight);
    m_close->raise();
}

QUrl MoviePlayer::playerSource() const {
    return m_player ? m_player->source() : QUrl();
}

bool MoviePlayer::isShowingError() const {
    return m_note && !m_note->isHidden();
}

void MoviePlayer::showError() {
    if (!m_note)
        return;
    m_video->hide();
    m_note->show();
    m_close->raise();
}

} // namespace platform
