#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform {

// What a screen shows in its navigation bar. The item owns the widgets handed to it; replacing one releases
// the previous one.
class NavigationItem : public QObject {
    Q_OBJECT
public:
    explicit NavigationItem(QObject* parent = nullptr) : QObject(parent) {}
    ~NavigationItem() override;

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QWidget* titleView() const { return m_titleView; }
    void setTitleView(QWidget* view);
    QWidget* leftBarItem() const { return m_left; }
    void setLeftBarItem(QWidget* item);
    QWidget* rightBarItem() const { return m_right; }
    void setRightBarItem(QWidget* item);
    bool hidesBackButton() const { return m_hidesBack; }
    void setHidesBackButton(bool hides);

signals:
    void changed();

private:
    void replace(QPointer<QWidget>& slot, QWidget* item);
    QString m_title;
    QPointer<QWidget> m_titleView;
    QPointer<QWidget> m_left;
    QPointer<QWidget> m_right;
    bool m_hidesBack = false;
};

} // namespace platform
