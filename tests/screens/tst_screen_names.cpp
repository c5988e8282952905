// Screens are made by name: every name the product passes must be registered with a factory, and a name
// nobody registered is reported, not shown as a silent blank screen.
#include "content/pushinfo/MDVHealthAdviceViewController.h"
#include "core/PlaceholderScreen.h"
#include "core/ScreenRegistry.h"
#include "platform/ViewController.h"
#include "tests/screens/AllScreens.h"
#include "tests/support/ScreenFixture.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

// The product's folders, where screens are made.
const QStringList kProductFolders{"account", "app",        "chat",      "content",
                                  "core",    "healthfile", "measurements", "medication"};

// A name passed as text to the registry, or to the side menu's and its home's openers, which hand it on.
const QRegularExpression kPassedName(
    QStringLiteral(R"re((?:ScreenRegistry::create|showRow|\bpush)\s*\((?:[^(),]*,\s*)?(?:QStringLiteral|QLatin1String)\("(\w+)"\))re"));

// Every screen name the product's sources pass by text, with the file that passes it.
QMultiMap<QString, QString> passedNames() {
    QMultiMap<QString, QString> names;
    for (const QString& folder : kProductFolders) {
        QDirIterator files(QStringLiteral(MDV_SOURCE_DIR "/") + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString source = QString::fromUtf8(file.readAll());
            for (const QRegularExpressionMatch& match : kPassedName.globalMatch(source))
                names.insert(match.captured(1), file.fileName().mid(int(qstrlen(MDV_SOURCE_DIR)) + 1));
        }
    }
    return names;
}

} // namespace

class ScreenNamesTest : public QObject {
    Q_OBJECT

    testsupport::ScreenFixture f;

private slots:
    void initTestCase() {
        QVERIFY(f.startSuite());
        registerAllScreens();
    }

    void everyNameTheProductPassesIsAScreen() {
        QMultiMap<QString, QString> names = passedNames();
        // The scan must see the roads it checks, or a changed spelling of them would pass unseen.
        QVERIFY2(names.contains(QStringLiteral("HomeViewController")), "the tab shell's roots");
        QVERIFY2(names.contains(QStringLiteral("MDVBindingVC")), "the side menu's rows");
        QVERIFY2(names.contains(QStringLiteral("MDVHealthFileViewController")), "the side menu home's buttons");
        for (const MDVHealthAdviceViewController::Kind& kind : MDVHealthAdviceViewController::kinds())
            names.insert(QLatin1String(kind.listScreen), QStringLiteral("the pushed information's kinds"));
        // The side menu makes its own home.
        names.remove(QStringLiteral("MDVHomeViewController"));

        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            const QString where = it.key() + QStringLiteral(" (") + it.value() + QLatin1Char(')');
            QVERIFY2(ScreenRegistry::isRegistered(it.key()), qPrintable(where + " is not registered"));
            QVERIFY2(bool(ScreenRegistry::find(it.key()).factory), qPrintable(where + " has no factory"));
        }
    }

    void everyRegisteredFactoryMakesItsScreen() {
        for (const QString& name : ScreenRegistry::classNames()) {
            const std::unique_ptr<platform::ViewController> screen(ScreenRegistry::create(name, Patient{"10001", "张三", {}}));
            QVERIFY2(screen, qPrintable(name));
            QVERIFY2(!qobject_cast<PlaceholderScreen*>(screen.get()), qPrintable(name + " is not built"));
        }
    }

    void anUnknownNameIsReportedAndTitledWithTheName() {
        QTest::ignoreMessage(QtCriticalMsg, "unknown screen NoSuchScreen");
        const std::unique_ptr<platform::ViewController> screen(ScreenRegistry::create(QStringLiteral("NoSuchScreen")));
        QCOMPARE(screen->objectName(), QStringLiteral("NoSuchScreen"));
        QCOMPARE(screen->title(), QStringLiteral("NoSuchScreen"));
    }
};

QTEST_MAIN(ScreenNamesTest)
#include "tst_screen_names.moc"
