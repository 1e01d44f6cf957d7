/*
 * Exercises the page's small dialogs without the page: widgets are found by object name through
 * requireChild(), set by code, and the results are read from the dialog after a click on its
 * button. Several dialogs read their starting values from the shared GlobalSettings, and some
 * write them back, so a test sets the values it depends on before it builds the dialog. The row
 * spacing tests compare the proposed changes with a model that must stay untouched. The player
 * control tests watch the signals sent for each change.
 */
#include "Core/GlobalSettings.h"
#include "../DialogTestSupport.h"
#include "SubtitleEditPage/Editing/ExtendTimeDialog.h"
#include "SubtitleEditPage/Editing/InsertMultiLinesDialog.h"
#include "SubtitleEditPage/Editing/OffsetTimeDialog.h"
#include "SubtitleEditPage/Player/PlayerControlDialog.h"
#include "SubtitleEditPage/Editing/PrependAppendDialog.h"
#include "SubtitleEditPage/AssTools/RowSpacingAdjustDialog.h"
#include "SubtitleEditPage/AssTools/RowSpacingPreviewModel.h"
#include "SubtitleEditPage/Editing/SplitSubtitleDialog.h"
#include "SubtitleTableModel.h"
#include "Widgets/SubtitleTimeEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QLabel>
#include <QTableView>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

class TestPageDialogs : public QObject
{
    Q_OBJECT

private slots:
    void offsetDefaults();
    void offsetRemembersChoice();
    void offsetClosedWritesNothing();
    void extendTime();
    void insertMultiLines();
    void prependAppend();
    void split_data();
    void split();
    void splitIgnoresBlankOk();
    void splitWhenEnter();
    void rowSpacing_data();
    void rowSpacing();
    void rowSpacingOnlyModified();
    void fpsDescription_data();
    void fpsDescription();
    void playerControl();
    void audioTracksOfProbe_data();
    void audioTracksOfProbe();
};

void TestPageDialogs::offsetDefaults()
{
    GlobalSettings::instance()->setSetting(GlobalSettings::OffsetTimeMode, "0");
    // 7 matches none of the choices, so the dialog must fall back to the current line, which is
    // type 0.
    GlobalSettings::instance()->setSetting(GlobalSettings::OffsetTimeTarget, "7");
    OffsetTimeDialog dialog(10000);
    QVERIFY(requireChild<QRadioButton>(&dialog, "newStartRadio")->isChecked());
    QVERIFY(requireChild<QRadioButton>(&dialog, "offsetCurrentRadio")->isChecked());
    // The time passed to the constructor fills the edit for the new start.
    QCOMPARE(requireChild<SubtitleTimeEdit>(&dialog, "newTimeEdit")->value(), 10000);
    // Only the edit that belongs to the chosen mode is enabled. The offset edit has a sign button
    // because an offset can also move lines to an earlier time.
    QVERIFY(!requireChild<SubtitleTimeEdit>(&dialog, "offsetTimeEdit")->isEnabled());
    QVERIFY(requireChild<SubtitleTimeEdit>(&dialog, "offsetTimeEdit")->isSignButtonVisible());
    QCOMPARE(dialog.newTime(), 10000);
    QCOMPARE(dialog.offsetType(), 0);
}

void TestPageDialogs::offsetRemembersChoice()
{
    {
        OffsetTimeDialog dialog(0);
        requireChild<QRadioButton>(&dialog, "offsetStartRadio")->setChecked(true);
        requireChild<QRadioButton>(&dialog, "offsetAllRadio")->setChecked(true);
        requireChild<SubtitleTimeEdit>(&dialog, "offsetTimeEdit")->setValue(-2500);
        click(&dialog, "OkButton");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.offsetMode(), 1);
        QCOMPARE(dialog.offsetType(), 2);
        QCOMPARE(dialog.offsetTime(), -2500);
    }
    OffsetTimeDialog next(0);
    QVERIFY(requireChild<QRadioButton>(&next, "offsetStartRadio")->isChecked());
    QVERIFY(requireChild<QRadioButton>(&next, "offsetAllRadio")->isChecked());
    // The remembered mode must also set which edit is enabled, not just which button is checked.
    QVERIFY(!requireChild<SubtitleTimeEdit>(&next, "newTimeEdit")->isEnabled());
}

