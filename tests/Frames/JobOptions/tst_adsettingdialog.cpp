/*
 * Drives the advertisement settings dialog through its named child widgets, against a fake service
 * in a separate process, and checks the groups, the advertisement folder, the stored settings and
 * the toasts. Before each test init() restores the settings, leaves one former picture in the
 * folder and starts a fresh service. A download test then scripts the service's reply, builds the
 * dialog with makeDialog(), runs a request to its end with runRequest() and compares what is left.
 * The remaining tests set widgets or settings directly and read back adSetting() or the stored
 * values.
 */
#include "JobOptions/AdSettingDialog.h"

#include "Core/GlobalSettings.h"
#include "Widgets/SubtitleTimeEdit.h"

#include "../SubtitleEditPage/ModalAnswerer.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

namespace {

// The stand-in service in a process of its own, serving the files of one
// folder; the test scripts it over HTTP like any other client.
class FakeServiceProcess
{
public:
    // Port 0 lets the system pick a free port, and the service's first line gives the resulting
    // address. A service that does not start ends the whole program, since the tests rely on it.
    explicit FakeServiceProcess(const QString &folder)
    {
        m_process.start(QStringLiteral(FAKE_SERVICE_PROGRAM), {"--port", "0", "--download-folder", folder});
        if (!m_process.waitForStarted(30000) || !QTest::qWaitFor([this] { return m_process.canReadLine(); }, 30000))
            qFatal("the fake service did not start");
        m_baseUrl = QString::fromUtf8(m_process.readLine()).trimmed().section(QLatin1Char('='), 1);
    }
    ~FakeServiceProcess()
    {
        m_process.kill();
        m_process.waitForFinished(30000);
    }
    QString url(const QString &path) const { return m_baseUrl + path; }
    // Blocks for up to 30 seconds while the event loop runs, and ends the program on a network
    // error or an HTTP error status; callers get the body of a good reply only.
    QByteArray call(const QByteArray &method, const QString &path, const QByteArray &body = {})
    {
        QNetworkRequest request{QUrl(url(path))};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        QNetworkReply *reply = m_network.sendCustomRequest(request, method, body);
        // Made after the request is sent, yet in time: the signal comes from the event loop, which
        // wait() starts.
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (!finished.wait(30000) || reply->error() != QNetworkReply::NoError)
            qFatal("the fake service did not answer %s", qPrintable(path));
        // The reply is deleted when control is back in the event loop, so it can still be read on
        // the next line.
        reply->deleteLater();
        return reply->readAll();
    }
    void setAds(qint64 updateTime, const QJsonArray &ads)
    {
        call("POST", "/fake/ads",
             QJsonDocument(QJsonObject{{"adUpdateTime", double(updateTime)}, {"ads", ads}}).toJson());
    }
    // Counts since this service process started, which is once per test row, so no earlier test
    // adds to it. A path not asked for reads as 0.
    int requestsTo(const QString &path)
    {
        const QJsonObject stats = QJsonDocument::fromJson(call("GET", "/fake/stats")).object();
        return stats.value("requests").toObject().value(path).toInt();
    }

private:
    QProcess m_process;
    QString m_baseUrl;
    QNetworkAccessManager m_network;
};

// Times are texts of hours, minutes and seconds, such as "0:1:30" for 90000 ms. Times not given
// are sent as empty texts, not left out.
QJsonObject ad(int type, const QString &url, const QString &show = {}, const QString &disappear = {})
{
    return QJsonObject{{"adType", type}, {"url", url}, {"showTime", show}, {"disappearTime", disappear}};
}

// Hidden files and folders count too, so leftovers of an update show up in a comparison. Sorted by
// name; a folder that does not exist gives an empty list.
QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// A file that cannot be opened gives the text "missing", so it does not pass for an empty file.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

// The texts of the toasts shown over the dialog.
QStringList toasts(QWidget *dialog)
{
    QStringList texts;
    // The dialog's own labels have the dialog as their window. A toast is found among its children
    // too but lies in another window, and one that has gone is no longer visible.
    for (QLabel *label : dialog->findChildren<QLabel *>())
        if (label->window() != dialog && label->isVisible())
            texts << label->text();
    return texts;
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// init() puts these keys back to their defaults. A key of the dialog that is missing here would
// carry its value from one test into the next.
const QList<GlobalSettings::SettingKey> kAdKeys{
    GlobalSettings::AdSubscriptionUrl, GlobalSettings::AdUpdateTime, GlobalSettings::AdHeadVideoEnabled,
    GlobalSettings::AdHeadVideoFile, GlobalSettings::AdHeadVideoVolumeNormalizationEnabled,
    GlobalSettings::AdHeadVideoVolumeNormalizationValue, GlobalSettings::AdHeadSubtitleEnabled,
    GlobalSettings::AdHeadSubtitleFile, GlobalSettings::AdHeadSubtitleStartTime, GlobalSettings::AdTailSubtitleEnabled,
    GlobalSettings::AdTailSubtitleFile, GlobalSettings::AdTailSubtitleStartTime, GlobalSettings::AdBodySubtitleEnabled,
    GlobalSettings::AdBodySubtitleFile, GlobalSettings::AdBodySubtitleStartTime, GlobalSettings::AdTailVideoEnabled,
    GlobalSettings::AdTailVideoFile, GlobalSettings::AdTailVideoVolumeNormalizationEnabled,
    GlobalSettings::AdTailVideoVolumeNormalizationValue, GlobalSettings::AdWatermarkEnabled,
    GlobalSettings::AdWatermarkFile, GlobalSettings::AdWatermarkAlignLeft, GlobalSettings::AdWatermarkAlignTop,
    GlobalSettings::AdWatermarkXMargin, GlobalSettings::AdWatermarkYMargin, GlobalSettings::AdWatermarkStartTime,
    GlobalSettings::AdWatermarkEndTime};

const QByteArray kOldBytes = "the former picture";

} // namespace

// The settings object and the advertisement folder outlive a single test, so init() rebuilds both
// before every test row. A check that fails inside a helper such as runRequest() leaves just the
// helper: the failure is recorded and the test goes on with its next line.
class TestAdSettingDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void upToDateThenUpdate();
    void headVideoAndPicture();
    void failedUpdateLeavesAllAsItWas_data();
    void failedUpdateLeavesAllAsItWas();
    void repeatedTypeCountsOnce();
    void noItemsEmptiesTheFolder();
    void replyWithoutAdsChangesNothing();
    void twoAddressesOneName();
    void namesTheUpdateUsesItself_data();
    void namesTheUpdateUsesItself();
    void urlTails_data();
    void urlTails();
    void oneUpdateAtATime();
    void alignment_data();
    void alignment();
    void adSettingOfTickedGroups();
    void settingsRoundTrip();
    void browseButtons_data();
    void browseButtons();

private:
    // The dialog pointed at the stand-in, its groups holding a former
    // choice: the body subtitle ticked, the old picture in its group.
    std::unique_ptr<AdSettingDialog> makeDialog();
    // requestConfig(force) up to its end.
    void runRequest(AdSettingDialog *dialog, bool force);
    void expectFormerState(AdSettingDialog *dialog);

