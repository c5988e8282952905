/*
 * Sets up the points explanation screen, titling it at construction and again on the navigation
 * bar once the view loads.
 */
#include "content/points/IntegralMallQuestionVC.h"

IntegralMallQuestionVC::IntegralMallQuestionVC(QObject* parent) : CDBaseVC(parent) {
    setObjectName(QStringLiteral("IntegralMallQuestionVC"));
    setTitle(QStringLiteral("说明"));
}

void IntegralMallQuestionVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("说明"));
}
