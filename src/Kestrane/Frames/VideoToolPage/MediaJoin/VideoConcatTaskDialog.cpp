/*
 * Turns the dialog's widgets into FFmpegContext::Params and back, with one table row for each
 * input. Adding or changing a row starts a probe in the thread pool; its answer returns to the GUI
 * thread, is cached by file and stored as item data, and feeds the bit rate and size edits if a
 * scheme waits for it. Changes to the rows must be followed by updateSchemeCombos(), because the
 * combos store row numbers. The watermark and the extra arguments live in process-wide statics,
 * which taskParams() copies into its result.
 */
#include "VideoConcatTaskDialog.h"
#include "ui_VideoConcatTaskDialog.h"

#include "Core/FileHelper.h"
#include "Core/MediaTool.h"
#include "JobOptions/AdvVideoMakeSettingDialog.h"
#include "JobOptions/WatermarkDialog.h"
#include "VideoConcatInputDialog.h"
#include "Widgets/DragDropProxy.h"
#include "Widgets/ToolQuestions.h"

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QIntValidator>
#include <QListView>
#include <QMimeData>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

// Shared by every task dialog of the process, for the life of the program.
FFmpegContext::Watermark &taskWatermark()
{
    // Returned by reference, so callers assign through the function and a later dialog sees the
    // change.
    static FFmpegContext::Watermark watermark;
    return watermark;
}

// Shared in the same way, but init() resets it for each new dialog while the watermark carries
// over.
QStringList &taskExtraArguments()
{
    static QStringList arguments;
    return arguments;
}

// toInt() gives 0 for empty text, so validationMessage() rejects an empty edit and a typed 0 by
// the same test.
int editValue(const QLineEdit *edit)
{
    return edit->text().toInt();
}

} // namespace

VideoConcatTaskDialog::VideoConcatTaskDialog(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::VideoConcatTaskDialog>())
{
    ui->setupUi(this);
    init();
}

VideoConcatTaskDialog::~VideoConcatTaskDialog() = default;

void VideoConcatTaskDialog::init()
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ui->filesTable->setColumnWidth(0, 350);
    ui->filesTable->setColumnWidth(1, 350);
    ui->filesTable->verticalHeader()->hide();
    ui->filesTable->horizontalHeader()->setStretchLastSection(true);
    // The rates are typed in thousands of bit/s. The bound keeps the later multiplication within a
    // 32-bit int: 999999 * 1000 = 999999000.
    ui->videoBitRateEdit->setValidator(new QIntValidator(0, 999999, ui->videoBitRateEdit));
    ui->audioBitRateEdit->setValidator(new QIntValidator(0, 999999, ui->audioBitRateEdit));
    ui->videoWidthEdit->setValidator(new QIntValidator(0, 99999, ui->videoWidthEdit));
    ui->videoHeightEdit->setValidator(new QIntValidator(0, 99999, ui->videoHeightEdit));
    for (QComboBox *combo : {ui->outputFileCombo, ui->bitRateSchemeCombo, ui->resolutionSchemeCombo})
        combo->setView(new QListView(combo));
    // The toggled slots run only when a check state changes, so the starting state of these two is
    // set here.
    ui->crfValueSpin->setEnabled(false);
    ui->watermarkButton->setEnabled(false);
    // A temporary dialog supplies the defaults. presetTaskParams() runs after construction and
    // puts a stored task's own arguments in their place.
    taskExtraArguments() = AdvVideoMakeSettingDialog().params();
    m_dropProxy = new DragDropProxy(this);
    m_dropProxy->setProxy(ui->filesTable);
    connect(m_dropProxy, &DragDropProxy::dropTriggered, this, &VideoConcatTaskDialog::onDropped);
}

