/*
 * Builds and drives the side menu's home screen for one patient. The constructor takes that
 * patient's record from the Session once, and every text and figure shown is read from that map
 * through shown(), which falls back to "--" or a placeholder line. viewDidLoad builds, in order,
 * the blue header, a scroll view with three shortcut buttons, the blood-pressure card and the
 * blood-glucose card, each placed from the geometry of the one before. Every button and card tap
 * ends in push(), which asks ScreenRegistry for a screen made for the same patient.
 */
#include "core/sidemenu/MDVHomeViewController.h"
#include "core/Session.h"

#include "core/ScreenRegistry.h"
#include "core/Tool.h"
#include "core/YMNetDataUtil.h"
#include "core/sidemenu/SideMenuScreens.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"
#include "platform/TapHandler.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/ScrollView.h"

#include <QDebug>
#include <QLabel>

namespace {
const QString kGrey = QStringLiteral("#656D78");
// Shown in a card's time line when the record has no acquisition time for that card.
const QString kNoReading = QStringLiteral("最近没有测量记录");

// Shown in place of any missing number on the cards.
const QString kNoFigure = QStringLiteral("--");

// Trimmed so that whitespace around a stored id does not break the comparison in recordOf.
QString patientIdOf(const QVariantMap& record) {
    return YMNetDataUtil::textValue(record.value(QStringLiteral("patientId"))).trimmed();
}

// The side menu's record of a patient, with its latest figures: the chosen user's record (which alone names
// the patient after a login of the tab shell's road) or user one or two of the side menu's login reply,
// whichever is that patient's; nothing for nobody.
QVariantMap recordOf(const Patient& patient) {
    if (patient.isEmpty())
        return {};
    const Session& session = Session::current();
    // The chosen user is checked first, so when it and user1 or user2 carry the same id, the
    // chosen map is returned.
    if (const QVariantMap chosen = session.sideMenuUser(); patientIdOf(chosen) == patient.id)
        return chosen;
    // Only the keys user1 and user2 are searched, in that order.
    for (const char* user : {"user1", "user2"}) {
        const QVariantMap record = session.sideMenuUsers().value(QLatin1String(user)).toMap();
        if (patientIdOf(record) == patient.id)
            return record;
    }
    return {};
}

// Makes a child label at the frame rounded to whole pixels. The font size is rounded to pixels, so
// 15.5 becomes 16 and 12.5 becomes 13. The background is transparent, so a card picture behind the
// label shows through.
QLabel* label(QWidget* parent, const QRectF& frame, qreal fontSize, const QString& color, const QString& text,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(frame.toRect());
    QFont f = l->font();
    f.setPixelSize(qRound(fontSize));
    l->setFont(f);
    l->setAlignment(alignment);
    l->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(color));
    return l;
}

// A solid-colour block; autofill makes the palette's Window colour actually paint.
QWidget* filled(QWidget* parent, const QRectF& frame, const QString& color) {
    auto* w = new QWidget(parent);
    w->setGeometry(frame.toRect());
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Tool::colorWithHexString(color));
    w->setPalette(pal);
    return w;
}

// The pixmap is requested at the label's size after rounding, so a fractional frame still gets a
// whole-pixel image.
QLabel* picture(QWidget* parent, const QRectF& frame, const QString& name) {
    auto* l = new QLabel(parent);
    l->setGeometry(frame.toRect());
    l->setPixmap(platform::Image::named(name, l->size()));
    return l;
}
} // namespace

// The record is a const snapshot taken here; later changes to the Session do not reach this
// screen's texts.
MDVHomeViewController::MDVHomeViewController(const Patient& patient, QObject* parent)
    : MDVBaseViewController(parent), m_patient(patient), m_record(recordOf(patient)) {
    setObjectName(QStringLiteral("MDVHomeViewController"));
}

QString MDVHomeViewController::shown(const QString& key, const QString& fallback) const {
    const QString text = YMNetDataUtil::textValue(m_record.value(key));
    return text.isEmpty() ? fallback : text;
}

