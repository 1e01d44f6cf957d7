/*
 * Drives the subtitle joining dialog through its own widgets, found by object name, and checks the
 * file it writes, the notices it shows and what it reveals to the user. Each test fills rows with
 * addRow, then merge clicks the button while a ModalAnswerer on the stack answers the dialogs that
 * open. Two real clips are made once in initTestCase, and their measured lengths give the expected
 * shifts of later rows. Tests that only look at the table or the fields use paths that do not
 * exist. A recording revealer is installed around each test, so that a successful join can be told
 * from a failed one without opening a file manager.
 */
#include "../../SubtitleEditPage/ModalAnswerer.h"
#include "MediaJoinTestSupport.h"

#include "Core/FileRevealer.h"
#include "Core/MediaTool.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleJoiner.h"
#include "Subtitle/SubtitleParserFactory.h"
#include "VideoToolPage/MediaJoin/MergeSubtitleDialog.h"
#include "Widgets/SubtitleTimeEdit.h"

#include "FileSizeLimit.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTime>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// One cue from 1 s to 2 s; the 1000 in the expected starts of offsets() is this cue's start.
QByteArray srtOf(const QString &text)
{
    return "1\n00:00:01,000 --> 00:00:02,000\n" + text.toUtf8() + "\n\n";
}

// The same 1 s to 2 s cue as srtOf, in ASS notation with centiseconds. The style name goes into
// both the Style line and the Dialogue line, and the 1920 wide script size serves as a mark by
// which tests recognise this header in the output.
QByteArray assOf(const QString &styleName, const QString &text)
{
    return "[Script Info]\nScriptType: v4.00+\nPlayResX: 1920\nPlayResY: 1080\n\n"
           "[V4+ Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, "
           "Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, "
           "Alignment, MarginL, MarginR, MarginV, Encoding\n"
           "Style: " + styleName.toUtf8()
           + ",Arial,48,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,0,2,10,10,10,1\n\n"
           "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
           "Dialogue: 0,0:00:01.00,0:00:02.00," + styleName.toUtf8() + ",,0,0,0,," + text.toUtf8() + "\n";
}

// A file that cannot be opened gives the same empty array as an empty file, so callers compare
// against content they expect rather than against emptiness.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the joined file back with the program's own parser, chosen from the file, and returns the
// line starts in milliseconds in the order the parser stored them.
QList<int> startsIn(const QString &path)
{
    QString text = QString::fromUtf8(fileBytes(path));
    std::unique_ptr<SubtitleParserBase> parser(SubtitleParserFactory::createFromFile(path));
    SubCtx::SubtitleData document;
    parser->parse(text, document);
    QList<int> starts;
    for (const SubCtx::SubtitleDialog &line : document.dialogs)
        starts << line.start;
    return starts;
}

// Stands in for the desktop's file manager. Both calls answer true, as if the item had been shown,
// and both write to one list, so a test sees a reveal whichever way the dialog asks for it.
struct RecordingRevealer : FileRevealer
{
    QStringList shown;
    bool showItem(const QString &fileUrl) override
    {
        shown << fileUrl;
        return true;
    }
    bool openFolder(const QString &folderPath) override
    {
        shown << folderPath;
        return true;
    }
};

} // namespace

// The clips and their lengths are shared by all tests and are not changed after initTestCase. The
// revealer's list is emptied before each run, so a test may compare it with an exact count.
class TestMergeSubtitleDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init()
    {
        FileRevealer::setCurrent(&m_revealer);
        m_revealer.shown.clear();
    }
    // Qt Test calls this after a failed test too, so the global revealer does not keep pointing at
    // a member of this object.
    void cleanup() { FileRevealer::setCurrent(nullptr); }

    void offsets_data();
    void offsets();
    void negativeOffsetCell();
    void assChoiceFollowsRows();
    void outputFormats_data();
    void outputFormats();
    void durationsAsFfprobeGivesThem_data();
    void durationsAsFfprobeGivesThem();
    void linesMovedBeforeTheStart_data();
    void linesMovedBeforeTheStart();
    void ordinaryAssTemplateKeepsLineStyles();
    void faultyRowsAreNamedAndNothingIsWritten();
    void failedWriteIsReportedAndKeepsTheEarlierFile();
    void cancelledSaveWritesNothing();
    void removeTakesOneRow();
    void drops_data();
    void drops();

