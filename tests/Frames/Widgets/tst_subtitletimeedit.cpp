/*
 * Tests SubtitleTimeEdit, a line edit that shows a time as hh:mm:ss plus a fraction and keeps the
 * sign on a separate button. Data tables cover showing, reading, overtyping, stepping and pasting,
 * and their format column is 0 for milliseconds after a comma and 1 for centiseconds after a
 * point. Key tests set the format, the text and the cursor in that order, send keys, and then
 * compare both the text and the cursor. The remaining tests cover the wheel, the sign button,
 * input methods, signals, the context menu and which keys reach the parent.
 */
#include "Widgets/SubtitleTimeEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

Q_DECLARE_METATYPE(QList<int>)

class TestSubtitleTimeEdit : public QObject
{
    Q_OBJECT

private slots:
    void showsAndReadsValues_data();
    void showsAndReadsValues();
    void readsTypedTexts_data();
    void readsTypedTexts();
    void overtypeKeys_data();
    void overtypeKeys();
    void wheelSteps();
    void pasting_data();
    void pasting();
    void signButton();
    void formatSwitchKeepsValue();
    void modifiersAndEventTravel();
    void committedInputMethodText();
    void valueChangedOnlyOnRealChange();
    void contextMenu();
};

// Key codes for a row of typed keys: digits as characters, other keys by name.
static void typeKeys(QWidget *widget, const QString &keys)
{
    // A space separates the tokens: "CA 00:00:05,000" is Ctrl+A followed by twelve single
    // characters. A token that is not one of the names is typed character by character.
    for (const QString &key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (key == QLatin1String("BS"))
            QTest::keyClick(widget, Qt::Key_Backspace);
        else if (key == QLatin1String("SP"))
            QTest::keyClick(widget, Qt::Key_Space);
        else if (key == QLatin1String("UP"))
            QTest::keyClick(widget, Qt::Key_Up);
        else if (key == QLatin1String("DOWN"))
            QTest::keyClick(widget, Qt::Key_Down);
        else if (key == QLatin1String("CA"))
            QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        else
            // Separators are typed as a user types them (and do nothing).
            for (QChar c : key) {
                // Digits go out by key code, for example Key_0 + 5 for "5".
                if (c.isDigit())
                    QTest::keyClick(widget, Qt::Key(Qt::Key_0 + c.digitValue()));
                else
                    QTest::keyClick(widget, c.toLatin1());
            }
    }
}

void TestSubtitleTimeEdit::showsAndReadsValues_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<int>("readBack");

    QTest::newRow("zero") << 0 << 0 << "00:00:00,000" << "+" << 0;
    // The text shows the amount without a sign. The minus is carried by the button's text, and
    // value() puts the two together again.
    QTest::newRow("negative") << 0 << -1500 << "00:00:01,500" << "-" << -1500;
    QTest::newRow("negative centiseconds") << 1 << -1500 << "00:00:01.50" << "-" << -1500;
    // The last digit is cut and not rounded: 1505 shows as 01.50 and reads back as 1500.
    QTest::newRow("centiseconds truncate") << 1 << 1505 << "00:00:01.50" << "+" << 1500;
    QTest::newRow("last time of a day") << 0 << 86399999 << "23:59:59,999" << "+" << 86399999;
    QTest::newRow("24 hours") << 0 << 86400000 << "24:00:00,000" << "+" << 86400000;
    // 90061001 is 25 hours (90000000), one minute (60000), one second (1000) and 1 millisecond.
    // Hours do not wrap at 24.
    QTest::newRow("25 hours negative") << 0 << -90061001 << "25:01:01,001" << "-" << -90061001;
    QTest::newRow("99 hours") << 0 << 359999999 << "99:59:59,999" << "+" << 359999999;
    QTest::newRow("99 hours centiseconds") << 1 << 359999990 << "99:59:59.99" << "+" << 359999990;
    // 360000000 is exactly 100 hours, which two hour digits cannot hold. The text becomes empty
    // and the value reads as 0.
    QTest::newRow("100 hours cannot show") << 0 << 360000000 << "" << "+" << 0;
    // The negation of the smallest int does not fit into an int. The text is empty again, yet the
    // button still shows the minus.
    QTest::newRow("smallest int") << 0 << std::numeric_limits<int>::min() << "" << "-" << 0;
}

