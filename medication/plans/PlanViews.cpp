/*
 * Creates the plan screens' labels with a pixel font size and palette text colour, the rounded
 * origin badge, and maps a plan's fromType code to the badge text.
 */
#include "medication/plans/PlanViews.h"

#include "core/Tool.h"
#include "medication/plans/UseDrugModel.h"

#include <QLabel>

namespace planviews {

QLabel* makeLabel(QWidget* parent, const QString& objectName, int pixelSize, const QString& colour) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    QFont f = label->font();
    f.setPixelSize(pixelSize);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Tool::colorWithHexString(colour));
    label->setPalette(pal);
    return label;
}

QLabel* makeHint(QWidget* parent) {
    QLabel* hint = makeLabel(parent, QStringLiteral("hit"), 10, QStringLiteral("0xffffff"));
    hint->setAlignment(Qt::AlignCenter);
    // The style sheet sets the badge's fill and a 10 radius, which on a 20-high label gives
    // half-round ends. Its colour rule also sets the text white.
    hint->setStyleSheet(QStringLiteral("background-color:#f96729;border-radius:10px;color:white;"));
    return hint;
}

QString originHint(const UseDrugModel& model) {
    if (model.fromTypeM == QLatin1String("2"))
        return QStringLiteral("亲友添加");
    if (model.fromTypeM == QLatin1String("3"))
        return QStringLiteral("员工添加");
    // Any other code, including empty, gives empty text; callers hide the badge in that case.
    return QString();
}

} // namespace planviews