private:
    void addRow(MergeSubtitleDialog &dialog, const QString &subtitle, const QString &video, int offsetMs);
    // Merges into output (empty: the save dialog is cancelled); false when
    // the join did not end.
    bool merge(MergeSubtitleDialog &dialog, const QString &output, ModalAnswerer &answers);

    // Deletes its folder when destroyed, so the clips last as long as the test object.
    QTemporaryDir m_clips;
    QString m_shortVideo; // 2 s
    QString m_longVideo;  // 3 s
    // Lengths as measured, not the nominal 2000 and 3000, because a container may store a slightly
    // different figure and the expected starts are compared exactly.
    int m_shortMs = 0;
    int m_longMs = 0;
    RecordingRevealer m_revealer;
};

// A failed check here makes Qt Test skip every test of the class, so none runs with a missing
// clip.
void TestMergeSubtitleDialog::initTestCase()
{
    QVERIFY(m_clips.isValid());
    m_shortVideo = makeTestClip(m_clips.path(), "short.mkv",
                                lavfiSources("160x120", 2, true) + QStringList{"-c:v", "mpeg4", "-shortest"});
    m_longVideo =
        makeTestClip(m_clips.path(), "long.mkv", lavfiSources("160x120", 3, false) + QStringList{"-c:v", "mpeg4"});
    m_shortMs = MediaTool::mediaInfo(m_shortVideo).value(MediaTool::Duration).toInt();
    m_longMs = MediaTool::mediaInfo(m_longVideo).value(MediaTool::Duration).toInt();
    // The tolerance of 100 ms keeps the two lengths apart: at most 2100 against at least 2900. A
    // join that used the wrong video's length would therefore miss the expected starts.
    QVERIFY2(qAbs(m_shortMs - 2000) < 100, qPrintable(QString::number(m_shortMs)));
    QVERIFY2(qAbs(m_longMs - 3000) < 100, qPrintable(QString::number(m_longMs)));
}

// Fills the form and clicks Add, as a user would. The offset is set on every call, since the
// dialog keeps the last one for the next row and it would otherwise carry over.
void TestMergeSubtitleDialog::addRow(MergeSubtitleDialog &dialog, const QString &subtitle, const QString &video,
                                     int offsetMs)
{
    requireChild<QLineEdit>(&dialog, "subtitleFileEdit")->setText(subtitle);
    requireChild<QLineEdit>(&dialog, "videoFileEdit")->setText(video);
    requireChild<SubtitleTimeEdit>(&dialog, "offsetTimeEdit")->setValue(offsetMs);
    requireChild<QPushButton>(&dialog, "addButton")->click();
}

// True means that the join ended, not that it succeeded: a cancelled or failed join also returns
// true. The outcome is the signal's argument, which this helper does not look at.
bool TestMergeSubtitleDialog::merge(MergeSubtitleDialog &dialog, const QString &output, ModalAnswerer &answers)
{
    if (!output.isEmpty())
        answers.queueFileName(output);
    // The spy has to exist before the click, because the end may be signalled while the click is
    // still being handled. The size check below covers that case, which wait() alone would not
    // count.
    QSignalSpy ended(&dialog, &MergeSubtitleDialog::mergeEnded);
    requireChild<QPushButton>(&dialog, "mergeButton")->click();
    return ended.wait(60000) || ended.size() == 1;
}

void TestMergeSubtitleDialog::offsets_data()
{
    QTest::addColumn<QList<int>>("offsets");
    // Three numbers for each row of the dialog, laid end to end, so the list is three times as
    // long as the offsets.
    QTest::addColumn<QList<int>>("shifts"); // in units: {constant, short videos before, long videos before}
    // Rows use the short, the long and the short video in turn.
    QTest::newRow("two rows, no offsets") << QList<int>{0, 0} << QList<int>{0, 0, 0, 0, 1, 0};
    // An offset moves its own row and the rows after it: the first line starts at 1000 + 2000 =
    // 3000, the second at 3000 plus the short video's length.
    QTest::newRow("first row moved") << QList<int>{2000, 0} << QList<int>{2000, 0, 0, 2000, 1, 0};
    // Offsets add up, so the third row is moved by 0 - 1000 + 500 = -500. With lengths of exactly
    // 2000 and 3000 the starts would be 1000, 2000 and 1000 - 500 + 2000 + 3000 = 5500.
    QTest::newRow("advance in the middle") << QList<int>{0, -1000, 500}
                                           << QList<int>{0, 0, 0, -1000, 1, 0, -500, 1, 1};
}

