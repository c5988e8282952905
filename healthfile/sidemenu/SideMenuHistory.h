#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// The two histories of the side-menu health file: the disease history ("疾病史") and the medication history
// by drug class ("服药史"), each a list of chips with the record flag it stands for.
namespace sidemenuhistory {

struct Chip {
    int tag = 0;
    QString name;
    QString key;
};

struct Mode {
    QString title;
    QList<Chip> chips;
};

const Mode& sickness();
const Mode& dose();
// The mode of that title; nullptr for any other.
const Mode* modeNamed(const QString& title);

// A flag is set when the record's value is the number 1 or the text "1".
bool isSet(const QVariantMap& record, const QString& key);
// The names of the mode's set flags, in order, each followed by one blank.
QString recordText(const Mode& mode, const QVariantMap& record);

// The text the editor kept after its last stored save of a mode for a patient; it stands for that
// patient's row until the process ends. Empty when there is none.
QString savedText(const QString& patientId, const QString& mode);
void keepSavedText(const QString& patientId, const QString& mode, const QString& text);
void forgetSavedTexts();

// The patient an action text was sent for (its "patientId").
QString patientOfAction(const QString& action);

} // namespace sidemenuhistory
