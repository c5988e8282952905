/*
 * Holds the tables that describe the health-profile record and reads values out of it. groups()
 * and labValues() each build their list once, in a function-local static, so the references and
 * pointers handed out stay valid for the whole run. Every lookup is a linear scan that returns
 * nullptr when nothing matches. isSet, labourLevel and measuredValue each read a single record
 * key, and valueText joins them into the text of one tree row.
 */
#include "healthfile/record/HealthProfile.h"

#include "core/YMNetDataUtil.h"

#include <QRegularExpression>

namespace healthprofile {

namespace {

using P = Placement;

// A history group's chip: the tree shows its text followed by one blank.
Chip flag(const char* text, const char* key, int y, Placement placement, bool tall = false) {
    const QString title = QString::fromUtf8(text);
    // The shown piece is the title plus a blank, so several set flags join as "利尿剂 抗凝药 ".
    return Chip{title, QString::fromLatin1(key), title + QLatin1Char(' '), y, placement, tall};
}

QList<Group> makeGroups() {
    QList<Group> list;
    // Spelled out rather than built with flag(): here the shown piece can differ from the title,
    // and the none chip's piece has no trailing blank.
    list.append(Group{QStringLiteral("node_1100"), QStringLiteral("习惯"), 300, ChipSize::Large, false,
                      {Chip{QStringLiteral("饮酒"), QStringLiteral("isDrink"), QStringLiteral("喝酒 "), 54, P::At15},
                       Chip{QStringLiteral("吸烟"), QStringLiteral("isSmoke"), QStringLiteral("吸烟 "), 54,
                            P::AfterPrevious},
                       Chip{QStringLiteral("无"), QStringLiteral("neverDrinkSmoke"), QStringLiteral("无"), 54,
                            P::AfterPreviousOrWrap}}});
    // The keys are the levels 1 to 4 as text, compared with the record's labourLevel; labour set
    // to true makes the popup treat the chips as a single choice.
    list.append(Group{QStringLiteral("node_1200"), QStringLiteral("劳动强度"), 300, ChipSize::Large, true,
                      {Chip{QStringLiteral("卧床休息"), QStringLiteral("1"), QStringLiteral("卧床休息"), 54, P::At15},
                       Chip{QStringLiteral("轻体力"), QStringLiteral("2"), QStringLiteral("轻体力"), 54, P::LabourRight},
                       Chip{QStringLiteral("中体力"), QStringLiteral("3"), QStringLiteral("中体力"), 102, P::At15},
                       Chip{QStringLiteral("重体力"), QStringLiteral("4"), QStringLiteral("重体力"), 102,
                            P::LabourRight}}});
    // Left and Right chips share a row, and the rows step down by 48 from y 54.
    list.append(Group{QStringLiteral("node_2010"), QStringLiteral("服药史"), 400, ChipSize::Small, false,
                      {flag("抗高血压药", "isTakingAhds", 54, P::Left), flag("抗糖尿病药", "isTakingAdds", 54, P::Right),
                       flag("利尿剂", "isTakingDds", 102, P::Left), flag("抗凝药", "isTakingApds", 102, P::Right),
                       flag("正性肌力药物", "isTakingPids", 150, P::Left),
                       flag("抗心律失常药", "isTakingAads", 150, P::Right),
                       flag("非甾体抗炎药", "isTakingNsaids", 198, P::Left),
                       flag("抗心绞痛药", "isTakingAgds", 198, P::Right), flag("抗血栓药", "isTakingAtds", 246, P::Left),
                       flag("降低脂质药物", "isTakingLlds", 246, P::Right),
                       flag("B肾上腺素受体阻断药", "isTakingBabds", 294, P::Left),
                       flag("无用药史", "neverTakeDrugs", 294, P::Right)}});
    list.append(Group{QStringLiteral("node_2110"), QStringLiteral("高血压类"), 300, ChipSize::Large, false,
                      {flag("原发性高血压", "isHavingHtnP", 54, P::Centred),
                       flag("继发性高血压", "isHavingHtnS", 102, P::Centred),
                       flag("高血压家族史", "isHavingHtnFfoh", 150, P::Centred),
                       flag("无高血压", "neverHaveHtn", 198, P::Centred)}});
    // A tall chip takes 20 more, so the rows after one step by 68: from 102 to 170 to 238.
    list.append(Group{QStringLiteral("node_2120"), QStringLiteral("高血压并发症"), 350, ChipSize::Small, false,
                      {flag("高血压脑病", "isHavingHtncHe", 54, P::Left),
                       flag("高血压性肾损害", "isHavingHtncHrd", 54, P::Right),
                       flag("高血压引起动脉硬化，主动脉夹层", "isHavingHtncAaad", 102, P::Centred, true),
                       flag("高血压引起视网膜动脉硬化，眼底改变", "isHavingHtncRaafc", 170, P::Centred, true),
                       flag("无高血压并发症", "neverHaveHtnc", 238, P::Centred)}});
    list.append(Group{QStringLiteral("node_2130"), QStringLiteral("糖尿病类"), 300, ChipSize::Small, false,
                      {flag("1型糖尿病", "isHavingDm1", 54, P::Left), flag("2型糖尿病", "isHavingDm2", 54, P::Right),
                       flag("妊娠期糖尿病", "isHavingDmG", 102, P::Left),
                       flag("糖尿病家族史", "isHavingDmFhod", 102, P::Right),
                       flag("特殊型糖尿病", "isHavingDmS", 150, P::Left), flag("无糖尿病", "neverHaveDm", 150, P::Right)}});
    // Full stretches its chip across the whole panel width.
    list.append(Group{QStringLiteral("node_2140"), QStringLiteral("糖尿病并发症"), 400, ChipSize::Small, false,
                      {flag("糖尿病足", "isHavingGdcDf", 54, P::Left), flag("糖尿病肾病", "isHavingGdcDn", 54, P::Right),
                       flag("糖尿病性视网膜病变/糖尿病性白内障", "isHavingGdcDr", 102, P::Centred, true),
                       flag("糖尿病并发神经末梢感觉障碍", "isHavingGdcPsd", 170, P::Centred, true),
                       flag("糖尿病合并感染：呼吸道/泌尿道/皮肤/口腔", "isHavingGdcDci", 238, P::Full, true),
                       flag("无糖尿症并发症", "neverHaveGdc", 306, P::Centred)}});
    // Two chips on one row: the flag and its none chip.
    list.append(Group{QStringLiteral("node_2150"), QStringLiteral("高血脂"), 300, ChipSize::Large, false,
                      {flag("高血脂", "isHavingAbl", 54, P::Left), flag("无高血脂", "neverHaveAbl", 54, P::Right)}});
    list.append(Group{QStringLiteral("node_2160"), QStringLiteral("心脑血管疾病"), 400, ChipSize::Small, false,
                      {flag("心肌梗赛", "isHavingCdMi", 54, P::Left), flag("心血管疾病家族史", "isHavingCdFhoa", 54, P::Right),
                       flag("心力衰竭", "isHavingCdHf", 102, P::Left), flag("其他心脏病", "isHavingCdOhd", 102, P::Right),
                       flag("心绞痛/短暂性缺血性发作", "isHavingCdTia", 150, P::Centred, true),
                       flag("出血性脑卒中", "isHavingCdHs", 218, P::Left), flag("缺血性脑卒中", "isHavingCdCah", 218, P::Right),
                       flag("脑卒中家族史", "isHavingCdFhos", 266, P::Centred),
                       flag("无心脑血管疾病", "neverHaveCd", 314, P::Centred)}});
    return list;
}

} // namespace

const QList<Group>& groups() {
    // Built on first use; C++ guarantees this runs once even with several threads.
    static const QList<Group> list = makeGroups();
    return list;
}

const Group* groupForNode(const QString& nodeId) {
    // The returned pointer points into the static list and never dangles.
    for (const Group& group : groups())
        if (group.nodeId == nodeId)
            return &group;
    return nullptr;
}

const QList<LabValue>& labValues() {
    // The pressure rows have no history type and leave maxValue at 0.
    static const QList<LabValue> list{
        {QStringLiteral("node_2020"), QStringLiteral("总胆固醇"), QStringLiteral("valueTc"), QStringLiteral("mmol/L"), QStringLiteral("2"), 50},
        {QStringLiteral("node_2030"), QStringLiteral("糖化血红蛋白"), QStringLiteral("valueHbalc"), QStringLiteral("%"), QStringLiteral("1"), 100},
        {QStringLiteral("node_2040"), QStringLiteral("高密度脂蛋白"), QStringLiteral("valueHdl"), QStringLiteral("mmol/L"), QStringLiteral("3"), 20},
        {QStringLiteral("node_2050"), QStringLiteral("甘油三酯"), QStringLiteral("valueTg"), QStringLiteral("mmol/L"), QStringLiteral("4"), 100},
        {QStringLiteral("node_2060"), QStringLiteral("空腹血糖"), QStringLiteral("valueFbg"), QStringLiteral("mmol/L"), QStringLiteral("5"), 100},
        {QStringLiteral("node_2070"), QStringLiteral("收缩压"), QStringLiteral("systolic"), QStringLiteral("mmHg"), QString()},
        {QStringLiteral("node_2080"), QStringLiteral("舒张压"), QStringLiteral("diastolic"), QStringLiteral("mmHg"), QString()},
    };
    return list;
}

const LabValue* labValueForNode(const QString& nodeId) {
    for (const LabValue& value : labValues())
        if (value.nodeId == nodeId)
            return &value;
    return nullptr;
}

const LabValue* labValueForHistoryType(const QString& type) {
    // An empty type is refused first, so it never matches the pressure rows, whose historyType is
    // empty.
    for (const LabValue& value : labValues())
        if (!type.isEmpty() && value.historyType == type)
            return &value;
    return nullptr;
}

const LabValue* labValueForName(const QString& name) {
    // Only rows that have a history type can be found by name.
    for (const LabValue& value : labValues())
        if (!value.historyType.isEmpty() && value.name == name)
            return &value;
    return nullptr;
}

bool isAcceptedEntry(const LabValue& lab, const QString& text) {
    // Accepts "12", "12." and ".5"; refuses signs, exponents, blanks and the empty text.
    static const QRegularExpression decimal(QStringLiteral("^(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!decimal.match(text).hasMatch())
        return false;
    const double value = text.toDouble();
    // Then the range check: with maxValue 50, "50" passes while "0" and "50.1" fail.
    return value > 0 && value <= lab.maxValue;
}

bool isSet(const QVariantMap& record, const QString& key) {
    // Only an integer result of exactly 1 counts; 2 or -1 read as not set.
    return YMNetDataUtil::integerValue(record.value(key)) == 1;
}

int labourLevel(const QVariantMap& record) {
    return int(YMNetDataUtil::integerValue(record.value(QStringLiteral("labourLevel"))));
}

QString notMeasuredText() {
    return QStringLiteral("未测量");
}

std::optional<double> measuredValue(const QVariantMap& record, const QString& key) {
    const QVariant value = record.value(key);
    // A missing key gives an invalid QVariant, and a null one stands for no value; both mean not
    // measured.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    // Text is trimmed first, so " 5.6 " reads as 5.6, while empty or non-numeric text fails and
    // gives none rather than 0.
    const double number = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                                : value.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

QString valueText(const QString& nodeId, const QVariantMap& record) {
    if (const LabValue* lab = labValueForNode(nodeId)) {
        const std::optional<double> number = measuredValue(record, lab->key);
        // One decimal and the unit with no space: 5.64 in mmol/L shows as "5.6mmol/L".
        return number ? QString::number(*number, 'f', 1) + lab->unit : notMeasuredText();
    }
    const Group* group = groupForNode(nodeId);
    // Nodes found in neither table show no text.
    if (!group)
        return QString();
    if (group->labour) {
        // The level is matched as text; a level of 0, or any level without a chip, gives empty
        // text.
        const int level = labourLevel(record);
        for (const Chip& chip : group->chips)
            if (chip.key == QString::number(level))
                return chip.shown;
        return QString();
    }
    QString text;
    // The pieces of the set flags are joined in chip order, so with isDrink and isSmoke set the
    // text is "喝酒 吸烟 ". With none set the text is empty.
    for (const Chip& chip : group->chips)
        if (isSet(record, chip.key))
            text += chip.shown;
    return text;
}

} // namespace healthprofile
