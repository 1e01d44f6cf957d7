/*
 * Checks the media information page at three levels: the functions that format sizes, bit rates,
 * durations and frame times; parseJson, which returns the summary and also sets the frame rate
 * box; and the whole path from a chosen file to the displayed reports. Reports arrive later
 * through reportsShown, so those tests create a spy, set the path and wait. The library stays
 * loaded once used, which makes the order of the tests matter. The last test covers how the tool
 * page creates and reuses this page.
 */
#include "../../../Utils/Media/MediaInfoTestSupport.h"

#include "VideoToolPage/Streams/VideoInfoPage.h"
#include "VideoToolPage/VideoToolPage.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QThreadPool>
#include <QAbstractButton>
#include <QtTest>

using MediaInfoTest::lavfi;
using MediaInfoTest::makeClip;

namespace {

// Wraps the given fields in a report with a single General track. The @ref value becomes the first
// line of the summary, which is why the expected texts begin with /v/a.mkv.
QString generalTrack(const QString &fields)
{
    return QStringLiteral(R"({"media":{"@ref":"/v/a.mkv","track":[{"@type":"General",%1}]}})").arg(fields);
}

} // namespace

// QtTest calls initTestCase ahead of the tests wherever it is declared, then runs the others in
// declaration order. Moving libraryHidden further down would let a test that reads real files load
// the library first, and the hidden name would no longer have an effect.
class TestVideoInfoPage : public QObject
{
    Q_OBJECT

private slots:
    // First, before the library is loaded for good.
    void libraryHidden();
    void initTestCase();
    void prettySizes_data();
    void prettySizes();
    void bitRates_data();
    void bitRates();
    void durations_data();
    void durations();
    void frameDurations_data();
    void frameDurations();
    void summary_data();
    void summary();
    void frameRateFromVideoTrack();
    void reportsOfRealFiles();
    void typedPathShownOnReturn();
    void lateAnswerDropped();
    void madeAtTheTilesFirstClick();

private:
    QString clip(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    QTemporaryDir m_dir;
};

void TestVideoInfoPage::libraryHidden()
{
    MediaInfoLibrary::setFileName(QStringLiteral("libmediainfo-hidden.so.0"));
    // The guard restores the file name even when a failed check returns early; otherwise the later
    // tests would look for the hidden library as well.
    auto back = qScopeGuard([] { MediaInfoLibrary::setFileName(MediaInfoLibrary::defaultFileName()); });
    VideoInfoPage page;
    QSignalSpy shown(&page, &VideoInfoPage::reportsShown);
    page.setVideoPath(QStringLiteral("/nonexistent/a.mkv"));
    QVERIFY(shown.wait(30000));
    const QString text = page.findChild<QTextBrowser *>()->toPlainText();
    // The text starts with a line break because the summary above the heading is empty. The load
    // error takes the place of the detailed report, and the signal is still emitted.
    QCOMPARE(text, QStringLiteral("\n====Detail information====\n"
                                  "The media information library could not be loaded: Unable to load libmediainfo-hidden.so.0"));
    QVERIFY(requireChild<QLabel>(&page, "scanTypeLabel")->text().isEmpty());
}

void TestVideoInfoPage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(makeClip(clip("clip.mkv"), lavfi(QStringLiteral("testsrc2=size=320x240:rate=30:duration=2"))
                                           + QStringList{QStringLiteral("-c:v"), QStringLiteral("libx264")}));
    // The flags turn on interlaced motion estimation and DCT, and -top 1 puts the top field first,
    // so the file is reported as interlaced. The other video clip is progressive, and the tone has
    // no video track at all.
    QVERIFY(makeClip(clip("interlaced.mpg"), lavfi(QStringLiteral("testsrc2=size=320x240:rate=25:duration=1"))
                                                 + QStringList{QStringLiteral("-c:v"), QStringLiteral("mpeg2video"),
                                                               QStringLiteral("-flags"), QStringLiteral("+ilme+ildct"),
                                                               QStringLiteral("-top"), QStringLiteral("1")}));
    QVERIFY(makeClip(clip("tone.m4a"), lavfi(QStringLiteral("sine=frequency=300:duration=1.5"))
                                           + QStringList{QStringLiteral("-c:a"), QStringLiteral("aac")}));
}

