/*
 * Drives a live ListenRecordDialog, with its mpv-based player, through its child widgets and
 * checks what a user would see. A fresh window is made before each test row and destroyed after
 * it, while the clips and the temporary folder are made once and shared. Widgets are looked up by
 * object name, clips are mostly opened by a simulated drop, and results are polled for because the
 * player answers asynchronously. File choices and message boxes, which would otherwise block a
 * test, are answered by a subclass and by a timer.
 */
#include "ListenRecordDialog/ListenRecordDialog.h"
#include "RoruRidero/MpvWidget.h"
#include "RoruRidero/RoruRidero.h"
#include "Core/GlobalSettings.h"
#include "Widgets/TrackSlider.h"
#include "Widgets/VolumeWidget.h"
#include "../../RoruRidero/PlayerTestClips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace {
// Upper limit in milliseconds for the polling waits. A QTRY macro goes on as soon as its condition
// holds, so a large value costs time only when a test fails.
constexpr int kWaitMs = 30000;

// Answers every message box the window opens with the button. The click is
// queued: a timer does not fire again while its own slot runs.
class BoxAnswer : public QObject
{
public:
    // Must exist before the click that opens the box: the box runs its own event loop inside that
    // click, and this timer keeps firing in that loop.
    explicit BoxAnswer(QMessageBox::StandardButton button)
    {
        connect(&m_timer, &QTimer::timeout, this, [this, button] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box == m_answered)
                return;
            // The queued click may still be pending at the next tick, 20 ms later. Remembering the
            // box keeps it from being counted and clicked twice.
            m_answered = box;
            ++boxes;
            boxText = box->text();
            // The box must offer the given button. Otherwise button() returns null, nothing is
            // clicked and the box stays open.
            QMetaObject::invokeMethod(box->button(button), "click", Qt::QueuedConnection);
        });
        m_timer.start(20);
    }
    int boxes = 0;
    QString boxText;

private:
    QTimer m_timer;
    // A QPointer turns null when its box is destroyed, so a later box that happens to get the same
    // address still counts as a new one.
    QPointer<QWidget> m_answered;
};

// The window with its file choices answered by the test instead of a file
// dialog; every choice is counted.
class ListenRecordUnderTest : public ListenRecordDialog
{
public:
    // An empty choice plays the part of a cancelled file dialog, and both choices are empty in a
    // new window.
    QString videoChoice;
    QString exportChoice;
    int choices = 0;

protected:
    QString chooseVideoFileName() override
    {
        ++choices;
        return videoChoice;
    }
    QString chooseExportFileName() override
    {
        ++choices;
        return exportChoice;
    }
};

// A drop reaches only the widget that took the drag's entry, as on screen.
void dropOn(QWidget *target, QMimeData *data)
{
    // sendEvent delivers the event before it returns, so the mime data can live on the caller's
    // stack.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // QVERIFY returns from this helper only: after a refused entry no drop is sent, and the caller
    // carries on with the failure recorded.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// Reads without the Text flag so that "\r\n" reaches the comparison unchanged. The marker for an
// unreadable file keeps a missing file from passing as the empty one that the empty transcript row
// expects.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot with a partner ending in
// _data runs once for each row of it, with init() and cleanup() around every row.
class TestListenRecordDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startsEmptyAndHidesOnClose();
    void controlsDriveThePlayer();
    void seekBarDragHoldsTheDisplay();
    void openButtonAndDrops();
    void speedAndVolume();
    void exportToFile_data();
    void exportToFile();
    void failedWriteKeepsTheTranscript();
    void exportToEditor_data();
    void exportToEditor();
    void clearAsksFirst();
    void shortcutsFromSettings_data();
    void shortcutsFromSettings();

private:
    // Searches the whole widget tree of the current window. The warning names a missing widget
    // before the null result is used. The pointers die with the window, so they must be fetched
    // again after makeDialog().
    template<typename T> T *child(const char *name) const
    {
        T *found = m_dialog->findChild<T *>(QLatin1String(name));
        if (!found)
            qWarning("no child %s", name);
        return found;
    }
    RoruRidero *player() const { return child<RoruRidero>("videoPlayer"); }
    QPushButton *button(const char *name) const { return child<QPushButton>(name); }
    void makeDialog();
    void openByDrop(const QString &path);
    void waitPaused();

    // Lives as long as the test object, so files written by one row are still there for the next.
    // Tests and rows therefore use different file names.
    QTemporaryDir m_dir;
    PlayerTestClips::Clips m_clips;
    // Owns the window. It is null between cleanup() and the next init().
    std::unique_ptr<ListenRecordUnderTest> m_dialog;
};

