/*
 * Builds a fixed sample reminder row whose labels and switch are created on the first setUpView
 * call, not in the constructor.
 */
#include "account/feedback/RelativesAndFriendsRemindCell.h"

#include "platform/Screen.h"
#include "platform/widgets/Switch.h"

#include <QLabel>

RelativesAndFriendsRemindCell::RelativesAndFriendsRemindCell(const QString& reuseIdentifier)
    : platform::TableViewCell(CellStyle::Default, reuseIdentifier) {}

void RelativesAndFriendsRemindCell::setUpView() {
    // Later calls return at once, so a reused cell never gets a second set of subviews.
    if (m_timeLbl)
        return;
    m_timeLbl = new QLabel(QStringLiteral("12:00"), contentView());
    m_timeLbl->setObjectName(QStringLiteral("timeLbl"));
    m_timeLbl->setGeometry(15, 22, 100, 20);
    m_timeLbl->setStyleSheet(QStringLiteral("color:#656D78;font-size:14px;"));
    m_typeLbl = new QLabel(QStringLiteral("血压提醒"), contentView());
    m_typeLbl->setObjectName(QStringLiteral("typeLbl"));
    m_typeLbl->setGeometry(15, 42, 200, 20);
    m_typeLbl->setStyleSheet(QStringLiteral("color:#9B9B9B;font-size:13px;"));
    // The switch sits 75 points from the right edge of the screen, not of the cell: on a 375-wide
    // screen its x is 300, and y 32 falls between the two label tops at 22 and 42.
    m_switchT = new platform::Switch(contentView());
    m_switchT->setObjectName(QStringLiteral("switchT"));
    // The switch keeps its own size; its origin is the row's.
    m_switchT->move(platform::Screen::bounds().width() - 75, 32);
}

QLabel* RelativesAndFriendsRemindCell::timeLbl() const { return m_timeLbl; }
QLabel* RelativesAndFriendsRemindCell::typeLbl() const { return m_typeLbl; }
platform::Switch* RelativesAndFriendsRemindCell::switchT() const { return m_switchT; }
