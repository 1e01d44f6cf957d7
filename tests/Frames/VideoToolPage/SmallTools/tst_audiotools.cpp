/*
 * Drives two windows, one that puts a new sound under a video and one that turns a sound into a
 * one-colour video, through their real widgets and mostly with real ffmpeg runs. A test fills the
 * fields by name, clicks start, waits for runFinished, and then judges the log text, the produced
 * media and what lies in the output folder. Fake programs or an empty PATH stand in for ffmpeg and
 * ffprobe where a run must hang or fail to start. The source clips are built once in initTestCase
 * and shared, so a test must leave them unchanged.
 */
#include "../../../TestSupport.h"
#include "../../../ToastSupport.h"
#include "../../../Utils/Media/EncoderTestSupport.h"
#include "../../CompressionQueue/QueueTestSupport.h"

#include "AssStyles/ColorButton.h"
#include "Core/Common.h"
#include "Media/FFmpegContext.h"
#include "VideoToolPage/SmallTools/AudioCompressDialog.h"
#include "VideoToolPage/SmallTools/ReplaceAudioDialog.h"

#include <QCryptographicHash>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

namespace {

// Hex digest of the whole file, or an empty array when it cannot be opened. Callers take a sum
// before the action and compare after it, so a file that has vanished shows up as a difference
// too.
QByteArray md5Of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex();
}

// The text of the notice the window shows, closed after reading; empty when
// none came.
QString takeNotice(QWidget *window)
{
    // Assigned inside the condition below, so the box that ended the wait is the one that gets
    // read.
    QMessageBox *box = nullptr;
    // The wait runs the event loop and polls for up to 10 seconds, so a box that appears only
    // after control returns to the loop is found as well.
    if (!QTest::qWaitFor([&] { return (box = window->findChild<QMessageBox *>()) && box->isVisible(); }, 10000))
        return QString();
    // Read before the click, because closing may delete the box.
    const QString text = box->text();
    box->button(QMessageBox::Ok)->click();
    return text;
}

// An ffmpeg that only waits, so a stop surely comes during the run.
void installWaitingFfmpeg(FakeProgramFolder &programs)
{
    // With exec the sleep takes the place of the shell, so ending the process ends the sleep and
    // leaves no child behind. The 30 seconds outlast the 20 second waits of the tests, so a run
    // that ends by itself cannot pass for a stopped one.
    programs.install(QStringLiteral("ffmpeg"), "exec sleep 30\n");
}

// How many streams of the kind ffprobe sees in the file.
int streamCount(const QString &path, const QString &type)
{
    // The csv form without a section name prints one bare type per line. "video\naudio\n" splits
    // into "video", "audio" and an empty piece, and filtering by "video" leaves 1. No output gives
    // 0.
    const ToolRun run = runTool(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "stream=codec_type", "-of",
                                                            "csv=p=0", path});
    return QString::fromUtf8(run.output).split('\n').filter(type).size();
}

QString pixelFormat(const QString &path)
{
    // Only the first video stream is asked for, so the trimmed output is a single format name, and
    // empty when the file has no video.
    const ToolRun run = runTool(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                                            "stream=pix_fmt", "-of", "csv=p=0", path});
    return QString::fromUtf8(run.output).trimmed();
}

// One decoded picture of the video, half a second in, as RGB bytes.
QByteArray rgbFrame(const QString &video)
{
    // The frame goes to standard output without any header, three bytes a pixel, so its size
    // proves the dimensions: 64 x 48 gives 9216 bytes. The clip must last longer than the half
    // second that is skipped.
    return runTool(QStringLiteral("ffmpeg"), {"-v", "error", "-ss", "0.5", "-i", video, "-frames:v", "1", "-f",
                                              "rawvideo", "-pix_fmt", "rgb24", "-"})
        .output;
}

// Counts the pixels whose red, green and blue each lie within the tolerance. Lossy coding and the
// trip through YUV shift colours slightly, so an exact match would fail on a good picture.
int pixelsNear(const QByteArray &rgb, const QColor &color, int tolerance)
{
    int count = 0;
    // The bound needs three whole bytes, so a cut-off last pixel is left out and an empty frame
    // counts 0.
    for (int i = 0; i + 2 < rgb.size(); i += 3) {
        // The bytes are plain char, which may be signed: without the cast 0xCC would read as -52
        // instead of 204.
        if (qAbs(quint8(rgb[i]) - color.red()) <= tolerance && qAbs(quint8(rgb[i + 1]) - color.green()) <= tolerance &&
            qAbs(quint8(rgb[i + 2]) - color.blue()) <= tolerance)
            ++count;
    }
    return count;
}

// PATH holds only an empty folder while it lives: no ffmpeg, no ffprobe.
class EmptyPath
{
public:
    // The old value is saved by the member initialiser, before the body overwrites PATH.
    EmptyPath() : m_oldPath(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(m_folder.path())); }
    // The body runs before the members are destroyed, so PATH no longer names the folder when that
    // is deleted. Declare the object ahead of the dialog under test, so that the dialog is gone
    // before PATH comes back.
    ~EmptyPath() { qputenv("PATH", m_oldPath); }
    EmptyPath(const EmptyPath &) = delete;
    EmptyPath &operator=(const EmptyPath &) = delete;
    // Lets a test put its output into the same empty folder and then check that nothing was
    // written there.
    QString filePath(const QString &name) const { return m_folder.filePath(name); }
    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    QByteArray m_oldPath;
};

