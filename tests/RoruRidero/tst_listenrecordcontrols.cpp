/*
 * Drives a ListenRecordDialog through its child widgets, looked up by object name, while libmpv
 * plays real clips. The clips are made once for the run; init builds a new window before each test
 * and each data row, and cleanup destroys it and puts the PlayPause setting back. Tests that need
 * a clip call openByDrop, which waits until the clip is loaded and paused; times and slider values
 * are in milliseconds. Player state changes reach the widgets through the event loop, so the tests
 * poll for them.
 */
#include "RoruRidero/ListenRecordDialog.h"
#include "RoruRidero/MpvWidget.h"
#include "RoruRidero/RoruRidero.h"
#include "Core/GlobalSettings.h"
#include "Widgets/TrackSlider.h"
#include "Widgets/VolumeWidget.h"
#include "PlayerTestClips.h"
#include "TestSupport.h"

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
// Upper limit in milliseconds for a polled check. The QTRY macros return as soon as the condition
// holds, so a large value costs time only when a test fails.
constexpr int kWaitMs = 30000;

// Answers every message box the window opens with the button. The click is
// queued: a timer does not fire again while its own slot runs.
class BoxAnswer : public QObject
{
public:
    explicit BoxAnswer(QMessageBox::StandardButton button)
    {
        // A modal box runs its own event loop, and the timer keeps firing inside it, so the answer
        // comes although the click() that opened the box has not returned yet.
        connect(&m_timer, &QTimer::timeout, this, [this, button] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // The timer can fire again before the queued click has closed the box; without this
            // check one box could be counted and clicked twice.
            if (!box || box == m_answered)
                return;
            m_answered = box;
            ++boxes;
            boxText = box->text();
            QMetaObject::invokeMethod(box->button(button), "click", Qt::QueuedConnection);
        });
        m_timer.start(20);
    }
    int boxes = 0;
    QString boxText;

private:
    QTimer m_timer;
    // A QPointer turns null when the box is deleted, so a later box at the same address still
    // counts as a new one.
    QPointer<QWidget> m_answered;
};

// A drop reaches only the widget that took the drag's entry, as on screen.
void dropOn(QWidget *target, QMimeData *data)
{
    // sendEvent is synchronous and the events only borrow the data, so a QMimeData on the caller's
    // stack lives long enough.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

} // namespace

class TestListenRecordControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void controlsDriveThePlayer();
    void seekBarDragHoldsTheDisplay();
    void dropsOpenMediaOnly();
    void exportToEditor_data();
    void exportToEditor();
    void clearAsksFirst();
    void shortcutsFromSettings_data();
    void shortcutsFromSettings();

private:
    template <typename T> T *child(const char *name) const { return requireChild<T>(m_dialog.get(), name); }
    RoruRidero *player() const { return child<RoruRidero>("videoPlayer"); }
    QPushButton *button(const char *name) const { return child<QPushButton>(name); }
    void makeDialog();
    void openByDrop(const QString &path);
    void waitPaused();

    // Holds the clips for the whole run and deletes them with the test object. Declared before
    // m_dialog, it is destroyed after it.
    QTemporaryDir m_dir;
    PlayerTestClips::Clips m_clips;
    // Replaced for each test, so a pointer from child(), player() or button() is valid only until
    // the next reset().
    std::unique_ptr<ListenRecordDialog> m_dialog;
};

