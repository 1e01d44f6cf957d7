/*
 * Lists the cloud term bases in a table and lets the user filter and tick them. The constructor
 * fills the language filters and sends one request; the answer arrives later and appendRows turns
 * it into rows, so the dialog may be on screen while the table is still empty. The base id travels
 * as item data in column 0, beside the check box that selectedTermBaseIds reads. Filtering hides
 * rows and leaves their ticks alone. The row ticks and the select-all box keep each other in step
 * through cellChanged and clicked.
 */
#include "TermBasesDialog.h"
#include "ui_TermBasesDialog.h"

#include "Linguist/LanguageHelper.h"
#include "Network/ServerRequest.h"

#include <QDateTime>
#include <QDebug>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

namespace {

// An unknown code gives an empty name, which equals no language chosen in the filters, so such a
// row shows only while that filter is ignored.
QString languageName(const QJsonValue &code)
{
    LanguageHelper::LanguageDescriptor descriptor;
    if (!LanguageHelper::instance()->findLanguageByDescriptor(code.toString(), descriptor))
        return QString();
    return descriptor.name;
}

} // namespace

TermBasesDialog::TermBasesDialog(QWidget *parent)
    : PageParameterDialog(parent), ui(std::make_unique<Ui::TermBasesDialog>())
{
    ui->setupUi(this);
    finishForm(QStringLiteral(":/qss/offset_time.qss"));
    for (QComboBox *combo : {ui->fromLangCombo, ui->toLangCombo}) {
        // The empty data stands for no filter. The other items carry the language name, since the
        // search compares it with the cell text.
        combo->addItem(tr("Ignored"), QString());
        for (const LanguageHelper::LanguageDescriptor &language : LanguageHelper::instance()->supportedLanguages())
            combo->addItem(language.name, language.name);
    }
    ui->termBasesTable->setHorizontalHeaderLabels(
        {tr("Name"), tr("Source language"), tr("Target language"), tr("Last modified time")});
    const int widths[] = {200, 100, 100, 140};
    for (int column = 0; column < 4; ++column)
        ui->termBasesTable->setColumnWidth(column, widths[column]);
    ui->termBasesTable->horizontalHeader()->setStretchLastSection(true);

    // The answer may come after the dialog is gone; the guarded pointer is then null and the rows
    // are dropped.
    QPointer<TermBasesDialog> self(this);
    ServerRequest::queryAllTermBases(
        [self](const QJsonDocument &document) {
            qDebug() << "ServerRequest::queryAllTermBases ok";
            if (self)
                self->appendRows(document.object().value(QStringLiteral("data")).toArray());
        },
        [](int code, const QString &message) {
            qDebug() << "ServerRequest::queryAllTermBases error" << code << message;
        });
}

TermBasesDialog::~TermBasesDialog() = default;

void TermBasesDialog::appendRows(const QJsonArray &bases)
{
    QTableWidget *table = ui->termBasesTable;
    for (const QJsonValue &value : bases) {
        const QJsonObject base = value.toObject();
        const int row = table->rowCount();
        table->insertRow(row);
        auto *name = new QTableWidgetItem(base.value(QStringLiteral("tname")).toString());
        name->setData(BaseIdRole, base.value(QStringLiteral("baseId")).toInt());
        name->setFlags(name->flags() | Qt::ItemIsUserCheckable);
        name->setCheckState(Qt::Unchecked);
        table->setItem(row, 0, name);
        table->setItem(row, 1, new QTableWidgetItem(languageName(base.value(QStringLiteral("sourceLang")))));
        table->setItem(row, 2, new QTableWidgetItem(languageName(base.value(QStringLiteral("targetLang")))));
        // Read as a double because a present-day time in milliseconds, about 1.7 million million,
        // does not fit the int that toInt returns.
        const qint64 ms = qint64(base.value(QStringLiteral("lastModifyTimeNum")).toDouble());
        table->setItem(row, 3, new QTableWidgetItem(
                                   QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd hh:mm"))));
    }
}

QList<int> TermBasesDialog::selectedTermBaseIds() const
{
    QList<int> ids;
    for (int row = 0; row < ui->termBasesTable->rowCount(); ++row) {
        const QTableWidgetItem *item = ui->termBasesTable->item(row, 0);
        if (item && item->checkState() == Qt::Checked)
            ids.append(item->data(BaseIdRole).toInt());
    }
    return ids;
}

void TermBasesDialog::on_keywordEdit_returnPressed()
{
    on_searchButton_clicked();
}

void TermBasesDialog::on_searchButton_clicked()
{
    const QString keyword = ui->keywordEdit->text();
    const QString from = ui->fromLangCombo->currentData().toString();
    const QString to = ui->toLangCombo->currentData().toString();
    QTableWidget *table = ui->termBasesTable;
    for (int row = 0; row < table->rowCount(); ++row) {
        const bool shown = (keyword.isEmpty() || table->item(row, 0)->text().contains(keyword, Qt::CaseInsensitive))
                           && (from.isEmpty() || table->item(row, 1)->text() == from)
                           && (to.isEmpty() || table->item(row, 2)->text() == to);
        table->setRowHidden(row, !shown);
    }
}

void TermBasesDialog::on_resetButton_clicked()
{
    ui->keywordEdit->clear();
    ui->fromLangCombo->setCurrentIndex(0);
    ui->toLangCombo->setCurrentIndex(0);
    for (int row = 0; row < ui->termBasesTable->rowCount(); ++row)
        ui->termBasesTable->setRowHidden(row, false);
}

// Runs for ticks by the user or by select-all and for newly added rows. With 3 rows, 1 or 2 ticks
// give the mixed state, 3 give checked and 0 unchecked.
void TermBasesDialog::on_termBasesTable_cellChanged(int row, int column)
{
    Q_UNUSED(row)
    if (column != 0)
        return;
    int checked = 0;
    const int rows = ui->termBasesTable->rowCount();
    for (int i = 0; i < rows; ++i) {
        const QTableWidgetItem *item = ui->termBasesTable->item(i, 0);
        checked += item && item->checkState() == Qt::Checked ? 1 : 0;
    }
    if (checked > 0 && checked < rows) {
        ui->selectAllCheck->setCheckState(Qt::PartiallyChecked);
        return;
    }
    // Out of the mixed state a click goes straight to checked or unchecked.
    ui->selectAllCheck->setTristate(false);
    // setChecked does not emit clicked, so this update does not run on_selectAllCheck_clicked and
    // overwrite the rows.
    ui->selectAllCheck->setChecked(checked > 0);
}

void TermBasesDialog::on_okButton_clicked()
{
    accept();
}

void TermBasesDialog::on_cancelButton_clicked()
{
    reject();
}

void TermBasesDialog::on_selectAllCheck_clicked(bool checked)
{
    // Rows hidden by the filter are ticked too. Each change runs the cellChanged slot, which
    // recounts the table and may alter the box meanwhile; the loop goes by its own copy of
    // checked.
    for (int row = 0; row < ui->termBasesTable->rowCount(); ++row) {
        if (QTableWidgetItem *item = ui->termBasesTable->item(row, 0))
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}
