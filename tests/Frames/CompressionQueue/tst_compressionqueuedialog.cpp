// The compression queue window over real clips made with lavfi and the real
// ffmpeg: runs, errors, Stop, Remove and Clear during a run, refused runs,
// the stored options, drops and folder scans with pairing.

#include "../../Utils/Media/EncoderTestSupport.h"
#include "../SubtitleEditPage/ModalAnswerer.h"
#include "QueueTestSupport.h"
#include "TestSupport.h"

#include "CompressionQueue/CompressionParamsDialog.h"
#include "CompressionQueue/CompressionQueueDialog.h"
#include "Core/GlobalSettings.h"
#include "JobOptions/AdSettingDialog.h"
#include "JobOptions/AdvVideoMakeSettingDialog.h"
#include "JobOptions/WatermarkDialog.h"

#include <functional>

#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using Task = CompressionQueueDialog::Task;

// Lets the button be a column type: stopQuestionHoldsTheQueue() passes it through addColumn() and
// QFETCH, which work on registered types.
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {

// An upper limit for waits on real encoding, three minutes. A passing run goes on as soon as the
// awaited signal or state arrives.
constexpr int runTimeoutMs = 180000;

// Goes through mouse events, so a button that the window has disabled does not react.
void click(QWidget &window, const char *name)
{
    QTest::mouseClick(requireChild<QPushButton>(&window, name), Qt::LeftButton);
}

// One text per row in queue order, in the words the window shows, so a single comparison covers
// both the length of the queue and its states.
QStringList states(const CompressionQueueDialog &dialog)
{
    QStringList list;
    for (const Task &task : dialog.taskList())
        list << CompressionQueueDialog::stateText(task.state);
    return list;
}

// Gives "a.mp4|a.srt" for a pair and "b.mp4|" for a video alone, with the temporary folder cut
// off. remove() edits in place, hence the copies.
QStringList pairs(const CompressionQueueDialog &dialog, const QString &dir)
{
    QStringList list;
    for (const Task &task : dialog.taskList())
        list << QString(task.video()).remove(dir + '/') + '|' + QString(task.subtitle()).remove(dir + '/');
    return list;
}

QStringList toasts(QWidget &window)
{
    QStringList texts;
    // A toast is a translucent window of its own over the queue's.
    for (QLabel *label : window.findChildren<QLabel *>()) {
        if (label->window() != &window && label->window()->testAttribute(Qt::WA_TranslucentBackground))
            texts << label->text();
    }
    return texts;
}

// Runs fill on the dialog of class T once a button opens it modally.
template <typename T>
void whenModalOpens(const std::function<void(T *)> &fill)
{
    // On the heap and without a parent, because it must outlive this function: the caller sets it
    // up first and then clicks the button whose dialog blocks. It deletes itself after the first
    // match.
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before fill runs, since fill may press a button that enters the event loop, and
        // another tick would then fill the dialog twice.
        timer->stop();
        timer->deleteLater();
        fill(dialog);
    });
    timer->start();
}

// Fills the task dialog when "Add" opens it, then presses its Ok.
void fillTaskDialogOnOpen(const QString &video, const QString &subtitle, const QString &output, const QString &ranges)
{
    // Captures by value: the texts are used when the dialog opens, after this function has
    // returned.
    whenModalOpens<CompressionParamsDialog>([=](CompressionParamsDialog *dialog) {
        requireChild<QLineEdit>(&*dialog, "videoFileEdit")->setText(video);
        requireChild<QLineEdit>(&*dialog, "subFileEdit")->setText(subtitle);
        requireChild<QLineEdit>(&*dialog, "outputFileEdit")->setText(output);
        requireChild<QLineEdit>(&*dialog, "cutTimeRangeEdit")->setText(ranges);
        // Comes last, because Ok reads the fields and closes the dialog.
        click(*dialog, "okButton");
    });
}

// Clicks `button` on the visible message box that reads `text`, once `when`
// holds, from a timer: a box answered through the event loop and one with a
// loop of its own are answered alike.
class BoxAnswer : public QObject
{
public:
    // Polling starts at once and ends with the object, so keep it in scope until done() is true.
    BoxAnswer(const QString &text, QMessageBox::StandardButton button, std::function<bool()> when)
        : m_text(text), m_button(button), m_when(std::move(when))
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }
    bool done() const { return m_done; }

private:
    void poll()
    {
        // The condition is asked again on each tick until the box has been answered, even while no
        // box is open. stopQuestionHoldsTheQueue() uses this to refresh a snapshot up to the very
        // tick of the answer.
        if (m_done || !m_when())
            return;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(window);
            // NoButton closes the box as its title bar's button does.
            if (box && box->isVisible() && box->text() == m_text && m_button == QMessageBox::NoButton) {
                // Set before the box is closed, and likewise before the click below: either may
                // run handlers that return to the event loop, where another tick would look for
                // the box again.
                m_done = true;
                box->close();
                return;
            }
            // A box with the right text but without the wanted button is passed over, and the
            // search goes on.
            if (box && box->isVisible() && box->text() == m_text && box->button(m_button)) {
                m_done = true;
                box->button(m_button)->click();
                return;
            }
        }
    }

    QString m_text;
    QMessageBox::StandardButton m_button;
    std::function<bool()> m_when;
    QTimer m_timer;
    bool m_done = false;
};

// Looks without answering, so a test can assert that a question is still open. It sees boxes that
// are not modal as well.
QStringList shownBoxTexts()
{
    QStringList texts;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible())
            texts << box->text();
    }
    return texts;
}

QString writePicture(const QString &dir)
{
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::yellow);
    const QString path = QDir(dir).filePath("logo.png");
    // Ends the whole program: without the picture the watermark tests would fail for a reason that
    // has nothing to do with the queue.
    if (!picture.save(path))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

// Runs the queue window against real files, with most cases working on copies of a few clips made
// once. A test copies the clips it needs into a folder of its own, adds them by drop, folder scan
// or the task dialog, presses Start and waits for runEnded. The queue works through the event
// loop, so spies are connected before the click and states are polled. Message boxes are answered
// from timers by a ModalAnswerer or, where the moment of the answer matters, a BoxAnswer. Outputs
// land beside the videos, which is why folderState() before and after a run shows stray files.
class TestCompressionQueueDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void emptyQueueCompletesAtOnce();
    // Covers the cut, the failure and a rerun in one test, as the second Start depends on the
    // files the first one left.
    void runsEveryTaskAndGoesOnAfterAnError();
    void stopInTheSecondTask();
    void stopQuestionHoldsTheQueue_data();
    void stopQuestionHoldsTheQueue();
    void joiningTaskKeepsTheRunOpen_data();
    void joiningTaskKeepsTheRunOpen();
    void removeAndClearDuringARun();
    void modifyDuringARun();
    void clashingOutputsAreRefused();
    void joinsAndChangesDuringARunAreChecked();
    void secondStartAsksOnceAndNoKeepsOutputs();
    void typedRelativeVideoRuns();
    void overlayWithoutPictureIsRefused();
    void overlayAfterARestartHasItsPicture();
    void watermarkButtonSetsThePicture();
    void deinterlaceThroughExtraArgs();
    void settingsRoundTrip();
    void adEnabledRestoresAvs();
    void crfModeForcesKeptBitRates();
    void drops_data();
    void drops();
    void addFolder_data();
    void addFolder();
    void addDirButtonAsksAndScans();
    void headerReachesTheTableEdge();