void TestSubtitleTimeEdit::showsAndReadsValues()
{
    QFETCH(int, format);
    QFETCH(int, ms);
    QFETCH(QString, text);
    QFETCH(QString, sign);
    QFETCH(int, readBack);

    SubtitleTimeEdit edit;
    edit.setFormat(SubtitleTimeEdit::Format(format));
    edit.setValue(ms);
    QCOMPARE(edit.text(), text);
    // The button exists and holds the sign even while it is hidden, which is its state in a new
    // edit.
    QCOMPARE(edit.findChild<QPushButton *>()->text(), sign);
    if (!text.isEmpty())
        QCOMPARE(edit.value(), readBack);
    else
        QCOMPARE(edit.value(), 0);
}

void TestSubtitleTimeEdit::readsTypedTexts_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ms");

    QTest::newRow("empty") << 0 << "" << 0;
    // A field outside its range makes the whole text read as 0. It is not carried over into the
    // next field.
    QTest::newRow("minutes out of range") << 0 << "00:60:00,000" << 0;
    QTest::newRow("seconds out of range") << 0 << "00:00:60,000" << 0;
    QTest::newRow("three hour digits") << 0 << "100:00:00,000" << 0;
    QTest::newRow("46 hours") << 0 << "46:00:00,000" << 165600000;
    // The millisecond format insists on a comma, while the centisecond format in the next row
    // takes a comma as well.
    QTest::newRow("point in millisecond format") << 0 << "00:00:01.500" << 0;
    QTest::newRow("any separator in centisecond format") << 1 << "00:00:01,50" << 1500;
    // A time is found inside other text here. Pasting is stricter and refuses the same kind of
    // input.
    QTest::newRow("text around") << 0 << "at 00:00:02,000 ms" << 2000;
    QTest::newRow("padded by typing") << 0 << "12:3" << 0;
}

void TestSubtitleTimeEdit::readsTypedTexts()
{
    QFETCH(int, format);
    QFETCH(QString, text);
    QFETCH(int, ms);

    SubtitleTimeEdit edit;
    edit.setFormat(SubtitleTimeEdit::Format(format));
    edit.setText(text);
    QCOMPARE(edit.value(), ms);
}