void TestVideoInfoPage::prettySizes_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    // Units step by 1024, and a size below that is printed without a unit. The unit is chosen
    // before rounding: 1048575 is still below 1 MiB, so it shows as 1024.0K. G is the largest
    // unit, so 7 * 2^39 bytes, or 3.5 TiB, divided by 2^30 gives 3584.0G.
    QTest::newRow("500") << qint64(500) << "500";
    QTest::newRow("1023") << qint64(1023) << "1023";
    QTest::newRow("1024") << qint64(1024) << "1.0K";
    QTest::newRow("1536") << qint64(1536) << "1.5K";
    QTest::newRow("1 MiB") << qint64(1048576) << "1.0M";
    QTest::newRow("1 MiB less one") << qint64(1048575) << "1024.0K";
    QTest::newRow("1 GiB") << (qint64(1) << 30) << "1.0G";
    QTest::newRow("3.5 TiB in G") << (qint64(7) << 39) << "3584.0G";
}

void TestVideoInfoPage::prettySizes()
{
    QFETCH(qint64, bytes);
    QTEST(prettySize(bytes), "text");
}

void TestVideoInfoPage::bitRates_data()
{
    QTest::addColumn<qint64>("bits");
    QTest::addColumn<QString>("text");
    // Bit rates step by 1000, and the limits belong to the smaller unit: 1000 stays in b/s and
    // 10000000 stays in Kb/s. Kb/s has no decimals, so 1645123 gives 1645, while Mb/s has one.
    QTest::newRow("1000") << qint64(1000) << "1000b/s";
    QTest::newRow("1001") << qint64(1001) << "1Kb/s";
    QTest::newRow("1645123") << qint64(1645123) << "1645Kb/s";
    QTest::newRow("10 million") << qint64(10000000) << "10000Kb/s";
    QTest::newRow("10 million and one") << qint64(10000001) << "10.0Mb/s";
    QTest::newRow("0") << qint64(0) << "0b/s";
}

void TestVideoInfoPage::bitRates()
{
    QFETCH(qint64, bits);
    QTEST(bitRateText(bits), "text");
}

void TestVideoInfoPage::durations_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    // Parts that are zero are left out, so 60 s has neither hours nor seconds. 3725.5 s is 3600 +
    // 2 * 60 + 5 + 0.5. Milliseconds are cut, not rounded: 1.0019 s gives 1. A full day wraps
    // round to zero and gives an empty text, just as zero does.
    QTest::newRow("a minute") << 60.0 << "1Minute";
    QTest::newRow("all parts") << 3725.5 << "1Hour2Minute5Second500millisecond";
    QTest::newRow("zero") << 0.0 << "";
    QTest::newRow("milliseconds cut") << 1.0019 << "1Second1millisecond";
    QTest::newRow("24 hours") << 86400.0 << "";
    QTest::newRow("two hours") << 7200.0 << "2Hour";
}

void TestVideoInfoPage::durations()
{
    QFETCH(double, seconds);
    QTEST(durationText(seconds), "text");
}

void TestVideoInfoPage::frameDurations_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("ms");
    // The result is 1000 / rate rounded to whole milliseconds: 1000 / 23.976 is 41.7, so 42, and
    // 1000 / 29.97 is 33.4, so 33. A rate that is empty, not a number or out of range falls back
    // to 40 ms, the frame time at 25 frames a second; 1000 is still accepted, while 1001 and 0.5
    // are not.
    QTest::newRow("23.976") << "23.976" << 42;
    QTest::newRow("25") << "25" << 40;
    QTest::newRow("29.97") << "29.97" << 33;
    QTest::newRow("59.94") << "59.94" << 17;
    QTest::newRow("60") << "60" << 17;
    QTest::newRow("8: a half rounds up") << "8" << 125;
    QTest::newRow("1000") << "1000" << 1;
    QTest::newRow("empty") << "" << 40;
    QTest::newRow("text") << "fast" << 40;
    QTest::newRow("0.5") << "0.5" << 40;
    QTest::newRow("1001") << "1001" << 40;
}