// The widgets are looked up by name, so the strings used in the tests must follow any renaming in
// the windows.
QString logOf(QWidget *window, const char *name)
{
    return requireChild<QPlainTextEdit>(window, QLatin1String(name))->toPlainText();
}

// QLineEdit::setText emits textChanged but not textEdited. The tests see output proposals follow
// this call, so the windows must listen to the former.
void setText(QWidget *window, const char *name, const QString &text)
{
    requireChild<QLineEdit>(window, QLatin1String(name))->setText(text);
}

QString textOf(QWidget *window, const char *name)
{
    return requireChild<QLineEdit>(window, QLatin1String(name))->text();
}

QPushButton *button(QWidget *window, const char *name)
{
    return requireChild<QPushButton>(window, QLatin1String(name));
}

// A box in red over the top left quarter of a 160 x 120 picture.
const QByteArray RedBoxAss = "[Script Info]\nScriptType: v4.00+\nPlayResX: 160\nPlayResY: 120\n\n"
                             "[V4+ Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
                             "OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, "
                             "Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
                             "Style: Default,Arial,20,&H000000FF,&H000000FF,&H000000FF,&H000000FF,0,0,0,0,100,100,0,0,"
                             "1,0,0,7,0,0,0,1\n\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, "
                             "MarginV, Effect, Text\nDialogue: 0,0:00:00.00,0:00:10.00,Default,,0,0,0,,"
                             "{\\pos(0,0)\\p1}m 0 0 l 80 0 80 60 0 60{\\p0}\n";

} // namespace

// Qt Test runs the private slots in the order declared, initTestCase first, and calls a slot once
// per row when a slot of the same name ending in _data supplies rows. A failed check returns from
// the current function only, so clean-up must sit in destructors or guards.
class TestAudioTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void replaceOutputNames_data();
    void replaceOutputNames();
    void drops_data();
    void drops();
    void replacePutsTheSecondSoundUnderTheFirstPicture();
    void replaceNeedsEveryField();
    void replaceRefusesAnInputAsOutput_data();
    void replaceRefusesAnInputAsOutput();
    void replaceStops();
    void replaceWithoutFfmpeg();
    void replaceFailureLeavesNoFile();

    void compressArguments_data();
    void compressArguments();
    void compressOutputProposal();
    void compressMakesAColourPicture();
    void compressKeepsOnlyTheSoundOfAVideo();
    void compressBurnsASubtitleUnderAnAwkwardHome();
    void compressOddSizeFails_data();
    void compressOddSizeFails();
    void compressStopsAndIgnoresASecondStart();
    void compressWithoutFfmpeg();
    void compressStopsWhileTheSoundIsProbed();
    void compressRefusesAnInputAsOutput();

private:
    // Lives as long as the test object, and so do the three clips in it. A proposed output lands
    // here too, beside its input, so tests that count files use a folder of their own.
    QTemporaryDir m_dir;
    QString m_video;   // 320 x 240 with a 48 kHz mono tone
    QString m_sound;   // a 160 x 120 clip whose sound is 22.05 kHz stereo
    QString m_flac;    // a tone whose stream states no bit rate
};

void TestAudioTools::initTestCase()
{
    // A signal or slot that does not match at run time is reported by QObject::connect only as a
    // warning, which would otherwise pass unnoticed.
    failOnWarning("QObject::connect");
    QVERIFY(m_dir.isValid());
    // The two clips differ in picture size, sample rate and channel count, so probing an output
    // tells which input each stream came from.
    m_video = makeTestClip(m_dir.path(), "picture.mp4",
                           lavfiSources("320x240", 2, true) + QStringList{"-c:a", "aac", "-shortest"});
    m_sound = makeTestClip(m_dir.path(), "sound.mkv",
                           lavfiSources("160x120", 2, true) + QStringList{"-ac", "2", "-ar", "22050", "-shortest"});
    m_flac = makeTestClip(m_dir.path(), "tone.flac", {"-f", "lavfi", "-i", "sine=frequency=440:duration=1"});
    // Checks the premise of compressMakesAColourPicture, which expects the fallback of 160k:
    // ffprobe prints N/A for a bit rate the stream does not state.
    QVERIFY(!runTool("ffprobe", {"-v", "quiet", "-show_streams", m_flac}).output.contains("bit_rate=1"));
}

// The mark goes in front of the last suffix, so "a.b.mp4" keeps "a.b" as its stem. The dot is
// written even when no suffix follows it, which gives "clip_muxed.".
void TestAudioTools::replaceOutputNames_data()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("output");
    QTest::newRow("last suffix only") << "/m/a.b.mp4" << "/m/a.b_muxed.mp4";
    QTest::newRow("no suffix keeps the dot") << "/m/clip" << "/m/clip_muxed.";
    QTest::newRow("suffix case kept") << "/m/Show.MKV" << "/m/Show_muxed.MKV";
}

void TestAudioTools::replaceOutputNames()
{
    QFETCH(QString, video);
    QFETCH(QString, output);
    QCOMPARE(ReplaceAudioDialog::outputPathFor(video), output);
}

