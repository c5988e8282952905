#pragma once

#include "medication/catalogue/CatalogueListScreen.h"

// The fixed drug catalogue in its three groups; a chosen drug leads to the choice of intakes a day.
class DrugInfoViewController : public CatalogueListScreen {
    Q_OBJECT
public:
    explicit DrugInfoViewController(QObject* parent = nullptr);

    QString titleNameStr() const { return m_titleNameStr; }
    void setTitleNameStr(const QString& title) { m_titleNameStr = title; }

protected:
    QString barTitle() const override { return m_titleNameStr; }
    platform::ViewController* nextScreen(const QString& chosen) override;

private:
    QString m_titleNameStr;
};
