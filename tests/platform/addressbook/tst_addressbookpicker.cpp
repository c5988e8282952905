// The address-book picker: a handed contact is picked once, from the event loop, while its context lives;
// where there is no address book the person is told so and nothing is picked.
#include "platform/AddressBookPicker.h"
#include "platform/ViewController.h"
#include "tests/support/platform/Ui.h"
#include "tests/support/platform/WindowFixture.h"

#include <QtTest>

using platform::AddressBookPicker;
using platform::Contact;
using testsupport::Ui;

class AddressBookPickerTest : public QObject {
    Q_OBJECT
    testsupport::WindowFixture window;

private slots:
    void cleanup() { window.close(); }

    void theHandedContactIsPickedOnce() {
        // setNextPick hands the contact and the value the next pick reports; here the value is the
        // contact's only phone number.
        AddressBookPicker::setNextPick(Contact{"秀英", "李", {"139 0013 9000"}}, "139 0013 9000");
        QObject context;
        QList<QPair<Contact, QString>> picked;
        AddressBookPicker::pick(&context, [&](const Contact& c, const QString& v) { picked.append({c, v}); });
        QVERIFY(picked.isEmpty()); // from the event loop
        // Once the event loop runs, the callback has been called exactly once, with that contact
        // and value.
        QVERIFY(Ui::waitFor([&] { return picked.size() == 1; }));
        QCOMPARE(picked.first().first.lastName, QStringLiteral("李"));
        QCOMPARE(picked.first().first.firstName, QStringLiteral("秀英"));
        QCOMPARE(picked.first().second, QStringLiteral("139 0013 9000"));
    }

    void withoutAnAddressBookThePersonIsTold() {
        QVERIFY(window.open(new platform::ViewController));
        // With the address book marked unavailable, pick shows an alert carrying unavailableText
        // instead of picking.
        AddressBookPicker::setAvailable(false);
        QVERIFY(!AddressBookPicker::isAvailable());
        QObject context;
        int calls = 0;
        // The value starts non-empty, so the check after the alert proves the callback overwrote
        // it.
        QString value = "x";
        AddressBookPicker::pick(&context, [&](const Contact&, const QString& v) {
            ++calls;
            value = v;
        });
        QVERIFY(Ui::waitFor([] { return !Ui::alerts().isEmpty(); }));
        QCOMPARE(Ui::alerts().first()->message(), AddressBookPicker::unavailableText());
        QCOMPARE(calls, 0);
        // Answering the alert calls the callback once, with an empty value.
        QVERIFY(Ui::answerAlert("好"));
        QCOMPARE(calls, 1);
        QVERIFY(value.isEmpty());
    }

    void aGoneContextHearsNothing() {
        AddressBookPicker::setNextPick(Contact{"a", "b", {}}, "1");
        bool called = false;
        {
            // The context is destroyed before the event loop runs, so the deferred delivery finds
            // it gone and the callback never runs.
            QObject context;
            AddressBookPicker::pick(&context, [&](const Contact&, const QString&) { called = true; });
        }
        Ui::processEvents();
        QVERIFY(!called);
    }
};

QTEST_MAIN(AddressBookPickerTest)
#include "tst_addressbookpicker.moc"
