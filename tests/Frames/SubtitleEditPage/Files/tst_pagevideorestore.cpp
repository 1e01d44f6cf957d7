#include "../PageTestMain.h"
#include "TestSupport.h"
#include "../../../RoruRidero/PlayerTestClips.h"
#include "../ModalAnswerer.h"

#include "Core/GlobalSettings.h"
#include "Core/LocalStorage.h"
#include "RoruRidero/MpvWidget.h"
#include "RoruRidero/RoruRidero.h"
#include "Subtitle/SubtitleSafetyFiles.h"
#include "Media/TimelineImageMaker.h"
#include "SubtitleEditPage/Shell/PageActionTable.h"
#include "SubtitleEditPage/Files/PageFileCommands.h"
#include "SubtitleEditPage/Files/PageOpenRequests.h"
#include "SubtitleEditPage/Files/PageStartRequests.h"
#include "SubtitleEditPage/Player/PageTimelineFeed.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "Timeline/AxisContainer.h"
#include "Timeline/AxisPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using K = GlobalSettings;

namespace {

constexpr int kWaitMs = 60000;

// A clip of `seconds` with a small picture and two audio streams (a tone and
// noise), so a restored position far into it can be seen and either stream
// drawn; empty with the reason in *error when ffmpeg fails.
QString makeClip(const QString &path, int seconds, QString *error)
{
    const QString d = QString::number(seconds);
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-f", "lavfi", "-i", "testsrc=s=96x64:r=25:d=" + d, "-f", "lavfi", "-i",
                  "sine=frequency=440:duration=" + d, "-f", "lavfi", "-i", "anoisesrc=a=0.3:d=" + d, "-map", "0",
                  "-map", "1", "-map", "2", "-c:v", "mpeg4", "-g", "25", "-c:a", "flac", "-shortest", "-y", path});
    if (!ffmpeg.waitForFinished(kWaitMs) || ffmpeg.exitCode() != 0) {
        *error = QString::fromLocal8Bit(ffmpeg.readAllStandardError());
        return QString();
    }
    return path;
}

} // namespace

// The page with real clips and projects: a reopened project returns to its
// row and, once its video plays, to its position, and the strip over the
// timeline draws the chosen track's pictures through the real programs.
class TestPageVideoRestore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void restoreSelectsTheRowAndSeeksOnce();
    void closeBeforePlaybackDropsTheSeek_data();
    void closeBeforePlaybackDropsTheSeek();
    void secondProjectSeeksToItsOwnPosition_data();
    void secondProjectSeeksToItsOwnPosition();
    void feedDrawsBothPictures();
    void feedFailingProgramIsToldAndStripStays();
    void feedSecondVideoLandsNoOldPicture();

private:
    int addProject(const QString &name, const QString &video, const QByteArray &progress);
    void openProject(int id);
    void waitUntilLoaded();

    QTemporaryDir m_dir;
    QString m_long;
    QString m_other;
    SubtitleEditPage *m_page = nullptr;
    ModalAnswerer *m_answers = nullptr;
};

void TestPageVideoRestore::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString error;
    m_long = makeClip(m_dir.filePath(QStringLiteral("long clip.mkv")), 16, &error);
    QVERIFY2(!m_long.isEmpty(), qPrintable(error));
    m_other = makeClip(m_dir.filePath(QStringLiteral("other clip.mkv")), 8, &error);
    QVERIFY2(!m_other.isEmpty(), qPrintable(error));
    K::instance()->init();
    QVERIFY(K::instance()->storage());
    K::instance()->setSetting(K::UserDataPath, m_dir.filePath(QStringLiteral("user")));
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("user"))));
    // The programs the feed runs: our audiowaveform first, then the system's ffmpeg.
    qputenv("PATH", QByteArray(KESTRANE_BIN_DIR) + ':' + qgetenv("PATH"));
}

void TestPageVideoRestore::init()
{
    K::instance()->setSetting(K::UseAudioPts, QStringLiteral("0"));
    // The frame index dialog closes itself; every other question is accepted.
    m_answers = new ModalAnswerer(ModalAnswerer::Accept);
    m_answers->leaveAlone("LoadFrameInfoProgressDialog");
    m_page = new SubtitleEditPage;
    m_page->player()->mpv()->SetOption(QStringLiteral("ao"), QStringLiteral("null"));
    m_page->player()->setHwDecEnabled(false);
    m_page->resize(1280, 800);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
}

void TestPageVideoRestore::cleanup()
{
    m_page->setProjectModified(false);
    delete m_page;
    m_page = nullptr;
    delete m_answers;
    m_answers = nullptr;
}

