#include "DialogEditPopupWindow.h"
#include "ui_DialogEditPopupWindow.h"

#include <QTextCursor>

DialogEditPopupWindow::DialogEditPopupWindow(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::DialogEditPopupWindow>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint);
}

DialogEditPopupWindow::~DialogEditPopupWindow() = default;

namespace {

// Where a cursor at `position` in `before` stands in `after`, the same text
// changed elsewhere: at the end when it was at the end; otherwise by the part
// of the text that did not change, the start when it lies before the
// change, the end when it lies after it, and just after the change when the
// change took its place.
int followingPosition(const QString &before, const QString &after, int position)
{
    if (position >= before.size())
        return after.size();
    const int shorter = qMin(before.size(), after.size());
    int head = 0;
    while (head < shorter && before.at(head) == after.at(head))
        ++head;
    if (position <= head)
        return position;
    int tail = 0;
    while (tail < shorter - head && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    if (position >= before.size() - tail)
        return after.size() - (before.size() - position);
    return after.size() - tail;
}

} // namespace

void DialogEditPopupWindow::setDialogText(quint64 rowId, const QString &text)
{
    // The same line again (its text changed elsewhere): the cursor stays
    // where the user had it in the text around it.
    const bool sameRow = m_hasRow && rowId == m_rowId;
    const int position =
        sameRow ? followingPosition(ui->dialogEdit->toPlainText(), text, ui->dialogEdit->textCursor().position()) : 0;
    m_rowId = rowId;
    m_hasRow = true;
    const QSignalBlocker blocker(ui->dialogEdit);
    ui->dialogEdit->setPlainText(text);
    QTextCursor cursor = ui->dialogEdit->textCursor();
    cursor.setPosition(qBound(0, position, text.size()));
    ui->dialogEdit->setTextCursor(cursor);
}

QString DialogEditPopupWindow::text() const
{
    return ui->dialogEdit->toPlainText();
}

void DialogEditPopupWindow::on_dialogEdit_textChanged()
{
    if (isVisible() && m_hasRow)
        emit dialogTextChanged(m_rowId, ui->dialogEdit->toPlainText());
}