void TestSubtitleTimeEdit::overtypeKeys_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursorAfter");

    // A digit replaces the character at the cursor, and the cursor moves on, so the length of the
    // text stays the same.
    QTest::newRow("hour tens") << 0 << "14:00:00,000" << 0 << "2" << "24:00:00,000" << 1;
    // After the second hour digit the cursor lands on 3 and not 2, because it steps over the
    // colon.
    QTest::newRow("hour tens and units to 25") << 0 << "14:00:00,000" << 0 << "2 5" << "25:00:00,000" << 3;
    QTest::newRow("hour tens 9") << 0 << "14:00:00,000" << 0 << "9" << "94:00:00,000" << 1;
    QTest::newRow("whole time") << 0 << "00:00:00,000" << 0 << "0 1 2 3 4 5 6 7 8"
                                << "01:23:45,678" << 12;
    // A minute tens digit above 5 is refused. The text stays, but the cursor still moves on from 3
    // to 4.
    QTest::newRow("refused minute tens") << 0 << "00:12:00,000" << 3 << "7" << "00:12:00,000" << 4;
    QTest::newRow("refused second tens") << 0 << "00:00:34,000" << 6 << "6" << "00:00:34,000" << 7;
    // At 2 the cursor stands before the colon, so the digit is meant for the minute tens at 3.
    // There 9 is refused, and the cursor ends at 4.
    QTest::newRow("before a separator") << 0 << "00:00:00,000" << 2 << "9" << "00:00:00,000" << 4;
    QTest::newRow("at the end") << 0 << "00:00:00,000" << 12 << "9" << "00:00:00,000" << 12;
    QTest::newRow("centisecond end refuses") << 1 << "00:00:00.00" << 11 << "9" << "00:00:00.00" << 11;
    QTest::newRow("centiseconds") << 1 << "00:00:00.00" << 9 << "4 2" << "00:00:00.42" << 11;
    // A space moves by one position without changing anything, colons included: 0, 1, 2, 3. The 5
    // then lands in the minute tens.
    QTest::newRow("space moves right") << 0 << "00:00:00,000" << 0 << "SP SP SP 5" << "00:50:00,000" << 4;
    // The character before position 9 is the comma. It is kept, and the cursor just moves back
    // over it.
    QTest::newRow("backspace keeps separator") << 0 << "00:00:01,500" << 9 << "BS" << "00:00:01,500" << 8;
    // Before position 10 stands the 5. It becomes 0 instead of being removed, so the fields keep
    // their width.
    QTest::newRow("backspace zeroes") << 0 << "00:00:01,500" << 10 << "BS" << "00:00:01,000" << 9;
    QTest::newRow("backspace at start") << 0 << "11:00:01,500" << 0 << "BS" << "11:00:01,500" << 0;
    // Ctrl+A selects the field; digits start at the selection's start.
    QTest::newRow("select all, then a whole time") << 0 << "00:00:01,500" << 7 << "CA 00:00:05,000"
                                                 << "00:00:05,000" << 12;
    QTest::newRow("select all, centiseconds") << 1 << "01:02:03.45" << 11 << "CA 00:00:05.00" << "00:00:05.00" << 11;
    // A digit typed over a full selection replaces the first character alone, so 12:34:56,789
    // becomes 02:34:56,789.
    QTest::newRow("select all, one digit") << 0 << "12:34:56,789" << 12 << "CA 0" << "02:34:56,789" << 1;
    // Without a time to overtype, the digits simply build up the text, which need not be a
    // complete time.
    QTest::newRow("empty text is padded") << 0 << "" << 0 << "1 2" << "12" << 2;
    // Stepping: the cursor stays in its field.
    QTest::newRow("hours up past 23") << 0 << "23:59:59,999" << 0 << "UP" << "24:59:59,999" << 0;
    QTest::newRow("hours stop at 99") << 0 << "99:00:00,000" << 1 << "UP" << "99:00:00,000" << 1;
    // Position 2, right behind the hour digits, still belongs to the hours.
    QTest::newRow("hours keep 46 going down") << 0 << "46:00:00,000" << 2 << "DOWN" << "45:00:00,000" << 2;
    // Stepping down at 0 does nothing, and the same holds for stepping up at the top of a field.
    // Neighbouring fields are never touched.
    QTest::newRow("hours stop at 0") << 0 << "00:10:00,000" << 0 << "DOWN" << "00:10:00,000" << 0;
    QTest::newRow("minutes no carry") << 0 << "00:59:00,000" << 4 << "UP" << "00:59:00,000" << 4;
    // Within a field the step works on the whole number, so two steps take 09 to 11.
    QTest::newRow("seconds") << 0 << "00:00:09,000" << 8 << "UP UP" << "00:00:11,000" << 8;
    QTest::newRow("milliseconds no carry") << 0 << "00:00:00,999" << 11 << "UP" << "00:00:00,999" << 11;
    QTest::newRow("milliseconds down") << 0 << "00:00:01,000" << 9 << "DOWN" << "00:00:01,000" << 9;
    QTest::newRow("milliseconds up") << 0 << "00:00:01,009" << 12 << "UP" << "00:00:01,010" << 12;
    QTest::newRow("centiseconds stop at 99") << 1 << "00:00:00.99" << 10 << "UP" << "00:00:00.99" << 10;
    QTest::newRow("centiseconds") << 1 << "00:00:00.09" << 10 << "UP" << "00:00:00.10" << 10;
}

void TestSubtitleTimeEdit::overtypeKeys()
{
    QFETCH(int, format);
    QFETCH(QString, start);
    QFETCH(int, cursor);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, cursorAfter);

    SubtitleTimeEdit edit;
    edit.setFormat(SubtitleTimeEdit::Format(format));
    // The format comes first because the text is meant for it, and the cursor last because its
    // position refers to this text.
    edit.setText(start);
    edit.setCursorPosition(cursor);
    typeKeys(&edit, keys);
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.cursorPosition(), cursorAfter);
}

void TestSubtitleTimeEdit::wheelSteps()
{
    SubtitleTimeEdit edit;
    // 61000 is 00:01:01,000, and position 4 lies in the minutes, the field the wheel has to step.
    edit.setValue(61000);
    edit.setCursorPosition(4);
    const QPointF at(5, 5);
    // An angle of 120 is one notch of a usual mouse wheel. It counts as one step up, from 1 minute
    // to 2.
    QWheelEvent forward(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&edit, &forward);
    QCOMPARE(edit.text(), QStringLiteral("00:02:01,000"));
    QWheelEvent backward(at, at, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&edit, &backward);
    // The same event is sent a second time, so the minutes go down from 2 to 0.
    QApplication::sendEvent(&edit, &backward);
    QCOMPARE(edit.text(), QStringLiteral("00:00:01,000"));
}

