#include "DialogEditPopupWindow.h"
#include "ui_DialogEditPopupWindow.h"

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
    m_rowId = rowId;
    m_hasRow = true;
    const QSignalBlocker blocker(ui->dialogEdit);
    ui->dialogEdit->setPlainText(text);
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