// Only the first dropped file counts. In the "neither" row c.txt comes first, so a.mp4 behind it
// is not used and all fields stay as they were. An .asf file is taken by both windows, as the
// video in one and as the sound in the other.
void TestAudioTools::drops_data()
{
    QTest::addColumn<bool>("replace"); // the replace-audio window, else the audio-to-video one
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("first");  // the video, or the audio
    QTest::addColumn<QString>("second"); // the audio, or the subtitle
    QTest::addColumn<QString>("output"); // empty: the one typed by hand stays
    QTest::newRow("replace: video") << true << QStringList{"a.mp4"} << "a.mp4" << "" << "a_muxed.mp4";
    QTest::newRow("replace: audio") << true << QStringList{"b.flac"} << "" << "b.flac" << "";
    QTest::newRow("replace: first of several") << true << QStringList{"b.flac", "a.mp4"} << "" << "b.flac" << "";
    QTest::newRow("replace: neither") << true << QStringList{"c.txt", "a.mp4"} << "" << "" << "";
    QTest::newRow("replace: asf is a video") << true << QStringList{"d.asf"} << "d.asf" << "" << "d_muxed.asf";
    QTest::newRow("compress: audio") << false << QStringList{"a.m4a"} << "a.m4a" << "" << "a_BlankVideo.mp4";
    QTest::newRow("compress: subtitle") << false << QStringList{"b.ass"} << "" << "b.ass" << "";
    QTest::newRow("compress: first of several") << false << QStringList{"b.srt", "a.m4a"} << "" << "b.srt" << "";
    QTest::newRow("compress: video") << false << QStringList{"c.mp4"} << "" << "" << "";
    QTest::newRow("compress: image") << false << QStringList{"d.png"} << "" << "" << "";
    QTest::newRow("compress: asf is a sound") << false << QStringList{"e.asf"} << "e.asf" << "" << "e_BlankVideo.mp4";
}

void TestAudioTools::drops()
{
    QFETCH(bool, replace);
    QFETCH(QStringList, names);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, output);
    QTemporaryDir dir;
    QStringList paths;
    // Every file holds the same single byte, so the windows can tell them apart by name only. They
    // must exist, since the audio-to-video window proposes no output for a missing file.
    for (const QString &name : names)
        paths << writeTestFile(dir.path(), name, "x");
    std::unique_ptr<QWidget> window;
    if (replace)
        window = std::make_unique<ReplaceAudioDialog>();
    else
        window = std::make_unique<AudioCompressDialog>();
    // The same three roles under each window's own names: the main input, the second input, the
    // output. This lets one test body serve both windows.
    const char *fields[] = {replace ? "videoEdit" : "audioFileEdit", replace ? "audioEdit" : "subtitleFileEdit",
                            replace ? "outputEdit" : "outputFileEdit"};
    // Typed before the drop, so the last comparison shows whether the drop replaced it or left it
    // alone.
    setText(window.get(), fields[2], "/by/hand.mp4");
    dropFiles(window.get(), paths);
    // An empty expectation must stay empty; joined to the folder it would turn into a path.
    const auto inDir = [&dir](const QString &name) { return name.isEmpty() ? QString() : dir.filePath(name); };
    QCOMPARE(textOf(window.get(), fields[0]), inDir(first));
    QCOMPARE(textOf(window.get(), fields[1]), inDir(second));
    // A new video or audio replaces an output typed by hand.
    QCOMPARE(textOf(window.get(), fields[2]), output.isEmpty() ? QStringLiteral("/by/hand.mp4") : inDir(output));
}

void TestAudioTools::replacePutsTheSecondSoundUnderTheFirstPicture()
{
    ReplaceAudioDialog dialog;
    setText(&dialog, "videoEdit", m_video);
    setText(&dialog, "audioEdit", m_sound);
    // Typed relative, and starting with "-": a file in the video's folder.
    setText(&dialog, "outputEdit", "-muxed.mp4");
    // Created before the click, so a signal emitted during the click is recorded too.
    QSignalSpy finished(&dialog, &ReplaceAudioDialog::runFinished);
    button(&dialog, "startButton")->click();
    // Checked before the event loop runs again: the running state and both buttons must already
    // have changed when the click returns.
    QVERIFY(dialog.isRunning());
    QVERIFY(!button(&dialog, "startButton")->isEnabled());
    QVERIFY(button(&dialog, "stopButton")->isEnabled());
    // Nothing but this wait lets the process signals through, so it also carries the run forward.
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    // A relative output is resolved against the folder of the video, not the working directory.
    // Passed to ffmpeg as typed, a name with a leading dash would be read as an option.
    const QString output = m_dir.filePath("-muxed.mp4");
    const ProbedMedia media = probeMedia(output);
    // 320 x 240 is the picture of the first clip, while 22050 Hz in stereo is the sound of the
    // second. With one stream of each kind, the first clip's own sound is shown to be gone.
    QCOMPARE(media.width, 320);
    QCOMPARE(media.height, 240);
    QCOMPARE(media.sampleRate, 22050);
    QCOMPARE(media.channels, 2);
    QCOMPARE(streamCount(output, "video"), 1);
    QCOMPARE(streamCount(output, "audio"), 1);
    // Encoded sound comes in blocks of many samples, so the length may miss the 2000 ms slightly.
    QVERIFY(qAbs(media.durationMs - 2000) <= 100);
    const QString log = logOf(&dialog, "processOutputEdit");
    // "Stream mapping" is printed by ffmpeg itself, which shows that its output reaches the log;
    // the window's closing line has to come last.
    QVERIFY2(log.contains("Stream mapping") && log.endsWith("Replace completed."), qPrintable(log));
    QVERIFY(button(&dialog, "startButton")->isEnabled());
    QVERIFY(!button(&dialog, "stopButton")->isEnabled());
    // No hidden temporary file is left beside the output.
    QVERIFY(QDir(m_dir.path()).entryList(QDir::Hidden | QDir::Files).filter(QRegularExpression("^\\.")).isEmpty());
    // The folder is shared with the later tests.
    QFile::remove(output);
}

