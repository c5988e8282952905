#pragma once

#include "core/sidemenu/SideMenuScreens.h"
#include "platform/widgets/TableViewCell.h"

class QLabel;
namespace platform {
class ImageView;
}

// A row of a pushed-information list: title, date and summary, and with a picture when asked for (over the
// placeholder "temp_TTT" until the item's picture has loaded).
class PushInfoListCell : public platform::TableViewCell {
    Q_OBJECT
public:
    PushInfoListCell(bool withPicture, const QString& reuseIdentifier, int width);

    void fill(const PushInfoModel& item);
    platform::ImageView* showImageView() const { return m_showImageView; }

private:
    QLabel* m_hAdInfoTitleLabel = nullptr;
    QLabel* m_dateLabel = nullptr;
    QLabel* m_hAdInfoTipLabel = nullptr;
    platform::ImageView* m_showImageView = nullptr; // only in rows with a picture
};