// Hours past 23 roll into later days: 24 gives tomorrow at 00:00, and 30 gives tomorrow at 06:00
// (30 / 24 = 1 day, 30 % 24 = 6).
QDateTime MDVHomeViewController::getCustomDateWithHour(int hour) {
    const QDate day = platform::Clock::today().addDays(hour / 24);
    return QDateTime(day, QTime(hour % 24, 0), platform::Clock::timeZone());
}

bool MDVHomeViewController::isBetweenFromHour(int fromHour, int toHour) {
    // Both bounds are exclusive, so at exactly 12:00 neither the morning part nor the midday part
    // matches.
    const QDateTime now = platform::Clock::now();
    return now > getCustomDateWithHour(fromHour) && now < getCustomDateWithHour(toHour);
}

QString MDVHomeViewController::greetingWord() {
    const struct {
        int from, to;
        const char* word;
    } parts[] = {{0, 12, "上午"}, {12, 14, "中午"}, {14, 18, "下午"}, {18, 24, "晚上"}};
    for (const auto& part : parts)
        if (isBetweenFromHour(part.from, part.to))
            return QString::fromUtf8(part.word);
    return QString();
}

void MDVHomeViewController::viewDidLoad() {
    MDVBaseViewController::viewDidLoad();
    // All sizes below come from the screen's bounds.
    const QRect screen = platform::Screen::bounds();
    const int width = screen.width();
    const int height = screen.height();
    buildTop(width);

    m_bottomView = new platform::ScrollView(view());
    m_bottomView->setObjectName(QStringLiteral("homeBottomView"));
    // The scroll area starts under the 99-high header and stops 173 above the screen bottom; on a
    // 568-high screen it is 395 high.
    m_bottomView->setGeometry(0, 99, width, height - 173);
    // Only 480- and 568-high screens get an explicit content size. It is taller than the visible
    // area (411 vs 307 on 480, 449 vs 395 on 568), so those screens scroll. Other heights keep the
    // scroll view's own content size.
    if (height == 480)
        m_bottomView->setContentSize(QSize(width, height - 69));
    else if (height == 568)
        m_bottomView->setContentSize(QSize(width, height - 119));
    // Order matters: the pressure card is placed 27 below the button titles, and the glucose card
    // is placed below the pressure card.
    const int titlesBottom = buildButtons(width);
    buildBloodPressureCard(width, titlesBottom + 27);
    buildBloodGlucoseCard(width);
    updateGreeting();
}

void MDVHomeViewController::buildTop(int width) {
    QWidget* top = filled(view(), QRectF(0, 0, width, 99), QStringLiteral("#15BEEE"));
    const QRectF header(15, 7.5, 65, 65);
    picture(top, header, QStringLiteral("home_header"));
    // The greeting starts 15 right of the 65-wide header picture, at x = 95, y = 17.5 (rounded to
    // 18). updateGreeting fills in its text.
    m_MNALabel = label(top, QRectF(header.right() + 15, header.y() + 10, width - 110, 22), 20, QStringLiteral("white"),
                       QString());
    m_MNALabel->setObjectName(QStringLiteral("greetingLabel"));
    // The tip sits 28 below the greeting's rounded y (46). Its text is the record's status, or a
    // fixed line when the record has none.
    m_tipLabel = label(top, QRectF(m_MNALabel->x(), m_MNALabel->y() + 28, width - 105, 22), 15.5,
                       QStringLiteral("white"), shown(QStringLiteral("status"), QStringLiteral("禾沐安祝您身体健康")));
    m_tipLabel->setObjectName(QStringLiteral("tipLabel"));
    m_userImageView = new QLabel(view());
    m_userImageView->setObjectName(QStringLiteral("homeUserBadge"));
    // The badge overlaps the header picture's lower-right corner at 70, 57.5. It is a child of the
    // view created after the blue block, so it draws above that block.
    m_userImageView->setGeometry(QRectF(header.right() - 10, header.bottom() - 15, 22, 15).toRect());
}