void TestPageDialogs::offsetClosedWritesNothing()
{
    GlobalSettings::instance()->setSetting(GlobalSettings::OffsetTimeMode, "0");
    GlobalSettings::instance()->setSetting(GlobalSettings::OffsetTimeTarget, "1");
    OffsetTimeDialog dialog(0);
    requireChild<QRadioButton>(&dialog, "offsetStartRadio")->setChecked(true);
    requireChild<QRadioButton>(&dialog, "offsetBetweenTagsRadio")->setChecked(true);
    // Both radio buttons differ from the stored values by now, so a dialog that saved on every
    // change would fail the comparisons below.
    click(&dialog, "closeButton");
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::OffsetTimeMode), QStringLiteral("0"));
    QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::OffsetTimeTarget), QStringLiteral("1"));
}

void TestPageDialogs::extendTime()
{
    ExtendTimeDialog dialog(5000);
    // The edit starts at 0 and not at the 5000 given to the constructor, so closing the dialog
    // reports no extension.
    QCOMPARE(requireChild<SubtitleTimeEdit>(&dialog, "timeEdit")->value(), 0);
    click(&dialog, "closeButton");
    QCOMPARE(dialog.time(), 0);
    ExtendTimeDialog accepted(5000);
    requireChild<SubtitleTimeEdit>(&accepted, "timeEdit")->setValue(2000);
    click(&accepted, "OkButton");
    QCOMPARE(accepted.time(), 2000);
}

void TestPageDialogs::insertMultiLines()
{
    // Set before the dialog is built, which shows it as 2500 ms in the duration edit.
    GlobalSettings::instance()->setSetting(GlobalSettings::BlankTimeValue, "00:00:02,500");
    InsertMultiLinesDialog dialog;
    QSpinBox *count = requireChild<QSpinBox>(&dialog, "lineCountEdit");
    QCOMPARE(count->value(), 3);
    QCOMPARE(count->minimum(), 1);
    QCOMPARE(count->maximum(), 999);
    SubtitleTimeEdit *duration = requireChild<SubtitleTimeEdit>(&dialog, "durationEdit");
    QCOMPARE(duration->value(), 2500);
    QVERIFY(!duration->isEnabled());
    QVERIFY(!dialog.fillOrder());
    QCheckBox *check = requireChild<QCheckBox>(&dialog, "setDurationCheck");
    check->setChecked(true);
    // The duration can be edited only while the check box is on; switching it off must lock the
    // edit again.
    QVERIFY(duration->isEnabled());
    check->setChecked(false);
    QVERIFY(!duration->isEnabled());
    count->setValue(5);
    requireChild<QRadioButton>(&dialog, "orderButton")->setChecked(true);
    click(&dialog, "okButton");
    QCOMPARE(dialog.lineCount(), 5);
    // needTimeDuration() tells whether the user asked for a duration. The duration itself remains
    // readable at 2500 when the answer is no, so a caller has to ask first.
    QVERIFY(!dialog.needTimeDuration());
    QCOMPARE(SubCtx::timeStringToMSecs(dialog.timeDuration()), 2500);
    QVERIFY(dialog.fillOrder());

    // An empty setting gives 1000 ms. A second dialog is needed because the first one took its
    // value when it was built.
    GlobalSettings::instance()->setSetting(GlobalSettings::BlankTimeValue, QString());
    InsertMultiLinesDialog plain;
    QCOMPARE(requireChild<SubtitleTimeEdit>(&plain, "durationEdit")->value(), 1000);
}

void TestPageDialogs::prependAppend()
{
    PrependAppendDialog dialog;
    QCOMPARE(dialog.mode(), 0);
    // The line break is part of the text to be prepended, and the comparison after OK shows that
    // it is not trimmed.
    requireChild<QPlainTextEdit>(&dialog, "transPrependEdit")->setPlainText("[\n");
    requireChild<QPlainTextEdit>(&dialog, "originalAppendEdit")->setPlainText(" !");
    requireChild<QRadioButton>(&dialog, "copyTransLeadingRadio")->setChecked(true);
    // Another mode locks the text fields but must not empty them: the texts typed before the
    // switch are still returned once addTextRadio is chosen again.
    QVERIFY(!requireChild<QFrame>(&dialog, "prependAppendFrame")->isEnabled());
    QCOMPARE(dialog.mode(), 2);
    requireChild<QRadioButton>(&dialog, "addTextRadio")->setChecked(true);
    QVERIFY(requireChild<QFrame>(&dialog, "prependAppendFrame")->isEnabled());
    click(&dialog, "okButton");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.translationPrepend(), QStringLiteral("[\n"));
    QCOMPARE(dialog.originalAppend(), QStringLiteral(" !"));
    QVERIFY(dialog.translationAppend().isEmpty());
}