void TestVideoInfoPage::frameDurations()
{
    QFETCH(QString, rate);
    QTEST(frameDurationMs(rate), "ms");
}

void TestVideoInfoPage::summary_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("summary");
    // Text that isn't JSON, such as a load error, and JSON without a media object both give an
    // empty summary.
    QTest::newRow("not json") << "Unable to load libmediainfo.so.0" << "";
    QTest::newRow("no media") << R"({"creatingLibrary":{}})" << "";
    QTest::newRow("file size") << generalTrack(R"("FileSize":"1536")") << "/v/a.mkv\nFileSize:1.5KB";
    // The fields are given in a different order from the lines expected, which shows that the
    // summary has its own fixed order. The trailing B of the size is added by the summary, not by
    // prettySize.
    QTest::newRow("in order") << generalTrack(R"("Duration":"60.000","FileSize":"500","OverallBitRate":"1001","Format":"Matroska")")
                              << "/v/a.mkv\nFormat:Matroska\nOverallBitRate:1Kb/s\nFileSize:500B\nTime:1Minute";
    // A duration of zero keeps its line but has no text after the colon, unlike a missing
    // duration, which has no line at all.
    QTest::newRow("zero duration") << generalTrack(R"("Duration":"0.000")") << "/v/a.mkv\nTime:";
    // Each General track adds its lines under the one path, and the Audio track between them adds
    // nothing.
    QTest::newRow("two general tracks")
        << R"({"media":{"@ref":"x","track":[{"@type":"General","Format":"A"},{"@type":"Audio","Format":"AAC"},{"@type":"General","Format":"B"}]}})"
        << "x\nFormat:A\nFormat:B";
}

void TestVideoInfoPage::summary()
{
    QFETCH(QString, json);
    VideoInfoPage page;
    QTEST(page.parseJson(json), "summary");
}

void TestVideoInfoPage::frameRateFromVideoTrack()
{
    VideoInfoPage page;
    auto *fps = requireChild<QComboBox>(&page, "fpsCombo");
    auto *description = requireChild<QLabel>(&page, "fpsDescLabel");
    QCOMPARE(fps->currentText(), QStringLiteral("23.976"));
    // The spaces around the number keep it from matching inside a longer one such as 142.
    QVERIFY(description->text().contains(QLatin1String(" 42 ")));

    // Called for its side effect, so the returned summary is ignored. A rate of 50 gives 1000 / 50
    // = 20 ms in the description.
    page.parseJson(R"({"media":{"@ref":"x","track":[{"@type":"Video","FrameRate":"50.000"}]}})");
    QCOMPARE(fps->currentText(), QStringLiteral("50.000"));
    QVERIFY(description->text().contains(QLatin1String(" 20 ")));
    // No video track: the rate stays.
    page.parseJson(R"({"media":{"@ref":"x","track":[{"@type":"Audio"}]}})");
    QCOMPARE(fps->currentText(), QStringLiteral("50.000"));
    // A video track without a rate empties it, and one frame is 40 ms.
    page.parseJson(R"({"media":{"@ref":"x","track":[{"@type":"Video"}]}})");
    QCOMPARE(fps->currentText(), QString());
    QVERIFY(description->text().contains(QLatin1String(" 40 ")));
}

