/*
 * Checks the transcript export, the shortcut bindings, and the speed, volume and playback controls
 * of a ListenRecordDialog. It calls the dialog's own methods or works its child widgets, looked up
 * by object name. init writes the PlayPause setting before it builds the window, because the
 * shortcuts take their keys when the window is constructed; cleanup destroys the window. Only the
 * last test opens a clip, and it follows the player from the empty state through play to stop.
 */
#include "PlayerTestClips.h"
#include "RoruRidero/ListenRecordDialog.h"
#include "RoruRidero/MpvWidget.h"
#include "RoruRidero/RoruRidero.h"
#include "TextEdits/SidebarEdit.h"
#include "Widgets/TrackSlider.h"
#include "Widgets/VolumeWidget.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {
// Limit in milliseconds for polled checks, reached only when a condition does not come true.
constexpr int kWaitMs = 30000;

// Closes the next message box that opens and keeps its text.
void answerNextMessageBox(QString *text)
{
    // Call this before the code that opens the box, since that code blocks until the box is
    // closed; the timer fires in the box's own event loop. The string must outlive the polling.
    QTimer::singleShot(50, [text] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // topLevelWidgets() lists hidden windows too, so only a visible box counts.
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                *text = box->text();
                box->close();
                return;
            }
        }
        // No box yet, so look again in 50 ms. The polling ends only when a box is found, so use it
        // where one is sure to open.
        answerNextMessageBox(text);
    });
}
} // namespace

class TestListenRecordDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void exportWritesCrLfWithoutFinalLineEnd();
    void exportThatFailsKeepsTheTranscript();
    void exportToEditorSendsAndHides();
    void shortcutsTakeTheLastSequence();
    void speedAndVolumeControls();
    void playerStateShownInControls();

private:
    template <typename T> T *child(const char *name) { return requireChild<T>(m_dialog.get(), name); }

    QTemporaryDir m_dir;
    PlayerTestClips::Clips m_clips;
    std::unique_ptr<ListenRecordDialog> m_dialog;
};

void TestListenRecordDialog::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString error = PlayerTestClips::makeClips(m_dir.path(), &m_clips);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestListenRecordDialog::init()
{
    // Besides setting the default, this undoes the value that shortcutsTakeTheLastSequence leaves
    // behind.
    GlobalSettings::instance()->setSetting(GlobalSettings::PlayPause, QStringLiteral("Alt+P"));
    m_dialog = std::make_unique<ListenRecordDialog>();
    child<RoruRidero>("videoPlayer")->mpv()->SetOption(QStringLiteral("ao"), QStringLiteral("null"));
    m_dialog->show();
    // Exposed is enough here: the tests work the widgets by direct calls and send no keys, so the
    // window need not be active.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

void TestListenRecordDialog::cleanup()
{
    m_dialog.reset();
}

void TestListenRecordDialog::exportWritesCrLfWithoutFinalLineEnd()
{
    auto *edit = child<SidebarEdit>("recordEdit");
    edit->setPlainText(QStringLiteral("first line\nsecond, ünïcode"));
    const QString path = m_dir.filePath(QStringLiteral("transcript.txt"));
    QVERIFY(m_dialog->exportTranscriptToFile(path));
    QFile file(path);
    // Opened without QIODevice::Text, so line ends are not translated and the comparison sees the
    // real bytes. A byte order mark or a final line end would fail it.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QStringLiteral("first line\r\nsecond, ünïcode").toUtf8());
    // The editor is emptied because the clear box is checked in a new window.
    QVERIFY(edit->toPlainText().isEmpty());

    // Unchecked, the transcript stays; an empty one makes an empty file.
    child<QCheckBox>("clearCheck")->setChecked(false);
    edit->setPlainText(QStringLiteral("kept"));
    QVERIFY(m_dialog->exportTranscriptToFile(path));
    QCOMPARE(edit->toPlainText(), QStringLiteral("kept"));
    edit->clear();
    QVERIFY(m_dialog->exportTranscriptToFile(path));
    // The same path held "kept" a moment ago, so a size of zero also shows that an export replaces
    // the old content.
    QCOMPARE(QFileInfo(path).size(), qint64(0));
}

void TestListenRecordDialog::exportThatFailsKeepsTheTranscript()
{
    auto *edit = child<SidebarEdit>("recordEdit");
    edit->setPlainText(QStringLiteral("an hour of typing"));
    // With the box checked a successful export would empty the editor, so text that is still there
    // afterwards is due to the failure.
    QVERIFY(child<QCheckBox>("clearCheck")->isChecked());
    // The parent folders do not exist, so the file cannot be created.
    const QString path = m_dir.filePath(QStringLiteral("no/such/folder/transcript.txt"));
    QString message;
    // This must be set up before the export, which shows its error box before it returns.
    answerNextMessageBox(&message);
    QVERIFY(!m_dialog->exportTranscriptToFile(path));
    QVERIFY2(message.contains(QStringLiteral("could not be written")), qPrintable(message));
    QCOMPARE(edit->toPlainText(), QStringLiteral("an hour of typing"));
}

void TestListenRecordDialog::exportToEditorSendsAndHides()
{
    auto *edit = child<SidebarEdit>("recordEdit");
    edit->setPlainText(QStringLiteral("one\ntwo"));
    QSignalSpy sent(m_dialog.get(), &ListenRecordDialog::textLoadRequested);
    child<QPushButton>("exportToEditorButton")->click();
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.first().first().toString(), QStringLiteral("one\ntwo"));
    QVERIFY(edit->toPlainText().isEmpty());
    QVERIFY(m_dialog->isHidden());
    // Closing only hides; the window and its state survive.
    m_dialog->show();
    // The export has emptied the editor, so it needs new text to show that close() keeps it.
    edit->setPlainText(QStringLiteral("still here"));
    m_dialog->close();
    QVERIFY(m_dialog->isHidden());
    QCOMPARE(edit->toPlainText(), QStringLiteral("still here"));
}

