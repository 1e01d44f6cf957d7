/*
 * Drives the cutting page as a user would, through its fields, buttons and drops, and reads the
 * results back from its part list, message panel, toasts and the files on disk. A page is built
 * for every test row and destroyed after it, while the two generated clips and their folder are
 * shared by the whole run. Most tests open a video and wait for videoProbed, add parts, press
 * Start and then either wait for cutFinished or check that the page refused. Signal spies are
 * created before the action that triggers the signal. Failures are provoked from outside the page,
 * by a fake ffprobe, an empty PATH or a limit on file size.
 */
#include "VideoToolPage/Cutting/VideoCutPage.h"

#include "../../../Utils/Media/EncoderTestSupport.h"
#include "FileSizeLimit.h"
#include "Core/GlobalSettings.h"
#include "RoruRidero/MpvWidget.h"
#include "RoruRidero/PlayerTestClips.h"
#include "RoruRidero/RoruRidero.h"
#include "TestSupport.h"
#include "Widgets/MessageWidget.h"
#include "Widgets/SubtitleTimeEdit.h"
#include "Widgets/TrackSlider.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextEdit>
#include <QThreadPool>
#include <QtTest>

#include <memory>

namespace {

// An upper bound in milliseconds, not a delay: the waits return as soon as the signal or condition
// comes. Runs with several parts or with re-encoding may wait twice as long.
constexpr int WaitMs = 60000;

// A fake ffprobe that answers by the file's name: "slow" a second late with
// a 20 s video, "broken" not at all, any other at once with 10,001 ms.
const QByteArray PacedProbe = "for a; do f=$a; done\n"
                              "case \"$f\" in\n"
                              "*slow*) sleep 1; printf '{\"streams\":[],\"format\":{\"duration\":\"20.000\",\"bit_rate\":\"64000\"}}';;\n"
                              "*broken*) exit 1;;\n"
                              "*) printf '{\"streams\":[{\"codec_type\":\"video\",\"bit_rate\":\"500000\"},"
                              "{\"codec_type\":\"audio\",\"bit_rate\":\"96000\"}],"
                              "\"format\":{\"duration\":\"10.001\",\"bit_rate\":\"700000\"}}';;\n"
                              "esac\n";

// A drop reaches the widget that took the drag's entry, as on screen.
void dropUrls(QWidget *target, const QList<QUrl> &urls)
{
    // sendEvent delivers both events before it returns, so the mime data may live on the stack
    // although the events hold only a pointer to it.
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

QStringList hiddenEntries(const QString &folder)
{
    // QDir::Hidden is needed because names with a leading dot are otherwise left out of the
    // listing; the filter then keeps just those. Folders are not listed, so a hidden folder would
    // go unnoticed.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)
        .filter(QRegularExpression(QStringLiteral("^\\.")));
}

} // namespace

// The cutting window under Xvfb with a real libmpv, ffmpeg and ffprobe (or a
// fake ffprobe where the order of answers matters).
class TestVideoCutPage : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds the slots of this section by itself: initTestCase runs once before the rest,
    // init and cleanup run around every data row, and a slot ending in _data fills the table of
    // the test it is named after. A helper placed here would be run as a test, so helpers belong
    // in the plain private section.
    void initTestCase();
    void init();
    void cleanup();
    void playerAndProbe();
    void dropsOpenTheFirstFile();
    void shortcuts_data();
    void shortcuts();
    void appendAndModify_data();
    void appendAndModify();
    void probeAnswersMatchTheFile();
    void failedProbeClearsTheFigures();
    void cutThreeParts_data();
    void cutThreeParts();
    void refusedAtStart_data();
    void refusedAtStart();
    void reencodedPartsKeepTheirCues_data();
    void reencodedPartsKeepTheirCues();
    void noticesAreParagraphs();
    void stopInPartTwo();
    void programThatCannotStart();
    void startWaitsForTheProbe();
    void fullDiskShowsFFmpegsReasons_data();
    void fullDiskShowsFFmpegsReasons();

private:
    // Widgets are found by a name given as a string, so renaming one in the page breaks these
    // tests at run time, not when compiling.
    template <typename T> T *child(const char *name) const { return requireChild<T>(m_page.get(), name); }
    RoruRidero *player() const { return child<RoruRidero>("videoPlayer"); }
    QPushButton *button(const char *name) const { return child<QPushButton>(name); }
    // Plain text puts a newline between paragraphs, which is what lets the tests split the panel
    // into lines and use endsWith on the last one.
    QString panel() const { return child<QTextEdit>("makingInfoOutput")->toPlainText(); }
    QStringList toasts() const;
    QStringList partTexts() const;
    // True once the first answer names this path. It says nothing about whether the probe
    // succeeded: with no ffprobe to be found it still returns true.
    bool open(const QString &path);
    // The short clip under another name in the test's folder.
    QString copyOfClip(const QString &name) const;
    void addPart(int startMs, int endMs);

    // Shared by the tests, so files one test leaves here are seen by the later ones. Tests that
    // compare a whole folder listing use a temporary folder of their own.
    QTemporaryDir m_dir;
    QString m_clip;
    QString m_longClip;
    std::unique_ptr<VideoCutPage> m_page;
};

