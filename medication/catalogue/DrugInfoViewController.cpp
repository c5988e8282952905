/*
 * Shows the whole catalogue in a table stretched to the screen, and passes the chosen drug name on
 * to the intake-count choice it opens.
 */
#include "medication/catalogue/DrugInfoViewController.h"

#include "medication/catalogue/NumOfTimesViewController.h"

DrugInfoViewController::DrugInfoViewController(QObject* parent)
    : CatalogueListScreen(drugCatalogue(), QStringLiteral("drugCatalogueTable"), -1, parent) {
    setObjectName(QStringLiteral("DrugInfoViewController"));
}

platform::ViewController* DrugInfoViewController::nextScreen(const QString& chosen) {
    auto* choice = new NumOfTimesViewController;
    choice->setDrugNameStr(chosen);
    return choice;
}
