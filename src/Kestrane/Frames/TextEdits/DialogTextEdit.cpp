/*
 * Routes undo and redo out as signals and rewrites the text after certain edits. A key press goes
 * through the base editor first and may then capitalise a letter; that replaces the whole text,
 * which fires textChanged and so runs the direction fix in onTextChanged. Both rewrites use
 * setPlainText, which moves the cursor to the start, so each saves the position and restores it,
 * cut to the new length.
 */
#include "TextEdits/DialogTextEdit.h"

#include "Text/TextHelper.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

DialogTextEdit::DialogTextEdit(QWidget *parent)
    : SidebarEdit(parent)
{
    setAcceptDrops(false);
    // Connected first, so every later listener of textChanged sees the fixed text.
    connect(this, &QPlainTextEdit::textChanged, this, &DialogTextEdit::onTextChanged);
}

void DialogTextEdit::setSentenseFirstCharUpper(bool enabled)
{
    m_sentenseFirstCharUpper = enabled;
}

bool DialogTextEdit::sentenseFirstCharUpper() const
{
    return m_sentenseFirstCharUpper;
}

// Stores the mode alone: the present text is not rewritten until its next change.
void DialogTextEdit::setBidiFixMode(BidiFixMode mode)
{
    m_bidiFixMode = mode;
}

DialogTextEdit::BidiFixMode DialogTextEdit::bidiFixMode() const
{
    return m_bidiFixMode;
}

void DialogTextEdit::undo()
{
    emit tryUndo();
}

void DialogTextEdit::redo()
{
    emit tryRedo();
}

// With "Hi. you" and from 3, the blank at 3 is skipped and the y at 4 becomes Y. A line break is
// not skipped; it has no upper case, so the search ends there with no change.
void DialogTextEdit::processUpperCase(int from)
{
    const QString plain = toPlainText();
    int i = qMax(0, from);
    while (i < plain.size() && (plain.at(i) == QLatin1Char(' ') || plain.at(i) == QLatin1Char('\t')))
        ++i;
    if (i >= plain.size())
        return;
    const QString upper = plain.at(i).toUpper();
    // Leaving here for capitals, digits and signs avoids a needless setPlainText, which would
    // reset the cursor and announce a change.
    if (upper == plain.at(i))
        return;
    const int position = textCursor().position();
    QString changed = plain;
    changed.replace(i, 1, upper);
    setPlainText(changed);
    QTextCursor cursor = textCursor();
    // The length is read again, since the direction fix may have run inside setPlainText and
    // changed it.
    cursor.setPosition(qMin(position, toPlainText().size()));
    setTextCursor(cursor);
}

void DialogTextEdit::keyPressEvent(QKeyEvent *event)
{
    const bool controlOnly = event->modifiers() == Qt::ControlModifier;
    // Caught before the base class sees the key, or QPlainTextEdit would undo on its own document
    // as well.
    if ((controlOnly && event->key() == Qt::Key_Z) || event->matches(QKeySequence::Undo)) {
        emit tryUndo();
        return;
    }
    if ((controlOnly && event->key() == Qt::Key_Y) || event->matches(QKeySequence::Redo)) {
        emit tryRedo();
        return;
    }
    // Must come before the capitalising: the typed sign is then in the text and the cursor stands
    // just behind it, where the search starts.
    SidebarEdit::keyPressEvent(event);
    const QString typed = event->text();
    if (m_sentenseFirstCharUpper
        && (typed == QLatin1String(".") || typed == QLatin1String("?") || typed == QLatin1String("!")))
        processUpperCase(textCursor().selectionStart());
}

void DialogTextEdit::mouseReleaseEvent(QMouseEvent *event)
{
    SidebarEdit::mouseReleaseEvent(event);
    // Tested after the base class has handled the release, when the selection is settled. A plain
    // click that leaves no selection emits nothing.
    if (textCursor().hasSelection())
        emit textSelectCompleted();
}

void DialogTextEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu(event->pos());
    // popup() returns at once, so the menu cannot be deleted here and has to delete itself when
    // closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction *action : menu->actions()) {
        // That submenu is a private Qt class, so it is recognised by its class name. The loop
        // stops after the removal, as there is one such entry to take out.
        if (action->menu() && action->menu()->inherits("QUnicodeControlCharacterMenu")) {
            menu->removeAction(action);
            break;
        }
    }
    menu->popup(event->globalPos());
}

QMimeData *DialogTextEdit::createMimeDataFromSelection() const
{
    QMimeData *mime = SidebarEdit::createMimeDataFromSelection();
    if (m_bidiFixMode != NoBidiFix && mime && mime->hasText()) {
        // Copied text carries none of the marks the editor inserted.
        mime->setText(m_bidiFixMode == LeftToRightBidiFix ? TextHelper::resetLTRBidiOrder(mime->text())
                                                          : TextHelper::resetRTLBidiOrder(mime->text()));
    }
    return mime;
}

void DialogTextEdit::onTextChanged()
{
    if (m_bidiFixMode == NoBidiFix)
        return;
    const QString plain = toPlainText();
    const QString fixed = m_bidiFixMode == LeftToRightBidiFix ? TextHelper::fixLTRBidiOrder(plain)
                                                              : TextHelper::fixRTLBidiOrder(plain);
    // Text that is already right is left alone, which keeps the cursor and selection untouched
    // during ordinary typing.
    if (fixed == plain)
        return;
    const int position = textCursor().position();
    // Blocked, so the edit announces itself once, with the fixed text.
    const bool wasBlocked = blockSignals(true);
    setPlainText(fixed);
    blockSignals(wasBlocked);
    QTextCursor cursor = textCursor();
    cursor.setPosition(qMin(position, fixed.size()));
    setTextCursor(cursor);
    viewport()->update();
}
