/*
 * Drives the join task dialog the way a user would: widgets are found by object name and clicked
 * or filled, and the results are read back from the edits, from taskParams() and from the ffmpeg
 * arguments made of it. Small clips generated once in initTestCase() serve as inputs. Adding an
 * input starts a probe whose answer comes in while events are processed, so tests that read
 * figures go through waitForProbes() first. Two tests hand the resulting record to FFmpegWork and
 * run a real encode. Refusals and nested dialogs are answered by ModalAnswerer, since nobody sits
 * at the screen.
 */
#include "../../SubtitleEditPage/ModalAnswerer.h"
#include "MediaJoinTestSupport.h"

#include "Core/Common.h"
#include "Core/ProgramLocator.h"
#include "Media/ConcatTaskHelper.h"
#include "Media/FFmpegWork.h"
#include "VideoToolPage/MediaJoin/VideoConcatInputDialog.h"
#include "VideoToolPage/MediaJoin/VideoConcatTaskDialog.h"

#include "TestSupport.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString text(const QObject *dialog, const char *edit)
{
    return requireChild<QLineEdit>(dialog, edit)->text();
}

// The order is fixed: video bit rate, audio bit rate, width, height. The expected lists in the
// tests are written in the same order.
QStringList figureTexts(const VideoConcatTaskDialog &dialog)
{
    return {text(&dialog, "videoBitRateEdit"), text(&dialog, "audioBitRateEdit"), text(&dialog, "videoWidthEdit"),
            text(&dialog, "videoHeightEdit")};
}

// Every input's probe answered within the time.
bool waitForProbes(VideoConcatTaskDialog &dialog)
{
    // Caps the wait at 30 seconds, so a probe that hangs fails the calling test instead of
    // blocking the whole run.
    QElapsedTimer clock;
    clock.start();
    // qWait() processes events while it waits, which lets the probes' answers reach the dialog. A
    // plain sleep would keep them out until the time ran out.
    while (dialog.probesPending() && clock.elapsed() < 30000)
        QTest::qWait(20);
    // Asks the dialog once more instead of judging by the clock, so probes that end during the
    // last 20 ms wait still count as answered.
    return !dialog.probesPending();
}

// Builds ffprobe-like JSON with one video and one audio stream, so figures can be tested without a
// media file. Each argument is a run of JSON members without braces. It follows a comma written
// here, so an empty argument would make the JSON invalid.
QString probeJson(const QString &videoStream, const QString &audioStream)
{
    return QStringLiteral("{\"streams\":[{\"codec_type\":\"video\",%1},{\"codec_type\":\"audio\",%2}],"
                          "\"format\":{\"format_name\":\"mov\",\"duration\":\"2.0\"}}")
        .arg(videoStream, audioStream);
}

} // namespace

// Qt Test runs initTestCase() first and then the other private slots in the order they are
// declared. A slot whose name ends in _data fills the table for the slot of the same name, which
// then runs once per row.
class TestVideoConcatTaskDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void schemeFigures_data();
    void schemeFigures();
    void inputsSetOutputAndFigures();
    void storedTaskReopens();
    void recordThroughTheRoleIsEqual();
    void argumentsOfStoredTasks_data();
    void argumentsOfStoredTasks();
    void removeSelectedRows();
    void oneProbePerDistinctInput();
    void relativeInputsAreTheProbedFiles();
    void drops();
    void okChecks_data();
    void okChecks();
    void sharedPicture();
    void advancedArgumentsKeptThroughModify();
    void inputDialog_data();
    void inputDialog();

private:
    // Holds the generated clips and deletes them with the test object. The paths below point into
    // it, so it has to live as long as they are used.
    QTemporaryDir m_clips;
    QString m_wide;   // 1280x720 with a tone
    QString m_pal;    // 720x576, SAR 16:15, silent
    QString m_full;   // 1920x1080 with a tone
    // A still PNG of 64x32, used as the watermark image.
    QString m_picture;
};