    std::unique_ptr<QTemporaryDir> m_served;
    std::unique_ptr<FakeServiceProcess> m_service;
    QString m_adFolder;
};

void TestAdSettingDialog::init()
{
    GlobalSettings *settings = GlobalSettings::instance();
    for (GlobalSettings::SettingKey key : kAdKeys)
        settings->setSetting(key, settings->defaultSetting(key));
    // The reference for "newer": a reply with time 5 is not newer, one with 10 is, and the stored
    // value stays "5" until an update succeeds.
    settings->setSetting(GlobalSettings::AdUpdateTime, QStringLiteral("5"));
    m_adFolder = AdSettingDialog::advertisementFolder();
    QDir(m_adFolder).removeRecursively();
    writeTestFile(m_adFolder, QStringLiteral("old.png"), kOldBytes);
    m_served = std::make_unique<QTemporaryDir>();
    // Each file is filled with a letter of its own, so a comparison of bytes shows a mix-up. The
    // two named ad.mp4 lie in different folders and share just the end of their address.
    writeTestFile(m_served->path(), QStringLiteral("a.mp4"), QByteArray(40000, 'a'));
    writeTestFile(m_served->path(), QStringLiteral("p.png"), QByteArray(3000, 'p'));
    writeTestFile(m_served->path(), QStringLiteral("x/ad.mp4"), QByteArray(2000, 'x'));
    writeTestFile(m_served->path(), QStringLiteral("y/ad.mp4"), QByteArray(3000, 'y'));
    m_service = std::make_unique<FakeServiceProcess>(m_served->path());
}

void TestAdSettingDialog::cleanup()
{
    // The service has to be gone before its folder is.
    m_service.reset();
    m_served.reset();
}