// Reads the widgets as they stand, without validating them; okButton's check comes before
// acceptance. Input order is row order, which is the joining order.
FFmpegContext::Params VideoConcatTaskDialog::taskParams() const
{
    FFmpegContext::Params params;
    for (int row = 0; row < ui->filesTable->rowCount(); ++row)
    {
        // The encode runs in the data folder: a typed relative name becomes
        // the file the probe read, in this program's working folder.
        const QString subtitle = ui->filesTable->item(row, 1)->text();
        // An empty subtitle bypasses probeKey() so that it stays empty and still means "none".
        params.inputs.append({FFmpegContext::probeKey(ui->filesTable->item(row, 0)->text()),
                              subtitle.isEmpty() ? subtitle : FFmpegContext::probeKey(subtitle)});
    }
    params.outputFile = ui->outputFileCombo->currentText();
    if (ui->abrRadio->isChecked())
        params.encodeMode = FFmpegContext::Abr;
    else if (ui->gpuRadio->isChecked())
        params.encodeMode = FFmpegContext::Gpu;
    else if (ui->twoPassRadio->isChecked())
        params.encodeMode = FFmpegContext::TwoPass;
    else if (ui->crfRadio->isChecked())
        params.encodeMode = FFmpegContext::Crf;
    // Stored whatever the mode, so the spin box's value survives a round trip through
    // presetTaskParams() even for a task that is not Crf.
    params.crf = ui->crfValueSpin->value();
    // From the edit's thousands to bit/s: a typed 2500 becomes 2500000.
    params.videoBitRate = editValue(ui->videoBitRateEdit) * 1000;
    params.audioBitRate = editValue(ui->audioBitRateEdit) * 1000;
    params.videoWidth = editValue(ui->videoWidthEdit);
    params.videoHeight = editValue(ui->videoHeightEdit);
    // The check box is written into the shared watermark before the copy is taken, so this const
    // method also changes what later dialogs start from.
    taskWatermark().enabled = ui->watermarkCheck->isChecked();
    params.watermarks = {taskWatermark()};
    params.extraArguments = taskExtraArguments();
    // The answers already here serve the encoding: it probes only when one
    // is still missing.
    QList<FFmpegContext::MediaInfo> infos;
    // All or nothing: the infos are matched to the inputs by position, so a partial list would be
    // of no use. With three inputs and two answers the loop returns early and "prepared" keeps its
    // defaults.
    for (const auto &input : qAsConst(params.inputs)) {
        const auto known = m_probed.constFind(FFmpegContext::probeKey(input.first));
        if (known == m_probed.constEnd())
            return params;
        infos << known.value();
    }
    params.prepared.inputMediaInfos = infos;
    // With no inputs the loop adds nothing, and an empty list is not reported as probed.
    params.prepared.mediaProbed = !infos.isEmpty();
    return params;
}

// The order matters. Adding the rows rebuilds the combos and may write the first input's figures
// into the edits, so the stored output, rates and size are set afterwards. The waiting ids are
// dropped too, or a probe answering later would overwrite the stored figures.
void VideoConcatTaskDialog::presetTaskParams(const FFmpegContext::Params &params)
{
    ui->filesTable->setRowCount(0);
    for (const auto &input : params.inputs)
        addInputFiles(input);
    // The stored figures win over the first input's, whenever its probe answers.
    m_bitRateSchemeWaiting = 0;
    m_resolutionSchemeWaiting = 0;
    // Must follow the rows, since each addInputFiles() clears and refills this combo.
    ui->outputFileCombo->setCurrentText(params.outputFile);
    switch (params.encodeMode) {
    case FFmpegContext::Gpu:
        ui->gpuRadio->setChecked(true);
        break;
    case FFmpegContext::Abr:
        ui->abrRadio->setChecked(true);
        break;
    case FFmpegContext::Crf:
        ui->crfRadio->setChecked(true);
        break;
    case FFmpegContext::TwoPass:
        ui->twoPassRadio->setChecked(true);
        break;
    default:
        break;
    }
    ui->crfValueSpin->setValue(params.crf);
    // Integer division back to the edit's unit: 128000 shows as 128, and 128500 does as well.
    ui->videoBitRateEdit->setText(QString::number(params.videoBitRate / 1000));
    ui->audioBitRateEdit->setText(QString::number(params.audioBitRate / 1000));
    ui->videoWidthEdit->setText(QString::number(params.videoWidth));
    ui->videoHeightEdit->setText(QString::number(params.videoHeight));
    // A task without a watermark entry leaves the shared one and the check box as they are.
    if (!params.watermarks.isEmpty()) {
        taskWatermark() = params.watermarks.first();
        ui->watermarkCheck->setChecked(taskWatermark().enabled);
    }
    taskExtraArguments() = params.extraArguments;
}

