// Every registered screen, opened at 320x568 with the demo's data, keeps each visible control a person needs
// inside the window, or inside a scrolling area that reaches it, and clear of the tab bar.
#include "core/ScreenRegistry.h"
#include "core/tabshell/HomeTabVC.h"
#include "platform/NavigationController.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/SegmentedControl.h"
#include "platform/widgets/Switch.h"
#include "platform/widgets/TableView.h"
#include "tests/screens/AllScreens.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/platform/Ui.h"
#include "testserver/demo/DemoServer.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

using testsupport::Ui;

namespace {

// Screens the application shows on the whole window, as its root or presented, with no bar above them.
const QStringList& wholeWindowScreens() {
    static const QStringList names{QStringLiteral("MDVLoginViewController"), QStringLiteral("PerfectMyInfoFirstVC")};
    return names;
}

// Panels parked just outside the window until they slide in, by object name. Any other control lying
// outside the window is one a person cannot reach.
const QStringList& parkedPanels() {
    static const QStringList names{QStringLiteral("emojiKeyboard")};
    return names;
}

QRect inWindow(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

// Whether the control lies on a parked panel that is wholly outside the window; once in, it is checked.
bool isParked(const QWidget* control, const QRect& window) {
    for (const QWidget* p = control; p && !p->isWindow(); p = p->parentWidget()) {
        if (parkedPanels().contains(p->objectName()))
            return !inWindow(p).intersects(window);
    }
    return false;
}

bool isControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const platform::Switch*>(w) ||
           qobject_cast<const platform::SegmentedControl*>(w);
}

QString describe(const QWidget* w) {
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    else if (auto* e = qobject_cast<const QLineEdit*>(w))
        text = e->placeholderText();
    return QStringLiteral("%1 '%2' \"%3\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text);
}

// What a person must be able to reach to use the control: the control itself, or, inside a scrolling area,
// the area (rows of a table come into sight by scrolling). Empty when the control lies where no scrolling
// brings it (past the end of a scroll view's content).
QRect reachRect(const QWidget* control, QString* why) {
    const QWidget* reach = control;
    for (const QWidget* p = control->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (auto* scroll = qobject_cast<const platform::ScrollView*>(p)) {
            const QRect inContent(control->mapTo(scroll->contentView(), QPoint(0, 0)), control->size());
            const QRect content(QPoint(0, 0), scroll->contentSize().expandedTo(scroll->size()));
            if (!content.contains(inContent)) {
                *why = QStringLiteral("lies past the end of its scroll view's content");
                return QRect();
            }
            reach = scroll;
        } else if (qobject_cast<const platform::TableView*>(p) || qobject_cast<const QAbstractScrollArea*>(p)) {
            reach = p;
        }
    }
    return inWindow(reach);
}

// The walk's rule over a window as shown: each visible control a person needs, described with why it is out
// of reach (outside the window, past its scroll view's content, under the tab bar). A control on a parked
// panel is left alone while the panel is wholly outside the window.
QStringList misplacedControls(const QWidget* window, const QWidget* tabBar) {
    const QRect windowRect = window->rect();
    const QRect bar = tabBar && tabBar->isVisible() ? inWindow(tabBar) : QRect();
    QStringList misplaced;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!isControl(w) || !w->isVisible() || w->size().isEmpty())
            continue;
        if (tabBar && (w == tabBar || tabBar->isAncestorOf(w)))
            continue;
        if (isParked(w, windowRect))
            continue;
        QString why;
        const QRect reach = reachRect(w, &why);
        if (why.isEmpty() && !windowRect.contains(reach))
            why = QStringLiteral("lies outside the window at (%1,%2 %3x%4)")
                      .arg(reach.x()).arg(reach.y()).arg(reach.width()).arg(reach.height());
        if (why.isEmpty() && !bar.isNull() && reach.intersects(bar))
            why = QStringLiteral("lies under the tab bar");
        if (!why.isEmpty())
            misplaced.append(describe(w) + QLatin1Char(' ') + why);
    }
    return misplaced;
}

} // namespace

class ScreensFitTest : public QObject {
    Q_OBJECT

    testsupport::ScreenFixture f;
    std::unique_ptr<testserver::demo::DemoServer> demo;

