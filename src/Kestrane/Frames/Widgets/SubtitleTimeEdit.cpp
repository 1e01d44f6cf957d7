/*
 * Edits a signed time as text of fixed columns: hours at 0, minutes at 3, seconds at 6 and the
 * fraction at 9. The sign is not in the text but on a button inside the field. Keys, wheel, paste
 * and setValue all end in setText, which emits valueChanged, and value() reads the time back from
 * the text and the button. Edits overwrite characters in place, because an inserted or deleted one
 * would shift the columns the other methods count on.
 */
#include "Widgets/SubtitleTimeEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QWheelEvent>

namespace {

// Two hour digits are all the field holds, so 99:59:59,999 is the largest
// time it can show.
constexpr int MaxHours = 99;
constexpr qint64 HourMs = 3600000;

const QString PlusSign = QStringLiteral("+");
const QString MinusSign = QStringLiteral("-");

// Takes both fraction marks whatever the format, so eraseBackward need not ask which one is in
// use.
bool isSeparator(QChar c)
{
    return c == QLatin1Char(':') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

// Writes one character at pos, padding a shorter text with spaces up to it.
void writeAt(QString &text, int pos, QChar c)
{
    if (text.size() <= pos) {
        text = text.leftJustified(pos, QLatin1Char(' '));
        text.append(c);
    } else {
        text[pos] = c;
    }
}

} // namespace

SubtitleTimeEdit::SubtitleTimeEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // Typing goes through the overtype rules; composed input would bypass them.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAlignment(Qt::AlignCenter);

    // The button's text is the one record of the sign; value() reads it even while the button is
    // hidden.
    m_signButton = new QPushButton(PlusSign, this);
    m_signButton->setObjectName(QStringLiteral("signButton"));
    m_signButton->hide();
    // Without this the button would inherit the text cursor of the line edit.
    m_signButton->setCursor(Qt::ArrowCursor);
    connect(m_signButton, &QPushButton::clicked, this, [this] {
        m_signButton->setText(m_signButton->text() == PlusSign ? MinusSign : PlusSign);
    });

    // Must follow the button's creation, since setValue writes the sign to it.
    setValue(0);
}

// In millisecond format "01:02:03,450" gives ((1 * 60 + 2) * 60 + 3) * 1000 + 450 = 3723450,
// negated under a minus sign. Text that does not match or is out of range gives 0, so a caller
// cannot tell it from a real zero time.
int SubtitleTimeEdit::value() const
{
    static const QRegularExpression millisecondPattern(QStringLiteral("(\\d+):(\\d+):(\\d+),(\\d+)"));
    static const QRegularExpression centisecondPattern(QStringLiteral("(\\d+):(\\d+):(\\d+).(\\d+)"));
    const int sign = m_signButton->text() == PlusSign ? 1 : -1;

    const QRegularExpressionMatch match =
        (m_format == MillisecondFormat ? millisecondPattern : centisecondPattern).match(text());
    if (!match.hasMatch())
        return 0;
    bool okHours = false, okMinutes = false, okSeconds = false, okFraction = false;
    const int hours = match.captured(1).toInt(&okHours);
    const int minutes = match.captured(2).toInt(&okMinutes);
    const int seconds = match.captured(3).toInt(&okSeconds);
    int ms = match.captured(4).toInt(&okFraction);
    // Two digits are hundredths of a second: "45" becomes 450 ms.
    if (m_format == CentisecondFormat)
        ms *= 10;
    if (!okHours || !okMinutes || !okSeconds || !okFraction || hours > MaxHours || minutes > 59
        || seconds > 59 || ms > 999)
        return 0;
    return sign * (((hours * 60 + minutes) * 60 + seconds) * 1000 + ms);
}

void SubtitleTimeEdit::setValue(int ms)
{
    // The sign is set before the text, so a receiver of valueChanged that calls value() already
    // gets the new sign.
    m_signButton->setText(ms < 0 ? MinusSign : PlusSign);
    // Widened before the negation, because the smallest int has no positive counterpart in int.
    const qint64 absMs = ms < 0 ? -qint64(ms) : qint64(ms);
    // The limit is 100 hours, 360000000 ms. 359999999 still shows as 99:59:59 with its fraction;
    // from the limit on, -1 makes showAbsolute blank the field, which value() reads as 0.
    showAbsolute(absMs >= (MaxHours + 1) * HourMs ? -1 : int(absMs));
}

void SubtitleTimeEdit::reset()
{
    setValue(0);
}

SubtitleTimeEdit::Format SubtitleTimeEdit::format() const
{
    return m_format;
}

void SubtitleTimeEdit::setFormat(Format format)
{
    // Read before m_format changes, because value() parses by the current format. Going to
    // hundredths drops the last digit: 1234 ms becomes "00:00:01.23", which reads back as 1230.
    // Unreadable text becomes a zero time.
    const int ms = value();
    m_format = format;
    setValue(ms);
}

void SubtitleTimeEdit::setSignButtonVisible(bool visible)
{
    m_signButton->setVisible(visible);
}