void TestVideoCutPage::initTestCase()
{
    // A failed check in initTestCase keeps QtTest from running any of the tests, so they need not
    // check the folder again.
    QVERIFY(m_dir.isValid());
    // Six seconds with sound, a key frame every second and no B-frames, so
    // copied parts on whole seconds are exact.
    m_clip = makeTestClip(m_dir.path(), "clip.mp4",
                          lavfiSources("320x240", 6, true)
                              + QStringList{"-c:v", "libx264", "-g", "10", "-bf", "0", "-c:a", "aac"});
    // Ten minutes without sound: long enough that re-encoding all of it is still going on when a
    // test presses Stop, and that a copied minute of it outgrows a small size limit.
    m_longClip = makeTestClip(m_dir.path(), "long.mp4",
                              lavfiSources("160x120", 600, false) + QStringList{"-c:v", "libx264", "-g", "10"});
}

void TestVideoCutPage::init()
{
    m_page = std::make_unique<VideoCutPage>();
    // With the null audio output and software decoding the player needs neither a sound device nor
    // a graphics driver on the test machine.
    player()->mpv()->SetOption(QStringLiteral("ao"), QStringLiteral("null"));
    player()->setHwDecEnabled(false);
    m_page->show();
    // The player is a native window inside the page, so the tests start only after the window
    // system has really shown it.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestVideoCutPage::cleanup()
{
    m_page.reset();
    // The settings object outlives the page, and shortcuts() changes this key. cleanup also runs
    // after a failed check has ended a test early, so the next page is built with a known key in
    // either case.
    GlobalSettings::instance()->setSetting(GlobalSettings::PlayPause, QStringLiteral("Alt+P"));
}

QStringList TestVideoCutPage::toasts() const
{
    // Counts the toasts that exist as children of the page, whether visible or not. A test that
    // provokes two toasts in turn has to delete the first before it compares the second.
    QStringList texts;
    const auto found = m_page->findChildren<Common::MessageWidget<QDialog> *>();
    for (auto *toast : found)
        texts << toast->label()->text();
    return texts;
}

QStringList TestVideoCutPage::partTexts() const
{
    // One entry per row in list order, in the form "00:00:05,000-00:00:05,001,
    // Duration:00:00:00,001".
    QStringList texts;
    auto *list = child<QListWidget>("partTimeList");
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

bool TestVideoCutPage::open(const QString &path)
{
    // The spy has to exist before the path is set. wait() counts only signals that arrive while it
    // runs, so the page must answer through the event loop; an answer sent from within
    // setVideoPath would end in a timeout.
    QSignalSpy probed(m_page.get(), &VideoCutPage::videoProbed);
    m_page->setVideoPath(path);
    // The first argument of the signal is the path it answers for; the second, the success flag,
    // is left to the tests that care about it.
    return probed.wait(WaitMs) && probed.first().first().toString() == path;
}

QString TestVideoCutPage::copyOfClip(const QString &name) const
{
    const QString path = m_dir.filePath(name);
    // QFile::copy does not overwrite, so a copy made by an earlier test is used again. A failure
    // ends the program because QVERIFY returns without a value and cannot be used in a function
    // that has a result.
    if (!QFile::exists(path) && !QFile::copy(m_clip, path))
        qFatal("cannot copy the clip to %s", qPrintable(path));
    return path;
}

void TestVideoCutPage::addPart(int startMs, int endMs)
{
    // Goes through the same fields and button as a user, so the page's own check applies: an end
    // that is not after the start adds no row and shows a toast.
    child<SubtitleTimeEdit>("startTimeLineEdit")->setValue(startMs);
    child<SubtitleTimeEdit>("endTimeLineEdit")->setValue(endMs);
    button("timeAppendButton")->click();
}

void TestVideoCutPage::playerAndProbe()
{
    QSignalSpy played(player(), &RoruRidero::played);
    QVERIFY(open(m_clip));
    // The player and the probe work independently, so played may have come while open() was still
    // waiting. The count is looked at first, because wait() would then sit out its whole time for
    // a second signal.
    QVERIFY(played.count() || played.wait(WaitMs));
    QCOMPARE(m_page->durationMsecs(), 6000);
    QCOMPARE(child<QLineEdit>("videoTotalTimeEdit")->text(), QStringLiteral("00:00:06,000"));
    // Opening a video fills the output field with the video's folder.
    QCOMPARE(child<QLineEdit>("outputPathEdit")->text(), m_dir.path());
    // "0k" is excluded so that a missing or zero rate, turned into text, does not pass for a real
    // one.
    QVERIFY2(m_page->videoBitRate().endsWith('k') && m_page->videoBitRate() != "0k", qPrintable(m_page->videoBitRate()));
    QVERIFY2(m_page->audioBitRate().endsWith('k'), qPrintable(m_page->audioBitRate()));
    QTRY_VERIFY_WITH_TIMEOUT(button("playPauseButton")->isEnabled(), WaitMs);
    auto *tracker = child<TrackSlider>("videoTracker");
    QVERIFY(tracker->isEnabled());
    // The slider's range may differ from the probed length by less than 100 ms, while
    // durationMsecs() above has to match exactly.
    QVERIFY(qAbs(tracker->maximum() - 6000) < 100);
    button("playPauseButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(player()->isPlaying(), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(button("playPauseButton")->isChecked(), WaitMs);
    // The player is a native window of its own.
    QVERIFY(player()->testAttribute(Qt::WA_NativeWindow));
    // Closing hides the window and keeps it.
    QVERIFY(!m_page->close());
    // close() returned false, which means that the page did not accept the close event. Qt hides a
    // window only on an accepted close, so the hiding has to be done by the page itself.
    QVERIFY(m_page->isHidden());
}

void TestVideoCutPage::dropsOpenTheFirstFile()
{
    // A link that is no local file opens nothing and keeps the fields.
    dropUrls(m_page.get(), {QUrl(QStringLiteral("https://example.invalid/a.mp4"))});
    QCOMPARE(child<QLineEdit>("videoPathEdit")->text(), QString());
    QCOMPARE(child<QLineEdit>("outputPathEdit")->text(), QString());
    QVERIFY(!player()->isOpen());

    QSignalSpy probed(m_page.get(), &VideoCutPage::videoProbed);
    dropUrls(m_page.get(), {QUrl::fromLocalFile(m_clip), QUrl::fromLocalFile(m_longClip)});
    // The field is filled as part of the drop, before the probe has answered, and holds the first
    // of the two files.
    QCOMPARE(child<QLineEdit>("videoPathEdit")->text(), m_clip);
    QVERIFY(probed.wait(WaitMs));
    QCOMPARE(probed.count(), 1);
    QCOMPARE(probed.first().first().toString(), m_clip);
}

void TestVideoCutPage::shortcuts_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one key") << "Ctrl+K" << "Ctrl+K";
    // The setting is a list separated by semicolons. The empty entry between the two is skipped
    // and the last usable key wins, here Ctrl+J.
    QTest::newRow("the last of two with an empty part") << "Ctrl+K;;Ctrl+J" << "Ctrl+J";
    // Ctrl+L is not a default: it is the key that shortcuts() sets just before it applies the
    // value of the row.
    QTest::newRow("empty keeps the previous key") << "" << "Ctrl+L";
    QTest::newRow("only separators keep it too") << ";;" << "Ctrl+L";
}

void TestVideoCutPage::shortcuts()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    GlobalSettings *settings = GlobalSettings::instance();
    // Gives the page a known previous key, so that the rows without a usable key have something to
    // keep.
    settings->setSetting(GlobalSettings::PlayPause, QStringLiteral("Ctrl+L"));
    m_page->updateShortcuts();
    settings->setSetting(GlobalSettings::PlayPause, value);
    m_page->updateShortcuts();
    QCOMPARE(m_page->shortcutBindings().size(), 5);
    // The play/pause binding has to stay first in the list, since it is picked here by position.
    QCOMPARE(m_page->shortcutBindings().first().shortcut->key(), QKeySequence(expected));
    // After two updates there are still five shortcut objects, so updating must not leave the old
    // ones behind; two live shortcuts with the same key would be ambiguous to Qt and neither would
    // fire normally.
    QCOMPARE(m_page->findChildren<QShortcut *>().size(), 5);
}

void TestVideoCutPage::appendAndModify_data()
{
    QTest::addColumn<int>("startMs");
    QTest::addColumn<int>("endMs");
    QTest::addColumn<QString>("expected"); // empty: refused
    QTest::newRow("start equals end") << 5000 << 5000 << "";
    QTest::newRow("end before start") << 6000 << 5000 << "";
    // The shortest part that is accepted: 5001 - 5000 = 1 ms. One millisecond less is the refused
    // row with equal times.
    QTest::newRow("one millisecond") << 5000 << 5001 << "00:00:05,000-00:00:05,001, Duration:00:00:00,001";
    // 150500 - 60000 = 90500 ms, which is 1 min 30.5 s, so the minutes have to carry in the end
    // time and in the duration.
    QTest::newRow("ninety seconds") << 60000 << 150500 << "00:01:00,000-00:02:30,500, Duration:00:01:30,500";
}

void TestVideoCutPage::appendAndModify()
{
    QFETCH(int, startMs);
    QFETCH(int, endMs);
    QFETCH(QString, expected);
    const QString refusal = QStringLiteral("end time must greater than start time");
    // No video is open in this test: parts can be entered without one, and the times are checked
    // only against each other.
    addPart(startMs, endMs);
    QCOMPARE(partTexts(), expected.isEmpty() ? QStringList() : QStringList{expected});
    QCOMPARE(toasts(), expected.isEmpty() ? QStringList{refusal} : QStringList());

    // Modify: nothing without a selection, the same refusal, else the
    // selected part takes the times.
    addPart(1000, 2000);
    // Holds one part in the refused rows and two in the accepted ones; the part 1000 to 2000 is
    // the last in both cases.
    const QStringList before = partTexts();
    auto *list = child<QListWidget>("partTimeList");
    list->clearSelection();
    child<SubtitleTimeEdit>("startTimeLineEdit")->setValue(startMs);
    child<SubtitleTimeEdit>("endTimeLineEdit")->setValue(endMs);
    button("timeModifyButton")->click();
    // Without a selection the list stays as it is, even when the times in the fields are valid.
    QCOMPARE(partTexts(), before);
    list->setCurrentRow(list->count() - 1);
    // Selecting a part shows its times.
    QCOMPARE(child<SubtitleTimeEdit>("startTimeLineEdit")->value(), 1000);
    QCOMPARE(child<SubtitleTimeEdit>("endTimeLineEdit")->value(), 2000);
    child<SubtitleTimeEdit>("startTimeLineEdit")->setValue(startMs);
    child<SubtitleTimeEdit>("endTimeLineEdit")->setValue(endMs);
    button("timeModifyButton")->click();
    // In an accepted row the first and the last part now have the same times, so equal parts are
    // allowed side by side. In a refused row the old text stays.
    QCOMPARE(partTexts().last(), expected.isEmpty() ? before.last() : expected);
    // The time stored with the item has to follow the text. A refused change leaves it at the 2 s
    // it was added with.
    QCOMPARE(list->item(list->count() - 1)->data(VideoCutPage::EndRole).toTime(),
             expected.isEmpty() ? QTime(0, 0, 2) : QTime(0, 0).addMSecs(endMs));
    button("timeRemoveButton")->click();
    // Remove takes out the selected row, which is still the last one after the change.
    QCOMPARE(partTexts(), before.mid(0, before.size() - 1));
    button("timeClearButton")->click();
    QCOMPARE(partTexts(), QStringList());
}

void TestVideoCutPage::probeAnswersMatchTheFile()
{
    FakeProgramFolder fakes;
    fakes.install(QStringLiteral("ffprobe"), PacedProbe);
    const QString slow = copyOfClip("slow.mp4");
    const QString quick = copyOfClip("quick.mp4");
    QSignalSpy probed(m_page.get(), &VideoCutPage::videoProbed);
    m_page->setVideoPath(slow);
    // The second path is set while the probe of the first is still sleeping, so two probes are
    // under way and the older one answers last.
    m_page->setVideoPath(quick);
    QVERIFY(probed.wait(WaitMs));
    // The slow answer comes last and is dropped.
    QThreadPool::globalInstance()->waitForDone();
    // waitForDone blocks without handling events, so an answer handed over from a pool thread may
    // still be queued. Running the event loop for a moment delivers it, and only then does a count
    // of one show that it was dropped.
    QTest::qWait(100);
    QCOMPARE(probed.count(), 1);
    QCOMPARE(probed.first().first().toString(), quick);
    // The 10.001 s of the fake answer, not the 20 s of the slow file. The rates of 500000 and
    // 96000 bits per second become "500k" and "96k".
    QCOMPARE(m_page->durationMsecs(), 10001);
    QCOMPARE(m_page->videoBitRate(), QStringLiteral("500k"));
    QCOMPARE(m_page->audioBitRate(), QStringLiteral("96k"));
    child<QSpinBox>("sliceSpinBox")->setValue(3);
    button("divideButton")->click();
    // 10001 / 3 is 3333 in whole milliseconds, so the cuts lie at 3333 and 6666. The last part
    // runs to the very end and takes the remainder: 10001 - 6666 = 3335. Without that the final 2
    // ms would be lost.
    QCOMPARE(partTexts(), (QStringList{"00:00:00,000-00:00:03,333, Duration:00:00:03,333",
                                       "00:00:03,333-00:00:06,666, Duration:00:00:03,333",
                                       "00:00:06,666-00:00:10,001, Duration:00:00:03,335"}));
}

void TestVideoCutPage::failedProbeClearsTheFigures()
{
    FakeProgramFolder fakes;
    fakes.install(QStringLiteral("ffprobe"), PacedProbe);
    const QString good = copyOfClip("good.mp4");
    const QString broken = copyOfClip("broken.mp4");
    QVERIFY(open(good));
    QCOMPARE(m_page->durationMsecs(), 10001);
    // A part that has to survive the change of video: it is the single row counted after Divide
    // below.
    addPart(0, 1000);
    QSignalSpy probed(m_page.get(), &VideoCutPage::videoProbed);
    m_page->setVideoPath(broken);
    QVERIFY(probed.wait(WaitMs));
    // A failed probe is announced too, with false as the second argument; otherwise whoever waits
    // for an answer would wait for ever.
    QCOMPARE(probed.first().at(1).toBool(), false);
    // Figures of the earlier video must not remain, or parts would be divided and encoded by the
    // values of another file.
    QCOMPARE(m_page->durationMsecs(), 0);
    QCOMPARE(m_page->videoBitRate(), QString());
    QCOMPARE(m_page->audioBitRate(), QString());
    QCOMPARE(child<QLineEdit>("videoTotalTimeEdit")->text(), QStringLiteral("00:00:00,000"));
    QVERIFY2(panel().contains(QStringLiteral("ffprobe could not read")), qPrintable(panel()));
    // No division by another video's duration.
    button("divideButton")->click();
    QCOMPARE(partTexts().size(), 1);
    // No re-encoding without bit rates: refused before anything runs.
    child<QCheckBox>("transcodeCheckBox")->setChecked(true);
    // Taken after the message about the failed probe, so the comparison below covers just what
    // Start writes.
    const QString before = panel();
    button("startCutButton")->click();
    QVERIFY(!m_page->isCutRunning());
    QVERIFY(button("startCutButton")->isEnabled());
    QCOMPARE(panel(), before);
    QCOMPARE(toasts().size(), 1);
    QVERIFY2(toasts().first().startsWith(QStringLiteral("The bit rates of this video are not known yet")),
             qPrintable(toasts().first()));
    QVERIFY(!QFileInfo::exists(m_dir.filePath("broken_part1.mp4")));
}

void TestVideoCutPage::cutThreeParts_data()
{
    QTest::addColumn<bool>("reencode");
    QTest::addColumn<QString>("folder"); // typed into the output field; empty keeps the video's
    QTest::addColumn<int>("toleranceMs");
    // Copied parts start on a key frame; re-encoded ones are exact within a frame.
    QTest::newRow("copied") << false << "" << 1000;
    // The relative folder is resolved against the folder of the video, not the working directory
    // of the program.
    QTest::newRow("re-encoded into a relative folder") << true << "cuts" << 100;
}

void TestVideoCutPage::cutThreeParts()
{
    QFETCH(bool, reencode);
    QFETCH(QString, folder);
    QFETCH(int, toleranceMs);
    QTemporaryDir work;
    // The extra dot shows that only the last suffix is taken off: the parts are called
    // show.final_part1.mp4 and so on, not show_part1.mp4.
    const QString clip = work.filePath("show.final.mp4");
    QVERIFY(QFile::copy(m_clip, clip));
    QVERIFY(open(clip));
    const QString outputFolder = folder.isEmpty() ? work.path() : work.filePath(folder);
    if (!folder.isEmpty()) {
        // Made for the parts and still empty: a folder to write into all the same.
        QVERIFY(QDir().mkpath(outputFolder));
        child<QLineEdit>("outputPathEdit")->setText(folder);
    }
    addPart(0, 2000);
    addPart(2000, 4000);
    addPart(4000, 6000);
    child<QCheckBox>("transcodeCheckBox")->setChecked(reencode);
    QSignalSpy finished(m_page.get(), &VideoCutPage::cutFinished);
    button("startCutButton")->click();
    QVERIFY(!button("startCutButton")->isEnabled());
    QVERIFY(finished.wait(WaitMs * 2));
    QCOMPARE(finished.first().first().toInt(), 0);
    QVERIFY(button("startCutButton")->isEnabled());
    const QString text = panel();
    QVERIFY2(text.startsWith(QStringLiteral("Start Cut.")), qPrintable(text));
    // Moves forward through the text. Every search starts where the previous one ended, so the
    // header and the success line of the parts have to come in order.
    int at = 0;
    for (int part = 1; part <= 3; ++part) {
        at = text.indexOf(QStringLiteral("[-------------------%1/3-------------------]").arg(part), at);
        QVERIFY2(at >= 0, qPrintable(text));
        const int end = text.indexOf(QStringLiteral("finished with success."), at);
        QVERIFY2(end >= 0, qPrintable(text));
        // The last progress line of a part is its closing one ("Lsize="), at
        // the part's end, also when every status line of a copy said "N/A".
        const int last = text.lastIndexOf(QStringLiteral("Current Time="), end);
        // lastIndexOf searches backwards from the success line and could reach a line of the part
        // before; a position after this part's header rules that out.
        QVERIFY2(last > at, qPrintable(text));
        // "Current Time=" has 13 characters and the time after it 12, as in 00:00:02.000.
        const QTime shown = QTime::fromString(text.mid(last + 13, 12), QStringLiteral("hh:mm:ss.zzz"));
        // 1500 ms of a 2000 ms part leaves room for a last time stamp somewhat short of the end,
        // yet fails if the progress stayed near zero.
        QVERIFY2(shown.isValid() && QTime(0, 0).msecsTo(shown) >= 1500, qPrintable(text.mid(last, 60)));
        at = end;
    }
    QVERIFY2(text.contains(QStringLiteral("Current Time=")), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("Process finished exitcode=0.success.")), qPrintable(text));
    for (int part = 1; part <= 3; ++part) {
        const QString output = QDir(outputFolder).filePath(QStringLiteral("show.final_part%1.mp4").arg(part));
        const ProbedMedia media = probeMedia(output);
        QVERIFY2(qAbs(media.durationMs - 2000) <= toleranceMs, qPrintable(QString::number(media.durationMs)));
        QCOMPARE(media.videoCodec, QStringLiteral("h264"));
        QCOMPARE(media.audioCodec, QStringLiteral("aac"));
    }
    // A part is written under a hidden name first, so a dot file left here would mean that a part
    // was not moved to its final name or not cleared away.
    QCOMPARE(hiddenEntries(outputFolder), QStringList());
}