std::unique_ptr<AdSettingDialog> TestAdSettingDialog::makeDialog()
{
    GlobalSettings *settings = GlobalSettings::instance();
    // Stored before the dialog is built, because its constructor fills the groups from the
    // settings.
    settings->setSetting(GlobalSettings::AdBodySubtitleEnabled, QStringLiteral("1"));
    settings->setSetting(GlobalSettings::AdBodySubtitleFile, QStringLiteral("/subs/body.srt"));
    settings->setSetting(GlobalSettings::AdBodySubtitleStartTime, QStringLiteral("4000"));
    settings->setSetting(GlobalSettings::AdWatermarkEnabled, QStringLiteral("1"));
    settings->setSetting(GlobalSettings::AdWatermarkFile, native(m_adFolder + QStringLiteral("/old.png")));
    // A margin other than the default 0, so that a reset of the group can be seen.
    settings->setSetting(GlobalSettings::AdWatermarkXMargin, QStringLiteral("12"));
    auto dialog = std::make_unique<AdSettingDialog>();
    // The address goes into the edit alone; the stored one keeps its default.
    requireChild<QLineEdit>(dialog.get(), "subscriptionEdit")->setText(m_service->url(QStringLiteral("/video_maker/ads")));
    dialog->show();
    return dialog;
}

void TestAdSettingDialog::runRequest(AdSettingDialog *dialog, bool force)
{
    // The spy is in place before the request, so an end that comes early is still counted.
    QSignalSpy ended(dialog, &AdSettingDialog::configRequestEnded);
    QVERIFY(dialog->requestConfig(force));
    // Checked before the event loop runs again: the button must be disabled by requestConfig()
    // itself, not by the first answer.
    QVERIFY(!requireChild<QPushButton>(dialog, "updateButton")->isEnabled());
    QVERIFY(ended.wait(60000));
    QCOMPARE(ended.size(), 1);
    QVERIFY(requireChild<QPushButton>(dialog, "updateButton")->isEnabled());
    QVERIFY(!dialog->isUpdating());
}

void TestAdSettingDialog::expectFormerState(AdSettingDialog *dialog)
{
    // What makeDialog() stored, read back through the dialog. The top left alignment, the vertical
    // margin of 0 and the range of 0 to 0 come from the defaults init() restored.
    FFmpegContext::Advertisement former;
    former.bodySubtitle = QStringLiteral("/subs/body.srt");
    former.bodySubtitleStart = 4000;
    former.watermark.enabled = true;
    former.watermark.imageFile = native(m_adFolder + QStringLiteral("/old.png"));
    former.watermark.alignLeft = true;
    former.watermark.alignTop = true;
    former.watermark.xMargin = 12;
    former.watermark.yMargin = 0;
    former.watermark.showRanges = {{0, 0}};
    QCOMPARE(dialog->adSetting(), former);
    // The listing and the bytes go together: the same name with new contents would pass the first
    // check alone.
    QCOMPARE(folderEntries(m_adFolder), QStringList{"old.png"});
    QCOMPARE(bytesOf(m_adFolder + QStringLiteral("/old.png")), kOldBytes);
    QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::AdUpdateTime), QStringLiteral("5"));
}

// A reply no newer than the stored time says so and changes nothing;
// Update runs the update all the same.
void TestAdSettingDialog::upToDateThenUpdate()
{
    m_service->setAds(5, {ad(1, m_service->url("/files/a.mp4"))});
    auto dialog = makeDialog();
    runRequest(dialog.get(), false);
    QCOMPARE(toasts(dialog.get()), QStringList{"The ad config is up-to-date"});
    expectFormerState(dialog.get());
    QVERIFY(requireChild<QPlainTextEdit>(dialog.get(), "responseEdit")->toPlainText().contains("\"adUpdateTime\": 5"));

    QSignalSpy ended(dialog.get(), &AdSettingDialog::configRequestEnded);
    requireChild<QPushButton>(dialog.get(), "updateButton")->click();
    QVERIFY(ended.wait(60000));
    // The click counts as forced: the reply's time is no newer than the stored 5, yet the folder
    // changes from old.png to a.mp4.
    QCOMPARE(folderEntries(m_adFolder), QStringList{"a.mp4"});
    QCOMPARE(dialog->adSetting().headVideo, native(m_adFolder + "/a.mp4"));
}

// A newer reply of a head video and a picture: those two groups are ticked
// with their final paths and times, the others cleared, and once both have
// arrived the folder holds exactly them and the time is stored.
void TestAdSettingDialog::headVideoAndPicture()
{
    // In these replies type 1 is the head video, 5 the tail video and 6 the watermark picture.
    m_service->setAds(10, {ad(1, m_service->url("/files/a.mp4")),
                           ad(6, m_service->url("/files/p.png"), "0:1:30", "0:2:0")});
    auto dialog = makeDialog();
    runRequest(dialog.get(), false);
    QCOMPARE(folderEntries(m_adFolder), QStringList({"a.mp4", "p.png"}));
    QCOMPARE(bytesOf(m_adFolder + "/a.mp4"), QByteArray(40000, 'a'));
    QCOMPARE(bytesOf(m_adFolder + "/p.png"), QByteArray(3000, 'p'));
    QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::AdUpdateTime), QStringLiteral("10"));
    FFmpegContext::Advertisement expected;
    expected.headVideo = native(m_adFolder + "/a.mp4");
    expected.watermark.enabled = true;
    expected.watermark.imageFile = native(m_adFolder + "/p.png");
    // The margin of 12 from the former choice must be back at 0. The alignment is left at the
    // type's own default.
    expected.watermark.xMargin = 0;
    expected.watermark.yMargin = 0;
    expected.watermark.showRanges = {{90000, 120000}};
    QCOMPARE(dialog->adSetting(), expected);
    // The body subtitle was ticked by makeDialog() and has no item in the reply, so it must be
    // unticked and emptied.
    QVERIFY(!requireChild<QGroupBox>(dialog.get(), "bodySubtitleGroup")->isChecked());
    QCOMPARE(requireChild<QLineEdit>(dialog.get(), "bodySubtitleEdit")->text(), QString());
    QCOMPARE(requireChild<QLabel>(dialog.get(), "headVideoDownloadProgressLabel")->text(), QStringLiteral("Download finished."));
    // Nothing reaches the settings but the time until OK.
    QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::AdHeadVideoEnabled), QStringLiteral("0"));
}

