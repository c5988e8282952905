// The article banner and detail: the banner is an empty view of its frame that keeps its flag and its
// delegate only while that lives; the detail is a registered, empty screen.
#include "content/ContentScreens.h"
#include "content/banner/HAdInfoDetailViewController.h"
#include "content/banner/MDVNewsBanner.h"
#include "core/ScreenRegistry.h"
#include "platform/ViewController.h"
#include "tests/support/TestEnvironment.h"

#include <QtTest>

#include <memory>

namespace {
class BannerOwner : public QObject, public MDVNewsBannerDelegate {};
} // namespace

class ArticleBannerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }

    void bannerIsAnEmptyViewOfItsFrame_data() {
        QTest::addColumn<bool>("isAuto");
        QTest::newRow("plays by itself") << true;
        QTest::newRow("still") << false;
    }
    // Each row builds its banner as a child of host; host is declared after owner, so it is
    // destroyed first and deletes the banner while owner, its delegate, still lives.
    void bannerIsAnEmptyViewOfItsFrame() {
        QFETCH(bool, isAuto);
        BannerOwner owner;
        QWidget host;
        auto* banner = new MDVNewsBanner(QRect(0, 64, 320, 150), &owner, isAuto, &host);
        QCOMPARE(banner->geometry(), QRect(0, 64, 320, 150));
        QCOMPARE(banner->isAutoPlay(), isAuto);
        QCOMPARE(banner->delegate(), &owner);
        QVERIFY(!banner->scrollView());
        // The banner holds no child objects at all, so no scroll view or subviews exist even when
        // it plays by itself.
        QVERIFY(banner->findChildren<QObject*>().isEmpty());
    }

    void aGoneDelegateIsNeverReached() {
        auto owner = std::make_unique<BannerOwner>();
        MDVNewsBanner banner(QRect(0, 0, 320, 150), owner.get(), true);
        // Destroying the delegate while the banner lives must leave delegate() reading null rather
        // than a dangling pointer.
        owner.reset();
        QCOMPARE(banner.delegate(), nullptr);
        // Setting null again on a banner whose delegate is already gone keeps it null.
        banner.setDelegate(nullptr);
        QCOMPARE(banner.delegate(), nullptr);
    }

    void detailIsARegisteredEmptyScreen() {
        // Registration is called first so that the lookup by name can find the detail screen.
        registerContentScreens();
        std::unique_ptr<platform::ViewController> screen(
            ScreenRegistry::create("HAdInfoDetailViewController"));
        QVERIFY(qobject_cast<HAdInfoDetailViewController*>(screen.get()));
        QVERIFY(screen->view()->findChildren<QWidget*>().isEmpty());
    }
};

QTEST_MAIN(ArticleBannerTest)
#include "tst_article_banner.moc"