void TestVideoCutPage::refusedAtStart_data()
{
    QTest::addColumn<QList<int>>("bounds"); // start, end of each part
    QTest::addColumn<QString>("folder");    // "missing": a folder that is not there
    QTest::addColumn<QString>("toast");
    // The first part is valid, yet it is not cut either: one bad part refuses the whole run before
    // it begins. The number in the toast counts from 1.
    QTest::newRow("a part kept from a longer video")
        << QList<int>{0, 2000, 30000, 40000} << QString()
        << "Part 2 starts at or after the end of the video (00:00:06,000); change or remove it.";
    // The limit itself: a start of 6000 in a video of 6000 ms leaves nothing to cut, so it is
    // refused like a later one.
    QTest::newRow("a part at the end") << QList<int>{6000, 7000} << QString()
                                       << "Part 1 starts at or after the end of the video (00:00:06,000); change or remove it.";
    QTest::newRow("missing output folder") << QList<int>{0, 2000} << "missing"
                                           << "subtitle output input file_path is invalid.";
}

// Refused at Start, the row named: nothing runs, nothing is written, and the
// panel stays as it was.
void TestVideoCutPage::refusedAtStart()
{
    QFETCH(QList<int>, bounds);
    QFETCH(QString, folder);
    QFETCH(QString, toast);
    QTemporaryDir work;
    const QString clip = work.filePath("clip.mp4");
    QVERIFY(QFile::copy(m_clip, clip));
    QVERIFY(open(clip));
    // The bounds are a flat list read in pairs, so {0, 2000, 30000, 40000} adds the parts 0 to
    // 2000 and 30000 to 40000.
    for (int i = 0; i + 1 < bounds.size(); i += 2)
        addPart(bounds.at(i), bounds.at(i + 1));
    if (folder == QLatin1String("missing"))
        child<QLineEdit>("outputPathEdit")->setText(work.filePath("none"));
    child<QCheckBox>("transcodeCheckBox")->setChecked(true);
    const QString before = panel();
    button("startCutButton")->click();
    QVERIFY(!m_page->isCutRunning());
    QVERIFY(button("startCutButton")->isEnabled());
    QCOMPARE(toasts(), QStringList{toast});
    QCOMPARE(panel(), before);
    // The folder "none" is missing from the listing too, so a refused run does not create the
    // output folder it was given.
    QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"clip.mp4"});
}

