/*
 * Fills the statistics tool with generated videos and one small subtitle file, starts each
 * computation and takes a picture when its signal has arrived. The same dialog serves both
 * pictures, and the rule dialog follows with fixed boundaries.
 */
#include "statisticswindows.h"

#include "shots.h"

#include "Core/ProgramLocator.h"
#include "VideoToolPage/SmallTools/StatisticsDialog.h"
#include "VideoToolPage/SmallTools/VideoChargedRuleDialog.h"

#include <QFile>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>

bool statisticsWindows(const QString &folder)
{
    bool ok = true;
    QTemporaryDir dir;
    StatisticsDialog dialog;
    for (const QString &size : {QStringLiteral("1280x720"), QStringLiteral("640x360")}) {
        const QString clip = dir.filePath(QStringLiteral("片段 %1.mp4").arg(size));
        // Each clip runs 25 seconds at 10 frames per second, so 250 frames; the two differ in
        // frame size and name.
        ok &= QProcess::execute(ProgramLocator::find(QStringLiteral("ffmpeg")),
                                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                                 QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                 QStringLiteral("testsrc2=size=%1:rate=10:duration=25").arg(size), clip})
              == 0;
        dialog.addVideoFile(clip);
    }
    bool computed = false;
    QObject::connect(&dialog, &StatisticsDialog::videoStatisticsComputed, &dialog, [&computed] { computed = true; });
    // Calls the button's slot by name through the meta-object, which works even if the slot is not
    // public. The signal is connected first, in case the result comes during the call.
    QMetaObject::invokeMethod(&dialog, "on_videoStatisticsButton_clicked");
    ok &= Shots::shoot(&dialog, folder, QStringLiteral("statistics_video"),
                       [&computed] { Shots::settle(5, [&computed] { return computed; }, 30000); });

    const QString srt = dir.filePath(QStringLiteral("第一集.srt"));
    QFile file(srt);
    // If opening fails, && skips the write. The single cue lasts two seconds, from 1 s to 3 s.
    ok &= file.open(QIODevice::WriteOnly) && file.write("1\n00:00:01,000 --> 00:00:03,000\n你好\n\n") > 0;
    // Closing flushes the buffered text to disk before the dialog is given the path.
    file.close();
    dialog.addSubtitleFile(srt);
    // A grab shows just the current tab, so the second one is brought forward.
    dialog.findChild<QTabWidget *>(QStringLiteral("mainTab"))->setCurrentIndex(1);
    bool counted = false;
    QObject::connect(&dialog, &StatisticsDialog::subtitleStatisticsComputed, &dialog, [&counted] { counted = true; });
    QMetaObject::invokeMethod(&dialog, "on_subtitleStatisticsButton_clicked");
    ok &= Shots::shoot(&dialog, folder, QStringLiteral("statistics_subtitle"),
                       [&counted] { Shots::settle(5, [&counted] { return counted; }, 30000); });

    VideoChargedRuleDialog rule;
    rule.setBoundaries(20, 40);
    ok &= Shots::shoot(&rule, folder, QStringLiteral("statistics_rule"));
    return ok;
}
