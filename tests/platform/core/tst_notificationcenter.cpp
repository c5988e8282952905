// Named notifications: observers live as long as their owner, and a post reaches exactly those observing
// when it starts, even when handlers add and remove observers.
#include "platform/NotificationCenter.h"

#include <QPointer>
#include <QtTest>

#include <memory>

using platform::Notification;
using platform::NotificationCenter;

class NotificationCenterTest : public QObject {
    Q_OBJECT

    NotificationCenter& center() { return NotificationCenter::defaultCenter(); }

private slots:
    void cleanup() {
        // Nothing a case added outlives it: every owner below is destroyed by then.
        QCOMPARE(center().observerCount("changed"), 0);
    }

    // Observers are keyed by owner and name, so the "other" handler never sees a "changed" post.
    // The post carries a name, an object and a map of extra values, delivered unchanged.
    void aPostCarriesItsObjectAndUserInfo() {
        QObject owner;
        QList<Notification> got;
        center().addObserver(&owner, "changed", [&](const Notification& n) { got.append(n); });
        center().addObserver(&owner, "other", [&](const Notification& n) { got.append(n); });
        center().post("changed", QString("药品"), {{"count", 3}, {"names", QStringList{"甲", "乙"}}});
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].name, QStringLiteral("changed"));
        QCOMPARE(got[0].object.toString(), QStringLiteral("药品"));
        QCOMPARE(got[0].userInfo.value("count").toInt(), 3);
        QCOMPARE(got[0].userInfo.value("names").toStringList(), QStringList({"甲", "乙"}));

        // With a name, only that observation of the owner is removed; without a name, every
        // observation of the owner is removed, so the last post reaches nobody.
        center().removeObserver(&owner, "other");
        QCOMPARE(center().observerCount("other"), 0);
        QCOMPARE(center().observerCount("changed"), 1);
        center().removeObserver(&owner);
        center().post("changed");
        QCOMPARE(got.size(), 1);
    }

    void observersGoWithTheirOwner() {
        int calls = 0;
        auto owner = std::make_unique<QObject>();
        center().addObserver(owner.get(), "changed", [&](const Notification&) { ++calls; });
        center().post("changed");
        QCOMPARE(calls, 1);
        // Destroying the owner alone drops its observers; no removeObserver call is needed.
        owner.reset();
        QCOMPARE(center().observerCount("changed"), 0);
        center().post("changed");
        QCOMPARE(calls, 1);
    }

    // a is registered before b and runs first. firstPost is what is heard during the post in which
    // a's handler acts, and secondPost is what the following post reaches. A removal or
    // destruction of b takes effect in the same post, while an added c waits for the next one.
    void handlersChangingObserversDuringAPost_data() {
        QTest::addColumn<QString>("firstDoes");
        QTest::addColumn<QStringList>("firstPost");
        QTest::addColumn<QStringList>("secondPost");

        QTest::newRow("nothing") << "nothing" << QStringList{"a", "b"} << QStringList{"a", "b"};
        QTest::newRow("removes the next observer") << "remove b" << QStringList{"a"} << QStringList{"a"};
        QTest::newRow("destroys the next observer's owner")
            << "destroy b" << QStringList{"a"} << QStringList{"a"};
        QTest::newRow("removes itself") << "remove a" << QStringList{"a", "b"} << QStringList{"b"};
        QTest::newRow("destroys its own owner") << "destroy a" << QStringList{"a", "b"} << QStringList{"b"};
        QTest::newRow("adds an observer: it hears the next post")
            << "add c" << QStringList{"a", "b"} << QStringList{"a", "b", "c"};
        QTest::newRow("posts again inside its handler")
            << "post" << QStringList{"a", "a", "b", "b"} << QStringList{"a", "a", "b", "b"};
    }

    void handlersChangingObserversDuringAPost() {
        QFETCH(QString, firstDoes);
        QFETCH(QStringList, firstPost);
        QFETCH(QStringList, secondPost);

        QStringList heard;
        auto a = std::make_unique<QObject>();
        auto b = std::make_unique<QObject>();
        auto c = std::make_unique<QObject>();
        // Makes a act only once. Without it the "post" row would recurse without end. With it, the
        // inner post hears a (which returns early) and then b, before the outer post goes on to b,
        // giving a a b b.
        bool acted = false;
        center().addObserver(a.get(), "changed", [&](const Notification&) {
            heard.append("a");
            if (acted)
                return;
            acted = true;
            if (firstDoes == "remove b")
                center().removeObserver(b.get());
            else if (firstDoes == "destroy b")
                b.reset();
            else if (firstDoes == "remove a")
                center().removeObserver(a.get(), "changed");
            else if (firstDoes == "destroy a")
                a.reset(); // the handler running now belongs to it
            else if (firstDoes == "add c")
                center().addObserver(c.get(), "changed", [&](const Notification&) { heard.append("c"); });
            else if (firstDoes == "post")
                center().post("changed");
        });
        // Registered after a, so a's handler always runs first and can change b before b's turn.
        center().addObserver(b.get(), "changed", [&](const Notification&) { heard.append("b"); });

        center().post("changed");
        QCOMPARE(heard, firstPost);
        heard.clear();
        // Lets a's handler post again during the second outer post, so the "post" row hears the
        // same a a b b twice.
        if (firstDoes == "post")
            acted = false;
        center().post("changed");
        QCOMPARE(heard, secondPost);
        // Destroys every owner before cleanup checks for zero observers; a or b may already be
        // gone, and resetting an empty unique_ptr does nothing.
        a.reset();
        b.reset();
        c.reset();
    }
};

QTEST_GUILESS_MAIN(NotificationCenterTest)
#include "tst_notificationcenter.moc"
