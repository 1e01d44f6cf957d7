/*
 * Tests the mux dialog on two levels. The first slots look at widgets and at the argument list,
 * with paths that need not exist. Those from muxIntoMkv() on press Start, wait for the finished
 * signal of the dialog's own FFmpegWork, and then judge the log's last line, the streams probed
 * from the output and the files left in the folder. Inputs are made once in initTestCase(), and
 * outputs mostly go to temporary folders of their own. Setting a video or switching the container
 * rewrites the output edit, so tests fill in their own output path last.
 */
#include "../../SubtitleEditPage/ModalAnswerer.h"
#include "MediaJoinTestSupport.h"

#include "Core/Common.h"
#include "Media/FFmpegWork.h"
#include "Media/MuxArguments.h"
#include "VideoToolPage/MediaJoin/VideoMuxDialog.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// One cue from 0.5 to 1.5 seconds, closed by the blank line that SRT needs. The pattern in
// mp4KeepsSubtitlesAsTimedText() depends on these times and on the text.
const QByteArray kSrt = "1\n00:00:00,500 --> 00:00:01,500\nHello\n\n";

// The dialog writes the command first and the outcome last, so tests look at the start and the end
// of this text.
QString logOf(const VideoMuxDialog &dialog)
{
    return requireChild<QPlainTextEdit>(&dialog, "outputInfoEdit")->toPlainText();
}

// A file that cannot be opened reads as empty. Compared with bytes taken earlier from a real clip,
// a deleted file therefore shows up as a difference.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The clips every run test shares: a video with its own tone, two more tones
// and an SRT, made once.
struct MuxInputs
{
    QString video;
    QString firstAudio;
    QString secondAudio;
    QString subtitle;
};

} // namespace

class TestVideoMuxDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void secondsOfOffsets_data();
    void secondsOfOffsets();
    void examplesArgumentList();
    void offsetNotes_data();
    void offsetNotes();
    void containerSwitchRewritesOutput();
    void subtitleCodecFollowsTheContainer_data();
    void subtitleCodecFollowsTheContainer();
    void drops_data();
    void drops();
    void emptyFieldsAreRefused_data();
    void emptyFieldsAreRefused();

    void muxIntoMkv();
    void mp4KeepsSubtitlesAsTimedText_data();
    void mp4KeepsSubtitlesAsTimedText();
    void outputNamingAnInputIsRefused_data();
    void outputNamingAnInputIsRefused();
    void relativeOutputLandsBesideTheVideo();
    void relativeInputsAreTheProbedFiles();
    void programThatCannotStartEndsInError();
    void stopLeavesNoPartialFile();

private:
    // Shared by all slots and deleted with the test object. A test that writes into it has to
    // remove its file again.
    QTemporaryDir m_clips;
    MuxInputs m_inputs;
};

void TestVideoMuxDialog::initTestCase()
{
    QVERIFY(m_clips.isValid());
    const QString dir = m_clips.path();
    // The mux copies streams without encoding them, so the clips already use codecs that both MKV
    // and MP4 can hold.
    m_inputs.video = makeTestClip(dir, "video.mp4",
                                  lavfiSources("320x240", 3, true)
                                      + QStringList{"-c:v", "mpeg4", "-c:a", "aac", "-shortest"});
    m_inputs.firstAudio = makeTestClip(
        dir, "first.m4a", {"-f", "lavfi", "-i", "sine=frequency=660:sample_rate=48000:duration=3", "-c:a", "aac"});
    m_inputs.secondAudio = makeTestClip(
        dir, "second.m4a", {"-f", "lavfi", "-i", "sine=frequency=880:sample_rate=48000:duration=3", "-c:a", "aac"});
    m_inputs.subtitle = writeTestFile(dir, "lines.srt", kSrt);
}

void TestVideoMuxDialog::secondsOfOffsets_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("seconds");
    QTest::newRow("one and a half") << 1500 << "1.5";
    // Whole seconds are written without a decimal point or trailing zeros.
    QTest::newRow("a whole minute") << 60000 << "60";
    QTest::newRow("a quarter") << 250 << "0.25";
    // The smallest step still comes out as a plain decimal, not in exponent form.
    QTest::newRow("one millisecond") << 1 << "0.001";
    QTest::newRow("odd milliseconds") << 12345 << "12.345";
}