void TestAudioTools::replaceNeedsEveryField()
{
    ReplaceAudioDialog dialog;
    setText(&dialog, "videoEdit", m_video);
    setText(&dialog, "outputEdit", m_dir.filePath("never.mp4"));
    // The audio field is left empty. The click has to return with the notice still open: a box run
    // by exec() would hold the test here, before takeNotice could close it.
    button(&dialog, "startButton")->click();
    QCOMPARE(takeNotice(&dialog), QStringLiteral("Please input file path!"));
    QVERIFY(!dialog.isRunning());
    QVERIFY(button(&dialog, "startButton")->isEnabled());
    // Stop while idle does nothing.
    button(&dialog, "stopButton")->click();
    // Covers both the refused start and the idle stop: neither may write a line.
    QVERIFY(logOf(&dialog, "processOutputEdit").isEmpty());
    QVERIFY(!QFileInfo::exists(m_dir.filePath("never.mp4")));
}

// Each row spells the path of an input differently, so comparing the strings alone would not find
// the match. The first row gets its second slash from the one the test adds.
void TestAudioTools::replaceRefusesAnInputAsOutput_data()
{
    QTest::addColumn<QString>("output"); // relative to the test folder
    QTest::newRow("the video, doubled slash") << "/picture.mp4";
    QTest::newRow("the video through a dot") << "./picture.mp4";
    QTest::newRow("the sound") << "sub/../sound.mkv";
}

void TestAudioTools::replaceRefusesAnInputAsOutput()
{
    QFETCH(QString, output);
    // The file system walks through "sub" before it applies "..", so the folder must exist for the
    // third row to name the sound at all.
    QDir(m_dir.path()).mkpath("sub");
    // Summed before the click, since a run that went ahead would overwrite one of the inputs.
    const QByteArray video = md5Of(m_video);
    const QByteArray sound = md5Of(m_sound);
    ReplaceAudioDialog dialog;
    setText(&dialog, "videoEdit", m_video);
    setText(&dialog, "audioEdit", m_sound);
    setText(&dialog, "outputEdit", m_dir.path() + QLatin1Char('/') + output);
    button(&dialog, "startButton")->click();
    // Tested before takeNotice runs the event loop, so the refusal must come within the click,
    // with no run begun.
    QVERIFY(!dialog.isRunning());
    const QString notice = takeNotice(&dialog);
    QVERIFY2(notice.contains("is the input"), qPrintable(notice));
    QVERIFY(button(&dialog, "startButton")->isEnabled());
    QCOMPARE(md5Of(m_video), video);
    QCOMPARE(md5Of(m_sound), sound);
}