void TestVideoCutPage::reencodedPartsKeepTheirCues_data()
{
    QTest::addColumn<int>("startMs");
    QTest::addColumn<int>("endMs");
    QTest::addColumn<QStringList>("texts"); // the cues read back, in order
    QTest::newRow("0-3") << 0 << 3000 << QStringList{"One"};
    QTest::newRow("4-8") << 4000 << 8000 << QStringList{"Two"};
    // "Two" runs from 5 s to 7 s and began before the part does. It still belongs to it, because
    // its last second falls inside; "Four" at 13 s does not.
    QTest::newRow("6-12") << 6000 << 12000 << QStringList{"Two", "Three"};
}

// A re-encoded part of a video with subtitles holds the cues of its own
// time only and lasts its length, not until the video's last cue.
void TestVideoCutPage::reencodedPartsKeepTheirCues()
{
    QFETCH(int, startMs);
    QFETCH(int, endMs);
    QFETCH(QStringList, texts);
    QTemporaryDir work;
    const QString srt = writeTestFile(work.path(), "cues.srt",
                                      "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n2\n00:00:05,000 --> 00:00:07,000\nTwo\n\n"
                                      "3\n00:00:10,000 --> 00:00:11,000\nThree\n\n4\n00:00:13,000 --> 00:00:13,500\nFour\n\n");
    // The two generated sources are inputs 0 and 1, so the subtitle file added after them is input
    // 2 in the -map options.
    const QString clip = makeTestClip(work.path(), "talk.mkv",
                                      lavfiSources("160x120", 14, true)
                                          + QStringList{"-i", srt, "-map", "0", "-map", "1", "-map", "2", "-c:v",
                                                        "libx264", "-g", "10", "-c:a", "aac", "-c:s", "srt"});
    // With the file gone, the cues read back can only come from the subtitle track inside
    // talk.mkv.
    QVERIFY(QFile::remove(srt));
    QVERIFY(open(clip));
    addPart(startMs, endMs);
    child<QCheckBox>("transcodeCheckBox")->setChecked(true);
    QSignalSpy finished(m_page.get(), &VideoCutPage::cutFinished);
    button("startCutButton")->click();
    QVERIFY(finished.wait(WaitMs * 2));
    QVERIFY2(finished.first().first().toInt() == 0, qPrintable(panel()));
    const QString part = work.filePath("talk_part1.mkv");
    const ToolRun read = runTool("ffmpeg", {"-v", "error", "-i", part, "-map", "0:s", "-f", "srt", "-"});
    QStringList shown;
    // Group 1 is the end time and group 2 the first line of the cue's text; only the text is
    // compared.
    static const QRegularExpression cue(QStringLiteral("\\d\\d:\\d\\d:\\d\\d,\\d{3} --> (\\d\\d:\\d\\d:\\d\\d,\\d{3})\n([^\n]+)"));
    for (auto it = cue.globalMatch(QString::fromUtf8(read.output)); it.hasNext();)
        shown << it.next().captured(2);
    QCOMPARE(shown, texts);
    const int length = endMs - startMs;
    const int duration = probeMedia(part).durationMs;
    // For the part from 4 s to 8 s this allows 3900 to 5000 ms. If it ran on to the last cue,
    // which ends at 13.5 s, it would last about 9500 ms and fail.
    QVERIFY2(duration >= length - 100 && duration <= length + 1000, qPrintable(QString::number(duration)));
}