// The identity has to be set before probeRow(), because a cached answer reaches fillRow() at once
// and is compared by that id. Rebuilding the combos comes last, so the scheme it selects finds any
// cached figures already in the row.
void VideoConcatTaskDialog::addInputFiles(const QPair<QString, QString> &videoAndSubtitle)
{
    const int row = ui->filesTable->rowCount();
    ui->filesTable->insertRow(row);
    auto *video = new QTableWidgetItem(videoAndSubtitle.first);
    video->setData(InputIdRole, m_nextInputId++);
    ui->filesTable->setItem(row, 0, video);
    ui->filesTable->setItem(row, 1, new QTableWidgetItem(videoAndSubtitle.second));
    probeRow(row);
    updateSchemeCombos();
}

// Fills a row from the cache, joins a probe under way, or starts a new one.
void VideoConcatTaskDialog::probeRow(int row)
{
    QTableWidgetItem *item = ui->filesTable->item(row, 0);
    // An invalid QVariant is the mark for "not known yet", which onProbed() and the scheme methods
    // test. Without this reset a modified row would keep lending the earlier file's figures.
    for (int role : {VideoBitRateRole, AudioBitRateRole, WidthRole, HeightRole})
        item->setData(role, QVariant());
    const QString file = FFmpegContext::probeKey(item->text());
    const auto known = m_probed.constFind(file);
    if (known != m_probed.constEnd()) {
        fillRow(row, known.value());
        return;
    }
    if (m_probing.contains(file))
        return; // its answer fills every row of that file
    m_probing.insert(file);
    // The watcher is a child of the dialog, so closing and destroying the dialog during a probe
    // drops the answer instead of calling back into a dead object. The job itself works on its own
    // copy of the file name.
    auto *watcher = new QFutureWatcher<FFmpegContext::MediaInfo>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, file] {
        // Deletion waits for the event loop, so result() on the next line can still be read.
        watcher->deleteLater();
        onProbed(file, watcher->result());
    });
    // Set after the connect, so that a probe that finishes quickly cannot do so unheard.
    watcher->setFuture(QtConcurrent::run(&MediaTool::mediaInfo, file));
}

void VideoConcatTaskDialog::onProbed(const QString &file, const FFmpegContext::MediaInfo &info)
{
    // Whatever the probe returned is kept, so this dialog does not ask for the same file again.
    // Both containers are updated before the signal below, so a listener finds probesPending()
    // false and taskParams() able to use the answer.
    m_probing.remove(file);
    m_probed.insert(file, info);
    // A row removed, or changed to another file meanwhile, is no longer named.
    for (int row = 0; row < ui->filesTable->rowCount(); ++row) {
        QTableWidgetItem *item = ui->filesTable->item(row, 0);
        // The validity test skips rows that already have figures; the key comparison catches the
        // same file spelled in different ways.
        if (!item->data(VideoBitRateRole).isValid() && FFmpegContext::probeKey(item->text()) == file)
            fillRow(row, info);
    }
    // Rows served from the cache do not come through here. When nothing is pending no signal
    // follows, so a caller should ask probesPending() before waiting for it.
    if (m_probing.isEmpty())
        emit inputsProbed();
}