// A download that fails ends the update at once: the groups and the folder
// are as before it, Update is enabled, the time is not stored, and the
// message names the file.
void TestAdSettingDialog::failedUpdateLeavesAllAsItWas_data()
{
    // faultPath and fault script the service, pictureUrl is the second item's address and named is
    // the file the message must mention. Without a faultPath nothing is scripted and the failure
    // comes from the address itself.
    QTest::addColumn<QString>("faultPath");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("pictureUrl");
    QTest::addColumn<QString>("named");
    // Here a.mp4 can arrive whole while p.png fails, and even so it may not stay in the folder.
    QTest::newRow("500 for the second file") << "/files/p.png" << "server-error" << "/files/p.png" << "p.png";
    QTest::newRow("cut in the middle") << "/files/a.mp4" << "truncated" << "/files/p.png" << "a.mp4";
    QTest::newRow("hang-up") << "/files/a.mp4" << "drop" << "/files/p.png" << "a.mp4";
    QTest::newRow("no such file") << "" << "" << "/files/none.png" << "none.png";
}

void TestAdSettingDialog::failedUpdateLeavesAllAsItWas()
{
    QFETCH(QString, faultPath);
    QFETCH(QString, fault);
    QFETCH(QString, pictureUrl);
    QFETCH(QString, named);
    if (!faultPath.isEmpty())
        m_service->call("GET", QStringLiteral("/fake/fault?path=%1&fault=%2").arg(faultPath, fault));
    m_service->setAds(10, {ad(1, m_service->url("/files/a.mp4")), ad(6, m_service->url(pictureUrl), "0:0:5")});
    auto dialog = makeDialog();
    runRequest(dialog.get(), false);
    expectFormerState(dialog.get());
    const QStringList shown = toasts(dialog.get());
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(named), qPrintable(shown.first()));
    QVERIFY(!QFileInfo::exists(m_adFolder + "/temp"));
    // The next opening tries again, the fault gone.
    if (!faultPath.isEmpty())
        m_service->call("GET", QStringLiteral("/fake/fault?path=%1&fault=none").arg(faultPath));
    else
        writeTestFile(m_served->path(), QStringLiteral("none.png"), "late");
    // The same dialog asks again without force. The stored time is still 5, so the reply of 10
    // counts as newer and the update runs.
    runRequest(dialog.get(), false);
    QCOMPARE(folderEntries(m_adFolder), QStringList({"a.mp4", QFileInfo(pictureUrl).fileName()}));
    QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::AdUpdateTime), QStringLiteral("10"));
}

// A type listed twice is one group and one download: the later item.
void TestAdSettingDialog::repeatedTypeCountsOnce()
{
    m_service->setAds(10, {ad(6, m_service->url("/files/a.mp4"), "0:0:1"),
                           ad(6, m_service->url("/files/p.png"), "0:0:2", "0:0:3")});
    auto dialog = makeDialog();
    runRequest(dialog.get(), false);
    QCOMPARE(folderEntries(m_adFolder), QStringList{"p.png"});
    QCOMPARE(dialog->adSetting().watermark.imageFile, native(m_adFolder + "/p.png"));
    // The times come from the later item as well: 0:0:2 and 0:0:3 are 2000 and 3000 ms.
    QCOMPARE(dialog->adSetting().watermark.showRanges, (QList<FFmpegContext::TimeRange>{{2000, 3000}}));
    QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::AdUpdateTime), QStringLiteral("10"));
}