void TestVideoMuxDialog::secondsOfOffsets()
{
    QFETCH(int, ms);
    QFETCH(QString, seconds);
    QCOMPARE(MuxArguments::seconds(ms), seconds);
}

// A video, one track delayed by 1500 ms, one advanced by 250 ms, a subtitle.
void TestVideoMuxDialog::examplesArgumentList()
{
    VideoMuxDialog dialog;
    dialog.setInputVideoFile("/films/a.b.mp4");
    dialog.addAudioFile("/films/one.m4a");
    dialog.addAudioFile("/films/two.m4a");
    dialog.addSubtitleFile("/films/lines.srt");
    // The first argument is the row in the audio list, counted from 0. Positive values delay a
    // track and negative ones advance it.
    dialog.setAudioOffset(0, 1500);
    dialog.setAudioOffset(1, -250);
    // Only the last suffix is cut off, so a.b.mp4 becomes a.b_mux.mkv and the inner dot survives.
    QCOMPARE(requireChild<QLineEdit>(&dialog, "outputEdit")->text(), QString("/films/a.b_mux.mkv"));
    // ffmpeg applies an input option to the next -i, so each offset has to stand right before its
    // own track. A delay of 1500 ms becomes -itsoffset 1.5, while an advance of 250 ms becomes -ss
    // 0.25, which skips the start of the track. The maps count the inputs in order: 0 is the
    // video, 1 and 2 the audio tracks, 3 the subtitle.
    const QStringList expected{"-i",   "/films/a.b.mp4", "-itsoffset", "1.5",  "-i",   "/films/one.m4a",
                               "-ss",  "0.25",           "-i",         "/films/two.m4a", "-i",   "/films/lines.srt",
                               "-map", "0",              "-map",       "1",    "-map", "2",
                               "-map", "3",              "-c:v",       "copy", "-c:a", "copy",
                               "-c:s", "copy",           "-y",         "/films/a.b_mux.mkv"};
    QCOMPARE(dialog.muxArguments(), expected);

    // The limits, and an offset set back to 0 that writes neither option.
    dialog.setAudioOffset(0, 60000);
    dialog.setAudioOffset(1, -60000);
    // Skips the -i and the path of the video, then takes four arguments for each of the two
    // tracks.
    QCOMPARE(dialog.muxArguments().mid(2, 8),
             (QStringList{"-itsoffset", "60", "-i", "/films/one.m4a", "-ss", "60", "-i", "/films/two.m4a"}));
    dialog.setAudioOffset(0, 0);
    // The first track has shrunk to two arguments, so the options of the second now begin at index
    // 4.
    QCOMPARE(dialog.muxArguments().mid(2, 4), (QStringList{"-i", "/films/one.m4a", "-ss", "60"}));

    // Nothing but the video: a plain stream copy.
    requireChild<QPushButton>(&dialog, "clearAudioButton")->click();
    requireChild<QPushButton>(&dialog, "clearSubtitleButton")->click();
    // The codec options remain with no added tracks, since -map 0 still brings in whatever streams
    // the video file has.
    QCOMPARE(dialog.muxArguments(), (QStringList{"-i", "/films/a.b.mp4", "-map", "0", "-c:v", "copy", "-c:a", "copy",
                                                 "-c:s", "copy", "-y", "/films/a.b_mux.mkv"}));
}

void TestVideoMuxDialog::offsetNotes_data()
{
    QTest::addColumn<int>("offsetMs");
    QTest::addColumn<QString>("text");
    QTest::newRow("delay") << 1500 << "/films/one.m4a, delay 1500 milliseconds";
    QTest::newRow("advance") << -250 << "/films/one.m4a, advance 250 milliseconds";
    QTest::newRow("back to zero") << 0 << "/films/one.m4a";
}

void TestVideoMuxDialog::offsetNotes()
{
    QFETCH(int, offsetMs);
    QFETCH(QString, text);
    VideoMuxDialog dialog;
    dialog.addAudioFile("/films/one.m4a");
    // An earlier offset is set first, so the test shows that the note is replaced. With 1500
    // following 700, nothing of the 700 may be left in the text.
    dialog.setAudioOffset(0, 700);
    dialog.setAudioOffset(0, offsetMs);
    auto *list = requireChild<QListWidget>(&dialog, "audioList");
    QCOMPARE(list->item(0)->text(), text);
    // Offset and path are kept under roles of their own, so the note in the visible text does not
    // get into the path given to ffmpeg.
    QCOMPARE(list->item(0)->data(VideoMuxDialog::AudioOffsetRole).toInt(), offsetMs);
    QCOMPARE(list->item(0)->data(VideoMuxDialog::AudioPathRole).toString(), QString("/films/one.m4a"));
}