void TestPageDialogs::split_data()
{
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QStringList>("pieces");
    // The original has four lines, of which the blank one is dropped and "  y " loses its spaces.
    // This leaves x, y and z against A and B C; pairing by position gives three pieces, the last
    // without a translation.
    QTest::newRow("paired by position") << "A\nB C" << "x\n\n  y \nz" << QStringList{"A|x", "B C|y", "|z"};
    // A line of spaces counts as blank, so two pieces remain and not three.
    QTest::newRow("original only") << "" << "one\n \ntwo" << QStringList{"|one", "|two"};
    QTest::newRow("translation only") << "甲\n乙" << "" << QStringList{"甲|", "乙|"};
}

void TestPageDialogs::split()
{
    QFETCH(QString, translation);
    QFETCH(QString, original);
    QFETCH(QStringList, pieces);
    // Fixed before the dialog is built, so a value left by another test plays no part.
    GlobalSettings::instance()->setSetting(GlobalSettings::SplitWhenEnter, "0");
    SplitSubtitleDialog dialog;
    dialog.setSubtitleText({translation, original});
    click(&dialog, "okButton");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QStringList got;
    // Each piece is joined as translation|original, so one list comparison covers the number,
    // order and sides of the pieces.
    for (const SubCtx::SubtitleText &piece : dialog.splittedSubtitleTexts())
        got.append(piece.translation + '|' + piece.original);
    QCOMPARE(got, pieces);
}

void TestPageDialogs::splitIgnoresBlankOk()
{
    SplitSubtitleDialog dialog;
    dialog.setSubtitleText({QString(), "text"});
    // With just one of the two texts present, the dialog offers this single edit, and its pieces
    // end up on the side that had text.
    QPlainTextEdit *edit = requireChild<QPlainTextEdit>(&dialog, "lonelyEdit");
    // Spaces and a line break give no piece, so OK must do nothing.
    edit->setPlainText("  \n ");
    // Stored as 1 while the check box is set to off, so it can be told exactly when the dialog
    // writes its choice.
    GlobalSettings::instance()->setSetting(GlobalSettings::SplitWhenEnter, "1");
    requireChild<QCheckBox>(&dialog, "enterSplitCheck")->setChecked(false);
    click(&dialog, "okButton");
    // 0 is also the value before any click. Together with the empty list and the unchanged setting
    // it shows that the click was not accepted.
    QCOMPARE(dialog.result(), 0);
    QVERIFY(dialog.splittedSubtitleTexts().isEmpty());
    QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::SplitWhenEnter), QStringLiteral("1"));
    edit->setPlainText("a\nb");
    click(&dialog, "okButton");
    QCOMPARE(dialog.splittedSubtitleTexts().size(), 2);
    QCOMPARE(dialog.splittedSubtitleTexts().first().original, QStringLiteral("a"));
    // Only the accepted OK stores the check box, so the setting turns to 0 here.
    QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::SplitWhenEnter), QStringLiteral("0"));
}

void TestPageDialogs::splitWhenEnter()
{
    GlobalSettings::instance()->setSetting(GlobalSettings::SplitWhenEnter, "1");
    SplitSubtitleDialog dialog;
    dialog.setSubtitleText({QString(), "hello world"});
    QPlainTextEdit *edit = requireChild<QPlainTextEdit>(&dialog, "lonelyEdit");
    QTextCursor cursor = edit->textCursor();
    // Position 5 is right after hello, with the space still to follow.
    cursor.setPosition(5);
    edit->setTextCursor(cursor);
    dialog.show();
    // The key has to reach the edit in a window that is really shown, so the test waits for it
    // before it sets the focus.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    // Keeps checking for a while, so the dialog may also be accepted a little after the key press.
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.splittedSubtitleTexts().size(), 2);
    // The text after the cursor is " world"; the leading space is trimmed as it is with typed
    // lines.
    QCOMPARE(dialog.splittedSubtitleTexts().at(1).original, QStringLiteral("world"));
}

