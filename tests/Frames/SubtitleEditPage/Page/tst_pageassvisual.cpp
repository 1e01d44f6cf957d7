// The page's visual ASS tools on a real page with a real player over a clip
// made by ffmpeg: the frame screenshot arrives by callback, and only our own
// shot in the data folder is ever replaced.
#include "PageTestMain.h"
#include "../../../RoruRidero/PlayerTestClips.h"

#include "Core/Common.h"
#include "Core/GlobalSettings.h"
#include "RoruRidero/MpvWidget.h"
#include "RoruRidero/RoruRidero.h"
#include "SubtitleEditPage/PageAssVisual.h"
#include "SubtitleEditPage/PageOpenRequests.h"
#include "SubtitleEditPage/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Upper limit in milliseconds for one wait; a wait ends as soon as its condition holds.
constexpr int kWaitMs = 30000;

// A file that can't be opened reads as empty. The kept files have content, so a deleted one fails
// the comparison just as a changed one does.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a shot handed back.
struct Shot
{
    // Counted rather than flagged, so an answer given twice can be told from one given once.
    int calls = 0;
    QImage picture;
    QString path;
};

} // namespace

class TestPageAssVisual : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void screenshotKeepsOtherFiles_data();
    void screenshotKeepsOtherFiles();
    void screenshotWithoutVideoAnswersEmpty();

private:
    void takeShot(SubtitleEditPage *page, Shot *shot);

    QTemporaryDir m_dir;
    PlayerTestClips::Clips m_clips;
    // One page and player serve the rows of the screenshot test, so the clip is opened once and
    // stays open.
    std::unique_ptr<SubtitleEditPage> m_page;
};

void TestPageAssVisual::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Set before the page is created, so that the data folder, and with it the screenshot folder,
    // lies inside the temporary directory and not in the user's own.
    GlobalSettings::instance()->setSetting(GlobalSettings::UserDataPath, m_dir.filePath("user"));
    const QString error = PlayerTestClips::makeClips(m_dir.path(), &m_clips);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    m_page = std::make_unique<SubtitleEditPage>();
    // The null audio output lets the player run on a machine without a sound device.
    m_page->player()->mpv()->SetOption(QStringLiteral("ao"), QStringLiteral("null"));
    m_page->player()->setHwDecEnabled(false);
    m_page->resize(1280, 800);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestPageAssVisual::cleanupTestCase()
{
    m_page.reset();
}

// Requests a shot and runs the event loop until it is answered. The callback keeps the pointer, so
// the Shot must outlive the wait; both callers hold it on their own stack.
void TestPageAssVisual::takeShot(SubtitleEditPage *page, Shot *shot)
{
    page->assVisual()->screenShotForAss(this, [shot](const QImage &picture, const QString &path) {
        ++shot->calls;
        shot->picture = picture;
        shot->path = path;
    });
    // Never answered inside the call: the caller may still be setting up.
    QCOMPARE(shot->calls, 0);
    QTRY_COMPARE_WITH_TIMEOUT(shot->calls, 1, kWaitMs);
}

void TestPageAssVisual::screenshotKeepsOtherFiles_data()
{
    QTest::addColumn<QString>("layout");
    // True where a picture is expected, false where the request must be refused with a warning, a
    // null picture and an empty path.
    QTest::addColumn<bool>("shot");
    QTest::newRow("no folder yet") << "none" << true;
    QTest::newRow("our old shot beside a stranger's file") << "plain" << true;
    QTest::newRow("a link to a folder of files") << "link" << false;
    QTest::newRow("a link in place of our shot") << "shotlink" << false;
}

