/*
 * Takes the toolbox tab, an empty information page and a page with the reports on a real clip. The
 * clip is a two-second interlaced MPEG-2 file that ffmpeg writes into a temporary folder; the
 * folder is declared before the page and so outlives it. If ffmpeg fails the result is false, but
 * the pictures are still attempted.
 */
#include "mediainfowindows.h"

#include "shots.h"

#include "Core/ProgramLocator.h"
#include "VideoToolPage/Streams/VideoInfoPage.h"
#include "VideoToolPage/VideoToolPage.h"

#include <QProcess>
#include <QTemporaryDir>

bool mediaInfoWindows(const QString &folder)
{
    bool ok = true;
    VideoToolPage tools;
    tools.resize(1000, 300);
    ok &= Shots::shoot(&tools, folder, QStringLiteral("mediainfo_toolbox"));

    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("interlaced.mpg"));
    ok &= QProcess::execute(ProgramLocator::find(QStringLiteral("ffmpeg")),
                            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                             QStringLiteral("lavfi"), QStringLiteral("-i"),
                             QStringLiteral("testsrc2=size=720x576:rate=25:duration=2"), QStringLiteral("-c:v"),
                             QStringLiteral("mpeg2video"), QStringLiteral("-flags"), QStringLiteral("+ilme+ildct"),
                             QStringLiteral("-top"), QStringLiteral("1"), clip})
          == 0;
    VideoInfoPage empty;
    ok &= Shots::shoot(&empty, folder, QStringLiteral("mediainfo_empty"));

    VideoInfoPage page;
    bool shown = false;
    // Connected before setVideoPath() so that an early signal is not missed; the flag ends the
    // wait below.
    QObject::connect(&page, &VideoInfoPage::reportsShown, &page, [&shown] { shown = true; });
    page.setVideoPath(clip);
    ok &= Shots::shoot(&page, folder, QStringLiteral("mediainfo_report"),
                       [&shown] { Shots::settle(5, [&shown] { return shown; }, 30000); });
    return ok;
}
