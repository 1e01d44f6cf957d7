/*
 * Builds a name list from the rows of the subtitle model and offers ways to store it in a term
 * library. The create button does its work here and emits the result; the replace, add and new
 * buttons only emit signals, and the chosen id and names can be read through the getters. Without
 * a model the row readers return empty text, 0 or a default dialog.
 */
#include "NameListDialog.h"
#include "ui_NameListDialog.h"

#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "SubtitleTableModel.h"
#include "Text/NameListHelper.h"
#include "Widgets/MessageWidget.h"

#include <QTime>

NameListDialog::NameListDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::NameListDialog>())
{
    ui->setupUi(this);
    ui->frame->hide();
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/check_error.qss")));
}

NameListDialog::~NameListDialog() = default;

void NameListDialog::setTermList(const QMap<QString, QString> &map)
{
    m_termList = map;
    ui->comboBox->clear();
    // The value is the visible text and the key is the item data, which idToAddTerm() returns.
    // Items follow the map's string order, so key "10" comes before "2".
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        ui->comboBox->addItem(it.value(), it.key());
}

QString NameListDialog::idToAddTerm() const
{
    return ui->comboBox->currentData().toString();
}

QString NameListDialog::nameToAddTerm() const
{
    return ui->comboBox->currentText();
}

QString NameListDialog::nameToNewTerm() const
{
    return ui->lineEdit->text();
}

void NameListDialog::setNewTermName(const QString &name)
{
    ui->lineEdit->setText(name);
}

void NameListDialog::showFrame()
{
    if (ui->frame->isHidden())
        ui->frame->show();
}

QString NameListDialog::getOriginItem(int row, int column) const
{
    return m_model ? m_model->index(row, column).data().toString() : QString();
}

int NameListDialog::getIndex(int row) const
{
    return getOriginItem(row, 0).toInt();
}

int NameListDialog::getStartTime(int row) const
{
    // The cell text is parsed back to milliseconds: "00:01:02,500" gives 62500. Text that does not
    // fit the format gives 0, the same as a real start at zero.
    const QTime time = QTime::fromString(getOriginItem(row, 1), QStringLiteral("hh:mm:ss,zzz"));
    return time.isValid() ? time.msecsSinceStartOfDay() : 0;
}

int NameListDialog::getEndTime(int row) const
{
    const QTime time = QTime::fromString(getOriginItem(row, 2), QStringLiteral("hh:mm:ss,zzz"));
    return time.isValid() ? time.msecsSinceStartOfDay() : 0;
}

QString NameListDialog::getLines(int row) const
{
    return getOriginItem(row, 3);
}

SubCtx::SubtitleDialog NameListDialog::getDialog(int row) const
{
    return m_model ? m_model->dialogData(row) : SubCtx::SubtitleDialog();
}

void NameListDialog::on_createButton_clicked()
{
    const SubCtx::SubtitleTranslation pair = GlobalSettings::instance()->translation;
    // One Chinese side is enough; the request is refused only when neither language is Chinese,
    // and then no signal is sent.
    if (pair.originalLanguage != Common::Chinese && pair.translationLanguage != Common::Chinese) {
        showToastMessage(this, tr("replace is only for Chinese"), QSize(200, 80), 3000);
        return;
    }
    QList<SubCtx::SubtitleDialog> dialogs;
    // No model counts as no rows; the signal still goes out, with the result for an empty list.
    const int rows = m_model ? m_model->rowCount() : 0;
    for (int row = 0; row < rows; ++row)
        dialogs << m_model->dialogData(row);
    emit onNameList(NameListHelper::nameList(dialogs, pair));
}

void NameListDialog::on_replaceButton_clicked()
{
    emit applayNameList();
}

void NameListDialog::on_saveButton_clicked()
{
    // Acts as a toggle, but only hiding happens here. When the frame is hidden the list is
    // requested, and the frame stays closed until showFrame() is called.
    if (ui->frame->isVisible())
        ui->frame->hide();
    else
        emit onTermList();
}

void NameListDialog::on_addButton_clicked()
{
    emit addTerm();
}

void NameListDialog::on_newButton_clicked()
{
    emit newTerm();
}

void NameListDialog::on_buttonGroup_buttonClicked(QAbstractButton *button)
{
    // Just one of the two input pairs is enabled at a time. Choosing the existing library also
    // requests the list again.
    const bool add = button == ui->addTermRadioButton;
    ui->comboBox->setEnabled(add);
    ui->addButton->setEnabled(add);
    ui->lineEdit->setEnabled(!add);
    ui->newButton->setEnabled(!add);
    if (add)
        emit onTermList();
}
