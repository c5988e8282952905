/*
 * Edits one history, disease or medication, as a popup panel of selectable chips. viewDidLoad lays
 * out the chips of the mode named by m_typeStr, plus confirm and clear buttons. viewWillAppear
 * selects chips whose key is set in m_fileDic and rebuilds m_text from their names; chip taps then
 * add or remove names. Confirm sends the save action with each key as "1" or "0", depending on
 * whether m_text contains its chip's name. The reply keeps the text and posts the dismiss
 * notification. The type must be set before the view loads, because the layout depends on it.
 */
#include "healthfile/sidemenu/SicknessOrDoseViewController.h"

#include "core/Tool.h"
#include "core/YMUIUtil.h"
#include "core/sidemenu/SideMenuBar.h"
#include "healthfile/HealthFileScreens.h"
#include "healthfile/sidemenu/SideMenuHistory.h"
#include "platform/Button.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLoggingCategory>

#include <cmath>

Q_LOGGING_CATEGORY(lcHistoryEditor, "mdv.healthfile.sidemenu.editor")

namespace {
const QColor kAccent(0x15, 0xBE, 0xEE);

// An unknown or empty type falls back to the medication (dose) mode.
const sidemenuhistory::Mode& modeOf(const QString& typeStr) {
    const sidemenuhistory::Mode* mode = sidemenuhistory::modeNamed(typeStr);
    return mode ? *mode : sidemenuhistory::dose();
}
} // namespace

SicknessOrDoseViewController::SicknessOrDoseViewController(const Patient& patient, QObject* parent)
    : platform::ViewController(parent), m_patient(patient) {
    setObjectName(QStringLiteral("SicknessOrDoseViewController"));
}

platform::Button* SicknessOrDoseViewController::sureButton() const {
    return m_sureButton;
}

platform::Button* SicknessOrDoseViewController::clearButton() const {
    return m_clearButton;
}

void SicknessOrDoseViewController::viewDidLoad() {
    view()->setObjectName(QStringLiteral("historyPanel"));
    view()->setAttribute(Qt::WA_StyledBackground);
    view()->setStyleSheet(QStringLiteral("#historyPanel{background:#EDEEF3;}"));
    const int panelWidth = platform::Screen::bounds().width() - 30;
    view()->resize(panelWidth, 300);

    m_titleLabelT = new QLabel(view());
    m_titleLabelT->setObjectName(QStringLiteral("titleLabelT"));
    m_titleLabelT->setGeometry(0, 0, panelWidth, 44);
    m_titleLabelT->setAlignment(Qt::AlignCenter);
    m_titleLabelT->setStyleSheet(QStringLiteral("background:#15BEEE;color:white;font-size:20px;"));

    const sidemenuhistory::Mode& mode = modeOf(m_typeStr);
    // The sickness layout reads chips 0 to 2 by index, so that mode needs at least three chips.
    if (&mode == &sidemenuhistory::sickness()) {
        // Two on the first row, the third below them.
        platform::Button* first = setButtonType(mode.chips.at(0).name, 15, 54, mode.chips.at(0).tag);
        // right() + 1 is the first x past the chip, then a 20 gap; a chip at x 15 that is 129 wide
        // ends at 143, so the next starts at 164.
        setButtonType(mode.chips.at(1).name, first->geometry().right() + 1 + 20, 54, mode.chips.at(1).tag);
        setButtonType(mode.chips.at(2).name, 15, 112, mode.chips.at(2).tag);
    } else {
        // One column, the last chip beside the one before it.
        int y = 54;
        platform::Button* previous = nullptr;
        for (int i = 0; i < mode.chips.size(); ++i) {
            const sidemenuhistory::Chip& chip = mode.chips.at(i);
            // The last chip sits beside the one before it on the same y instead of starting a new
            // row.
            if (i == mode.chips.size() - 1 && previous)
                previous =
                    setButtonType(chip.name, previous->geometry().right() + 1 + 20, previous->y(), chip.tag);
            else
                previous = setButtonType(chip.name, 15, y, chip.tag);
            // The next row starts 10 below the chip; a chip at y 54 that is 38 high has bottom 91,
            // so the next row is at y 102.
            y = previous->geometry().bottom() + 1 + 10;
        }
    }

    auto makeButton = [this](const QString& title, const QString& name, const QColor& background) {
        auto* button = new platform::Button(view());
        button->setObjectName(name);
        button->setBackgroundColor(background);
        button->setTitle(title);
        button->setTitleColor(Qt::black);
        button->setTitleColor(kAccent, platform::Button::Highlighted);
        return button;
    };
    m_sureButton = makeButton(QStringLiteral("确定"), QStringLiteral("sureButton"), Qt::white);
    m_sureButton->setTag(1);
    connect(m_sureButton, &platform::Button::clicked, this, &SicknessOrDoseViewController::buttonAction);
    m_sepView = new QWidget(view());
    m_sepView->setAttribute(Qt::WA_StyledBackground);
    m_sepView->setStyleSheet(QStringLiteral("background:rgb(128,128,128);"));
    m_clearButton = makeButton(QStringLiteral("清除"), QStringLiteral("clearButton"), Qt::red);
    m_clearButton->setTag(0);
    connect(m_clearButton, &platform::Button::clicked, this, &SicknessOrDoseViewController::clearAction);
}