private:
    // The tests copy from here and do not queue these files directly, because an output is written
    // beside its video.
    QTemporaryDir m_clips;
    QString m_short;
    QString m_long;
    QString m_withSound;
};

void TestCompressionQueueDialog::initTestCase()
{
    QVERIFY(m_clips.isValid());
    m_short = makeTestClip(m_clips.path(), "short.mp4", lavfiSources("320x240", 1, true));
    // Four seconds, so that the cut ending at 3.5 s lies inside the clip and the length differs
    // clearly from the one-second clip.
    m_withSound = makeTestClip(m_clips.path(), "sound.mp4", lavfiSources("320x240", 4, true));
    // Long enough that a Stop arrives while it is being encoded.
    m_long = makeTestClip(m_clips.path(), "long.mp4",
                          lavfiSources("320x240", 120, true) + QStringList{"-c:v", "libx264", "-preset", "ultrafast"});
}

void TestCompressionQueueDialog::init()
{
    // The window reads its options from these settings when it is built and writes them back, as
    // settingsRoundTrip() shows. Cleared here, so that a test does not start with the options or
    // the picture of the one before.
    GlobalSettings::instance()->setSetting(GlobalSettings::CompressionQueueSettings, QString());
    GlobalSettings::instance()->setSetting(GlobalSettings::WatermarkFile, QString());
}

// One clip compressed by Start; the text of the output panel afterwards.
static QString runOne(CompressionQueueDialog &dialog, const QString &clip)
{
    dialog.addDroppedFiles({clip});
    // Connected before the click, because a run may end while the click is still being handled, as
    // it does for an empty queue.
    QSignalSpy ended(&dialog, &CompressionQueueDialog::runEnded);
    click(dialog, "startCompressButton");
    if (!ended.wait(runTimeoutMs))
        return QStringLiteral("no end of the run");
    // The panel holds the encoder's text, in which the callers look for a filter's name.
    return requireChild<QPlainTextEdit>(&dialog, "outputInfoEdit")->toPlainText();
}

void TestCompressionQueueDialog::emptyQueueCompletesAtOnce()
{
    ModalAnswerer answerer(ModalAnswerer::Accept);
    CompressionQueueDialog dialog;
    QSignalSpy ended(&dialog, &CompressionQueueDialog::runEnded);
    click(dialog, "startCompressButton");
    // Checked without a wait: with nothing to encode, the end comes within the click itself. The
    // box follows later, hence the retry below.
    QCOMPARE(ended.count(), 1);
    QVERIFY(requireChild<QPlainTextEdit>(&dialog, "outputInfoEdit")->toPlainText().contains("Start compressing..."));
    QTRY_VERIFY(answerer.texts().contains("Completed!"));
}

void TestCompressionQueueDialog::runsEveryTaskAndGoesOnAfterAnError()
{
    QTemporaryDir dir;
    const QString video = dir.filePath("a.mp4");
    // The ranges below reach to 3.5 s, which the one-second clip could not supply.
    QVERIFY(QFile::copy(m_withSound, video));
    const QString subtitle = writeTestFile(dir.path(), "a.srt", "1\n00:00:00,000 --> 00:00:03,000\nHello\n");
    // Bytes that are no video under a video's name: the queue takes the file by its suffix, and
    // the failure comes when the task runs.
    const QString broken = writeTestFile(dir.path(), "b.mp4", QByteArray(4096, 'x'));
    const QString last = dir.filePath("c.mkv");
    QVERIFY(QFile::copy(m_short, last));

    ModalAnswerer answerer(ModalAnswerer::Accept);
    // Otherwise the answerer would accept the task dialog on its own, perhaps before
    // fillTaskDialogOnOpen() has filled it.
    answerer.leaveAlone("CompressionParamsDialog");
    CompressionQueueDialog dialog;
    const QString output = dir.filePath("a_out.mp4");
    // Must be armed before the click, which does not return while the task dialog is open.
    fillTaskDialogOnOpen(video, subtitle, output, "0-00:00:01,000;00:00:02,000-00:00:03,500");
    click(dialog, "addTaskButton");
    dialog.addDroppedFiles({broken, last});
    QCOMPARE(pairs(dialog, dir.path()), (QStringList{"a.mp4|a.srt", "b.mp4|", "c.mkv|"}));
    // Column 3 shows the ranges in the full form, so the bare 0 that was typed appears as
    // 00:00:00,000.
    QCOMPARE(requireChild<QTableWidget>(&dialog, "taskTable")->item(0, 3)->text(),
             QString("00:00:00,000-00:00:01,000;00:00:02,000-00:00:03,500"));

    QSignalSpy ended(&dialog, &CompressionQueueDialog::runEnded);
    QSignalSpy finished(&dialog, &CompressionQueueDialog::taskFinished);
    click(dialog, "startCompressButton");
    QVERIFY(ended.wait(runTimeoutMs));
    QCOMPARE(states(dialog), (QStringList{"Completed", "Error", "Completed"}));
    // The signal comes for the failed task too, so it counts tasks that are over, not tasks that
    // succeeded.
    QCOMPARE(finished.count(), 3);
    QCOMPARE(requireChild<QTableWidget>(&dialog, "taskTable")->item(1, 0)->text(), QString("Error"));

    const ProbedMedia cut = probeMedia(output);
    QCOMPARE(cut.videoCodec, QString("h264"));
    QCOMPARE(cut.audioCodec, QString("aac"));
    QCOMPARE(cut.width, 320); // kept resolution
    QCOMPARE(cut.height, 240);
    // The ranges keep 0 to 1 s and 2 to 3.5 s, so 1000 + 1500 = 2500 ms, with 200 ms allowed
    // either way.
    QVERIFY2(qAbs(cut.durationMs - 2500) <= 200, qPrintable(QString::number(cut.durationMs)));
    // A failed task leaves no output behind, not even an empty file.
    QVERIFY(!QFile::exists(dir.filePath("b_compressed.mp4")));
    QCOMPARE(probeMedia(dir.filePath("c_compressed.mp4")).videoCodec, QString("h264"));
    QVERIFY(requireChild<QPlainTextEdit>(&dialog, "outputInfoEdit")->toPlainText().contains("Compress error."));
    // The end box names the row that failed instead of a plain success.
    QTRY_COMPARE(answerer.texts().size(), 1);
    QVERIFY2(answerer.texts().first().contains("failed") && answerer.texts().first().contains("Row 2: " + broken),
             qPrintable(answerer.texts().first()));

    // A second Start encodes every task again, from the first row, once
    // the one output still there may be replaced.
    QFile::remove(output);
    click(dialog, "startCompressButton");
    QVERIFY(ended.wait(runTimeoutMs));
    QCOMPARE(answerer.texts().value(1), QString("The output file already exists, overwrite?"));
    // "Completed" and "Error" from the first run do not exempt a row: the broken file is tried
    // again and fails again.
    QCOMPARE(states(dialog), (QStringList{"Completed", "Error", "Completed"}));
    QVERIFY(QFile::exists(output));
}

