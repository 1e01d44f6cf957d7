/*
 * Drives the subtitle page dialogs as a user would: it finds widgets by object name, changes them,
 * clicks a button and reads the result through the dialog's accessors. Defaults and remembered
 * choices go through the GlobalSettings singleton, which all the tests share, so a test that
 * depends on a stored default writes it before building the dialog. Some tests read the settings
 * back to see whether a button saved them.
 */
#include "Core/GlobalSettings.h"
#include "SubtitleEditPage/Dialogs/ExtendTimeDialog.h"
#include "SubtitleEditPage/Dialogs/InsertMultiLinesDialog.h"
#include "SubtitleEditPage/Dialogs/OffsetTimeDialog.h"
#include "SubtitleEditPage/Dialogs/PrependAppendDialog.h"
#include "SubtitleEditPage/Dialogs/SplitSubtitleDialog.h"
#include "Widgets/SubtitleTimeEdit.h"

#include <QCheckBox>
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
};

namespace {

// Looks up a widget by both type and object name. A miss ends the whole run through qFatal, so
// callers can use the pointer without a null check.
template <typename T>
T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

// Sends a mouse press and release to the button, so the dialog reacts through its normal signal
// path.
void click(QWidget *parent, const char *button)
{
    QTest::mouseClick(child<QPushButton>(parent, button), Qt::LeftButton);
}

} // namespace

void TestPageDialogs::offsetDefaults()
{
    GlobalSettings::instance()->setSetting(GlobalSettings::OffsetTimeMode, "0");
    // 7 matches none of the targets, so the dialog falls back to offsetCurrentRadio and
    // offsetType() gives 0.
    GlobalSettings::instance()->setSetting(GlobalSettings::OffsetTimeTarget, "7");
    OffsetTimeDialog dialog(10000);
    QVERIFY(child<QRadioButton>(&dialog, "newStartRadio")->isChecked());
    QVERIFY(child<QRadioButton>(&dialog, "offsetCurrentRadio")->isChecked());
    QCOMPARE(child<SubtitleTimeEdit>(&dialog, "newTimeEdit")->value(), 10000);
    // The offset field stays disabled while the new start time is the chosen mode.
    QVERIFY(!child<SubtitleTimeEdit>(&dialog, "offsetTimeEdit")->isEnabled());
    QVERIFY(child<SubtitleTimeEdit>(&dialog, "offsetTimeEdit")->isSignButtonVisible());
    QCOMPARE(dialog.newTime(), 10000);
    QCOMPARE(dialog.offsetType(), 0);
}

void TestPageDialogs::offsetRemembersChoice()
{
    {
        // The inner scope destroys this dialog before the next one is built, so the choice has to
        // come back from what Ok saved.
        OffsetTimeDialog dialog(0);
        child<QRadioButton>(&dialog, "offsetStartRadio")->setChecked(true);
        child<QRadioButton>(&dialog, "offsetAllRadio")->setChecked(true);
        child<SubtitleTimeEdit>(&dialog, "offsetTimeEdit")->setValue(-2500);
        click(&dialog, "OkButton");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.offsetMode(), 1);
        QCOMPARE(dialog.offsetType(), 2);
        // The sign must survive: -2500 is a negative offset in milliseconds.
        QCOMPARE(dialog.offsetTime(), -2500);
    }
    OffsetTimeDialog next(0);
    QVERIFY(child<QRadioButton>(&next, "offsetStartRadio")->isChecked());
    QVERIFY(child<QRadioButton>(&next, "offsetAllRadio")->isChecked());
    QVERIFY(!child<SubtitleTimeEdit>(&next, "newTimeEdit")->isEnabled());
}