// A newer configuration without items takes the advertisement away: no
// group is ticked, so no job looks for a missing file.
void TestAdSettingDialog::noItemsEmptiesTheFolder()
{
    // Time 10 is newer than 5 and the list is there but empty, unlike a reply without "ads", which
    // changes nothing.
    m_service->setAds(10, {});
    auto dialog = makeDialog();
    runRequest(dialog.get(), false);
    // Even the body subtitle ticked before is cleared, although its file lies outside the
    // advertisement folder.
    QCOMPARE(dialog->adSetting(), FFmpegContext::Advertisement());
    QCOMPARE(folderEntries(m_adFolder), QStringList());
    QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::AdUpdateTime), QStringLiteral("10"));
}

// A reply that is not a configuration (no "ads") is shown and changes
// nothing, even on Update, which says why.
void TestAdSettingDialog::replyWithoutAdsChangesNothing()
{
    // Posted as raw text, because setAds() writes "ads" every time. The 99 is newer than the
    // stored 5, so the missing list alone must stop the update.
    m_service->call("POST", "/fake/ads", "{\"code\":500,\"desc\":\"busy\",\"adUpdateTime\":99}");
    auto dialog = makeDialog();
    runRequest(dialog.get(), false);
    expectFormerState(dialog.get());
    QCOMPARE(toasts(dialog.get()), QStringList());
    QVERIFY(requireChild<QPlainTextEdit>(dialog.get(), "responseEdit")->toPlainText().contains("busy"));
    runRequest(dialog.get(), true);
    expectFormerState(dialog.get());
    QCOMPARE(toasts(dialog.get()), QStringList{"The ad subscription's answer is not an ad configuration."});
}

// Two addresses ending in one name: each group names the file its own
// download wrote.
void TestAdSettingDialog::twoAddressesOneName()
{
    // Both addresses give the name ad.mp4. The first item keeps it and the second becomes "ad
    // (2).mp4", the number going before the suffix.
    m_service->setAds(10, {ad(1, m_service->url("/files/x/ad.mp4")), ad(5, m_service->url("/files/y/ad.mp4"))});
    auto dialog = makeDialog();
    runRequest(dialog.get(), false);
    const FFmpegContext::Advertisement got = dialog->adSetting();
    QCOMPARE(got.headVideo, native(m_adFolder + "/ad.mp4"));
    QCOMPARE(got.tailVideo, native(m_adFolder + "/ad (2).mp4"));
    // The names alone would not show two downloads swapped; 2000 bytes of x and 3000 of y do.
    QCOMPARE(bytesOf(got.headVideo), QByteArray(2000, 'x'));
    QCOMPARE(bytesOf(got.tailVideo), QByteArray(3000, 'y'));
    QCOMPARE(folderEntries(m_adFolder), QStringList({"ad (2).mp4", "ad.mp4"}));
}

// Items named like the update's staging folder, or like another item's file
// while it downloads ("a.mp4" and "a.mp4.part"), in either order: the update
// ends with exactly the new files, each group on the file its download wrote.
void TestAdSettingDialog::namesTheUpdateUsesItself_data()
{
    QTest::addColumn<QString>("headTail");
    QTest::addColumn<QString>("pictureTail");
    QTest::addColumn<QString>("headName");
    QTest::addColumn<QString>("pictureName");
    // A name without a suffix gets the number at its end.
    QTest::newRow("staging folder's name") << "temp" << "p.png" << "temp (2)" << "p.png";
    // Since a.mp4 is downloaded as a.mp4.part, the picture cannot have that name. The number goes
    // before the last suffix alone: "a.mp4 (2).part".
    QTest::newRow("side file's name after its file") << "a.mp4" << "a.mp4.part" << "a.mp4" << "a.mp4 (2).part";
    // Here the finished name is free, but its side file a.mp4.part would meet the head video's
    // file, so the picture is renamed to "a (2).mp4".
    QTest::newRow("side file's name before its file") << "a.mp4.part" << "a.mp4" << "a.mp4.part" << "a (2).mp4";
}

void TestAdSettingDialog::namesTheUpdateUsesItself()
{
    QFETCH(QString, headTail);
    QFETCH(QString, pictureTail);
    QFETCH(QString, headName);
    QFETCH(QString, pictureName);
    const QByteArray headBytes(5000, 'h');
    const QByteArray pictureBytes(700, 'q');
    writeTestFile(m_served->path(), "h/" + headTail, headBytes);
    writeTestFile(m_served->path(), "q/" + pictureTail, pictureBytes);
    // The head video comes first: the picture is the one named again.
    m_service->setAds(10, {ad(1, m_service->url("/files/h/" + headTail)),
                           ad(6, m_service->url("/files/q/" + pictureTail), "0:0:1", "0:0:2")});
    auto dialog = makeDialog();
    runRequest(dialog.get(), false);
    QCOMPARE(toasts(dialog.get()).filter("could not"), QStringList());
    const FFmpegContext::Advertisement got = dialog->adSetting();
    QCOMPARE(got.headVideo, native(m_adFolder + "/" + headName));
    QCOMPARE(got.watermark.imageFile, native(m_adFolder + "/" + pictureName));
    QCOMPARE(bytesOf(got.headVideo), headBytes);
    QCOMPARE(bytesOf(got.watermark.imageFile), pictureBytes);
    QStringList expected{headName, pictureName};
    expected.sort();
    QCOMPARE(folderEntries(m_adFolder), expected);
    QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::AdUpdateTime), QStringLiteral("10"));
}