void TestVideoConcatTaskDialog::initTestCase()
{
    // A failure in this slot makes Qt Test skip the others, which could not work without the
    // clips.
    QVERIFY(m_clips.isValid());
    m_wide = makeTestClip(m_clips.path(), "wide.mp4",
                          lavfiSources("1280x720", 1, true)
                              + QStringList{"-c:v", "mpeg4", "-b:v", "300k", "-shortest"});
    // setsar only marks the pixels as 16:15 and leaves the stored frame at 720x576. The display
    // width is then 720 * 16 / 15 = 768, the figure the dialog is expected to offer.
    m_pal = makeTestClip(m_clips.path(), "pal.mp4",
                         lavfiSources("720x576", 1, false) + QStringList{"-vf", "setsar=16/15", "-c:v", "mpeg4"});
    m_full = makeTestClip(m_clips.path(), "full.mkv",
                          lavfiSources("1920x1080", 1, true) + QStringList{"-c:v", "mpeg4", "-shortest"});
    // One frame is enough, because the picture is only laid over the video.
    m_picture =
        makeTestClip(m_clips.path(), "logo.png", {"-f", "lavfi", "-i", "color=red:size=64x32", "-frames:v", "1"});
}

void TestVideoConcatTaskDialog::schemeFigures_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QStringList>("edits");
    // The division cuts the remainder off: 1999 / 1000 gives 1, where rounding would give 2.
    QTest::newRow("1999 bit/s shows 1") << probeJson("\"width\":1280,\"height\":720,\"bit_rate\":\"1999\"",
                                                     "\"bit_rate\":\"128000\"")
                                        << QStringList{"1", "128", "1280", "720"};
    // A rate below 1000 bit/s turns into 0, which okChecks() shows being refused for audio.
    QTest::newRow("999 bit/s shows 0") << probeJson("\"width\":1280,\"height\":720,\"bit_rate\":\"999\"",
                                                    "\"bit_rate\":\"999\"")
                                       << QStringList{"0", "0", "1280", "720"};
    // Only the width takes up the pixel shape, 720 * 16 / 15 = 768. The height stays at 576.
    QTest::newRow("SAR 16:15 widens") << probeJson("\"width\":720,\"height\":576,\"sample_aspect_ratio\":\"16:15\","
                                                   "\"bit_rate\":\"2000000\"",
                                                   "\"bit_rate\":\"64000\"")
                                      << QStringList{"2000", "64", "768", "576"};
    // The video stream states no bit rate, so its figure is 0. The odd width goes up to 1280, not
    // down to 1278.
    QTest::newRow("odd width made even") << probeJson("\"width\":1279,\"height\":720,\"sample_aspect_ratio\":\"1:1\"",
                                                      "\"bit_rate\":\"64000\"")
                                         << QStringList{"0", "64", "1280", "720"};
}

// The figures an input lends, as the edits show them (kb/s truncated).
void TestVideoConcatTaskDialog::schemeFigures()
{
    QFETCH(QString, json);
    QFETCH(QStringList, edits);
    // Works on the text alone: the JSON is summarized into media information, and the figures are
    // taken from that. No ffprobe runs.
    const ConcatTaskHelper::InputFigures figures =
        ConcatTaskHelper::figuresOf(MediaTool::summarizeProbeOutput(json));
    // The figures are held in bit/s, so the division to kb/s is made here. The extra parentheses
    // keep the commas inside the braces from splitting the macro's arguments.
    QCOMPARE((QStringList{QString::number(figures.videoBitRate / 1000), QString::number(figures.audioBitRate / 1000),
                          QString::number(figures.width), QString::number(figures.height)}),
             edits);
}