void TestPageDialogs::offsetClosedWritesNothing()
{
    GlobalSettings::instance()->setSetting(GlobalSettings::OffsetTimeMode, "0");
    GlobalSettings::instance()->setSetting(GlobalSettings::OffsetTimeTarget, "1");
    OffsetTimeDialog dialog(0);
    child<QRadioButton>(&dialog, "offsetStartRadio")->setChecked(true);
    child<QRadioButton>(&dialog, "offsetBetweenTagsRadio")->setChecked(true);
    // Both radios now differ from the stored values. Closing must leave the settings at 0 and 1,
    // so changing a radio alone may not save anything.
    click(&dialog, "closeButton");
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::OffsetTimeMode), QStringLiteral("0"));
    QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::OffsetTimeTarget), QStringLiteral("1"));
}

void TestPageDialogs::extendTime()
{
    ExtendTimeDialog dialog(5000);
    // The 5000 given to the constructor is not the starting value; the field begins at 0.
    QCOMPARE(child<SubtitleTimeEdit>(&dialog, "timeEdit")->value(), 0);
    click(&dialog, "closeButton");
    QCOMPARE(dialog.time(), 0);
    ExtendTimeDialog accepted(5000);
    child<SubtitleTimeEdit>(&accepted, "timeEdit")->setValue(2000);
    click(&accepted, "OkButton");
    QCOMPARE(accepted.time(), 2000);
}

void TestPageDialogs::insertMultiLines()
{
    // Has to be stored before the dialog is built, since the duration field starts from it: 2
    // seconds and 500 milliseconds make 2500.
    GlobalSettings::instance()->setSetting(GlobalSettings::BlankTimeValue, "00:00:02,500");
    InsertMultiLinesDialog dialog;
    QSpinBox *count = child<QSpinBox>(&dialog, "lineCountEdit");
    QCOMPARE(count->value(), 3);
    QCOMPARE(count->minimum(), 1);
    QCOMPARE(count->maximum(), 999);
    SubtitleTimeEdit *duration = child<SubtitleTimeEdit>(&dialog, "durationEdit");
    QCOMPARE(duration->value(), 2500);
    QVERIFY(!duration->isEnabled());
    QVERIFY(!dialog.fillOrder());
    QCheckBox *check = child<QCheckBox>(&dialog, "setDurationCheck");
    check->setChecked(true);
    QVERIFY(duration->isEnabled());
    // Switched on and off again to show that the field follows the check box in both directions.
    check->setChecked(false);
    QVERIFY(!duration->isEnabled());
    count->setValue(5);
    child<QRadioButton>(&dialog, "orderButton")->setChecked(true);
    click(&dialog, "okButton");
    QCOMPARE(dialog.lineCount(), 5);
    QVERIFY(!dialog.needTimeDuration());
    // The duration text is filled in even when the box is unchecked, so callers must ask
    // needTimeDuration() before using it.
    QCOMPARE(SubCtx::timeStringToMSecs(dialog.timeDuration()), 2500);
    QVERIFY(dialog.fillOrder());

    // With no stored time to read, the duration field starts at 1000 milliseconds.
    GlobalSettings::instance()->setSetting(GlobalSettings::BlankTimeValue, QString());
    InsertMultiLinesDialog plain;
    QCOMPARE(child<SubtitleTimeEdit>(&plain, "durationEdit")->value(), 1000);
}

void TestPageDialogs::prependAppend()
{
    PrependAppendDialog dialog;
    QCOMPARE(dialog.mode(), 0);
    // The trailing line break is part of the text to prepend and must come back untrimmed, as must
    // the leading space in the next field.
    child<QPlainTextEdit>(&dialog, "transPrependEdit")->setPlainText("[\n");
    child<QPlainTextEdit>(&dialog, "originalAppendEdit")->setPlainText(" !");
    // Choosing a copy mode disables the text fields' frame. Going back to addTextRadio enables it
    // again, and the text entered earlier is still there when Ok is clicked.
    child<QRadioButton>(&dialog, "copyTransLeadingRadio")->setChecked(true);
    QVERIFY(!child<QFrame>(&dialog, "prependAppendFrame")->isEnabled());
    QCOMPARE(dialog.mode(), 2);
    child<QRadioButton>(&dialog, "addTextRadio")->setChecked(true);
    QVERIFY(child<QFrame>(&dialog, "prependAppendFrame")->isEnabled());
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
    // The original gives x, a blank line, y with spaces around it, and z. The blank line is
    // dropped and the rest trimmed before pairing, so y meets B C, and z is left with an empty
    // translation.
    QTest::newRow("paired by position") << "A\nB C" << "x\n\n  y \nz" << QStringList{"A|x", "B C|y", "|z"};
    // A line holding only a space counts as blank, so two pieces come out, not three.
    QTest::newRow("original only") << "" << "one\n \ntwo" << QStringList{"|one", "|two"};
    QTest::newRow("translation only") << "甲\n乙" << "" << QStringList{"甲|", "乙|"};
}