void TestListenRecordControls::initTestCase()
{
    // A failure in initTestCase makes QtTest skip the test functions, so they can rely on the
    // clips.
    QVERIFY(m_dir.isValid());
    const QString error = PlayerTestClips::makeClips(m_dir.path(), &m_clips);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestListenRecordControls::makeDialog()
{
    m_dialog = std::make_unique<ListenRecordDialog>();
    // The null output needs no sound device but still keeps playback time. It is set before a file
    // is opened.
    player()->mpv()->SetOption(QStringLiteral("ao"), QStringLiteral("null"));
    player()->setHwDecEnabled(false);
    m_dialog->show();
    m_dialog->activateWindow();
    // Shortcuts fire only in the active window, so being visible is not enough for the key tests.
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
}

void TestListenRecordControls::init()
{
    makeDialog();
}

void TestListenRecordControls::cleanup()
{
    // This runs after a failed test too. The setting outlives the window, so a value written by a
    // shortcut row would otherwise reach the next test.
    m_dialog.reset();
    GlobalSettings *settings = GlobalSettings::instance();
    settings->setSetting(GlobalSettings::PlayPause, QStringLiteral("Alt+P"));
}

void TestListenRecordControls::openByDrop(const QString &path)
{
    // The spy exists before the drop, so a signal sent during the drop itself is not missed.
    QSignalSpy played(player(), &RoruRidero::played);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    dropOn(m_dialog.get(), &data);
    // Opening ends in a pause. The signal shows that the clip really started, and the paused state
    // that it now stands still, so both are needed.
    QTRY_VERIFY_WITH_TIMEOUT(!played.isEmpty() && player()->isPaused(), kWaitMs);
}

void TestListenRecordControls::waitPaused()
{
    QTRY_VERIFY_WITH_TIMEOUT(player()->isPaused(), kWaitMs);
    // The player can be paused while a seek still runs, and the time read then may not be the
    // final one.
    QTRY_COMPARE_WITH_TIMEOUT(player()->mpv()->getProperty(QStringLiteral("seeking")), QStringLiteral("no"), kWaitMs);
}


void TestListenRecordControls::controlsDriveThePlayer()
{
    openByDrop(m_clips.fps25);
    QPushButton *play = button("playPauseButton");
    auto *tracker = child<TrackSlider>("videoTracker");
    QVERIFY(play->isEnabled());
    QVERIFY(tracker->isEnabled());
    // The slider counts milliseconds, so the clip of four seconds gives about 4000; a length of
    // 4022 still passes.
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
    // Half the width of a slider that ends near 4000 is about 2000. The 200 ms leave room for
    // pixel rounding.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(player()->currentTime() - 2000) < 200, kWaitMs);
    waitPaused();
    // Read only after the seek has settled, because the four steps below are reckoned from this
    // time.
    const qint64 middle = player()->currentTime();
    QTRY_COMPARE_WITH_TIMEOUT(tracker->value(), int(middle), kWaitMs);
    QVERIFY2(child<QLineEdit>("videoTimeEdit")->text().startsWith(QStringLiteral("00:00:0")),
             qPrintable(child<QLineEdit>("videoTimeEdit")->text()));

    const struct {
        const char *name;
        qint64 delta;
    } steps[] = {{"add1sButton", 1000}, {"dec3sButton", -3000}, {"add3sButton", 3000}, {"dec1sButton", -1000}};
    qint64 expected = middle;
    for (const auto &step : steps) {
        button(step.name)->click();
        // The target is carried on from step to step and held inside the clip. A middle of 1960
        // gives 2960, then 0 instead of -40, then 3000 and 2000.
        expected = qBound<qint64>(0, expected + step.delta, 4000);
        QTRY_VERIFY2_WITH_TIMEOUT(qAbs(player()->currentTime() - expected) < 100,
                                  qPrintable(QStringLiteral("%1: %2 for %3").arg(QLatin1String(step.name))
                                                 .arg(player()->currentTime()).arg(expected)),
                                  kWaitMs);
        // Each click moves on from the current time, so the next one must wait until this seek has
        // finished.
        waitPaused();
    }
    const QString shown = QStringLiteral("%1/00:00:04,000")
                              .arg(QTime(0, 0).addMSecs(int(player()->currentTime())).toString(QStringLiteral("hh:mm:ss,zzz")));
    // The first 13 characters are the current time and the slash, as in "00:00:02,000/". The total
    // after it is left out because the clip need not last exactly 4000 ms.
    QTRY_COMPARE_WITH_TIMEOUT(child<QLineEdit>("videoTimeEdit")->text().left(13), shown.left(13), kWaitMs);

    QSignalSpy stopped(player(), &RoruRidero::stopped);
    button("stopButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!stopped.isEmpty(), kWaitMs);
    QVERIFY(!tracker->isEnabled());
    QCOMPARE(tracker->value(), 0);
    QVERIFY(!play->isChecked());
    QCOMPARE(child<QLineEdit>("videoTimeEdit")->text(), QStringLiteral("00:00:00,000/00:00:00,000"));
}

void TestListenRecordControls::seekBarDragHoldsTheDisplay()
{
    openByDrop(m_clips.fps25);
    auto *tracker = child<TrackSlider>("videoTracker");
    auto *time = child<QLineEdit>("videoTimeEdit");
    QTRY_COMPARE_WITH_TIMEOUT(tracker->value(), 0, kWaitMs);
    const QString before = time->text();
    // This puts the slider in the state of a handle held by the mouse, without any mouse events.
    tracker->setSliderDown(true);
    // Without a reported time change, an unmoved slider would prove nothing: the display must have
    // had a new time to ignore.
    QSignalSpy changed(player(), &RoruRidero::timeChanged);
    player()->seek(2500);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(player()->currentTime() - 2500) < 100 && !changed.isEmpty(), kWaitMs);
    QCOMPARE(tracker->value(), 0);
    QCOMPARE(time->text(), before);
    tracker->setSliderDown(false);
    // Frames of this clip are 40 ms apart, so 2000 falls on frame 50 and can be compared exactly.
    // The 2500 above lies between two frames and needs the tolerance.
    player()->seek(2000);
    QTRY_COMPARE_WITH_TIMEOUT(tracker->value(), 2000, kWaitMs);
    QCOMPARE(time->text().left(13), QStringLiteral("00:00:02,000/"));
}

void TestListenRecordControls::dropsOpenMediaOnly()
{
    // A file that is neither video nor audio is ignored when dropped.
    const QString text = m_dir.filePath(QStringLiteral("notes.txt"));
    {
        // The inner scope closes the file, so its text is on disk before the drop.
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a clip");
    }
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(text)});
    // dropOn also checks that the enter was accepted, so the window takes this drag and turns the
    // file away only at the drop.
    dropOn(m_dialog.get(), &data);
    QVERIFY(!player()->isOpen());

    // An audio-only clip dropped plays in the window.
    openByDrop(m_clips.audioOnly);
    QVERIFY(button("playPauseButton")->isEnabled());
    QVERIFY(qAbs(child<TrackSlider>("videoTracker")->maximum() - 3000) < 100);
}