void TestAudioTools::replaceStops()
{
    QTemporaryDir dir;
    const QString output = dir.filePath("out.mp4");
    // A file already at the output path brings up the question before the run, and later shows
    // whether a stopped run damages it.
    writeTestFile(output, "earlier");
    const QByteArray earlier = md5Of(output);
    FakeProgramFolder programs;
    installWaitingFfmpeg(programs);
    ReplaceAudioDialog dialog;
    setText(&dialog, "videoEdit", m_video);
    setText(&dialog, "audioEdit", m_sound);
    setText(&dialog, "outputEdit", output);
    QSignalSpy finished(&dialog, &ReplaceAudioDialog::runFinished);
    button(&dialog, "startButton")->click();
    // The earlier output may be replaced.
    QMessageBox *question = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (question = dialog.findChild<QMessageBox *>()) && question->isVisible(); }, 10000));
    // The run begins within this click, as the next check requires.
    question->button(QMessageBox::Yes)->click();
    // The start button is disabled during a run, so a click would not reach the slot. That is why
    // the second start below calls the slot by name.
    QVERIFY(dialog.isRunning());
    // A second start while the first runs is ignored.
    QMetaObject::invokeMethod(&dialog, "on_startButton_clicked");
    button(&dialog, "stopButton")->click();
    QVERIFY(finished.wait(20000));
    // One signal for two starts and one stop: the ignored start must not report an end of its own.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QVERIFY(logOf(&dialog, "processOutputEdit").endsWith("Replace error."));
    QVERIFY(!dialog.isRunning());
    QVERIFY(button(&dialog, "startButton")->isEnabled());
    QVERIFY(!button(&dialog, "stopButton")->isEnabled());
    // A stopped run must leave the earlier output byte for byte, even though the user agreed to
    // replace it.
    QCOMPARE(md5Of(output), earlier);
    // The one file is the earlier output; hidden names are listed too, so a left-over temporary
    // file would raise the count.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestAudioTools::replaceWithoutFfmpeg()
{
    const EmptyPath empty;
    ReplaceAudioDialog dialog;
    setText(&dialog, "videoEdit", m_video);
    setText(&dialog, "audioEdit", m_sound);
    setText(&dialog, "outputEdit", empty.filePath("out.mp4"));
    QSignalSpy finished(&dialog, &ReplaceAudioDialog::runFinished);
    button(&dialog, "startButton")->click();
    // QSignalSpy::wait() returns true only for a signal that comes during the wait, so this window
    // has to report the failed launch after the click has returned.
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    const QString log = logOf(&dialog, "processOutputEdit");
    // The message must name the reason, and the usual closing line must still follow it.
    QVERIFY2(log.contains("ffmpeg could not be started: ") && log.endsWith("Replace error."), qPrintable(log));
    QVERIFY(!dialog.isRunning());
    QVERIFY(button(&dialog, "startButton")->isEnabled());
    QVERIFY(!button(&dialog, "stopButton")->isEnabled());
    QVERIFY(QDir(empty.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestAudioTools::replaceFailureLeavesNoFile()
{
    // A "sound" ffmpeg cannot read: ffmpeg's own lines, then the closing one.
    QTemporaryDir dir;
    // 4096 times the letter n has no WAV header, so ffmpeg starts and then fails on its input.
    // This is a different path from a program that cannot be launched.
    const QString noise = writeTestFile(dir.path(), "noise.wav", QByteArray(4096, 'n'));
    ReplaceAudioDialog dialog;
    setText(&dialog, "videoEdit", m_video);
    setText(&dialog, "audioEdit", noise);
    setText(&dialog, "outputEdit", dir.filePath("out.mp4"));
    QSignalSpy finished(&dialog, &ReplaceAudioDialog::runFinished);
    button(&dialog, "startButton")->click();
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    const QString log = logOf(&dialog, "processOutputEdit");
    QVERIFY2(log.contains("noise.wav") && log.endsWith("Replace error."), qPrintable(log));
    // Keeps the two kinds of failure apart: ffmpeg did run here, so the launch message must be
    // absent.
    QVERIFY(!log.contains("could not be started"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"noise.wav"});
}

// The rows fix the whole command line. The colour source has no end of its own, so -shortest lets
// the sound end the file; a known length is also given as d=, in seconds.
void TestAudioTools::compressArguments_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("durationMs");
    QTest::addColumn<QString>("copy");
    QTest::addColumn<int>("bitRate");
    QTest::addColumn<QString>("expected");
    // The part common to all rows; %1 takes the audio bit rate.
    const QString tail = " -c:v libx264 -c:a aac -pix_fmt yuv420p -shortest -ab %1 -y /o/v.mp4";
    // A duration of 0 means unknown and adds no d= part. "#000" is written out as #000000, and
    // 160000 becomes 160k.
    QTest::newRow("start values") << QColor("#000") << 1280 << 720 << 0 << "" << 160000
                                  << "-f lavfi -i color=c=#000000:s=1280x720 -i /a/s.flac -map 0:v:0 -map 1:a:0" + tail.arg("160k");
    // The alpha of 40 does not appear in the colour. 128999 gives 128k, so the rate is cut down to
    // whole thousands, not rounded.
    QTest::newRow("transparency dropped, odd size kept")
        << QColor(0x33, 0x66, 0xCC, 40) << 321 << 241 << 0 << "" << 128999
        << "-f lavfi -i color=c=#3366cc:s=321x241 -i /a/s.flac -map 0:v:0 -map 1:a:0" + tail.arg("128k");
    // 61234 ms is written as 61.234, with the milliseconds kept.
    QTest::newRow("length of the sound") << QColor(Qt::red) << 64 << 48 << 61234 << "" << 128000
                                         << "-f lavfi -i color=c=#ff0000:s=64x48:d=61.234 -i /a/s.flac -map 0:v:0 -map 1:a:0" + tail.arg("128k");
    // The expectation calls the same escaping function, so this row checks where the path goes and
    // how it is quoted. Whether ffmpeg understands the escaping is shown by
    // compressBurnsASubtitleUnderAnAwkwardHome.
    QTest::newRow("subtitle copy escaped")
        << QColor(Qt::white) << 64 << 48 << 0 << "/h/o'neil/c:1.ass" << 96000
        << "-f lavfi -i color=c=#ffffff:s=64x48 -i /a/s.flac -map 0:v:0 -map 1:a:0 -vf subtitles='"
               + FFmpegContext::escapeFilterPath("/h/o'neil/c:1.ass") + ":charenc=UTF-8'" + tail.arg("96k");
}

void TestAudioTools::compressArguments()
{
    QFETCH(QColor, color);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, durationMs);
    QFETCH(QString, copy);
    QFETCH(int, bitRate);
    QFETCH(QString, expected);
    // Both functions are static, so no window is needed: colorSource builds the first input and
    // compressArguments sets the rest around it.
    const QStringList arguments = AudioCompressDialog::compressArguments(
        AudioCompressDialog::colorSource(color, width, height, durationMs), "/a/s.flac", copy, bitRate, "/o/v.mp4");
    QCOMPARE(arguments.join(' '), expected);
    // The subtitle filter is present exactly when there is a subtitle copy.
    QCOMPARE(arguments.contains("-vf"), !copy.isEmpty());
}

void TestAudioTools::compressOutputProposal()
{
    QTemporaryDir dir;
    // Two dots in the name show that only the last suffix is dropped: song.live.flac leads to
    // song.live_BlankVideo.mp4.
    const QString audio = writeTestFile(dir.path(), "song.live.flac", "x");
    AudioCompressDialog dialog;
    setText(&dialog, "outputFileEdit", "/mine.mp4");
    // The path names no file, so the output picked by hand must stay.
    setText(&dialog, "audioFileEdit", dir.filePath("missing.flac"));
    QCOMPARE(textOf(&dialog, "outputFileEdit"), QStringLiteral("/mine.mp4"));
    setText(&dialog, "audioFileEdit", audio);
    QCOMPARE(textOf(&dialog, "outputFileEdit"), dir.filePath("song.live_BlankVideo.mp4"));
    // Each later change naming a file overwrites the user's pick again.
    setText(&dialog, "outputFileEdit", "/mine.mp4");
    // The two blanks at the end make this a name that no file has, so the pick stays.
    setText(&dialog, "audioFileEdit", audio + "  ");
    QCOMPARE(textOf(&dialog, "outputFileEdit"), QStringLiteral("/mine.mp4"));
    // QLineEdit emits textChanged only when the text differs. The blanks set before make this a
    // real change, although the same path was entered earlier.
    setText(&dialog, "audioFileEdit", audio);
    QCOMPARE(textOf(&dialog, "outputFileEdit"), dir.filePath("song.live_BlankVideo.mp4"));
}

void TestAudioTools::compressMakesAColourPicture()
{
    AudioCompressDialog dialog;
    setText(&dialog, "audioFileEdit", m_flac);
    // The proposal is left in place, so the run writes beside the sound in the shared folder.
    const QString output = m_dir.filePath("tone_BlankVideo.mp4");
    QCOMPARE(textOf(&dialog, "outputFileEdit"), output);
    requireChild<QSpinBox>(&dialog, "videoWidthSpin")->setValue(64);
    requireChild<QSpinBox>(&dialog, "videoHeightSpin")->setValue(48);
    requireChild<ColorButton>(&dialog, "videoBgColorButton")->setColor(QColor(0x33, 0x66, 0xCC, 128));
    // A subtitle field of blanks counts as empty.
    setText(&dialog, "subtitleFileEdit", "   ");
    QSignalSpy finished(&dialog, &AudioCompressDialog::runFinished);
    button(&dialog, "startCompressButton")->click();
    QVERIFY(finished.wait(60000));
    const QString log = logOf(&dialog, "outputInfoEdit");
    QVERIFY2(finished.at(0).at(0).toBool() && log.endsWith("Compress completed."), qPrintable(log));
    // The flac stream states no bit rate.
    const QStringList arguments = dialog.work()->customArguments();
    // The value follows its option in the list. 160k is the fallback for a sound whose stream
    // gives no rate.
    QCOMPARE(arguments.at(arguments.indexOf("-ab") + 1), QStringLiteral("160k"));
    QVERIFY(!arguments.contains("-vf"));
    // The alpha of 128 set above is gone, and the probed length of one second has reached the
    // colour source.
    QVERIFY(log.contains("color=c=#3366cc:s=64x48:d=1.000"));

    const ProbedMedia media = probeMedia(output);
    QCOMPARE(media.videoCodec, QStringLiteral("h264"));
    QCOMPARE(media.audioCodec, QStringLiteral("aac"));
    QCOMPARE(media.width, 64);
    QCOMPARE(media.height, 48);
    QCOMPARE(pixelFormat(output), QStringLiteral("yuv420p"));
    // The picture ends with the sound, within one frame.
    QVERIFY2(qAbs(media.durationMs - 1000) <= 40, qPrintable(QString::number(media.durationMs)));
    const QByteArray frame = rgbFrame(output);
    // 9216 bytes, so the frame has the chosen size and the byte triples line up with the pixels.
    QCOMPARE(frame.size(), 64 * 48 * 3);
    // More than 2764 of the 3072 pixels must be close to the chosen colour.
    QVERIFY(pixelsNear(frame, QColor(0x33, 0x66, 0xCC), 12) > 64 * 48 * 9 / 10);
}

// A sound taken from a video whose picture is larger than the colour
// frame: ffmpeg's own choice would take that picture.
void TestAudioTools::compressKeepsOnlyTheSoundOfAVideo()
{
    QTemporaryDir dir;
    AudioCompressDialog dialog;
    setText(&dialog, "audioFileEdit", m_video);
    const QString output = dir.filePath("colour.mp4");
    setText(&dialog, "outputFileEdit", output);
    requireChild<QSpinBox>(&dialog, "videoWidthSpin")->setValue(64);
    requireChild<QSpinBox>(&dialog, "videoHeightSpin")->setValue(48);
    // A colour that fills the whole frame, so that any picture taken from the clip would lower the
    // pixel count below.
    requireChild<ColorButton>(&dialog, "videoBgColorButton")->setColor(QColor(0x33, 0x66, 0xCC));
    QSignalSpy finished(&dialog, &AudioCompressDialog::runFinished);
    button(&dialog, "startCompressButton")->click();
    QVERIFY(finished.wait(60000));
    QVERIFY2(finished.at(0).at(0).toBool(), qPrintable(logOf(&dialog, "outputInfoEdit")));
    const ProbedMedia media = probeMedia(output);
    QCOMPARE(media.width, 64);
    QCOMPARE(media.height, 48);
    QCOMPARE(media.audioCodec, QStringLiteral("aac"));
    const QByteArray frame = rgbFrame(output);
    QVERIFY(pixelsNear(frame, QColor(0x33, 0x66, 0xCC), 12) > 64 * 48 * 9 / 10);
    // Here the csv keeps its section name, giving lines such as "stream,video"; counting the word
    // still counts the streams.
    const ToolRun streams = runTool("ffprobe", {"-v", "error", "-show_entries", "stream=codec_type", "-of", "csv",
                                                output});
    QCOMPARE(streams.output.count("video"), 1);
    QCOMPARE(streams.output.count("audio"), 1);
}

void TestAudioTools::compressBurnsASubtitleUnderAnAwkwardHome()
{
    // The subtitle's copy lies below the data folder, in a home whose name
    // holds what the filter graph reads.
    QTemporaryDir dir;
    // Quote, comma, brackets, colon and blank each mean something to the filter graph or its
    // quoting, so an unescaped path would break the filter.
    const QString home = dir.filePath("o'neil, [x]: y");
    QVERIFY(QDir().mkpath(home + "/Documents"));
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home));
    // A failing check returns early, so the guard is what restores HOME in every case. It is
    // declared after the folder and therefore runs before the folder is deleted.
    const auto restore = qScopeGuard([oldHome] { qputenv("HOME", oldHome); });
    // The premise of the test: if the cache path did not follow the changed HOME, the copy would
    // lie under an ordinary name and the run would prove nothing about escaping.
    QVERIFY2(Common::avsCachePath().startsWith(home), qPrintable(Common::avsCachePath()));
    const QString subtitle = writeTestFile(home, "red's box.ass", RedBoxAss);
    const QByteArray before = md5Of(subtitle);
    const QString audio = makeTestClip(home, "tone.wav", {"-f", "lavfi", "-i", "sine=duration=1"});

    AudioCompressDialog dialog;
    setText(&dialog, "audioFileEdit", audio);
    setText(&dialog, "subtitleFileEdit", subtitle);
    // The frame equals the script's 160 x 120 play area, so one script unit is one pixel.
    requireChild<QSpinBox>(&dialog, "videoWidthSpin")->setValue(160);
    requireChild<QSpinBox>(&dialog, "videoHeightSpin")->setValue(120);
    requireChild<ColorButton>(&dialog, "videoBgColorButton")->setColor(Qt::blue);
    QSignalSpy finished(&dialog, &AudioCompressDialog::runFinished);
    button(&dialog, "startCompressButton")->click();
    QVERIFY(finished.wait(60000));
    const QString log = logOf(&dialog, "outputInfoEdit");
    QVERIFY2(finished.at(0).at(0).toBool(), qPrintable(log));
    // ffmpeg must be given the copy, never the user's own subtitle file, whose name holds a quote
    // as well.
    QVERIFY(!dialog.work()->customArguments().join(' ').contains("red's box.ass"));
    QCOMPARE(md5Of(subtitle), before);

    const QByteArray frame = rgbFrame(home + "/tone_BlankVideo.mp4");
    QCOMPARE(frame.size(), 160 * 120 * 3);
    // The box covers 80 x 60, or 4800 of the 19200 pixels. Red must pass 3840 and blue 9600, so a
    // missing subtitle (no red) fails, and so does a box scaled over the whole frame. The
    // tolerance is wide because yuv420p blurs strong colours at the edges.
    const int red = pixelsNear(frame, Qt::red, 40);
    const int blue = pixelsNear(frame, Qt::blue, 40);
    QVERIFY2(red > 80 * 60 * 8 / 10 && blue > 160 * 120 / 2, qPrintable(QStringLiteral("%1 %2").arg(red).arg(blue)));
}