// Each case has two lines and looks at the end of the first, since the gap is measured to the
// start of the line below. The new end is that start minus the gap, for example 1040 - 100 = 940.
void TestPageDialogs::rowSpacing_data()
{
    QTest::addColumn<int>("gap");
    QTest::addColumn<QList<int>>("times"); // start, end of each line
    QTest::addColumn<QList<int>>("newEnds"); // -1: unchanged
    QTest::addColumn<QString>("endText");
    QTest::addColumn<QString>("spacingText");
    QTest::newRow("40 ms apart, gap 100") << 100 << QList<int>{0, 1000, 1040, 2000} << QList<int>{940}
                                          << "00:00:01,000->00:00:00,940" << "40->100";
    // The distance is 1000 - 1500 = -500. An overlap of this size is closed by moving the end back
    // to 1000.
    QTest::newRow("gap 0 removes small overlap") << 0 << QList<int>{0, 1500, 1000, 2000} << QList<int>{1000}
                                                 << "00:00:01,500->00:00:01,000" << "-500->0";
    // At 1000 - 2500 = -1500 the overlap is too large to be adjusted, and the preview shows the
    // plain values without an arrow.
    QTest::newRow("overlap of 1500 left alone") << 100 << QList<int>{0, 2500, 1000, 3000} << QList<int>{-1}
                                                << "00:00:02,500" << "-1,500";
    // 1000 - 900 is exactly the gap, so a distance equal to it needs no change.
    QTest::newRow("exact gap unchanged") << 100 << QList<int>{0, 900, 1000, 2000} << QList<int>{-1}
                                         << "00:00:00,900" << "100";
    // 1080 - 100 would be 980, before the line's own start of 1000. The end stops at 1000, which
    // leaves a spacing of 80 and not the 100 asked for.
    QTest::newRow("never before its own start") << 100 << QList<int>{1000, 1050, 1080, 2000} << QList<int>{1000}
                                                << "00:00:01,050->00:00:01,000" << "30->80";
}

void TestPageDialogs::rowSpacing()
{
    QFETCH(int, gap);
    QFETCH(QList<int>, times);
    QFETCH(QList<int>, newEnds);
    QFETCH(QString, endText);
    QFETCH(QString, spacingText);
    SubtitleTableModel model;
    SubCtx::SubtitleData data;
    // The times are read in pairs, so i / 2 is the row number.
    for (int i = 0; i + 1 < times.size(); i += 2) {
        SubCtx::SubtitleDialog line;
        line.start = times.at(i);
        line.end = times.at(i + 1);
        line.text.original = QStringLiteral("line %1").arg(i / 2);
        data.dialogs.append(line);
    }
    model.load(data);
    RowSpacingAdjustDialog dialog(&model);
    // Raising the gap and lowering it again gives the marks of the lower one.
    requireChild<QSpinBox>(&dialog, "spacingSpin")->setValue(1000);
    requireChild<QSpinBox>(&dialog, "spacingSpin")->setValue(gap);
    const QList<QPair<int, SubCtx::SubtitleDialog>> pairs = dialog.modifiedDialogPairs();
    QList<int> ends;
    // Builds one entry per row, with -1 for a row that is missing from the pairs, so rows changed
    // by mistake show up as well as missed ones.
    for (int row = 0; row < newEnds.size(); ++row) {
        int end = -1;
        for (const auto &pair : pairs) {
            if (pair.first == row)
                end = pair.second.end;
        }
        ends.append(end);
    }
    QCOMPARE(ends, newEnds);
    QAbstractItemModel *preview = requireChild<QTableView>(&dialog, "subtitleTable")->model();
    QCOMPARE(preview->index(0, 2).data().toString(), endText);
    QCOMPARE(preview->index(0, 3).data().toString(), spacingText);
    // The count in the message must agree with the pairs the dialog hands out.
    QCOMPARE(requireChild<QLabel>(&dialog, "msgLabel")->text(), QStringLiteral("%1 row(s) modified").arg(pairs.size()));
    QCOMPARE(model.dialogData(0).end, times.at(1)); // the page's table is only read
}