// The figures are stored before the waiting ids are compared, because the scheme methods read them
// back from the item. Ids start at 1, so a waiting value of 0 matches no row.
void VideoConcatTaskDialog::fillRow(int row, const FFmpegContext::MediaInfo &info)
{
    QTableWidgetItem *item = ui->filesTable->item(row, 0);
    const ConcatTaskHelper::InputFigures figures = ConcatTaskHelper::figuresOf(info);
    item->setData(VideoBitRateRole, figures.videoBitRate);
    item->setData(AudioBitRateRole, figures.audioBitRate);
    item->setData(WidthRole, figures.width);
    item->setData(HeightRole, figures.height);
    const quint64 id = item->data(InputIdRole).toULongLong();
    if (m_bitRateSchemeWaiting == id)
        applyBitRateScheme(row);
    if (m_resolutionSchemeWaiting == id)
        applyResolutionScheme(row);
}

// Rebuilds all three combos from the table. The first item added to an emptied combo becomes
// current, which runs the index slots, so each rebuild applies the first input's scheme again.
void VideoConcatTaskDialog::updateSchemeCombos()
{
    ui->outputFileCombo->clear();
    ui->bitRateSchemeCombo->clear();
    ui->resolutionSchemeCombo->clear();
    for (int row = 0; row < ui->filesTable->rowCount(); ++row) {
        const QString video = ui->filesTable->item(row, 0)->text();
        ui->outputFileCombo->addItem(ConcatTaskHelper::outputCandidate(video, tr("_merge")));
        const QString name = QFileInfo(video).fileName();
        // The row number goes in as item data because two inputs in different folders can share a
        // file name.
        ui->bitRateSchemeCombo->addItem(name, row);
        ui->resolutionSchemeCombo->addItem(name, row);
    }
    if (ui->outputFileCombo->currentText().isEmpty() && ui->outputFileCombo->count() > 0)
        ui->outputFileCombo->setCurrentIndex(0);
}

void VideoConcatTaskDialog::on_bitRateSchemeCombo_currentIndexChanged(int index)
{
    // Clearing the combo reports index -1, which names no row.
    if (index >= 0)
        applyBitRateScheme(ui->bitRateSchemeCombo->itemData(index).toInt());
}

void VideoConcatTaskDialog::on_resolutionSchemeCombo_currentIndexChanged(int index)
{
    if (index >= 0)
        applyResolutionScheme(ui->resolutionSchemeCombo->itemData(index).toInt());
}

// Copies the row's rates into the edits, or, when its probe has not answered, notes the row's id
// so that fillRow() calls back here. An id is kept rather than a row number, since rows may be
// removed in the meantime.
void VideoConcatTaskDialog::applyBitRateScheme(int row)
{
    const QTableWidgetItem *item = ui->filesTable->item(row, 0);
    if (!item)
        return;
    // A new choice replaces an older one that is still waiting.
    m_bitRateSchemeWaiting = 0;
    if (!item->data(VideoBitRateRole).isValid()) {
        m_bitRateSchemeWaiting = item->data(InputIdRole).toULongLong();
        return;
    }
    // The item holds bit/s, the edit thousands: 2500000 is shown as 2500.
    ui->videoBitRateEdit->setText(QString::number(item->data(VideoBitRateRole).toInt() / 1000));
    ui->audioBitRateEdit->setText(QString::number(item->data(AudioBitRateRole).toInt() / 1000));
}

// Works like the bit rate scheme but with a waiting id of its own, so the two combos can wait for
// different inputs. Pixels are copied undivided.
void VideoConcatTaskDialog::applyResolutionScheme(int row)
{
    const QTableWidgetItem *item = ui->filesTable->item(row, 0);
    if (!item)
        return;
    m_resolutionSchemeWaiting = 0;
    if (!item->data(WidthRole).isValid()) {
        m_resolutionSchemeWaiting = item->data(InputIdRole).toULongLong();
        return;
    }
    ui->videoWidthEdit->setText(QString::number(item->data(WidthRole).toInt()));
    ui->videoHeightEdit->setText(QString::number(item->data(HeightRole).toInt()));
}

void VideoConcatTaskDialog::on_addFilesButton_clicked()
{
    VideoConcatInputDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        addInputFiles(dialog.inputFiles());
}