void TestPageDialogs::split()
{
    QFETCH(QString, translation);
    QFETCH(QString, original);
    QFETCH(QStringList, pieces);
    GlobalSettings::instance()->setSetting(GlobalSettings::SplitWhenEnter, "0");
    SplitSubtitleDialog dialog;
    dialog.setSubtitleText({translation, original});
    click(&dialog, "okButton");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QStringList got;
    // Each piece is flattened to translation|original, so one list comparison checks the count,
    // the order and the pairing.
    for (const SubCtx::SubtitleText &piece : dialog.splittedSubtitleTexts())
        got.append(piece.translation + '|' + piece.original);
    QCOMPARE(got, pieces);
}

void TestPageDialogs::splitIgnoresBlankOk()
{
    SplitSubtitleDialog dialog;
    dialog.setSubtitleText({QString(), "text"});
    // With only one of the two texts filled in, the text is edited in lonelyEdit.
    QPlainTextEdit *edit = child<QPlainTextEdit>(&dialog, "lonelyEdit");
    edit->setPlainText("  \n ");
    // The stored value and the check box are made to disagree, so any write by the dialog shows up
    // in the setting.
    GlobalSettings::instance()->setSetting(GlobalSettings::SplitWhenEnter, "1");
    child<QCheckBox>(&dialog, "enterSplitCheck")->setChecked(false);
    click(&dialog, "okButton");
    // 0 is the result of a dialog that was not accepted: Ok on blank text yields no pieces and
    // leaves the setting at 1.
    QCOMPARE(dialog.result(), 0);
    QVERIFY(dialog.splittedSubtitleTexts().isEmpty());
    QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::SplitWhenEnter), QStringLiteral("1"));
    // The same dialog still works after the ignored click. This time Ok splits the text and also
    // saves the unchecked box as 0.
    edit->setPlainText("a\nb");
    click(&dialog, "okButton");
    QCOMPARE(dialog.splittedSubtitleTexts().size(), 2);
    QCOMPARE(dialog.splittedSubtitleTexts().first().original, QStringLiteral("a"));
    QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::SplitWhenEnter), QStringLiteral("0"));
}

void TestPageDialogs::splitWhenEnter()
{
    // Stored before construction so that the dialog starts with splitting on Enter switched on.
    GlobalSettings::instance()->setSetting(GlobalSettings::SplitWhenEnter, "1");
    SplitSubtitleDialog dialog;
    dialog.setSubtitleText({QString(), "hello world"});
    QPlainTextEdit *edit = child<QPlainTextEdit>(&dialog, "lonelyEdit");
    QTextCursor cursor = edit->textCursor();
    // Position 5 lies right after hello, so Return divides the text into hello and a second part
    // that begins with a space.
    cursor.setPosition(5);
    edit->setTextCursor(cursor);
    dialog.show();
    // The window must be on screen before the editor is given focus and the key is sent.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    // Polls the result instead of reading it once, so the dialog may also accept a little after
    // the key press.
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.splittedSubtitleTexts().size(), 2);
    // The space before world is trimmed, as in the split() cases.
    QCOMPARE(dialog.splittedSubtitleTexts().at(1).original, QStringLiteral("world"));
}

QTEST_MAIN(TestPageDialogs)
#include "tst_pagedialogs.moc"
