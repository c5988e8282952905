// The nutrition tab as a person meets it: the day's plan from the server on the donut, in the five nutrient
// lines and in one row per planned meal with its dish thumbnails; a tap on the donut pulls a slice out; a
// tap on a row opens that meal's plan, for the patient shown then.
#include "content/nutrition/Example2PieView.h"
#include "content/nutrition/NutritionPlanListCell.h"
#include "content/nutrition/NutritionPlanVC.h"
#include "core/ScreenRegistry.h"
#include "core/YMUIUtil.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/widgets/TableView.h"
#include "tests/content/ContentFixture.h"

#include <QJsonArray>
#include <QLabel>
#include <QRegularExpression>

using contenttest::json;
using testsupport::Ui;

namespace {
// Builds one meal entry with the three keys the tab reads for a meal row: energy for the row
// title, stapleGI for the status line and dishIdList for the thumbnails.
QJsonObject meal(double energy, double gi, const QJsonArray& dishes) {
    return QJsonObject{{"energy", energy}, {"stapleGI", gi}, {"dishIdList", dishes}};
}

// A complete reply with three nutrient shares, the five line figures and three real meals, while
// the three snack keys hold JSON null, so exactly three rows are expected. Supper's energy of
// 480.4 is expected to show as 480, and its empty dish list as no thumbnails.
QJsonObject plan() {
    return QJsonObject{{"success", 1},        {"energy", 1650},    {"carboRate", 0.55}, {"fatRate", 0.25},
                       {"proteinRate", 0.2},  {"fibreG", 28},      {"saltG", 5},        {"choMG", 300},
                       {"MUFARate", 0.12},    {"PUFARate", 0.1},   {"afterBreakfast", QJsonValue()},
                       {"breakfast", meal(380, 52, {"ZC101", "YP203"})},
                       {"lunch", meal(560, 55, {"MF110"})},
                       {"afterLunch", QJsonValue()},
                       {"supper", meal(480.4, 50, {})},
                       {"afterSupper", QJsonValue()}};
}

// Converts both sides to ARGB32 before comparing, so two pictures with the same pixels but
// different stored formats still count as equal.
bool sameImage(const QPixmap& a, const QPixmap& b) {
    return a.toImage().convertToFormat(QImage::Format_ARGB32) == b.toImage().convertToFormat(QImage::Format_ARGB32);
}
} // namespace

// One fixture serves the whole suite: startSuite runs once, and startCase and endCase run around
// each case. Every case opens its own tab through open, or builds one directly, before reading
// labels, slices or rows.
class NutritionTabTest : public QObject {
    Q_OBJECT
    contenttest::ContentFixture f;
    // Points at the screen under test for the current case; cleanup sets it back to null so no
    // case can reach the previous case's screen.
    NutritionPlanVC* tab = nullptr;

    // The reply is queued before the screen is built and shown, so the plan request it sends on
    // showing finds that reply waiting. Waiting for the request and then for settle means callers
    // read the screen only after the reply has been applied.
    void open(const testserver::CannedReply& reply) {
        f.server.queueReply("GET", NutritionPlanVC::path(), reply);
        tab = new NutritionPlanVC(f.shownPatient());
        f.show(tab);
        QVERIFY(f.server.waitForRequest("GET", NutritionPlanVC::path()));
        QVERIFY(f.settle());
    }

    QString text(const char* name) {
        auto* label = tab->view()->findChild<QLabel*>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<none>");
    }

    // Scrolls the row to the top and processes events before asking for its cell, so a laid-out
    // cell exists even for rows below the first screenful, such as row 5 in the reuse case. Gives
    // null when the cell is not a NutritionPlanListCell.
    NutritionPlanListCell* row(int r) {
        tab->myTable()->scrollToRowAtIndexPath(platform::IndexPath{0, r}, platform::TableView::ScrollPosition::Top);
        Ui::processEvents();
        return qobject_cast<NutritionPlanListCell*>(tab->myTable()->cellForRowAtIndexPath(platform::IndexPath{0, r}));
    }

