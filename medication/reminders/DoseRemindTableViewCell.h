#pragma once

#include "platform/widgets/TableViewCell.h"

#include <QPointer>

class QLabel;
namespace platform {
class ImageView;
class ScrollView;
} // namespace platform

// A dose-reminder card: its time above a sideways strip of dose badges, on a card picture.
class DoseRemindTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 107.5;

    explicit DoseRemindTableViewCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    // Builds the card's views for a screen of the given width; called once, right after the cell is made.
    void createUI(int screenWidth);

    platform::ImageView* backGroundImageView() const;
    QLabel* dateLabel() const;
    platform::ScrollView* mainContentView() const;

private:
    QPointer<platform::ImageView> m_backGroundImageView;
    QPointer<QLabel> m_dateLabel;
    QPointer<platform::ScrollView> m_mainContentView;
};