void TestCompressionQueueDialog::stopInTheSecondTask()
{
    QTemporaryDir dir;
    QStringList videos;
    for (const QString name : {"one.mp4", "two.mp4", "three.mp4"}) {
        videos << dir.filePath(name);
        // The long clip goes second, so that Stop finds the second task still encoding while the
        // first is quickly done.
        QVERIFY(QFile::copy(name == QLatin1String("two.mp4") ? m_long : m_short, videos.last()));
    }
    ModalAnswerer answerer(ModalAnswerer::Accept);
    CompressionQueueDialog dialog;
    dialog.addDroppedFiles(videos);
    // Taken after the files are queued and before Start, so that whatever differs later comes from
    // the run.
    const auto before = folderState(dir.path());
    QSignalSpy ended(&dialog, &CompressionQueueDialog::runEnded);
    click(dialog, "startCompressButton");
    // value() gives an empty text for a missing row, so the poll goes on instead of stopping at an
    // assertion.
    QTRY_COMPARE_WITH_TIMEOUT(states(dialog).value(1), QString("Compressing"), runTimeoutMs);
    // The answerer accepts the question that this click opens.
    click(dialog, "stopCompressButton");
    QVERIFY(ended.wait(runTimeoutMs));
    QCOMPARE(states(dialog), (QStringList{"Completed", "Stopped", "Ready"}));
    // Only the first output is new: no partial file of the stopped one.
    auto after = folderState(dir.path());
    // Takes the one expected new file out of the later state; what remains must equal the state
    // before, which also shows that the sources are untouched.
    QVERIFY(after.remove(dir.filePath("one_compressed.mp4")) == 1);
    QCOMPARE(after, before);
    QVERIFY(requireChild<QPlainTextEdit>(&dialog, "outputInfoEdit")->toPlainText().contains("Stopped."));
    QVERIFY(!answerer.texts().contains("Completed!"));
    QVERIFY(!dialog.isRunning());
}

// While "Want to stop?" is open the running task goes on to its end, but
// the next one waits for the answer: Yes leaves it ready, No goes on.
void TestCompressionQueueDialog::stopQuestionHoldsTheQueue_data()
{
    // With Yes the first task still reads "Completed" and not "Stopped", because it had ended
    // before the answer came.
    QTest::addColumn<QMessageBox::StandardButton>("button");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("Yes") << QMessageBox::Yes << true << QStringList{"Completed", "Ready", "Ready"};
    QTest::newRow("No") << QMessageBox::No << false << QStringList{"Completed", "Completed", "Completed"};
    // Closed by its title bar's button: only an explicit Yes stops.
    QTest::newRow("closed") << QMessageBox::NoButton << false << QStringList{"Completed", "Completed", "Completed"};
}

void TestCompressionQueueDialog::stopQuestionHoldsTheQueue()
{
    QFETCH(QMessageBox::StandardButton, button);
    QFETCH(bool, stop);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    QStringList videos;
    for (const QString name : {"one.mp4", "two.mp4", "three.mp4"}) {
        videos << dir.filePath(name);
        QVERIFY(QFile::copy(m_short, videos.last()));
    }
    CompressionQueueDialog dialog;
    dialog.addDroppedFiles(videos);
    QSignalSpy ended(&dialog, &CompressionQueueDialog::runEnded);
    QSignalSpy finished(&dialog, &CompressionQueueDialog::taskFinished);
    QStringList whenAnswered;
    // Holds the answer back until the first task has reported its end, and notes the states on
    // each tick from then on. The last note is thus from the moment the box is answered.
    BoxAnswer answer("Want to stop?", button, [&] {
        if (finished.isEmpty())
            return false;
        whenAnswered = states(dialog);
        return true;
    });
    click(dialog, "startCompressButton");
    // Stop has to fall into the first task; pressed before it began, the question would not
    // overlap an encoding.
    QTRY_COMPARE_WITH_TIMEOUT(states(dialog).value(0), QString("Compressing"), runTimeoutMs);
    click(dialog, "stopCompressButton");
    QTRY_VERIFY_WITH_TIMEOUT(answer.done(), runTimeoutMs);
    // The first task ran to its end while the question was open, and
    // nothing else began.
    QCOMPARE(whenAnswered, (QStringList{"Completed", "Ready", "Ready"}));
    // Still 1 right after the answer: the second task may start now, but it cannot have ended.
    QCOMPARE(finished.count(), 1);
    // Polls the count rather than waiting for a signal, as the run may have ended already, and a
    // wait would then miss it.
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, runTimeoutMs);
    QCOMPARE(states(dialog), expected);
    // After Yes the two rows left "Ready" report nothing.
    QCOMPARE(finished.count(), stop ? 1 : 3);
    QVERIFY(!dialog.isRunning());
    QCOMPARE(QFile::exists(dir.filePath("two_compressed.mp4")), !stop);
    // No answerer works in this test, so the closing box is still on screen where there is one.
    QCOMPARE(shownBoxTexts().contains("Completed!"), !stop);
}

// A task that joins during a run over an existing output waits for its
// answer, and the run does not end before it: Yes then encodes it. A run
// stopped meanwhile starts again with the answer.
void TestCompressionQueueDialog::joiningTaskKeepsTheRunOpen_data()
{
    // The flag also picks the clip: the long one is needed for a Stop in mid-encoding, the short
    // one for a run that reaches its end.
    QTest::addColumn<bool>("stopFirst");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("the run ends after it") << false << QStringList{"Completed", "Completed"};
    QTest::newRow("after a stop") << true << QStringList{"Stopped", "Completed"};
}

void TestCompressionQueueDialog::joiningTaskKeepsTheRunOpen()
{
    QFETCH(bool, stopFirst);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    const QString first = dir.filePath("first.mp4");
    const QString late = dir.filePath("late.mp4");
    const QString lateOutput = dir.filePath("late_compressed.mp4");
    QVERIFY(QFile::copy(stopFirst ? m_long : m_short, first));
    QVERIFY(QFile::copy(m_short, late));
    // Its length tells the files apart at the end: 4 s if the old one is still there, 1 s if the
    // late clip was encoded over it.
    QVERIFY(QFile::copy(m_withSound, lateOutput)); // a 4 s file of an earlier run
    CompressionQueueDialog dialog;
    dialog.addDroppedFiles({first});
    QSignalSpy ended(&dialog, &CompressionQueueDialog::runEnded);
    QSignalSpy finished(&dialog, &CompressionQueueDialog::taskFinished);
    click(dialog, "startCompressButton");
    QTRY_COMPARE_WITH_TIMEOUT(states(dialog).value(0), QString("Compressing"), runTimeoutMs);
    dialog.addDroppedFiles({late});
    const QString replace = "The output file already exists, overwrite?";
    // Nothing in this test answers boxes by itself, so the question stays open until the BoxAnswer
    // near the end.
    QTRY_VERIFY(shownBoxTexts().contains(replace));
    if (stopFirst) {
        // Matches by text, so it answers the Stop question and leaves the overwrite question, open
        // at the same time, alone.
        BoxAnswer yes("Want to stop?", QMessageBox::Yes, [] { return true; });
        click(dialog, "stopCompressButton");
        QTRY_VERIFY(yes.done());
    }
    // The first task reports its end either way, completed or stopped.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, runTimeoutMs);
    // One entry only: the late task is not in the queue until its question is answered.
    QCOMPARE(states(dialog), QStringList{expected.first()});
    // Finished or stopped, the run waits no longer only after a stop.
    QCOMPARE(ended.count(), stopFirst ? 1 : 0);
    QCOMPARE(dialog.isRunning(), !stopFirst);
    // With the first task finished and a question pending, announcing the end would be too early.
    QVERIFY(!shownBoxTexts().contains("Completed!"));

    BoxAnswer yes(replace, QMessageBox::Yes, [] { return true; });
    QTRY_VERIFY(yes.done());
    // After a stop the first run has already ended once, and the answer starts a second one, so 2
    // ends are expected. Otherwise the same run goes on and ends once.
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), stopFirst ? 2 : 1, runTimeoutMs);
    QCOMPARE(states(dialog), expected);
    QVERIFY2(qAbs(probeMedia(lateOutput).durationMs - 1000) <= 200, "the earlier file was not replaced");
    // The plain success box belongs to the run without a stop; with one, the first row stays
    // "Stopped" and no such box may show.
    QTRY_VERIFY(shownBoxTexts().contains("Completed!") != stopFirst);
}