// Runs once, before the first test. makeClips() reports trouble as a text, empty on success, and a
// failure here keeps Qt Test from running any test function.
void TestListenRecordDialog::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString error = PlayerTestClips::makeClips(m_dir.path(), &m_clips);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// Sets up the player before any clip is opened: mpv's null audio output needs no sound device, and
// software decoding does not depend on the graphics hardware. It also serves
// shortcutsFromSettings(), which needs a second window within one test.
void TestListenRecordDialog::makeDialog()
{
    m_dialog = std::make_unique<ListenRecordUnderTest>();
    player()->mpv()->SetOption(QStringLiteral("ao"), QStringLiteral("null"));
    player()->setHwDecEnabled(false);
    m_dialog->show();
    m_dialog->activateWindow();
    // Shortcuts work only in the active window, so the tests must not start before the window
    // system has activated it.
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
}

void TestListenRecordDialog::init()
{
    makeDialog();
}

// Runs after failed tests too. The settings object is shared by all tests, so a play key changed
// by one row has to be put back before the next window reads it.
void TestListenRecordDialog::cleanup()
{
    m_dialog.reset();
    GlobalSettings *settings = GlobalSettings::instance();
    settings->setSetting(GlobalSettings::PlayPause, QStringLiteral("Alt+P"));
}

// Returns with the clip loaded and standing still, because the window leaves a newly opened clip
// paused. The spy is made before the drop so that an early played signal is not missed.
void TestListenRecordDialog::openByDrop(const QString &path)
{
    QSignalSpy played(player(), &RoruRidero::played);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    dropOn(m_dialog.get(), &data);
    QTRY_VERIFY_WITH_TIMEOUT(!played.isEmpty() && player()->isPaused(), kWaitMs);
}