void TestListenRecordDialog::shortcutsTakeTheLastSequence()
{
    // The reference points into the dialog and must not be used after the reset() below; the later
    // checks ask the new dialog instead.
    const auto &bindings = m_dialog->shortcutBindings();
    // The order of the bindings is fixed: 0 is play and pause, 1 is one second forward, and 4 has
    // Ctrl+Left.
    QCOMPARE(bindings.size(), 5);
    QCOMPARE(bindings.at(0).key, GlobalSettings::PlayPause);
    QCOMPARE(bindings.at(0).shortcut->key(), QKeySequence(QStringLiteral("Alt+P")));
    QCOMPARE(bindings.at(1).shortcut->key(), QKeySequence(QStringLiteral("Right")));
    QCOMPARE(bindings.at(4).shortcut->key(), QKeySequence(QStringLiteral("Ctrl+Left")));

    // Of several sequences the last one wins, so this gives Ctrl+K and not Alt+P.
    GlobalSettings::instance()->setSetting(GlobalSettings::PlayPause, QStringLiteral("Alt+P;Ctrl+K"));
    GlobalSettings::instance()->setSetting(GlobalSettings::ForwardOneSecond, QString());
    // The changed settings take effect only in a new window. The old one is destroyed first, so
    // the two never exist together.
    m_dialog.reset();
    m_dialog = std::make_unique<ListenRecordDialog>();
    QCOMPARE(m_dialog->shortcutBindings().at(0).shortcut->key(), QKeySequence(QStringLiteral("Ctrl+K")));
    QVERIFY(m_dialog->shortcutBindings().at(1).shortcut->key().isEmpty());
    // init restores only PlayPause, so this setting has to be put back here.
    GlobalSettings::instance()->setSetting(GlobalSettings::ForwardOneSecond, QStringLiteral("Right"));
}