void TestVideoConcatTaskDialog::inputsSetOutputAndFigures()
{
    VideoConcatTaskDialog dialog;
    // An input is a pair of video path and subtitle path. An empty second part means no subtitle.
    dialog.addInputFiles({m_pal, QString()});
    QVERIFY(waitForProbes(dialog));
    // The bit rates depend on the encoder that made the clip, so the expected values are probed
    // too. The width is pinned to 768 separately, because comparing two results of the same helper
    // would not show an ignored pixel shape.
    const ConcatTaskHelper::InputFigures pal = ConcatTaskHelper::figuresOf(MediaTool::mediaInfo(m_pal));
    QCOMPARE(pal.width, 768);
    QCOMPARE(figureTexts(dialog), (QStringList{QString::number(pal.videoBitRate / 1000),
                                               QString::number(pal.audioBitRate / 1000), "768", "576"}));
    // The output name is proposed from the first input: its folder, its base name, then
    // _merge.mp4.
    QCOMPARE(requireChild<QComboBox>(&dialog, "outputFileCombo")->currentText(), m_clips.filePath("pal_merge.mp4"));

    // A second input and the user's own values: both give way to the first input's.
    requireChild<QLineEdit>(&dialog, "videoWidthEdit")->setText("320");
    requireChild<QComboBox>(&dialog, "outputFileCombo")->setCurrentText("/mine/out.mp4");
    // The subtitle path names a file that initTestCase() does not create. The row is added all the
    // same.
    dialog.addInputFiles({m_wide, m_clips.filePath("wide.srt")});
    QVERIFY(waitForProbes(dialog));
    QCOMPARE(text(&dialog, "videoWidthEdit"), QString("768"));
    QCOMPARE(requireChild<QComboBox>(&dialog, "outputFileCombo")->currentText(), m_clips.filePath("pal_merge.mp4"));
    auto *scheme = requireChild<QComboBox>(&dialog, "resolutionSchemeCombo");
    // Each input adds one entry to the scheme list, labelled with the file name without its
    // folder.
    QCOMPARE(scheme->count(), 2);
    QCOMPARE(scheme->itemText(1), QString("wide.mp4"));
    // Choosing an entry copies that input's figures into the edits, so 768x576 gives way to
    // 1280x720.
    scheme->setCurrentIndex(1);
    QCOMPARE(text(&dialog, "videoWidthEdit"), QString("1280"));
    QCOMPARE(text(&dialog, "videoHeightEdit"), QString("720"));
}

void TestVideoConcatTaskDialog::storedTaskReopens()
{
    FFmpegContext::Params stored;
    stored.inputs = {{m_full, m_clips.filePath("full.ass")}, {m_pal, QString()}};
    stored.outputFile = "/films/joined.mp4";
    stored.encodeMode = FFmpegContext::Crf;
    stored.crf = 30;
    // Deliberately not a whole number of kb/s, so that the loss on the way through the edit can be
    // seen at the end.
    stored.videoBitRate = 1234567;
    stored.audioBitRate = 96000;
    stored.videoWidth = 640;
    // A negative height has to pass through the edit as text and come back as the same number.
    stored.videoHeight = -1;
    stored.extraArguments = QStringList{"-profile:v", "main"};
    VideoConcatTaskDialog dialog;
    dialog.presetTaskParams(stored);
    // The dialog shows before its inputs are probed; their answers do not
    // overwrite the stored figures.
    QVERIFY(dialog.probesPending());
    QVERIFY(waitForProbes(dialog));
    QCOMPARE(figureTexts(dialog), (QStringList{"1234", "96", "640", "-1"}));
    QCOMPARE(requireChild<QComboBox>(&dialog, "outputFileCombo")->currentText(), QString("/films/joined.mp4"));
    QVERIFY(requireChild<QRadioButton>(&dialog, "crfRadio")->isChecked());
    QVERIFY(requireChild<QSpinBox>(&dialog, "crfValueSpin")->isEnabled());
    // The probe's answer did arrive. It is kept on the row's first item, 1920 wide, while the
    // width edit still shows the stored 640.
    QCOMPARE(requireChild<QTableWidget>(&dialog, "filesTable")->item(0, 0)->data(VideoConcatTaskDialog::WidthRole).toInt(),
             1920);
    const FFmpegContext::Params back = dialog.taskParams();
    QCOMPARE(back.inputs, stored.inputs);
    QCOMPARE(back.crf, 30);
    // 1234567 is shown as 1234 and read back as 1234 * 1000, so the last 567 bit/s are gone. The
    // other stored values compared here return unchanged.
    QCOMPARE(back.videoBitRate, 1234000);
    QCOMPARE(back.videoHeight, -1);
    QCOMPARE(back.extraArguments, stored.extraArguments);
}

