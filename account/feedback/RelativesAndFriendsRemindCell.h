#pragma once

#include "platform/widgets/TableViewCell.h"

#include <QPointer>

class QLabel;
namespace platform {
class Switch;
}

// A sample row of the relative reminder page: the time "12:00", the kind "血压提醒" and a switch.
class RelativesAndFriendsRemindCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit RelativesAndFriendsRemindCell(const QString& reuseIdentifier);

    void setUpView();
    QLabel* timeLbl() const;
    QLabel* typeLbl() const;
    platform::Switch* switchT() const;

private:
    QPointer<QLabel> m_timeLbl;
    QPointer<QLabel> m_typeLbl;
    QPointer<platform::Switch> m_switchT;
};