// The name a file is stored under comes from the end of its address; an
// address that leaves no name is skipped (and said), and nothing is ever
// written outside the folder.
void TestAdSettingDialog::urlTails_data()
{
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QStringList>("folder");
    QTest::addColumn<bool>("skipped");
    QTest::newRow("a.mp4") << "a.mp4" << QStringList{"a.mp4"} << false;
    // Decodes to "..", which is no file name. The item is skipped, and the update still ends with
    // nothing to fetch, so old.png goes.
    QTest::newRow("encoded dots") << "%2E%2E" << QStringList{} << true;
    // Decodes to "../../x.mp4". Nothing is said to be skipped, and old.png still being there shows
    // that the update did not replace the folder's contents.
    QTest::newRow("encoded climb") << "..%2F..%2Fx.mp4" << QStringList{"old.png"} << false;
    QTest::newRow("empty") << "" << QStringList{} << true;
    QTest::newRow("zero byte") << "x%00y.png" << QStringList{} << true;
}

void TestAdSettingDialog::urlTails()
{
    QFETCH(QString, tail);
    QFETCH(QStringList, folder);
    QFETCH(bool, skipped);
    writeTestFile(m_served->path(), QStringLiteral("x.mp4"), "climbed");
    m_service->setAds(10, {ad(6, m_service->url("/files/" + tail), "0:0:1", "0:0:2")});
    auto dialog = makeDialog();
    runRequest(dialog.get(), false);
    QCOMPARE(folderEntries(m_adFolder), folder);
    // From the advertisement folder "../../x.mp4" leads to the parent of the data folder, and from
    // a folder within it, such as temp, to the data folder. Both places are looked at.
    const QString dataFolder = QFileInfo(m_adFolder).absolutePath();
    for (const QString &outside : {dataFolder, QFileInfo(dataFolder).absolutePath()})
        QVERIFY2(!QFileInfo::exists(outside + "/x.mp4"), qPrintable(outside));
    const bool said = !toasts(dialog.get()).filter(QStringLiteral("Skipped")).isEmpty();
    QCOMPARE(said, skipped);
}

// While an update runs, Update is disabled and no second one starts: a
// slow reply is asked for once.
void TestAdSettingDialog::oneUpdateAtATime()
{
    m_service->setAds(10, {ad(1, m_service->url("/files/a.mp4"))});
    // The reply with the configuration comes slowly, so the update started by the first click is
    // still running during the calls below.
    m_service->call("GET", "/fake/pace?path=/video_maker/ads&rate=60");
    auto dialog = makeDialog();
    QSignalSpy ended(dialog.get(), &AdSettingDialog::configRequestEnded);
    auto *update = requireChild<QPushButton>(dialog.get(), "updateButton");
    update->click();
    QVERIFY(!update->isEnabled());
    // A click on a disabled button does nothing, so requestConfig() is also called directly: it
    // must refuse by itself, forced or not.
    update->click();
    QVERIFY(!dialog->requestConfig(true));
    QVERIFY(!dialog->requestConfig(false));
    QVERIFY(ended.wait(60000));
    QCOMPARE(ended.size(), 1);
    // The service's own count confirms it: a second request that was sent and dropped would not
    // show in the signals.
    QCOMPARE(m_service->requestsTo("/video_maker/ads"), 1);
    QCOMPARE(folderEntries(m_adFolder), QStringList{"a.mp4"});
    QVERIFY(update->isEnabled());
}

// The combo stands for two flags: saved from the item, and the item chosen
// from the two stored texts ("1" alone counts as true).
void TestAdSettingDialog::alignment_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("savedLeft");
    QTest::addColumn<QString>("savedTop");
    // The items go clockwise from the top left: 0 top left, 1 top right, 2 bottom right, 3 bottom
    // left.
    QTest::newRow("top left") << "1" << "1" << 0 << "1" << "1";
    QTest::newRow("top right") << "0" << "1" << 1 << "0" << "1";
    QTest::newRow("bottom right") << "0" << "0" << 2 << "0" << "0";
    QTest::newRow("bottom left") << "1" << "0" << 3 << "1" << "0";
    // "yes" is read as false, so the item is top right, and saving turns the text into a plain
    // "0".
    QTest::newRow("yes is not 1") << "yes" << "1" << 1 << "0" << "1";
    QTest::newRow("empty texts") << "" << "" << 2 << "0" << "0";
}

