/*
 * Draws the home screen's meal-energy banner: a picture strip above the tab bar, a kcal figure, a
 * meal line and an invisible tap area. The constructor places only the picture. addTexts adds the
 * labels and the tap area afterwards, then draws the no-answer state at once. show fills in the
 * energy, the meal label and the picture from an answer, falling back to the meal of the current
 * hour. show writes the date label without a check, so addTexts must run before it.
 */
#include "measurements/home/MealEnergyBanner.h"

#include "core/MealEnergy.h"
#include "core/YMNetDataUtil.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/ImageView.h"

#include <QAbstractButton>
#include <QLabel>


namespace {

// Height reserved for the tab bar; every element here is placed above it.
constexpr int kTabBarHeight = 58;

struct Meal {
    const char* type;
    const char* label;
    const char* picture; // "<picture>_6" on wide screens
};

// The order of this table fixes which meal mealOfHour's index picks.
constexpr Meal kMeals[] = {
    {"01", "今天早餐需摄入", "pic_zao"},     {"02", "今天早餐加餐需摄入", "pic_jia"},
    {"03", "今天中餐需摄入", "pic_zhong"},   {"04", "今天中餐加餐需摄入", "pic_jia"},
    {"05", "今天晚餐需摄入", "pic_wan"},     {"06", "今天晚餐加餐需摄入", "pic_jia"},
};

// Linear search. Returns null for an unknown or empty type, which makes show fall back to the
// hour's meal.
const Meal* mealOf(const QString& type) {
    for (const Meal& meal : kMeals)
        if (type == QLatin1String(meal.type))
            return &meal;
    return nullptr;
}

// The next meal at this time of day, for a banner without an answer that names it: never breakfast in the
// afternoon.
const Meal& mealOfHour(const QTime& time) {
    const int hour = time.hour();
    // For example, 10:30 gives index 1 (breakfast snack), 18:00 gives 4 (dinner), and any hour
    // from 19 on gives 5.
    const int index = hour < 9 ? 0 : hour < 11 ? 1 : hour < 13 ? 2 : hour < 17 ? 3 : hour < 19 ? 4 : 5;
    return kMeals[index];
}

// An invisible control over the banner.
class TapArea : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    // Paints nothing, so the widgets beneath show through while this control still receives taps.
    void paintEvent(QPaintEvent*) override {}
};

} // namespace

MealEnergyBanner::MealEnergyBanner(QWidget* screen, bool wide, QObject* parent) : QObject(parent), m_wide(wide) {
    const int w = screen->width();
    const int h = screen->height();
    const double height = wide ? 164.5 : 140;
    m_bottomBack = new platform::ImageView(screen);
    m_bottomBack->setObjectName(QStringLiteral("bottomBack"));
    // The strip's bottom rests on the tab bar. On a 667-high wide screen it spans y 444.5 to 609
    // before toRect rounds it.
    m_bottomBack->setGeometry(QRectF(0, h - kTabBarHeight - height, w, height).toRect());
}

void MealEnergyBanner::addTexts(QWidget* screen) {
    const int w = screen->width();
    const int h = screen->height();
    m_kcalLbl = new QLabel(screen);
    m_kcalLbl->setObjectName(QStringLiteral("kcalLbl"));
    // Centred, 100 wide, with its top 60 points above the tab bar.
    m_kcalLbl->setGeometry(w / 2 - 50, h - kTabBarHeight - 30 - 30, 100, 28);
    m_kcalLbl->setAlignment(Qt::AlignCenter);
    m_kcalLbl->setTextFormat(Qt::RichText);
    m_kcalLbl->setStyleSheet(QStringLiteral("background:transparent;"));
    m_dateLbl = new QLabel(screen);
    m_dateLbl->setObjectName(QStringLiteral("dateLbl"));
    // The date line ends 10 points above the kcal label.
    m_dateLbl->setGeometry(w / 2 - 60, m_kcalLbl->y() - 10 - 20, 120, 20);
    m_dateLbl->setAlignment(Qt::AlignCenter);
    m_dateLbl->setStyleSheet(QStringLiteral("color:#656D78;background:transparent;"));
    QFont font = m_dateLbl->font();
    font.setPixelSize(15);
    m_dateLbl->setFont(font);

    // Fills the labels and the picture right away with "--" and the hour's meal, so nothing is
    // blank before an answer arrives.
    show({});

    m_tapArea = new TapArea(screen);
    m_tapArea->setObjectName(QStringLiteral("mealEnergyTapArea"));
    // A 140-point square centred on the screen, starting 20 points above the date line.
    m_tapArea->setGeometry(w / 2 - 70, m_dateLbl->y() - 20, 140, 140);
    connect(m_tapArea, &QAbstractButton::clicked, this, &MealEnergyBanner::tapped);
}

void MealEnergyBanner::show(const QVariantMap& answer) {
    const std::optional<double> energy = MealEnergy::figure(answer);
    // "%.0f" rounds to a whole number: 519.6 shows as "520".
    setEnergy(energy ? QString::asprintf("%.0f", *energy) : QStringLiteral("--"));
    const Meal* meal = mealOf(YMNetDataUtil::textValue(answer.value(QStringLiteral("type"))));
    if (!meal)
        meal = &mealOfHour(platform::Clock::now().time());
    m_dateLbl->setText(QString::fromUtf8(meal->label));
    setPicture(QString::fromLatin1(meal->picture));
}

void MealEnergyBanner::setPicture(const QString& name) {
    // "pic_zao" becomes "pic_zao_6" on a wide screen. The image is requested at the view's current
    // size.
    m_pictureName = m_wide ? name + QStringLiteral("_6") : name;
    m_bottomBack->setImage(platform::Image::named(m_pictureName, m_bottomBack->size()));
}

void MealEnergyBanner::setEnergy(const QString& number) {
    m_energyText = number + QStringLiteral("kcal");
    // m_energyText is recorded even when the label does not exist yet. The number is HTML-escaped
    // before it goes into the rich text.
    if (m_kcalLbl)
        m_kcalLbl->setText(QStringLiteral("<span style=\"color:#656D78;font-size:30px\">%1</span>"
                                          "<span style=\"color:#656D78;font-size:11px\">kcal</span>")
                               .arg(number.toHtmlEscaped()));
}