void TestMergeSubtitleDialog::offsets()
{
    QFETCH(QList<int>, offsets);
    QFETCH(QList<int>, shifts);
    QTemporaryDir dir;
    MergeSubtitleDialog dialog;
    const QStringList videos{m_shortVideo, m_longVideo, m_shortVideo};
    QList<int> expected;
    for (int i = 0; i < offsets.size(); ++i) {
        addRow(dialog, writeTestFile(dir.path(), QString("part%1.srt").arg(i), srtOf(QString("line %1").arg(i))),
               videos.at(i), offsets.at(i));
        // Row i reads its triple at 3 * i. The triple 0, 1, 0 with a short video of 2000 ms gives
        // 1000 + 0 + 2000 + 0 = 3000.
        expected << 1000 + shifts.at(3 * i) + shifts.at(3 * i + 1) * m_shortMs + shifts.at(3 * i + 2) * m_longMs;
    }
    ModalAnswerer answers(ModalAnswerer::Accept);
    const QString output = dir.filePath("joined.srt");
    QVERIFY(merge(dialog, output, answers));
    // Only the save dialog was answered, and no message box is left among the dialog's children: a
    // join without dropped lines ends silently and reveals its output once.
    QCOMPARE(answers.answered(), QStringList{"QFileDialog"});
    QVERIFY(!dialog.findChild<QMessageBox *>());
    QCOMPARE(startsIn(output), expected);
    QCOMPARE(m_revealer.shown.size(), 1);
}

// Adding a row does not need the files to exist, so plain made-up paths are enough here.
void TestMergeSubtitleDialog::negativeOffsetCell()
{
    MergeSubtitleDialog dialog;
    addRow(dialog, "/f/a.srt", "/f/a.mp4", -1000);
    addRow(dialog, "/f/b.srt", "/f/b.mp4", 1500);
    auto *table = requireChild<QTableWidget>(&dialog, "subtitleVideoTable");
    QCOMPARE(table->item(0, 2)->text(), QString("-00:00:01,000"));
    // The cell's text is for reading; the signed number of milliseconds is held under OffsetRole.
    QCOMPARE(table->item(0, 2)->data(MergeSubtitleDialog::OffsetRole).toInt(), -1000);
    QCOMPARE(table->item(1, 2)->text(), QString("00:00:01,500"));
    // The fields are emptied; the offset is kept for the next row.
    QVERIFY(requireChild<QLineEdit>(&dialog, "subtitleFileEdit")->text().isEmpty());
    QCOMPARE(requireChild<SubtitleTimeEdit>(&dialog, "offsetTimeEdit")->value(), 1500);
    // Either field empty: no row.
    requireChild<QLineEdit>(&dialog, "subtitleFileEdit")->setText("/f/c.srt");
    // The video field is empty since the second row was added, so the form has a subtitle only and
    // the click leaves the table at two rows.
    requireChild<QPushButton>(&dialog, "addButton")->click();
    QCOMPARE(table->rowCount(), 2);
}

// Four rows give three choices: the SRT row adds none, while the same ASS file used twice is
// listed twice. Choices are thus counted per row and not per file, and .ssa counts as well as
// .ass.
void TestMergeSubtitleDialog::assChoiceFollowsRows()
{
    MergeSubtitleDialog dialog;
    addRow(dialog, "/f/one.srt", "/f/1.mp4", 0);
    addRow(dialog, "/f/two.ass", "/f/2.mp4", 0);
    addRow(dialog, "/f/two.ass", "/f/3.mp4", 0);
    addRow(dialog, "/f/three.ssa", "/f/4.mp4", 0);
    auto *combo = requireChild<QComboBox>(&dialog, "assStyleCombo");
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QString("two.ass"));
    // The entry shows the file name but carries the full path. Entry 1 belongs to the third row,
    // because the SRT row has no entry.
    QCOMPARE(combo->itemData(1).toString(), QString("/f/two.ass"));
    QCOMPARE(combo->itemText(2), QString("three.ssa"));
    // The last entry is made current first, so Clear also has to cope with a choice that is in
    // use.
    combo->setCurrentIndex(2);
    requireChild<QPushButton>(&dialog, "clearButton")->click();
    QCOMPARE(combo->count(), 0);
}