int MDVHomeViewController::buildButtons(int width) {
    QWidget* content = m_bottomView->contentView();
    // The three 80-wide buttons take 240, and the rest splits into four equal gaps. On a 320-wide
    // screen gap = 20, which puts the buttons at x = 20, 120 and 220.
    const int gap = (width - 240) / 4;
    const struct {
        const char* picture;
        const char* title;
        const char* name;
        void (MDVHomeViewController::*action)();
    } buttons[] = {
        {"health_Advice_Button_normal", "健康建议", "healthAdviceButton", &MDVHomeViewController::healthAdviceButtonAction},
        {"health_Consultation_Button_normal", "健康咨询", "healthConsultationButton",
         &MDVHomeViewController::healthConsultationButtonAction},
        {"health_File_Button_normal", "健康档案", "healthFileButton", &MDVHomeViewController::healthFileButtonAction},
    };
    int x = gap;
    int titlesBottom = 0;
    for (const auto& b : buttons) {
        auto* button = new platform::Button(content);
        button->setObjectName(QLatin1String(b.name));
        button->setGeometry(x, 25, 80, 80);
        button->setBackgroundImage(platform::Image::named(QLatin1String(b.picture), QSize(80, 80)));
        connect(button, &platform::Button::clicked, this, b.action);
        // The title is 10 wider than the button and centred under it, 5 below. The + 1 is there
        // because QRect::bottom is top + height - 1; here the title row is at y = 25 + 80 + 5 =
        // 110.
        QLabel* title = label(content, QRectF(x - 5, button->geometry().bottom() + 1 + 5, 90, 22), 20,
                              QStringLiteral("black"), QString::fromUtf8(b.title), Qt::AlignCenter);
        // All titles share one y, so the last one's bottom serves for the whole row: 110 + 22 =
        // 132.
        titlesBottom = title->geometry().bottom() + 1;
        x += 80 + gap;
    }
    return titlesBottom;
}

void MDVHomeViewController::buildBloodPressureCard(int width, int top) {
    const int cardWidth = width - 30;
    const int cardHeight = 140;
    m_bloodPressureView = new QWidget(m_bottomView->contentView());
    QWidget* card = m_bloodPressureView;
    card->setObjectName(QStringLiteral("bloodPressureView"));
    card->setGeometry(15, top, cardWidth, cardHeight);
    picture(card, QRectF(0, 0, cardWidth, cardHeight), QStringLiteral("bloodPressureBack"));
    // The icon is centred in the 140-high card and raised by 10: (140 - 53) / 2 - 10 = 33.5.
    const QRectF image(18, (cardHeight - 53) / 2.0 - 10, 53, 53);
    picture(card, image, QStringLiteral("bloodPressure_header"));
    const QRectF title(image.right() + 11, 10, 200, 30);
    label(card, title, 28.5, kGrey, QStringLiteral("血压查询"));
    // The title runs from x = 71 + 11 = 82, y = 10 to 40, so this time line spans y = 42 to 57.
    const QRectF time(title.x(), title.bottom() + 2, 200, 15);
    label(card, time, 12.5, QStringLiteral("gray"), shown(QStringLiteral("acquisitionTime"), kNoReading))
        ->setObjectName(QStringLiteral("updateTimeLabel"));
    // These are stored so the glucose card can place its number from this card: 82 and 57.
    m_bloodPressureTitleX = qRound(title.x());
    m_bloodPressureTimeBottom = qRound(time.bottom());

    // Three columns: number, caption and unit, parted by dividers.
    const qreal numberY = time.bottom() + 5;
    const struct {
        const char* key;
        const char* caption;
        const char* unit;
        const char* name;
        qreal width;
    } columns[] = {{"systolic", "收缩压", "mmHg", "systolicNum", 60},
                   {"diastolic", "舒张压", "mmHg", "diastolicNum", 70},
                   {"heartRate", "心率", "bpm", "heartRateNum", 60}};
    // Columns start 7 right of the title, or 9 left of it on a 320-wide screen where the card is
    // narrower: x = 89 or 73.
    qreal x = title.x() + (width == 320 ? -9 : 7);
    for (int i = 0; i < 3; ++i) {
        const auto& c = columns[i];
        const QRectF number(x, numberY, c.width, 32);
        label(card, number, 33.5, kGrey, shown(QLatin1String(c.key), kNoFigure), Qt::AlignCenter)
            ->setObjectName(QLatin1String(c.name));
        const QRectF caption(x, number.bottom(), c.width, 20);
        label(card, caption, 15.5, kGrey, QString::fromUtf8(c.caption), Qt::AlignCenter);
        label(card, QRectF(x, caption.bottom(), c.width, 17), 12.5, QStringLiteral("gray"), QLatin1String(c.unit),
              Qt::AlignCenter);
        // Dividers follow only the first two columns, and the first gets 10 extra space. From x =
        // 89, the first divider is at 159 and the second column starts at 161. The second divider
        // is at 231 and the third column starts at 233.
        if (i < 2) {
            const qreal dividerX = caption.right() + (i == 0 ? 10 : 0);
            filled(card, QRectF(dividerX, numberY, 2, 50), QStringLiteral("#D4D4D1"));
            x = dividerX + 2;
        }
    }

    addCardButtons(card, QStringLiteral("bloodPressure"), HowMeasureBloodPressure, AddBloodPressure);
    // A tap on the card pushes the pressure screen without animation.
    new platform::TapHandler(card, [this](QPoint) { touchBloodPressureView(); });
}

