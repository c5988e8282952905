/*
 * A screen titled "我的用药" under the plan list's object name; going back runs the base navigation,
 * then posts "notHiddenTabBar".
 */
#include "medication/tab/MedicationListPlaceholder.h"

#include "platform/NotificationCenter.h"

MedicationListPlaceholder::MedicationListPlaceholder(QObject* parent)
    : PlaceholderScreen(QStringLiteral("我的用药"), false, parent) {
    setObjectName(QStringLiteral("AddedMedicationsVC"));
}

void MedicationListPlaceholder::navigationBack() {
    PlaceholderScreen::navigationBack();
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("notHiddenTabBar"));
}
