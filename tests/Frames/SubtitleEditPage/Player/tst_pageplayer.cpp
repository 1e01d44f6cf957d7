/*
 * Runs a whole SubtitleEditPage with a generated clip in its player and checks that player,
 * transport bar, subtitle table, timeline and editors act on one another. Each test gets a new
 * page holding four one-second lines and the clip opened and paused; settings are global and
 * outlive the page, so tests set the ones they depend on. Commands go in through the page's action
 * table or as real mouse and wheel events. Results mostly arrive through the event loop, so they
 * are polled with a time limit.
 */
#include "../PageTestMain.h"
#include "TestSupport.h"
#include "../../../RoruRidero/PlayerTestClips.h"
#include "Core/GlobalSettings.h"
#include "RoruRidero/MpvWidget.h"
#include "RoruRidero/RoruRidero.h"
#include "SubtitleEditPage/Shell/PageActionTable.h"
#include "SubtitleEditPage/Files/PageOpenRequests.h"
#include "SubtitleEditPage/Player/PagePlayerControls.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "TextEdits/DialogTextEdit.h"
#include "Widgets/VolumeWidget.h"
#include "RoruRidero/Player.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "Timeline/AxisContainer.h"
#include "Timeline/AxisPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QWheelEvent>

namespace {
// Limit for one wait on the player; a condition that holds sooner ends the wait at once.
constexpr int kWaitMs = 30000;
}

// The page with a real clip in its player: the transport bar follows the
// player, the fill keys take its time with the reaction offset, the line
// shown becomes current, and the timeline's range plays.
class TestPagePlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void transportFollowsThePlayer();
    void fillKeysUseTheOffset_data();
    void fillKeysUseTheOffset();
    void seekingSelectsAndSelectingSeeks();
    void rangePlaysAndStops();
    void clickOnThePicturePlaysAndPauses();
    void pressInAnEditorPauses_data();
    void pressInAnEditorPauses();
    void wheelOverTheVolumeButton();

private:
    void seekTo(int ms);

    QTemporaryDir m_dir;
    PlayerTestClips::Clips m_clips;
    // Owned by the test: made in init() and deleted in cleanup().
    SubtitleEditPage *m_page = nullptr;
};

void TestPagePlayer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString error = PlayerTestClips::makeClips(m_dir.path(), &m_clips);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestPagePlayer::init()
{
    GlobalSettings *settings = GlobalSettings::instance();
    // Set for every test, so that a value left in the global settings cannot change the outcome.
    settings->setSetting(GlobalSettings::AutoNextDialogWhenEndTime, "0");
    settings->setSetting(GlobalSettings::UseAudioPts, "0");
    m_page = new SubtitleEditPage;
    m_page->player()->mpv()->SetOption(QStringLiteral("ao"), QStringLiteral("null"));
    m_page->player()->setHwDecEnabled(false);
    m_page->resize(1280, 800);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));

    SubCtx::SubtitleData data;
    data.type = SubCtx::Srt;
    // Line i runs from i * 1000 to i * 1000 + 1000 ms, so the rows meet without gaps: 2500 ms
    // falls in row 2, which covers 2000 to 3000. The tests' expected rows rest on this.
    for (int i = 0; i < 4; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 1000;
        line.end = i * 1000 + 1000;
        line.text.original = QStringLiteral("line %1").arg(i);
        data.dialogs.append(line);
    }
    m_page->table()->loadSubtitle(data);
    m_page->setCurrentSubtitleFile(m_dir.filePath(QStringLiteral("lines.srt")));
    // Starts the undo history empty, so that a test can count just the commands it caused.
    m_page->undoStack()->clear();

    // Created before the open so the signal cannot be missed; being paused does not by itself
    // prove that the clip was loaded.
    QSignalSpy played(m_page->player(), &RoruRidero::played);
    QVERIFY(m_page->openRequests()->openFile(m_clips.fps25));
    QTRY_VERIFY_WITH_TIMEOUT(!played.isEmpty() && m_page->player()->isPaused(), kWaitMs);
}

void TestPagePlayer::cleanup()
{
    delete m_page;
    m_page = nullptr;
}