void TestCompressionQueueDialog::removeAndClearDuringARun()
{
    QTemporaryDir dir;
    const QString running = dir.filePath("long.mp4");
    QVERIFY(QFile::copy(m_long, running));
    QStringList others;
    for (const QString name : {"b.mp4", "c.mp4"}) {
        // Short clips behind a long one, so that both are still waiting when the rows are removed.
        others << dir.filePath(name);
        QVERIFY(QFile::copy(m_short, others.last()));
    }
    ModalAnswerer answerer(ModalAnswerer::Accept);
    CompressionQueueDialog dialog;
    dialog.addDroppedFiles(QStringList{running} + others);
    QSignalSpy ended(&dialog, &CompressionQueueDialog::runEnded);
    QSignalSpy finished(&dialog, &CompressionQueueDialog::taskFinished);
    // Noted while the row is known; the finished signal is compared with it after the rows have
    // changed.
    const quint64 runningId = dialog.taskList().first().id;
    click(dialog, "startCompressButton");
    QTRY_COMPARE_WITH_TIMEOUT(states(dialog).value(0), QString("Compressing"), runTimeoutMs);

    // Rows 3 and 1 (the running one) selected, in that order.
    auto *table = requireChild<QTableWidget>(&dialog, "taskTable");
    table->clearSelection();
    // Select without Clear adds to the selection. Row 2 is picked before row 0, so removal must
    // not rely on the selection being in row order.
    table->selectionModel()->select(table->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table->selectionModel()->select(table->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    click(dialog, "removeTaskButton");
    // c.mp4 is gone, while the running long.mp4 stays and a toast says why. One refused row does
    // not hold up the removal of the other.
    QCOMPARE(pairs(dialog, dir.path()), (QStringList{"long.mp4|", "b.mp4|"}));
    QVERIFY(toasts(dialog).join(' ').contains("cannot be removed"));
    click(dialog, "clearTasksButton");
    // Clear follows the same rule: the waiting b.mp4 goes and the running task stays.
    QCOMPARE(pairs(dialog, dir.path()), (QStringList{"long.mp4|"}));
    QCOMPARE(table->rowCount(), 1);

    // A task added during the run is encoded when its turn comes; closing
    // the window only hides it.
    dialog.addDroppedFiles({others.last()});
    dialog.show();
    dialog.close();
    QVERIFY(!dialog.isVisible());
    // The window is hidden, the encoding is not interrupted, and the wait below still sees its
    // end.
    QVERIFY(dialog.isRunning());
    QVERIFY(ended.wait(runTimeoutMs));
    QCOMPARE(states(dialog), (QStringList{"Completed", "Completed"}));
    QCOMPARE(finished.count(), 2);
    // The signal's first argument is the task's id. It names the right task although rows were
    // removed during its encoding.
    QCOMPARE(finished.first().at(0).toULongLong(), runningId);
    QCOMPARE(table->item(0, 0)->text(), QString("Completed"));
    QVERIFY(QFile::exists(dir.filePath("long_compressed.mp4")));
    QVERIFY(QFile::exists(dir.filePath("c_compressed.mp4")));
    // b.mp4 was cleared before its turn, so nothing may have been written for it.
    QVERIFY(!QFile::exists(dir.filePath("b_compressed.mp4")));
}

void TestCompressionQueueDialog::modifyDuringARun()
{
    QTemporaryDir dir;
    const QString running = dir.filePath("long.mp4");
    const QString next = dir.filePath("next.mp4");
    QVERIFY(QFile::copy(m_long, running));
    QVERIFY(QFile::copy(m_short, next));
    ModalAnswerer answerer(ModalAnswerer::Accept);
    CompressionQueueDialog dialog;
    dialog.addDroppedFiles({running, next});
    QSignalSpy ended(&dialog, &CompressionQueueDialog::runEnded);
    click(dialog, "startCompressButton");
    QTRY_COMPARE_WITH_TIMEOUT(states(dialog).value(0), QString("Compressing"), runTimeoutMs);
    auto *table = requireChild<QTableWidget>(&dialog, "taskTable");

    // The running task opens no dialog.
    table->setCurrentCell(0, 1);
    click(dialog, "modifyTaskButton");
    // The answerer is still in charge of the task dialog here. Had one opened, it would have been
    // answered and recorded.
    QVERIFY(!answerer.answered().contains("CompressionParamsDialog"));
    QCOMPARE(dialog.taskList().first().params.outputFile, dir.filePath("long_compressed.mp4"));
    // From here on the dialog is expected, and fillTaskDialogOnOpen() has to fill it instead of
    // the answerer.
    answerer.leaveAlone("CompressionParamsDialog");

    // One before its turn runs with the new values and keeps its state.
    const QString renamed = dir.filePath("renamed.mp4");
    table->setCurrentCell(1, 1);
    fillTaskDialogOnOpen(next, QString(), renamed, QString());
    click(dialog, "modifyTaskButton");
    QCOMPARE(dialog.taskList().at(1).params.outputFile, renamed);
    // Column 4 shows the output, so the table must follow the changed task and not just the list
    // behind it.
    QCOMPARE(table->item(1, 4)->text(), renamed);
    QCOMPARE(states(dialog).value(1), QString("Ready"));
    QVERIFY(ended.wait(runTimeoutMs));
    QCOMPARE(states(dialog), (QStringList{"Completed", "Completed"}));
    QVERIFY(QFile::exists(renamed));
    // The name from before the change must not be used any more when the task's turn comes.
    QVERIFY(!QFile::exists(dir.filePath("next_compressed.mp4")));
}

void TestCompressionQueueDialog::clashingOutputsAreRefused()
{
    QTemporaryDir dir;
    // Two clashes at once: Movie.mkv and Movie.mp4 would both become Movie_compressed.mp4, and
    // X.mp4 would be written over X_compressed.mp4, itself a video in the queue.
    for (const QString name : {"Movie.mkv", "Movie.mp4", "X.mp4", "X_compressed.mp4"})
        QVERIFY(QFile::copy(m_short, dir.filePath(name)));
    ModalAnswerer answerer(ModalAnswerer::Accept);
    CompressionQueueDialog dialog;
    // Added without the subtitle question, four videos in all; the clash is reported at Start, not
    // here.
    dialog.addFolder(dir.path(), false);
    QCOMPARE(dialog.taskList().size(), 4);
    const auto before = folderState(dir.path());
    QSignalSpy ended(&dialog, &CompressionQueueDialog::runEnded);
    click(dialog, "startCompressButton");
    QTRY_COMPARE(answerer.texts().size(), 1);
    const QString refusal = answerer.texts().first();
    // One box has to name both clashes, so the user need not press Start again to learn of the
    // second.
    QVERIFY2(refusal.contains("Movie_compressed.mp4") && refusal.contains("X_compressed.mp4"), qPrintable(refusal));
    QVERIFY(!dialog.isRunning());
    // A refused Start is not a run: no end is signalled and the rows stay "Ready".
    QCOMPARE(ended.count(), 0);
    QCOMPARE(states(dialog), (QStringList{"Ready", "Ready", "Ready", "Ready"}));
    QTest::qWait(200); // nothing may start later either
    QCOMPARE(folderState(dir.path()), before);
}

// During a run, tasks that would write over a queued video or share an
// output are refused as at Start, whether they join through "Add dir" or
// come from a change; nothing of the folder is touched.
void TestCompressionQueueDialog::joinsAndChangesDuringARunAreChecked()
{
    QTemporaryDir dir;
    const QString running = dir.filePath("long.mp4");
    const QString next = dir.filePath("next.mp4");
    QVERIFY(QFile::copy(m_long, running));
    QVERIFY(QFile::copy(m_short, next));
    const QString more = dir.filePath("more");
    QVERIFY(QDir().mkpath(more));
    QVERIFY(QFile::copy(m_short, more + "/X.mp4"));
    QVERIFY(QFile::copy(m_withSound, more + "/X_compressed.mp4")); // the user's own video
    ModalAnswerer answerer(ModalAnswerer::Accept);
    answerer.leaveAlone("CompressionParamsDialog");
    CompressionQueueDialog dialog;
    dialog.addDroppedFiles({running, next});
    const auto before = folderState(dir.path());
    // Counts the refusals by their sentence, because the same answerer also collects the subtitle
    // question and the closing box.
    const auto refusals = [&answerer] {
        return answerer.texts().filter("Nothing was started, so that no file is written over another").size();
    };
    QSignalSpy ended(&dialog, &CompressionQueueDialog::runEnded);
    click(dialog, "startCompressButton");
    QTRY_COMPARE_WITH_TIMEOUT(states(dialog).value(0), QString("Compressing"), runTimeoutMs);

    // X.mp4 would be compressed onto X_compressed.mp4, the other video.
    answerer.queueFileName(more);
    click(dialog, "addDirButton");
    QTRY_COMPARE(refusals(), 1);
    QVERIFY(answerer.texts().last().contains(more + "/X_compressed.mp4"));
    // The folder is refused as a whole. X_compressed.mp4 joins no more than X.mp4 does.
    QCOMPARE(dialog.taskList().size(), 2);

    // The waiting task changed onto the running task's video, then its output.
    auto *table = requireChild<QTableWidget>(&dialog, "taskTable");
    int expected = 1;
    // The first output would destroy the video being read, the second would be written by two
    // tasks. Both are refused during the run.
    for (const QString &output : {running, dir.filePath("long_compressed.mp4")}) {
        table->setCurrentCell(1, 1);
        fillTaskDialogOnOpen(next, QString(), output, QString());
        click(dialog, "modifyTaskButton");
        ++expected;
        QTRY_COMPARE(refusals(), expected);
        // The refused change is dropped entirely, and the task keeps the output it had and later
        // runs with it.
        QCOMPARE(dialog.taskList().at(1).params.outputFile, dir.filePath("next_compressed.mp4"));
    }
    QVERIFY(ended.wait(runTimeoutMs));
    QCOMPARE(states(dialog), (QStringList{"Completed", "Completed"}));
    auto after = folderState(dir.path());
    QCOMPARE(after.remove(dir.filePath("long_compressed.mp4")), 1);
    QCOMPARE(after.remove(dir.filePath("next_compressed.mp4")), 1);
    // With the two expected outputs taken out, the folder must be as before, including the
    // X_compressed.mp4 under "more".
    QCOMPARE(after, before);
}

// Start over outputs of an earlier run asks once for all of them; Cancel
// keeps every file as it was and starts nothing, "Replace all" runs.
void TestCompressionQueueDialog::secondStartAsksOnceAndNoKeepsOutputs()
{
    QTemporaryDir dir;
    QStringList videos;
    for (const QString name : {"a.mp4", "b.mp4"}) {
        videos << dir.filePath(name);
        QVERIFY(QFile::copy(m_short, videos.last()));
    }
    ModalAnswerer answerer(ModalAnswerer::Accept);
    CompressionQueueDialog dialog;
    dialog.addDroppedFiles(videos);
    QSignalSpy ended(&dialog, &CompressionQueueDialog::runEnded);
    click(dialog, "startCompressButton");
    QVERIFY(ended.wait(runTimeoutMs));
    QTRY_COMPARE(answerer.texts(), QStringList{"Completed!"});

    const auto before = folderState(dir.path());
    // Gives 0 where the file cannot be read, hence the check for it below. Content and name may be
    // the same after a second run, so the inode is what tells a new file from the old one.
    const auto inode = [&dir](const char *name) {
        struct stat info;
        return ::stat(QFile::encodeName(dir.filePath(name)).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    // From now on the questions are refused, until the mode is switched back for the third Start.
    answerer.setMode(ModalAnswerer::Refuse);
    click(dialog, "startCompressButton");
    QTRY_COMPARE(answerer.texts().size(), 2);
    // Two outputs exist, and one question covers both.
    QCOMPARE(answerer.texts().last(), QString("These outputs exist already and would be replaced:"));
    // Gives a run that wrongly started the time to show itself before the checks that nothing
    // happened.
    QTest::qWait(300);
    QVERIFY(!dialog.isRunning());
    QCOMPARE(ended.count(), 1);
    QCOMPARE(folderState(dir.path()), before);

    const ino_t earlier = inode("a_compressed.mp4");
    QVERIFY(earlier != 0);
    answerer.setMode(ModalAnswerer::Accept);
    click(dialog, "startCompressButton");
    QVERIFY(ended.wait(runTimeoutMs));
    QCOMPARE(states(dialog), (QStringList{"Completed", "Completed"}));
    // The first two texts belong to the earlier Starts and are skipped; this Start adds one
    // question and one closing box.
    QTRY_COMPARE(answerer.texts().mid(2), (QStringList{"These outputs exist already and would be replaced:", "Completed!"}));
    // Writing into the old file would have kept its inode. A different one shows that another file
    // took its place.
    QVERIFY(inode("a_compressed.mp4") != earlier); // put in place anew
}

// A video typed relative to the program's folder is compressed: ffmpeg,
// which runs elsewhere, gets it absolute.
void TestCompressionQueueDialog::typedRelativeVideoRuns()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath("clips")));
    QVERIFY(QFile::copy(m_short, dir.filePath("clips/beta.mp4")));
    const QString previous = QDir::currentPath();
    // Makes "clips/beta.mp4" resolvable while the task dialog is open.
    QVERIFY(QDir::setCurrent(dir.path()));
    ModalAnswerer answerer(ModalAnswerer::Accept);
    answerer.leaveAlone("CompressionParamsDialog");
    CompressionQueueDialog dialog;
    fillTaskDialogOnOpen("clips/beta.mp4", QString(), "beta_out.mp4", QString());
    click(dialog, "addTaskButton");
    // Put back before the run, so the path must have been made absolute when the task was added;
    // resolved later, it would point elsewhere.
    QVERIFY(QDir::setCurrent(previous));
    QCOMPARE(dialog.taskList().size(), 1);
    QCOMPARE(dialog.taskList().first().video(), QDir::toNativeSeparators(dir.filePath("clips/beta.mp4")));
    QSignalSpy ended(&dialog, &CompressionQueueDialog::runEnded);
    click(dialog, "startCompressButton");
    QVERIFY(ended.wait(runTimeoutMs));
    QCOMPARE(states(dialog), QStringList{"Completed"});
    // The relative output went beside the video in "clips", not into the folder that was current.
    QCOMPARE(probeMedia(dir.filePath("clips/beta_out.mp4")).videoCodec, QString("h264"));
}

void TestCompressionQueueDialog::overlayWithoutPictureIsRefused()
{
    // The stored options tick the watermark, while init() has cleared its picture. They must be in
    // place before the window is built, which reads them then.
    GlobalSettings::instance()->setSetting(GlobalSettings::CompressionQueueSettings,
                                           "{\"encodeMode\":\"abr\",\"keepBitRate\":true,\"keepResolution\":true,"
                                           "\"watermarkEnabled\":true}");
    QTemporaryDir dir;
    QVERIFY(QFile::copy(m_short, dir.filePath("a.mp4")));
    ModalAnswerer answerer(ModalAnswerer::Accept);
    CompressionQueueDialog dialog;
    QVERIFY(requireChild<QCheckBox>(&dialog, "watermarkCheck")->isChecked());
    dialog.addDroppedFiles({dir.filePath("a.mp4")});
    const auto before = folderState(dir.path());
    click(dialog, "startCompressButton");
    QTRY_COMPARE(answerer.texts().size(), 1);
    QVERIFY2(answerer.texts().first().contains("watermark", Qt::CaseInsensitive), qPrintable(answerer.texts().first()));
    QVERIFY(!dialog.isRunning());
    // The refusal comes before any file is created.
    QCOMPARE(folderState(dir.path()), before);
}

void TestCompressionQueueDialog::overlayAfterARestartHasItsPicture()
{
    QTemporaryDir dir;
    GlobalSettings *settings = GlobalSettings::instance();
    // The picture comes from the settings alone: the watermark dialog is not opened in this test,
    // as after a restart with the box still ticked.
    settings->setSetting(GlobalSettings::WatermarkFile, writePicture(dir.path()));
    settings->setSetting(GlobalSettings::WatermarkXMargin, "10");
    settings->setSetting(GlobalSettings::WatermarkYMargin, "10");
    settings->setSetting(GlobalSettings::CompressionQueueSettings,
                         "{\"encodeMode\":\"abr\",\"keepBitRate\":true,\"keepResolution\":true,\"watermarkEnabled\":true}");
    const QString clip = dir.filePath("a.mp4");
    QVERIFY(QFile::copy(m_short, clip));
    ModalAnswerer answerer(ModalAnswerer::Accept);
    CompressionQueueDialog dialog;
    const QString output = runOne(dialog, clip);
    QCOMPARE(states(dialog), QStringList{"Completed"});
    // The "overlay=" filter in the encoder's text shows that the picture was really used; a
    // completed task alone would not.
    QVERIFY2(output.contains("overlay="), qPrintable(output));
    QVERIFY(QFile::exists(dir.filePath("a_compressed.mp4")));
}

void TestCompressionQueueDialog::watermarkButtonSetsThePicture()
{
    QTemporaryDir dir;
    const QString picture = writePicture(dir.path());
    const QString clip = dir.filePath("a.mp4");
    QVERIFY(QFile::copy(m_short, clip));
    ModalAnswerer answerer(ModalAnswerer::Accept);
    // The answerer would otherwise close this dialog before the picture's path is filled in.
    answerer.leaveAlone("WatermarkDialog");
    CompressionQueueDialog dialog;
    requireChild<QCheckBox>(&dialog, "watermarkCheck")->setChecked(true);
    // The button follows the check box. A click on it while disabled would open nothing, and the
    // timer below would wait in vain.
    QVERIFY(requireChild<QPushButton>(&dialog, "watermarkButton")->isEnabled());
    whenModalOpens<WatermarkDialog>([picture](WatermarkDialog *watermark) {
        requireChild<QLineEdit>(&*watermark, "imageLineEdit")->setText(picture);
        click(*watermark, "okButton");
    });
    click(dialog, "watermarkButton");
    // Ok has to store the picture at once, because the run below takes it from there.
    QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::WatermarkFile), picture);
    const QString output = runOne(dialog, clip);
    QCOMPARE(states(dialog), QStringList{"Completed"});
    QVERIFY2(output.contains("overlay="), qPrintable(output));
}