void TestPageAssVisual::screenshotKeepsOtherFiles()
{
    QFETCH(QString, layout);
    QFETCH(bool, shot);
    if (!m_page->player()->isOpen()) {
        QSignalSpy played(m_page->player(), &RoruRidero::played);
        QVERIFY(m_page->openRequests()->openFile(m_clips.fps25));
        // Waits for the paused state too, so the shot is taken from a still frame.
        QTRY_VERIFY_WITH_TIMEOUT(!played.isEmpty() && m_page->player()->isPaused(), kWaitMs);
    }
    const QString folder = PageAssVisual::screenshotFolder();
    QCOMPARE(QFileInfo(folder).path(), QDir::toNativeSeparators(Common::appDataPath()));
    // The order matters after a "link" row: QFile::remove() takes away the link itself and not its
    // target. On a real folder it fails, and the next line clears the folder with its content.
    QFile::remove(folder);
    QDir(folder).removeRecursively();
    QTemporaryDir elsewhere;
    QMap<QString, QByteArray> kept;
    if (layout == "plain") {
        writeTestFile(folder, "screenshot.jpg", "last time's shot");
        // writeTestFile() returns the path it wrote, which becomes the key under which the
        // expected bytes are checked later.
        kept.insert(writeTestFile(folder, "stranger.txt", "someone's"), "someone's");
    } else if (layout == "link") {
        kept.insert(writeTestFile(elsewhere.path(), "screenshot.jpg", "their picture"), "their picture");
        kept.insert(writeTestFile(elsewhere.path(), "holiday.jpg", "their holiday"), "their holiday");
        // Here the whole folder is a link, and the target even holds a screenshot.jpg that a
        // careless write would replace.
        QVERIFY(QFile::link(elsewhere.path(), folder));
    } else if (layout == "shotlink") {
        kept.insert(writeTestFile(elsewhere.path(), "mine.jpg", "their picture"), "their picture");
        QVERIFY(QDir().mkpath(folder));
        // Here the folder is real and just the shot's own name is a link, so writing through it
        // would overwrite mine.jpg.
        QVERIFY(QFile::link(elsewhere.filePath("mine.jpg"), PageAssVisual::screenshotPath()));
    }
    // The names are compared as well as the bytes, to catch a file added to the linked folder.
    const QStringList before = QDir(elsewhere.path()).entryList(QDir::Files);

    Shot answer;
    // Must come before the shot. QTest also fails the test if the announced warning never arrives,
    // so the refusal has to be logged.
    if (!shot)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Screenshot folder refused"));
    takeShot(m_page.get(), &answer);
    QCOMPARE(answer.picture.isNull(), !shot);
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        QCOMPARE(fileBytes(it.key()), it.value());
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files), before);
    if (!shot) {
        QVERIFY(answer.path.isEmpty());
        return;
    }
    QCOMPARE(answer.path, PageAssVisual::screenshotPath());
    QCOMPARE(m_page->assVisual()->screenshotFile(), answer.path);
    // The frame of the 320 x 240 clip, read from the file the player wrote.
    QCOMPARE(answer.picture.size(), QSize(320, 240));
    // Loaded again from disk, so the file itself must be a complete picture and not just the image
    // handed to the callback.
    QCOMPARE(QImage(answer.path).size(), QSize(320, 240));
    QVERIFY(!QFileInfo(answer.path).isSymLink());
}

void TestPageAssVisual::screenshotWithoutVideoAnswersEmpty()
{
    // A page of its own, since the shared one may already have a video open.
    SubtitleEditPage page;
    Shot answer;
    takeShot(&page, &answer);
    QVERIFY(answer.picture.isNull());
    QVERIFY(answer.path.isEmpty());
    // A caller gone before the answer is skipped; the others still get theirs.
    auto gone = std::make_unique<QObject>();
    int goneCalls = 0;
    page.assVisual()->screenShotForAss(gone.get(), [&goneCalls](const QImage &, const QString &) { ++goneCalls; });
    // Destroyed before the event loop runs again, so the request is still waiting when its context
    // object goes.
    gone.reset();
    Shot later;
    // By the time this later request is answered, the earlier one has had its turn, which gives
    // the zero count below its meaning.
    takeShot(&page, &later);
    QCOMPARE(goneCalls, 0);
}

int main(int argc, char **argv)
{
    // Runs before QApplication is created, so the environment is in place when the application
    // starts.
    PlayerTestClips::prepareEnvironment();
    QApplication app(argc, argv);
    TestPageAssVisual test;
    return PageTest::run(&test, argc, argv);
}

#include "tst_pageassvisual.moc"
