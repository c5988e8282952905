/*
 * A single-group list of the three intake counts in a fixed 220-high table; the chosen text and
 * the drug name go on to the intake form.
 */
#include "medication/catalogue/NumOfTimesViewController.h"

#include "medication/catalogue/NumOfTimesDetailViewController.h"

// The order matters: the form takes its row count from a text's position here plus one.
const QStringList& NumOfTimesViewController::choices() {
    static const QStringList texts{QStringLiteral("一日一次"), QStringLiteral("一日二次"), QStringLiteral("一日三次")};
    return texts;
}

NumOfTimesViewController::NumOfTimesViewController(QObject* parent)
    : CatalogueListScreen({{QStringLiteral("用药剂量"), choices()}}, QStringLiteral("numOfTimesTable"), 220,
                          parent) {
    setObjectName(QStringLiteral("NumOfTimesViewController"));
}

platform::ViewController* NumOfTimesViewController::nextScreen(const QString& chosen) {
    auto* form = new NumOfTimesDetailViewController;
    form->setTimeNameStr(chosen);
    form->setDrugName(m_drugNameStr);
    return form;
}
