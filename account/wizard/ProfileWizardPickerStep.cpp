/*
 * Shared base of the number steps. It builds the list of whole-number strings, lays out the dial,
 * figure and wheel, reads the chosen row back as text, and hands its draft to the next step.
 */
#include "account/wizard/ProfileWizardPickerStep.h"

#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/widgets/PickerView.h"

ProfileWizardPickerStep::ProfileWizardPickerStep(int stepIndex, const QString& stepTitle, int first, int last,
                                                 QObject* parent)
    : ProfileWizardStep(stepIndex, stepTitle, parent) {
    // The range is inclusive: 50 to 100 makes 51 rows, and a first value above the last makes
    // none.
    for (int value = first; value <= last; ++value)
        m_values << QString::number(value);
}

void ProfileWizardPickerStep::viewDidLoad() {
    ProfileWizardStep::viewDidLoad();
    const int W = platform::Screen::bounds().width();
    const QRect dial(0, 118, 160, 308);
    auto* dialView = new platform::ImageView(platform::Image::named(QStringLiteral("pic_biaopan"), dial.size()), view());
    dialView->setGeometry(dial);
    auto* figure = new platform::ImageView(platform::Image::named(QStringLiteral("pic_man"), QSize(84, 84)), view());
    // The figure overhangs the left edge and is centered on the dial: center y is (118 + 425) / 2
    // = 271, so the figure starts at y 230.
    figure->setGeometry(-14, dial.center().y() - 41, 84, 84);

    m_picker = new platform::PickerView(view());
    m_picker->setObjectName(QStringLiteral("valuePicker"));
    m_picker->setTitles(m_values);
    m_picker->selectRow(0);
    const int pickerHeight = m_picker->sizeHint().height();
    m_picker->setGeometry(160, dial.y() + (dial.height() - pickerHeight) / 2, W - 160, pickerHeight);
}

QString ProfileWizardPickerStep::selectedValue() const {
    // Before the wheel exists, row 0 is used. An out-of-range row gives an empty string.
    const int row = m_picker ? m_picker->selectedRow() : 0;
    return m_values.value(row);
}

void ProfileWizardPickerStep::goOnWithDraft(ProfileWizardPickerStep* next) {
    // The next step gets this same draft object, so values written by earlier steps stay in it.
    next->setMyInfoDic(m_myInfoDic);
    m_nextStep = next;
    goOn(next);
}

platform::PickerView* ProfileWizardPickerStep::picker() const {
    return m_picker;
}
