/*
 * Starts the fake service as a separate process and checks its command line from outside. The
 * first test reads the address the program prints, points the application's own ServerRequest at
 * it, and then fetches a faulty page directly. The other tests pass malformed rules and expect the
 * program to end by itself with exit code 2 and the rule quoted on standard error.
 */
#include "Core/GlobalSettings.h"
#include "Network/ServerRequest.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

// The stand-in as "make fake-service" starts it: options in, address out.
class TestFakeServiceProgram : public QObject
{
    Q_OBJECT

private slots:
    void servesTheOfferedUpdateAndTheFaults();
    void refusesAnUnknownFault();
    void refusesABadPace_data();
    void refusesABadPace();
};

void TestFakeServiceProgram::servesTheOfferedUpdateAndTheFaults()
{
    QProcess service;
    // Port 0 asks the system for a free port, so the address is known only from the line the
    // program prints. The fault and the pace are set on the same path and must work together.
    service.start(QStringLiteral(FAKE_SERVICE_PROGRAM),
                  {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--update-url"),
                   QStringLiteral("https://download.example.invalid/new"), QStringLiteral("--force"),
                   QStringLiteral("--notes"), QStringLiteral("Faster start"), QStringLiteral("--fault"),
                   QStringLiteral("/broken=not-json"), QStringLiteral("--pace"), QStringLiteral("/broken=200"),
                   QStringLiteral("--keep-alive")});
    QVERIFY(service.waitForStarted(30000));
    // A whole line is awaited, since readLine could otherwise return half an address.
    QVERIFY(QTest::qWaitFor([&service] { return service.canReadLine(); }, 30000));
    const QString line = QString::fromUtf8(service.readLine()).trimmed();
    QVERIFY2(line.startsWith(QLatin1String("KESTRANE_SERVICE_URL=http://127.0.0.1:")), qPrintable(line));
    // Takes everything after the first equals sign, so a further one in the address would survive.
    const QString url = line.section(QLatin1Char('='), 1);

    // The host has to be set before appInit, which takes no address of its own.
    GlobalSettings::instance()->setSetting(GlobalSettings::WorkHost, url);
    QJsonObject data;
    bool answered = false;
    // Both callbacks set answered, so an error ends the wait at once; data then stays empty and
    // the comparison below fails.
    ServerRequest::appInit(
        [&](const QJsonDocument &document) {
            data = document.object().value(QStringLiteral("data")).toObject();
            answered = true;
        },
        [&](int code, const QString &message) {
            qWarning() << code << message;
            answered = true;
        });
    QVERIFY(QTest::qWaitFor([&answered] { return answered; }, 30000));
    // The whole object is compared, so an extra field fails the test as well as a missing one.
    QCOMPARE(data, (QJsonObject{{QStringLiteral("url"), QStringLiteral("https://download.example.invalid/new")},
                                {QStringLiteral("forceUpdate"), 1},
                                {QStringLiteral("updateDes"), QStringLiteral("Faster start")}}));

    QNetworkAccessManager manager;
    QElapsedTimer clock;
    clock.start();
    QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(url + QStringLiteral("/broken"))));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(30000));
    // 57 bytes at 200 per second: the pace holds the page back.
    QVERIFY2(clock.elapsed() >= 200, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(reply->rawHeader("Connection"), QByteArray("keep-alive"));
    // The not-json fault spoils the body only: the reply still counts as a success, but it is HTML
    // that does not parse.
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("text/html"));
    QVERIFY(QJsonDocument::fromJson(reply->readAll()).isNull());
    reply->deleteLater();

    service.kill();
    QVERIFY(service.waitForFinished(30000));
}

void TestFakeServiceProgram::refusesAnUnknownFault()
{
    QProcess service;
    service.start(QStringLiteral(FAKE_SERVICE_PROGRAM), {QStringLiteral("--fault"), QStringLiteral("/checkUpdate=slow")});
    // A program that accepted the rule and went on serving would not finish, and the test would
    // fail here after 30 seconds.
    QVERIFY(service.waitForFinished(30000));
    QCOMPARE(service.exitCode(), 2);
    QVERIFY(service.readAllStandardError().contains("Unknown fault rule: /checkUpdate=slow"));
}

void TestFakeServiceProgram::refusesABadPace_data()
{
    // A rule needs a path and a positive number around the equals sign; each row breaks one of
    // these.
    QTest::addColumn<QString>("rule");
    QTest::newRow("no rate") << "/files/a=";
    QTest::newRow("zero") << "/files/a=0";
    QTest::newRow("not a number") << "/files/a=fast";
    QTest::newRow("no path") << "=1000";
}

void TestFakeServiceProgram::refusesABadPace()
{
    QFETCH(QString, rule);
    QProcess service;
    service.start(QStringLiteral(FAKE_SERVICE_PROGRAM), {QStringLiteral("--pace"), rule});
    QVERIFY(service.waitForFinished(30000));
    QCOMPARE(service.exitCode(), 2);
    QVERIFY(service.readAllStandardError().contains("Unknown pace rule: " + rule.toUtf8()));
}

QTEST_GUILESS_MAIN(TestFakeServiceProgram)
#include "tst_fakeserviceprogram.moc"
