#pragma once

#include "platform/ViewController.h"

#include <QPointer>
#include <QUrl>

#include <memory>

class QLabel;

namespace platform {

class Button;
class MovieBackend;

// Plays one movie full screen on black, from the moment it appears, with a close button that dismisses it.
// Meant to be presented. A movie that cannot be played shows a note instead of the picture.
class MoviePlayer : public ViewController {
    Q_OBJECT
public:
    explicit MoviePlayer(const QUrl& source, QObject* parent = nullptr);
    ~MoviePlayer() override;

    QUrl source() const { return m_source; }
    // What the player has opened (empty until the view is loaded).
    QUrl playerSource() const;
    Button* closeButton() const { return m_close; }
    // Whether the note for a movie that cannot be played is up.
    bool isShowingError() const;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutParts();
    void showError();

    QUrl m_source;
    QPointer<QLabel> m_note;
    QPointer<Button> m_close;
    std::unique_ptr<MovieBackend> m_player; // loaded with the view; none when the movie module is missing
};

} // namespace platform