void TestCompressionQueueDialog::deinterlaceThroughExtraArgs()
{
    QTemporaryDir dir;
    const QString clip = dir.filePath("a.mp4");
    QVERIFY(QFile::copy(m_short, clip));
    ModalAnswerer answerer(ModalAnswerer::Accept);
    answerer.leaveAlone("AdvVideoMakeSettingDialog");
    CompressionQueueDialog dialog;
    whenModalOpens<AdvVideoMakeSettingDialog>([](AdvVideoMakeSettingDialog *advanced) {
        auto *combo = requireChild<QComboBox>(&*advanced, "deinterlaceCombo");
        // Looked up by text, so the case does not depend on the order of the entries.
        combo->setCurrentIndex(combo->findText("Open deinterlace"));
        click(*advanced, "okButton");
    });
    click(dialog, "extraArgsButton");
    const QString output = runOne(dialog, clip);
    QCOMPARE(states(dialog), QStringList{"Completed"});
    // yadif is ffmpeg's deinterlacing filter. Its name in the text shows that the choice in the
    // dialog reached the command.
    QVERIFY2(output.contains("yadif"), qPrintable(output));
    QVERIFY(QFile::exists(dir.filePath("a_compressed.mp4")));
}

void TestCompressionQueueDialog::settingsRoundTrip()
{
    // The doubled and the trailing space are deliberate: they must be gone when the options are
    // written back, giving "-tune film".
    GlobalSettings::instance()->setSetting(GlobalSettings::CompressionQueueSettings,
                                           "{\"extraArgs\":\"-tune  film \",\"encodeMode\":\"abr\",\"keepBitRate\":true,"
                                           "\"keepResolution\":true}");
    {
        // The options are written by the time this window is destroyed, so the block has to end
        // before the setting is read.
        CompressionQueueDialog dialog;
        requireChild<QRadioButton>(&dialog, "twoPassRadio")->setChecked(true);
        requireChild<QCheckBox>(&dialog, "keepBitrateCheck")->setChecked(false);
        requireChild<QLineEdit>(&dialog, "videoBitrateEdit")->setText("800");
        requireChild<QLineEdit>(&dialog, "audioBitrateEdit")->setText("96");
        requireChild<QCheckBox>(&dialog, "keepResolutionCheck")->setChecked(false);
        requireChild<QLineEdit>(&dialog, "videoWidthEdit")->setText("640");
        requireChild<QLineEdit>(&dialog, "videoHeightEdit")->setText("360");
        requireChild<QSpinBox>(&dialog, "crfSpin")->setValue(31);
    }
    const QString stored = GlobalSettings::instance()->setting(GlobalSettings::CompressionQueueSettings);
    const QJsonObject object = QJsonDocument::fromJson(stored.toUtf8()).object();
    // The whole set of options is written, including those that were absent from the text stored
    // at the start.
    QCOMPARE(object.size(), 12);
    QCOMPARE(object.value("encodeMode").toString(), QString("2pass"));
    QCOMPARE(object.value("extraArgs").toString(), QString("-tune film"));
    QCOMPARE(object.value("crfValue").toInt(), 31);
    QVERIFY(!stored.contains('\n'));

    CompressionQueueDialog again;
    QVERIFY(requireChild<QRadioButton>(&again, "twoPassRadio")->isChecked());
    QVERIFY(!requireChild<QCheckBox>(&again, "keepBitrateCheck")->isChecked());
    QCOMPARE(requireChild<QLineEdit>(&again, "videoBitrateEdit")->text(), QString("800"));
    QVERIFY(requireChild<QLineEdit>(&again, "videoBitrateEdit")->isEnabled());
    QCOMPARE(requireChild<QLineEdit>(&again, "audioBitrateEdit")->text(), QString("96"));
    QCOMPARE(requireChild<QLineEdit>(&again, "videoWidthEdit")->text(), QString("640"));
    QCOMPARE(requireChild<QLineEdit>(&again, "videoHeightEdit")->text(), QString("360"));
    QCOMPARE(requireChild<QSpinBox>(&again, "crfSpin")->value(), 31);
    // The CRF value is kept although two-pass mode does not use it and its box is disabled.
    QVERIFY(!requireChild<QSpinBox>(&again, "crfSpin")->isEnabled());
}