void TestVideoMuxDialog::containerSwitchRewritesOutput()
{
    VideoMuxDialog dialog;
    auto *output = requireChild<QLineEdit>(&dialog, "outputEdit");
    auto *subtitles = requireChild<QListWidget>(&dialog, "subtitleList");
    // No video yet: MP4 keeps the subtitles and leaves a typed output alone.
    output->setText("/mine/kept.mkv");
    dialog.addSubtitleFile("/films/lines.srt");
    requireChild<QRadioButton>(&dialog, "mp4Radio")->setChecked(true);
    QCOMPARE(subtitles->count(), 1);
    QCOMPARE(output->text(), QString("/mine/kept.mkv"));
    requireChild<QRadioButton>(&dialog, "mkvRadio")->setChecked(true);
    QCOMPARE(subtitles->count(), 1);

    dialog.setInputVideoFile("/films/a.b.mp4");
    // A hand-picked output does not survive a switch once there is a video: the name is built
    // again from the video's folder and base name.
    output->setText("/mine/picked.mkv");
    requireChild<QRadioButton>(&dialog, "mp4Radio")->setChecked(true);
    QCOMPARE(output->text(), QString("/films/a.b_mux.mp4"));
    // Typing a video does not touch the output; switching does.
    requireChild<QLineEdit>(&dialog, "videoEdit")->setText("/other/c.mkv");
    QCOMPARE(output->text(), QString("/films/a.b_mux.mp4"));
    requireChild<QRadioButton>(&dialog, "mkvRadio")->setChecked(true);
    // The new name follows the video typed last, in folder as well as in base name.
    QCOMPARE(output->text(), QString("/other/c_mux.mkv"));
}

void TestVideoMuxDialog::subtitleCodecFollowsTheContainer_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("codec");
    QTest::newRow("mkv") << "/f/o.mkv" << "copy";
    QTest::newRow("mp4") << "/f/o.mp4" << "mov_text";
    // The suffix is compared without regard to case.
    QTest::newRow("MP4 in capitals") << "/f/o.MP4" << "mov_text";
    QTest::newRow("mov") << "/f/o.mov" << "mov_text";
    QTest::newRow("m4v") << "/f/o.m4v" << "mov_text";
    // With no suffix to go by, the subtitle is copied as it is.
    QTest::newRow("no suffix") << "/f/o" << "copy";
}

void TestVideoMuxDialog::subtitleCodecFollowsTheContainer()
{
    QFETCH(QString, output);
    QFETCH(QString, codec);
    // build() knows only the output name, so the suffix decides on the codec and the dialog's
    // radio buttons play no part here.
    const QStringList arguments = MuxArguments::build("/f/v.mkv", {}, {"/f/s.srt"}, output);
    const int at = arguments.indexOf("-c:s");
    // indexOf() gives -1 when the option is absent, and at + 1 would then quietly read the first
    // argument of the list.
    QVERIFY(at > 0);
    QCOMPARE(arguments.at(at + 1), codec);
}

void TestVideoMuxDialog::drops_data()
{
    QTest::addColumn<bool>("mp4");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("video");
    QTest::addColumn<int>("audioRows");
    QTest::addColumn<int>("subtitleRows");
    // The first file decides what a drop means. The audio and subtitle files after it are not
    // sorted into their lists.
    QTest::newRow("video, others ignored") << false << QStringList{"/f/v.mkv", "/f/a.mp3", "/f/s.srt"} << "/f/v.mkv"
                                           << 0 << 0;
    QTest::newRow("asf counts as video") << false << QStringList{"/f/x.asf"} << "/f/x.asf" << 0 << 0;
    // The same rule the other way round: audio comes first, so the video after it does not fill
    // the video edit.
    QTest::newRow("audio") << false << QStringList{"/f/a.flac", "/f/v.mp4"} << "" << 1 << 0;
    QTest::newRow("subtitle into mkv") << false << QStringList{"/f/s.ass"} << "" << 0 << 1;
    // Choosing MP4 does not close the subtitle list, as the tracks can be converted to timed text.
    QTest::newRow("subtitle while mp4") << true << QStringList{"/f/s.srt"} << "" << 0 << 1;
    QTest::newRow("text file") << false << QStringList{"/f/notes.txt"} << "" << 0 << 0;
    QTest::newRow("picture") << false << QStringList{"/f/p.png"} << "" << 0 << 0;
}