bool SubtitleTimeEdit::isSignButtonVisible() const
{
    // Asks for the button's own hidden flag, so the answer is right even while the field itself is
    // not on screen.
    return !m_signButton->isHidden();
}

// QLineEdit::setText is not virtual, so a call through a QLineEdit pointer skips the signal. Equal
// text returns early, without a signal or a cursor move. Otherwise the base call puts the cursor
// at the end, which is why the editing methods set the cursor after calling this.
void SubtitleTimeEdit::setText(const QString &text)
{
    if (text == QLineEdit::text())
        return;
    QLineEdit::setText(text);
    emit valueChanged();
}

void SubtitleTimeEdit::paste()
{
    // A time with two hour digits somewhere in the text, and then the whole
    // text read as h:m:s,z or h:m:s.z, so a time with words around it is refused.
    static const QRegularExpression containsTime(QStringLiteral(
        "[0-9][0-9]:[0-5]{0,1}[0-9]:[0-5]{0,1}[0-9][.,]{0,1}[0-9]{0,3}"));
    static const QRegularExpression wholeTime(QStringLiteral(
        "^([0-9]{1,2}):([0-9]{1,2}):([0-9]{1,2})[,.]([0-9]{1,3})$"));

    const QString clip = QApplication::clipboard()->text();
    if (clip.isEmpty() || !containsTime.match(clip).hasMatch())
        return;
    const QRegularExpressionMatch match = wholeTime.match(clip);
    if (!match.hasMatch())
        return;
    const int hours = match.captured(1).toInt();
    const int minutes = match.captured(2).toInt();
    const int seconds = match.captured(3).toInt();
    const int ms = match.captured(4).toInt();
    // Hours need no test: the pattern allows two digits, so 99 is the most they can be.
    if (minutes > 59 || seconds > 59)
        return;
    // The sign button keeps the sign the field had.
    showAbsolute(((hours * 60 + minutes) * 60 + seconds) * 1000 + ms);
    // The next digit typed then replaces the tens of the hours.
    setCursorPosition(0);
}

// Steps the field that holds the text cursor, not the one under the mouse, by one per event
// however far the wheel turned. Accepting the event keeps the parent from scrolling as well.
void SubtitleTimeEdit::wheelEvent(QWheelEvent *event)
{
    stepField(event->angleDelta().y() > 0 ? 1 : -1);
    event->accept();
}

// QLineEdit's own handler gets just the four cursor keys, since its other editing keys would
// insert or delete characters. Letters, Delete, cut, undo and combinations with Shift change
// nothing here.
void SubtitleTimeEdit::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::NoModifier || modifiers == Qt::KeypadModifier) {
        const int key = event->key();
        if (key >= Qt::Key_0 && key <= Qt::Key_9) {
            enterDigit(QChar('0' + (key - Qt::Key_0)));
        } else {
            switch (key) {
            case Qt::Key_Backspace:
                eraseBackward();
                break;
            case Qt::Key_Up:
                stepField(1);
                break;
            case Qt::Key_Down:
                stepField(-1);
                break;
            case Qt::Key_Space:
                // Space moves the cursor on without touching the text.
                setCursorPosition(cursorPosition() + 1);
                break;
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_Left:
            case Qt::Key_Right:
                QLineEdit::keyPressEvent(event);
                break;
            default:
                break;
            }
        }
        // The page's own keys (line navigation) still reach the parent.
        event->ignore();
        return;
    }
    if (modifiers == Qt::ControlModifier) {
        if (event->key() == Qt::Key_V)
            paste();
        else if (event->key() == Qt::Key_C)
            copy();
        // Digits then start at the selection's start: the hour's tens.
        else if (event->key() == Qt::Key_A)
            selectAll();
    }
}

void SubtitleTimeEdit::resizeEvent(QResizeEvent *event)
{
    // The button is in no layout, so it is placed again at each resize: a square 3 px from the
    // left, top and bottom edges, 20 px wide in a field 26 px high.
    const int side = height() - 6;
    m_signButton->setGeometry(3, 3, side, side);
    QLineEdit::resizeEvent(event);
}

void SubtitleTimeEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // These entries would edit the text past the column rules and without valueChanged. They are
    // found by QLineEdit's own translated names, and by contains, because an entry's text can
    // carry its shortcut after the name.
    const QStringList removed = {
        QCoreApplication::translate("QLineEdit", "Cu&t"),
        QCoreApplication::translate("QLineEdit", "Delete"),
        QCoreApplication::translate("QLineEdit", "&Redo"),
        QCoreApplication::translate("QLineEdit", "&Undo"),
    };
    const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
    // actions() returns a copy of the list, so removing an entry inside the loop is harmless.
    for (QAction *action : menu->actions()) {
        const QString actionText = action->text();
        bool remove = false;
        for (const QString &text : removed)
            remove = remove || actionText.contains(text);
        if (remove) {
            menu->removeAction(action);
        } else if (actionText.contains(pasteText)) {
            // The standard entry would insert the raw clipboard text.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &SubtitleTimeEdit::paste);
        }
    }
    menu->exec(event->globalPos());
}