// Each notice is a paragraph of its own: a file ffprobe cannot read, opened
// after a run, is told on a line of its own below the run's last line.
void TestVideoCutPage::noticesAreParagraphs()
{
    QTemporaryDir work;
    const QString clip = work.filePath("clip.mp4");
    QVERIFY(QFile::copy(m_clip, clip));
    QVERIFY(open(clip));
    addPart(0, 1000);
    child<QCheckBox>("transcodeCheckBox")->setChecked(false);
    QSignalSpy finished(m_page.get(), &VideoCutPage::cutFinished);
    button("startCutButton")->click();
    QVERIFY(finished.wait(WaitMs));
    const QString notes = writeTestFile(work.path(), "notes.mp4", "These are notes, not a video.\n");
    QSignalSpy probed(m_page.get(), &VideoCutPage::videoProbed);
    m_page->setVideoPath(notes);
    QVERIFY(probed.wait(WaitMs));
    // Trimming takes off a trailing newline, which would otherwise add an empty last entry and
    // shift the two lines checked below.
    const QStringList lines = panel().trimmed().split(QLatin1Char('\n'));
    QVERIFY2(lines.size() >= 2, qPrintable(panel()));
    QVERIFY2(lines.at(lines.size() - 2).endsWith(QStringLiteral("Process finished exitcode=0.success.")), qPrintable(panel()));
    QVERIFY2(lines.last().startsWith(QStringLiteral("ffprobe could not read")), qPrintable(panel()));
}