// The edit starts at 7000 or -7000. A row that expects 7000 therefore describes a paste that is
// refused and leaves the old time.
void TestSubtitleTimeEdit::pasting_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("negative");
    QTest::addColumn<int>("ms");

    QTest::newRow("time") << "00:01:02,500" << false << 62500;
    // The clipboard text has no sign of its own, so the sign already on the button applies to the
    // pasted time.
    QTest::newRow("time keeps the minus sign") << "00:01:02,500" << true << -62500;
    QTest::newRow("point separator") << "01:00:00.250" << false << 3600250;
    // The fraction is read as a plain number of milliseconds: "5" means 5 and not 500, which gives
    // 1005.
    QTest::newRow("milliseconds without leading zeros") << "00:00:01,5" << false << 1005;
    QTest::newRow("30 hours") << "30:00:00,000" << false << 108000000;
    QTest::newRow("24 hours") << "24:00:00,000" << false << 86400000;
    QTest::newRow("words around") << "at 00:01:02,500 ms" << false << 7000;
    QTest::newRow("no fraction") << "00:01:02" << false << 7000;
    QTest::newRow("seconds out of range") << "00:01:62,000" << false << 7000;
    QTest::newRow("one hour digit") << "1:01:02,000" << false << 7000;
    QTest::newRow("not a time") << "hello" << false << 7000;
    QTest::newRow("empty") << "" << false << 7000;
}

void TestSubtitleTimeEdit::pasting()
{
    QFETCH(QString, clipboard);
    QFETCH(bool, negative);
    QFETCH(int, ms);

    SubtitleTimeEdit edit;
    edit.setValue(negative ? -7000 : 7000);
    edit.setCursorPosition(5);
    QApplication::clipboard()->setText(clipboard);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.value(), negative ? -qAbs(ms) : ms);
    // An accepted paste puts the cursor at the start. It stood at 5 before, so the move can be
    // told apart from no change.
    if (ms != 7000)
        QCOMPARE(edit.cursorPosition(), 0);
}

void TestSubtitleTimeEdit::signButton()
{
    SubtitleTimeEdit edit;
    QVERIFY(!edit.isSignButtonVisible());
    edit.setSignButtonVisible(true);
    QVERIFY(edit.isSignButtonVisible());
    edit.setValue(2000);
    // Attached after setValue(2000), so that just the clicks could add to the count.
    QSignalSpy changed(&edit, &SubtitleTimeEdit::valueChanged);
    auto *button = edit.findChild<QPushButton *>();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(edit.value(), -2000);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(edit.value(), 2000);
    // Clicking the sign changes value() but emits no valueChanged. Code that follows the value by
    // this signal does not learn of the new sign.
    QCOMPARE(changed.count(), 0);

    // Hidden or not, the button's text is the sign.
    edit.setSignButtonVisible(false);
    edit.setValue(-5);
    QCOMPARE(edit.value(), -5);

    edit.resize(120, 30);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // For a height of 30 the button is a square of 30 - 2 * 3 = 24, with 3 pixels left free at the
    // top, bottom and left. The geometry is kept up even though the button is hidden.
    QCOMPARE(button->geometry(), QRect(3, 3, 24, 24));
}

void TestSubtitleTimeEdit::formatSwitchKeepsValue()
{
    SubtitleTimeEdit edit;
    // 3723456 is 1 hour (3600000), 2 minutes (120000), 3 seconds (3000) and 456 milliseconds.
    edit.setValue(-3723456);
    edit.setFormat(SubtitleTimeEdit::CentisecondFormat);
    QCOMPARE(edit.text(), QStringLiteral("01:02:03.45"));
    QCOMPARE(edit.value(), -3723450);
    // The text itself holds the value, so the digit lost in the centisecond format does not come
    // back: 456 became 45 and is now 450.
    edit.setFormat(SubtitleTimeEdit::MillisecondFormat);
    QCOMPARE(edit.text(), QStringLiteral("01:02:03,450"));
    edit.reset();
    // reset() also clears the minus, or the sign would carry over to the next time.
    QCOMPARE(edit.value(), 0);
    QCOMPARE(edit.text(), QStringLiteral("00:00:00,000"));
}

// A parent that records which keys travel past the edit.
class KeyRecorder : public QWidget
{
public:
    QList<int> keys;

protected:
    // Qt passes a key event on to the parent when the child leaves it unaccepted. What is recorded
    // here is therefore what the edit let through.
    void keyPressEvent(QKeyEvent *event) override { keys.append(event->key()); }
};

