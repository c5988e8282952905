#pragma once

#include "medication/catalogue/CatalogueListScreen.h"

#include <QStringList>

// "用药剂量": how many intakes a day of one drug; a choice leads to the form for them.
class NumOfTimesViewController : public CatalogueListScreen {
    Q_OBJECT
public:
    static const QStringList& choices();

    explicit NumOfTimesViewController(QObject* parent = nullptr);

    QString drugNameStr() const { return m_drugNameStr; }
    void setDrugNameStr(const QString& name) { m_drugNameStr = name; }

protected:
    QString barTitle() const override { return m_drugNameStr; }
    platform::ViewController* nextScreen(const QString& chosen) override;

private:
    QString m_drugNameStr;
};