void TestVideoInfoPage::reportsOfRealFiles()
{
    VideoInfoPage page;
    auto *stack = requireChild<QStackedWidget>(&page, "mediaInfoStackedWidget");
    auto *scanType = requireChild<QLabel>(&page, "scanTypeLabel");
    QCOMPARE(stack->currentIndex(), 0);
    QSignalSpy shown(&page, &VideoInfoPage::reportsShown);

    page.setVideoPath(clip("interlaced.mpg"));
    // The page switches from the first view to the second within setVideoPath itself, before any
    // report is there.
    QCOMPARE(stack->currentIndex(), 1);
    QCOMPARE(requireChild<QLineEdit>(&page, "videoPathEdit")->text(), clip("interlaced.mpg"));
    QVERIFY(shown.wait(30000));
    QCOMPARE(scanType->text(), QStringLiteral("Interlaced"));
    const QString text = page.findChild<QTextBrowser *>()->toPlainText();
    QVERIFY2(text.startsWith(clip("interlaced.mpg") + QLatin1String("\nFormat:MPEG-PS")), qPrintable(text.left(300)));
    QVERIFY(text.contains(QLatin1String("====Detail information====")));
    QVERIFY(text.contains(QLatin1String("Scan type")));
    QCOMPARE(requireChild<QComboBox>(&page, "fpsCombo")->currentText(), QStringLiteral("25.000"));

    // An audio file names no scan type: the label keeps the previous one.
    page.setVideoPath(clip("tone.m4a"));
    QVERIFY(shown.wait(30000));
    QCOMPARE(scanType->text(), QStringLiteral("Interlaced"));
    QCOMPARE(requireChild<QComboBox>(&page, "fpsCombo")->currentText(), QStringLiteral("25.000"));

    page.setVideoPath(clip("clip.mkv"));
    QVERIFY(shown.wait(30000));
    QCOMPARE(scanType->text(), QStringLiteral("Progressive"));
    QCOMPARE(requireChild<QComboBox>(&page, "fpsCombo")->currentText(), QStringLiteral("30.000"));
}

// A path typed into the field and Return: that file's reports, as if browsed.
void TestVideoInfoPage::typedPathShownOnReturn()
{
    VideoInfoPage page;
    QSignalSpy shown(&page, &VideoInfoPage::reportsShown);
    auto *edit = requireChild<QLineEdit>(&page, "videoPathEdit");
    QTest::keyClicks(edit, clip("clip.mkv"));
    // Typing alone must not start a report; otherwise each key would ask for a path that is only
    // partly entered.
    QCOMPARE(shown.count(), 0);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(shown.wait(30000));
    QCOMPARE(shown.first().first().toString(), clip("clip.mkv"));
    const QString text = page.findChild<QTextBrowser *>()->toPlainText();
    QVERIFY2(text.startsWith(clip("clip.mkv") + QLatin1String("\nFormat:Matroska")), qPrintable(text.left(300)));
}

void TestVideoInfoPage::lateAnswerDropped()
{
    VideoInfoPage page;
    QSignalSpy shown(&page, &VideoInfoPage::reportsShown);
    page.setVideoPath(clip("interlaced.mpg"));
    page.setVideoPath(clip("tone.m4a"));
    QVERIFY(shown.wait(30000));
    // The first file's work may still be running when the second one's reports appear. Draining
    // the pool and the posted events lets a late answer arrive, so that the count of one means it
    // was dropped.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.first().first().toString(), clip("tone.m4a"));
    // On a new page the label is empty and the audio file doesn't set it, so any text here could
    // only come from the interlaced file.
    QVERIFY(requireChild<QLabel>(&page, "scanTypeLabel")->text().isEmpty());
    QVERIFY(page.findChild<QTextBrowser *>()->toPlainText().startsWith(clip("tone.m4a")));
}

void TestVideoInfoPage::madeAtTheTilesFirstClick()
{
    VideoToolPage tools;
    // The page is created on demand, so the pointer is null until the tile is clicked.
    QVERIFY(!tools.videoInfoPage());
    requireChild<QAbstractButton>(&tools, "videoInfoTile")->click();
    VideoInfoPage *page = tools.videoInfoPage();
    QVERIFY(page);
    QVERIFY(page->isVisible());
    // With no parent, the page is a window of its own and Qt's parent ownership doesn't delete it.
    QVERIFY(!page->parent());
    QCOMPARE(page->size(), QSize(1209, 754));
    QVERIFY(page->windowFlags() & Qt::Dialog);
    // Closing only hides the page. The second click must show the same object again, so a pointer
    // taken earlier stays valid.
    page->close();
    requireChild<QAbstractButton>(&tools, "videoInfoTile")->click();
    QCOMPARE(tools.videoInfoPage(), page);
    QVERIFY(page->isVisible());
}

int main(int argc, char **argv)
{
    // Takes the place of QTEST_MAIN: the helper receives the test class and the application type,
    // and its result becomes the exit code. QApplication is needed because the tests create
    // widgets.
    return MediaInfoTest::runUnderCLocale<TestVideoInfoPage, QApplication>(argc, argv);
}

#include "tst_videoinfopage.moc"