void TestVideoCutPage::stopInPartTwo()
{
    QTemporaryDir work;
    const QString clip = work.filePath("long.mp4");
    QVERIFY(QFile::copy(m_longClip, clip));
    QVERIFY(open(clip));
    addPart(0, 1000);
    addPart(0, 600000); // ten minutes re-encoded: still running when the stop comes
    addPart(1000, 2000);
    child<QCheckBox>("transcodeCheckBox")->setChecked(true);
    QSignalSpy finished(m_page.get(), &VideoCutPage::cutFinished);
    button("startCutButton")->click();
    const QString secondHeader = QStringLiteral("[-------------------2/3-------------------]");
    // Searching from the second header on leaves out the progress of part 1, so Stop is pressed
    // while ffmpeg is demonstrably at work on part 2.
    QTRY_VERIFY_WITH_TIMEOUT(panel().contains(secondHeader)
                                 && panel().mid(panel().indexOf(secondHeader)).contains(QStringLiteral("Current Time=")),
                             WaitMs);
    button("stopCutButton")->click();
    QVERIFY(finished.wait(WaitMs));
    const QString text = panel();
    // The killed ffmpeg is no crash and no other reason: the stop says stopped.
    QVERIFY2(!text.contains(QStringLiteral("Process crashed")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Finished with")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("3/3")), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("cancel.")), qPrintable(text));
    QVERIFY(button("startCutButton")->isEnabled());
    // Stopping keeps the parts that were finished before it. The interrupted one disappears, and
    // the third is not begun.
    QVERIFY(qAbs(probeMedia(work.filePath("long_part1.mp4")).durationMs - 1000) <= 100);
    QVERIFY(!QFileInfo::exists(work.filePath("long_part2.mp4")));
    QVERIFY(!QFileInfo::exists(work.filePath("long_part3.mp4")));
    QCOMPARE(hiddenEntries(work.path()), QStringList());
}

void TestVideoCutPage::programThatCannotStart()
{
    // Neither ffmpeg nor ffprobe can be found.
    QTemporaryDir empty;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(empty.path()));
    // PATH belongs to the whole process. The guard puts it back even when a failed check returns
    // early; otherwise the later tests would find no ffmpeg.
    auto restore = qScopeGuard([path] { qputenv("PATH", path); });
    QVERIFY(open(m_clip));
    addPart(0, 1000);
    // Copying needs no bit rates. With re-encoding on, the failed probe would have Start refused,
    // and the attempt to launch ffmpeg would not be reached.
    child<QCheckBox>("transcodeCheckBox")->setChecked(false);
    QSignalSpy finished(m_page.get(), &VideoCutPage::cutFinished);
    button("startCutButton")->click();
    // The failure to launch has to be reported through cutFinished as well, after the click has
    // returned, or the page would stay in its running state.
    QVERIFY(finished.wait(WaitMs));
    QVERIFY(button("startCutButton")->isEnabled());
    QVERIFY(!m_page->isCutRunning());
    const QString text = panel();
    QVERIFY2(text.endsWith(QStringLiteral("failed.")), qPrintable(text));
    QVERIFY(!QFileInfo::exists(m_dir.filePath("clip_part1.mp4")));
}

// While the probe runs the length is unknown: Start waits for it, so a part
// past the end of a copied video is refused as it is once the length is in.
void TestVideoCutPage::startWaitsForTheProbe()
{
    QTemporaryDir work;
    const QString clip = work.filePath("clip.mp4");
    QVERIFY(QFile::copy(m_clip, clip));
    // The real ffprobe, a while late.
    const QByteArray real = QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("ffprobe")));
    // The real program is looked up before the fake is installed; looked up afterwards, the script
    // could find itself and start itself over and over.
    QVERIFY(!real.isEmpty());
    FakeProgramFolder slow;
    // exec turns the shell into the real ffprobe, and "$@" hands on the arguments unchanged, so
    // just the delay differs from a normal probe.
    slow.install(QStringLiteral("ffprobe"), "sleep 2\nexec '" + real + "' \"$@\"\n");
    QSignalSpy probed(m_page.get(), &VideoCutPage::videoProbed);
    m_page->setVideoPath(clip);
    addPart(30000, 40000);
    child<QCheckBox>("transcodeCheckBox")->setChecked(false);
    const QString before = panel();
    button("startCutButton")->click();
    // Confirms that the click really came before the answer; otherwise the toast below would be
    // tested under the wrong condition.
    QVERIFY(probed.isEmpty());
    QVERIFY(!m_page->isCutRunning());
    QCOMPARE(toasts(), QStringList{"The video is still being read; start again in a moment."});
    QCOMPARE(panel(), before);
    // toasts() counts every toast that still exists, so the first is deleted to leave the second
    // refusal alone in the list.
    qDeleteAll(m_page->findChildren<Common::MessageWidget<QDialog> *>());

    QVERIFY(probed.wait(WaitMs));
    QCOMPARE(m_page->durationMsecs(), 6000);
    button("startCutButton")->click();
    QVERIFY(!m_page->isCutRunning());
    // With the length known, the start at 30000 ms is measured against 6000 ms and refused for its
    // own reason.
    QCOMPARE(toasts(), QStringList{"Part 1 starts at or after the end of the video (00:00:06,000); change or remove it."});
    QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"clip.mp4"});
}