void TestPageDialogs::rowSpacingOnlyModified()
{
    SubtitleTableModel model;
    SubCtx::SubtitleData data;
    for (int i = 0; i < 6; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 1000;
        // Odd rows end 10 ms before the next start, even rows 500 ms before it. The dialog's
        // initial gap lies between the two, so only odd rows are changed.
        line.end = i * 1000 + (i % 2 ? 990 : 500);
        data.dialogs.append(line);
    }
    model.load(data);
    RowSpacingAdjustDialog dialog(&model);
    QTableView *table = requireChild<QTableView>(&dialog, "subtitleTable");
    QCOMPARE(dialog.modifiedDialogPairs().size(), 2); // rows 1 and 3; row 5 is the last
    // The cast is needed for sourceRow(), which tells which row of the page's model a preview row
    // stands for.
    auto *preview = qobject_cast<RowSpacingPreviewModel *>(table->model());
    QVERIFY(preview);
    const auto shownRows = [&] {
        QList<int> shown;
        for (int row = 0; row < preview->rowCount(); ++row)
            shown.append(preview->sourceRow(row));
        return shown;
    };
    requireChild<QCheckBox>(&dialog, "onlyModifiedCheck")->setChecked(true);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(shownRows(), (QList<int>{1, 3}));
    // The cells follow the page's rows, not the preview's positions.
    QCOMPARE(preview->index(1, RowSpacingPreviewModel::IndexColumn).data(),
             model.index(3, SubtitleTableModel::IndexColumn).data());
    // Now the even rows with their 500 ms are too close as well, so row 0 appears while the filter
    // is still on. Row 5 stays out, as no line follows it.
    requireChild<QSpinBox>(&dialog, "spacingSpin")->setValue(600);
    QVERIFY(shownRows().contains(0));
    QVERIFY(!shownRows().contains(5));
    QCOMPARE(dialog.modifiedDialogPairs().size(), shownRows().size());
    requireChild<QCheckBox>(&dialog, "onlyModifiedCheck")->setChecked(false);
    QCOMPARE(shownRows().size(), 6);

    // A model without rows has no pairs to measure, and the message must still be filled in.
    SubtitleTableModel empty;
    RowSpacingAdjustDialog none(&empty);
    QCOMPARE(requireChild<QLabel>(&none, "msgLabel")->text(), QStringLiteral("0 row(s) modified"));
}

void TestPageDialogs::fpsDescription_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("text");
    // 1000 / 23.976 is about 41.7, which is rounded to 42; 29.97 gives 33.4 and so 33.
    QTest::newRow("23.976") << "23.976" << "Frame rate is 23.976 fps, the duration of a frame is 42 ms.";
    QTest::newRow("29.97") << "29.97" << "Frame rate is 29.970 fps, the duration of a frame is 33 ms.";
    QTest::newRow("60") << "60" << "Frame rate is 60.000 fps, the duration of a frame is 17 ms.";
    QTest::newRow("empty") << "" << "Frame rate is 25.000 fps, the duration of a frame is 40 ms.";
    // A rate out of range is treated like an empty one: both fall back to 25 fps, 40 ms for a
    // frame.
    QTest::newRow("too high") << "1001" << "Frame rate is 25.000 fps, the duration of a frame is 40 ms.";
}

void TestPageDialogs::fpsDescription()
{
    QFETCH(QString, rate);
    QFETCH(QString, text);
    QCOMPARE(RowSpacingAdjustDialog::fpsDescription(rate), text);
}

void TestPageDialogs::audioTracksOfProbe_data()
{
    QTest::addColumn<QString>("probe");
    QTest::addColumn<bool>("hasStreams");
    QTest::addColumn<QStringList>("texts");
    // The audio streams have the indexes 1 and 3 but become tracks 1 and 2, as the video and
    // subtitle streams between them are not counted.
    QTest::newRow("video, audio, subtitle, audio")
        << R"({"streams":[{"index":0,"codec_type":"video","codec_name":"h264"},
                          {"index":1,"codec_type":"audio","codec_name":"aac"},
                          {"index":2,"codec_type":"subtitle","codec_name":"ass"},
                          {"index":3,"codec_type":"audio","codec_name":"opus"}]})"
        << true << QStringList{"Audio track 1: aac", "Audio track 2: opus"};
    // The return value tells whether the probe lists streams, not whether it found audio: here it
    // is true with an empty list.
    QTest::newRow("video only") << R"({"streams":[{"codec_type":"video","codec_name":"vp9"}]})" << true
                                << QStringList();
    QTest::newRow("no streams") << R"({"streams":[]})" << false << QStringList();
    // Text that is not JSON must be handled like a probe without streams.
    QTest::newRow("a failure text") << "ffprobe: not found" << false << QStringList();
}