void TestCompressionQueueDialog::adEnabledRestoresAvs()
{
    // A contradiction on purpose: advertisements on, AviSynth off. The window has to settle it by
    // ticking AviSynth.
    GlobalSettings::instance()->setSetting(GlobalSettings::CompressionQueueSettings,
                                           "{\"adEnabled\":true,\"useAvsEnabled\":false}");
    // Asked on loopback, where nothing answers.
    GlobalSettings::instance()->setSetting(GlobalSettings::AdSubscriptionUrl, "http://127.0.0.1:1/video_maker/ads");
    CompressionQueueDialog dialog;
    QVERIFY(requireChild<QCheckBox>(&dialog, "adCheck")->isChecked());
    QVERIFY(requireChild<QCheckBox>(&dialog, "useAvsCheck")->isChecked());
    // isHidden() tells that the box itself was hidden. The window is not shown, so isVisible()
    // would be false for the other boxes as well.
    QVERIFY(requireChild<QCheckBox>(&dialog, "useAvsCheck")->isHidden());
    // The hidden button shows the advertisement settings, not modally.
    auto *button = requireChild<QPushButton>(&dialog, "adButton");
    QVERIFY(button->isEnabled());
    // Called directly instead of through the mouse helper, because the button is hidden.
    button->click();
    auto *settings = dialog.findChild<AdSettingDialog *>();
    QVERIFY(settings && settings->isVisible());
    QVERIFY(!settings->isModal());
    // Unticking AviSynth unticks the advertisement, which needs it.
    requireChild<QCheckBox>(&dialog, "useAvsCheck")->setChecked(false);
    QVERIFY(!requireChild<QCheckBox>(&dialog, "adCheck")->isChecked());
    QVERIFY(!button->isEnabled());

    // With it the job goes through AviSynth, which this machine lacks: the
    // task fails with the engine's reason and the queue ends.
    requireChild<QCheckBox>(&dialog, "adCheck")->setChecked(true);
    // Kept bit rates and size leave no empty field for Start to refuse, so the task gets as far as
    // AviSynth.
    requireChild<QCheckBox>(&dialog, "keepBitrateCheck")->setChecked(true);
    requireChild<QCheckBox>(&dialog, "keepResolutionCheck")->setChecked(true);
    QTemporaryDir dir;
    QVERIFY(QFile::copy(m_short, dir.filePath("a.mp4")));
    ModalAnswerer answerer(ModalAnswerer::Accept);
    const QString output = runOne(dialog, dir.filePath("a.mp4"));
    QCOMPARE(states(dialog), QStringList{"Error"});
    QVERIFY2(output.contains("AviSynth"), qPrintable(output));
    QVERIFY(!QFile::exists(dir.filePath("a_compressed.mp4")));
}

