#pragma once

#include "platform/widgets/TableViewCell.h"

class QLabel;
struct PushInfoModel;

namespace platform {
class ImageView;
}

// A warning message's card: the picture of its status, its date and its text.
class EarlyWarningTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    using platform::TableViewCell::TableViewCell;

    // Builds the row's views, once, right after the row is made.
    void createUI();
    // Shows the message; a status outside the table shows no picture, whatever the row showed before.
    void showMessage(const PushInfoModel& message);

    // The picture of a status code (a missing or empty one counts as 0); empty for a code outside the table.
    static QString statusPicture(const QString& status);
    QString leftPictureName() const { return m_leftPictureName; }
    QLabel* dateLabel() const { return m_dateLabel; }
    QLabel* messageLabel() const { return m_messageLabel; }

private:
    platform::ImageView* m_leftImageView = nullptr;
    platform::ImageView* m_backGroundImageView = nullptr;
    QLabel* m_dateLabel = nullptr;
    QLabel* m_messageLabel = nullptr;
    QString m_leftPictureName;
};