void TestAdSettingDialog::alignment()
{
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(int, item);
    QFETCH(QString, savedLeft);
    QFETCH(QString, savedTop);
    GlobalSettings *settings = GlobalSettings::instance();
    settings->setSetting(GlobalSettings::AdWatermarkAlignLeft, left);
    settings->setSetting(GlobalSettings::AdWatermarkAlignTop, top);
    AdSettingDialog dialog;
    QCOMPARE(requireChild<QComboBox>(&dialog, "alignCombo")->currentIndex(), item);
    dialog.saveSettings();
    QCOMPARE(settings->setting(GlobalSettings::AdWatermarkAlignLeft), savedLeft);
    QCOMPARE(settings->setting(GlobalSettings::AdWatermarkAlignTop), savedTop);
}

// Each ticked group adds its fields; a volume counts only with its check.
void TestAdSettingDialog::adSettingOfTickedGroups()
{
    AdSettingDialog dialog;
    QCOMPARE(dialog.adSetting(), FFmpegContext::Advertisement());
    requireChild<QGroupBox>(&dialog, "watermarkGroup")->setChecked(true);
    FFmpegContext::Advertisement expected;
    expected.watermark.enabled = true;
    expected.watermark.xMargin = 0;
    expected.watermark.yMargin = 0;
    // Both time edits stand at 0, which still gives one range, from 0 to 0.
    expected.watermark.showRanges = {{0, 0}};
    QCOMPARE(dialog.adSetting(), expected);

    requireChild<QGroupBox>(&dialog, "headVideoGroup")->setChecked(true);
    requireChild<QLineEdit>(&dialog, "headVideoEdit")->setText("/v/head.mp4");
    // The value is set while the spin box is still disabled; it is kept and counts once the check
    // is ticked. Until then adSetting() gives -1 for the volume.
    requireChild<QSpinBox>(&dialog, "headVideoVolNormalizationSpin")->setValue(70);
    QVERIFY(!requireChild<QSpinBox>(&dialog, "headVideoVolNormalizationSpin")->isEnabled());
    QCOMPARE(dialog.adSetting().headVideoVolume, -1);
    requireChild<QCheckBox>(&dialog, "headVideoVolNormalizationCheck")->setChecked(true);
    QVERIFY(requireChild<QSpinBox>(&dialog, "headVideoVolNormalizationSpin")->isEnabled());
    QCOMPARE(dialog.adSetting().headVideoVolume, 70);
    requireChild<QGroupBox>(&dialog, "tailVideoGroup")->setChecked(true);
    requireChild<QCheckBox>(&dialog, "tailVideoVolNormalizationCheck")->setChecked(true);
    // The tail video's spin box was not touched: 100 is what it starts with.
    QCOMPARE(dialog.adSetting().tailVideoVolume, 100);
    QCOMPARE(dialog.adSetting().tailVideo, QString());
    // Unticking the group takes back the file and the volume, although the volume check was not
    // touched.
    requireChild<QGroupBox>(&dialog, "headVideoGroup")->setChecked(false);
    QCOMPARE(dialog.adSetting().headVideo, QString());
    QCOMPARE(dialog.adSetting().headVideoVolume, -1);
}

