#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// What the health file knows of the server's health-profile record: the flag groups with their chips, the
// labour levels, the lab and pressure values, and the value text a tree row shows for each of them.
namespace healthprofile {

// Where a chip lies on its popup's panel.
enum class Placement {
    At15,          // x 15
    Left,          // x 10
    Right,         // right edge 10 from the panel's
    Centred,
    Full,          // the panel's whole width
    AfterPrevious, // 15 after the previous chip's right edge
    AfterPreviousOrWrap, // the same, but at (15, 102) on a screen exactly 320 wide
    LabourRight,   // x = panel width - 135
};

enum class ChipSize { Large, Small };

struct Chip {
    QString text;   // the chip's title
    QString key;    // the record key it sets ("labourLevel" chips: the level)
    QString shown;  // the piece the tree's value text shows while it is set
    int y = 0;
    Placement placement = Placement::Left;
    bool tall = false;
};

struct Group {
    QString nodeId;
    QString title;
    int panelHeight = 300;
    ChipSize size = ChipSize::Large;
    bool labour = false; // chips stand for the levels of "labourLevel" rather than flags
    QList<Chip> chips;   // a flag group's last chip is its none chip
};

struct LabValue {
    QString nodeId;
    QString name;
    QString key;
    QString unit;
    QString historyType; // empty for the two pressure values, which have no history
    double maxValue = 0; // an entered value lies above 0 and at most this
};

// The nine editable groups, in the tree's order of leaves.
const QList<Group>& groups();
const Group* groupForNode(const QString& nodeId);
// The seven values shown under "体检信息".
const QList<LabValue>& labValues();
const LabValue* labValueForNode(const QString& nodeId);
const LabValue* labValueForHistoryType(const QString& type);
const LabValue* labValueForName(const QString& name);
// An entered lab value: a plain decimal number (digits with at most one point) within the value's range.
bool isAcceptedEntry(const LabValue& lab, const QString& text);

// A flag reads as set when its value read as an integer is 1 (the number 1 or the text "1").
bool isSet(const QVariantMap& record, const QString& key);
int labourLevel(const QVariantMap& record);

// A lab or pressure value of the record, read as a number; none when the record lacks it (no record yet, a
// missing key, null or an empty text), so a value never measured is never read as 0.
std::optional<double> measuredValue(const QVariantMap& record, const QString& key);

// The text a leaf row shows for the record; empty for a row that has none. A lab or pressure value that
// the record lacks (no record yet, a missing key or an empty text) reads as not measured.
QString valueText(const QString& nodeId, const QVariantMap& record);
QString notMeasuredText();

} // namespace healthprofile
