/*
 * Takes pictures of the export dialogs, the batch conversion, the toolbox and the timeline. Most
 * windows only need sample data, but two parts do real work: one exports a very long subtitle to
 * catch the dialog while it is busy, the other loads a generated clip and has its waveform and
 * spectrum drawn. Both wait for signals or conditions instead of fixed times. The dialogs work on
 * the model of a table that is declared before them and so outlives them.
 */
#include "exportwindows.h"

#include "shots.h"

#include "MainWindow/MainWindow.h"
#include "RoruRidero/RoruRidero.h"
#include "SubtitleEditPage/Files/ExportMultiLangsDialog.h"
#include "SubtitleEditPage/Files/SubtitleExportDialog.h"
#include "SubtitleEditPage/Files/PageFileCommands.h"
#include "SubtitleEditPage/Shell/PagePaneWiring.h"
#include "SubtitleEditPage/Player/PageTimelineFeed.h"
#include "SubtitleEditPage/Player/PageVideoFile.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "Timeline/AxisContainer.h"
#include "Timeline/AxisPanel.h"
#include "VideoToolPage/SubtitleTools/SubtitleConvertBatchDialog.h"
#include "VideoToolPage/VideoToolPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFrame>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

namespace {

using Shots::line;
using Shots::settle;

// Returns the result of the wait, false when the condition is still not met after ms milliseconds.
bool waitUntil(const std::function<bool()> &done, int ms)
{
    return Shots::settle(0, done, ms);
}

// Grabs the top-level window, not just the widget, so passing the editing page gives a picture of
// the whole main window around it.
bool save(QWidget *widget, const QString &folder, const QString &name)
{
    widget->show();
    settle();
    return Shots::save(widget->window()->grab(), folder, QStringLiteral("export_") + name);
}

bool timeline(const QString &folder)
{
    const QString clip = QDir::homePath() + QStringLiteral("/Videos/export_feed.mkv");
    // ffmpeg doesn't create missing folders for its output, so the folder is made first.
    QDir().mkpath(QFileInfo(clip).absolutePath());
    QProcess ffmpeg;
    // Maps one test picture and two audio tracks into the clip: a 220 Hz tone that fades to
    // silence every 2 seconds, and steady noise. The tracks look different when drawn, and there
    // are two of them for the track box.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-f", "lavfi", "-i", "testsrc2=size=640x360:rate=25:duration=30", "-f", "lavfi",
                  "-i", "aevalsrc=0.8*sin(2*PI*220*t)*abs(sin(PI*t/2)):s=44100:d=30", "-f", "lavfi", "-i",
                  "anoisesrc=d=30:a=0.2", "-map", "0", "-map", "1", "-map", "2", "-c:v", "libx264", "-preset",
                  "veryfast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", "-y", clip});
    // waitForFinished() is also false when ffmpeg couldn't start, so the exit code is read only
    // after a run that ended within two minutes.
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
        return false;
    MainWindow window;
    window.resize(1600, 900);
    window.show();
    settle();
    auto *page = window.findChild<SubtitleEditPage *>();
    auto *commands = page ? page->findChild<PageFileCommands *>() : nullptr;
    auto *feed = page ? page->findChild<PageTimelineFeed *>() : nullptr;
    if (!commands || !feed)
        return false;
    page->paneWiring()->showTab(3);
    if (!commands->video()->loadVideoFromFile(clip))
        return false;
    // Both audio tracks must be listed before the strip is pictured.
    if (!waitUntil([feed] { return feed->audioTrackCombo()->count() == 2; }, 20000))
        return false;
    bool ok = save(page, folder, QStringLiteral("timeline_strip"));
    feed->generateButton()->click();
    // The strip hides itself when the drawing is done, which serves as the end signal here.
    if (!waitUntil([feed] { return !feed->strip()->isVisible(); }, 60000))
        return false;
    // Stops playback, so that the waveform and spectrum pictures show the same position.
    page->player()->pause();
    settle();
    auto *axis = page->findChild<AxisContainer *>();
    ok &= save(page, folder, QStringLiteral("timeline_waves"));
    axis->panel()->switchWaves();
    ok &= save(page, folder, QStringLiteral("timeline_spectrum"));
    return ok;
}

} // namespace

