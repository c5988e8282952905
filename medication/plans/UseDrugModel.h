#pragma once

#include <QString>
#include <QVariantMap>

// One drug in the medication screens: a patient's plan as the server lists it, or a library or scanned
// drug before it becomes a plan. Every field is a text; a key the server left out or sent as null is the
// empty text, so screens show their "未知" rather than a placeholder word.
struct UseDrugModel {
    static constexpr int kMaxIntakes = 5;

    QString drugNameM;
    QString buyNumM;
    QString createDateM;
    QString drugTypeM;
    QString idM;
    QString pillsPerTime0M;
    QString pillsPerTime1M;
    QString pillsPerTime2M;
    QString pillsPerTime3M;
    QString pillsPerTime4M;
    QString productPlaceM;
    QString remindTime0M;
    QString remindTime1M;
    QString remindTime2M;
    QString remindTime3M;
    QString remindTime4M;
    QString specM;
    QString timesPerDayM;
    QString updateDateM;
    QString drugUrlM;
    QString fromTypeM;
    QString leftCountM;
    QString totalCountM;
    QString drugNoM;
    QString isRemindM;

    // Intake k (0 to 4): its time of day "HH:mm:ss" and dose; k outside gives an empty text.
    QString remindTime(int k) const;
    QString pillsPerTime(int k) const;
    void setRemindTime(int k, const QString& time);
    void setPillsPerTime(int k, const QString& dose);

    // One item of the plans reply's "patientDrugList".
    static UseDrugModel fromPlan(const QVariantMap& item);
    // One item of the synchronised list's "drugRemind" (keys as the model's fields, the plan's id "id").
    static UseDrugModel fromSyncedPlan(const QVariantMap& item);
    // The text of a reply value: texts as they stand, numbers in decimal, null and absent empty.
    static QString text(const QVariant& value);

private:
    QString* remindTimeSlot(int k);
    QString* pillsSlot(int k);
};