void TestVideoConcatTaskDialog::recordThroughTheRoleIsEqual()
{
    VideoConcatTaskDialog dialog;
    dialog.addInputFiles({m_wide, QString()});
    dialog.addInputFiles({m_full, QString()});
    QVERIFY(waitForProbes(dialog));
    requireChild<QRadioButton>(&dialog, "twoPassRadio")->setChecked(true);
    const FFmpegContext::Params params = dialog.taskParams();
    // The record keeps the mode as a plain int, and QCOMPARE wants the same type on both sides,
    // hence the cast.
    QCOMPARE(params.encodeMode, int(FFmpegContext::TwoPass));
    // The record has a watermark entry although this test never chose a picture.
    QCOMPARE(params.watermarks.size(), 1);
    QCOMPARE(params.extraArguments, (QStringList{"-profile:v", "high", "-pix_fmt", "yuv420p"}));
    QTableWidgetItem item;
    // Sends the record through a QVariant in an item's data, as a list that keeps tasks on its
    // rows would. Roles from Qt::UserRole upward are free for such use, and 5001 is one of them.
    item.setData(5001, QVariant::fromValue(params));
    const FFmpegContext::Params back = item.data(5001).value<FFmpegContext::Params>();
    // Equality is checked first and single fields after it, so a comparison operator that
    // overlooked one of those fields would not hide its loss.
    QVERIFY(back == params);
    QCOMPARE(back.inputs, params.inputs);
    QCOMPARE(back.outputFile, params.outputFile);
    QCOMPARE(back.videoWidth, params.videoWidth);
    QVERIFY(back.watermarks == params.watermarks);
}

void TestVideoConcatTaskDialog::argumentsOfStoredTasks_data()
{
    // The strings in present and absent are searched in the arguments joined by blanks, so an
    // option and its value can be matched as one piece.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("watermark");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // The rates come out in thousands: 800000 is written as 800k and 64000 as 64k. The stored crf
    // of 30 and the disabled picture must leave no trace.
    QTest::newRow("average bit rate") << int(FFmpegContext::Abr) << false << QStringList()
                                      << QStringList{"-vb 800k", "-ab 64k", "pad=640:360", "concat=n=2"}
                                      << QStringList{"-crf", "overlay"};
    QTest::newRow("constant rate factor") << int(FFmpegContext::Crf) << false << QStringList()
                                          << QStringList{"-crf 30"} << QStringList{"-vb 800k"};
    // For a two-pass task the generated list is that of the first pass only.
    QTest::newRow("two passes, the first") << int(FFmpegContext::TwoPass) << false << QStringList()
                                           << QStringList{"-pass 1", "-vb 800k"} << QStringList{"-pass 2"};
    // The brace before the suffix cannot come from logo.png, so this finds the picture under
    // another file name in the arguments.
    QTest::newRow("picture on") << int(FFmpegContext::Abr) << true << QStringList() << QStringList{"}.png", "overlay="}
                                << QStringList();
    // Finding -y straight after the extra arguments also pins their place at the end of the
    // options.
    QTest::newRow("advanced arguments") << int(FFmpegContext::Abr) << false << QStringList{"-r", "25"}
                                        << QStringList{"-r 25 -y"} << QStringList{"overlay"};
}

