/*
 * Runs the real compression queue over four small files and takes pictures of it on the way. Two
 * clips finish quickly, one file is not a video at all, and one clip is long enough to be caught
 * while encoding and then stopped. Control follows the queue's own signal and task states through
 * the event loop, with time limits on the waits. At the end the first task's parameters fill the
 * separate task dialog.
 */
#include "queuewindows.h"

#include "shots.h"

#include "CompressionQueue/CompressionParamsDialog.h"
#include "CompressionQueue/CompressionQueueDialog.h"
#include "Core/ProgramLocator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// True only when ffmpeg ran and returned 0. At ten frames a second, 300 seconds make 3000 frames
// to encode.
bool makeClip(const QString &path, int seconds)
{
    return QProcess::execute(ProgramLocator::find(QStringLiteral("ffmpeg")),
                             {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                              QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                              QStringLiteral("testsrc2=size=320x240:rate=10:duration=%1").arg(seconds),
                              QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                              QStringLiteral("ultrafast"), path})
           == 0;
}

// Presses a button by its object name, so the name must match the one set in the dialog.
void press(CompressionQueueDialog &queue, const char *name)
{
    queue.findChild<QPushButton *>(QLatin1String(name))->click();
}

} // namespace

bool queueWindows(const QString &folder)
{
    bool ok = true;
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("Episode 01.mp4"));
    const QString broken = dir.filePath(QStringLiteral("Episode 02.mp4"));
    const QString stopped = dir.filePath(QStringLiteral("Episode 03.mp4"));
    const QString last = dir.filePath(QStringLiteral("Episode 04.mp4"));
    // The && stops at the first clip that fails. The 300-second clip is the one to be stopped;
    // with a short one the encoding could be over before the stop button is pressed.
    ok &= makeClip(first, 1) && makeClip(stopped, 300) && makeClip(last, 1);
    QFile garbage(broken);
    // 2048 letters under an .mp4 name: the file exists, but no decoder can open it.
    ok &= garbage.open(QIODevice::WriteOnly) && garbage.write(QByteArray(2048, 'x')) == 2048;
    garbage.close();
    QFile subtitle(dir.filePath(QStringLiteral("Episode 01.srt")));
    ok &= subtitle.open(QIODevice::WriteOnly) && subtitle.write("1\n00:00:00,000 --> 00:00:01,000\nHi\n") > 0;
    subtitle.close();

    CompressionQueueDialog queue;
    queue.addDroppedFiles({first, broken, stopped, last});
    bool ended = false;
    // Connected before the start button is pressed, so even a very short run sets the flag.
    QObject::connect(&queue, &CompressionQueueDialog::runEnded, &queue, [&ended] { ended = true; });
    queue.show();
    press(queue, "startCompressButton");
    // The third task is being encoded: shot, then stopped.
    ok &= Shots::settle(5, [&queue] { return queue.taskList().value(2).state == CompressionTask::Compressing; }, 60000);
    ok &= Shots::shoot(&queue, folder, QStringLiteral("queue_running"));
    queue.show();
    // The stop question, answered through the event loop while the task goes on.
    press(queue, "stopCompressButton");
    QMessageBox *question = nullptr;
    // The condition also stores what it finds, so after the wait the pointer is either the open
    // box or null.
    ok &= Shots::settle(5, [&question] {
        question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        return question != nullptr;
    }, 10000);
    if (question) {
        ok &= Shots::shoot(question, folder, QStringLiteral("queue_stop_question"));
        question->button(QMessageBox::Yes)->click();
    }
    // Covers both the stop just confirmed and the fourth clip that follows.
    ok &= Shots::settle(5, [&ended] { return ended; }, 60000);
    ok &= Shots::shoot(&queue, folder, QStringLiteral("queue_states"));

    CompressionParamsDialog task;
    task.preset(queue.taskList().first().params);
    ok &= Shots::shoot(&task, folder, QStringLiteral("queue_task"));
    return ok;
}