void MDVHomeViewController::buildBloodGlucoseCard(int width) {
    const int cardWidth = width - 30;
    const int cardHeight = 100;
    m_bloodGlucoseView = new QWidget(m_bottomView->contentView());
    QWidget* card = m_bloodGlucoseView;
    card->setObjectName(QStringLiteral("bloodGlucoseView"));
    // The card is placed 15 below the pressure card's true lower edge: 159 + 140 + 15 = 314 when
    // the titles end at 132.
    card->setGeometry(15, m_bloodPressureView->geometry().bottom() + 1 + 15, cardWidth, cardHeight);
    picture(card, QRectF(0, 0, cardWidth, cardHeight), QStringLiteral("bloodGlucoseBack"));
    const QRectF header(18, 12, 53, 53);
    picture(card, header, QStringLiteral("bloodGlucose_header"));
    const QRectF title(header.right() + 11, 12, 200, 32);
    label(card, title, 28.5, kGrey, QStringLiteral("血糖测量"));
    label(card, QRectF(title.x(), title.bottom() + 2, 200, 15), 12.5, QStringLiteral("gray"),
          shown(QStringLiteral("bgAcquisitionTime"), kNoReading))
        ->setObjectName(QStringLiteral("updateBloodGlucoseTimeLabel"));
    // Placed from the blood-pressure card's title and time, so the two cards' numbers line up.
    const QRectF number(m_bloodPressureTitleX + 7, m_bloodPressureTimeBottom + 5, 60, 32);
    // With the stored 82 and 57, the number is at x = 89, y = 62, the same place as the first
    // pressure column on screens that are not 320 wide.
    label(card, number, 33.5, kGrey, shown(QStringLiteral("bloodSugar"), kNoFigure), Qt::AlignCenter)
        ->setObjectName(QStringLiteral("bloodGlucoseNum"));
    // The unit sits right of the number, 13 down within the number's 32-high row.
    label(card, QRectF(number.right(), number.y() + 13, 60, 17), 12.5, QStringLiteral("gray"),
          QStringLiteral("mmol/L"), Qt::AlignCenter);

    addCardButtons(card, QStringLiteral("bloodGlucose"), HowMeasureBloodGlucose, AddBloodGlucose);
    new platform::TapHandler(card, [this](QPoint) { touchBloodGlucoseView(); });
}

// The tags carry the card's kind to the shared handlers, which read it back from the sender. The
// how button sits 95 in from the card's right edge, and the 38-square add button sits 2 in from
// the bottom-right corner.
void MDVHomeViewController::addCardButtons(QWidget* card, const QString& name, int howTag, int addTag) {
    auto* how = new platform::Button(card);
    how->setObjectName(name + QStringLiteral("HowMeasure"));
    how->setTag(howTag);
    how->setGeometry(card->width() - 95, 10, 90, 20);
    how->setTitle(QStringLiteral("如何测量"));
    how->setTitleColor(Tool::colorWithHexString(QStringLiteral("#15BEEE")));
    how->setTitleFontSize(18);
    // The lambda captures the button itself, so the handler gets its sender as an argument.
    connect(how, &platform::Button::clicked, this, [this, how] { howMeasureButtonAction(how); });
    auto* add = new platform::Button(card);
    add->setObjectName(name + QStringLiteral("Add"));
    add->setTag(addTag);
    add->setGeometry(card->width() - 40, card->height() - 40, 38, 38);
    add->setBackgroundImage(platform::Image::named(QStringLiteral("add_bp"), QSize(38, 38)));
    connect(add, &platform::Button::clicked, this, [this, add] { addButtonAction(add); });
}