// Stored tasks as the engine turns them into ffmpeg's argument list.
void TestVideoConcatTaskDialog::argumentsOfStoredTasks()
{
    QFETCH(int, mode);
    QFETCH(bool, watermark);
    QFETCH(QStringList, extra);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    FFmpegContext::Params stored;
    stored.inputs = {{m_wide, QString()}, {m_full, QString()}};
    stored.outputFile = m_clips.filePath("out.mp4");
    stored.encodeMode = mode;
    stored.crf = 30;
    stored.videoBitRate = 800000;
    stored.audioBitRate = 64000;
    stored.videoWidth = 640;
    stored.videoHeight = 360;
    FFmpegContext::Watermark picture;
    picture.imageFile = m_picture;
    picture.xMargin = 10;
    picture.yMargin = 10;
    // The picture is in the record for every row, and only this flag decides whether it is drawn.
    picture.enabled = watermark;
    stored.watermarks = {picture};
    stored.extraArguments = extra;
    VideoConcatTaskDialog dialog;
    dialog.presetTaskParams(stored);
    // Once the probes have answered, taskParams() carries their results along with the settings.
    QVERIFY(waitForProbes(dialog));
    QString error;
    const QString line = FFmpegContext::generateArguments(dialog.taskParams(), &error).join(' ');
    // An empty list stands for failure, and the reason is then in error.
    QVERIFY2(!line.isEmpty(), qPrintable(error));
    for (const QString &text : present)
        QVERIFY2(line.contains(text), qPrintable(text + " missing from " + line));
    for (const QString &text : absent)
        QVERIFY2(!line.contains(text), qPrintable(text + " found in " + line));
}

// A fake ffprobe counts its runs and hands each to the real one. A file named
// in two rows, however spelt, is probed once, and the task carries the
// answers to its encoding, which probes nothing again.
void TestVideoConcatTaskDialog::oneProbePerDistinctInput()
{
    // Looked up before the fake is installed. Afterwards the search could find the fake, which
    // would then hand its runs to itself.
    const QString realProbe = ProgramLocator::find(QStringLiteral("ffprobe"));
    QTemporaryDir out;
    // Has to stay alive until the end of the test, because the encode must meet the counting
    // ffprobe as well.
    FakeProgramFolder fakes;
    const QString probeLog = installCountingProbe(fakes, realProbe);
    VideoConcatTaskDialog dialog;
    dialog.addInputFiles({m_wide, QString()});
    dialog.addInputFiles({m_full, QString()});
    // The same file as the first row, spelt with an extra "/./". Comparing the paths as plain text
    // would take it for a third file.
    dialog.addInputFiles({m_clips.path() + QStringLiteral("/./wide.mp4"), QString()});
    QVERIFY(waitForProbes(dialog));
    QCOMPARE(countedProbes(probeLog).size(), 2);
    auto *files = requireChild<QTableWidget>(&dialog, "filesTable");
    // The third row was not probed itself, yet it has the width found for the first one.
    QCOMPARE(files->item(2, 0)->data(VideoConcatTaskDialog::WidthRole).toInt(), 1280);

    FFmpegContext::Params params = dialog.taskParams();
    // The answers travel inside the record, one per row and in row order, so index 2 again holds
    // the 1280 of the wide clip.
    QVERIFY(params.prepared.mediaProbed);
    QCOMPARE(params.prepared.inputMediaInfos.size(), 3);
    QCOMPARE(params.prepared.inputMediaInfos.at(2).value(MediaTool::Width).toInt(), 1280);
    params.outputFile = out.filePath(QStringLiteral("joined.mp4"));
    // The fastest preset and a tiny 160x90 frame keep the real encode short.
    params.preset = QStringLiteral("ultrafast");
    params.videoWidth = 160;
    params.videoHeight = 90;
    FFmpegWork work;
    work.setParams(params);
    // Connected before start(), so that the signal cannot slip past unseen.
    QSignalSpy finished(&work, &FFmpegWork::finished);
    work.start();
    QVERIFY(finished.wait(120000));
    // The first argument of finished is the result code, and 0 stands for success.
    QCOMPARE(finished.first().at(0).toInt(), 0);
    QVERIFY(QFileInfo(params.outputFile).size() > 0);
    // Still two after the encode: it relied on the answers in the record.
    QCOMPARE(countedProbes(probeLog).size(), 2);
}

