/*
 * Converts server reply maps into UseDrugModel and gives indexed access to its five numbered
 * intake fields. text normalises any reply value to a string. remindTimeSlot and pillsSlot map an
 * index to the matching member, and the getters and setters go through them, so an index outside 0
 * to 4 reads empty and writes nothing. fromSyncedPlan reuses fromPlan, then replaces the id and
 * adds the two dates.
 */
#include "medication/plans/UseDrugModel.h"

QString UseDrugModel::text(const QVariant& value) {
    // A value that is invalid (key absent) or null becomes empty text, never a word such as
    // "null".
    if (!value.isValid() || value.isNull())
        return QString();
    // Maps, lists and null pointers also become empty, so a nested object never shows as text.
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
    case QMetaType::Nullptr:
        return QString();
    default:
        return value.toString();
    }
}

QString* UseDrugModel::remindTimeSlot(int k) {
    // The array is rebuilt on each call from this object's member addresses, so the returned
    // pointer always refers to the current object.
    QString* fields[kMaxIntakes] = {&remindTime0M, &remindTime1M, &remindTime2M, &remindTime3M, &remindTime4M};
    return k >= 0 && k < kMaxIntakes ? fields[k] : nullptr;
}

QString* UseDrugModel::pillsSlot(int k) {
    QString* fields[kMaxIntakes] = {&pillsPerTime0M, &pillsPerTime1M, &pillsPerTime2M, &pillsPerTime3M,
                                   &pillsPerTime4M};
    return k >= 0 && k < kMaxIntakes ? fields[k] : nullptr;
}

QString UseDrugModel::remindTime(int k) const {
    // const_cast is used only to reuse the slot lookup; the slot is only read here.
    const QString* slot = const_cast<UseDrugModel*>(this)->remindTimeSlot(k);
    return slot ? *slot : QString();
}

QString UseDrugModel::pillsPerTime(int k) const {
    const QString* slot = const_cast<UseDrugModel*>(this)->pillsSlot(k);
    return slot ? *slot : QString();
}

void UseDrugModel::setRemindTime(int k, const QString& time) {
    if (QString* slot = remindTimeSlot(k))
        *slot = time;
}

void UseDrugModel::setPillsPerTime(int k, const QString& dose) {
    if (QString* slot = pillsSlot(k))
        *slot = dose;
}

namespace {
void readIntakes(UseDrugModel& m, const QVariantMap& item) {
    for (int k = 0; k < UseDrugModel::kMaxIntakes; ++k) {
        // The keys are "remindTime0" to "remindTime4" and "pillsPerTime0" to "pillsPerTime4"; an
        // absent key leaves that intake empty.
        m.setRemindTime(k, UseDrugModel::text(item.value(QStringLiteral("remindTime%1").arg(k))));
        m.setPillsPerTime(k, UseDrugModel::text(item.value(QStringLiteral("pillsPerTime%1").arg(k))));
    }
}
} // namespace

UseDrugModel UseDrugModel::fromPlan(const QVariantMap& item) {
    UseDrugModel m;
    m.drugNameM = text(item.value(QStringLiteral("drugName")));
    m.buyNumM = text(item.value(QStringLiteral("buyNum")));
    m.timesPerDayM = text(item.value(QStringLiteral("timesPerDay")));
    m.idM = text(item.value(QStringLiteral("patientDrugId")));
    m.drugUrlM = text(item.value(QStringLiteral("drugImgUrl")));
    m.drugTypeM = text(item.value(QStringLiteral("drugType")));
    m.leftCountM = text(item.value(QStringLiteral("leftCount")));
    m.totalCountM = text(item.value(QStringLiteral("totalCount")));
    m.productPlaceM = text(item.value(QStringLiteral("productPlace")));
    m.specM = text(item.value(QStringLiteral("spec")));
    readIntakes(m, item);
    m.isRemindM = text(item.value(QStringLiteral("isRemind")));
    m.fromTypeM = text(item.value(QStringLiteral("fromType")));
    return m;
}

UseDrugModel UseDrugModel::fromSyncedPlan(const QVariantMap& item) {
    // The same keys as the plans reply, but for the plan's id and its two dates.
    UseDrugModel m = fromPlan(item);
    // The synced list carries the plan id under "id", which overrides the "patientDrugId" value
    // that fromPlan read.
    m.idM = text(item.value(QStringLiteral("id")));
    m.createDateM = text(item.value(QStringLiteral("createDate")));
    m.updateDateM = text(item.value(QStringLiteral("updateDate")));
    return m;
}
