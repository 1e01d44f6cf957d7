/*
 * Collects rows of a subtitle, a video and a time offset in a table and joins the subtitles into
 * one file. The merge button copies the rows, reads them through a QFutureWatcher, and the results
 * come back to onRowsRead(), which either lists the faults or lets writeJoined() ask for a name
 * and write. m_merging is set from the click until endMerge(), and both ways through onRowsRead()
 * end there, so two joins cannot overlap. The ASS choice is derived from the table, so adding,
 * removing or clearing rows rebuilds it.
 */
#include "MergeSubtitleDialog.h"
#include "ui_MergeSubtitleDialog.h"

#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "Subtitle/SubCtxAssStyle.h"
#include "SubtitleEditPage/Files/PageFileQuestions.h"
#include "Widgets/DragDropProxy.h"
#include "Widgets/ToolQuestions.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHeaderView>
#include <QListView>
#include <QMimeData>
#include <QtConcurrent/QtConcurrentMap>

namespace {

// Pixel widths of the subtitle, video and offset columns. The loop in init() reads exactly three
// entries, so a new column needs a change in both places; the last column also stretches to fill
// the window.
const int kColumnWidths[] = {400, 400, 150};

} // namespace

MergeSubtitleDialog::MergeSubtitleDialog(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::MergeSubtitleDialog>())
{
    ui->setupUi(this);
    init();
}

MergeSubtitleDialog::~MergeSubtitleDialog() = default;

void MergeSubtitleDialog::init()
{
    // setWindowFlags() replaces the whole set, so a button that is not listed here is absent from
    // the title bar.
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    ui->offsetTimeEdit->setFormat(SubtitleTimeEdit::MillisecondFormat);
    ui->offsetTimeEdit->setSignButtonVisible(true);
    ui->offsetTimeEdit->setValue(0);
    ui->assStyleCombo->setView(new QListView(ui->assStyleCombo));
    QHeaderView *header = ui->subtitleVideoTable->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setStretchLastSection(true);
    ui->subtitleVideoTable->verticalHeader()->hide();
    for (int i = 0; i < 3; ++i)
        ui->subtitleVideoTable->setColumnWidth(i, kColumnWidths[i]);
    m_dropProxy = new DragDropProxy(this);
    m_dropProxy->setProxy(this);
    connect(m_dropProxy, &DragDropProxy::dropTriggered, this, &MergeSubtitleDialog::onDropped);
}

// Relies on on_addButton_clicked() having put an item in all three cells. The offset comes from
// OffsetRole as a signed number, since the cell's text is only for display.
QList<SubtitleJoiner::Row> MergeSubtitleDialog::rows() const
{
    QList<SubtitleJoiner::Row> rows;
    const QTableWidget *table = ui->subtitleVideoTable;
    for (int i = 0; i < table->rowCount(); ++i)
        rows.append(
            {table->item(i, 0)->text(), table->item(i, 1)->text(), table->item(i, 2)->data(OffsetRole).toInt()});
    return rows;
}

// An entry shows the bare file name but carries the full path as its data, so two files of the
// same name in different folders stay distinct. With no ASS row the list is empty, and the join
// then gets an empty template path.
void MergeSubtitleDialog::updateAssCombo()
{
    ui->assStyleCombo->clear();
    for (const SubtitleJoiner::Row &row : rows()) {
        if (SubCtx::guessSubtitleType(row.subtitlePath) == SubCtx::Ass)
            ui->assStyleCombo->addItem(QFileInfo(row.subtitlePath).fileName(), row.subtitlePath);
    }
}

void MergeSubtitleDialog::on_browseSubtitleButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open"), QString(),
                                                      tr("Subtitle (*.srt *.ass *.ssa);;all files (*.*)"));
    // A cancelled file dialog returns an empty string; the path entered earlier then stays.
    if (!path.isEmpty())
        ui->subtitleFileEdit->setText(QDir::toNativeSeparators(path));
}