void TestListenRecordControls::exportToEditor_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("clearAfter");
    QTest::newRow("two lines, cleared") << QStringLiteral("first\nsecond") << true;
    QTest::newRow("kept when the box is off") << QStringLiteral("first\n\nthird") << false;
    // With nothing typed the signal is still expected once, carrying an empty string.
    QTest::newRow("empty transcript") << QString() << true;
}

void TestListenRecordControls::exportToEditor()
{
    QFETCH(QString, typed);
    QFETCH(bool, clearAfter);
    auto *edit = child<QPlainTextEdit>("recordEdit");
    edit->setPlainText(typed);
    child<QCheckBox>("clearCheck")->setChecked(clearAfter);
    QSignalSpy requested(m_dialog.get(), &ListenRecordDialog::textLoadRequested);
    button("exportToEditorButton")->click();
    QCOMPARE(requested.count(), 1);
    QCOMPARE(requested.first().first().toString(), typed);
    // A null QString equals an empty one, so QString() matches a cleared editor.
    QCOMPARE(edit->toPlainText(), clearAfter ? QString() : typed);
    QVERIFY(m_dialog->isHidden());
}

void TestListenRecordControls::clearAsksFirst()
{
    auto *edit = child<QPlainTextEdit>("recordEdit");
    edit->setPlainText(QStringLiteral("typed"));
    {
        // The answerer must exist before the click, which does not return until the box is closed.
        // The end of this scope stops its timer, so it cannot answer the second box with No.
        BoxAnswer no(QMessageBox::No);
        button("clearButton")->click();
        QCOMPARE(no.boxes, 1);
        QCOMPARE(no.boxText, QStringLiteral("Are you sure to clear?"));
        QCOMPARE(edit->toPlainText(), QStringLiteral("typed"));
    }
    BoxAnswer yes(QMessageBox::Yes);
    button("clearButton")->click();
    QCOMPARE(yes.boxes, 1);
    QVERIFY(edit->toPlainText().isEmpty());
}