// Typed relative inputs name files in the working folder, where the dialog
// probes them; the encode runs in the data folder and gets them absolute.
void TestVideoConcatTaskDialog::relativeInputsAreTheProbedFiles()
{
    // A process cannot be started in a folder that does not exist, and on a new account nothing
    // may have made this one yet.
    QVERIFY(QDir().mkpath(Common::appDataPath()));
    QTemporaryDir out;
    const QString previous = QDir::currentPath();
    // The relative names below mean something only from here, so adding, probing and taskParams()
    // all have to happen before the folder is changed back.
    QVERIFY(QDir::setCurrent(m_clips.path()));
    VideoConcatTaskDialog dialog;
    dialog.addInputFiles({QStringLiteral("wide.mp4"), QString()});
    dialog.addInputFiles({QStringLiteral("full.mkv"), QString()});
    QVERIFY(waitForProbes(dialog));
    FFmpegContext::Params params = dialog.taskParams();
    // Back to the old folder before the encode, so that it can find its inputs only if the record
    // holds full paths.
    QDir::setCurrent(previous);
    QCOMPARE(params.inputs.at(0).first, m_wide);
    QCOMPARE(params.inputs.at(1).first, m_full);
    params.outputFile = out.filePath(QStringLiteral("joined.mp4"));
    params.preset = QStringLiteral("ultrafast");
    params.videoWidth = 160;
    params.videoHeight = 90;
    FFmpegWork work;
    work.setParams(params);
    QSignalSpy finished(&work, &FFmpegWork::finished);
    work.start();
    QVERIFY(finished.wait(120000));
    // On failure, shows the reason and the last 1500 characters of the program's output, where the
    // error usually is.
    QVERIFY2(finished.first().at(0).toInt() == 0, qPrintable(work.failureReason() + work.output().right(1500)));
    QVERIFY(QFileInfo(params.outputFile).size() > 0);
}

void TestVideoConcatTaskDialog::removeSelectedRows()
{
    VideoConcatTaskDialog dialog;
    // None of these files exist. Rows are added by name, before any probe has answered.
    for (const char *name : {"a.mp4", "b.mp4", "c.mp4", "d.mp4"})
        dialog.addInputFiles({"/nowhere/" + QString(name), QString()});
    auto *table = requireChild<QTableWidget>(&dialog, "filesTable");
    // In this mode each selectRow() adds to the selection, so rows 3 and 1 are both selected when
    // the button is clicked.
    table->setSelectionMode(QAbstractItemView::MultiSelection);
    table->selectRow(3);
    table->selectRow(1);
    requireChild<QPushButton>(&dialog, "removeFilesButton")->click();
    // Rows b and d go. Deleting b first moves d from row 3 to row 2, so a removal that kept using
    // the old numbers would miss it.
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, 0)->text(), QString("/nowhere/a.mp4"));
    QCOMPARE(table->item(1, 0)->text(), QString("/nowhere/c.mp4"));
    // The scheme lists shrink with the table, one entry for each remaining input.
    QCOMPARE(requireChild<QComboBox>(&dialog, "bitRateSchemeCombo")->count(), 2);
    // A probe of a file that does not exist has to end too, or the dialog would stay pending for
    // good.
    QVERIFY(waitForProbes(dialog));
}

