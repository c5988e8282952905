/*
 * Declares the article table cell. It holds a NewsModel, which model() returns by value, and
 * guarded pointers to its thumbnail and four labels. Each pointer reads as null once its widget is
 * destroyed.
 */
#pragma once

#include "content/advice/NewsModel.h"
#include "platform/widgets/TableViewCell.h"

#include <QPointer>

class QLabel;
namespace platform {
class ImageView;
}

// An article row: thumbnail, headline, coloured category tag, date and read count.
class MDVNewsCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 84;

    explicit MDVNewsCell(QWidget* parent = nullptr);

    void setObject(const NewsModel& model);
    NewsModel model() const { return m_model; }

    platform::ImageView* thumbView() const;
    QLabel* typeLbl() const;

private:
    NewsModel m_model;
    QPointer<platform::ImageView> m_thumbView;
    QPointer<QLabel> m_title;
    QPointer<QLabel> m_type;
    QPointer<QLabel> m_date;
    QPointer<QLabel> m_readCount;
};