// Takes the first committed character if it is a digit and drops the rest. The base class is not
// called, so composed text never enters the field.
void SubtitleTimeEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString committed = event->commitString();
    if (!committed.isEmpty() && committed.at(0) >= QLatin1Char('0') && committed.at(0) <= QLatin1Char('9'))
        enterDigit(committed.at(0));
    event->accept();
}

// Overwrites the digit at the cursor and moves on past a separator. Typing 1, 2, 3, 4 at the start
// of "00:00:00,000" moves the cursor to 1, 3, 4 and 6 and leaves "12:34:00,000". With a selection
// the digit goes to its start; the selected text is not deleted.
void SubtitleTimeEdit::enterDigit(QChar digit)
{
    const int p = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = textLength();
    QString t = text();
    int cursor = p;

    if (p == 0) {
        writeAt(t, p, digit);
        cursor = 1;
    } else if (p == 1) {
        writeAt(t, p, digit);
        cursor = 3;
    } else if (p == 2 || p == 5 || p == 8 || (p == 12 && m_format == MillisecondFormat)) {
        cursor = qMin(p + 2, t.size());
    } else if (p == 3 || p == 6) {
        // The tens of minutes and seconds go up to 5. A 7 typed here leaves the old digit and
        // still moves the cursor on.
        if (digit <= QLatin1Char('5'))
            writeAt(t, p, digit);
        cursor = p + 1;
    } else if (p == 4) {
        writeAt(t, p, digit);
        cursor = 6;
    } else if (p == 7) {
        writeAt(t, p, digit);
        cursor = 9;
    } else if (p >= 9 && p < length) {
        writeAt(t, p, digit);
        cursor = p + 1;
    } else {
        return; // past the last digit of the format
    }
    setText(t);
    setCursorPosition(cursor);
}

// Sets the digit before the cursor to 0 instead of deleting it, and passes over a separator
// unchanged. From position 3 in "12:34:00,000" the first press moves to 2, the second gives
// "10:34:00,000" with the cursor at 1.
void SubtitleTimeEdit::eraseBackward()
{
    const int p = cursorPosition();
    if (p == 0)
        return;
    QString t = text();
    if (t.size() < p)
        t = t.leftJustified(p, QLatin1Char(' '));
    if (!isSeparator(t.at(p - 1)))
        t[p - 1] = QLatin1Char('0');
    setText(t);
    setCursorPosition(p - 1);
}

void SubtitleTimeEdit::stepField(int step)
{
    const int p = cursorPosition();
    // The defaults are the milliseconds. A cursor right after a field, before its separator, still
    // counts as in that field: 2 is hours, 5 minutes, 8 seconds. In hundredths format a step on
    // the fraction is worth 10 ms.
    int start = 9, width = 3, maximum = 999;
    if (p <= 2) {
        start = 0, width = 2, maximum = MaxHours;
    } else if (p <= 5) {
        start = 3, width = 2, maximum = 59;
    } else if (p <= 8) {
        start = 6, width = 2, maximum = 59;
    } else if (m_format == CentisecondFormat) {
        start = 9, width = 2, maximum = 99;
    }
    QString t = text();
    if (t.size() < start + width)
        t = t.leftJustified(start + width, QLatin1Char(' '));
    bool ok = false;
    int field = t.mid(start, width).toInt(&ok);
    // Columns padded with spaces do not parse and count as 0.
    if (!ok)
        field = 0;
    // No carry into the next field: each field stops at its own limits.
    field = qBound(0, field + step, maximum);
    // Padded back to the field's width so the columns after it stay in place: 100 less 1 in the
    // milliseconds is written as "099".
    t.replace(start, width, QString::number(field).rightJustified(width, QLatin1Char('0')));
    setText(t);
    // Back to the old place, so that repeated steps change the same field.
    setCursorPosition(p);
}

// Expects less than 100 hours, or a negative number to blank the field; the sign button is left
// alone. 3723456 is shown as "01:02:03,456".
void SubtitleTimeEdit::showAbsolute(int absMs)
{
    if (absMs < 0) {
        setText(QString());
        return;
    }
    const int hours = absMs / int(HourMs);
    const int minutes = absMs / 60000 % 60;
    const int seconds = absMs / 1000 % 60;
    const int ms = absMs % 1000;
    QString shown = QStringLiteral("%1:%2:%3%4%5")
                        .arg(hours, 2, 10, QLatin1Char('0'))
                        .arg(minutes, 2, 10, QLatin1Char('0'))
                        .arg(seconds, 2, 10, QLatin1Char('0'))
                        .arg(m_format == MillisecondFormat ? QLatin1Char(',') : QLatin1Char('.'))
                        .arg(ms, 3, 10, QLatin1Char('0'));
    // Cuts the thousandths digit, so the time is truncated, not rounded: ".456" becomes ".45".
    if (m_format == CentisecondFormat)
        shown.chop(1);
    setText(shown);
}

// The length of a complete time in the current format, not of the text now in the field;
// enterDigit uses it as the end of the fraction.
int SubtitleTimeEdit::textLength() const
{
    return m_format == MillisecondFormat ? 12 : 11;
}
