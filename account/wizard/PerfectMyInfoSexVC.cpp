/*
 * First wizard step: two translucent white panels side by side, each holding a figure button. A
 * tap records "1" or "2" and brightens the chosen panel. The result is passed to a new age step as
 * one of three states: none, a choice, or empty after skipping. The age step leaves sex out of its
 * draft only in the none state.
 */
#include "account/wizard/PerfectMyInfoSexVC.h"

#include "account/wizard/PerfectMyInfoAgeVC.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Screen.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// A white panel with two outer corners rounded.
class SexPanel : public QWidget {
public:
    // first and second are the corners this panel keeps rounded; the other two are painted square.
    SexPanel(Qt::Corner first, Qt::Corner second, QWidget* parent) : QWidget(parent), m_first(first), m_second(second) {}
    qreal alpha = 0.6;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal r = 5;
        const QRectF box = rect();
        QPainterPath path;
        path.addRoundedRect(box, r, r);
        // Square off the two corners that meet the other panel.
        for (Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner, Qt::BottomLeftCorner, Qt::BottomRightCorner}) {
            if (corner == m_first || corner == m_second)
                continue;
            // Left corners get x 0 and right ones width - r. A 172-wide panel with r = 5 puts the
            // right squares at x 167.
            const qreal x = (corner == Qt::TopLeftCorner || corner == Qt::BottomLeftCorner) ? 0 : box.width() - r;
            const qreal y = (corner == Qt::TopLeftCorner || corner == Qt::TopRightCorner) ? 0 : box.height() - r;
            QPainterPath square;
            square.addRect(x, y, r, r);
            path = path.united(square);
        }
        QColor white(Qt::white);
        white.setAlphaF(float(alpha));
        painter.fillPath(path, white);
    }

private:
    Qt::Corner m_first;
    Qt::Corner m_second;
};
} // namespace

PerfectMyInfoSexVC::PerfectMyInfoSexVC(QObject* parent) : ProfileWizardStep(0, QStringLiteral("性别"), parent) {
    setObjectName(QStringLiteral("PerfectMyInfoSexVC"));
}

QWidget* PerfectMyInfoSexVC::makePanel(const QRect& frame, Qt::Corner first, Qt::Corner second,
                                       const QString& name) {
    auto* panel = new SexPanel(first, second, view());
    panel->setObjectName(name);
    panel->setGeometry(frame);
    return panel;
}

// Anything that is not a SexPanel, including null, fails the cast and is ignored. update()
// schedules a repaint with the new opacity.
void PerfectMyInfoSexVC::setPanelAlpha(QWidget* panel, qreal alpha) {
    if (auto* p = dynamic_cast<SexPanel*>(panel)) {
        p->alpha = alpha;
        p->update();
    }
}

void PerfectMyInfoSexVC::viewDidLoad() {
    ProfileWizardStep::viewDidLoad();
    const int W = platform::Screen::bounds().width();
    // The two panels share the width less 15 on each side. W = 375 gives 172 each, with the
    // woman's panel starting at x 187.
    const int panelWidth = (W - 30) / 2;
    const int top = 172; // 172.5 on the phone's half-point grid
    m_btnManView = makePanel(QRect(15, top, panelWidth, 175), Qt::TopLeftCorner, Qt::BottomLeftCorner,
                             QStringLiteral("btnManView"));
    m_btnWomanView = makePanel(QRect(15 + panelWidth, top, panelWidth, 175), Qt::TopRightCorner,
                               Qt::BottomRightCorner, QStringLiteral("btnWomanView"));
    const auto figure = [this, panelWidth](QWidget* panel, const QString& image, int tag, const QString& name) {
        auto* button = new platform::Button(panel);
        button->setObjectName(name);
        button->setTag(tag);
        // Centers the 84-square figure: (172 - 84) / 2 = 44 across and (175 - 84) / 2 = 45 down.
        button->setGeometry((panelWidth - 84) / 2, (175 - 84) / 2, 84, 84);
        const QPixmap picture = platform::Image::named(image, QSize(84, 84));
        // Every state uses the same picture, so the selection shows through the panel's opacity
        // rather than the figure.
        for (auto state : {platform::Button::Normal, platform::Button::Highlighted, platform::Button::Selected})
            button->setBackgroundImage(picture, state);
        connect(button, &platform::Button::clicked, this, [this, button] { sexAction(button); });
        return button;
    };
    m_manButton = figure(m_btnManView, QStringLiteral("pic_man"), 1, QStringLiteral("manButton"));
    m_womanButton = figure(m_btnWomanView, QStringLiteral("pic_woman"), 2, QStringLiteral("womanButton"));
}

void PerfectMyInfoSexVC::sexAction(platform::Button* figure) {
    // Null, or a tap on the figure already chosen, changes nothing. Otherwise the previous figure
    // is deselected first.
    if (!figure || figure == m_currentBtn)
        return;
    if (m_currentBtn)
        m_currentBtn->setSelected(false);
    figure->setSelected(true);
    m_currentBtn = figure;
    // Tag 1 is the man's figure; any other tag counts as the woman's.
    const bool man = figure->tag() == 1;
    m_sexStr = man ? QStringLiteral("1") : QStringLiteral("2");
    setPanelAlpha(m_btnManView, man ? 0.8 : 0.6);
    setPanelAlpha(m_btnWomanView, man ? 0.6 : 0.8);
}

void PerfectMyInfoSexVC::goToAge() {
    auto* age = new PerfectMyInfoAgeVC;
    // Passes the optional as it is, so the age step can tell no choice apart from an empty one.
    age->setSexStr(m_sexStr);
    m_nextStep = age;
    goOn(age);
}

void PerfectMyInfoSexVC::rightButtonAction() {
    goToAge();
}

void PerfectMyInfoSexVC::skipBtnAction() {
    // Sets an empty text rather than leaving it unset, so the age step still adds a "sex" entry to
    // its draft.
    m_sexStr = QString(QLatin1String(""));
    goToAge();
}

platform::Button* PerfectMyInfoSexVC::manButton() const {
    return m_manButton;
}

platform::Button* PerfectMyInfoSexVC::womanButton() const {
    return m_womanButton;
}