bool exportWindows(const QString &folder)
{
    SubtitleTableView table;
    SubCtx::SubtitleData document;
    document.type = SubCtx::Srt;
    document.dialogs = {line(1000, 2960, "Where were you last night?", "你昨晚去哪儿了？"),
                        line(3000, 4500, "I waited for you until the last train.", "我一直等你到末班车。")};
    table.loadSubtitle(document);
    bool ok = true;
    {
        SubtitleExportDialog dialog(table.subtitleModel(), QStringLiteral("/home/user/Videos/river.mp4"),
                                    QStringLiteral("/home/user/Documents/river.srt"));
        ok &= save(&dialog, folder, QStringLiteral("single"));
    }
    {
        ExportMultiLangsDialog dialog(table.subtitleModel());
        dialog.setSuggestedPath(QStringLiteral("/home/user/Videos"), QStringLiteral("river"));
        dialog.findChild<QCheckBox *>(QStringLiteral("addTradVersionCheck"))->setChecked(true);
        dialog.findChild<QCheckBox *>(QStringLiteral("compressCheckBox"))->click();
        ok &= save(&dialog, folder, QStringLiteral("multi"));
    }
    {
        // The dialog while the versions are written: OK and the choices
        // disabled, the count beside the buttons.
        SubtitleTableView big;
        SubCtx::SubtitleData many;
        many.type = SubCtx::Srt;
        // 120000 lines keep the export running long enough to be pictured. Each lasts 1.5 s with a
        // gap of 0.5 s, and the last ends at 239999500 ms, which still fits an int.
        for (int i = 0; i < 120000; ++i)
            many.dialogs.append(line(i * 2000, i * 2000 + 1500, "Where were you last night?", "你昨晚去哪儿了？"));
        big.loadSubtitle(many);
        // Declared before the dialog, so the folder is removed only after the dialog is gone.
        QTemporaryDir out;
        ExportMultiLangsDialog dialog(big.subtitleModel());
        dialog.setSuggestedPath(out.path(), QStringLiteral("river"));
        dialog.findChild<QCheckBox *>(QStringLiteral("addTradVersionCheck"))->setChecked(true);
        dialog.show();
        QEventLoop busy;
        // Leaves the wait at the first report of a version done, when the count has something to
        // show and others may still be being written.
        QObject::connect(&dialog, &ExportMultiLangsDialog::exportProgress, &busy, [&busy](int done) {
            if (done >= 1)
                busy.quit();
        });
        // Also ends the wait when the dialog finishes without such a report; otherwise the loop
        // would have nothing to stop it.
        QObject::connect(&dialog, &QDialog::finished, &busy, &QEventLoop::quit);
        dialog.findChild<QPushButton *>(QStringLiteral("okButton"))->click();
        busy.exec();
        ok &= save(&dialog, folder, QStringLiteral("multi_exporting"));
        QEventLoop end;
        QObject::connect(&dialog, &QDialog::finished, &end, &QEventLoop::quit);
        // The dialog and its output folder must stay until the export ends. The loop is entered
        // only while the dialog is busy, because a finished signal that has already been sent
        // would not come again.
        if (dialog.isBusy())
            end.exec();
    }
    {
        SubtitleConvertBatchDialog dialog;
        dialog.resize(1000, 560);
        dialog.findChild<QLineEdit *>(QStringLiteral("outputDirEdit"))->setText(QStringLiteral("/home/user/converted"));
        // The names are plain char strings and one has Chinese characters, hence the explicit
        // conversion from UTF-8.
        for (const char *name : {"/home/user/Documents/episode01.ass", "/home/user/Documents/episode02.ass",
                                 "/home/user/Documents/第三集.ass"})
            dialog.addFile(QString::fromUtf8(name));
        ok &= save(&dialog, folder, QStringLiteral("batch"));
    }
    {
        VideoToolPage page;
        page.resize(900, 400);
        ok &= save(&page, folder, QStringLiteral("toolbox"));
    }
    ok &= timeline(folder);
    return ok;
}
