/*
 * Checks how AdSubscription turns a downloaded JSON configuration into items with a file name, a
 * kind and times in milliseconds. Two tests call the name and time helpers directly; the third
 * builds whole documents, parses them and compares the items as short strings, so a failed
 * comparison shows readable text. Each data function fills the table from which its test function
 * fetches one row per run.
 */
#include "Media/AdSubscription.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

QByteArray document(const QJsonValue &updateTime, const QJsonArray &ads)
{
    return QJsonDocument(QJsonObject{{"adUpdateTime", updateTime}, {"ads", ads}}).toJson(QJsonDocument::Compact);
}

QJsonObject ad(const QJsonValue &type, const QString &url, const QString &show = {}, const QString &disappear = {})
{
    // A null time leaves its key out of the object, while an empty but non-null string would still
    // be written. The adId is the same for each item, so no expectation can depend on it.
    QJsonObject item{{"adType", type}, {"url", url}, {"adId", 7}};
    if (!show.isNull())
        item.insert("showTime", show);
    if (!disappear.isNull())
        item.insert("disappearTime", disappear);
    return item;
}

// "kind name show disappear" per item.
QStringList described(const AdSubscription::Config &config)
{
    QStringList items;
    // The order of config.items is kept, so the comparisons check the order as well as the
    // contents.
    for (const AdSubscription::Item &item : config.items)
        items << QStringLiteral("%1 %2 %3 %4").arg(item.kind).arg(item.fileName).arg(item.showTimeMs).arg(item.disappearTimeMs);
    return items;
}

} // namespace

