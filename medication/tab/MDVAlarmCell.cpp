/*
 * Builds one dose row of the medication tab: three labels and a switch placed at fixed points,
 * filled by setObject, and a switch handler that sends the new taken state for the cell's patient.
 * The switch is set from the negation of taken, so on means not yet taken, and the handler negates
 * it back before sending.
 */
#include "medication/tab/MDVAlarmCell.h"

#include "core/Tool.h"
#include "medication/tab/MDVSwitch.h"
#include "medication/tab/TakeStatusRequest.h"
#include "platform/Image.h"

#include <QDebug>

namespace {
// Size is set in pixels and colour through the palette's WindowText role, from a hex string read
// by Tool.
QLabel* makeLabel(QWidget* parent, const char* objectName, int pixelSize, const char* colour) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    QFont f = label->font();
    f.setPixelSize(pixelSize);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Tool::colorWithHexString(QLatin1String(colour)));
    label->setPalette(pal);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}
} // namespace

MDVAlarmCell::MDVAlarmCell(const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(CellStyle::Default, reuseIdentifier, parent) {
    m_time = makeLabel(contentView(), "alarmTime", 20, "0x656d78");
    m_name = makeLabel(contentView(), "alarmName", 15, "0x9b9b9b");
    m_amount = makeLabel(contentView(), "alarmAmount", 15, "0x9b9b9b");
    m_takeStatus = new MDVSwitch(QRect(0, 0, 50, 20), contentView());
    m_takeStatus->setObjectName(QStringLiteral("takeStatus"));
    m_takeStatus->setOffImage(platform::Image::named(QStringLiteral("toggle_on.png"), QSize(50, 20)));
    m_takeStatus->setOnImage(platform::Image::named(QStringLiteral("toggle_off.png"), QSize(50, 20)));
    connect(m_takeStatus, &MDVSwitch::valueChanged, this, [this] { switchChanged(); });
    // One layout runs now so the name label already has its 110-wide frame when setObject elides
    // against it.
    layoutSubviews();
}

void MDVAlarmCell::layoutSubviews() {
    platform::TableViewCell::layoutSubviews();
    // A layout pass that comes before the constructor has made the labels finds them null and does
    // nothing.
    if (!m_time)
        return;
    const int w = width();
    m_time->setGeometry(15, 20, 160, 20);
    m_name->setGeometry(15, 40, 110, 20);
    m_amount->setGeometry(140, 40, 100, 20);
    m_takeStatus->move(w - 80, 30);
}

void MDVAlarmCell::setObject(const QString& name, const QString& time, const QString& amount,
                             const QString& drugId, bool taken) {
    m_time->setText(time);
    // A long name ends in "…" rather than running into the dose.
    m_name->setText(m_name->fontMetrics().elidedText(name, Qt::ElideRight, m_name->width()));
    m_name->setToolTip(name);
    m_amount->setText(amount.isEmpty() ? QString() : amount + QStringLiteral("单位"));
    // Unanimated, so a reused row shows its state at once without a fade.
    m_takeStatus->setOn(!taken, false);
    m_patientDrugId = drugId;
    m_num = amount;
    m_srcNum = time;
    m_doseTime = time.isEmpty() ? QString() : time + QStringLiteral(":00");
}

void MDVAlarmCell::switchChanged() {
    const bool on = m_takeStatus->isOn();
    qInfo().noquote() << "Changed value to:" << (on ? "ON" : "OFF");
    TakeStatusRequest::send(this, m_patientId, !on);
}
