#pragma once

#include <QString>
#include <QVariantList>

#include <array>

// The server's list of a patient's bound meters ("deviceList") read for the three meter rows: which rows
// show the bound mark, and which number a row opens for unbinding.
class BoundMeters {
public:
    enum Row { FirstPressureMeter = 0, SecondPressureMeter = 1, GlucoseMeter = 2 };
    static constexpr int kRows = 3;

    BoundMeters() = default;
    explicit BoundMeters(const QVariantList& deviceList);

    // The marks as the entries set them in list order; an entry never touches the other kind of meter.
    std::array<bool, kRows> marks() const;
    // The number that a tap on the row opens for unbinding; empty when it opens the binding guide.
    QString boundNumber(Row row) const;

private:
    struct Entry {
        int type = 0; // 1 blood pressure, 2 glucose
        QString imei;
        bool isFirstPressureMeter() const;
    };
    QList<Entry> m_entries;
};
