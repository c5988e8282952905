#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace platform {

class TextField;
class Window;

// The system alert: a title, a message and buttons in a box over a dimmed window. The cancel button has
// index 0 and the others follow. Any button closes it.
class AlertView : public QWidget {
    Q_OBJECT
public:
    AlertView(const QString& title, const QString& message, const QString& cancelTitle,
              const QStringList& otherTitles = {});

    std::function<void(int buttonIndex)> onButton;

    // Adds the one text field, between the message and the buttons; textField() gives it.
    TextField* addTextField(const QString& placeholder);
    TextField* textField() const;

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    QStringList buttonTitles() const { return m_buttons; }

    // Shows it on the key window (or the given one) above everything.
    void show(Window* window = nullptr);
    void dismissWithClickedButtonIndex(int index);

    // Test seams.
    static QList<AlertView*> visibleAlerts();
    bool tapButton(const QString& title);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    QString m_title;
    QString m_message;
    QStringList m_buttons;
    QWidget* m_box = nullptr;
    QVBoxLayout* m_column = nullptr;
    QPointer<TextField> m_field;
    bool m_answered = false;
};

} // namespace platform
