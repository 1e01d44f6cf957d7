// Quick video making from the editing page: the tab switch comes first, an
// SRT document goes on as a styled ASS copy beside it, and a copy that
// cannot be written hands nothing on.
#include "../PageTestMain.h"
#include "Core/GlobalSettings.h"
#include "MainWindow.h"
#include "SubtitleEditPage/Shell/PageActionTable.h"
#include "SubtitleEditPage/Files/PageFileCommands.h"
#include "SubtitleEditPage/Files/PageRapidVideoMake.h"
#include "SubtitleEditPage/Files/PageSubtitleFiles.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "VideoMakingPage/VideoMakingPage.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QByteArray kSrt = "1\n00:00:01,000 --> 00:00:02,000\nfirst\n\n2\n00:00:03,000 --> 00:00:04,000\nsecond\n\n";
const QByteArray kAss = "[Script Info]\nScriptType: v4.00+\n\n[Events]\nFormat: Layer, Start, End, Style, Name, "
                        "MarginL, MarginR, MarginV, Effect, Text\n"
                        "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,first\n";

} // namespace

// Runs the hand-over on a real page whose subtitle and video sit in a temporary folder. init() and
// cleanup() run around each data row, so a copy left by one row cannot take the name the next one
// expects.
class TestPageRapidVideoMake : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void handsOverAfterTheTabSwitch_data();
    void handsOverAfterTheTabSwitch();
    void unwritableCopyHandsNothingOn();
    void firstRequestBuildsTheTab();

private:
    void open(const QString &path);

    std::unique_ptr<QTemporaryDir> m_dir;
    SubtitleEditPage *m_page = nullptr;
};

void TestPageRapidVideoMake::init()
{
    m_dir.reset(new QTemporaryDir);
    GlobalSettings::instance()->setSetting(GlobalSettings::UserDataPath, m_dir->filePath("user data"));
    m_page = new SubtitleEditPage;
}

void TestPageRapidVideoMake::cleanup()
{
    // The page goes first, while the folder it works in still exists; resetting m_dir deletes that
    // folder.
    delete m_page;
    m_page = nullptr;
    m_dir.reset();
}

// Gives the page both files that a request carries. The video is a few bytes of text, which is
// enough because these tests compare its path.
void TestPageRapidVideoMake::open(const QString &path)
{
    PageSubtitleFiles *files = m_page->findChild<PageFileCommands *>()->files();
    QVERIFY(files->loadSubtitleFromFile(path, QString(), nullptr));
    m_page->setCurrentVideoFile(writeTestFile(m_dir->path(), "clip.mp4", "not probed here"));
}

// With copyTaken a file already lies under the copy's usual name, so film.srt has to go on as
// "film-convert (1).ass". An ASS document goes on under its own name.
void TestPageRapidVideoMake::handsOverAfterTheTabSwitch_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("copyTaken");
    QTest::addColumn<QString>("handedName");
    QTest::newRow("srt") << "film.srt" << kSrt << false << "film-convert.ass";
    QTest::newRow("srt, copy name taken") << "film.srt" << kSrt << true << "film-convert (1).ass";
    QTest::newRow("ass as it is") << "film.ass" << kAss << false << "film.ass";
}