void MergeSubtitleDialog::on_browseVideoButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open"), QString(),
                                                      QCoreApplication::translate("Application", "VideoFileFilter"));
    if (!path.isEmpty())
        ui->videoFileEdit->setText(QDir::toNativeSeparators(path));
}

// Needs both paths, otherwise nothing is added and the fields keep their text. After adding, the
// two paths are cleared but the offset stays, so it applies to the next row too unless changed.
void MergeSubtitleDialog::on_addButton_clicked()
{
    const QString subtitle = ui->subtitleFileEdit->text();
    const QString video = ui->videoFileEdit->text();
    if (subtitle.isEmpty() || video.isEmpty())
        return;
    QTableWidget *table = ui->subtitleVideoTable;
    const int row = table->rowCount();
    table->insertRow(row);
    const int offset = ui->offsetTimeEdit->value();
    // The sign is put in front of the edit's text by hand: at -1500 the cell begins with "-",
    // while the number -1500 itself goes into OffsetRole below.
    auto *offsetItem =
        new QTableWidgetItem((offset < 0 ? QStringLiteral("-") : QString()) + ui->offsetTimeEdit->text());
    offsetItem->setData(OffsetRole, offset);
    table->setItem(row, 0, new QTableWidgetItem(subtitle));
    table->setItem(row, 1, new QTableWidgetItem(video));
    table->setItem(row, 2, offsetItem);
    ui->subtitleFileEdit->clear();
    ui->videoFileEdit->clear();
    updateAssCombo();
}

void MergeSubtitleDialog::on_removeButton_clicked()
{
    const QModelIndexList selected = ui->subtitleVideoTable->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    // Just the first selected row goes, even when several are selected.
    ui->subtitleVideoTable->removeRow(selected.first().row());
    updateAssCombo();
}

void MergeSubtitleDialog::on_clearButton_clicked()
{
    // Setting the row count to 0 deletes the items but keeps the column headers, which
    // QTableWidget::clear() would remove as well.
    ui->subtitleVideoTable->setRowCount(0);
    updateAssCombo();
}

void MergeSubtitleDialog::on_closeButton_clicked()
{
    close();
}

void MergeSubtitleDialog::on_mergeButton_clicked()
{
    const QList<SubtitleJoiner::Row> rows = this->rows();
    if (rows.isEmpty() || m_merging)
        return;
    // The join works on the rows and the ASS choice of this moment; edits
    // made while the files are read belong to the next join.
    const QString templatePath =
        ui->assStyleCombo->count() > 0 ? ui->assStyleCombo->currentData().toString() : QString();
    m_merging = true;
    ui->mergeButton->setEnabled(false);
    auto *watcher = new QFutureWatcher<SubtitleJoiner::RowFacts>(this);
    // Connected before setFuture(), so the end of a quick read cannot be missed. With the dialog
    // as context the lambda runs in its thread and may touch widgets, and it holds its own copies
    // of the rows and the path.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, rows, templatePath] {
        // The watcher is still sending its signal here, so it is deleted later from the event loop
        // rather than at once.
        watcher->deleteLater();
        // results() keeps the order of the input however the reads finished, so facts.at(i)
        // belongs to rows.at(i).
        onRowsRead(rows, templatePath, watcher->future().results());
    });
    // Each probe waits on its own ffprobe: side by side in the pool.
    watcher->setFuture(QtConcurrent::mapped(rows, &SubtitleJoiner::readRow));
}

void MergeSubtitleDialog::onRowsRead(const QList<SubtitleJoiner::Row> &rows, const QString &templatePath,
                                     const QList<SubtitleJoiner::RowFacts> &facts)
{
    // One faulty row ends the whole join, before any file name is asked for.
    if (!SubtitleJoiner::faultsOf(facts).isEmpty()) {
        ToolQuestions::tell(this, faultText(rows, facts));
        endMerge(false);
        return;
    }
    endMerge(writeJoined(rows, templatePath, facts));
}