void TestCompressionQueueDialog::crfModeForcesKeptBitRates()
{
    QTemporaryDir dir;
    QVERIFY(QFile::copy(m_short, dir.filePath("a.mp4")));
    ModalAnswerer answerer(ModalAnswerer::Accept);
    CompressionQueueDialog dialog;
    dialog.addDroppedFiles({dir.filePath("a.mp4")});
    requireChild<QCheckBox>(&dialog, "keepBitrateCheck")->setChecked(false);
    requireChild<QLineEdit>(&dialog, "videoBitrateEdit")->setText("800");
    // Switching to CRF disables the bit rate group, ticks "keep" and empties the 800 typed before.
    requireChild<QRadioButton>(&dialog, "crfRadio")->setChecked(true);
    QVERIFY(!requireChild<QGroupBox>(&dialog, "bitRateGroup")->isEnabled());
    QVERIFY(requireChild<QCheckBox>(&dialog, "keepBitrateCheck")->isChecked());
    QVERIFY(requireChild<QLineEdit>(&dialog, "videoBitrateEdit")->text().isEmpty());
    QVERIFY(requireChild<QSpinBox>(&dialog, "crfSpin")->isEnabled());
    requireChild<QRadioButton>(&dialog, "abrRadio")->setChecked(true);
    // Back in ABR mode the earlier unticked state returns but the typed 800 does not. Start
    // therefore meets empty bit rates and refuses, as checked below.
    QVERIFY(!requireChild<QCheckBox>(&dialog, "keepBitrateCheck")->isChecked());
    click(dialog, "startCompressButton");
    QTRY_COMPARE(answerer.texts(), QStringList{"Please set video bit rate and audio bit rate!"});
    QVERIFY(!dialog.isRunning());
}