void MDVHomeViewController::viewWillAppear(bool animated) {
    MDVBaseViewController::viewWillAppear(animated);
    // Runs on every appearance, so the day-part word and the badge follow the clock and the
    // current channel.
    updateGreeting();
}

void MDVHomeViewController::updateGreeting() {
    // The handed patient's name wins, and the record's userName is only a fallback. When both are
    // empty, only the greeting word remains.
    const QString name = m_patient.name.isEmpty() ? shown(QStringLiteral("userName"), QString()) : m_patient.name;
    m_MNALabel->setText(QStringLiteral("%1好,%2").arg(greetingWord(), name));

    // A new title label is made and handed to the navigation item on each call.
    auto* titleView = label(nullptr, QRectF(0, 0, 100, 40), 28.5, QStringLiteral("white"), QStringLiteral("Tovarin"),
                            Qt::AlignCenter);
    titleView->setObjectName(QStringLiteral("homeTitleView"));
    navigationItem()->setTitleView(titleView);
    // Any channel value other than 1, including an unset one (toInt gives 0), selects the second
    // badge.
    const int channel = platform::UserDefaults::standard().objectForKey(QStringLiteral("channel-key")).toInt();
    m_badgeName = channel == 1 ? QStringLiteral("master-user1") : QStringLiteral("master-user2");
    m_userImageView->setPixmap(platform::Image::named(m_badgeName, m_userImageView->size()));
}

// Does nothing outside a navigation controller. The type string reaches only ReadingKindScreen
// instances; a null string leaves theirs untouched, while an empty non-null string is passed on.
void MDVHomeViewController::push(const QString& screenClass, bool animated, const QString& typeStr) {
    platform::NavigationController* nav = navigationController();
    if (!nav)
        return;
    platform::ViewController* screen = ScreenRegistry::create(screenClass, m_patient);
    if (auto* kind = dynamic_cast<ReadingKindScreen*>(screen); kind && !typeStr.isNull())
        kind->setTypeStr(typeStr);
    nav->pushViewController(screen, animated);
}

void MDVHomeViewController::healthAdviceButtonAction() { push(QStringLiteral("MDVHealthAdviceViewController"), true); }

// Only logs; no screen is pushed.
void MDVHomeViewController::healthConsultationButtonAction() { qDebug("side menu home: health consultation"); }

void MDVHomeViewController::healthFileButtonAction() { push(QStringLiteral("MDVHealthFileViewController"), true); }

void MDVHomeViewController::howMeasureButtonAction(platform::Button* sender) {
    // A null sender counts as tag 0, which matches neither card.
    const int tag = sender ? sender->tag() : 0;
    const QString kind = tag == HowMeasureBloodPressure ? QStringLiteral("BP")
                         : tag == HowMeasureBloodGlucose ? QStringLiteral("BG")
                                                         : QString();
    // An unknown tag still opens the how-to screen, with a null type string, so no type is set on
    // it.
    push(QStringLiteral("MDVHowMeasureVC"), true, kind);
}

void MDVHomeViewController::addButtonAction(platform::Button* sender) {
    const int tag = sender ? sender->tag() : 0;
    // Tags other than the two add tags push nothing.
    if (tag == AddBloodPressure)
        push(QStringLiteral("MDVAddBloodPressureVC"), true);
    else if (tag == AddBloodGlucose)
        push(QStringLiteral("AddBloodGlucoseVC"), true);
}

// Card taps push without animation, unlike the buttons.
void MDVHomeViewController::touchBloodPressureView() { push(QStringLiteral("MDVBloodPressureViewController"), false); }

void MDVHomeViewController::touchBloodGlucoseView() { push(QStringLiteral("BloodGlucoseVC"), false); }