platform::Button* SicknessOrDoseViewController::setButtonType(const QString& name, int x, int y, int tag) {
    QFont font;
    font.setPixelSize(17);
    // Width is the text's pixel width at 17 px rounded up, plus 60 of padding; text 68.4 wide
    // gives 69 + 60 = 129.
    const int width = int(std::ceil(QFontMetricsF(font).horizontalAdvance(name))) + 60;
    auto* chip = new platform::Button(view());
    chip->setObjectName(QStringLiteral("chip%1").arg(tag));
    chip->setTag(tag);
    chip->setGeometry(x, y, width, 38);
    chip->setCornerRadius(20);
    chip->setBorder(QColor(0xC0, 0xC0, 0xC0), 1);
    chip->setBackgroundImage(Tool::imageWithColor(Qt::white));
    chip->setBackgroundImage(Tool::imageWithColor(kAccent), platform::Button::Highlighted);
    chip->setBackgroundImage(Tool::imageWithColor(kAccent), platform::Button::Selected);
    chip->setTitle(name);
    chip->setTitleColor(Qt::black);
    chip->setTitleColor(Qt::white, platform::Button::Highlighted);
    chip->setTitleColor(Qt::white, platform::Button::Selected);
    connect(chip, &platform::Button::clicked, this, [this, chip] { sickNessAction(chip); });
    // m_chips keeps every chip so viewWillAppear and clearAction can reach them all.
    m_chips.append(chip);
    return chip;
}

void SicknessOrDoseViewController::viewWillAppear(bool) {
    m_titleLabelT->setText(m_typeStr);
    // Rebuilt from the record on each appearance, so toggles from an earlier showing that were
    // never saved are dropped.
    m_text.clear();
    const sidemenuhistory::Mode& mode = modeOf(m_typeStr);
    // The panel sizes itself from the screen; its buttons follow that size, not one read back from the view.
    const QSize panel(platform::Screen::bounds().width() - 30, &mode == &sidemenuhistory::sickness() ? 300 : 500);
    view()->resize(panel);
    for (platform::Button* chip : std::as_const(m_chips)) {
        const QString name = nameOf(chip);
        bool selected = false;
        // A chip is selected by matching its tag against the mode's chips; if several specs share
        // a tag, the last one decides.
        for (const sidemenuhistory::Chip& spec : mode.chips)
            if (spec.tag == chip->tag())
                selected = sidemenuhistory::isSet(m_fileDic, spec.key);
        chip->setSelected(selected);
        if (selected)
            m_text += name + QLatin1Char(' ');
    }
    layoutBottomButtons(panel);
}

void SicknessOrDoseViewController::layoutBottomButtons(const QSize& panel) {
    const int w = panel.width();
    // For w 345: confirm spans 0 to 171 (width 172), the separator sits at 172, and clear takes
    // 173 onward with width 172.
    const int y = panel.height() - 45;
    m_sureButton->setGeometry(0, y, w / 2, 45);
    m_sepView->setGeometry(w / 2, y, 1, 45);
    m_clearButton->setGeometry(w / 2 + 1, y, w - w / 2 - 1, 45);
}

QString SicknessOrDoseViewController::nameOf(const platform::Button* chip) const {
    return chip->titleForState(platform::Button::Normal);
}

void SicknessOrDoseViewController::sickNessAction(platform::Button* chip) {
    if (!chip)
        return;
    const QString name = nameOf(chip);
    // A tap toggles the chip and adds or removes its name in m_text, which confirm later reads.
    if (chip->isSelected()) {
        chip->setSelected(false);
        m_text.remove(name);
    } else {
        chip->setSelected(true);
        m_text += name + QLatin1Char(' ');
    }
}

void SicknessOrDoseViewController::clearAction() {
    for (platform::Button* chip : std::as_const(m_chips))
        chip->setSelected(false);
    m_text.clear();
}

void SicknessOrDoseViewController::buttonAction() {
    // An empty id means no patient is known, and nothing is sent.
    const QString patientId = SideMenuBar::patientIdOrAsk(m_patient);
    if (patientId.isEmpty())
        return;
    QueryItems items{{QStringLiteral("patientId"), patientId}};
    for (const sidemenuhistory::Chip& chip : modeOf(m_typeStr).chips)
        items.append({chip.key, m_text.contains(chip.name) ? QStringLiteral("1") : QStringLiteral("0")});
    YMNetLib::getInstance().connectWithActionWithParam(YMNetDataUtil::formateSysHeadWithAction(saveAction()) +
                                                           YMNetDataUtil::formateQuery(items),
                                                       QVariant(), this, true);
}

void SicknessOrDoseViewController::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    qCInfo(lcHistoryEditor).noquote() << "reply to" << request.path.section(QLatin1Char('?'), 0, 0)
                                      << YMNetDataUtil::getSuccessState(reply);
    // Replies to any other request are ignored.
    if (!request.path.startsWith(YMNetDataUtil::formateSysHeadWithAction(saveAction())))
        return;
    if (YMNetDataUtil::isSuccess(reply)) {
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("资料保存成功"));
        // The text is kept under the patient read from the request path and under the mode title,
        // which is where the health file's historyText looks it up.
        sidemenuhistory::keepSavedText(sidemenuhistory::patientOfAction(request.path),
                                       modeOf(m_typeStr).title, m_text);
    } else {
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("资料保存失败"));
    }
    // Posted after both success and failure, so the popup closes either way and the health file
    // re-requests its record.
    platform::NotificationCenter::defaultCenter().post(events::dismissPopupView());
}

void SicknessOrDoseViewController::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    // No dismiss notification is posted on a transport failure.
    YMUIUtil::getInstance().showNetworkFailure();
}
