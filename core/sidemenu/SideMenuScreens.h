#pragma once

#include <QList>
#include <QString>

// What the side-menu frame hands to screens of other subsystems, which it creates by name through
// ScreenRegistry: each screen implements the interface that carries what it needs.

// One pushed information item, a row of the application database's "pushInfoTable".
struct PushInfoModel {
    QString typeM;
    QString titleM;
    QString summaryM;
    QString urlM;
    QString imgM;
    QString statusM;
    QString dateM;
    bool operator==(const PushInfoModel&) const = default;
};

// A screen about one kind of reading ("MDVHowMeasureVC"): "BP" blood pressure, anything else glucose.
class ReadingKindScreen {
public:
    virtual ~ReadingKindScreen() = default;
    virtual void setTypeStr(const QString& typeStr) = 0;
};

// A screen listing the pushed items handed to it before it is shown ("EarlyWarningViewController" and the
// pushed-information lists).
class PushInfoListScreen {
public:
    virtual ~PushInfoListScreen() = default;
    virtual void setListArray(const QList<PushInfoModel>& items) = 0;
};