// OK stores every value; a new dialog shows them again. History URL puts
// the default address back without storing it.
void TestAdSettingDialog::settingsRoundTrip()
{
    FFmpegContext::Advertisement chosen;
    {
        AdSettingDialog dialog;
        dialog.show();
        requireChild<QLineEdit>(&dialog, "subscriptionEdit")->setText("http://127.0.0.1:1/video_maker/ads");
        for (const char *group : {"headVideoGroup", "headSubtitleGroup", "tailSubtitleGroup", "bodySubtitleGroup",
                                  "tailVideoGroup", "watermarkGroup"})
            requireChild<QGroupBox>(&dialog, group)->setChecked(true);
        requireChild<QLineEdit>(&dialog, "headVideoEdit")->setText("/v/head.mp4");
        requireChild<QCheckBox>(&dialog, "headVideoVolNormalizationCheck")->setChecked(true);
        requireChild<QSpinBox>(&dialog, "headVideoVolNormalizationSpin")->setValue(40);
        requireChild<QLineEdit>(&dialog, "headSubtitleEdit")->setText("/s/head.srt");
        requireChild<SubtitleTimeEdit>(&dialog, "headSubtitleStartTimeEdit")->setValue(1500);
        requireChild<QLineEdit>(&dialog, "tailSubtitleEdit")->setText("/s/tail.ass");
        requireChild<SubtitleTimeEdit>(&dialog, "tailSubtitleStartTimeEdit")->setValue(2500);
        requireChild<QLineEdit>(&dialog, "bodySubtitleEdit")->setText("/s/body.srt");
        requireChild<SubtitleTimeEdit>(&dialog, "bodySubtitleStartTimeEdit")->setValue(3500);
        requireChild<QLineEdit>(&dialog, "tailVideoEdit")->setText("/v/tail.mp4");
        requireChild<QLineEdit>(&dialog, "watermarkEdit")->setText("/p/logo.png");
        // Item 3 is bottom left, hence the "0" expected for AdWatermarkAlignTop below.
        requireChild<QComboBox>(&dialog, "alignCombo")->setCurrentIndex(3);
        requireChild<QSpinBox>(&dialog, "xMarginSpin")->setValue(1000);
        requireChild<QSpinBox>(&dialog, "yMarginSpin")->setValue(9);
        requireChild<SubtitleTimeEdit>(&dialog, "watermarkStartTimeEdit")->setValue(60000);
        // 1 hour, 2 minutes and 3 seconds: 3600000 + 120000 + 3000 ms.
        requireChild<SubtitleTimeEdit>(&dialog, "watermarkEndTimeEdit")->setValue(3723000);
        chosen = dialog.adSetting();
        requireChild<QPushButton>(&dialog, "okButton")->click();
        QVERIFY(!dialog.isVisible());
    }
    GlobalSettings *settings = GlobalSettings::instance();
    QCOMPARE(settings->setting(GlobalSettings::AdWatermarkEndTime), QStringLiteral("3723000"));
    QCOMPARE(settings->setting(GlobalSettings::AdWatermarkAlignTop), QStringLiteral("0"));
    // The tail video's group was ticked but its volume check was not; the two are stored apart.
    QCOMPARE(settings->setting(GlobalSettings::AdTailVideoVolumeNormalizationEnabled), QStringLiteral("0"));
    AdSettingDialog again;
    QCOMPARE(again.adSetting(), chosen);
    QCOMPARE(chosen.headVideoVolume, 40);
    QCOMPARE(chosen.watermark.showRanges, (QList<FFmpegContext::TimeRange>{{60000, 3723000}}));

    auto *url = requireChild<QLineEdit>(&again, "subscriptionEdit");
    QCOMPARE(url->text(), QStringLiteral("http://127.0.0.1:1/video_maker/ads"));
    requireChild<QPushButton>(&again, "hisUrlButton")->click();
    QCOMPARE(url->text(), settings->defaultSetting(GlobalSettings::AdSubscriptionUrl));
    QCOMPARE(settings->setting(GlobalSettings::AdSubscriptionUrl), QStringLiteral("http://127.0.0.1:1/video_maker/ads"));
    again.show();
    requireChild<QPushButton>(&again, "okButton")->click();
    QCOMPARE(settings->setting(GlobalSettings::AdSubscriptionUrl),
             settings->defaultSetting(GlobalSettings::AdSubscriptionUrl));
}

// Each group's "..." writes the chosen file into its own edit; a cancelled
// choice leaves the edit alone.
void TestAdSettingDialog::browseButtons_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("prefix");
    // One prefix gives all the names of a row: "headVideo" stands for headVideoGroup,
    // headVideoEdit and headVideoBrowseButton. The dialog's widgets must keep to this pattern.
    for (const char *prefix : {"headVideo", "headSubtitle", "tailSubtitle", "bodySubtitle", "tailVideo", "watermark"})
        QTest::newRow(prefix) << QStringLiteral("%1Group").arg(QLatin1String(prefix)) << QString::fromLatin1(prefix);
}

void TestAdSettingDialog::browseButtons()
{
    QFETCH(QString, group);
    QFETCH(QString, prefix);
    const QString chosen = writeTestFile(m_served->path(), QStringLiteral("chosen/pick.bin"), "x");
    AdSettingDialog dialog;
    dialog.show();
    // An unticked group box disables its children, and a click on a disabled button does nothing.
    requireChild<QGroupBox>(&dialog, group)->setChecked(true);
    auto *edit = requireChild<QLineEdit>(&dialog, prefix + QStringLiteral("Edit"));
    auto *browse = requireChild<QPushButton>(&dialog, prefix + QStringLiteral("BrowseButton"));
    // Has to exist before the click: the file dialog is modal, and click() returns when it is
    // closed.
    ModalAnswerer answers;
    // One name for two clicks: the second dialog finds none left and is cancelled.
    answers.queueFileName(chosen);
    browse->click();
    QCOMPARE(edit->text(), native(chosen));
    browse->click();
    QCOMPARE(edit->text(), native(chosen));
    // Shows that the second click did open a dialog; the unchanged text alone would not prove it.
    QCOMPARE(answers.answered(), QStringList({"QFileDialog", "QFileDialog"}));
}

QTEST_MAIN(TestAdSettingDialog)
#include "tst_adsettingdialog.moc"