// Seeks and waits until the player reports a time less than 60 ms from the target, which is one
// and a half frames at 25 fps. A failed wait marks the test as failed but returns only from this
// helper, so the caller still runs on.
void TestPagePlayer::seekTo(int ms)
{
    m_page->player()->seek(ms);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(m_page->player()->currentTime() - ms) < 60, kWaitMs);
}

void TestPagePlayer::transportFollowsThePlayer()
{
    auto *play = m_page->findChild<QAbstractButton *>(QStringLiteral("playPauseButton"));
    auto *tracker = m_page->findChild<QSlider *>(QStringLiteral("videoTracker"));
    auto *time = m_page->findChild<QLineEdit *>(QStringLiteral("videoTimeEdit"));
    QVERIFY(play->isEnabled());
    QVERIFY(tracker->isEnabled());
    // The slider counts in milliseconds, with the clip's length as its top.
    QCOMPARE(tracker->maximum(), int(m_page->player()->totalTime()));
    // The field reads "position/total"; the two ends are checked apart because the position may be
    // a little past zero after opening.
    QVERIFY(time->text().endsWith('/' + PagePlayerControls::timeText(m_page->player()->totalTime())));
    QVERIFY(time->text().startsWith(QStringLiteral("00:00:00,")));

    seekTo(1500);
    // Compared with the time the player reports, not with 1500, since the seek may settle some
    // milliseconds away from its target.
    QTRY_COMPARE_WITH_TIMEOUT(tracker->value(), int(m_page->player()->currentTime()), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(time->text().startsWith(QStringLiteral("00:00:01,")), kWaitMs);

    // The play key plays; the pause signal settles the button.
    QVERIFY(m_page->actions()->trigger(GlobalSettings::PlayPause));
    QTRY_VERIFY_WITH_TIMEOUT(m_page->player()->isPlaying(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(play->isChecked(), kWaitMs);
    QVERIFY(m_page->actions()->trigger(GlobalSettings::PlayPause));
    QTRY_VERIFY_WITH_TIMEOUT(m_page->player()->isPaused(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!play->isChecked(), kWaitMs);

    QVERIFY(m_page->actions()->invoke("stopVideo"));
    // Stopping clears the total as well as the position, so both halves of the text fall back to
    // zero.
    QTRY_COMPARE_WITH_TIMEOUT(time->text(), QStringLiteral("00:00:00,000/00:00:00,000"), kWaitMs);
    QCOMPARE(tracker->value(), 0);
}

// Each row names the handler to invoke, the direction of the offset setting, whether the start or
// the end is filled, and the shift in ms expected against the player's time.
void TestPagePlayer::fillKeysUseTheOffset_data()
{
    QTest::addColumn<QByteArray>("handler");
    QTest::addColumn<QString>("align");
    QTest::addColumn<bool>("start");
    QTest::addColumn<int>("offset");
    QTest::newRow("start key, advance") << QByteArray("fillStartTimeWithOffset") << "advance" << true << -300;
    QTest::newRow("start key, delay") << QByteArray("fillStartTimeWithOffset") << "delay" << true << 300;
    // The button takes the player's time as it is: the offset setting is on here too, yet the
    // expected shift is 0.
    QTest::newRow("start button") << QByteArray("on_fillStartTimeButton_clicked") << "advance" << true << 0;
    QTest::newRow("end key, delay") << QByteArray("fillEndTimeWithOffset") << "delay" << false << 300;
}

// Fills one end of row 1, which runs from 1000 to 2000 ms, while the player stands near 2000, then
// undoes it.
void TestPagePlayer::fillKeysUseTheOffset()
{
    QFETCH(QByteArray, handler);
    QFETCH(QString, align);
    QFETCH(bool, start);
    QFETCH(int, offset);
    GlobalSettings::instance()->setSetting(GlobalSettings::AlignTime, align);
    // The 300 ms here are the source of the -300 and 300 in the data rows.
    GlobalSettings::instance()->setSetting(GlobalSettings::AlignTimeValue, QStringLiteral("00:00:00,300"));
    // With tracking on, the seek could move the current row away from the line under test.
    m_page->findChild<QAbstractButton *>(QStringLiteral("dialogTrackButton"))->setChecked(false);
    seekTo(2000);
    m_page->table()->selectSingleRow(1);
    const int now = int(m_page->player()->currentTime());
    QVERIFY(m_page->actions()->invoke(handler.constData()));
    // One key press must make one undo step, even where both ends of the line change.
    QCOMPARE(m_page->undoStack()->count(), 1);
    const SubCtx::SubtitleDialog line = m_page->table()->subtitleModel()->dialogData(1);
    QCOMPARE(start ? line.start : line.end, now + offset);
    // The delayed start key is the hard case: the start goes to about 2300, past the old end of
    // 2000, so the end has to move with it.
    QVERIFY(line.start <= line.end);
    // A single undo must bring back both times, including an end that was only pushed along.
    m_page->undoStack()->undo();
    QCOMPARE(m_page->table()->subtitleModel()->dialogData(1).start, 1000);
    QCOMPARE(m_page->table()->subtitleModel()->dialogData(1).end, 2000);
}

void TestPagePlayer::seekingSelectsAndSelectingSeeks()
{
    auto *track = m_page->findChild<QAbstractButton *>(QStringLiteral("dialogTrackButton"));
    auto *autoSeek = m_page->findChild<QAbstractButton *>(QStringLiteral("videoAutoSeekButton"));
    // One direction is switched on at a time, so a change can only come from the link being
    // tested.
    track->setChecked(true);
    autoSeek->setChecked(false);
    seekTo(2500);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->table()->currentRow(), 2, kWaitMs);

    track->setChecked(false);
    autoSeek->setChecked(true);
    // Row 3 starts at 3000 ms, which is where the player has to go.
    m_page->table()->selectSingleRow(3);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(m_page->player()->currentTime() - 3000) < 60, kWaitMs);

    // Both off: neither follows the other.
    autoSeek->setChecked(false);
    m_page->table()->selectSingleRow(0);
    // 1500 ms lies in row 1, so tracking that was still active would move the current row off 0.
    seekTo(1500);
    QTest::qWait(300);
    QCOMPARE(m_page->table()->currentRow(), 0);
}

void TestPagePlayer::rangePlaysAndStops()
{
    // Keeps the row selection from following the playback during this test.
    m_page->findChild<QAbstractButton *>(QStringLiteral("dialogTrackButton"))->setChecked(false);
    AxisPanel *panel = m_page->findChild<AxisContainer *>(QStringLiteral("axisContainer"))->panel();
    panel->setSelectionAreaTimeRange(1000, 1600);
    QVERIFY(m_page->actions()->trigger(GlobalSettings::PlayRange));
    // The player is paused beforehand, so playback must be seen to start before the pause at the
    // range's end means anything.
    QTRY_VERIFY_WITH_TIMEOUT(m_page->player()->isPlaying(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_page->player()->isPaused(), kWaitMs);
    // The range ends at 1600 ms. The limits leave 100 ms for an early stop and 900 ms for a late
    // one, still far from the clip's end at 4000.
    QVERIFY(m_page->player()->currentTime() >= 1500);
    QVERIFY(m_page->player()->currentTime() < 2500);

    // Before the clip's start the range is played from 0.
    panel->setSelectionAreaTimeRange(200, 600);
    QVERIFY(m_page->actions()->invoke("on_playBeforeLeftBarButton_clicked"));
    // The player is already paused near 1600 ms from the first range, so the position has to be
    // checked together with the pause to show that the second range ran.
    QTRY_VERIFY_WITH_TIMEOUT(m_page->player()->isPaused() && m_page->player()->currentTime() < 1000, kWaitMs);
}

void TestPagePlayer::clickOnThePicturePlaysAndPauses()
{
    RoruRidero *player = m_page->player();
    Player *picture = player->player();
    const QPoint centre = picture->rect().center();
    // The press lands on whatever draws the picture there, as a user's does.
    QWidget *target = picture->childAt(centre);
    // childAt() gives null where no child widget covers the point; the click then goes to the
    // picture widget itself.
    if (!target)
        target = picture;
    // mouseClick() expects coordinates of the widget it is sent to, so the centre is converted
    // from the picture's.
    const QPoint at = target->mapFrom(picture, centre);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    // The second click waits until playback has begun, as it is meant to pause a running player.
    QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_page->findChild<QAbstractButton *>(QStringLiteral("playPauseButton"))->isChecked(),
                             kWaitMs);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    QTRY_VERIFY_WITH_TIMEOUT(player->isPaused(), kWaitMs);
}

// Each row gives the value of the setting, whether the clip plays at the time of the press, the
// object name of the editor pressed, and whether the player must be paused afterwards.
void TestPagePlayer::pressInAnEditorPauses_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<bool>("pausedAfter");
    QTest::newRow("on, playing, upper editor") << "1" << true << "upDialogEdit" << true;
    QTest::newRow("on, playing, lower editor") << "1" << true << "downDialogEdit" << true;
    QTest::newRow("on, paused: stays paused") << "1" << false << "upDialogEdit" << true;
    QTest::newRow("off, playing: plays on") << "0" << true << "upDialogEdit" << false;
}

void TestPagePlayer::pressInAnEditorPauses()
{
    QFETCH(QString, setting);
    QFETCH(bool, playing);
    QFETCH(QString, editor);
    QFETCH(bool, pausedAfter);
    GlobalSettings::instance()->setSetting(GlobalSettings::PressEditToPause, setting);
    RoruRidero *player = m_page->player();
    // Starting from 0 leaves nearly the whole clip to play, so a pause at its end cannot be taken
    // for one caused by the press.
    seekTo(0);
    if (playing) {
        QVERIFY(m_page->actions()->trigger(GlobalSettings::PlayPause));
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), kWaitMs);
    }
    auto *edit = m_page->findChild<DialogTextEdit *>(editor);
    // A scroll area gets its mouse events through its viewport, so the click is sent there and not
    // to the editor.
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, Qt::NoModifier, edit->viewport()->rect().center());
    if (pausedAfter) {
        // Paused by the press, well before the 4 s clip would end by itself.
        QTRY_VERIFY_WITH_TIMEOUT(player->isPaused(), 1500);
        QVERIFY(player->currentTime() < 3000);
    } else {
        // Give a pause the time it would take, then look again.
        QTest::qWait(300);
        QVERIFY(player->isPlaying());
    }
    // The setting outlives the page, so the value is put back for the tests that follow.
    GlobalSettings::instance()->setSetting(GlobalSettings::PressEditToPause, QStringLiteral("1"));
}

