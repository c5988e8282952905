#pragma once

#include "platform/widgets/TableViewCell.h"

namespace platform {
class ImageView;
}

// A group's header row on the side-menu health file: its icon, its title and a thin line along the bottom.
class HealthFileHeaderTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    HealthFileHeaderTableViewCell(const QString& reuseIdentifier, int lineWidth);

    platform::ImageView* headerImageView() const { return m_headerImageView; }
    QLabel* headerTip() const { return m_headerTip; }
    // Shows that group: its icon by name and its title.
    void setGroup(const QString& iconName, const QString& title);

private:
    void creatHeaderUI(int lineWidth);

    platform::ImageView* m_headerImageView = nullptr;
    QLabel* m_headerTip = nullptr;
};