int TestPageVideoRestore::addProject(const QString &name, const QString &video, const QByteArray &progress)
{
    QString lines;
    for (int i = 0; i < 10; ++i)
        lines += QStringLiteral("%1\n00:00:%2,000 --> 00:00:%2,900\n%3 %1\n\n").arg(i + 1).arg(i, 2, 10, QLatin1Char('0')).arg(name);
    LocalStorage::OfflineProject project;
    project.name = name;
    project.subtitle_file = writeTestFile(m_dir.path(), name + QStringLiteral(".srt"), lines.toUtf8());
    project.video_file = QDir::toNativeSeparators(video);
    project.last_modified_time = QDateTime::currentDateTime();
    const int id = K::instance()->storage()->addOfflineProject(project);
    const QString progressFile = SubtitleSafetyFiles::progressPath(K::instance()->setting(K::UserDataPath), id);
    writeTestFile(QFileInfo(progressFile).absolutePath(), QFileInfo(progressFile).fileName(), progress);
    return id;
}

void TestPageVideoRestore::openProject(int id)
{
    m_page->startRequests()->openProjectRequested(QString::number(id));
    QCOMPARE(m_page->currentProjectId(), id);
}

void TestPageVideoRestore::waitUntilLoaded()
{
    QTRY_VERIFY_WITH_TIMEOUT(m_page->player()->totalTime() > 0 && m_page->player()->isPaused(), kWaitMs);
}

// "12345 7": row 7 is current at once, the first playback goes to 12.345 s,
// and a later playback from elsewhere is not pulled back there.
void TestPageVideoRestore::restoreSelectsTheRowAndSeeksOnce()
{
    openProject(addProject(QStringLiteral("film"), m_long, "12345 7"));
    QCOMPARE(m_page->table()->currentIndex().row(), 7);
    QCOMPARE(m_page->currentVideoFile(), QDir::toNativeSeparators(m_long));
    waitUntilLoaded();
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(m_page->player()->currentTime() - 12345) < 100, kWaitMs);

    QVERIFY(!m_page->findChild<PageFileCommands *>()->restorePending());
    // The player's next report of playing (here a file opened in it
    // directly, past the page) seeks nowhere.
    QSignalSpy played(m_page->player(), &RoruRidero::played);
    m_page->player()->open(m_other);
    QTRY_VERIFY_WITH_TIMEOUT(!played.isEmpty() && m_page->player()->isPaused(), kWaitMs);
    QTest::qWait(500);
    QVERIFY2(m_page->player()->currentTime() < 1000, qPrintable(QString::number(m_page->player()->currentTime())));
}

void TestPageVideoRestore::closeBeforePlaybackDropsTheSeek_data()
{
    QTest::addColumn<QString>("close");
    QTest::newRow("video closed") << "onCloseVideoClicked";
    QTest::newRow("project closed") << "queryCloseProject";
}

// Closed before the video reported playing: a video opened afterwards
// starts where it starts, not at the old project's position.
void TestPageVideoRestore::closeBeforePlaybackDropsTheSeek()
{
    QFETCH(QString, close);
    openProject(addProject(QStringLiteral("closed early"), m_long, "12345 7"));
    QVERIFY(m_page->actions()->invoke(close.toLatin1().constData()));
    QVERIFY(m_page->currentVideoFile().isEmpty());

    QVERIFY(m_page->openRequests()->openFile(m_long));
    waitUntilLoaded();
    QTest::qWait(500);
    QVERIFY2(m_page->player()->currentTime() < 1000, qPrintable(QString::number(m_page->player()->currentTime())));
}

void TestPageVideoRestore::secondProjectSeeksToItsOwnPosition_data()
{
    QTest::addColumn<QByteArray>("progress");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("timeMs");
    QTest::newRow("its own position") << QByteArray("3000 2") << 2 << 3000;
    QTest::newRow("no position of its own") << QByteArray() << -1 << 0;
}

// A second project opened before the first one's video played: only its
// own position is sought (none when it has none), never the first one's.
void TestPageVideoRestore::secondProjectSeeksToItsOwnPosition()
{
    QFETCH(QByteArray, progress);
    QFETCH(int, row);
    QFETCH(int, timeMs);
    openProject(addProject(QStringLiteral("first"), m_long, "12345 7"));
    openProject(addProject(QStringLiteral("second"), m_other, progress));
    if (row >= 0)
        QCOMPARE(m_page->table()->currentIndex().row(), row);
    QCOMPARE(m_page->currentVideoFile(), QDir::toNativeSeparators(m_other));
    waitUntilLoaded();
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(m_page->player()->currentTime() - timeMs) < 100, kWaitMs);
    QTest::qWait(500);
    QVERIFY2(qAbs(m_page->player()->currentTime() - timeMs) < 100,
             qPrintable(QString::number(m_page->player()->currentTime())));
}