void TestMergeSubtitleDialog::outputFormats_data()
{
    QTest::addColumn<bool>("assRows");
    QTest::addColumn<QString>("outputName");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // Mine and the 1920 script size are found only in the ASS file that assOf writes, so their
    // presence shows that its header was taken. A Default style would mean a built-in header was
    // used.
    QTest::newRow("ass from the chosen template") << true << "joined.ass"
                                                  << QStringList{"[Script Info]", "Style: Mine,", "PlayResX: 1920"}
                                                  << QStringList{"Style: Default,"};
    QTest::newRow("ass without any ass row") << false << "joined.ass" << QStringList{"[Script Info]", "Style: Default,"}
                                             << QStringList{"Style: Mine,"};
    // The output's suffix alone differs from the first case, so a template must leave no trace in
    // an SRT file, neither a section header nor the style name.
    QTest::newRow("srt with a template chosen") << true << "joined.srt" << QStringList{"00:00:01,000 --> 00:00:02,000"}
                                                << QStringList{"[Script Info]", "Mine"};
    // WebVTT separates milliseconds with a dot where SRT has a comma.
    QTest::newRow("vtt") << false << "joined.vtt" << QStringList{"WEBVTT", "00:00:01.000 --> 00:00:02.000"}
                         << QStringList{"[Script Info]"};
}

void TestMergeSubtitleDialog::outputFormats()
{
    QFETCH(bool, assRows);
    QFETCH(QString, outputName);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QTemporaryDir dir;
    MergeSubtitleDialog dialog;
    // The first row is SRT in every case; with assRows set, the join therefore has to bring two
    // formats together.
    addRow(dialog, writeTestFile(dir.path(), "a.srt", srtOf("first")), m_shortVideo, 0);
    if (assRows)
        addRow(dialog, writeTestFile(dir.path(), "b.ass", assOf("Mine", "second")), m_longVideo, 0);
    else
        addRow(dialog, writeTestFile(dir.path(), "b.srt", srtOf("second")), m_longVideo, 0);
    ModalAnswerer answers(ModalAnswerer::Accept);
    const QString output = dir.filePath(outputName);
    QVERIFY(merge(dialog, output, answers));
    const QByteArray bytes = fileBytes(output);
    // The output starts with the UTF-8 byte order mark. This check also fails when no file was
    // written, as the bytes are then empty.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    for (const QString &text : present)
        QVERIFY2(bytes.contains(text.toUtf8()), qPrintable(text + " missing from\n" + QString::fromUtf8(bytes)));
    for (const QString &text : absent)
        QVERIFY2(!bytes.contains(text.toUtf8()), qPrintable(text + " found in\n" + QString::fromUtf8(bytes)));
    QVERIFY(bytes.contains("first") && bytes.contains("second"));
}

void TestMergeSubtitleDialog::durationsAsFfprobeGivesThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("codecs");
    // A sound longer than the picture, so the length is no round figure.
    QTest::newRow("mp4") << "clip.mp4" << QStringList{"-c:v", "libx264", "-c:a", "aac"};
    QTest::newRow("mkv") << "clip.mkv" << QStringList{"-c:v", "libx264", "-c:a", "aac"};
    // With the sound left out by -an the length comes from the picture alone: 51 frames at 25 per
    // second make 2.04 s.
    QTest::newRow("mkv mpeg4") << "other.mkv" << QStringList{"-c:v", "mpeg4", "-an"};
    QTest::newRow("ts") << "clip.ts" << QStringList{"-c:v", "libx264", "-c:a", "aac"};
    QTest::newRow("mov") << "clip.mov" << QStringList{"-c:v", "mpeg4", "-c:a", "aac"};
}

// The join reads lengths without ffprobe where it can; they must be
// ffprobe's to the millisecond, or the pieces' lines drift.
void TestMergeSubtitleDialog::durationsAsFfprobeGivesThem()
{
    QFETCH(QString, name);
    QFETCH(QStringList, codecs);
    QTemporaryDir dir;
    const QString video = makeTestClip(dir.path(), name,
                                       QStringList{"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=2.04",
                                                   "-f", "lavfi", "-i", "sine=frequency=440:duration=2.333"}
                                           + codecs);
    const int probed = MediaTool::mediaInfo(video).value(MediaTool::Duration).toInt();
    // Rules out a match of two zeros, should neither way of reading give a length.
    QVERIFY(probed > 2000);
    const QString subtitle = writeTestFile(dir.path(), "a.srt", srtOf("first"));
    // Calls the row reader directly, without a dialog, and allows no tolerance.
    QCOMPARE(SubtitleJoiner::readRow({subtitle, video, 0}).durationMs, probed);
}