void TestListenRecordDialog::speedAndVolumeControls()
{
    auto *player = child<RoruRidero>("videoPlayer");
    auto *speed = child<QComboBox>("speedComboBox");
    QCOMPARE(speed->currentText(), QStringLiteral("1.0"));
    QCOMPARE(player->mpv()->speed(), 1.0);
    speed->setCurrentText(QStringLiteral("0.75"));
    // No clip is open, yet the player already keeps the chosen speed.
    QCOMPARE(player->mpv()->speed(), 0.75);

    auto *volumeButton = child<QPushButton>("volumeButton");
    auto *volume = m_dialog->findChild<VolumeWidget *>();
    // The volume widget exists from the start but stays hidden until its button is clicked.
    QVERIFY(volume && volume->isHidden());
    QCOMPARE(volume->size(), QSize(40, 100));
    volumeButton->click();
    QVERIFY(volume->isVisible());
    auto *slider = volume->findChild<QSlider *>();
    QVERIFY(slider);
    slider->setValue(0);
    // The button's mute property follows the slider: 0 sets it, and 40 clears it again.
    QCOMPARE(volumeButton->property("mute").toBool(), true);
    slider->setValue(40);
    QCOMPARE(volumeButton->property("mute").toBool(), false);
}

void TestListenRecordDialog::playerStateShownInControls()
{
    auto *player = child<RoruRidero>("videoPlayer");
    auto *play = child<QPushButton>("playPauseButton");
    auto *tracker = child<TrackSlider>("videoTracker");
    auto *timeEdit = child<QLineEdit>("videoTimeEdit");
    QVERIFY(!play->isEnabled());
    QVERIFY(!tracker->isEnabled());
    QCOMPARE(timeEdit->text(), QStringLiteral("00:00:00,000/00:00:00,000"));

    QSignalSpy played(player, &RoruRidero::played);
    player->open(m_clips.fps25);
    player->setCurrentIndex(1);
    // Opening ends in a pause, so both the signal and the paused state are awaited. The message
    // gives the signal count and the player state if this times out.
    QTRY_VERIFY2_WITH_TIMEOUT(!played.isEmpty() && player->isPaused(),
                              qPrintable(QStringLiteral("played %1 state %2").arg(played.count()).arg(player->mpv()->playState())),
                              kWaitMs);
    QVERIFY(play->isEnabled());
    QVERIFY(tracker->isEnabled());
    QCOMPARE(qint64(tracker->maximum()), player->totalTime());
    QVERIFY(!play->isChecked());

    play->click();
    QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(play->isChecked(), kWaitMs);
    // The text must reach the second second by itself, which shows that it follows playback. It
    // matches for one second of the clip, long enough for the polling to see it.
    QTRY_VERIFY_WITH_TIMEOUT(timeEdit->text().startsWith(QLatin1String("00:00:01,")), kWaitMs);
    QVERIFY(timeEdit->text().endsWith(QLatin1String("/00:00:04,022")) || timeEdit->text().contains(QLatin1String("/00:00:04,")));

    // With this variable set, a picture of the window is saved to that folder. Nothing in this
    // block is checked.
    const QByteArray keep = qgetenv("KESTRANE_SCREENSHOT_DIR");
    if (!keep.isEmpty()) {
        child<SidebarEdit>("recordEdit")->setPlainText(QStringLiteral("A line typed while listening\nand a second one"));
        player->setSubtitleFile(m_clips.subtitle);
        // Paused, the picture and the time stand still, and the wait leaves time for the subtitle
        // to be drawn before the grab.
        player->pause();
        QTest::qWait(800);
        m_dialog->grab().save(QDir(QString::fromLocal8Bit(keep)).filePath(QStringLiteral("listen_record.png")));
    }

    child<QPushButton>("stopButton")->click();
    // The slider is disabled once the stop has reached the window, and the other controls are
    // compared after that. This holds from the playing state and from the pause above.
    QTRY_VERIFY_WITH_TIMEOUT(!tracker->isEnabled(), kWaitMs);
    QCOMPARE(timeEdit->text(), QStringLiteral("00:00:00,000/00:00:00,000"));
    QVERIFY(!play->isChecked());
}

int main(int argc, char **argv)
{
    PlayerTestClips::prepareEnvironment();
    QApplication app(argc, argv);
    TestListenRecordDialog test;
    // qExec returns zero only when no test failed, so the exit code tells the test runner the
    // result.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_listenrecorddialog.moc"