// Being paused is not enough: while mpv still reports a seek under way the current time can
// change, and a value read then would be of no use for comparison.
void TestListenRecordDialog::waitPaused()
{
    QTRY_VERIFY_WITH_TIMEOUT(player()->isPaused(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(player()->mpv()->getProperty(QStringLiteral("seeking")), QStringLiteral("no"), kWaitMs);
}

void TestListenRecordDialog::startsEmptyAndHidesOnClose()
{
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Listen record"));
    QVERIFY(m_dialog->acceptDrops());
    QVERIFY(!button("playPauseButton")->isEnabled());
    QVERIFY(button("playPauseButton")->isCheckable());
    QVERIFY(!child<TrackSlider>("videoTracker")->isEnabled());
    QCOMPARE(child<QLineEdit>("videoTimeEdit")->text(), QStringLiteral("00:00:00,000/00:00:00,000"));
    QCOMPARE(child<QComboBox>("speedComboBox")->currentText(), QStringLiteral("1.0"));
    QVERIFY(child<QCheckBox>("clearCheck")->isChecked());
    const QList<int> sizes = child<QSplitter>("splitter")->sizes();
    QCOMPARE(sizes.size(), 2);
    // An odd width cannot be halved evenly: 401 pixels split into 200 and 201. Hence the tolerance
    // of two pixels.
    QVERIFY2(qAbs(sizes.at(0) - sizes.at(1)) <= 2, qPrintable(QStringLiteral("%1 %2").arg(sizes.at(0)).arg(sizes.at(1))));

    auto *edit = child<QPlainTextEdit>("recordEdit");
    edit->setPlainText(QStringLiteral("kept across hiding"));
    // Closing only hides the window. The edit pointer fetched above stays valid and the typed text
    // is still there when the window is shown again.
    m_dialog->close();
    QVERIFY(m_dialog->isHidden());
    m_dialog->show();
    QCOMPARE(edit->toPlainText(), QStringLiteral("kept across hiding"));
}

void TestListenRecordDialog::controlsDriveThePlayer()
{
    openByDrop(m_clips.fps25);
    QPushButton *play = button("playPauseButton");
    auto *tracker = child<TrackSlider>("videoTracker");
    QVERIFY(play->isEnabled());
    QVERIFY(tracker->isEnabled());
    // The bar's range is the clip length in milliseconds, here about four seconds. The container's
    // length may be off by a frame or so.
    QVERIFY(qAbs(tracker->maximum() - 4000) < 100);
    QVERIFY(!play->isChecked());
    QCOMPARE(play->toolTip(), QStringLiteral("play"));

    play->click();
    QTRY_VERIFY_WITH_TIMEOUT(player()->isPlaying(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(play->isChecked(), kWaitMs);
    QCOMPARE(play->toolTip(), QStringLiteral("pause"));
    play->click();
    waitPaused();
    QVERIFY(!play->isChecked());
    QCOMPARE(play->toolTip(), QStringLiteral("play"));

    // A click on the seek bar's groove seeks there.
    QTest::mouseClick(tracker, Qt::LeftButton, Qt::NoModifier, QPoint(tracker->width() / 2, tracker->height() / 2));
    // The tolerance is wider than for the step buttons because a pixel covers several
    // milliseconds: on a bar 400 pixels wide, one pixel is 10 ms of this clip.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(player()->currentTime() - 2000) < 200, kWaitMs);
    waitPaused();
    const qint64 middle = player()->currentTime();
    QTRY_COMPARE_WITH_TIMEOUT(tracker->value(), int(middle), kWaitMs);
    QVERIFY2(child<QLineEdit>("videoTimeEdit")->text().startsWith(QStringLiteral("00:00:0")),
             qPrintable(child<QLineEdit>("videoTimeEdit")->text()));

    // The order takes the position up, down to the start and up again. From 1950 the expected
    // times are 2950, then -50 held at 0, then 3000 and 2000.
    const struct {
        const char *name;
        qint64 delta;
    } steps[] = {{"add1sButton", 1000}, {"dec3sButton", -3000}, {"add3sButton", 3000}, {"dec1sButton", -1000}};
    qint64 expected = middle;
    for (const auto &step : steps) {
        button(step.name)->click();
        // Counted on from the previous expected time, not read back from the player, so errors
        // that add up over the steps would show.
        expected = qBound<qint64>(0, expected + step.delta, 4000);
        QTRY_VERIFY2_WITH_TIMEOUT(qAbs(player()->currentTime() - expected) < 100,
                                  qPrintable(QStringLiteral("%1: %2 for %3").arg(QLatin1String(step.name))
                                                 .arg(player()->currentTime()).arg(expected)),
                                  kWaitMs);
        // A step is relative to the current time, so the seek has to settle before the next button
        // is clicked.
        waitPaused();
    }
    const QString shown = QStringLiteral("%1/00:00:04,000")
                              .arg(QTime(0, 0).addMSecs(int(player()->currentTime())).toString(QStringLiteral("hh:mm:ss,zzz")));
    // Thirteen characters are "hh:mm:ss,zzz" and the slash. The length after it is left out, since
    // it may differ from 4000 by a few milliseconds.
    QTRY_COMPARE_WITH_TIMEOUT(child<QLineEdit>("videoTimeEdit")->text().left(13), shown.left(13), kWaitMs);

    QSignalSpy stopped(player(), &RoruRidero::stopped);
    button("stopButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!stopped.isEmpty(), kWaitMs);
    // After a stop the window must look as it did before a clip was opened: bar disabled and at
    // zero, play button up, both times zero.
    QVERIFY(!tracker->isEnabled());
    QCOMPARE(tracker->value(), 0);
    QVERIFY(!play->isChecked());
    QCOMPARE(child<QLineEdit>("videoTimeEdit")->text(), QStringLiteral("00:00:00,000/00:00:00,000"));
}

void TestListenRecordDialog::seekBarDragHoldsTheDisplay()
{
    openByDrop(m_clips.fps25);
    auto *tracker = child<TrackSlider>("videoTracker");
    auto *time = child<QLineEdit>("videoTimeEdit");
    QTRY_COMPARE_WITH_TIMEOUT(tracker->value(), 0, kWaitMs);
    const QString before = time->text();
    // Stands in for the user holding the handle. The player still moves meanwhile, but the bar and
    // the time text must not.
    tracker->setSliderDown(true);
    QSignalSpy changed(player(), &RoruRidero::timeChanged);
    player()->seek(2500);
    // Waiting for timeChanged as well shows that the player did announce a time, so a still bar
    // means the window held it back.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(player()->currentTime() - 2500) < 100 && !changed.isEmpty(), kWaitMs);
    QCOMPARE(tracker->value(), 0);
    QCOMPARE(time->text(), before);
    tracker->setSliderDown(false);
    // A new seek after the release shows that the display follows the player again.
    player()->seek(2000);
    QTRY_COMPARE_WITH_TIMEOUT(tracker->value(), 2000, kWaitMs);
    QCOMPARE(time->text().left(13), QStringLiteral("00:00:02,000/"));
}

void TestListenRecordDialog::openButtonAndDrops()
{
    // A file that is neither video nor audio is ignored when dropped.
    const QString text = m_dir.filePath(QStringLiteral("notes.txt"));
    {
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a clip");
    }
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(text)});
    // dropOn() requires the window to accept the drag's entry even for a text file, so the file
    // type is judged only at the drop.
    dropOn(m_dialog.get(), &data);
    QVERIFY(!player()->isOpen());

    // The player's open button asks for a file; cancelling does nothing.
    emit player()->openFile();
    // The choice is still empty here, which is how a cancelled dialog looks to the window.
    QCOMPARE(m_dialog->choices, 1);
    QVERIFY(!player()->isOpen());
    // An audio-only clip chosen there plays in the window.
    QSignalSpy played(player(), &RoruRidero::played);
    m_dialog->videoChoice = m_clips.audioOnly;
    emit player()->openFile();
    QCOMPARE(m_dialog->choices, 2);
    QTRY_VERIFY_WITH_TIMEOUT(!played.isEmpty() && player()->isPaused(), kWaitMs);
    QVERIFY(button("playPauseButton")->isEnabled());
    // The audio clip lasts about three seconds, so a range near 3000 shows that its own length was
    // taken.
    QVERIFY(qAbs(child<TrackSlider>("videoTracker")->maximum() - 3000) < 100);
}

void TestListenRecordDialog::speedAndVolume()
{
    openByDrop(m_clips.fps25);
    MpvWidget *mpv = player()->mpv();
    QCOMPARE(mpv->getProperty(QStringLiteral("speed")).toDouble(), 1.0);
    child<QComboBox>("speedComboBox")->setCurrentText(QStringLiteral("0.75"));
    QTRY_COMPARE_WITH_TIMEOUT(mpv->getProperty(QStringLiteral("speed")).toDouble(), 0.75, kWaitMs);

    // The pop-up opens above the button, centred, and a second click closes it.
    QPushButton *volume = button("volumeButton");
    // Looked up by type, and found although it opens at a screen position of its own, because it
    // is still a descendant of the window.
    auto *popup = m_dialog->findChild<VolumeWidget *>();
    QVERIFY(popup && popup->isHidden());
    QCOMPARE(popup->size(), QSize(40, 100));
    volume->click();
    QVERIFY(popup->isVisible());
    const QPoint buttonTop = volume->mapToGlobal(QPoint(0, 0));
    // The pop-up is 40 wide and 100 high. On a button 60 wide it starts 10 pixels in, and its top
    // lies 105 above the button's, which leaves a gap of 5.
    QCOMPARE(popup->pos(), QPoint(buttonTop.x() + (volume->width() - 40) / 2, buttonTop.y() - 105));
    volume->click();
    QVERIFY(popup->isHidden());

    QSignalSpy toPopup(popup, &VolumeWidget::volumeChanged);
    // Signals are public in Qt, so the test can emit the pop-up's own signal in place of a moved
    // slider. Zero marks the button as mute, and a later value above zero takes the mark off.
    emit popup->volumeChanged(0);
    QCOMPARE(volume->property("mute").toBool(), true);
    emit popup->volumeChanged(150);
    QCOMPARE(volume->property("mute").toBool(), false);
    // Above 100 the player amplifies through mpv's own volume.
    QTRY_COMPARE_WITH_TIMEOUT(mpv->getProperty(QStringLiteral("volume")).toDouble(), 150.0, kWaitMs);
}

// Each line break in the editor must come out as "\r\n", also one at the very end, so "only\n"
// becomes "only\r\n". An empty transcript still gives a file, with no bytes in it.
void TestListenRecordDialog::exportToFile_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("clearAfter");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("two lines, cleared") << QStringLiteral("first\nsecond") << true << QByteArray("first\r\nsecond");
    QTest::newRow("kept when the box is off") << QStringLiteral("only\n") << false << QByteArray("only\r\n");
    QTest::newRow("empty transcript") << QString() << true << QByteArray();
    // The two Chinese characters take six bytes, the break two and the French word five. The file
    // must hold just these 13 bytes, with no mark in front.
    QTest::newRow("UTF-8 without BOM") << QStringLiteral("字幕\nÉté") << true
                                       << QStringLiteral("字幕\r\nÉté").toUtf8();
}

void TestListenRecordDialog::exportToFile()
{
    QFETCH(QString, typed);
    QFETCH(bool, clearAfter);
    QFETCH(QByteArray, written);
    auto *edit = child<QPlainTextEdit>("recordEdit");
    edit->setPlainText(typed);
    child<QCheckBox>("clearCheck")->setChecked(clearAfter);
    // The row's name is part of the file name, so rows do not meet each other's output in the
    // shared folder.
    const QString path = m_dir.filePath(QStringLiteral("transcript %1").arg(QTest::currentDataTag()));
    {
        // An existing file is replaced, not appended to.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older and much longer content than any row writes");
    }
    m_dialog->exportChoice = path;
    button("exportToFileButton")->click();
    QCOMPARE(m_dialog->choices, 1);
    QCOMPARE(fileBytes(path), written);
    // No suffix is added to the chosen name.
    QVERIFY(!QFile::exists(path + QStringLiteral(".txt")));
    // The tick box alone decides whether the text goes after a successful export. The window stays
    // open, unlike after an export to the editor.
    QCOMPARE(edit->toPlainText(), clearAfter ? QString() : typed);
    QVERIFY(m_dialog->isVisible());
}

void TestListenRecordDialog::failedWriteKeepsTheTranscript()
{
    auto *edit = child<QPlainTextEdit>("recordEdit");
    edit->setPlainText(QStringLiteral("an hour of typing\nthat must not be lost"));
    // With the box ticked a successful export would clear the text. Checking this first shows that
    // the failed write is what keeps it.
    QVERIFY(child<QCheckBox>("clearCheck")->isChecked());
    // A folder that is a plain file cannot take the transcript, even for root.
    const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
    {
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString path = blocker + QStringLiteral("/transcript.txt");
    m_dialog->exportChoice = path;
    // Stays alive to the end of the test, so that it would also count a box opened by the
    // cancelled export below.
    BoxAnswer answer(QMessageBox::Ok);
    button("exportToFileButton")->click();
    QCOMPARE(m_dialog->choices, 1);
    QTRY_COMPARE_WITH_TIMEOUT(answer.boxes, 1, kWaitMs);
    QVERIFY2(answer.boxText.contains(QStringLiteral("could not be written")), qPrintable(answer.boxText));
    QCOMPARE(edit->toPlainText(), QStringLiteral("an hour of typing\nthat must not be lost"));

    // Cancelling the file choice writes nothing and keeps the text as well.
    m_dialog->exportChoice.clear();
    button("exportToFileButton")->click();
    QCOMPARE(m_dialog->choices, 2);
    // The count is still 1: cancelling is no error and brings up no message.
    QCOMPARE(answer.boxes, 1);
    QCOMPARE(edit->toPlainText(), QStringLiteral("an hour of typing\nthat must not be lost"));
}

// The editor gets the text with plain "\n" breaks, not the "\r\n" of the file export, and an empty
// line in the middle must survive.
void TestListenRecordDialog::exportToEditor_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("clearAfter");
    QTest::newRow("two lines, cleared") << QStringLiteral("first\nsecond") << true;
    QTest::newRow("kept when the box is off") << QStringLiteral("first\n\nthird") << false;
    QTest::newRow("empty transcript") << QString() << true;
}

void TestListenRecordDialog::exportToEditor()
{
    QFETCH(QString, typed);
    QFETCH(bool, clearAfter);
    auto *edit = child<QPlainTextEdit>("recordEdit");
    edit->setPlainText(typed);
    child<QCheckBox>("clearCheck")->setChecked(clearAfter);
    QSignalSpy requested(m_dialog.get(), &ListenRecordDialog::textLoadRequested);
    button("exportToEditorButton")->click();
    QCOMPARE(requested.count(), 1);
    // The first argument of the first recorded signal, which is the whole text. It is sent even
    // when the transcript is empty.
    QCOMPARE(requested.first().first().toString(), typed);
    QCOMPARE(edit->toPlainText(), clearAfter ? QString() : typed);
    QVERIFY(m_dialog->isHidden());
}

void TestListenRecordDialog::clearAsksFirst()
{
    auto *edit = child<QPlainTextEdit>("recordEdit");
    edit->setPlainText(QStringLiteral("typed"));
    {
        // The block ends this answerer before the next is made. With both timers running, No and
        // Yes would compete for the same box.
        BoxAnswer no(QMessageBox::No);
        button("clearButton")->click();
        // Needs no polling, because the click returns only after the question has been answered.
        QCOMPARE(no.boxes, 1);
        QCOMPARE(no.boxText, QStringLiteral("Are you sure to clear?"));
        QCOMPARE(edit->toPlainText(), QStringLiteral("typed"));
    }
    BoxAnswer yes(QMessageBox::Yes);
    button("clearButton")->click();
    QCOMPARE(yes.boxes, 1);
    QVERIFY(edit->toPlainText().isEmpty());
}

// A setting may list several keys separated by semicolons, and the last part that is not empty
// wins: "Alt+P;Ctrl+K" and "Ctrl+K;;" both give Ctrl+K. An empty setting leaves playback without a
// key.
void TestListenRecordDialog::shortcutsFromSettings_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QKeySequence>("inForce");
    QTest::newRow("default") << QStringLiteral("Alt+P") << QKeySequence(Qt::ALT | Qt::Key_P);
    QTest::newRow("the last of two") << QStringLiteral("Alt+P;Ctrl+K") << QKeySequence(Qt::CTRL | Qt::Key_K);
    QTest::newRow("empty parts skipped") << QStringLiteral("Ctrl+K;;") << QKeySequence(Qt::CTRL | Qt::Key_K);
    QTest::newRow("empty setting") << QString() << QKeySequence();
}

void TestListenRecordDialog::shortcutsFromSettings()
{
    QFETCH(QString, setting);
    QFETCH(QKeySequence, inForce);
    // The window from init() was built with the old setting, so it is replaced: the setting has to
    // be stored before the new window is made.
    m_dialog.reset();
    GlobalSettings::instance()->setSetting(GlobalSettings::PlayPause, setting);
    makeDialog();
    const QList<QShortcut *> shortcuts = m_dialog->findChildren<QShortcut *>();
    // The count is the same for every row, so an empty setting still leaves a shortcut object,
    // only without a key.
    QCOMPARE(shortcuts.size(), 5);
    QList<QKeySequence> keys;
    for (QShortcut *shortcut : shortcuts)
        keys.append(shortcut->key());
    // The row without a key passes here whatever the list holds. Its own check follows below, and
    // it ends there since there is nothing to press.
    QVERIFY2(keys.contains(inForce) || inForce.isEmpty(), qPrintable(inForce.toString()));
    QVERIFY(keys.contains(QKeySequence(Qt::Key_Right)));
    QVERIFY(keys.contains(QKeySequence(Qt::CTRL | Qt::Key_Left)));
    if (inForce.isEmpty()) {
        QVERIFY(!keys.contains(QKeySequence(Qt::ALT | Qt::Key_P)));
        return;
    }
    // The key in force toggles playback; the replaced default does not.
    openByDrop(m_clips.fps25);
    m_dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    // Takes the focus out of the text editor, where Right would move the cursor instead of the
    // clip.
    button("stopButton")->setFocus();
    if (inForce != QKeySequence(Qt::ALT | Qt::Key_P)) {
        QTest::keyClick(m_dialog.get(), Qt::Key_P, Qt::AltModifier);
        // That nothing happens cannot be polled for, so the test gives a wrong reaction a fixed
        // time to show.
        QTest::qWait(300);
        QVERIFY(player()->isPaused());
    }
    QTest::keySequence(m_dialog.get(), inForce);
    QTRY_VERIFY_WITH_TIMEOUT(player()->isPlaying(), kWaitMs);
    // Right, outside the editor, steps one second on.
    QTest::keySequence(m_dialog.get(), inForce);
    waitPaused();
    const qint64 before = player()->currentTime();
    QTest::keyClick(button("stopButton"), Qt::Key_Right);
    // The step ends at the clip's end: paused at 400 it must reach 1400, but paused at 3500 only
    // 4000.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(player()->currentTime() - qMin<qint64>(before + 1000, 4000)) < 100, kWaitMs);
}

// Written out because the environment has to be prepared before the QApplication is constructed.
// The test object is declared after the application and so is destroyed before it.
int main(int argc, char **argv)
{
    PlayerTestClips::prepareEnvironment();
    QApplication app(argc, argv);
    TestListenRecordDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_listenrecorddialog.moc"
