#pragma once

#include "healthfile/record/HealthProfile.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

namespace platform {
class Button;
class Window;
} // namespace platform

// The editing popup of one group of the health file: a grey cover over the whole window and a panel with
// the group's title, its chips (pre-selected from the record) and "确定" / "取消". It does not save by
// itself: "确定" asks its owner to, and the popup stays open, with its choices, until the owner closes it.
class GroupPopup : public QWidget {
    Q_OBJECT
public:
    GroupPopup(const healthprofile::Group& group, const QVariantMap& record, QWidget* parent = nullptr);

    // Shows it over the key window (or the given one).
    void show(platform::Window* window = nullptr);
    void close();

    const healthprofile::Group& group() const { return m_group; }
    QList<platform::Button*> chips() const;
    QWidget* panel() const { return m_panel; }
    platform::Button* sureButton() const { return m_sure; }
    // The group's keys with their chosen values: every flag "1" or "0", or "labourLevel".
    QVariantMap choices() const;
    // While a save is out "确定" cannot be tapped again.
    void setSaving(bool saving);

    // The chip's size for its text: measured width plus a margin, and a fixed height.
    static QSize chipSize(const QString& text, healthprofile::ChipSize size);

signals:
    void sureTapped();
    void cancelTapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    platform::Button* makeChip(const healthprofile::Chip& chip, int number, const QRect& previous);
    void chipTapped(int number);
    void buildBottomRow();

    healthprofile::Group m_group;
    QWidget* m_panel = nullptr;
    QList<platform::Button*> m_chips;
    platform::Button* m_sure = nullptr;
    int m_currentLabour = -1; // the labour chip last chosen, kept when a tap clears it
};
