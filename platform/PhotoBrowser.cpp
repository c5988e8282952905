/*
 * Shows local pictures one at a time from a list of paths. The constructor only fixes the starting
 * index, viewDidLoad builds the picture, the note, the two arrow buttons and the save bar item,
 * and every change of index goes through setCurrentIndex to showCurrent, which decodes the file
 * and refreshes the arrows, the note and the "n / total" title. Resize events of the root and
 * press/release events of the picture reach eventFilter, which lays out the children and turns a
 * horizontal drag into a step. Saving copies the source file, not the decoded image, into a folder
 * under the documents folder.
 */
#include "platform/PhotoBrowser.h"

#include "platform/Button.h"
#include "platform/Folders.h"
#include "platform/ImageView.h"
#include "platform/NavigationItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QStandardPaths>

namespace platform {

namespace {
// Least horizontal travel, in pixels, between press and release that counts as a swipe.
constexpr int kSwipeDistance = 40;
}

// The index is clamped into the list: with 5 paths, 9 becomes 4 and -2 becomes 0; with no paths
// max(0, -1) gives 0, and currentPath() then returns an empty string.
PhotoBrowser::PhotoBrowser(const QStringList& paths, int index, QObject* parent)
    : ViewController(parent), m_paths(paths), m_index(std::clamp(index, 0, std::max(0, int(paths.size()) - 1))) {
    setObjectName(QStringLiteral("PhotoBrowser"));
}

void PhotoBrowser::viewDidLoad() {
    ViewController::viewDidLoad();
    QWidget* root = view();
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, Qt::black);
    root->setPalette(palette);

    m_imageView = new ImageView(root);
    m_imageView->setObjectName(QStringLiteral("photo"));
    m_imageView->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    m_imageView->setUserInteractionEnabled(true);
    // The picture's own presses and releases come through this controller's eventFilter, where
    // they become swipes.
    m_imageView->installEventFilter(this);

    m_note = new QLabel(QStringLiteral("图片无法显示"), root);
    m_note->setObjectName(QStringLiteral("photoNote"));
    m_note->setStyleSheet(QStringLiteral("color: white;"));
    m_note->setAlignment(Qt::AlignCenter);

    m_previous = new Button(root);
    m_previous->setObjectName(QStringLiteral("previousPhoto"));
    m_previous->setTitle(QStringLiteral("‹"));
    m_previous->setTitleColor(Qt::white);
    m_previous->setTitleFontSize(32);
    connect(m_previous, &QAbstractButton::clicked, this, [this] { setCurrentIndex(m_index - 1); });
    m_next = new Button(root);
    m_next->setObjectName(QStringLiteral("nextPhoto"));
    m_next->setTitle(QStringLiteral("›"));
    m_next->setTitleColor(Qt::white);
    m_next->setTitleFontSize(32);
    connect(m_next, &QAbstractButton::clicked, this, [this] { setCurrentIndex(m_index + 1); });

    // Made without a parent; the navigation item holds it as its right bar item.
    auto* save = new Button;
    save->setObjectName(QStringLiteral("savePhoto"));
    save->setTitle(QStringLiteral("保存"));
    save->setTitleColor(Qt::white);
    save->resize(44, 30);
    connect(save, &QAbstractButton::clicked, this, [this] { saveCurrentPhoto(); });
    navigationItem()->setRightBarItem(save);

    // The root's resizes lay out the children in eventFilter. showCurrent is called here because
    // before the view loads it returns at once.
    root->installEventFilter(this);
    showCurrent();
}

bool PhotoBrowser::eventFilter(QObject* watched, QEvent* event) {
    // Only events a live view receives are looked at, so the guarded pointers are never read mid-destruction.
    const QEvent::Type type = event->type();
    if (type != QEvent::Resize && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return ViewController::eventFilter(watched, event);
    // Compared as a plain QObject pointer: once the picture is gone this is null and matches no
    // watched object.
    QObject* image = m_imageView.data();
    if (type == QEvent::Resize && watched == view()) {
        const QRect area = view()->rect();
        m_imageView->setGeometry(area);
        m_note->setGeometry(area);
        // The arrows are 40 by 60 at the left and right edges, vertically centred: with a height
        // of 600 they sit at y = 270.
        m_previous->setGeometry(0, area.height() / 2 - 30, 40, 60);
        m_next->setGeometry(area.width() - 40, area.height() / 2 - 30, 40, 60);
    } else if (type == QEvent::MouseButtonPress && watched == image) {
        m_pressAt = static_cast<QMouseEvent*>(event)->position().toPoint();
    } else if (type == QEvent::MouseButtonRelease && watched == image) {
        // A leftward drag moves to the next picture: press at x 200, release at x 150 gives dx =
        // -50, which is at most -40. Steps past either end are dropped by setCurrentIndex.
        const int dx = static_cast<QMouseEvent*>(event)->position().toPoint().x() - m_pressAt.x();
        if (dx <= -kSwipeDistance)
            setCurrentIndex(m_index + 1);
        else if (dx >= kSwipeDistance)
            setCurrentIndex(m_index - 1);
    }
    return ViewController::eventFilter(watched, event);
}

void PhotoBrowser::setCurrentIndex(int index) {
    // Indexes outside the list and the index already shown are ignored, so nothing is decoded
    // again.
    if (index < 0 || index >= m_paths.size() || index == m_index)
        return;
    m_index = index;
    showCurrent();
}

void PhotoBrowser::showCurrent() {
    if (!isViewLoaded())
        return;
    QImageReader reader(currentPath());
    // The reader applies the orientation stored in the image.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // A failed read gives a null image, so the picture is cleared and the note shows in its place.
    m_imageView->setImage(QPixmap::fromImage(image));
    m_note->setVisible(image.isNull());
    m_previous->setVisible(m_index > 0);
    m_next->setVisible(m_index + 1 < m_paths.size());
    setTitle(m_paths.isEmpty() ? QString() : QStringLiteral("%1 / %2").arg(m_index + 1).arg(m_paths.size()));
}

bool PhotoBrowser::isShowingPicture() const {
    return m_imageView && !m_imageView->image().isNull();
}

QString PhotoBrowser::savedPicturesFolder() {
    // mkpath runs on every call; the path is returned even if it could not be made.
    const QString folder = QDir(Folders::documents()).filePath(QStringLiteral("Saved Pictures"));
    QDir().mkpath(folder);
    return folder;
}

QString PhotoBrowser::saveCurrentPhoto() {
    if (!isShowingPicture())
        return QString();
    const QFileInfo source(currentPath());
    QDir folder(savedPicturesFolder());
    QString target = folder.filePath(source.fileName());
    // On a name clash a counter goes before the last suffix: photo.jpg becomes photo-1.jpg, then
    // photo-2.jpg, until a free name is found.
    for (int n = 1; QFileInfo::exists(target); ++n)
        target = folder.filePath(QStringLiteral("%1-%2.%3").arg(source.completeBaseName()).arg(n).arg(source.suffix()));
    // Empty when the copy fails.
    return QFile::copy(source.filePath(), target) ? target : QString();
}

} // namespace platform
