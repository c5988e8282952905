#pragma once

#include "platform/ViewController.h"

#include <QPointer>
#include <QStringList>

class QLabel;

namespace platform {

class Button;
class ImageView;

// Shows pictures (local files) one at a time, full screen on black, with the place "2 / 5" in the title;
// arrows or a horizontal swipe move between them, and the action button saves the picture shown into the
// person's pictures folder. A picture that does not decode shows a note instead.
class PhotoBrowser : public ViewController {
    Q_OBJECT
public:
    PhotoBrowser(const QStringList& paths, int index, QObject* parent = nullptr);

    int photoCount() const { return int(m_paths.size()); }
    int currentIndex() const { return m_index; }
    void setCurrentIndex(int index);
    QString currentPath() const { return m_paths.value(m_index); }
    // Whether the shown picture decoded.
    bool isShowingPicture() const;

    // Where saved pictures go (made on first use).
    static QString savedPicturesFolder();
    // Saves the picture shown; the path written, or empty when it could not be.
    QString saveCurrentPhoto();

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCurrent();

    QStringList m_paths;
    int m_index = 0;
    QPointer<ImageView> m_imageView;
    QPointer<QLabel> m_note;
    QPointer<Button> m_previous;
    QPointer<Button> m_next;
    QPoint m_pressAt;
};

} // namespace platform
