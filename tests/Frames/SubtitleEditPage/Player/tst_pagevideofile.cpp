/*
 * Opens clips through PageVideoFile and checks what comes with them: the frame index, a subtitle
 * file of the same name, media information, closing and reopening, and the problem report when the
 * probe program cannot be found. Each test builds its own fixture, while the clips and the user
 * data folder sit in a temporary directory shared by the run. Some results are there when the open
 * call returns; the loaded signal comes later through the event loop.
 */
#include "../PageFilesTestSupport.h"
#include "../../../RoruRidero/PlayerTestClips.h"
#include "SubtitleEditPage/Files/PageSubtitleFiles.h"
#include "SubtitleEditPage/Player/PageVideoFile.h"

#include "Core/GlobalSettings.h"
#include "RoruRidero/RoruRidero.h"
#include "Media/VideoFrameInfo.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// A window with a player and the page's subtitle and video collaborators.
struct VideoFixture
{
    // Members are destroyed in reverse order: video goes before the files and player it was given,
    // and files before the table, stack and questions. The window goes last and deletes the player
    // as its child.
    QWidget window;
    RoruRidero *player = new RoruRidero(&window);
    SubtitleTableView table;
    QUndoStack stack;
    ScriptedQuestions questions;
    PageSubtitleFiles files{&table, &stack, &questions};
    PageVideoFile video{player, &files, &window};
};

class PageVideoFileTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openWithFrameIndexAndMatchingSubtitle();
    void missingProbeIsReported();

private:
    QTemporaryDir m_dir;
    PlayerTestClips::Clips m_clips;
};

void PageVideoFileTest::initTestCase()
{
    const QString error = PlayerTestClips::makeClips(m_dir.path(), &m_clips);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Keeps the data written under the user path inside the temporary directory.
    GlobalSettings::instance()->setSetting(GlobalSettings::UserDataPath, m_dir.filePath("user"));
}

void PageVideoFileTest::openWithFrameIndexAndMatchingSubtitle()
{
    const QFileInfo clip(m_clips.fps25);
    const QString base = clip.absolutePath() + "/" + clip.completeBaseName();
    // Both an .ass and an .srt file now share the clip's base name; the check further down expects
    // the .ass one to be chosen.
    QFile::copy(m_clips.subtitle, base + ".ass");
    QFile srt(base + ".srt");
    QVERIFY(srt.open(QIODevice::WriteOnly));
    srt.write("1\n00:00:01,000 --> 00:00:02,000\nsrt\n");
    srt.close();

    VideoFixture fixture;
    RoruRidero *player = fixture.player;
    PageSubtitleFiles &files = fixture.files;
    PageVideoFile &video = fixture.video;
    fixture.window.show();
    QSignalSpy counter(&video, &PageVideoFile::frameCounterChanged);
    QSignalSpy loaded(&video, &PageVideoFile::videoLoaded);

    QVERIFY(video.openVideo(m_clips.fps25));
    QCOMPARE(counter.count(), 1);
    QCOMPARE(counter.first().at(1).toBool(), true);
    // Four seconds at 25 frames per second make 100 frames.
    QCOMPARE(player->getVideoFrameInfo()->frameCount(), 100);
    QVERIFY(files.currentSubtitleFile().endsWith(".ass"));
    QCOMPARE(files.currentProjectId(), -1);
    // wait() only sees a signal sent while it runs, so this also relies on videoLoaded not having
    // been sent before openVideo() returned.
    QVERIFY(loaded.wait(30000));
    QVERIFY(!video.videoMediaInfo().isEmpty());
    QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::LastVisitedPath), clip.absolutePath());

    // The same path twice in a row is refused; after the toolbar's close it opens again.
    QVERIFY(!video.loadVideoFromFile(m_clips.fps25));
    video.onCloseVideoClicked();
    QVERIFY(video.currentVideoFile().isEmpty());
    QVERIFY(video.loadVideoFromFile(m_clips.fps25));
    // Created after the toolbar's close, so only the signal from closeVideoFile() is counted.
    QSignalSpy unloaded(&video, &PageVideoFile::videoFileUnloaded);
    video.closeVideoFile();
    QCOMPARE(unloaded.count(), 1);
    QVERIFY(video.videoMediaInfo().isEmpty());
}

void PageVideoFileTest::missingProbeIsReported()
{
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir empty;
    // An empty directory as the whole PATH means that no program can be found by name.
    qputenv("PATH", empty.path().toLocal8Bit());
    VideoFixture fixture;
    RoruRidero *player = fixture.player;
    PageVideoFile &video = fixture.video;
    QSignalSpy problems(&video, &PageVideoFile::problem);
    QSignalSpy counter(&video, &PageVideoFile::frameCounterChanged);
    const bool opened = video.loadVideoFromFile(m_clips.fps2997);
    // Put back before the checks, because a failing QVERIFY leaves the function at once and later
    // code would run with the empty PATH.
    qputenv("PATH", path);
    QVERIFY(opened);
    QCOMPARE(problems.count(), 1);
    QVERIFY(problems.first().first().toString().contains("ffprobe"));
    // The clip opens all the same: without the probe only the frame index is lost, and the counter
    // signal says so with false.
    QCOMPARE(counter.first().at(1).toBool(), false);
    QVERIFY(!player->getVideoFrameInfo()->isHasFrameInfo());
}

int main(int argc, char **argv)
{
    PlayerTestClips::prepareEnvironment();
    // Raster-only windows, as the program starts: the player makes its
    // window OpenGL-capable when the video opens.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QApplication app(argc, argv);
    PageVideoFileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pagevideofile.moc"