void TestVideoMuxDialog::drops()
{
    QFETCH(bool, mp4);
    QFETCH(QStringList, files);
    QFETCH(QString, video);
    QFETCH(int, audioRows);
    QFETCH(int, subtitleRows);
    VideoMuxDialog dialog;
    // Only the MP4 rows switch, the others keep the container the dialog starts with.
    if (mp4)
        requireChild<QRadioButton>(&dialog, "mp4Radio")->setChecked(true);
    dropFiles(&dialog, files);
    QCOMPARE(requireChild<QLineEdit>(&dialog, "videoEdit")->text(), video);
    QCOMPARE(requireChild<QListWidget>(&dialog, "audioList")->count(), audioRows);
    QCOMPARE(requireChild<QListWidget>(&dialog, "subtitleList")->count(), subtitleRows);
}

void TestVideoMuxDialog::emptyFieldsAreRefused_data()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("message");
    QTest::newRow("no video") << "" << "/f/o.mkv" << "Please input a video.";
    QTest::newRow("no output") << "/f/v.mp4" << "" << "Please input the output file.";
}

void TestVideoMuxDialog::emptyFieldsAreRefused()
{
    QFETCH(QString, video);
    QFETCH(QString, output);
    QFETCH(QString, message);
    VideoMuxDialog dialog;
    auto *log = requireChild<QPlainTextEdit>(&dialog, "outputInfoEdit");
    // Text put here beforehand shows whether a refused start touches the log. A real start would
    // put its command at the top.
    log->setPlainText("earlier run");
    requireChild<QLineEdit>(&dialog, "videoEdit")->setText(video);
    requireChild<QLineEdit>(&dialog, "outputEdit")->setText(output);
    ModalAnswerer answers(ModalAnswerer::Accept);
    requireChild<QPushButton>(&dialog, "startMuxButton")->click();
    // The notice appears after the click has returned, so its text is waited for.
    QTRY_COMPARE(answers.texts(), QStringList{message});
    QCOMPARE(log->toPlainText(), QString("earlier run"));
    QVERIFY(!dialog.isRunning());
}

