/*
 * Holds the two fixed chip lists of the side-menu histories, turns a record's flags into a
 * selection text, and keeps one process-wide table of saved texts. modeNamed picks a Mode by its
 * exact title, isSet decides each flag and recordText joins the names of the set flags in chip
 * order. keepSavedText, savedText and forgetSavedTexts all work on the same static hash, keyed by
 * patient id plus mode title. patientOfAction reads the patientId query item back out of an action
 * text.
 */
#include "healthfile/sidemenu/SideMenuHistory.h"

#include <QHash>
#include <QUrlQuery>

namespace sidemenuhistory {

namespace {
// A function-local static, built on first use and kept until the process ends; it is the only
// store the saved-text functions share.
QHash<QString, QString>& savedTexts() {
    static QHash<QString, QString> texts;
    return texts;
}

// The newline keeps pairs apart: with plain joining, patient "1" with mode "2x" and patient "12"
// with mode "x" would share the key "12x".
QString savedKey(const QString& patientId, const QString& mode) {
    return patientId + QLatin1Char('\n') + mode;
}
} // namespace

const Mode& sickness() {
    // Chip order is the order recordText lists names. Tags 0 to 2 here and 11 to 19 in dose() do
    // not overlap.
    static const Mode mode{QStringLiteral("疾病史"),
                           {{0, QStringLiteral("高血压"), QStringLiteral("isHavingHtn")},
                            {1, QStringLiteral("糖尿病"), QStringLiteral("isHavingDm")},
                            {2, QStringLiteral("高血脂"), QStringLiteral("isHavingAbl")}}};
    return mode;
}

const Mode& dose() {
    static const Mode mode{QStringLiteral("服药史"),
                           {{11, QStringLiteral("抗高血压药"), QStringLiteral("isTakingAhds")},
                            {12, QStringLiteral("抗心律失常药"), QStringLiteral("isTakingAads")},
                            {13, QStringLiteral("抗糖尿病药"), QStringLiteral("isTakingAdds")},
                            {14, QStringLiteral("正性肌力药物"), QStringLiteral("isTakingPids")},
                            {15, QStringLiteral("非甾体抗炎药"), QStringLiteral("isTakingNsaids")},
                            {16, QStringLiteral("降低脂质药物"), QStringLiteral("isTakingLlds")},
                            {17, QStringLiteral("B肾上腺素受体阻断剂"), QStringLiteral("isTakingBabds")},
                            {18, QStringLiteral("利尿剂"), QStringLiteral("isTakingDds")},
                            {19, QStringLiteral("抗血小板"), QStringLiteral("isTakingApds")}}};
    return mode;
}

const Mode* modeNamed(const QString& title) {
    if (title == sickness().title)
        return &sickness();
    if (title == dose().title)
        return &dose();
    return nullptr;
}

// String values must be exactly "1", so "1.0" and " 1" are unset. A bool true is unset even though
// it converts to 1. A missing key gives an invalid variant whose conversion fails, so it is unset.
// An int 1 or double 1.0 is set.
bool isSet(const QVariantMap& record, const QString& key) {
    const QVariant value = record.value(key);
    if (value.typeId() == QMetaType::QString)
        return value.toString() == QLatin1String("1");
    bool number = false;
    return value.typeId() != QMetaType::Bool && value.toDouble(&number) == 1.0 && number;
}

// For example, {isHavingHtn: 1, isHavingAbl: "1"} gives "高血压 高血脂 ", with a trailing blank. No set
// flags give an empty string.
QString recordText(const Mode& mode, const QVariantMap& record) {
    QString text;
    for (const Chip& chip : mode.chips)
        if (isSet(record, chip.key))
            text += chip.name + QLatin1Char(' ');
    return text;
}

QString savedText(const QString& patientId, const QString& mode) {
    return savedTexts().value(savedKey(patientId, mode));
}

// An empty patient id stores nothing, so savedText for it stays empty.
void keepSavedText(const QString& patientId, const QString& mode, const QString& text) {
    if (!patientId.isEmpty())
        savedTexts().insert(savedKey(patientId, mode), text);
}

void forgetSavedTexts() {
    savedTexts().clear();
}

// Only the text after the first '?' is parsed, and its percent escapes are decoded.
// "x?patientId=7&a=b" gives "7". Text with no '?' or no patientId item gives an empty string.
QString patientOfAction(const QString& action) {
    return QUrlQuery(action.section(QLatin1Char('?'), 1))
        .queryItemValue(QStringLiteral("patientId"), QUrl::FullyDecoded);
}

} // namespace sidemenuhistory