void TestVideoCutPage::fullDiskShowsFFmpegsReasons_data()
{
    QTest::addColumn<bool>("longClip");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("endMs");
    // ffmpeg 5.1 ends with 1 when a write fails on the way, but with 0 when
    // only the last ones fail (a short part, or an MP4's index).
    QTest::newRow("Matroska, full on the way") << true << "mkv" << 60000;
    QTest::newRow("MP4, full at the end") << false << "mp4" << 6000;
}

// A disk that takes no more: ffmpeg's own words say why the part failed,
// and no part, whole or half, is left.
void TestVideoCutPage::fullDiskShowsFFmpegsReasons()
{
    QFETCH(bool, longClip);
    QFETCH(QString, suffix);
    QFETCH(int, endMs);
    QTemporaryDir work;
    const QString clip = work.filePath("clip." + suffix);
    // Copies the streams into the container the row asks for. This happens before the size limit
    // is set, as the source itself may be larger than the limit.
    const ToolRun remux = runTool("ffmpeg", {"-v", "error", "-i", longClip ? m_longClip : m_clip, "-c", "copy", clip});
    QVERIFY2(QFileInfo::exists(clip), remux.errorOutput.constData());
    QVERIFY(open(clip));
    addPart(0, endMs);
    child<QCheckBox>("transcodeCheckBox")->setChecked(false);
    QSignalSpy finished(m_page.get(), &VideoCutPage::cutFinished);
    {
        // Far less than the part takes.
        FileSizeLimit limit(16 * 1024);
        button("startCutButton")->click();
        // The limit has to last until the run is over, so the wait stays inside the block.
        QVERIFY(finished.wait(WaitMs));
    }
    QCOMPARE(finished.first().first().toInt(), 1);
    const QString text = panel();
    QVERIFY2(text.endsWith(QStringLiteral("failed.")), qPrintable(text));
    // ffmpeg's report of the refused write, before the task's verdict.
    const int reason = text.indexOf(QStringLiteral("File too large"));
    // The position must be above 0 as well, because indexOf returns -1 for a missing text and -1
    // would pass the comparison of the order.
    QVERIFY2(reason > 0 && reason < text.indexOf(QStringLiteral("Finished with crash.")), qPrintable(text));
    // It names the part as the user knows it, not the hidden file being written.
    QVERIFY2(text.contains(QStringLiteral("Error writing trailer of ") + work.filePath("clip_part1." + suffix)),
             qPrintable(text));
    // The description of the streams stays out of it.
    QVERIFY2(!text.contains(QStringLiteral("Stream #0")), qPrintable(text));
    QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"clip." + suffix});
}

int main(int argc, char **argv)
{
    // Comes before QApplication is built, because Qt reads settings such as the platform plugin
    // from the environment at that point.
    PlayerTestClips::prepareEnvironment();
    QApplication app(argc, argv);
    // Declared after the application and therefore destroyed before it, as widgets must not
    // outlive QApplication.
    TestVideoCutPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_videocutpage.moc"
