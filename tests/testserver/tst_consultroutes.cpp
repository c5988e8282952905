// The demo's consultation routes: "friends?" with the consultant query lists the consultants while the
// relatives keep the plain "friends?", and "employees/info?" answers a consultant's details.
#include "testserver/demo/DemoServer.h"
#include "testserver/TestServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

class ConsultRoutesTest : public QObject {
    Q_OBJECT

    QJsonObject get(testserver::demo::DemoServer& demo, const QString& pathAndQuery) {
        QNetworkAccessManager nam;
        QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(demo.server().baseUrl() + "/tovarin/api/" + pathAndQuery +
                                                            "&versionType=personal&platform=ios&versionCode=1.0")));
        QSignalSpy done(reply, &QNetworkReply::finished);
        if (!done.wait(5000))
            return {};
        const QJsonObject body = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return body;
    }

private slots:
    void consultantsAndRelativesShareThePath() {
        testserver::demo::DemoServer demo;
        QVERIFY(demo.listen(0));
        const QJsonObject consultants = get(demo, "friends?branchStoreId=0000001&currentPage=1&size=2");
        QCOMPARE(consultants.value("success").toInt(), 1);
        const QJsonArray list = consultants.value("patientList").toArray();
        QVERIFY(list.size() >= 2);
        const QJsonObject first = list.first().toObject();
        for (const char* key : {"voipAccount", "userName", "telephone", "email", "userId", "headImgUrl"})
            QVERIFY2(first.contains(key), key);
        QVERIFY(!first.contains("details"));

        const QJsonObject relatives = get(demo, "friends?userId=10001");
        QVERIFY(relatives.contains("friendList"));
        QVERIFY(!relatives.contains("patientList"));
    }

    void detailsOfAKnownConsultantOnly() {
        testserver::demo::DemoServer demo;
        QVERIFY(demo.listen(0));
        const QJsonObject details = get(demo, "employees/info?employeeUserId=50001");
        QCOMPARE(details.value("success").toInt(), 1);
        QCOMPARE(details.value("realName").toString(), QString("李明"));
        QVERIFY(details.value("latitude").isDouble());
        QCOMPARE(get(demo, "employees/info?employeeUserId=nobody").value("success").toInt(), 0);
    }
};

QTEST_MAIN(ConsultRoutesTest)
#include "tst_consultroutes.moc"
