/*
 * Pictures the cutting page twice: untouched, and after it has really cut a clip. ffmpeg first
 * makes a ten-second test clip in a temporary folder, then the page probes it, divides it into
 * three and cuts it. Each step needs the one before, so the signals for a finished probe and a
 * finished cut set flags that the code waits on.
 */
#include "cutwindows.h"

#include "shots.h"

#include "Core/ProgramLocator.h"
#include "RoruRidero/RoruRidero.h"
#include "VideoToolPage/Cutting/VideoCutPage.h"

#include <QCheckBox>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

bool cutWindows(const QString &folder)
{
    bool ok = true;
    VideoCutPage empty;
    ok &= Shots::shoot(&empty, folder, QStringLiteral("videocut_empty"));

    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("片段.mp4"));
    // At 25 frames a second, "-g 25" puts a keyframe at least once a second. Cutting without
    // transcoding depends on keyframes, so the parts can start near the wanted times. Only exit
    // code 0 counts as success; execute() gives a negative value when ffmpeg can't start or
    // crashes.
    ok &= QProcess::execute(ProgramLocator::find(QStringLiteral("ffmpeg")),
                            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                             QStringLiteral("lavfi"), QStringLiteral("-i"),
                             QStringLiteral("testsrc2=size=640x360:rate=25:duration=10"), QStringLiteral("-c:v"),
                             QStringLiteral("libx264"), QStringLiteral("-g"), QStringLiteral("25"), clip})
          == 0;
    VideoCutPage page;
    bool probed = false;
    bool finished = false;
    // Connected before the path is set, so that a quick probe can't finish unnoticed.
    QObject::connect(&page, &VideoCutPage::videoProbed, &page, [&probed] { probed = true; });
    QObject::connect(&page, &VideoCutPage::cutFinished, &page, [&finished] { finished = true; });
    page.show();
    page.setVideoPath(clip);
    ok &= Shots::settle(5, [&probed] { return probed; }, 30000);
    page.findChild<QSpinBox *>(QStringLiteral("sliceSpinBox"))->setValue(3);
    page.findChild<QPushButton *>(QStringLiteral("divideButton"))->click();
    page.findChild<QCheckBox *>(QStringLiteral("transcodeCheckBox"))->setChecked(false);
    page.findChild<QPushButton *>(QStringLiteral("startCutButton"))->click();
    ok &= Shots::shoot(&page, folder, QStringLiteral("videocut_run"), [&finished] {
        Shots::settle(20, [&finished] { return finished; }, 60000);
    });
    return ok;
}
