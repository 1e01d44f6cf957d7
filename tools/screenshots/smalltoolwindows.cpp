/*
 * Generates short test clips with ffmpeg, runs the two video tools over them and takes a picture
 * of each window once its run has ended. Completion arrives by signal and sets a flag, which the
 * settling step of Shots::shoot polls.
 */
#include "smalltoolwindows.h"

#include "shots.h"

#include "Core/ProgramLocator.h"
#include "VideoToolPage/SmallTools/MkvToMp4Dialog.h"
#include "VideoToolPage/SmallTools/VideoFastStartDialog.h"

#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Blocks until ffmpeg exits and accepts only exit code 0, so a program that cannot be started
// counts as failure too. The clip has 20 frames, 2 seconds at 10 per second, and the file
// extension selects the container.
bool makeClip(const QString &path)
{
    return QProcess::execute(ProgramLocator::find(QStringLiteral("ffmpeg")),
                             {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                              QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                              QStringLiteral("testsrc2=size=320x240:rate=10:duration=2"), path})
           == 0;
}

} // namespace

bool smallToolWindows(const QString &folder)
{
    bool ok = true;
    QTemporaryDir dir;
    VideoFastStartDialog fastStart;
    for (const QString &name : {QStringLiteral("第一集.mp4"), QStringLiteral("第二集.mov")}) {
        ok &= makeClip(dir.filePath(name));
        fastStart.addFile(dir.filePath(name));
    }
    bool batchDone = false;
    // Connected before the click so that a batch that finishes quickly is not missed.
    QObject::connect(&fastStart, &VideoFastStartDialog::batchFinished, &fastStart, [&batchDone] { batchDone = true; });
    fastStart.findChild<QPushButton *>(QStringLiteral("processButton"))->click();
    ok &= Shots::shoot(&fastStart, folder, QStringLiteral("smalltools_faststart"), [&] {
        Shots::settle(5, [&batchDone] { return batchDone; }, 30000);
        // Closes a message box left by the run before the window is grabbed.
        if (auto *box = fastStart.findChild<QMessageBox *>())
            box->close();
    });

    MkvToMp4Dialog mkv;
    const QString input = dir.filePath(QStringLiteral("片段.mkv"));
    ok &= makeClip(input);
    bool converted = false;
    // The verdict on the loaded file starts the conversion, so both connections must exist before
    // loadVideoFile().
    QObject::connect(&mkv, &MkvToMp4Dialog::verdictReached, &mkv, [&mkv] { mkv.startConvert(); });
    QObject::connect(&mkv, &MkvToMp4Dialog::conversionFinished, &mkv, [&converted] { converted = true; });
    mkv.loadVideoFile(input);
    ok &= Shots::shoot(&mkv, folder, QStringLiteral("smalltools_mkvtomp4"), [&] {
        Shots::settle(5, [&converted] { return converted; }, 30000);
        // The question the verdict asked; its Yes would start another run.
        if (auto *box = mkv.findChild<QMessageBox *>())
            box->button(QMessageBox::No)->click();
    });
    return ok;
}
