// The section index column: a touch on a title reports that title, a drag reports each title it crosses once.
#include "platform/widgets/SectionIndexBar.h"

#include <QSignalSpy>
#include <QtTest>

class SectionIndexBarTest : public QObject {
    Q_OBJECT

private slots:
    void touchAndDragReportTheTitlesUnderTheFinger() {
        platform::SectionIndexBar bar;
        bar.setTitles({"A", "B", "C", "#"});
        bar.resize(16, 400);
        bar.show();
        QSignalSpy chosen(&bar, &platform::SectionIndexBar::titleChosen);

        // Index 3 is "#". takeFirst empties the spy, so the drag's reports are read on their own
        // below.
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.titleCentre(3));
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.takeFirst().at(0).toString(), QStringLiteral("#"));

        QTest::mousePress(&bar, Qt::LeftButton, {}, bar.titleCentre(0));
        // 10 px steps from A's centre to C's put several moves on each title, yet each title is
        // expected once and in order.
        for (int y = bar.titleCentre(0).y(); y <= bar.titleCentre(2).y(); y += 10)
            QTest::mouseMove(&bar, QPoint(8, y));
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, bar.titleCentre(2));
        QStringList titles;
        for (const QList<QVariant>& args : chosen)
            titles << args.at(0).toString();
        QCOMPARE(titles, (QStringList{"A", "B", "C"}));
    }

    void noTitlesReportNothing() {
        platform::SectionIndexBar bar;
        bar.resize(16, 400);
        QSignalSpy chosen(&bar, &platform::SectionIndexBar::titleChosen);
        // Without titles, a click anywhere reports nothing.
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(8, 100));
        QCOMPARE(chosen.count(), 0);
    }
};

QTEST_MAIN(SectionIndexBarTest)
#include "tst_sectionindexbar.moc"