    // Returns a point 70 units from the donut's centre along a slice's middle angle. Using sin for
    // x and minus cos for y measures the angle clockwise from straight up: 90 degrees gives the
    // centre plus (70, 0), and 180 degrees gives the centre plus (0, 70), straight down.
    QPoint onSlice(int slice) {
        const qreal angle = qDegreesToRadians(tab->pieView()->middleAngle(slice));
        const QPointF c = QRectF(tab->pieView()->rect()).center();
        return (c + QPointF(qSin(angle), -qCos(angle)) * 70).toPoint();
    }

private slots:
    void initTestCase() { f.startSuite(); }
    void init() {
        f.startCase();
        // A fixed clock makes the date query parameter predictable; the value checked in the plan
        // case is this time written as plain digits.
        platform::Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(9, 30, 5), platform::Clock::timeZone()));
    }
    void cleanup() {
        f.endCase();
        tab = nullptr;
    }

    // The core makes the tabs and the mall by name; making them asks the server nothing.
    void screensComeByNameAndStayQuietUntilShown() {
        // Builds each screen from its name only, and unique_ptr deletes it at the end of the case.
        // Because none is shown, processing events and then finding no recorded request shows that
        // construction alone sends nothing.
        const std::unique_ptr<platform::ViewController> nutrition(ScreenRegistry::create("NutritionPlanVC"));
        const std::unique_ptr<platform::ViewController> advice(ScreenRegistry::create("HealthAdviceVC"));
        const std::unique_ptr<platform::ViewController> mall(ScreenRegistry::create("IntegralMallViewController"));
        QVERIFY(qobject_cast<NutritionPlanVC*>(nutrition.get()));
        QCOMPARE(advice->objectName(), "HealthAdviceVC");
        QCOMPARE(mall->objectName(), "IntegralMallViewController");
        Ui::processEvents();
        QVERIFY(f.server.requests().isEmpty());
    }

    void planFillsDonutLinesAndMealRows() {
        open(json(plan()));
        const testserver::RecordedRequest request = f.server.lastRequest("GET", NutritionPlanVC::path());
        // The patient id comes from the fixture's shown patient, the one passed to the constructor
        // in open.
        QCOMPARE(request.queryValue("patientId"), "20001");
        // The date parameter is the fixed clock's time as year, month, day, hour, minute and
        // second digits with no separators.
        QCOMPARE(request.queryValue("date"), "20261212093005");

        // Integer figures are shown without a fraction, and each label puts its unit straight
        // after the number.
        QCOMPARE(text("energyLbl"), "1650千卡\n总热量");
        QCOMPARE(text("vitaminLbl"), "纤维素 28克");
        QCOMPARE(text("saltLbl"), "盐分 5克");
        QCOMPARE(text("cholesterolLbl"), "胆固醇<300毫克");
        // MUFARate 0.12 shows as 12 and PUFARate 0.1 as 10, so the shares are multiplied by 100
        // for these lines.
        QCOMPARE(text("singleLbl"), "单不饱和脂肪酸>12%");
        QCOMPARE(text("moreLbl"), "多不饱和脂肪酸<10%");

        // The slices come in a fixed order, carbohydrate, fat and then protein, and each has a
        // fixed colour whatever its share.
        const QList<MyPieElement> slices = tab->pieView()->slices();
        QCOMPARE(slices.size(), 3);
        const QStringList titles{"碳水化合物 55%", "脂肪 25%", "蛋白质 20%"};
        const QStringList colours{"#ffdd24", "#fe9d23", "#b3e43d"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(tab->pieView()->shownTitle(i), titles.at(i));
            QCOMPARE(slices.at(i).color.name(), colours.at(i));
        }
        // The slice keeps the share itself, 0.55, not the percent shown in its title; it is
        // compared against the float form of 0.55.
        QCOMPARE(slices.at(0).value, qreal(0.55f));

        // Breakfast, lunch and supper; the snacks are null.
        QCOMPARE(tab->myTable()->numberOfRowsInSection(0), 3);
        // Icons and energies follow the three meal rows in order; the snack rows are left out, so
        // lunch is row 1 and not row 2.
        const QStringList icons{"ic_zao", "ic_zhong", "ic_wan"};
        const QStringList energies{"380 千卡", "560 千卡", "480 千卡"};
        for (int r = 0; r < 3; ++r) {
            NutritionPlanListCell* cell = row(r);
            QVERIFY(cell);
            // The header icon must match the named image rendered at 29 by 29, compared pixel by
            // pixel.
            QVERIFY(sameImage(cell->headerImage()->image(), platform::Image::named(icons.at(r), QSize(29, 29))));
            QCOMPARE(cell->titleLbl()->text(), energies.at(r));
        }
        // Breakfast's stapleGI of 52 appears after the fixed prefix with no space.
        QCOMPARE(row(0)->statusLbl()->text(), "升糖指数52");
        QCOMPARE(row(2)->dishPictures().size(), 0);
        // A usable reply raises no toast.
        QVERIFY(Ui::toastText().isEmpty());
    }

    // Figures sent as JSON strings are still read as numbers, and a success of "1" sent as text
    // still counts. Zero is a real figure and shows as 0, not as dashes. For example, PUFARate
    // "0.08" is multiplied by 100 and shown as 8.
    void valuesAsNumbersOrTexts_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::newRow("numeric text") << QByteArray("{\"success\":1,\"choMG\":\"250\"}") << "cholesterolLbl"
                                      << "胆固醇<250毫克";
        QTest::newRow("share as text") << QByteArray("{\"success\":1,\"PUFARate\":\"0.08\"}") << "moreLbl"
                                       << "多不饱和脂肪酸<8%";
        QTest::newRow("success as text") << QByteArray("{\"success\":\"1\",\"saltG\":6}") << "saltLbl" << "盐分 6克";
        QTest::newRow("zero is a figure") << QByteArray("{\"success\":1,\"fibreG\":0}") << "vitaminLbl"
                                          << "纤维素 0克";
    }
    void valuesAsNumbersOrTexts() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, label);
        QFETCH(QString, text);
        // raw sends the bytes exactly as written, so string-typed figures reach the client
        // unchanged.
        open(contenttest::raw(reply));
        // this->text is needed because the fetched QString named text hides the helper method.
        QCOMPARE(this->text(label.toLatin1().constData()), text);
    }

    // A figure the plan lacks, or cannot be read as a number, shows "--" where it stands, on the donut, in
    // the lines and in the meal rows; never 0 as if the patient's. The body is sent as written, so "<null>"
    // reaches the client as the server writes it.
    void missingFiguresShowDashes_data() {
        // Every figure of the plan, as JSON; empty: the keys are left out.
        QTest::addColumn<QByteArray>("value");
        // An empty value makes the fields lambda add no keys at all, so the figures are absent
        // from the body rather than null.
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("<null>") << QByteArray("\"<null>\"");
        QTest::newRow("empty text") << QByteArray("\"\"");
        QTest::newRow("words") << QByteArray("\"many\"");
        QTest::newRow("flag") << QByteArray("true");
        QTest::newRow("list") << QByteArray("[12]");
        QTest::newRow("dictionary") << QByteArray("{\"value\":12}");
        // 1e300 is valid JSON but far too large to be a figure, so it must show dashes like the
        // other rejected values.
        QTest::newRow("out of range") << QByteArray("1e300");
    }
    void missingFiguresShowDashes() {
        QFETCH(QByteArray, value);
        // Writes "key":value, once for each key, or nothing when the value is empty. The trailing
        // comma is always followed by a later key, dishIdList or success, so the body stays valid
        // JSON.
        const auto fields = [&value](const QList<QByteArray>& keys) {
            QByteArray text;
            for (const QByteArray& key : keys)
                if (!value.isEmpty())
                    text += "\"" + key + "\":" + value + ",";
            return text;
        };
        // Breakfast carries the same unusable value for energy and stapleGI, with an empty dish
        // list, so its row title and status line must show dashes too.
        const QByteArray meal = "{" + fields({"energy", "stapleGI"}) + "\"dishIdList\":[]}";
        open(contenttest::raw("{" +
                              fields({"energy", "carboRate", "fatRate", "proteinRate", "fibreG", "saltG",
                                      "choMG", "MUFARate", "PUFARate"}) +
                              "\"breakfast\":" + meal + ",\"success\":1}"));
        QCOMPARE(text("energyLbl"), "--千卡\n总热量");
        QCOMPARE(text("vitaminLbl"), "纤维素 --克");
        QCOMPARE(text("saltLbl"), "盐分 --克");
        QCOMPARE(text("cholesterolLbl"), "胆固醇<--毫克");
        QCOMPARE(text("singleLbl"), "单不饱和脂肪酸>--%");
        QCOMPARE(text("moreLbl"), "多不饱和脂肪酸<--%");
        const QStringList titles{"碳水化合物 --%", "脂肪 --%", "蛋白质 --%"};
        QCOMPARE(tab->pieView()->slices().size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(tab->pieView()->slices().at(i).title, titles.at(i));
        // Only breakfast is present, so exactly one row appears even though its figures are
        // unusable.
        QCOMPARE(tab->myTable()->numberOfRowsInSection(0), 1);
        QCOMPARE(row(0)->titleLbl()->text(), "-- 千卡");
        QCOMPARE(row(0)->statusLbl()->text(), "升糖指数--");
        // No visible text under the tab may contain any digit, so a 0 used as a fallback anywhere
        // on the screen fails this case.
        static const QRegularExpression figure(QStringLiteral("\\d"));
        const QStringList seen = Ui::visibleTexts(tab->view());
        for (const QString& shown : seen)
            QVERIFY2(!shown.contains(figure), qPrintable(shown));
    }

    // Until a plan has come no figure shows as the patient's, and an answer that gives none is told.
    void unusableAnswerShowsNoFigure_data() {
        QTest::addColumn<testserver::CannedReply>("reply");
        QTest::addColumn<QString>("toast");
        // A refused answer still carries an energy of 900; the check below proves that figure is
        // not shown.
        QTest::newRow("refused") << contenttest::raw("{\"success\":0,\"energy\":900}") << YMUIUtil::refusalText();
        QTest::newRow("server error") << testserver::CannedReply::json("{}", 500) << YMUIUtil::networkFailureText();
        QTest::newRow("not JSON") << testserver::CannedReply{200, "text/html", "<html></html>", 0}
                                  << YMUIUtil::networkFailureText();
    }
    void unusableAnswerShowsNoFigure() {
        QFETCH(testserver::CannedReply, reply);
        QFETCH(QString, toast);
        open(reply);
        // Each line must keep its descriptive word but hold no digit.
        const QList<QPair<const char*, QString>> words{{"energyLbl", "总热量"},     {"vitaminLbl", "纤维素"},
                                                       {"saltLbl", "盐分"},         {"cholesterolLbl", "胆固醇"},
                                                       {"singleLbl", "单不饱和脂肪酸"}, {"moreLbl", "多不饱和脂肪酸"}};
        static const QRegularExpression figure(QStringLiteral("\\d"));
        for (const auto& [name, word] : words) {
            QVERIFY2(text(name).contains(word), name);
            QVERIFY2(!text(name).contains(figure), qPrintable(text(name)));
        }
        // An unusable answer builds no slices and no rows, unlike a plan whose figures are merely
        // missing.
        QCOMPARE(tab->pieView()->slices().size(), 0);
        QCOMPARE(tab->myTable()->numberOfRowsInSection(0), 0);
        QCOMPARE(Ui::toastText(), toast);
    }

    // Thumbnails overlap by 18 units for up to four dishes and by 9 units from five dishes on.
    void thumbnailsFanOutFromTheRight_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("step");
        QTest::newRow("one") << 1 << 18;
        QTest::newRow("four") << 4 << 18;
        QTest::newRow("five") << 5 << 9;
        QTest::newRow("six") << 6 << 9;
    }
    void thumbnailsFanOutFromTheRight() {
        QFETCH(int, count);
        QFETCH(int, step);
        QJsonArray codes;
        for (int i = 0; i < count; ++i)
            codes.append(QStringLiteral("FN%1%2").arg(count).arg(i));
        QJsonObject reply{{"success", 1}, {"breakfast", meal(100, 40, codes)}};
        open(json(reply));
        const QList<platform::ImageView*> pictures = row(0)->dishPictures();
        QCOMPARE(pictures.size(), count);
        // The first code's tile ends 15 points before the right edge; each later one lies a step to the left,
        // over the one before.
        QCOMPARE(pictures.first()->geometry().right() + 1 + 2, 320 - 15);
        for (int i = 1; i < count; ++i) {
            // Each later tile starts exactly one step to the left of the one before it.
            QCOMPARE(pictures.at(i - 1)->x() - pictures.at(i)->x(), step);
            // A later sibling in the parent's children list is painted above earlier ones, so each
            // later tile must come after the one before it in that list.
            QVERIFY(pictures.at(i)->parentWidget()->children().indexOf(pictures.at(i)) >
                    pictures.at(i)->parentWidget()->children().indexOf(pictures.at(i - 1)));
        }
    }

    // Six meals are given: the first five have five dishes each and the last has two. Fetching row
    // 5 after row 0 lets a cell that held five pictures come back for row 5, and both dishPictures
    // and the children named dishPicture must then count only two.
    void reusedRowShowsOnlyItsOwnThumbnails() {
        QJsonObject reply{{"success", 1}};
        const char* keys[] = {"breakfast", "afterBreakfast", "lunch", "afterLunch", "supper", "afterSupper"};
        for (int i = 0; i < 6; ++i) {
            QJsonArray codes;
            for (int k = 0; k < (i == 5 ? 2 : 5); ++k)
                codes.append(QStringLiteral("RU%1%2").arg(i).arg(k));
            reply.insert(QLatin1String(keys[i]), meal(100 + i, 40, codes));
        }
        open(json(reply));
        QCOMPARE(row(0)->dishPictures().size(), 5);
        NutritionPlanListCell* last = row(5);
        QVERIFY(last);
        QCOMPARE(last->dishPictures().size(), 2);
        QCOMPARE(last->contentView()->findChildren<platform::ImageView*>("dishPicture").size(), 2);
        // The last meal's energy is 100 + 5.
        QCOMPARE(last->titleLbl()->text(), "105 千卡");
    }

    // A dish code makes a picture address only when it is at least two letters or digits.
    void dishCodesMakeSafeAddresses_data() {
        QTest::addColumn<QJsonValue>("list");
        QTest::addColumn<QString>("path");
        // The first two characters of a code form the folder and the rest form the file name; a
        // numeric code is split the same way by digits.
        QTest::newRow("code") << QJsonValue(QJsonArray{"ZC7101"}) << "/hcms/NES/images/nutritions_s/ZC/7101.png";
        QTest::newRow("number code") << QJsonValue(QJsonArray{987654}) << "/hcms/NES/images/nutritions_s/98/7654.png";
        // An empty expected path means the row must request no picture at all.
        QTest::newRow("one character") << QJsonValue(QJsonArray{"Z"}) << "";
        QTest::newRow("empty code") << QJsonValue(QJsonArray{""}) << "";
        QTest::newRow("path in a code") << QJsonValue(QJsonArray{"ZC/../../x"}) << "";
        QTest::newRow("query in a code") << QJsonValue(QJsonArray{"ZC1?a=b"}) << "";
        QTest::newRow("null code") << QJsonValue(QJsonArray{QJsonValue()}) << "";
        QTest::newRow("null list") << QJsonValue() << "";
        QTest::newRow("list is a text") << QJsonValue("ZC101") << "";
    }
    void dishCodesMakeSafeAddresses() {
        QFETCH(QJsonValue, list);
        QFETCH(QString, path);
        QJsonObject breakfast{{"energy", 100}, {"stapleGI", 40}};
        // Both branches insert the key, so dishIdList is always present, holding JSON null in the
        // null-list row.
        if (!list.isNull())
            breakfast.insert("dishIdList", list);
        else
            breakfast.insert("dishIdList", QJsonValue());
        open(json(QJsonObject{{"success", 1}, {"breakfast", breakfast}}));
        NutritionPlanListCell* cell = row(0);
        QVERIFY(cell);
        if (path.isEmpty()) {
            // Waits ten event rounds and then requires that any request under /hcms/ matches one
            // of the two well-formed codes, and that each picture shown stays as a placeholder
            // with a white top-left pixel.
            Ui::processEvents(10);
            // The rows with a code may ask for their picture again until their screen goes; such a late
            // request is theirs, not this row's.
            const QRegularExpression codedRows(QStringLiteral("^/hcms/NES/images/nutritions_s/(ZC/7101|98/7654)\\.png$"));
            for (const testserver::RecordedRequest& r : f.server.requests())
                QVERIFY2(!r.path.startsWith("/hcms/") || codedRows.match(r.path).hasMatch(), qPrintable(r.path));
            for (platform::ImageView* picture : cell->dishPictures())
                QCOMPARE(picture->image().toImage().pixelColor(0, 0), QColor(Qt::white));
        } else {
            // A well-formed code must lead to a GET for exactly the expected path.
            QVERIFY(f.server.waitForRequest("GET", path));
        }
    }

    void donutTapsPullOneSliceOut() {
        open(json(plan()));
        Example2PieView* pie = tab->pieView();
        // Collects each slice's current pull-out offset in slice order.
        const auto offsets = [pie] {
            QList<qreal> list;
            for (const MyPieElement& slice : pie->slices())
                list.append(slice.offset);
            return list;
        };
        // A tap on a slice pulls it out by 20 units.
        QTest::mouseClick(pie, Qt::LeftButton, {}, onSlice(0));
        QCOMPARE(offsets(), (QList<qreal>{20, 0, 0}));
        // Tapping another slice moves the pull to it, so at most one slice is out at a time.
        QTest::mouseClick(pie, Qt::LeftButton, {}, onSlice(2));
        QCOMPARE(offsets(), (QList<qreal>{0, 0, 20}));
        // The centre lies in the hole, so tapping it changes nothing.
        QTest::mouseClick(pie, Qt::LeftButton, {}, pie->rect().center());
        QCOMPARE(offsets(), (QList<qreal>{0, 0, 20}));
        // The pulled-out slice, tapped where it now lies, goes back.
        const qreal angle = qDegreesToRadians(pie->middleAngle(2));
        // 90 units is the ring point at 70 plus the slice's offset of 20, which is where the
        // pulled-out slice is now drawn.
        const QPointF out = QRectF(pie->rect()).center() + QPointF(qSin(angle), -qCos(angle)) * 90;
        QTest::mouseClick(pie, Qt::LeftButton, {}, out.toPoint());
        QCOMPARE(offsets(), (QList<qreal>{0, 0, 0}));
        // A touch that moves away is no tap.
        QTest::mousePress(pie, Qt::LeftButton, {}, onSlice(1));
        QTest::mouseMove(pie, onSlice(1) + QPoint(40, 40));
        QTest::mouseRelease(pie, Qt::LeftButton, {}, onSlice(1) + QPoint(40, 40));
        QCOMPARE(offsets(), (QList<qreal>{0, 0, 0}));
    }

    // The drawn tab: each slice in its colour where the ring lies, the hole and the nutrient lines over the
    // top block's background. MDV_SCREENSHOT_DIR keeps the picture for a look.
    void donutIsDrawnOnTheTab() {
        open(json(plan()));
        const QImage shot = f.window->grab().toImage();
        // A screenshot is saved only when MDV_SCREENSHOT_DIR is set and not empty.
        if (const QByteArray dir = qgetenv("MDV_SCREENSHOT_DIR"); !dir.isEmpty())
            shot.save(QString::fromLocal8Bit(dir) + "/nutrition_tab.png");
        // The donut's centre is mapped into window coordinates, because the grab covers the whole
        // window.
        const QPoint centre = tab->pieView()->mapTo(f.window.get(), tab->pieView()->rect().center());
        const QStringList colours{"#ffdd24", "#fe9d23", "#b3e43d"};
        for (int i = 0; i < 3; ++i) {
            const qreal angle = qDegreesToRadians(tab->pieView()->middleAngle(i));
            const QPoint p = centre + (QPointF(qSin(angle), -qCos(angle)) * 70).toPoint();
            // The grabbed image is in device pixels, so logical points are scaled by its
            // devicePixelRatio before sampling.
            QCOMPARE(shot.pixelColor(p * shot.devicePixelRatio()).name(), colours.at(i));
        }
        // The hole at the centre must not be drawn in the first slice's colour.
        QVERIFY(shot.pixelColor(centre * shot.devicePixelRatio()).name() != colours.at(0));
    }

    void mealRowOpensItsPlan() {
        open(json(plan()));
        // The tab shows with the navigation bar hidden and tells the tab bar that it is not
        // hidden.
        QVERIFY(f.nav->isNavigationBarHidden());
        QVERIFY(f.tabBarNotices.contains("notHiddenTabBar"));
        f.tabBarNotices.clear();
        // Every meal plan request gets an empty dish list, so the opened screen can settle.
        f.server.setDefaultReply("GET", "nes2/overviewMeals?", contenttest::raw("{\"success\":1,\"dishes\":[]}"));
        // Row 1 is lunch, which opens the lunch plan screen and sends type 03.
        QVERIFY(Ui::tap(row(1)));
        QVERIFY(f.waitForTop("NutritionPlanMainVC"));
        QCOMPARE(f.top()->title(), "中餐方案");
        QVERIFY(f.server.waitForRequest("GET", "nes2/overviewMeals?"));
        QCOMPARE(f.server.lastRequest("GET", "nes2/overviewMeals?").queryValue("type"), "03");
        QVERIFY(!f.nav->isNavigationBarHidden());
        QVERIFY(f.tabBarNotices.contains("hiddenTabBar"));
        QVERIFY(f.settle());
        // Back on the tab, the bar hides again and no second plan request goes out.
        f.nav->popViewControllerAnimated(false);
        Ui::processEvents();
        QVERIFY(f.nav->isNavigationBarHidden());
        QCOMPARE(f.server.requestCount("GET", NutritionPlanVC::path()), 1);
    }

    // Another person shown: the previous person's day goes at once, their meal plan too, so no row of it is
    // left to tap, and the new person's day is asked for; once it has come, a row opens that person's plan.
    void switchClearsTheDayAndLoadsTheNewPersons() {
        open(json(plan()));
        f.server.setDefaultReply("GET", "nes2/overviewMeals?",
                                 contenttest::raw("{\"success\":1,\"dishes\":[]}"));
        QVERIFY(Ui::tap(row(0)));
        QVERIFY(f.waitForTop("NutritionPlanMainVC"));
        QVERIFY(f.settle());
        // The first meal plan is fetched for the first patient.
        QCOMPARE(f.server.lastRequest("GET", "nes2/overviewMeals?").queryValue("patientId"), "20001");
        // Requests are cleared so the counts after the switch start from zero.
        f.server.clearRequests();

        testserver::CannedReply later = json(QJsonObject{
            {"success", 1}, {"energy", 1400}, {"carboRate", 0.5}, {"lunch", meal(600, 48, {"LU100"})}});
        // A held reply is kept back until releaseHeld, which leaves the new patient's request open
        // while the cleared tab is checked.
        later.held = true;
        f.server.queueReply("GET", NutritionPlanVC::path(), later);
        // Switching the shown patient must bring the tab back to the top of the stack and clear
        // the previous day at once.
        Session::current().showOwnPatient(2);

        QCOMPARE(f.top(), tab);
        QCOMPARE(tab->myTable()->numberOfRowsInSection(0), 0);
        QCOMPARE(text("energyLbl"), "--千卡\n总热量");
        QCOMPARE(text("cholesterolLbl"), "胆固醇<--毫克");
        QCOMPARE(tab->pieView()->slices().size(), 0);
        // Where the breakfast row was: the progress view lies over the tab, and under it no row is left.
        Ui::tap(tab->myTable());
        QCOMPARE(tab->myTable()->cellForRowAtIndexPath({0, 0}), nullptr);
        QCOMPARE(f.top(), tab);
        QCOMPARE(f.server.requestCount("GET", "nes2/overviewMeals?"), 0);
        QVERIFY(f.server.waitForHeld("GET", NutritionPlanVC::path()));
        QCOMPARE(f.server.lastRequest("GET", NutritionPlanVC::path()).queryValue("patientId"), "20002");

        QVERIFY(f.server.releaseHeld("GET", NutritionPlanVC::path()));
        QVERIFY(f.settle());
        QCOMPARE(text("energyLbl"), "1400千卡\n总热量");
        QCOMPARE(tab->pieView()->slices().size(), 3);
        QCOMPARE(tab->myTable()->numberOfRowsInSection(0), 1);
        // The new day has only lunch, so row 0 is lunch and sends type 03 for the new patient.
        QVERIFY(Ui::tap(row(0)));
        QVERIFY(f.waitForTop("NutritionPlanMainVC"));
        QCOMPARE(f.top()->title(), "中餐方案");
        QVERIFY(f.server.waitForRequest("GET", "nes2/overviewMeals?"));
        const testserver::RecordedRequest asked = f.server.lastRequest("GET", "nes2/overviewMeals?");
        QCOMPARE(asked.queryValue("patientId"), "20002");
        QCOMPARE(asked.queryValue("type"), "03");
        QVERIFY(f.settle());
    }

    // The previous person's day, answered after the new person's, is dropped: it shows nothing and no row of
    // it opens a meal plan for the new person.
    void lateAnswerForThePreviousPersonIsDropped() {
        // The first queued reply is held, while the second is answered at once and belongs to the
        // request sent after the switch.
        testserver::CannedReply late = json(plan());
        late.held = true;
        f.server.queueReply("GET", NutritionPlanVC::path(), late);
        f.server.queueReply(
            "GET", NutritionPlanVC::path(),
            json(QJsonObject{{"success", 1}, {"energy", 1400}, {"lunch", meal(600, 48, {})}}));
        tab = new NutritionPlanVC(f.shownPatient());
        f.show(tab);
        // The first patient's request is held before the switch, so its answer can arrive last.
        QVERIFY(f.server.waitForHeld("GET", NutritionPlanVC::path()));
        Session::current().showOwnPatient(2);
        // Waits until the new patient's energy has been shown before the old answer is released.
        QVERIFY(Ui::waitFor([&] { return text("energyLbl") == "1400千卡\n总热量"; }));
        // The previous person's answer comes only now.
        QVERIFY(f.server.releaseHeld("GET", NutritionPlanVC::path()));
        QVERIFY(f.settle());
        // The first recorded request was the first patient's, and exactly two plan requests were
        // sent, with no retry.
        QCOMPARE(f.server.requests().first().queryValue("patientId"), "20001");
        QCOMPARE(f.server.requestCount("GET", NutritionPlanVC::path()), 2);
        // The old answer changes nothing: the label, the single lunch row and the absent toast all
        // stay as the new patient's reply left them.
        QCOMPARE(text("energyLbl"), "1400千卡\n总热量");
        QCOMPARE(tab->myTable()->numberOfRowsInSection(0), 1);
        QCOMPARE(row(0)->titleLbl()->text(), "600 千卡");
        QVERIFY(Ui::toastText().isEmpty());
    }
};

// QTEST_MAIN creates the application and runs the private slots in order. The moc include is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(NutritionTabTest)
#include "tst_nutrition_tab.moc"