void TestSubtitleTimeEdit::modifiersAndEventTravel()
{
    KeyRecorder parent;
    auto *edit = new SubtitleTimeEdit(&parent);
    edit->setValue(1000);
    edit->setCursorPosition(0);

    QTest::keyClick(edit, Qt::Key_5, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_5, Qt::AltModifier);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    // None of the three keys changes the text. Shift and Alt keep the digit from being typed,
    // although the plain key would be.
    QCOMPARE(edit->text(), QStringLiteral("00:00:01,000"));

    // Qt reports the keypad as a modifier flag, but it must not block the digit as Shift or Alt
    // does.
    QTest::keyClick(edit, Qt::Key_1, Qt::KeypadModifier);
    QCOMPARE(edit->text(), QStringLiteral("10:00:01,000"));
    QTest::keyClick(edit, Qt::Key_A);
    QCOMPARE(edit->text(), QStringLiteral("10:00:01,000"));
    QTest::keyClick(edit, Qt::Key_End);
    QCOMPARE(edit->cursorPosition(), 12);
    QTest::keyClick(edit, Qt::Key_Left);
    QCOMPARE(edit->cursorPosition(), 11);

    // Keys without modifiers travel on to the page; Ctrl ones stay.
    QCOMPARE(parent.keys, (QList<int>{Qt::Key_1, Qt::Key_A, Qt::Key_End, Qt::Key_Left}));

    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("10:00:01,000"));
}

void TestSubtitleTimeEdit::committedInputMethodText()
{
    SubtitleTimeEdit edit;
    QVERIFY(!edit.testAttribute(Qt::WA_InputMethodEnabled));
    edit.setValue(0);
    edit.setCursorPosition(3);
    QInputMethodEvent digit;
    // The first character of the committed text decides. The 4 is typed like a key at the minute
    // tens and the x is dropped, while "x4" below has no effect at all.
    digit.setCommitString(QStringLiteral("4x"));
    QApplication::sendEvent(&edit, &digit);
    QCOMPARE(edit.text(), QStringLiteral("00:40:00,000"));
    QCOMPARE(edit.cursorPosition(), 4);
    QInputMethodEvent letter;
    letter.setCommitString(QStringLiteral("x4"));
    QApplication::sendEvent(&edit, &letter);
    QCOMPARE(edit.text(), QStringLiteral("00:40:00,000"));
}

void TestSubtitleTimeEdit::valueChangedOnlyOnRealChange()
{
    SubtitleTimeEdit edit;
    QSignalSpy changed(&edit, &SubtitleTimeEdit::valueChanged);
    // A new edit already stands at 0, so setting 0 is no change.
    edit.setValue(0);
    QCOMPARE(changed.count(), 0);
    edit.setValue(1);
    QCOMPARE(changed.count(), 1);
    edit.setCursorPosition(3);
    // Position 3 is the minute tens, where 7 is not allowed. The cursor moves to 4, and the Up key
    // below then raises the minutes.
    QTest::keyClick(&edit, Qt::Key_7); // refused: nothing changes
    QCOMPARE(changed.count(), 1);
    QTest::keyClick(&edit, Qt::Key_Up);
    QCOMPARE(changed.count(), 2);
}

void TestSubtitleTimeEdit::contextMenu()
{
    SubtitleTimeEdit edit;
    edit.resize(150, 30);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setValue(1000);
    QApplication::clipboard()->setText(QStringLiteral("00:00:05,000"));

    QStringList entries;
    QPointer<QMenu> shown;
    // Queued before the event is sent, because the menu runs its own event loop inside
    // sendEvent(). The entries are compared right after that call, so this code has to run while
    // the menu is still open.
    QTimer::singleShot(0, this, [&] {
        shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!shown)
            return;
        for (QAction *action : shown->actions()) {
            // The text of an action can carry its shortcut after a tab. Only the part before the
            // tab is kept.
            if (!action->isSeparator())
                entries << action->text().section(QLatin1Char('\t'), 0, 0);
        }
        // A second pass, so that the list of entries is complete before a paste changes the edit.
        for (QAction *action : shown->actions()) {
            if (action->text().startsWith(QStringLiteral("&Paste")))
                action->trigger();
        }
        // Closing the menu lets sendEvent() return. Without it the test would hang in the menu.
        shown->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&edit, &event);
    QCOMPARE(entries, (QStringList{"&Copy", "&Paste", "Select All"}));
    // The clipboard held 00:00:05,000, so the triggered entry did a real paste over the 1000 set
    // before.
    QCOMPARE(edit.value(), 5000);
    QTRY_VERIFY(shown.isNull()); // the menu deleted itself
}

QTEST_MAIN(TestSubtitleTimeEdit)
#include "tst_subtitletimeedit.moc"