void TestPageVideoRestore::feedDrawsBothPictures()
{
    auto *feed = m_page->findChild<PageTimelineFeed *>(QStringLiteral("pageTimelineFeed"));
    QVERIFY(feed);
    QSignalSpy messages(feed, &PageTimelineFeed::message);
    openProject(addProject(QStringLiteral("waves"), m_long, "0 0"));
    QComboBox *tracks = feed->audioTrackCombo();
    QTRY_COMPARE_WITH_TIMEOUT(tracks->count(), 2, kWaitMs);
    tracks->setCurrentIndex(1);
    AxisPanel *panel = m_page->findChild<AxisContainer *>()->panel();
    feed->generateButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!feed->maker()->isRunning(), kWaitMs);
    QVERIFY(panel->isWavesLoaded());
    QVERIFY(panel->isSpectrumLoaded());
    QVERIFY(feed->strip()->isHidden());
    QCOMPARE(messages.last().at(0).toString(), feed->tr("Waveform generation success"));

    // Closing the video takes the pictures and brings the strip back.
    QVERIFY(m_page->actions()->invoke("onCloseVideoClicked"));
    QVERIFY(!panel->isWavesLoaded() && !panel->isSpectrumLoaded());
    QVERIFY(!feed->strip()->isHidden());
    QCOMPARE(tracks->count(), 0);
}

// A waveform program that exits 1 is told, the spectrum still lands, and the
// strip stays for another try.
void TestPageVideoRestore::feedFailingProgramIsToldAndStripStays()
{
    QTemporaryDir fakes;
    writeTestFile(fakes.path(), QStringLiteral("audiowaveform"), "#!/bin/sh\nexit 1\n");
    QFile::setPermissions(fakes.filePath(QStringLiteral("audiowaveform")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", fakes.path().toLocal8Bit() + ':' + oldPath);
    auto *feed = m_page->findChild<PageTimelineFeed *>(QStringLiteral("pageTimelineFeed"));
    QSignalSpy messages(feed, &PageTimelineFeed::message);
    openProject(addProject(QStringLiteral("broken waves"), m_other, "0 0"));
    QTRY_COMPARE_WITH_TIMEOUT(feed->audioTrackCombo()->count(), 2, kWaitMs);
    feed->generateButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!feed->maker()->isRunning(), kWaitMs);
    qputenv("PATH", oldPath);
    AxisPanel *panel = m_page->findChild<AxisContainer *>()->panel();
    QVERIFY(!panel->isWavesLoaded());
    QVERIFY(panel->isSpectrumLoaded());
    QVERIFY(!feed->strip()->isHidden());
    QCOMPARE(messages.last().at(0).toString(), feed->tr("Waveform generation failure"));
}

// Another video while the pictures are drawn: the old drawing is stopped
// and none of its pictures reaches the timeline.
void TestPageVideoRestore::feedSecondVideoLandsNoOldPicture()
{
    auto *feed = m_page->findChild<PageTimelineFeed *>(QStringLiteral("pageTimelineFeed"));
    openProject(addProject(QStringLiteral("drawn"), m_long, "0 0"));
    QTRY_COMPARE_WITH_TIMEOUT(feed->audioTrackCombo()->count(), 2, kWaitMs);
    AxisPanel *panel = m_page->findChild<AxisContainer *>()->panel();
    QSignalSpy waves(feed->maker(), &TimelineImageMaker::wavesImageReady);
    QSignalSpy spectrum(feed->maker(), &TimelineImageMaker::spectrumImageReady);
    feed->generateButton()->click();
    QVERIFY(feed->maker()->isRunning());
    openProject(addProject(QStringLiteral("next"), m_other, "0 0"));
    QVERIFY(!feed->maker()->isRunning());
    QTRY_COMPARE_WITH_TIMEOUT(feed->audioTrackCombo()->count(), 2, kWaitMs);
    QTest::qWait(3000);
    QCOMPARE(waves.size() + spectrum.size(), 0);
    QVERIFY(!panel->isWavesLoaded() && !panel->isSpectrumLoaded());
    QVERIFY(!feed->strip()->isHidden());
}

int main(int argc, char **argv)
{
    PlayerTestClips::prepareEnvironment();
    QApplication app(argc, argv);
    TestPageVideoRestore test;
    return PageTest::run(&test, argc, argv);
}

#include "tst_pagevideorestore.moc"
