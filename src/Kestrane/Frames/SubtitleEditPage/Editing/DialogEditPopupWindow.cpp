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

void DialogEditPopupWindow::setDialogText(quint64 rowId, const QString &text)
{
    // The same line again (its text changed elsewhere): the cursor stays
    // where the user had it, as far as the new text reaches.
    const int position = m_hasRow && rowId == m_rowId ? ui->dialogEdit->textCursor().position() : 0;
    m_rowId = rowId;
    m_hasRow = true;
    const QSignalBlocker blocker(ui->dialogEdit);
    ui->dialogEdit->setPlainText(text);
    QTextCursor cursor = ui->dialogEdit->textCursor();
    cursor.setPosition(qMin(position, text.size()));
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
