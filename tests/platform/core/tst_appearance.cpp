// Screens are told exactly once that they appear and disappear, whatever moves them: the navigation stack,
// presenting and dismissing, tabs and the window's root; screens let go of are released.
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/TabBarController.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/support/platform/PlatformEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "tests/support/platform/WindowFixture.h"

#include <QMap>
#include <QPointer>
#include <QtTest>

using platform::NavigationController;
using platform::TabBarController;
using platform::ViewController;
using testsupport::Ui;

namespace {

// Every callback of every screen, in order, as "name:event".
struct Journal {
    // Every lifecycle callback of every probed screen, in order, each as "name:event".
    QStringList lines;
    qsizetype mark = 0; // where the lines a case looks at begin
    // QPointer entries go null when a screen is deleted. The release checks rely on that, and
    // checkBalance skips such entries.
    QMap<QString, QPointer<ViewController>> screens;
    // Returns only the lines logged at or after mark; with mark 0 it returns all of them.
    QStringList since() const { return lines.mid(mark); }
};

// Wraps any controller type, so plain screens, navigation and tab controllers all log into one
// shared journal under one name.
template <typename Base> class Probe : public Base {
public:
    // Registers under the name; QMap::insert replaces an earlier screen with the same name.
    Probe(Journal* journal, const QString& name) : m_journal(journal), m_name(name) {
        this->setObjectName(name);
        journal->screens.insert(name, this);
    }

protected:
    // loadView is logged before the base call, and every other callback after its base call.
    void loadView() override {
        note(QStringLiteral("loadView"));
        Base::loadView();
    }
    void viewDidLoad() override {
        Base::viewDidLoad();
        note(QStringLiteral("viewDidLoad"));
    }
    void viewWillAppear(bool animated) override {
        Base::viewWillAppear(animated);
        note(QStringLiteral("willAppear"));
    }
    void viewDidAppear(bool animated) override {
        Base::viewDidAppear(animated);
        note(QStringLiteral("didAppear"));
    }
    void viewWillDisappear(bool animated) override {
        Base::viewWillDisappear(animated);
        note(QStringLiteral("willDisappear"));
    }
    void viewDidDisappear(bool animated) override {
        Base::viewDidDisappear(animated);
        note(QStringLiteral("didDisappear"));
    }

private:
    void note(const QString& event) { m_journal->lines.append(m_name + QLatin1Char(':') + event); }
    Journal* m_journal;
    QString m_name;
};

using Screen = Probe<ViewController>;
using Nav = Probe<NavigationController>;
using Tabs = Probe<TabBarController>;

// "+X" is X's will/did appear pair, "-X" its will/did disappear pair; anything else stays as it was logged.
QString compact(const QStringList& lines) {
    // Worked: "A:willDisappear A:didDisappear B:willAppear B:didAppear" becomes "-A +B". A
    // willAppear not followed directly by the same screen's didAppear stays as logged, so
    // interleaving shows in the result.
    QStringList out;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // View loading is left out, so the compared strings hold only the appearance callbacks.
        if (line.endsWith(QLatin1String(":loadView")) || line.endsWith(QLatin1String(":viewDidLoad")))
            continue;
        const QString name = line.section(QLatin1Char(':'), 0, 0);
        const QString event = line.section(QLatin1Char(':'), 1);
        // At the last line, next is empty and cannot complete a pair.
        const QString next = i + 1 < lines.size() ? lines[i + 1] : QString();
        if (event == QLatin1String("willAppear") && next == name + QLatin1String(":didAppear")) {
            out.append(QLatin1Char('+') + name);
            ++i;
        } else if (event == QLatin1String("willDisappear") && next == name + QLatin1String(":didDisappear")) {
            out.append(QLatin1Char('-') + name);
            ++i;
        } else {
            out.append(line);
        }
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

class AppearanceTest : public QObject {
    Q_OBJECT

    testsupport::WindowFixture window;
    // Reset in init, so names and screens from one case never reach the next.
    Journal journal;

    // Gives null for an unknown name or for a screen that has been released.
    ViewController* named(const QString& name) { return journal.screens.value(name); }
    NavigationController* nav(const QString& name) {
        // Gives null when the named screen is not a navigation controller.
        return qobject_cast<NavigationController*>(named(name));
    }

    // "E" is a new plain screen, "N3:E" a new navigation controller N3 with the new root E; a known name is
    // the screen made earlier.
    ViewController* make(const QString& what) {
        // A known name is reused, not rebuilt, so "set N1 A,C" keeps the very A that is already in
        // N1.
        if (ViewController* known = named(what))
            return known;
        // The split is at the first colon and the rest recurses, so "N3:E" makes E and pushes it
        // into a new N3 without animation.
        if (what.contains(QLatin1Char(':'))) {
            auto* n = new Nav(&journal, what.section(QLatin1Char(':'), 0, 0));
            n->pushViewController(make(what.section(QLatin1Char(':'), 1)), false);
            return n;
        }
        return new Screen(&journal, what);
    }

    // A step is its words split on spaces: a verb, then names. Every change except "tab" and
    // "root" is made animated.
    void run(const QString& step) {
        const QStringList w = step.split(QLatin1Char(' '));
        const QString verb = w.value(0);
        if (verb == QLatin1String("|")) {
            // Moves the mark, so only callbacks from later steps are compared; steps before it
            // just set the scene.
            journal.mark = journal.lines.size();
        } else if (verb == QLatin1String("push")) {
            nav(w[1])->pushViewController(make(w[2]), true);
        } else if (verb == QLatin1String("pop")) {
            nav(w[1])->popViewControllerAnimated(true);
        } else if (verb == QLatin1String("popTo")) {
            nav(w[1])->popToViewController(named(w[2]), true);
        } else if (verb == QLatin1String("popToRoot")) {
            nav(w[1])->popToRootViewControllerAnimated(true);
        } else if (verb == QLatin1String("set")) {
            QList<ViewController*> list;
            for (const QString& s : w[2].split(QLatin1Char(',')))
                list.append(make(s));
            nav(w[1])->setViewControllers(list, true);
        } else if (verb == QLatin1String("present")) {
            named(w[1])->presentViewController(make(w[2]), true);
        } else if (verb == QLatin1String("dismiss")) {
            named(w[1])->dismissViewController(true);
        } else if (verb == QLatin1String("tab")) {
            // Tab switches always act on the controller named "TB" that init builds.
            qobject_cast<TabBarController*>(named("TB"))->setSelectedIndex(w[1].toInt());
        } else if (verb == QLatin1String("root")) {
            window->setRootViewController(make(w[1]));
        } else {
            QFAIL(qPrintable("unknown step " + step));
        }
    }

    // Each screen's callbacks go will-appear, did-appear, will-disappear, did-disappear, round and round,
    // and a screen is appeared exactly when its last callback says so.
    void checkBalance() {
        // A screen with no entry yet counts as didDisappear, so its first callback must be
        // willAppear.
        QMap<QString, QString> last;
        static const QStringList cycle{"willAppear", "didAppear", "willDisappear", "didDisappear"};
        for (const QString& line : journal.lines) {
            const QString name = line.section(QLatin1Char(':'), 0, 0);
            const QString event = line.section(QLatin1Char(':'), 1);
            // Load callbacks are not part of the cycle and are skipped.
            if (!cycle.contains(event))
                continue;
            // Worked: after didAppear (index 1) comes index (1 + 1) % 4 = 2, willDisappear; after
            // didDisappear (3) comes (3 + 1) % 4 = 0, willAppear.
            const QString expected = cycle[(cycle.indexOf(last.value(name, "didDisappear")) + 1) % 4];
            QVERIFY2(event == expected, qPrintable(name + " got " + event + " where " + expected +
                                                   " was due; journal: " + journal.lines.join(' ')));
            last[name] = event;
        }
        // Every live screen's isAppeared must match whether its last callback was didAppear;
        // released screens are skipped.
        for (auto it = journal.screens.cbegin(); it != journal.screens.cend(); ++it) {
            if (!it.value())
                continue;
            const bool appeared = last.value(it.key()) == QLatin1String("didAppear");
            QVERIFY2(it.value()->isAppeared() == appeared, qPrintable(it.key()));
        }
    }

private slots:
    void initTestCase() { testsupport::PlatformEnvironment::initSuite(); }

    void init() {
        // The journal is cleared before the make calls, because make looks names up in it.
        journal = Journal();
        auto* tabs = new Tabs(&journal, "TB");
        // Tab 0 holds N1 with root A and tab 1 holds N2 with root D; tab 0 is selected.
        tabs->setViewControllers({make("N1:A"), make("N2:D")}, 0);
        QVERIFY(window.open(tabs));
    }

    void cleanup() { window.close(); }

    void theViewIsMadeOnceWhenFirstNeeded() {
        // B is never placed in the window, so only view() can load it, and it is deleted by hand
        // at the end.
        auto* b = new Screen(&journal, "B");
        b->setTitle("乙");
        b->navigationItem()->setHidesBackButton(true);
        QVERIFY(!b->isViewLoaded());
        journal.mark = journal.lines.size();
        QWidget* v = b->view();
        QVERIFY(v);
        // A second view() call must give the same widget, and the journal shows the pair of load
        // lines only once.
        QCOMPARE(b->view(), v);
        QCOMPARE(journal.since(), QStringList({"B:loadView", "B:viewDidLoad"}));

        // Screens under the top of a stack are not built until they are shown.
        journal.mark = journal.lines.size();
        // Changed without animation and with A still on top, so the screens below are not loaded.
        nav("N1")->setViewControllers({make("C"), make("E"), named("A")}, false);
        QVERIFY(!named("C")->isViewLoaded());
        QVERIFY(!named("E")->isViewLoaded());
        nav("N1")->popViewControllerAnimated(false);
        QVERIFY(named("E")->isViewLoaded());
        QVERIFY(!named("C")->isViewLoaded());
        // filter("oad") keeps only the loadView and viewDidLoad lines.
        QCOMPARE(journal.since().filter("oad").join(' '), QStringLiteral("E:loadView E:viewDidLoad"));
        delete b;
    }

    void callbacksComeOncePerChange_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("callbacks");
        QTest::addColumn<QString>("appeared");
        QTest::addColumn<QStringList>("released");

        // The appeared column lists names in QMap key order, which is alphabetical, because it is
        // built by iterating journal.screens.
        QTest::newRow("start") << QStringList{} << ""
                               << "A N1 TB" << QStringList{};
        QTest::newRow("push") << QStringList{"|", "push N1 B"} << "-A +B"
                              << "B N1 TB" << QStringList{};
        QTest::newRow("pop") << QStringList{"push N1 B", "|", "pop N1"} << "-B +A"
                             << "A N1 TB" << QStringList{"B"};
        // Popping the root changes nothing and sends no callbacks.
        QTest::newRow("pop on the root does nothing") << QStringList{"|", "pop N1"} << ""
                                                      << "A N1 TB" << QStringList{};
        QTest::newRow("pop to a middle screen")
            << QStringList{"push N1 B", "push N1 C", "|", "popTo N1 B"} << "-C +B"
            << "B N1 TB" << QStringList{"C"};
        QTest::newRow("pop to root") << QStringList{"push N1 B", "push N1 C", "|", "popToRoot N1"} << "-C +A"
                                     << "A N1 TB" << QStringList{"B", "C"};
        QTest::newRow("replace the stack, keeping the root")
            << QStringList{"push N1 B", "|", "set N1 A,C"} << "-B +C"
            << "C N1 TB" << QStringList{"B"};
        // With the top unchanged, no callback comes at all, but the dropped root A is released.
        QTest::newRow("replace the stack, keeping the top")
            << QStringList{"push N1 B", "|", "set N1 C,B"} << ""
            << "B N1 TB" << QStringList{"A"};
        // A container disappears before its child and appears before its child.
        QTest::newRow("tab switch") << QStringList{"|", "tab 1"} << "-N1 -A +N2 +D"
                                    << "D N2 TB" << QStringList{};
        QTest::newRow("tab switch and back")
            << QStringList{"push N1 B", "tab 1", "|", "tab 0"} << "-N2 -D +N1 +B"
            << "B N1 TB" << QStringList{};
        // Presenting from a screen inside a tab covers the whole tab controller, so TB, N1 and A
        // all disappear and only B is appeared.
        QTest::newRow("present from a screen in a tab") << QStringList{"|", "present A B"} << "-TB -N1 -A +B"
                                                        << "B" << QStringList{};
        QTest::newRow("dismiss from the presenter")
            << QStringList{"present A B", "|", "dismiss A"} << "-B +TB +N1 +A"
            << "A N1 TB" << QStringList{"B"};
        QTest::newRow("dismiss from the presented screen")
            << QStringList{"present A B", "|", "dismiss B"} << "-B +TB +N1 +A"
            << "A N1 TB" << QStringList{"B"};
        // Dismissing from F, deep inside the presented N3, dismisses all of N3, and N3, E and F
        // are released.
        QTest::newRow("dismiss from a screen inside a presented navigation")
            << QStringList{"present A N3:E", "push N3 F", "|", "dismiss F"} << "-N3 -F +TB +N1 +A"
            << "A N1 TB" << QStringList{"N3", "E", "F"};
        QTest::newRow("a presented navigation pushes")
            << QStringList{"present A N3:E", "|", "push N3 F"} << "-E +F"
            << "F N3" << QStringList{};
        QTest::newRow("presented over presented, top dismissed")
            << QStringList{"present A B", "present B C", "|", "dismiss C"} << "-C +B"
            << "B" << QStringList{"C"};
        QTest::newRow("presented over presented, all dismissed by the first presenter")
            << QStringList{"present A B", "present B C", "|", "dismiss A"} << "-C +TB +N1 +A"
            << "A N1 TB" << QStringList{"B", "C"};
        // There are no steps before "|", so both the present and the dismiss count.
        QTest::newRow("the tab root presents")
            << QStringList{"|", "present TB B", "dismiss B"} << "-TB -N1 -A +B -B +TB +N1 +A"
            << "A N1 TB" << QStringList{"B"};
        // C is pushed under the presented B and gets no callback until the dismissal. A, still in
        // the stack, is not released.
        QTest::newRow("pushed under a presented screen, shown on dismissal")
            << QStringList{"present A B", "|", "push N1 C", "dismiss B"} << "-B +TB +N1 +C"
            << "C N1 TB" << QStringList{};
        QTest::newRow("tab switched under a presented screen")
            << QStringList{"present A B", "|", "tab 1", "dismiss B"} << "-B +TB +N2 +D"
            << "D N2 TB" << QStringList{"B"};
        // Popping B also takes away C, which B presented, and both are released.
        QTest::newRow("the presenter popped takes its presented screen along")
            << QStringList{"push N1 B", "present B C", "|", "pop N1"} << "-C +TB +N1 +A"
            << "A N1 TB" << QStringList{"B", "C"};
        // A new window root releases the whole old tree, the tab that was never selected included.
        QTest::newRow("new window root") << QStringList{"push N1 B", "|", "root X"} << "-TB -N1 -B +X"
                                         << "X" << QStringList{"TB", "N1", "A", "B", "N2", "D"};
        QTest::newRow("new window root while a screen is presented")
            << QStringList{"present A B", "|", "root X"} << "-B +X"
            << "X" << QStringList{"TB", "N1", "A", "B"};
    }

    void callbacksComeOncePerChange() {
        QFETCH(QStringList, steps);
        QFETCH(QString, callbacks);
        QFETCH(QString, appeared);
        QFETCH(QStringList, released);

        // The mark starts at this case's first step; a "|" step moves it later.
        journal.mark = journal.lines.size();
        for (const QString& step : steps)
            run(step);
        QCOMPARE(compact(journal.since()), callbacks);
        // Callbacks are compared before the event loop runs, so they must come during the steps
        // themselves. Appearance and releases are checked only after events are processed.
        Ui::processEvents();

        QStringList now;
        for (auto it = journal.screens.cbegin(); it != journal.screens.cend(); ++it)
            if (it.value() && it.value()->isAppeared())
                now.append(it.key());
        QCOMPARE(now.join(' '), appeared);
        checkBalance();

        // The one screen that appeared is the one in front of the person.
        const QStringList leaves = QStringList(now).filter(QRegularExpression("^[A-Z]$"));
        QCOMPARE(leaves.size(), 1);
        // The frontmost widget at this point must be that screen's view or something inside it.
        QWidget* front = window->childAt(160, 300);
        QVERIFY(front);
        QWidget* leafView = named(leaves.first())->view();
        QVERIFY2(front == leafView || leafView->isAncestorOf(front),
                 qPrintable("in front: " + front->objectName()));

        // A released screen has a nulled QPointer, so named gives null.
        for (const QString& name : released)
            QVERIFY2(!named(name), qPrintable(name + " was not released"));
    }
};

QTEST_MAIN(AppearanceTest)
#include "tst_appearance.moc"