void TestListenRecordControls::shortcutsFromSettings_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QKeySequence>("inForce");
    QTest::newRow("default") << QStringLiteral("Alt+P") << QKeySequence(Qt::ALT | Qt::Key_P);
    QTest::newRow("the last of two") << QStringLiteral("Alt+P;Ctrl+K") << QKeySequence(Qt::CTRL | Qt::Key_K);
    // Split at the semicolons this gives "Ctrl+K" and two empty parts; the last part that is not
    // empty counts.
    QTest::newRow("empty parts skipped") << QStringLiteral("Ctrl+K;;") << QKeySequence(Qt::CTRL | Qt::Key_K);
    QTest::newRow("empty setting") << QString() << QKeySequence();
}

void TestListenRecordControls::shortcutsFromSettings()
{
    QFETCH(QString, setting);
    QFETCH(QKeySequence, inForce);
    // init has already built a window with the default key. It goes first, so the new one is built
    // after the setting is written and no second set of shortcuts is alive.
    m_dialog.reset();
    GlobalSettings::instance()->setSetting(GlobalSettings::PlayPause, setting);
    makeDialog();
    const QList<QShortcut *> shortcuts = m_dialog->findChildren<QShortcut *>();
    // The count is the same for an empty setting: the shortcut object is still made, only without
    // a key.
    QCOMPARE(shortcuts.size(), 5);
    QList<QKeySequence> keys;
    for (QShortcut *shortcut : shortcuts)
        keys.append(shortcut->key());
    QVERIFY2(keys.contains(inForce) || inForce.isEmpty(), qPrintable(inForce.toString()));
    QVERIFY(keys.contains(QKeySequence(Qt::Key_Right)));
    QVERIFY(keys.contains(QKeySequence(Qt::CTRL | Qt::Key_Left)));
    // An empty setting must not fall back to Alt+P. There is no key to press, so the row ends
    // here.
    if (inForce.isEmpty()) {
        QVERIFY(!keys.contains(QKeySequence(Qt::ALT | Qt::Key_P)));
        return;
    }
    // The key in force toggles playback; the replaced default does not.
    openByDrop(m_clips.fps25);
    m_dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    // Focus outside the text editor keeps the editor from using the keys itself.
    button("stopButton")->setFocus();
    if (inForce != QKeySequence(Qt::ALT | Qt::Key_P)) {
        QTest::keyClick(m_dialog.get(), Qt::Key_P, Qt::AltModifier);
        // That nothing happens cannot be polled for, so a wrong toggle gets a fixed time to show
        // itself.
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
    // A step stops at the end of the clip: from 3500 the target is 4000, not 4500.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(player()->currentTime() - qMin<qint64>(before + 1000, 4000)) < 100, kWaitMs);
}

int main(int argc, char **argv)
{
    // This comes before QApplication, which reads environment variables while it is constructed.
    PlayerTestClips::prepareEnvironment();
    QApplication app(argc, argv);
    TestListenRecordControls test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_listenrecordcontrols.moc"