void TestMergeSubtitleDialog::linesMovedBeforeTheStart_data()
{
    QTest::addColumn<QString>("outputName");
    QTest::addColumn<QString>("format"); // ffmpeg's muxer for reading back
    QTest::addColumn<QByteArray>("expected");
    // The lines are numbered afresh from 1 after the dropped ones, and both output formats must
    // read back to these same bytes.
    const QByteArray srt = "1\n00:00:00,000 --> 00:00:01,000\ncrossing\n\n"
                           "2\n00:00:03,000 --> 00:00:04,000\nlater\n\n";
    QTest::newRow("srt") << "joined.srt" << "srt" << srt;
    QTest::newRow("ass") << "joined.ass" << "srt" << srt;
}

// A first row advanced by 2 s: the line that ends before 0 is left out and
// counted, the one crossing 0 starts at 0; read back by ffmpeg.
void TestMergeSubtitleDialog::linesMovedBeforeTheStart()
{
    QFETCH(QString, outputName);
    QFETCH(QString, format);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    // Moved by -2000, the lines run from -1500 to -500 (dropped), -1000 to 1000 (cut to 0 to
    // 1000), 3000 to 4000 (kept) and -200 to 0 (dropped). The last one tests the boundary: a line
    // ending exactly at 0 counts as before the start.
    const QString part = writeTestFile(dir.path(), "part.srt",
                                       "1\n00:00:00,500 --> 00:00:01,500\nbefore\n\n"
                                       "2\n00:00:01,000 --> 00:00:03,000\ncrossing\n\n"
                                       "3\n00:00:05,000 --> 00:00:06,000\nlater\n\n"
                                       "4\n00:00:01,800 --> 00:00:02,000\nends at the start\n\n");
    MergeSubtitleDialog dialog;
    addRow(dialog, part, m_shortVideo, -2000);
    ModalAnswerer answers(ModalAnswerer::Accept);
    const QString output = dir.filePath(outputName);
    QVERIFY(merge(dialog, output, answers));
    // The notice about dropped lines opens after the save dialog and may come after merge has
    // returned, hence the retry instead of a plain comparison.
    QTRY_COMPARE(answers.answered(), (QStringList{"QFileDialog", "QMessageBox"}));
    QVERIFY2(answers.texts().last().startsWith("2 lines"), qPrintable(answers.texts().last()));
    // As plain text: ffmpeg would write an ASS style as font tags.
    const ToolRun back = runTool("ffmpeg", {"-v", "error", "-i", output, "-c:s", "text", "-f", format, "-"});
    QCOMPARE(back.exitCode, 0);
    QCOMPARE(back.output, expected);
}

// An ASS template without the custom info that names the original's and
// the translation's styles: every line keeps its own style and gets no
// reset code, under the template's header and styles.
void TestMergeSubtitleDialog::ordinaryAssTemplateKeepsLineStyles()
{
    QTemporaryDir dir;
    MergeSubtitleDialog dialog;
    // The two files differ in style name, so a line forced onto the template's style would show
    // up.
    addRow(dialog, writeTestFile(dir.path(), "a.ass", assOf("Mine", "first")), m_shortVideo, 0);
    addRow(dialog, writeTestFile(dir.path(), "b.ass", assOf("Other", "second")), m_longVideo, 0);
    ModalAnswerer answers(ModalAnswerer::Accept);
    const QString output = dir.filePath("joined.ass");
    QVERIFY(merge(dialog, output, answers));
    const QString text = QString::fromUtf8(fileBytes(output));
    QVERIFY2(text.contains("Style: Mine,") && text.contains("PlayResX: 1920"), qPrintable(text));
    // With commas on both sides the name matches only the style field of a Dialogue line, since in
    // a Style line it follows a colon and a space.
    QVERIFY2(text.contains(",Mine,") && text.contains(",Other,"), qPrintable(text));
    // The override tag \r resets a line to a style; the lines must not get one.
    QVERIFY2(!text.contains("{\\r"), qPrintable(text));
    // libass' reader, through ffmpeg, finds both lines with their texts.
    const ToolRun back = runTool("ffmpeg", {"-v", "error", "-i", output, "-c:s", "text", "-f", "srt", "-"});
    QCOMPARE(back.exitCode, 0);
    QVERIFY2(back.output.contains("00:00:01,000 --> 00:00:02,000\nfirst"), back.output.constData());
    // The second piece's line, moved by the first video's length (ASS
    // keeps centiseconds).
    const QRegularExpressionMatch second =
        QRegularExpression("(\\d\\d):(\\d\\d):(\\d\\d),(\\d{3}) --> [0-9:,]+\nsecond\n").match(QString::fromUtf8(back.output));
    QVERIFY2(second.hasMatch(), back.output.constData());
    // The start is about 3 s, so hours and minutes are zero and the seconds and milliseconds make
    // up the whole time. A video of 2023 ms would give 3023, which ASS can hold only as 3020 or
    // 3030, both within the 10 ms allowed.
    const int startMs = second.captured(3).toInt() * 1000 + second.captured(4).toInt();
    QVERIFY2(qAbs(startMs - (1000 + m_shortMs)) < 10, back.output.constData());
}

