/*
 * A full-screen movie view controller. On load it gets the media module's backend factory, builds
 * the video widget, a hidden error note and a close button, and keeps them sized to the root view
 * through an event filter. Playback starts when the view appears and pauses when it is about to
 * disappear. Without a backend, or after the backend reports an error, the note takes the video's
 * place.
 */
#include "platform/MoviePlayer.h"

#include "platform/Button.h"
#include "platform/ModuleLoader.h"
#include "platform/media/MediaBackends.h"

#include <QEvent>
#include <QLabel>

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
    m_player.reset(); // stops the movie while the note it may ask for still stands
}

void MoviePlayer::viewDidLoad() {
    ViewController::viewDidLoad();
    QWidget* root = view();
    // The video, or the note in its place, covers the whole view in black.
    static const auto create = reinterpret_cast<CreateMovieBackend>(
        resolveInModule(QStringLiteral(MDV_MEDIA_MODULE), kCreateMovieBackendSymbol));
    // create is resolved once per process, so a missing module is not looked up again for later
    // players and no backend is ever made.
    if (create) {
        // The backend calls showError() when it cannot play the source.
        m_player.reset(create(root, [this] { showError(); }));
        m_player->videoWidget()->setObjectName(QStringLiteral("movie"));
    }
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
    if (m_player)
        m_player->setSource(m_source);
    else
        showError();
}

void MoviePlayer::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // A movie that has already failed is not started.
    if (m_player && !isShowingError())
        m_player->play();
}

void MoviePlayer::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    if (m_player)
        m_player->pause();
}

bool MoviePlayer::eventFilter(QObject* watched, QEvent* event) {
    // Only resizes of the root view lay the parts out again; every event still goes on to the base
    // filter.
    if (event->type() == QEvent::Resize && isViewLoaded() && watched == view())
        layoutParts();
    return ViewController::eventFilter(watched, event);
}

void MoviePlayer::layoutParts() {
    const QRect area = view()->rect();
    if (m_player)
        m_player->videoWidget()->setGeometry(area);
    m_note->setGeometry(area);
    // Pinned to the top right: on an 800 px wide view the button spans x 732 to 792 and y 28 to
    // 60.
    m_close->setGeometry(area.width() - kCloseWidth - kCloseMargin, 20 + kCloseMargin, kCloseWidth, kCloseHeight);
    // Raised so the video widget and the note never cover it.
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
    if (m_player)
        m_player->videoWidget()->hide();
    m_note->show();
    m_close->raise();
}

} // namespace platform