// What the subscription reads out of a configuration: names, times, kinds.
class TestAdSubscription : public QObject
{
    Q_OBJECT

private slots:
    // The name a file gets is the decoded last component of its address,
    // and never one that names a folder or a place outside.
    void fileNameOfUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "http://h/ads/a.mp4" << "a.mp4";
        QTest::newRow("query and fragment") << "http://h/ads/a.mp4?x=1#y" << "a.mp4";
        QTest::newRow("encoded blank") << "http://h/ads/my%20ad.png" << "my ad.png";
        // Decodes to "..", the parent folder, so no name is left.
        QTest::newRow("encoded dots") << "http://h/ads/%2E%2E" << "";
        QTest::newRow("single dot") << "http://h/ads/." << "";
        // The address must be decoded before it is cut at the slashes: "..%2F..%2Fx.mp4" becomes
        // "../../x.mp4", whose last component is x.mp4. Cutting first would keep the whole path as
        // the name.
        QTest::newRow("encoded slashes") << "http://h/ads/..%2F..%2Fx.mp4" << "x.mp4";
        QTest::newRow("encoded backslash") << "http://h/ads/..%5C..%5Cy.srt" << "y.srt";
        QTest::newRow("trailing slash") << "http://h/ads/" << "";
        QTest::newRow("empty") << "" << "";
        // A zero byte or a line break voids the whole name; it is not just dropped to give
        // "xy.png".
        QTest::newRow("encoded zero byte") << "http://h/ads/x%00y.png" << "";
        QTest::newRow("encoded line break") << "http://h/ads/x%0Ay.png" << "";
        QTest::newRow("unicode") << "http://h/ads/%E5%B9%BF%E5%91%8A.mp4" << QStringLiteral("广告.mp4");
    }
    void fileNameOfUrl()
    {
        QFETCH(QString, url);
        QFETCH(QString, name);
        QCOMPARE(AdSubscription::fileNameOfUrl(url), name);
    }

    void timeOfDay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("ms");
        QTest::newRow("one digit each") << "0:1:30" << 90000;
        // 1 * 3600 + 2 * 60 + 3 = 3723 seconds, times 1000.
        QTest::newRow("two digits each") << "01:02:03" << 3723000;
        QTest::newRow("last hour") << "23:59:59" << 86399000;
        // Text that is no valid time reads as 0, the same value as midnight, so the result alone
        // does not tell the two apart.
        QTest::newRow("hour 25") << "25:00:00" << 0;
        QTest::newRow("minute 60") << "0:60:00" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("two fields") << "1:30" << 0;
        QTest::newRow("milliseconds") << "0:0:1.5" << 0;
    }
    void timeOfDay()
    {
        QFETCH(QString, text);
        QFETCH(int, ms);
        QCOMPARE(AdSubscription::timeOfDay(text), ms);
    }

    void parseConfig_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("updateTime");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("skipped");
        // The head video's show time of 9 seconds is expected to come out as 0, while the picture
        // of kind 6 keeps both times: 90 and 120 seconds.
        QTest::newRow("head video and picture")
            << document(12, {ad(1, "http://h/a.mp4", "0:0:9"), ad(6, "http://h/p.png", "0:1:30", "0:2:0")}) << true
            << qint64(12) << QStringList{"1 a.mp4 0 0", "6 p.png 90000 120000"} << QStringList{};
        // Kinds 0 and 7 vanish without an entry in the skipped list, which is expected to stay
        // empty here.
        QTest::newRow("every kind, unknown ones skipped")
            << document(1, {ad(2, "http://h/h.srt", "0:0:1"), ad(3, "http://h/t.ass", "0:0:2"), ad(0, "http://h/z"),
                            ad(4, "http://h/b.srt", "0:0:3"), ad(5, "http://h/t.mp4"), ad(7, "http://h/q")})
            << true << qint64(1) << QStringList{"2 h.srt 1000 0", "3 t.ass 2000 0", "4 b.srt 3000 0", "5 t.mp4 0 0"}
            << QStringList{};
        // The later item also keeps its later place: kind 6 comes first, then the second address
        // of kind 1.
        QTest::newRow("a kind listed twice counts once, the later")
            << document(3, {ad(1, "http://h/first.mp4"), ad(6, "http://h/p.png"), ad(1, "http://h/second.mp4")})
            << true << qint64(3) << QStringList{"6 p.png 0 0", "1 second.mp4 0 0"} << QStringList{};
        // A name is compared with those already given out, including the numbered ones. The second
        // ad.mp4 becomes "ad (2).mp4", so the third item, whose own name is just that, has to
        // become "ad (2) (2).mp4".
        QTest::newRow("two addresses, one name")
            << document(4, {ad(1, "http://h/x/ad.mp4"), ad(5, "http://h/y/ad.mp4"), ad(6, "http://h/ad (2).mp4")})
            << true << qint64(4) << QStringList{"1 ad.mp4 0 0", "5 ad (2).mp4 0 0", "6 ad (2) (2).mp4 0 0"}
            << QStringList{};
        // The skipped list holds the address as it was written, still encoded.
        QTest::newRow("items without a name are skipped and named")
            << document(5, {ad(1, "http://h/%2E%2E"), ad(6, "http://h/ok.png")}) << true << qint64(5)
            << QStringList{"6 ok.png 0 0"} << QStringList{"http://h/%2E%2E"};
        QTest::newRow("no items") << document(6, {}) << true << qint64(6) << QStringList{} << QStringList{};
        // A type of 1.5 or the string "1" reads as 0, which is not a known kind, so both items go.
        // The document itself stays valid, with update time 0.
        QTest::newRow("numbers that are not integers read as 0")
            << document(2.5, {ad(1.5, "http://h/a.mp4"), ad("1", "http://h/b.mp4")}) << true << qint64(0)
            << QStringList{} << QStringList{};
        QTest::newRow("time missing") << QByteArray("{\"ads\":[{\"adType\":6,\"url\":\"http://h/p.png\"}]}") << true
                                      << qint64(0) << QStringList{"6 p.png 0 0"} << QStringList{};
        // Without an ads array the document is refused, even though it has an update time; an
        // empty array, as in "no items", is accepted.
        QTest::newRow("no ads array") << QByteArray("{\"adUpdateTime\":9,\"code\":500}") << false << qint64(0)
                                      << QStringList{} << QStringList{};
        QTest::newRow("not JSON") << QByteArray("<html>busy</html>") << false << qint64(0) << QStringList{}
                                  << QStringList{};
        QTest::newRow("an array") << QByteArray("[1,2]") << false << qint64(0) << QStringList{} << QStringList{};
    }
    void parseConfig()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, valid);
        QFETCH(qint64, updateTime);
        QFETCH(QStringList, items);
        QFETCH(QStringList, skipped);
        AdSubscription::Config config;
        QCOMPARE(AdSubscription::parseConfig(body, &config), valid);
        // For a refused document only the return value is checked; the remaining columns of those
        // rows are not compared.
        if (!valid)
            return;
        QCOMPARE(config.updateTime, updateTime);
        QCOMPARE(described(config), items);
        QCOMPARE(config.skipped, skipped);
    }
};

QTEST_GUILESS_MAIN(TestAdSubscription)
#include "tst_adsubscription.moc"