// The wheel over the button changes the volume only while the pop-up is open, so the same event is
// sent once before and once after opening it.
void TestPagePlayer::wheelOverTheVolumeButton()
{
    auto *button = m_page->findChild<QAbstractButton *>(QStringLiteral("volumeButton"));
    VolumeWidget *popup = m_page->volumeWidget();
    const QPoint centre = button->rect().center();
    // An angle delta of -120 is one notch of an ordinary wheel, turned down. sendEvent() delivers
    // it before returning, so the volume can be read straight after.
    const auto wheel = [&] {
        QWheelEvent event(centre, button->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(button, &event);
    };
    // Turned down: the player may stand at the slider's top already. With
    // the pop-up closed the wheel leaves the volume alone.
    const int before = popup->volume();
    wheel();
    QCOMPARE(popup->volume(), before);

    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(popup->isVisible());
    // Watches from after the pop-up has opened, so that a signal sent during opening is not
    // counted as the wheel's.
    QSignalSpy changed(popup, &VolumeWidget::volumeChanged);
    QVERIFY(popup->isVisible());
    wheel();
    QVERIFY(!changed.isEmpty());
    QVERIFY(popup->volume() < before);
}

int main(int argc, char **argv)
{
    PlayerTestClips::prepareEnvironment();
    QApplication app(argc, argv);
    TestPagePlayer test;
    return PageTest::run(&test, argc, argv);
}

#include "tst_pageplayer.moc"