// yuv420p stores colour at half the width and height, so libx264 needs both to be even. One row
// breaks each side.
void TestAudioTools::compressOddSizeFails_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("odd width") << 161 << 120;
    QTest::newRow("odd height") << 160 << 3;
}

void TestAudioTools::compressOddSizeFails()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QTemporaryDir dir;
    const QString output = dir.filePath("odd.mp4");
    AudioCompressDialog dialog;
    setText(&dialog, "audioFileEdit", m_flac);
    setText(&dialog, "outputFileEdit", output);
    requireChild<QSpinBox>(&dialog, "videoWidthSpin")->setValue(width);
    requireChild<QSpinBox>(&dialog, "videoHeightSpin")->setValue(height);
    QSignalSpy finished(&dialog, &AudioCompressDialog::runFinished);
    button(&dialog, "startCompressButton")->click();
    // The refusal may come within the click, and wait() sees only later signals, so the count is
    // asked first.
    QVERIFY(finished.count() == 1 || finished.wait(60000));
    const QString log = logOf(&dialog, "outputInfoEdit");
    QVERIFY2(!finished.at(0).at(0).toBool() && log.endsWith("Compress error."), qPrintable(log));
    // The size is refused by the run, with the numbers in the log; compressArguments itself passes
    // 321 x 241 through unchanged.
    QVERIFY2(log.contains(QStringLiteral("%1 x %2 is odd").arg(width).arg(height)), qPrintable(log));
    QVERIFY(!dialog.isRunning());
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestAudioTools::compressStopsAndIgnoresASecondStart()
{
    AudioCompressDialog dialog;
    // The audio field is tested first; nothing reaches the log.
    button(&dialog, "startCompressButton")->click();
    // Retried until the toast appears. The whole list is compared, so a second message about the
    // empty output field would fail the test.
    QTRY_COMPARE(toastTexts(), QStringList{"Please input a audio file!"});
    // Otherwise this toast would still be in the list when the next one is compared.
    closeToasts();
    setText(&dialog, "audioFileEdit", "  " + m_flac + " ");
    // Set after the audio field, since a change there can write a proposal into this one. Blanks
    // must count as no output.
    setText(&dialog, "outputFileEdit", "   ");
    button(&dialog, "startCompressButton")->click();
    QTRY_COMPARE(toastTexts(), QStringList{"Please input a output file!"});
    closeToasts();
    QVERIFY(!dialog.isRunning());

    QTemporaryDir dir;
    FakeProgramFolder programs;
    installWaitingFfmpeg(programs);
    setText(&dialog, "outputFileEdit", dir.filePath("stopped.mp4"));
    QSignalSpy finished(&dialog, &AudioCompressDialog::runFinished);
    button(&dialog, "startCompressButton")->click();
    QVERIFY(dialog.isRunning());
    // The sound is probed before ffmpeg starts. The waiting ffmpeg prints nothing, so this word
    // can only come from the logged command, and its arrival means the probe is over.
    QTRY_VERIFY(logOf(&dialog, "outputInfoEdit").contains("libx264"));
    button(&dialog, "startCompressButton")->click();
    // Gives a wrongly accepted second start time to log its command, which would make the count 2.
    QTest::qWait(200);
    QCOMPARE(logOf(&dialog, "outputInfoEdit").count("libx264"), 1);
    QVERIFY(toastTexts().isEmpty());
    button(&dialog, "stopCompressButton")->click();
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.count(), 1);
    QVERIFY(logOf(&dialog, "outputInfoEdit").endsWith("Compress error."));
    QVERIFY(!dialog.isRunning());
    // Stop while idle does nothing.
    button(&dialog, "stopCompressButton")->click();
    QTest::qWait(100);
    QCOMPARE(finished.count(), 1);
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestAudioTools::compressWithoutFfmpeg()
{
    // ffprobe is missing as well, so the probe before the run fails too and must not keep the
    // window from reaching its end.
    const EmptyPath empty;
    AudioCompressDialog dialog;
    setText(&dialog, "audioFileEdit", m_flac);
    setText(&dialog, "outputFileEdit", empty.filePath("out.mp4"));
    QSignalSpy finished(&dialog, &AudioCompressDialog::runFinished);
    button(&dialog, "startCompressButton")->click();
    QVERIFY(finished.wait(60000));
    const QString log = logOf(&dialog, "outputInfoEdit");
    QVERIFY2(log.contains("ffmpeg could not be started") && log.endsWith("Compress error."), qPrintable(log));
    // The failed launch must be logged a single time, whichever of the two programs is missing.
    QCOMPARE(log.count("could not be started"), 1);
    QVERIFY(!dialog.isRunning());
}