void TestPageRapidVideoMake::handsOverAfterTheTabSwitch()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, copyTaken);
    QFETCH(QString, handedName);
    const QString subtitle = writeTestFile(m_dir->path(), name, bytes);
    if (copyTaken)
        writeTestFile(m_dir->path(), "film-convert.ass", "earlier");
    open(subtitle);
    QSignalSpy tabs(m_page, &SubtitleEditPage::switchTab);
    QSignalSpy requests(m_page, &SubtitleEditPage::rapidVideoMakeRequested);
    // Both spies are in place before the call, since the tab switch is emitted during it. The
    // request can be counted only once QTRY_COMPARE lets the event loop run.
    QVERIFY(m_page->actions()->invoke("rapidVideoMake"));
    // The tab switches at once; the files follow from the event loop.
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(tabs.at(0).at(0).toInt(), 3);
    QCOMPARE(requests.count(), 0);
    QTRY_COMPARE(requests.count(), 1);
    const QString handed = requests.at(0).at(1).toString();
    QCOMPARE(QDir::fromNativeSeparators(handed), m_dir->filePath(handedName));
    QCOMPARE(requests.at(0).at(0).toString(), m_page->currentVideoFile());
    // A taken name is stepped round, not overwritten: the earlier file keeps its bytes.
    if (copyTaken) {
        QFile earlier(m_dir->filePath("film-convert.ass"));
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("earlier"));
    }
    QFile copy(handed);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    const QByteArray text = copy.readAll();
    if (name.endsWith(QLatin1String(".srt"))) {
        // A converted copy starts with the UTF-8 byte order mark and has to hold the second cue
        // too. The ASS document is compared whole, so not even a mark may be added to it.
        QVERIFY(text.startsWith("\xEF\xBB\xBF[Script Info]"));
        QVERIFY(text.contains("second"));
    } else {
        QCOMPARE(text, kAss);
    }
}

void TestPageRapidVideoMake::unwritableCopyHandsNothingOn()
{
    // A folder of its own, since open() puts the clip into m_dir, which has to outlast the
    // removal. It is removed only after loading, so the page holds a subtitle beside which no copy
    // can be created.
    const QString folder = m_dir->filePath("gone");
    const QString subtitle = writeTestFile(folder, "film.srt", kSrt);
    open(subtitle);
    QVERIFY(QDir(folder).removeRecursively());
    QSignalSpy requests(m_page, &SubtitleEditPage::rapidVideoMakeRequested);
    QVERIFY(m_page->actions()->invoke("rapidVideoMake"));
    QMessageBox *box = nullptr;
    // The assignment sits inside the polled condition, so the search is repeated until the box, a
    // child of the page, is up.
    QTRY_VERIFY((box = m_page->findChild<QMessageBox *>()) && box->isVisible());
    QVERIFY2(box->text().contains(QStringLiteral("film-convert.ass")), qPrintable(box->text()));
    box->button(QMessageBox::Ok)->click();
    QTest::qWait(50);
    QCOMPARE(requests.count(), 0);
    QVERIFY(!QFileInfo::exists(folder));
}

// The making page does not exist when the first signal is emitted, yet it has to show the paths of
// that very request. The second request must reach the same page and not build another.
void TestPageRapidVideoMake::firstRequestBuildsTheTab()
{
    MainWindow window;
    SubtitleEditPage *page = window.subtitleEditPage();
    QVERIFY(!window.findChild<VideoMakingPage *>());
    emit page->rapidVideoMakeRequested(QStringLiteral("/v/one.mp4"), QStringLiteral("/v/one.ass"));
    auto *making = window.findChild<VideoMakingPage *>();
    QVERIFY(making);
    QCOMPARE(making->findChild<QLineEdit *>("videoPathEdit")->text(), QStringLiteral("/v/one.mp4"));
    QCOMPARE(making->findChild<QLineEdit *>("subtitlePathEdit")->text(), QStringLiteral("/v/one.ass"));
    // Later requests reach the built tab through its own connection.
    emit page->rapidVideoMakeRequested(QStringLiteral("/v/two.mp4"), QStringLiteral("/v/two.ass"));
    QCOMPARE(making->findChild<QLineEdit *>("videoPathEdit")->text(), QStringLiteral("/v/two.mp4"));
    QCOMPARE(window.findChildren<VideoMakingPage *>().size(), 1);
    // Probing may still be running; the test waits for it before the local window is destroyed.
    QTRY_VERIFY(!making->isProbing());
}

KESTRANE_PAGE_TEST_MAIN(TestPageRapidVideoMake)
#include "tst_pagerapidvideomake.moc"