void TestVideoMuxDialog::muxIntoMkv()
{
    QTemporaryDir out;
    VideoMuxDialog dialog;
    dialog.setInputVideoFile(m_inputs.video);
    dialog.addAudioFile(m_inputs.firstAudio);
    dialog.addAudioFile(m_inputs.secondAudio);
    dialog.setAudioOffset(0, 1500);
    dialog.setAudioOffset(1, -250);
    dialog.addSubtitleFile(m_inputs.subtitle);
    const QString output = out.filePath("joined.mkv");
    // setInputVideoFile() has already proposed a path beside the shared clip. Replacing it here
    // keeps that folder unchanged.
    requireChild<QLineEdit>(&dialog, "outputEdit")->setText(output);
    // The dialog has its FFmpegWork as a child object, so it can be found by type and watched from
    // outside.
    QSignalSpy finished(dialog.findChild<FFmpegWork *>(), &FFmpegWork::finished);
    requireChild<QPushButton>(&dialog, "startMuxButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);
    QVERIFY2(logOf(dialog).endsWith("Mux completed."), qPrintable(logOf(dialog)));
    // The log opens with the command itself, beginning with the program that was run.
    QVERIFY(logOf(dialog).startsWith(dialog.findChild<FFmpegWork *>()->ffmpegProgram() + " -i "));

    const QList<ProbedStream> streams = probeStreams(output);
    QCOMPARE(streamCount(streams, "video"), 1);
    // Three tracks: the video's own tone and the two added files.
    QCOMPARE(streamCount(streams, "audio"), 3);
    QCOMPARE(streamCount(streams, "subtitle"), 1);
    // The video's own tone, then the delayed track, then the advanced one.
    QList<double> audioStarts;
    // The streams are expected in the order of the -map options, so the list index tells which
    // track is which.
    for (const ProbedStream &stream : streams) {
        if (stream.type == "audio")
            audioStarts << stream.startSeconds;
    }
    // Start times are not exact to the millisecond, because audio is cut into packets and AAC adds
    // a short lead-in. A tenth of a second is far less than the 1.5 seconds looked for.
    QVERIFY2(qAbs(audioStarts.at(1) - 1.5) < 0.1, qPrintable(QString::number(audioStarts.at(1))));
    // The advanced track also starts near 0. Its first 0.25 seconds were skipped, not moved to a
    // negative time.
    QVERIFY(audioStarts.at(0) < 0.1 && audioStarts.at(2) < 0.1);
}

void TestVideoMuxDialog::mp4KeepsSubtitlesAsTimedText_data()
{
    QTest::addColumn<bool>("fromMkvTrack");
    QTest::addColumn<bool>("chosenThroughButton");
    // An SRT file beside an MP4 video, and an MKV whose own track is SRT.
    QTest::newRow("srt file") << false << true;
    QTest::newRow("mkv's srt track") << true << false;
}

void TestVideoMuxDialog::mp4KeepsSubtitlesAsTimedText()
{
    QFETCH(bool, fromMkvTrack);
    QFETCH(bool, chosenThroughButton);
    QTemporaryDir out;
    QString video = m_inputs.video;
    if (fromMkvTrack) {
        video = makeTestClip(out.path(), "with-track.mkv",
                             {"-i", m_inputs.video, "-i", m_inputs.subtitle, "-map", "0", "-map", "1", "-c", "copy"});
        // Makes sure the prepared MKV really has a subtitle track, or a failure further down would
        // be blamed on the mux.
        QCOMPARE(streamCount(probeStreams(video), "subtitle"), 1);
    }
    VideoMuxDialog dialog;
    dialog.setInputVideoFile(video);
    dialog.addAudioFile(m_inputs.firstAudio);
    requireChild<QRadioButton>(&dialog, "mp4Radio")->setChecked(true);
    if (chosenThroughButton) {
        ModalAnswerer answers(ModalAnswerer::Accept);
        // Queued before the click, because the file dialog opens and is answered while click() is
        // still running.
        answers.queueFileName(m_inputs.subtitle);
        requireChild<QPushButton>(&dialog, "addSubtitleButton")->click();
        QCOMPARE(answers.answered(), QStringList{"QFileDialog"});
        QCOMPARE(requireChild<QListWidget>(&dialog, "subtitleList")->count(), 1);
    }

    const QString output = out.filePath("joined.mp4");
    // Set after the MP4 button, which rewrites the output from the video's name.
    requireChild<QLineEdit>(&dialog, "outputEdit")->setText(output);
    QSignalSpy finished(dialog.findChild<FFmpegWork *>(), &FFmpegWork::finished);
    requireChild<QPushButton>(&dialog, "startMuxButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);
    QVERIFY2(logOf(dialog).endsWith("Mux completed."), qPrintable(logOf(dialog)));
    const QList<ProbedStream> streams = probeStreams(output);
    QCOMPARE(streamCount(streams, "video"), 1);
    QCOMPARE(streamCount(streams, "audio"), 2);
    // One subtitle in both rows: from the added file in the first, and from the video's own track
    // through -map 0 in the second.
    QCOMPARE(streamCount(streams, "subtitle"), 1);
    for (const ProbedStream &stream : streams) {
        if (stream.type == "subtitle")
            QCOMPARE(stream.codec, QString("mov_text"));
    }
    // The cue itself came through, at its time (a stream copy out of
    // Matroska may move all streams alike by the audio's priming, ~21 ms).
    const ToolRun cues = runTool("ffmpeg", {"-v", "error", "-i", output, "-map", "0:s:0", "-f", "srt", "-"});
    // The seconds are fixed in the pattern, and only the milliseconds of start and end are
    // captured.
    const QRegularExpressionMatch cue =
        QRegularExpression("00:00:00,(\\d{3}) --> 00:00:01,(\\d{3})\nHello\n").match(QString::fromUtf8(cues.output));
    QVERIFY2(cue.hasMatch(), cues.output.constData());
    // Allows the cue to start up to 49 ms late. A shift of 21 ms would give 521, which passes.
    QVERIFY2(cue.captured(1).toInt() >= 500 && cue.captured(1).toInt() < 550, cues.output.constData());
    // Equal milliseconds, with 0 and 1 as the seconds, mean that the cue still lasts exactly one
    // second, so both ends moved together.
    QCOMPARE(cue.captured(2), cue.captured(1));
}

void TestVideoMuxDialog::outputNamingAnInputIsRefused_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("audioInput");
    // A relative output is taken from the video's folder, so this names the video itself although
    // the text differs from its path.
    QTest::newRow("typed relative ./") << "./video.mp4" << false;
    // The temporary folder is not known yet while the table is filled, so an empty output tells
    // the test to build the path itself.
    QTest::newRow("absolute with ./") << "" << false;
    QTest::newRow("an audio input") << "first.m4a" << true;
}

void TestVideoMuxDialog::outputNamingAnInputIsRefused()
{
    QFETCH(QString, output);
    QFETCH(bool, audioInput);
    QTemporaryDir dir;
    // Copies: a refusal that still ran would overwrite them, not the shared clips.
    const QString video = dir.filePath("video.mp4");
    const QString audio = dir.filePath("first.m4a");
    QVERIFY(QFile::copy(m_inputs.video, video));
    QVERIFY(QFile::copy(m_inputs.firstAudio, audio));
    const QByteArray videoBytes = fileBytes(video);
    const QByteArray audioBytes = fileBytes(audio);
    if (output.isEmpty())
        output = dir.path() + "/./video.mp4";

    VideoMuxDialog dialog;
    dialog.setInputVideoFile(video);
    if (audioInput)
        dialog.addAudioFile(audio);
    requireChild<QRadioButton>(&dialog, "mp4Radio")->setChecked(true);
    requireChild<QLineEdit>(&dialog, "outputEdit")->setText(output);
    QSignalSpy finished(dialog.findChild<FFmpegWork *>(), &FFmpegWork::finished);
    requireChild<QPushButton>(&dialog, "startMuxButton")->click();
    // A refusal ends with finished as well, so the test can wait for it just as for a real run.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);
    QVERIFY2(logOf(dialog).endsWith("Mux error."), qPrintable(logOf(dialog)));
    QCOMPARE(fileBytes(video), videoBytes);
    QCOMPARE(fileBytes(audio), audioBytes);
    // Hidden files are listed too, which would reveal a partial output left beside the inputs.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"first.m4a", "video.mp4"}));
}

void TestVideoMuxDialog::relativeOutputLandsBesideTheVideo()
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString previous = QDir::currentPath();
    // A third folder, neither the video's nor the old one, so the place where the file lands shows
    // which folder the relative name was joined to.
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    VideoMuxDialog dialog;
    dialog.setInputVideoFile(m_inputs.video);
    requireChild<QLineEdit>(&dialog, "outputEdit")->setText("copy.mkv");
    QCOMPARE(dialog.muxArguments().last(), QDir(m_clips.path()).filePath("copy.mkv"));
    QSignalSpy finished(dialog.findChild<FFmpegWork *>(), &FFmpegWork::finished);
    requireChild<QPushButton>(&dialog, "startMuxButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);
    // Changed back before the checks that follow, because a failed check leaves the slot at once
    // and later tests would start in the wrong folder.
    QDir::setCurrent(previous);
    QVERIFY2(logOf(dialog).endsWith("Mux completed."), qPrintable(logOf(dialog)));
    QVERIFY(QFile::exists(QDir(m_clips.path()).filePath("copy.mkv")));
    QVERIFY(QDir(elsewhere.path()).isEmpty());
    // The file landed among the shared clips, so it is taken away again.
    QFile::remove(QDir(m_clips.path()).filePath("copy.mkv"));
}

// Typed relative inputs name files in the working folder, where the window
// probes them; ffmpeg runs in the data folder and gets them absolute.
void TestVideoMuxDialog::relativeInputsAreTheProbedFiles()
{
    // ffmpeg cannot be started in a working folder that does not exist.
    QVERIFY(QDir().mkpath(Common::appDataPath()));
    QTemporaryDir out;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_clips.path()));
    VideoMuxDialog dialog;
    dialog.setInputVideoFile("video.mp4");
    dialog.addAudioFile("first.m4a");
    dialog.addSubtitleFile("lines.srt");
    const QString output = out.filePath("relative.mkv");
    requireChild<QLineEdit>(&dialog, "outputEdit")->setText(output);
    // Read while the clips folder is still the working folder, since the relative names are made
    // absolute against it.
    const QStringList arguments = dialog.muxArguments();
    QVERIFY2(arguments.contains(m_inputs.video) && arguments.contains(m_inputs.firstAudio)
                 && arguments.contains(m_inputs.subtitle),
             qPrintable(arguments.join(' ')));
    QSignalSpy finished(dialog.findChild<FFmpegWork *>(), &FFmpegWork::finished);
    requireChild<QPushButton>(&dialog, "startMuxButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);
    QDir::setCurrent(previous);
    QVERIFY2(logOf(dialog).endsWith("Mux completed."), qPrintable(logOf(dialog)));
    const QList<ProbedStream> streams = probeStreams(output);
    QCOMPARE(streamCount(streams, "audio"), 2);
    QCOMPARE(streamCount(streams, "subtitle"), 1);
}

