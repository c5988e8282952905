// "tel:" and "mailto:" addresses are made only from a checked number or address.
#include "platform/ContactUrl.h"

#include <QTest>

using platform::ContactUrl;

// Each data row pairs an input with the URL expected from it. An empty expected URL means the
// input must be refused.
class ContactUrlTest : public QObject {
    Q_OBJECT

private slots:
    void telephone_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("url");
        QTest::newRow("mobile") << "13900139002" << "tel:13900139002";
        // Spaces, hyphens and brackets are expected to drop out, so " 021-6437 (0045) " becomes
        // "tel:02164370045" rather than being refused.
        QTest::newRow("with separators") << " 021-6437 (0045) " << "tel:02164370045";
        // A leading plus is kept. The "plus inside" row shows that a plus anywhere else refuses
        // the whole number.
        QTest::newRow("international") << "+86 139 0013 9002" << "tel:+8613900139002";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("too short") << "12" << "";
        // Input that could put a host or a query into the URL is refused outright, not stripped
        // down to its digits.
        QTest::newRow("a host") << "//evil.example.com/1" << "";
        QTest::newRow("a query") << "110?call=all" << "";
        QTest::newRow("plus inside") << "139+0013" << "";
        // Full-width digits are refused, so the digits have to be the plain ASCII ones.
        QTest::newRow("full-width digits") << QString::fromUtf8("１３９００１３９００２") << "";
    }
    void telephone() {
        QFETCH(QString, number);
        QFETCH(QString, url);
        // An empty expected string becomes a default QUrl, so a refused number must give an empty
        // QUrl and not, for example, a bare "tel:".
        QCOMPARE(ContactUrl::telephone(number), url.isEmpty() ? QUrl() : QUrl(url));
        // Validity is checked on its own, so callers can tell an accepted number from a refused
        // one by isValid() alone.
        QCOMPARE(ContactUrl::telephone(number).isValid(), !url.isEmpty());
    }

    void mail_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("url");
        QTest::newRow("plain") << "li.ming@example.cn" << "mailto:li.ming@example.cn";
        QTest::newRow("trimmed") << " li@mail.example.com " << "mailto:li@mail.example.com";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("no domain") << "li@" << "";
        // An address whose domain has no dot is refused, even though it has a domain.
        QTest::newRow("no dot") << "li@localhost" << "";
        // A comma, query headers or a second at sign each refuse the address, so the mailto URL
        // can carry only the one address.
        QTest::newRow("more recipients") << "li@example.cn,all@example.cn" << "";
        QTest::newRow("headers") << "li@example.cn?cc=all@example.cn&body=x" << "";
        QTest::newRow("two at signs") << "li@x@example.cn" << "";
    }
    void mail() {
        QFETCH(QString, address);
        QFETCH(QString, url);
        // Refusal is checked only as equality with a default QUrl; there is no separate validity
        // check here.
        QCOMPARE(ContactUrl::mail(address), url.isEmpty() ? QUrl() : QUrl(url));
    }
};

QTEST_MAIN(ContactUrlTest)
#include "tst_contacturl.moc"