// Called only when no row has a fault. Returns false on a cancelled save or a failed write, and
// endMerge() passes that on.
bool MergeSubtitleDialog::writeJoined(const QList<SubtitleJoiner::Row> &rows, const QString &templatePath,
                                      const QList<SubtitleJoiner::RowFacts> &facts)
{
    SubCtx::SubtitleData assTemplate;
    // The defaults come first and stay if no ASS file was chosen; otherwise the loop replaces them
    // with the document already read for that row, so the file is not read again.
    SubCtx::fillDefaultSubtitleAttributes(assTemplate);
    for (int i = 0; i < rows.size(); ++i) {
        if (!templatePath.isEmpty() && rows.at(i).subtitlePath == templatePath)
            assTemplate = facts.at(i).document;
    }
    // Counted by the join but told only after the file is written, so a cancelled save brings no
    // message about lines.
    int leftOut = 0;
    const SubCtx::SubtitleData joined = SubtitleJoiner::join(rows, facts, &leftOut);
    const QString output = QFileDialog::getSaveFileName(
        this, tr("Merge"), QString(), PageFileQuestions::fileFilter(QStringLiteral("SrtAssFileFilter")));
    if (output.isEmpty())
        return false;
    const QByteArray bytes =
        SubtitleJoiner::render(joined, assTemplate, output, GlobalSettings::instance()->translation);
    // Written under a temporary name and renamed: a failed write keeps the earlier file.
    if (!FileHelper::writeToFile(output, bytes)) {
        ToolQuestions::tell(this, tr("The joined subtitle could not be written to \"%1\"; an earlier file of that "
                                     "name is kept as it was.")
                                      .arg(QDir::toNativeSeparators(output)));
        return false;
    }
    FileHelper::showInExplorer(output);
    if (leftOut > 0)
        ToolQuestions::tell(this,
                            tr("%1 lines ended at or before the start once moved and were left out.").arg(leftOut));
    return true;
}

QString MergeSubtitleDialog::faultText(const QList<SubtitleJoiner::Row> &rows,
                                       const QList<SubtitleJoiner::RowFacts> &facts) const
{
    QStringList lines{tr("Nothing was written: these rows cannot be joined.")};
    // Rows are numbered from 1 in the text, so index 0 reads as "Row 1". A row with both an
    // unreadable subtitle and an unreadable duration gives two lines.
    for (int i = 0; i < rows.size() && i < facts.size(); ++i) {
        if (!facts.at(i).subtitleRead) {
            const QString reason = facts.at(i).subtitleError;
            // The path is filled in last and the reason is appended afterwards, so percent signs
            // in either are not taken for placeholders.
            lines << tr("Row %1: the subtitle \"%2\" cannot be read.")
                             .arg(i + 1)
                             .arg(QDir::toNativeSeparators(rows.at(i).subtitlePath))
                         + (reason.isEmpty() ? QString() : QLatin1Char(' ') + reason);
        }
        // A negative duration marks a failed probe; 0 gives no line here.
        if (facts.at(i).durationMs < 0)
            lines << tr("Row %1: the duration of the video \"%2\" cannot be read.")
                         .arg(i + 1)
                         .arg(QDir::toNativeSeparators(rows.at(i).videoPath));
    }
    return lines.join(QLatin1Char('\n'));
}

// The flag and the button are reset before the signal goes out, so a slot of mergeEnded() already
// sees isMerging() as false.
void MergeSubtitleDialog::endMerge(bool written)
{
    m_merging = false;
    ui->mergeButton->setEnabled(true);
    emit mergeEnded(written);
}

void MergeSubtitleDialog::onDropped(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    // When several files are dropped, just the first counts. Its kind decides the field, audio
    // going into the video field, and a file of another kind changes nothing.
    const QString path = QDir::toNativeSeparators(urls.first().toLocalFile());
    if (FileHelper::isSubtitleFile(path))
        ui->subtitleFileEdit->setText(path);
    else if (FileHelper::isVideoFile(path) || FileHelper::isAudioFile(path))
        ui->videoFileEdit->setText(path);
}