void TestCompressionQueueDialog::drops_data()
{
    QTest::addColumn<QStringList>("files");   // made in the folder
    QTest::addColumn<QStringList>("drops");   // one drop each, names joined by "+"
    QTest::addColumn<QStringList>("tasks");   // video|subtitle
    QTest::addColumn<QString>("toast");       // part of a toast, empty for none

    // Both subtitles fit the video's name, but one task is made, with the closer A.srt and not
    // A.en.srt.
    QTest::newRow("video with two subtitles of its name")
        << QStringList{"A.mp4", "A.srt", "A.en.srt"} << QStringList{"A.mp4+A.srt+A.en.srt"} << QStringList{"A.mp4|A.srt"} << "";
    // The video was not dropped. It is found beside the subtitle, and the pair is queued.
    QTest::newRow("lone ssa pairs through the videos")
        << QStringList{"M.mp4", "M.ssa"} << QStringList{"M.ssa"} << QStringList{"M.mp4|M.ssa"} << "";
    // The reverse of the row above: when the video is dropped, an .ssa beside it is left out.
    QTest::newRow("ssa is no candidate for a video")
        << QStringList{"M.mp4", "M.ssa"} << QStringList{"M.mp4"} << QStringList{"M.mp4|"} << "";
    // A.mp4 lies in the folder, but its name is too unlike "Zebra", so no task is made and a toast
    // says so.
    QTest::newRow("subtitle without a video")
        << QStringList{"A.mp4", "Zebra.srt"} << QStringList{"Zebra.srt"} << QStringList{} << "does not match to video";
    QTest::newRow("queued video")
        << QStringList{"A.mp4"} << QStringList{"A.mp4", "A.mp4"} << QStringList{"A.mp4|"} << "already exists";
    // A.ssa was not taken with the video, and its video is queued already, so the second drop
    // changes nothing and shows no toast.
    QTest::newRow("subtitle of a queued video: silent")
        << QStringList{"A.mp4", "A.ssa"} << QStringList{"A.mp4", "A.ssa"} << QStringList{"A.mp4|"} << "";
    // The first drop already paired A.srt with the video by itself, so dropping it afterwards
    // repeats a queued file.
    QTest::newRow("queued subtitle")
        << QStringList{"A.mp4", "A.srt"} << QStringList{"A.mp4", "A.srt"} << QStringList{"A.mp4|A.srt"} << "already exists";
    QTest::newRow("subtitle leads: output from its name")
        << QStringList{"Show.mkv", "Show.ass"} << QStringList{"Show.ass"} << QStringList{"Show.mkv|Show.ass"} << "";
}

void TestCompressionQueueDialog::drops()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, drops);
    QFETCH(QStringList, tasks);
    QFETCH(QString, toast);
    QTemporaryDir dir;
    // Files that are not dropped are written too, because the pairing searches the folder.
    for (const QString &name : files)
        writeTestFile(dir.path(), name, "x");
    CompressionQueueDialog dialog;
    for (const QString &drop : drops) {
        QStringList paths;
        for (const QString &name : drop.split('+'))
            paths << dir.filePath(name);
        dropFiles(&dialog, paths);
    }
    QCOMPARE(pairs(dialog, dir.path()), tasks);
    for (const Task &task : dialog.taskList()) {
        // completeBaseName() cuts the last suffix only, so "Show.ass" gives "Show_compressed.mp4"
        // in the same folder.
        const QString named = task.subtitle().endsWith(".ass") ? task.subtitle() : task.video();
        QCOMPARE(task.params.outputFile, QFileInfo(named).path() + '/' + QFileInfo(named).completeBaseName() + "_compressed.mp4");
    }
    const QString shown = toasts(dialog).join(' ');
    // A silent case has to stay silent: with no toast expected, any text at all fails.
    if (toast.isEmpty())
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
    else
        QVERIFY2(shown.contains(toast), qPrintable(shown));
}

void TestCompressionQueueDialog::addFolder_data()
{
    QTest::addColumn<bool>("match");
    QTest::addColumn<QStringList>("tasks");
    // The first candidate over the bar wins: Ep01 takes Ep02.srt, which the
    // root lists before the sub-folder's Ep01.srt.
    QTest::newRow("yes") << true << QStringList{"Ep01.mp4|Ep02.srt", "Movie.mkv|", "sub/Ep02.mp4|sub/Ep01.srt", "sub/Other.mp4|"};
    // Without matching, the same four videos are expected, just with no subtitle beside them.
    QTest::newRow("no") << false << QStringList{"Ep01.mp4|", "Movie.mkv|", "sub/Ep02.mp4|", "sub/Other.mp4|"};
}

void TestCompressionQueueDialog::addFolder()
{
    QFETCH(bool, match);
    QFETCH(QStringList, tasks);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("sub"));
    // A folder's files come before its sub-folders'; within a folder the
    // order is the directory's. The queued Movie.mkv is skipped silently.
    for (const QString name : {"Ep01.mp4", "Ep02.srt", "Movie.mkv", "notes.txt", "sub/Ep01.srt", "sub/Ep02.mp4", "sub/Other.mp4"})
        writeTestFile(dir.path(), name, "x");
    CompressionQueueDialog dialog;
    // Queued before the scan, so that the folder contains a video that is there already; it must
    // appear once.
    dialog.addDroppedFiles({dir.filePath("Movie.mkv")});
    dialog.addFolder(dir.path(), match);
    QStringList found = pairs(dialog, dir.path());
    QCOMPARE(found.first(), QString("Movie.mkv|")); // dropped before
    // The order within a folder depends on the file system, so the rows are compared sorted, after
    // the check that the dropped one is still first.
    found.sort();
    QCOMPARE(found, tasks);
    QVERIFY(toasts(dialog).isEmpty());
}

void TestCompressionQueueDialog::addDirButtonAsksAndScans()
{
    QTemporaryDir dir;
    for (const QString name : {"Movie.mkv", "Movie.srt"})
        writeTestFile(dir.path(), name, "x");
    ModalAnswerer answerer(ModalAnswerer::Accept);
    // The folder has to be waiting before the click, which opens the file dialog.
    answerer.queueFileName(dir.path());
    CompressionQueueDialog dialog;
    click(dialog, "addDirButton");
    // The answerer says yes to this one question, which is why Movie.srt is paired in the next
    // check.
    QCOMPARE(answerer.texts(), QStringList{"Match a subtitle for every video files?"});
    QCOMPARE(pairs(dialog, dir.path()), QStringList{"Movie.mkv|Movie.srt"});
    QCOMPARE(dialog.taskList().first().params.outputFile, dir.filePath("Movie_compressed.mp4"));
}

// On a window wider than its columns the last column takes the rest, so the
// header leaves no unstyled band beside it.
void TestCompressionQueueDialog::headerReachesTheTableEdge()
{
    CompressionQueueDialog queue;
    queue.resize(1900, 700);
    queue.show();
    // Sizes of the header are settled once the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&queue));
    QHeaderView *header = requireChild<QTableWidget>(&queue, "taskTable")->horizontalHeader();
    const int last = header->count() - 1;
    // The left edge of the last section plus its width must equal the visible width: a section
    // starting at 1500 in a header 1880 wide has to be 380 wide. Retried, since the layout may
    // follow the resize a little later.
    QTRY_COMPARE(header->sectionViewportPosition(last) + header->sectionSize(last), header->viewport()->width());
}

QTEST_MAIN(TestCompressionQueueDialog)
#include "tst_compressionqueuedialog.moc"
