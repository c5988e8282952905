/*
 * Builds one intake row from the screen width passed to createUI(). The row holds a period label,
 * a time field whose input view is a TimePicker, a digits-only amount field and a tablet unit
 * label. The picker has no parent widget, so the cell's destructor is what frees it; the other
 * controls are children of the content view.
 */
#include "medication/catalogue/NumOfTimesDetailCell.h"

#include "core/YMNoCopyTextField.h"
#include "platform/Clock.h"
#include "platform/widgets/PickerView.h"

#include <QLabel>
#include <QDateTime>

namespace {

QLabel* addLabel(QWidget* parent, const QString& text, const QRect& frame) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(frame);
    label->setStyleSheet(QStringLiteral("font-size:17.5px;background:transparent;"));
    return label;
}

// Shared by the time field and the amount field, which differ only in type.
template <typename Field>
Field* addField(QWidget* parent, const QRect& frame) {
    auto* field = new Field(parent);
    field->setGeometry(frame);
    field->setStyleSheet(QStringLiteral("font-size:26px;background:transparent;border:none;"));
    return field;
}

} // namespace

NumOfTimesDetailCell::NumOfTimesDetailCell(const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(CellStyle::Default, reuseIdentifier, parent) {}

NumOfTimesDetailCell::~NumOfTimesDetailCell() {
    delete m_timePicker.data(); // shown on the window while its field is edited, not in the cell
}

void NumOfTimesDetailCell::createUI(int screenWidth) {
    QWidget* content = contentView();
    m_morOrAfterLabel = addLabel(content, QStringLiteral("上午"), QRect(10, 20, 40, 20));
    m_morOrAfterLabel->setObjectName(QStringLiteral("periodLabel"));

    m_timeLabel = addField<YMNoCopyTextField>(content, QRect(50, 10, 100, 40));
    m_timeLabel->setObjectName(QStringLiteral("timeField"));
    m_timeLabel->setPlaceholderText(QStringLiteral("12:00"));
    // The wheel starts at the time the row was built.
    m_timePicker = new platform::TimePicker(platform::Clock::now().time());
    m_timeLabel->setInputView(m_timePicker);

    // Laid out from the right edge: on a 320-wide screen the amount field spans 205 to 263 and the
    // unit label starts at 265.
    m_numLabel = addField<platform::TextField>(content, QRect(screenWidth - 115, 10, 58, 40));
    m_numLabel->setObjectName(QStringLiteral("amountField"));
    m_numLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_numLabel->setInputMethodHints(Qt::ImhDigitsOnly);

    m_tabletsLabel = addLabel(content, QStringLiteral("片"), QRect(screenWidth - 55, 20, 20, 20));
}

// Checked in rising order, so 11 gives "上午", 13 gives "中午", and 14 or any later hour gives "下午"; a
// negative hour counts as "上午".
QString NumOfTimesDetailCell::periodOfHour(int hour) {
    if (hour < 12)
        return QStringLiteral("上午");
    if (hour < 14)
        return QStringLiteral("中午");
    return QStringLiteral("下午");
}

QLabel* NumOfTimesDetailCell::morOrAfterLabel() const {
    return m_morOrAfterLabel;
}

YMNoCopyTextField* NumOfTimesDetailCell::timeLabel() const {
    return m_timeLabel;
}

platform::TimePicker* NumOfTimesDetailCell::timePicker() const {
    return m_timePicker;
}

platform::TextField* NumOfTimesDetailCell::numLabel() const {
    return m_numLabel;
}

QLabel* NumOfTimesDetailCell::tabletsLabel() const {
    return m_tabletsLabel;
}
