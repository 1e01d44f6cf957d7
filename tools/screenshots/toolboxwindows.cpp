/*
 * Pictures the toolbox tab, then runs two toolbox pages on a clip that ffmpeg generates in a
 * temporary folder. The extract page must have reported its streams before its start button is
 * clicked, and both pages are shot after a wait for the end of their runs. Results are gathered
 * with &=, which does not short-circuit, so a failed step shows in the return value while the
 * later steps still run.
 */
#include "toolboxwindows.h"

#include "shots.h"

#include "Core/ProgramLocator.h"
#include "MainWindow.h"
#include "VideoToolPage/Streams/VideoConvertPage.h"
#include "VideoToolPage/Streams/VideoExtractPage.h"
#include "VideoToolPage/VideoToolPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// A short clip with a picture, two tagged tones and a subtitle track.
bool makeClip(const QString &dir, const QString &path)
{
    const QString cues = dir + QStringLiteral("/cues.srt");
    QFile file(cues);
    // The cue runs from 0.5 s to 1.5 s, inside the three-second clip. write() gives -1 on an
    // error, so <= 0 stops here before ffmpeg is started.
    if (!file.open(QIODevice::WriteOnly) || file.write("1\n00:00:00,500 --> 00:00:01,500\n你好\n\n") <= 0)
        return false;
    // Closing flushes the cues to disk; ffmpeg is a separate process and would otherwise find the
    // file empty.
    file.close();
    // Inputs 0 to 3 are the picture, the 440 Hz tone, the 660 Hz tone and the cues. Without the
    // four -map options ffmpeg would pick one audio stream and drop the other. execute() blocks
    // until ffmpeg ends and is negative when it cannot start or crashes, so == 0 rules out those
    // cases too.
    return QProcess::execute(ProgramLocator::find(QStringLiteral("ffmpeg")),
                             {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=3",
                              "-f", "lavfi", "-i", "sine=frequency=440:duration=3", "-f", "lavfi", "-i",
                              "sine=frequency=660:duration=3", "-i", cues, "-map", "0", "-map", "1", "-map", "2",
                              "-map", "3", "-c:v", "libx264", "-c:a", "aac", "-c:s", "ass", "-metadata:s:a:0",
                              "language=chi", "-metadata:s:a:1", "language=eng", path})
           == 0;
}

} // namespace

bool toolboxWindows(const QString &folder)
{
    bool ok = true;
    {
        MainWindow window;
        window.switchTab(MainWindow::VideoToolTab);
        ok &= Shots::shoot(&window, folder, QStringLiteral("toolbox_tab"));
    }

    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("第一集.mkv"));
    ok &= makeClip(dir.path(), clip);
    VideoExtractPage extract;
    extract.resize(1100, 640);
    bool listed = false;
    // Connected before setVideoPath(), so that a listing reported straight away is not missed.
    QObject::connect(&extract, &VideoExtractPage::streamsListed, [&listed] { listed = true; });
    extract.setVideoPath(clip);
    ok &= Shots::settle(5, [&listed] { return listed; });
    bool finished = false;
    QObject::connect(&extract, &VideoExtractPage::runFinished, [&finished] { finished = true; });
    extract.findChild<QPushButton *>(QStringLiteral("startExtractButton"))->click();
    ok &= Shots::settle(5, [&finished] { return finished; }, 30000);
    ok &= Shots::shoot(&extract, folder, QStringLiteral("toolbox_extract"));

    VideoConvertPage convert;
    convert.resize(1200, 640);
    convert.setVideoPath(clip);
    convert.findChild<QComboBox *>(QStringLiteral("outputFormatComboBox"))->setCurrentIndex(1);
    convert.findChild<QCheckBox *>(QStringLiteral("videoSettingCheckBox"))->click();
    convert.findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"))->setValue(1.5);
    convert.findChild<QComboBox *>(QStringLiteral("frameRateComboBox"))->setCurrentIndex(11);
    // The flag is still true from the extraction; without the reset the wait below would be over
    // before the conversion had ended.
    finished = false;
    QObject::connect(&convert, &VideoConvertPage::runFinished, [&finished] { finished = true; });
    convert.findChild<QPushButton *>(QStringLiteral("startConvertButton"))->click();
    ok &= Shots::settle(5, [&finished] { return finished; }, 60000);
    ok &= Shots::shoot(&convert, folder, QStringLiteral("toolbox_convert"));
    return ok;
}
