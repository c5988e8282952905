#pragma once

#include "platform/widgets/TableViewCell.h"

#include <QPointer>

class QLabel;
namespace platform {
class ImageView;
}

// A consultant row: portrait, name and phone number.
class ContactListViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 65;

    ContactListViewCell(const QString& reuseIdentifier, int width);

    platform::ImageView* portraitImg() const;
    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* numberLabel() const { return m_numberLabel; }

protected:
    // The labels follow the row's width.
    void layoutSubviews() override;

private:
    QPointer<platform::ImageView> m_portraitImg;
    QPointer<QLabel> m_nameLabel;
    QPointer<QLabel> m_numberLabel;
};
