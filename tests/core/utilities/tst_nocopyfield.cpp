// A field filled from a picker offers no edit menu and takes no clipboard text, yet shows what it is given.
#include "core/YMNoCopyTextField.h"

#include <QApplication>
#include <QClipboard>
#include <QtTest>

class NoCopyFieldTest : public QObject {
    Q_OBJECT
private slots:
    void noMenuNoClipboardButItsValueShows() {
        YMNoCopyTextField field;
        field.setText(QStringLiteral("65岁"));
        QCOMPARE(field.contextMenuPolicy(), Qt::NoContextMenu);
        QVERIFY(!field.canPerformAction("paste"));

        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        field.selectAll();
        QTest::keySequence(&field, QKeySequence::Paste);
        QTest::keySequence(&field, QKeySequence::Cut);
        QCOMPARE(field.text(), QStringLiteral("65岁"));

        field.deselect();
        QTest::mouseDClick(&field, Qt::LeftButton);
        QVERIFY(!field.hasSelectedText());
    }
};

QTEST_MAIN(NoCopyFieldTest)
#include "tst_nocopyfield.moc"