void TestVideoConcatTaskDialog::drops()
{
    VideoConcatTaskDialog dialog;
    auto *table = requireChild<QTableWidget>(&dialog, "filesTable");
    // Only the first of the dropped files becomes a row.
    dropFiles(table, {m_wide, m_full, m_pal});
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 0)->text(), m_wide);
    // A subtitle alone makes no row, since each row needs a video.
    dropFiles(table, {m_clips.filePath("lines.srt")});
    QCOMPARE(table->rowCount(), 1);
    QVERIFY(waitForProbes(dialog));
}

void TestVideoConcatTaskDialog::okChecks_data()
{
    QTest::addColumn<bool>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("figures");
    QTest::addColumn<bool>("crf");
    QTest::addColumn<QString>("message");
    // Valid figures in the order of the edits. The rows below empty or zero one of them at a time,
    // so each refusal has a single cause.
    const QStringList full{"800", "64", "640", "360"};
    QTest::newRow("no input") << false << "/f/o.mp4" << full << false << "Please add one video at least!";
    QTest::newRow("no output") << true << "" << full << false << "Please input output file!";
    // Constant rate factor does not use the average bit rate, yet an empty bit rate edit is
    // refused in that mode as well.
    QTest::newRow("crf still asks a bit rate") << true << "/f/o.mp4" << QStringList{"", "64", "640", "360"} << true
                                               << "Please input bit rate!";
    // A 0 counts as no bit rate and gets the same message as an empty edit.
    QTest::newRow("audio bit rate 0") << true << "/f/o.mp4" << QStringList{"800", "0", "640", "360"} << false
                                      << "Please input bit rate!";
    QTest::newRow("no height") << true << "/f/o.mp4" << QStringList{"800", "64", "640", ""} << false
                               << "Please input resolution!";
    // An empty message marks the row in which OK is expected to go through.
    QTest::newRow("accepted") << true << "/f/o.mp4" << full << false << "";
}

void TestVideoConcatTaskDialog::okChecks()
{
    QFETCH(bool, input);
    QFETCH(QString, output);
    QFETCH(QStringList, figures);
    QFETCH(bool, crf);
    QFETCH(QString, message);
    VideoConcatTaskDialog dialog;
    if (input) {
        dialog.addInputFiles({m_wide, QString()});
        // Adding an input sets the output, and its probe fills in the figures. The values of the
        // row can be typed only after that, or they would be overwritten.
        QVERIFY(waitForProbes(dialog));
    }
    requireChild<QComboBox>(&dialog, "outputFileCombo")->setCurrentText(output);
    const char *edits[] = {"videoBitRateEdit", "audioBitRateEdit", "videoWidthEdit", "videoHeightEdit"};
    for (int i = 0; i < 4; ++i)
        requireChild<QLineEdit>(&dialog, edits[i])->setText(figures.at(i));
    requireChild<QRadioButton>(&dialog, "crfRadio")->setChecked(crf);
    // Set up before the click, so that it is ready when the notice appears.
    ModalAnswerer answers(ModalAnswerer::Accept);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    requireChild<QPushButton>(&dialog, "okButton")->click();
    // The notice waits for its answer without holding up the dialog.
    if (message.isEmpty())
        QVERIFY(!dialog.findChild<QMessageBox *>());
    else
        QTRY_COMPARE(answers.texts(), QStringList{message});
    // The dialog is accepted exactly when no notice was due.
    QCOMPARE(accepted.size(), message.isEmpty() ? 1 : 0);
}