    // Opens the screen as the application does: a tab root in the tab shell, any other pushed onto a stack.
    QWidget* open(const QString& name) {
        platform::ViewController* screen = ScreenRegistry::create(name);
        const bool landscape = !(screen->supportedInterfaceOrientations() & platform::kOrientationMaskPortrait);
        if (landscape || wholeWindowScreens().contains(name)) {
            auto* root = new platform::ViewController;
            f.show(root);
            root->presentViewController(screen, false);
            Ui::processEvents();
            return nullptr;
        }
        if (!ScreenRegistry::find(name).tabRoot) {
            f.push(screen);
            return nullptr;
        }
        f.window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        auto* shell = new HomeTabVC;
        shell->view()->resize(f.window->size());
        shell->setViewControllers({{QStringLiteral("tab_home"), QStringLiteral("tab_home_pre"),
                                    new platform::NavigationController(screen)}});
        f.window->setRootViewController(shell);
        f.window->makeKeyAndVisible();
        Ui::processEvents();
        return Ui::byName(shell->view(), QStringLiteral("tabBarView"));
    }

private slots:
    void initTestCase() {
        QVERIFY(f.startSuite());
        registerAllScreens();
        demo = std::make_unique<testserver::demo::DemoServer>();
        QVERIFY(demo->listen(0));
    }

    void init() {
        f.startCase();
        testsupport::TestEnvironment::pointAt(demo->server());
    }

    void cleanup() { f.endCase(); }

    // The rule itself, on a small screen made here: a needed control anywhere outside the window is
    // reported, however far; only the panel named as parked on purpose may wait there, and only while it
    // is wholly outside.
    void theWalkRule_data() {
        QTest::addColumn<QString>("panel");      // empty: the control lies on the screen itself
        QTest::addColumn<QRect>("panelRect");
        QTest::addColumn<bool>("textBox");       // a feedback box, else a button
        QTest::addColumn<QRect>("controlRect");  // on the panel, else on the screen
        QTest::addColumn<bool>("reported");
        QTest::newRow("a button inside") << QString() << QRect() << false << QRect(20, 500, 80, 30) << false;
        QTest::newRow("a button right of the window")
            << QString() << QRect() << false << QRect(330, 100, 80, 30) << true;
        QTest::newRow("a button half out") << QString() << QRect() << false << QRect(280, 100, 80, 30) << true;
        QTest::newRow("a feedback box 2,000 px off")
            << QString() << QRect() << true << QRect(2000, 2000, 280, 120) << true;
        QTest::newRow("the panel parked on purpose")
            << "emojiKeyboard" << QRect(0, 568, 320, 216) << false << QRect(10, 10, 40, 40) << false;
        QTest::newRow("another panel parked the same way")
            << "morePanel" << QRect(0, 568, 320, 216) << false << QRect(10, 10, 40, 40) << true;
        QTest::newRow("the parked panel come partly in")
            << "emojiKeyboard" << QRect(0, 400, 320, 216) << false << QRect(10, 176, 40, 40) << true;
    }
    void theWalkRule() {
        QFETCH(QString, panel);
        QFETCH(QRect, panelRect);
        QFETCH(bool, textBox);
        QFETCH(QRect, controlRect);
        QFETCH(bool, reported);
        QWidget screen;
        screen.setGeometry(0, 0, 320, 568);
        QWidget* holder = &screen;
        if (!panel.isEmpty()) {
            holder = new QWidget(&screen);
            holder->setObjectName(panel);
            holder->setGeometry(panelRect);
        }
        QWidget* control = textBox ? static_cast<QWidget*>(new QTextEdit(holder))
                                   : new QPushButton(QStringLiteral("提交"), holder);
        control->setObjectName(QStringLiteral("needed"));
        control->setGeometry(controlRect);
        screen.show();
        QVERIFY(control->isVisible());
        const QStringList misplaced = misplacedControls(&screen, nullptr);
        QVERIFY2(misplaced.isEmpty() != reported, qPrintable(misplaced.join(QStringLiteral("; "))));
        if (reported)
            QVERIFY2(misplaced.value(0).contains(QStringLiteral("'needed'")), qPrintable(misplaced.value(0)));
    }

    void everyControlLiesInReach_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : ScreenRegistry::classNames())
            QTest::newRow(qPrintable(name)) << name;
    }

    void everyControlLiesInReach() {
        QFETCH(QString, name);
        QWidget* tabBar = open(name);
        QVERIFY(f.window);
        QVERIFY(f.settle());
        const QStringList misplaced = misplacedControls(f.window.get(), tabBar);
        // MDV_SCREEN_SHOTS=<folder> keeps a picture of each screen as opened here, to look at by eye.
        const QString shots = qEnvironmentVariable("MDV_SCREEN_SHOTS");
        if (!shots.isEmpty())
            f.window->grab().save(QDir(shots).filePath(name + QStringLiteral(".png")));
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(ScreensFitTest)
#include "tst_screens_fit.moc"