void VideoConcatTaskDialog::on_modifyFilesButton_clicked()
{
    // Without a current cell this is -1, and the item() calls below would give null.
    const int row = ui->filesTable->currentRow();
    if (row < 0)
        return;
    VideoConcatInputDialog dialog(this);
    dialog.setInputFiles({ui->filesTable->item(row, 0)->text(), ui->filesTable->item(row, 1)->text()});
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QPair<QString, QString> files = dialog.inputFiles();
    ui->filesTable->item(row, 0)->setText(files.first);
    ui->filesTable->item(row, 1)->setText(files.second);
    // A new identity: a scheme that waited for the earlier video's figures
    // waits no more.
    ui->filesTable->item(row, 0)->setData(InputIdRole, m_nextInputId++);
    probeRow(row);
    updateSchemeCombos();
}

void VideoConcatTaskDialog::on_filesTable_itemDoubleClicked(QTableWidgetItem *item)
{
    Q_UNUSED(item)
    on_modifyFilesButton_clicked();
}

void VideoConcatTaskDialog::on_removeFilesButton_clicked()
{
    QList<int> rows;
    for (const QModelIndex &index : ui->filesTable->selectionModel()->selectedRows())
        rows << index.row();
    // From the bottom up, so the rows still to go keep their numbers.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        ui->filesTable->removeRow(row);
    updateSchemeCombos();
}

void VideoConcatTaskDialog::on_clearFilesButton_clicked()
{
    // The clearing happens in the callback, once the question is agreed to, so code placed after
    // this call must not assume an empty table.
    ToolQuestions::ask(this, tr("Are you sure to clear?"), [this] {
        ui->filesTable->setRowCount(0);
        updateSchemeCombos();
    });
}

void VideoConcatTaskDialog::on_outputFileBrowseButton_clicked()
{
    const QString path = QFileDialog::getSaveFileName(this, QString(), QString(),
                                                      QCoreApplication::translate("Application", "VideoFileFilter"));
    if (!path.isEmpty())
        ui->outputFileCombo->setCurrentText(QDir::toNativeSeparators(path));
}

void VideoConcatTaskDialog::on_crfRadio_toggled(bool checked)
{
    ui->crfValueSpin->setEnabled(checked);
}

void VideoConcatTaskDialog::on_watermarkCheck_toggled(bool checked)
{
    ui->watermarkButton->setEnabled(checked);
}

void VideoConcatTaskDialog::on_watermarkButton_clicked()
{
    WatermarkDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        taskWatermark() = dialog.watermark();
}

void VideoConcatTaskDialog::on_advancedButton_clicked()
{
    AdvVideoMakeSettingDialog dialog(this);
    // The dialog edits a preset copy; cancelling it leaves the shared list unchanged.
    dialog.presetParams(taskExtraArguments());
    if (dialog.exec() == QDialog::Accepted)
        taskExtraArguments() = dialog.params();
}

// Returns the first problem found, or an empty string when the task can be accepted. Both bit
// rates must be non-zero in every encode mode, Crf included.
QString VideoConcatTaskDialog::validationMessage() const
{
    if (ui->filesTable->rowCount() == 0)
        return tr("Please add one video at least!");
    if (ui->outputFileCombo->currentText().isEmpty())
        return tr("Please input output file!");
    if (editValue(ui->videoBitRateEdit) == 0 || editValue(ui->audioBitRateEdit) == 0)
        return tr("Please input bit rate!");
    if (editValue(ui->videoWidthEdit) == 0 || editValue(ui->videoHeightEdit) == 0)
        return tr("Please input resolution!");
    return QString();
}

void VideoConcatTaskDialog::on_okButton_clicked()
{
    const QString message = validationMessage();
    if (!message.isEmpty()) {
        ToolQuestions::tell(this, message);
        return;
    }
    accept();
}

void VideoConcatTaskDialog::on_cancelButton_clicked()
{
    reject();
}

void VideoConcatTaskDialog::onDropped(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    // A dropped video becomes a row without a subtitle, to be added through Modify; other kinds of
    // file are ignored.
    const QString path = urls.first().toLocalFile();
    if (FileHelper::isVideoFile(path))
        addInputFiles({QDir::toNativeSeparators(path), QString()});
}