void TestAudioTools::compressStopsWhileTheSoundIsProbed()
{
    QTemporaryDir dir;
    FakeProgramFolder programs;
    // Holds the run in its first stage for two seconds and then ends without an answer.
    programs.install(QStringLiteral("ffprobe"), "exec sleep 2\n");
    AudioCompressDialog dialog;
    setText(&dialog, "audioFileEdit", m_flac);
    setText(&dialog, "outputFileEdit", dir.filePath("never.mp4"));
    QSignalSpy finished(&dialog, &AudioCompressDialog::runFinished);
    button(&dialog, "startCompressButton")->click();
    // The window counts as running from the click on, before ffmpeg has been launched.
    QVERIFY(dialog.isRunning());
    // Start again while the probe runs is ignored.
    button(&dialog, "startCompressButton")->click();
    button(&dialog, "stopCompressButton")->click();
    // No event loop runs between the click and this check, so a stop during the probe must report
    // the end directly, without waiting for the probe.
    QCOMPARE(finished.count(), 1);
    QVERIFY(!dialog.isRunning());
    QCOMPARE(logOf(&dialog, "outputInfoEdit"), QStringLiteral("Compress error."));
    // The probe's late answer starts nothing.
    QThreadPool::globalInstance()->waitForDone();
    // The finished worker can only have queued its answer for this thread. Without delivering it
    // here, the checks below would pass merely because it had not arrived yet.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QVERIFY(!dialog.isRunning());
    // A late answer that was acted on would show as a second signal, a new log line or a running
    // window.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(logOf(&dialog, "outputInfoEdit"), QStringLiteral("Compress error."));
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestAudioTools::compressRefusesAnInputAsOutput()
{
    QTemporaryDir dir;
    const QString audio = makeTestClip(dir.path(), "tone.wav", {"-f", "lavfi", "-i", "sine=duration=1"});
    const QString subtitle = writeTestFile(dir.path(), "box.ass", RedBoxAss);
    const QByteArray audioSum = md5Of(audio);
    AudioCompressDialog dialog;
    // One spy covers both runs, so the second end is the count of 2.
    QSignalSpy finished(&dialog, &AudioCompressDialog::runFinished);
    setText(&dialog, "audioFileEdit", audio);
    setText(&dialog, "subtitleFileEdit", subtitle);
    // Typed relative: from the audio's folder, so the audio itself.
    setText(&dialog, "outputFileEdit", "./tone.wav");
    button(&dialog, "startCompressButton")->click();
    QVERIFY(finished.wait(60000));
    QString log = logOf(&dialog, "outputInfoEdit");
    QVERIFY2(log.contains("is the input") && log.endsWith("Compress error."), qPrintable(log));
    // The refusal must be logged a single time.
    QCOMPARE(log.count("is the input"), 1);
    QCOMPARE(md5Of(audio), audioSum);

    // The doubled slash spells the subtitle's path differently, so the match cannot rest on
    // comparing the strings.
    setText(&dialog, "outputFileEdit", dir.path() + "//box.ass");
    button(&dialog, "startCompressButton")->click();
    // The first run's signal is already counted. Either the second came within the click, or it is
    // still to be waited for.
    QVERIFY(finished.count() == 2 || finished.wait(60000));
    log = logOf(&dialog, "outputInfoEdit");
    QVERIFY2(log.contains("is the subtitle") && log.endsWith("Compress error."), qPrintable(log));
    // The length of the constant is what was written, so an emptied or overwritten subtitle would
    // differ here.
    QCOMPARE(QFile(subtitle).size(), qint64(RedBoxAss.size()));
}

// Supplies main() with an application object, which the widgets need. As the class is declared in
// a .cpp, the moc file must be included after it for its slots to be found.
QTEST_MAIN(TestAudioTools)
#include "tst_audiotools.moc"