void TestVideoMuxDialog::programThatCannotStartEndsInError()
{
    QTemporaryDir out;
    VideoMuxDialog dialog;
    // The folder was just created and is empty, so no program can exist at this path.
    dialog.findChild<FFmpegWork *>()->setFFmpegProgram(out.filePath("no-such-ffmpeg"));
    dialog.setInputVideoFile(m_inputs.video);
    requireChild<QLineEdit>(&dialog, "outputEdit")->setText(out.filePath("never.mkv"));
    QSignalSpy finished(dialog.findChild<FFmpegWork *>(), &FFmpegWork::finished);
    requireChild<QPushButton>(&dialog, "startMuxButton")->click();
    // A program that cannot start must still lead to finished. Otherwise the dialog would count as
    // running with nothing left to end it.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);
    QVERIFY2(logOf(dialog).endsWith("Mux error."), qPrintable(logOf(dialog)));
    QVERIFY(!dialog.isRunning());
    QVERIFY(QDir(out.path()).isEmpty());
}

// An audio track that arrives at its own pace through a pipe keeps ffmpeg
// writing until Stop.
void TestVideoMuxDialog::stopLeavesNoPartialFile()
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("slow.wav");
    // Makes a named pipe that only the owner can read and write. mkfifo() takes a local 8-bit
    // path, hence encodeName(), and returns 0 on success.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QProcess feeder;
    // With -re the tone is delivered at playing speed, so 60 seconds of it take about a minute and
    // the mux cannot finish before Stop. The pipe already exists as a path, and -y keeps ffmpeg
    // from asking whether to overwrite it.
    feeder.start("ffmpeg", {"-v", "error", "-re", "-f", "lavfi", "-i", "sine=frequency=440:duration=60", "-f", "wav",
                            "-y", pipe});
    QVERIFY(feeder.waitForStarted());

    QTemporaryDir out;
    VideoMuxDialog dialog;
    dialog.setInputVideoFile(m_inputs.video);
    dialog.addAudioFile(pipe);
    const QString output = out.filePath("stopped.mkv");
    requireChild<QLineEdit>(&dialog, "outputEdit")->setText(output);
    auto *work = dialog.findChild<FFmpegWork *>();
    QSignalSpy finished(work, &FFmpegWork::finished);
    requireChild<QPushButton>(&dialog, "startMuxButton")->click();
    // ffmpeg's hidden file beside the output grows while the tone arrives.
    QTRY_VERIFY_WITH_TIMEOUT(!QDir(out.path()).entryList(QDir::Files | QDir::Hidden).isEmpty(), 30000);
    // Start is clicked again during the run. It must neither clear the log nor begin another run.
    // Only the beginning is compared, because ffmpeg may add lines in the meantime.
    const QString logBefore = logOf(dialog);
    requireChild<QPushButton>(&dialog, "startMuxButton")->click();
    QVERIFY(dialog.isRunning());
    QVERIFY(logOf(dialog).startsWith(logBefore));
    requireChild<QPushButton>(&dialog, "stopButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
    QVERIFY2(logOf(dialog).endsWith("Mux error."), qPrintable(logOf(dialog)));
    // The hidden partial file has to be gone by the time finished is emitted, and no output may
    // have taken its place.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // The feeder may still have most of its minute left. It is killed and waited for, so that the
    // QProcess is not destroyed while its program runs.
    feeder.kill();
    feeder.waitForFinished();
    // Stop while idle does nothing.
    requireChild<QPushButton>(&dialog, "stopButton")->click();
    // The count stays at the one signal from the stopped run.
    QCOMPARE(finished.size(), 1);
}

// Supplies main() for this test program. The moc include after it is needed because the Q_OBJECT
// class is defined in the source file itself.
QTEST_MAIN(TestVideoMuxDialog)
#include "tst_videomuxdialog.moc"
