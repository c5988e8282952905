#include "medication/plans/PlanViews.h"

#include "core/Tool.h"
#include "medication/plans/UseDrugModel.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"

#include <QLabel>
#include <QPointer>
#include <QUrl>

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
    hint->setStyleSheet(QStringLiteral("background-color:#f96729;border-radius:10px;color:white;"));
    return hint;
}

QString originHint(const UseDrugModel& model) {
    if (model.fromTypeM == QLatin1String("2"))
        return QStringLiteral("亲友添加");
    if (model.fromTypeM == QLatin1String("3"))
        return QStringLiteral("员工添加");
    return QString();
}

void loadPicture(platform::ImageView* view, const QString& url) {
    if (!view)
        return;
    // Only the latest address asked of a view may fill it (rows are recycled).
    view->setProperty("pictureUrl", url);
    if (url.isEmpty())
        return;
    QPointer<platform::ImageView> target(view);
    platform::ImageLoader::shared().loadImage(QUrl(url), view, [target, url](const QImage& image, const QString&) {
        if (target && !image.isNull() && target->property("pictureUrl").toString() == url)
            target->setImage(QPixmap::fromImage(image));
    });
}

} // namespace planviews