void TestMergeSubtitleDialog::faultyRowsAreNamedAndNothingIsWritten()
{
    QTemporaryDir dir;
    // This file exists but has no length to read, while the subtitle of row 2 is missing
    // altogether: two different faults, which must be reported together.
    const QString notMedia = writeTestFile(dir.path(), "not-a-video.mp4", "plain words, no media");
    MergeSubtitleDialog dialog;
    addRow(dialog, writeTestFile(dir.path(), "a.srt", srtOf("first")), m_shortVideo, 0);
    addRow(dialog, dir.filePath("missing.srt"), m_longVideo, 0);
    addRow(dialog, writeTestFile(dir.path(), "c.srt", srtOf("third")), notMedia, 0);
    ModalAnswerer answers(ModalAnswerer::Accept);
    // A name is queued although no save dialog should open. Only a message box is answered below,
    // which shows that the rows are checked before the user is asked for a file.
    answers.queueFileName(dir.filePath("joined.srt"));
    // The steps of merge() are repeated here because the signal's argument, false for a failed
    // join, is needed.
    QSignalSpy ended(&dialog, &MergeSubtitleDialog::mergeEnded);
    requireChild<QPushButton>(&dialog, "mergeButton")->click();
    QVERIFY(ended.wait(60000));
    QCOMPARE(ended.first().first().toBool(), false);
    QTRY_COMPARE(answers.answered(), QStringList{"QMessageBox"});
    const QString text = answers.texts().value(0);
    QVERIFY2(text.contains("Row 2") && text.contains("missing.srt"), qPrintable(text));
    QVERIFY2(text.contains("Row 3") && text.contains("not-a-video.mp4"), qPrintable(text));
    // Rows are counted from 1 in the message, and the faultless first row must not be named.
    QVERIFY2(!text.contains("Row 1"), qPrintable(text));
    QVERIFY(!QFile::exists(dir.filePath("joined.srt")));
    QVERIFY(m_revealer.shown.isEmpty());
}

void TestMergeSubtitleDialog::failedWriteIsReportedAndKeepsTheEarlierFile()
{
    QTemporaryDir dir;
    const QByteArray earlier = "earlier";
    const QString output = writeTestFile(dir.path(), "joined.srt", earlier);
    MergeSubtitleDialog dialog;
    for (int i = 0; i < 2; ++i)
        addRow(dialog, writeTestFile(dir.path(), QString("p%1.srt").arg(i), srtOf(QString("line %1").arg(i))),
               m_shortVideo, 0);
    ModalAnswerer answers(ModalAnswerer::Accept);
    // The file dialog asks whether to replace the earlier file from inside
    // its own accept, where the first answerer's timer does not fire again.
    ModalAnswerer nested(ModalAnswerer::Accept);
    // The save dialog is left to the first answerer, which holds the queued name; this one takes
    // only what opens on top of it.
    nested.leaveAlone("QFileDialog");
    {
        // The folder takes no new file: read-only for a user, no room for root.
        const bool asRoot = ::geteuid() == 0;
        std::unique_ptr<FileSizeLimit> limit;
        if (asRoot)
            limit = std::make_unique<FileSizeLimit>(16);
        else
            QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        // The result is kept and checked only after the limit is lifted and the permissions are
        // restored. QVERIFY returns at once on failure, and a folder left read-only could not be
        // emptied by QTemporaryDir.
        const bool ended = merge(dialog, output, answers);
        limit.reset();
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(ended);
    }
    QVERIFY(answers.answered().contains("QFileDialog"));
    // The notice is answered through the event loop, after the merge ended.
    QTRY_VERIFY(!(answers.texts() + nested.texts()).filter("could not be written").isEmpty());
    const QStringList texts = answers.texts() + nested.texts();
    // Either answerer may have closed the notice, so their texts are counted together; the failure
    // must be reported once, not twice.
    QVERIFY2(texts.filter("could not be written").size() == 1, qPrintable(texts.join('\n')));
    QCOMPARE(fileBytes(output), earlier);
    // Hidden files are listed too, so that a leftover temporary output would be noticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"joined.srt", "p0.srt", "p1.srt"}));
    QVERIFY(m_revealer.shown.isEmpty());
}

