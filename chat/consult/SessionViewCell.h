#pragma once

#include "platform/widgets/TableViewCell.h"

#include <QPointer>

class QLabel;
namespace platform {
class ImageView;
}

// A conversation row: portrait, name, last message, date, unread count and the notices-off mark of a group.
class SessionViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 65;

    explicit SessionViewCell(const QString& reuseIdentifier, int width);

    platform::ImageView* portraitImg() const;
    QLabel* dateLabel() const { return m_dateLabel; }
    QLabel* unReadLabel() const { return m_unReadLabel; }
    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* contentLabel() const { return m_contentLabel; }
    platform::ImageView* noPushImg() const;

protected:
    // The labels and marks on the right follow the row's width.
    void layoutSubviews() override;

private:
    QPointer<platform::ImageView> m_portraitImg;
    QPointer<QLabel> m_dateLabel;
    QPointer<QLabel> m_unReadLabel;
    QPointer<QLabel> m_nameLabel;
    QPointer<QLabel> m_contentLabel;
    QPointer<platform::ImageView> m_noPushImg;
};