// The numbers count audio streams (the player's audio choice), not the
// streams' own indexes.
void TestPageDialogs::audioTracksOfProbe()
{
    QFETCH(QString, probe);
    QFETCH(bool, hasStreams);
    QFETCH(QStringList, texts);
    // The list starts with an old entry, so the size comparison fails if the function only
    // appends, even in the cases that return false.
    QList<QPair<QString, int>> tracks = {{QStringLiteral("stale"), 9}};
    QCOMPARE(PlayerControlDialog::audioTracksOfProbe(probe, &tracks), hasStreams);
    QCOMPARE(tracks.size(), texts.size());
    for (int i = 0; i < tracks.size(); ++i) {
        QCOMPARE(tracks.at(i).first, texts.at(i));
        QCOMPARE(tracks.at(i).second, i + 1);
    }
}

void TestPageDialogs::playerControl()
{
    PlayerControlDialog dialog;
    // The spies are connected after the constructor has run, so signals sent while the dialog is
    // being built are not counted.
    QSignalSpy time(&dialog, &PlayerControlDialog::timeUpdateChanged);
    QSignalSpy speed(&dialog, &PlayerControlDialog::speedChanged);
    QSignalSpy rotate(&dialog, &PlayerControlDialog::rotateChanged);
    QSignalSpy audio(&dialog, &PlayerControlDialog::audioTrackChanged);
    QSignalSpy subtitles(&dialog, &PlayerControlDialog::disableSubtitleRenderToggled);
    QComboBox *speeds = requireChild<QComboBox>(&dialog, "speedCombo");
    QCOMPARE(speeds->currentText(), QStringLiteral("1.0"));
    QCOMPARE(speeds->count(), 17);
    // The list has gaps: 4.0 is not offered, while 5.0 can be chosen below.
    QCOMPARE(speeds->findText("4.0"), -1);
    QVERIFY(time.isEmpty() && speed.isEmpty() && audio.isEmpty());

    requireChild<QCheckBox>(&dialog, "timeUpdateCheck")->setChecked(false);
    requireChild<QSpinBox>(&dialog, "timeUpdateIntervalSpin")->setValue(800);
    // Both widgets send the same signal with the full pair of values. Switching the check box off
    // reports the interval of 500 still in place, and the interval is reported even while the
    // updates are off.
    QCOMPARE(time.count(), 2);
    QCOMPARE(time.at(0), (QVariantList{false, 500}));
    QCOMPARE(time.at(1), (QVariantList{false, 800}));
    speeds->setCurrentText("5.0");
    QCOMPARE(speed.takeLast().at(0).toDouble(), 5.0);
    requireChild<QComboBox>(&dialog, "rotateCombo")->setCurrentText("270");
    QCOMPARE(rotate.takeLast().at(0).toInt(), 270);
    dialog.disableSubtitleRenderCheckBox()->setChecked(true);
    QCOMPARE(subtitles.takeLast().at(0).toBool(), true);

    dialog.loadAudioTracks({{"Audio track 1: aac", 1}, {"Audio track 2: ac3", 2}});
    // takeLast() also removes the entry, which leaves the spy empty for the count after the next
    // load.
    QCOMPARE(audio.takeLast().at(0).toInt(), 1);
    // Track 1 is chosen before and after, but it belongs to another list now. The 0 sent in
    // between makes sure that the change is noticed.
    dialog.loadAudioTracks({{"Audio track 1: opus", 1}});
    QCOMPARE(audio.count(), 2); // cleared (0), then the first track (1)
    QCOMPARE(audio.at(0).at(0).toInt(), 0);
    QCOMPARE(audio.at(1).at(0).toInt(), 1);
    dialog.clearAudioTracks();
    // Drops whatever the first clearing sent, so the spy shows only what the second one does on a
    // list that is already empty.
    audio.clear();
    dialog.clearAudioTracks();
    QVERIFY(audio.isEmpty());
}

QTEST_MAIN(TestPageDialogs)
#include "tst_pagedialogs.moc"