void TestVideoConcatTaskDialog::sharedPicture()
{
    FFmpegContext::Params stored;
    FFmpegContext::Watermark picture;
    picture.enabled = false;
    picture.imageFile = "/pictures/logo.png";
    picture.xMargin = 12;
    stored.watermarks = {picture};
    {
        // The inner block destroys the first dialog before the second is built, so the picture has
        // to pass through something that outlives a dialog.
        VideoConcatTaskDialog first;
        first.presetTaskParams(stored);
    }
    VideoConcatTaskDialog next;
    QVERIFY(!requireChild<QCheckBox>(&next, "watermarkCheck")->isChecked());
    QVERIFY(!requireChild<QPushButton>(&next, "watermarkButton")->isEnabled());
    // value(0) returns a default watermark if the list is empty, so the comparison below fails
    // normally instead of reading past the end.
    FFmpegContext::Watermark taken = next.taskParams().watermarks.value(0);
    QCOMPARE(taken.imageFile, QString("/pictures/logo.png"));
    QVERIFY(!taken.enabled);
    requireChild<QCheckBox>(&next, "watermarkCheck")->setChecked(true);
    QVERIFY(requireChild<QPushButton>(&next, "watermarkButton")->isEnabled());
    // Ticking the box changes only the enabled state. The margin of 12 is still the one given to
    // the first dialog.
    taken = next.taskParams().watermarks.value(0);
    QVERIFY(taken.enabled);
    QCOMPARE(taken.xMargin, 12);
}

void TestVideoConcatTaskDialog::advancedArgumentsKeptThroughModify()
{
    FFmpegContext::Params stored;
    stored.extraArguments = QStringList{"-r", "25", "-profile:v", "main"};
    VideoConcatTaskDialog dialog;
    dialog.presetTaskParams(stored);
    ModalAnswerer answers(ModalAnswerer::Accept);
    requireChild<QPushButton>(&dialog, "advancedButton")->click();
    // Compared at once, because the advanced dialog is opened and answered within the click. The
    // notices of okChecks() come later and have to be waited for.
    QCOMPARE(answers.answered(), QStringList{"AdvVideoMakeSettingDialog"});
    // Checks that each stored argument is present, not that the lists are equal, so the advanced
    // dialog may add others or change the order.
    const QStringList kept = dialog.taskParams().extraArguments;
    for (const QString &argument : stored.extraArguments)
        QVERIFY2(kept.contains(argument), qPrintable(kept.join(' ')));
    // A new task starts from the advanced dialog's defaults.
    VideoConcatTaskDialog fresh;
    // The earlier dialog still holds the main profile, yet the new one starts with high. Unlike
    // the picture, these arguments are not shared between dialogs.
    QCOMPARE(fresh.taskParams().extraArguments, (QStringList{"-profile:v", "high", "-pix_fmt", "yuv420p"}));
}

void TestVideoConcatTaskDialog::inputDialog_data()
{
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("video") << "/f/v.mkv" << "/f/v.mkv" << "";
    QTest::newRow("subtitle") << "/f/s.ass" << "" << "/f/s.ass";
    // Here a .txt file is taken as a subtitle, while a drop on the mux dialog ignores it.
    QTest::newRow("text as subtitle") << "/f/notes.txt" << "" << "/f/notes.txt";
    QTest::newRow("audio ignored") << "/f/a.mp3" << "" << "";
}

void TestVideoConcatTaskDialog::inputDialog()
{
    QFETCH(QString, dropped);
    QFETCH(QString, video);
    QFETCH(QString, subtitle);
    VideoConcatInputDialog dialog;
    // The second file must have no effect even where the first fills only the subtitle or nothing
    // at all. It is never used as the video.
    dropFiles(&dialog, {dropped, "/f/other.mp4"});
    QCOMPARE(dialog.inputFiles(), qMakePair(video, subtitle));
    ModalAnswerer answers(ModalAnswerer::Accept);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    requireChild<QPushButton>(&dialog, "okButton")->click();
    // A subtitle without a video is refused just like an empty dialog.
    if (video.isEmpty())
        QTRY_COMPARE(answers.texts(), QStringList{"Please input video file!"});
    else
        QVERIFY(!dialog.findChild<QMessageBox *>());
    QCOMPARE(accepted.size(), video.isEmpty() ? 0 : 1);
}

// Provides main(). The moc file has to be included after it because the class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_MAIN(TestVideoConcatTaskDialog)
#include "tst_videoconcattaskdialog.moc"