void TestMergeSubtitleDialog::cancelledSaveWritesNothing()
{
    QTemporaryDir dir;
    MergeSubtitleDialog dialog;
    addRow(dialog, writeTestFile(dir.path(), "a.srt", srtOf("first")), m_shortVideo, 0);
    ModalAnswerer answers(ModalAnswerer::Accept);
    // An empty output queues no name, which makes the answerer cancel the save dialog. The dialog
    // signals the end of the join in this case too, otherwise merge would return false.
    QVERIFY(merge(dialog, QString(), answers));
    QCOMPARE(answers.answered(), QStringList{"QFileDialog"});
    QVERIFY(!dialog.findChild<QMessageBox *>());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.srt"});
    // Cancelling keeps the rows, so the user can try again.
    QCOMPARE(requireChild<QTableWidget>(&dialog, "subtitleVideoTable")->rowCount(), 1);
}

void TestMergeSubtitleDialog::removeTakesOneRow()
{
    MergeSubtitleDialog dialog;
    for (int i = 0; i < 4; ++i)
        addRow(dialog, QString("/f/%1.ass").arg(i), QString("/f/%1.mp4").arg(i), 0);
    auto *table = requireChild<QTableWidget>(&dialog, "subtitleVideoTable");
    // In this mode selectRow adds to the selection; otherwise each call could replace the row
    // selected before it.
    table->setSelectionMode(QAbstractItemView::MultiSelection);
    table->selectRow(1);
    table->selectRow(2);
    table->selectRow(3);
    requireChild<QPushButton>(&dialog, "removeButton")->click();
    // Of the selected rows 1, 2 and 3 only row 1 goes; 0, 2 and 3 remain. The style choices shrink
    // with the table from four to three.
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(0, 0)->text(), QString("/f/0.ass"));
    QCOMPARE(table->item(1, 0)->text(), QString("/f/2.ass"));
    QCOMPARE(requireChild<QComboBox>(&dialog, "assStyleCombo")->count(), 3);
}

void TestMergeSubtitleDialog::drops_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("video");
    // Only the first file of a drop counts: the video behind the subtitle does not reach the video
    // field.
    QTest::newRow("subtitle first") << QStringList{"/f/a.vtt", "/f/b.mp4"} << "/f/a.vtt" << "";
    QTest::newRow("video") << QStringList{"/f/b.mkv"} << "" << "/f/b.mkv";
    QTest::newRow("audio fills the video field") << QStringList{"/f/c.mp3"} << "" << "/f/c.mp3";
    // The first file decides here as well, so the subtitle behind the picture is ignored and both
    // fields stay empty.
    QTest::newRow("other kind") << QStringList{"/f/d.png", "/f/a.srt"} << "" << "";
}

void TestMergeSubtitleDialog::drops()
{
    QFETCH(QStringList, files);
    QFETCH(QString, subtitle);
    QFETCH(QString, video);
    MergeSubtitleDialog dialog;
    dropFiles(&dialog, files);
    // Both fields are compared in every case, so a file landing in the wrong field fails as well
    // as one that is not taken.
    QCOMPARE(requireChild<QLineEdit>(&dialog, "subtitleFileEdit")->text(), subtitle);
    QCOMPARE(requireChild<QLineEdit>(&dialog, "videoFileEdit")->text(), video);
}

// Supplies the main function with the application object that widgets need. The moc output is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestMergeSubtitleDialog)
#include "tst_mergesubtitledialog.moc"
