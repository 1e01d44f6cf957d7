/*
 * Generates a short video and a tone with ffmpeg, then runs the replace-audio and audio-to-video
 * windows on them for real. Each run is started by clicking the window's own button, and a flag
 * set by runFinished tells the shot when to go ahead. The replace window is started a second time
 * to catch its question about the existing output.
 */
#include "audiotoolwindows.h"

#include "shots.h"

#include "Core/ProgramLocator.h"
#include "VideoToolPage/SmallTools/AudioCompressDialog.h"
#include "VideoToolPage/SmallTools/ReplaceAudioDialog.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Has ffmpeg's lavfi input generate the media, with the format chosen by the extension of path.
// execute() blocks until ffmpeg ends and returns a negative number if it cannot start or crashes,
// so that counts as failure too.
bool makeMedia(const QString &path, const QString &source)
{
    return QProcess::execute(ProgramLocator::find(QStringLiteral("ffmpeg")),
                             {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                              QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), source, path})
           == 0;
}

// The window must have a QLineEdit with this object name, as the pointer is not checked.
void fill(QWidget *window, const char *name, const QString &text)
{
    window->findChild<QLineEdit *>(QLatin1String(name))->setText(text);
}

} // namespace

bool audioToolWindows(const QString &folder)
{
    bool ok = true;
    // Deletes the folder and its files when destroyed. Declared before the windows, it outlives
    // them.
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("第一集.mp4"));
    const QString sound = dir.filePath(QStringLiteral("配音.flac"));
    // Two seconds at 10 frames per second, so just 20 small frames to process.
    ok &= makeMedia(video, QStringLiteral("testsrc2=size=320x240:rate=10:duration=2"));
    ok &= makeMedia(sound, QStringLiteral("sine=frequency=440:duration=2"));

    ReplaceAudioDialog replace;
    fill(&replace, "videoEdit", video);
    fill(&replace, "audioEdit", sound);
    fill(&replace, "outputEdit", ReplaceAudioDialog::outputPathFor(video));
    bool replaced = false;
    // Connected before the click, so that even a run that ends at once is noticed.
    QObject::connect(&replace, &ReplaceAudioDialog::runFinished, &replace, [&replaced] { replaced = true; });
    replace.findChild<QPushButton *>(QStringLiteral("startButton"))->click();
    ok &= Shots::shoot(&replace, folder, QStringLiteral("audiotools_replace"),
                       [&replaced] { Shots::settle(5, [&replaced] { return replaced; }, 30000); });
    // Started again, the window first asks about the output it made.
    replace.show();
    replace.findChild<QPushButton *>(QStringLiteral("startButton"))->click();
    QMessageBox *question = nullptr;
    // Looks again for the box until it appears as a child of the window. This relies on click()
    // returning while the question is open: a blocking exec() would hold the code at the click.
    Shots::settle(5, [&] { return (question = replace.findChild<QMessageBox *>()) != nullptr; });
    // Without a box the && skips the shot and the result becomes false.
    ok &= question && Shots::shoot(question, folder, QStringLiteral("audiotools_replace_question"));
    if (question)
        question->button(QMessageBox::No)->click();
    replace.hide();

    AudioCompressDialog compress;
    fill(&compress, "audioFileEdit", sound);
    bool compressed = false;
    QObject::connect(&compress, &AudioCompressDialog::runFinished, &compress, [&compressed] { compressed = true; });
    compress.findChild<QPushButton *>(QStringLiteral("startCompressButton"))->click();
    ok &= Shots::shoot(&compress, folder, QStringLiteral("audiotools_compress"),
                       [&compressed] { Shots::settle(5, [&compressed] { return compressed; }, 30000); });
    return ok;
}
