/*
 * A table cell whose card views are made on demand. The constructor builds nothing; createUI adds
 * a background picture, a time label and a horizontal scroll strip to the content view, and the
 * getters expose them for the controller to fill. The members are QPointers, so they read null
 * before createUI runs or after a view is destroyed.
 */
#include "medication/reminders/DoseRemindTableViewCell.h"

#include "platform/ImageView.h"
#include "platform/widgets/ScrollView.h"

#include <QLabel>

DoseRemindTableViewCell::DoseRemindTableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(CellStyle::Default, reuseIdentifier, parent) {}

void DoseRemindTableViewCell::createUI(int screenWidth) {
    QWidget* content = contentView();
    m_backGroundImageView = new platform::ImageView(content);
    m_backGroundImageView->setObjectName(QStringLiteral("cardBackground"));
    // kHeight is 107.5, which qRound makes 108.
    m_backGroundImageView->setGeometry(0, 0, screenWidth, qRound(kHeight));
    // Lowering the picture keeps it behind the label and strip that are added after it.
    m_backGroundImageView->lower();

    m_dateLabel = new QLabel(QStringLiteral("18:30"), content);
    m_dateLabel->setObjectName(QStringLiteral("dateLabel"));
    m_dateLabel->setGeometry(90, 12, 190, 22);
    m_dateLabel->setStyleSheet(QStringLiteral("font-size:16px;background:transparent;"));

    m_mainContentView = new platform::ScrollView(content);
    m_mainContentView->setObjectName(QStringLiteral("doseStrip"));
    // The strip starts at x 80 and y 34 and is 60 high, which matches the 60-high dose badges
    // placed in it.
    m_mainContentView->setGeometry(80, 34, 204, 60);
    m_mainContentView->setStyleSheet(QStringLiteral("background:transparent;"));
}

platform::ImageView* DoseRemindTableViewCell::backGroundImageView() const {
    return m_backGroundImageView;
}

QLabel* DoseRemindTableViewCell::dateLabel() const {
    return m_dateLabel;
}

platform::ScrollView* DoseRemindTableViewCell::mainContentView() const {
    return m_mainContentView;
}
