/*
 * Collects subtitle paths from file dialogs, folders and drops in a list widget, which is their
 * only store, and turns that list and the form's choices into a job for BatchConversion. Start
 * checks the job, asks about existing outputs and hands it to a worker thread, which reports back
 * through calls queued to the GUI thread. m_running and the shared cancel flag hold the state of a
 * run: the first guards the list and the start of another run, the second is the GUI's only word
 * to the worker. A run that met unencodable characters may be started a second time from the saved
 * job.
 */
#include "SubtitleConvertBatchDialog.h"
#include "ui_SubtitleConvertBatchDialog.h"

#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "Export/SubtitleExport.h"
#include "Linguist/LanguageHelper.h"
#include "Styles/AssStyleManager.h"
#include "Widgets/LoadingFrame.h"
#include "Widgets/ReplaceFilesQuestion.h"
#include "Widgets/ToolQuestions.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QSpacerItem>
#include <QUrl>

namespace {

// What a window frame's title bar takes beside the title: its icon and its
// close, minimise and maximise buttons.
constexpr int kTitleBarButtonsWidth = 140;

// Maps the number stored with a format combo's entry to a subtitle type: 2 gives ASS, 3 gives
// WebVTT, and everything else SRT, including the 0 an empty selection yields.
int typeOfData(int data)
{
    return data == 2 ? SubCtx::Ass : data == 3 ? SubCtx::Vtt : SubCtx::Srt;
}

} // namespace

SubtitleConvertBatchDialog::SubtitleConvertBatchDialog(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::SubtitleConvertBatchDialog>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // With one thread in the pool, two runs could only follow one another, never overlap.
    m_pool.setMaxThreadCount(1);
    init();
}

// The flag is raised before the wait, so a run in progress can stop early instead of going through
// the whole list. Calls the worker queues during the wait are discarded with the dialog. m_cancel
// is null when no run is active.
SubtitleConvertBatchDialog::~SubtitleConvertBatchDialog()
{
    if (m_cancel)
        *m_cancel = true;
    m_pool.waitForDone();
}

void SubtitleConvertBatchDialog::init()
{
    ui->subFileList->installEventFilter(this);
    // Drag and drop events over an item view arrive at its viewport, so a filter on the list alone
    // would miss them.
    ui->subFileList->viewport()->installEventFilter(this);
    ui->subFileList->setAcceptDrops(true);
    ui->subFileList->setDragDropMode(QAbstractItemView::DropOnly);
    ui->subFileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ui->subFileList->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->subFileList->setTextElideMode(Qt::ElideMiddle);
    for (QComboBox *combo : findChildren<QComboBox *>())
        combo->setView(new QListView(combo));

    // The number beside each name is what typeOfData and the destination slot read, so the entries
    // can be reordered or renamed but must keep their numbers.
    ui->srcFormatCombo->addItem(QStringLiteral("SRT"), 1);
    ui->srcFormatCombo->addItem(QStringLiteral("ASS"), 2);
    ui->destFormatCombo->addItem(QStringLiteral("SRT"), 1);
    ui->destFormatCombo->addItem(QStringLiteral("ASS"), 2);
    ui->destFormatCombo->addItem(QStringLiteral("WebVTT"), 3);
    ui->srcFormatCombo->setCurrentIndex(1);
    // The slot ignores its argument and reads the combo, which stands at its first entry, SRT;
    // this sets which options are visible at the start.
    on_destFormatCombo_currentIndexChanged(0);
    ui->textCodecCombo->addItems(SubtitleExport::encodings());

    for (QComboBox *combo : {ui->firstLineLangCombo, ui->followingLinesLangCombo}) {
        // While the entries go in, the combo's change signal would call updateLanguageCheckBoxes
        // for a half-filled form; both check boxes are labelled once, after the choices below.
        const QSignalBlocker blocker(combo);
        for (const LanguageHelper::LanguageDescriptor &language : LanguageHelper::instance()->supportedLanguages()) {
            // Chinese takes two entries, one per script, where other languages take one under
            // their own name. The shown text is also what currentJob passes on as the language.
            if (language.id == Common::Chinese) {
                combo->addItem(QCoreApplication::translate("Application", "chs"));
                combo->addItem(QCoreApplication::translate("Application", "cht"));
            } else {
                combo->addItem(language.name);
            }
        }
    }
    ui->firstLineLangCombo->setCurrentText(QCoreApplication::translate("Application", "chs"));
    LanguageHelper::LanguageDescriptor english;
    LanguageHelper::instance()->findLanguageDescriptor(Common::English, english);
    ui->followingLinesLangCombo->setCurrentText(english.name);
    // Needed even after the selections above: selecting an entry that is already current sends no
    // signal, so the labels could stay unset.
    updateLanguageCheckBoxes();

    // The overlay is the list's child, so it lies over the list and is deleted with it.
    // resizeEvent uses it without a null check, so it has to exist before the dialog is first
    // shown.
    m_overlay = new LoadingFrame(ui->subFileList);
    m_overlay->setFixedSize(250, 80);
    m_overlay->hide();
    ui->cancelButton->setEnabled(false);
}

// Does nothing during a run, whichever way the path came. The path is stored as the row's text
// with native separators, and a path added twice gets two rows.
void SubtitleConvertBatchDialog::addFile(const QString &path)
{
    if (!m_running)
        ui->subFileList->addItem(QDir::toNativeSeparators(path));
}

void SubtitleConvertBatchDialog::addDir(const QString &folder)
{
    const QList<QFileInfo> files = FileHelper::enumFilesRecursively(
        folder, {QStringLiteral("*.srt"), QStringLiteral("*.ass"), QStringLiteral("*.ssa")});
    for (const QFileInfo &file : files)
        addFile(file.absoluteFilePath());
}

void SubtitleConvertBatchDialog::updateLanguageCheckBoxes()
{
    ui->firstLangCheck->setText(ui->firstLineLangCombo->currentText() + tr("Version"));
    ui->secondLangCheck->setText(ui->followingLinesLangCombo->currentText() + tr("Version"));
}

// Reads the form without changing it, so it can be called at any time. Inputs keep the order of
// the list and get back the forward slashes that addFile replaced.
BatchConversion::Job SubtitleConvertBatchDialog::currentJob() const
{
    BatchConversion::Job job;
    for (int i = 0; i < ui->subFileList->count(); ++i)
        job.inputs.append(QDir::fromNativeSeparators(ui->subFileList->item(i)->text()));
    job.sourceType = typeOfData(ui->srcFormatCombo->currentData().toInt());
    job.destinationType = typeOfData(ui->destFormatCombo->currentData().toInt());
    job.codec = ui->textCodecCombo->currentText();
    job.keepAssCode = ui->keepAssCodeCheck->isChecked();
    // The template is looked up only for an ASS destination with a template chosen; otherwise
    // job.assTemplate keeps its default.
    if (job.destinationType == SubCtx::Ass) {
        const QString name = ui->assTemplateCombo->currentStyleTemplate();
        if (!name.isEmpty())
            AssStyleManager::instance()->getStyleTemplate(name, job.assTemplate);
    }
    job.translation = GlobalSettings::instance()->translation;
    job.outputFolder = ui->outputDirEdit->text();
    job.dualVersion = ui->dualLangsCheck->isChecked();
    job.firstVersion = ui->firstLangCheck->isChecked();
    job.secondVersion = ui->secondLangCheck->isChecked();
    job.firstLanguage = ui->firstLineLangCombo->currentText();
    job.secondLanguage = ui->followingLinesLangCombo->currentText();
    return job;
}

void SubtitleConvertBatchDialog::on_startButton_clicked()
{
    if (m_running)
        return;
    // The job is taken once, before any question, so what is checked for refusal and existing
    // outputs is exactly what runs, whatever happens to the form meanwhile.
    const BatchConversion::Job job = currentJob();
    const QString refusal = BatchConversion::refusal(job);
    if (!refusal.isEmpty()) {
        ToolQuestions::tell(this, refusal);
        return;
    }
    const QStringList existing = BatchConversion::existingOutputs(job);
    if (!existing.isEmpty() && !askToReplaceFiles(this, existing))
        return;
    startRun(job);
}

// Does not test m_running itself: both callers do so just before. The job is kept in m_job for a
// possible second run.
void SubtitleConvertBatchDialog::startRun(const BatchConversion::Job &job)
{
    m_job = job;
    setRunning(true);
    // Each run gets a new flag, so a cancel meant for an earlier run cannot stop this one. The
    // worker holds its own reference, which keeps the flag alive until the run returns, even after
    // m_cancel is reset.
    m_cancel = std::make_shared<std::atomic_bool>(false);
    m_overlay->setText(tr("Processing %1 / %2...").arg(0).arg(job.inputs.size()));
    const std::shared_ptr<std::atomic_bool> cancel = m_cancel;
    QPointer<SubtitleConvertBatchDialog> self(this);
    m_pool.start([job, cancel, self] {
        const BatchConversion::Result result = BatchConversion::run(job, cancel.get(), [self](int done, int total) {
            // This callback runs on the worker thread, where widgets must not be touched, so the
            // update is queued to the dialog's thread. The pointer is tested again there, since
            // time passes before the queued call runs.
            if (self)
                QMetaObject::invokeMethod(self, [self, done, total] {
                    if (self)
                        self->onProgress(done, total);
                }, Qt::QueuedConnection);
        });
        // Queued after the progress calls, and queued calls to one object run in order, so
        // onRunEnded comes after the last progress update.
        if (self)
            QMetaObject::invokeMethod(self, [self, result] {
                if (self)
                    self->onRunEnded(result);
            }, Qt::QueuedConnection);
    });
}

// Only asks for the stop: m_running stays true and the list stays locked until onRunEnded arrives.
// The button is disabled as the request needs no repeating.
void SubtitleConvertBatchDialog::on_cancelButton_clicked()
{
    if (m_cancel)
        *m_cancel = true;
    ui->cancelButton->setEnabled(false);
}

void SubtitleConvertBatchDialog::onProgress(int done, int total)
{
    m_overlay->setText(tr("Processing %1 / %2...").arg(done).arg(total));
}

void SubtitleConvertBatchDialog::onRunEnded(const BatchConversion::Result &result)
{
    // Unlocked first, so that listeners of runFinished see isRunning() as false and the question
    // below can start a new run.
    setRunning(false);
    m_cancel.reset();
    // A cancelled run skips the question and is reported as cancelled, even if it had counted such
    // characters.
    if (result.unencodable > 0 && !result.cancelled) {
        // Nothing was written: the run starts again once the user agrees.
        BatchConversion::Job job = m_job;
        // The second run differs from the first in this flag alone. It uses the saved job, not the
        // form, so later changes to the list do not enter it.
        job.unencodableAccepted = true;
        QPointer<SubtitleConvertBatchDialog> self(this);
        ToolQuestions::ask(this,
                           tr("%1 characters of the converted subtitles cannot be written in %2 and would become "
                              "\"?\". Convert anyway?")
                               .arg(result.unencodable)
                               .arg(job.codec),
                           [self, job] {
                               // The answer comes later through the event loop; by then the dialog
                               // may be gone or another run started, and the answer is then
                               // ignored.
                               if (self && !self->m_running)
                                   self->startRun(job);
                           });
        // Sent without waiting for the answer. If the user agrees, the second run sends its own,
        // so listeners get one signal per run rather than one per click on Start.
        emit runFinished();
        return;
    }
    emit runFinished();
    QString text = result.cancelled ? tr("Conversion cancelled.") : tr("Conversion completed!");
    // Failures are listed after a cancelled run too. With two of them the untranslated text reads
    // "Conversion completed!", then "2 file(s) failed:", then a line with path and reason for
    // each.
    if (!result.failures.isEmpty()) {
        QStringList lines;
        for (const BatchConversion::Failure &failure : result.failures)
            lines.append(failure.path + QStringLiteral(": ") + failure.reason);
        text += QLatin1Char('\n') + tr("%n file(s) failed:", nullptr, result.failures.size())
                + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
    }
    // Titled as this window, and wide enough that a window frame shows the
    // whole title beside its buttons.
    // Modal to this window, answered through the event loop; the folder is
    // shown once the box is closed.
    auto *box = new QMessageBox(result.failures.isEmpty() ? QMessageBox::Information : QMessageBox::Warning,
                                windowTitle(), text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // An empty item in a new last row, spanning all columns, forces the width: a title 200 pixels
    // wide gives at least 340. If the box had another kind of layout, it would just keep its usual
    // width.
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout()))
        grid->addItem(new QSpacerItem(box->fontMetrics().horizontalAdvance(windowTitle()) + kTitleBarButtonsWidth, 0,
                                      QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    // Captured now, so the folder that opens does not depend on later edits to the field. It opens
    // however the box is closed, also after failures or a cancel.
    const QString folder = ui->outputDirEdit->text();
    connect(box, &QMessageBox::finished, this, [folder] { FileHelper::showInExplorer(folder); });
    box->open();
}

// The one place that changes m_running, so the flag, the overlay and the enabled state of the
// widgets change together. The language, version and ASS options stay enabled, since the run has
// its own job and does not read them.
void SubtitleConvertBatchDialog::setRunning(bool running)
{
    m_running = running;
    m_overlay->setVisible(running);
    if (running)
        m_overlay->raise();
    // The element type is spelled out because the pointers are of different widget classes, from
    // which no common type would be deduced.
    for (QWidget *widget : std::initializer_list<QWidget *>{
             ui->addDirButton, ui->addFileButton, ui->removeButton, ui->clearButton, ui->startButton,
             ui->srcFormatCombo, ui->destFormatCombo, ui->textCodecCombo, ui->outputDirEdit,
             ui->outputDirBrowseButton})
        widget->setEnabled(!running);
    ui->subFileList->setAcceptDrops(!running);
    ui->cancelButton->setEnabled(running);
}

// SRT shows the option to keep ASS codes, ASS shows the template choice, and WebVTT shows neither.
// Hiding the check box does not clear it: currentJob still passes on its state.
void SubtitleConvertBatchDialog::on_destFormatCombo_currentIndexChanged(int)
{
    const int kind = ui->destFormatCombo->currentData().toInt();
    ui->keepAssCodeCheck->setVisible(kind == 1);
    ui->assTemplateLabel->setVisible(kind == 2);
    ui->assTemplateCombo->setVisible(kind == 2);
}

void SubtitleConvertBatchDialog::on_firstLineLangCombo_currentIndexChanged(int)
{
    updateLanguageCheckBoxes();
}

void SubtitleConvertBatchDialog::on_followingLinesLangCombo_currentIndexChanged(int)
{
    updateLanguageCheckBoxes();
}

void SubtitleConvertBatchDialog::on_outputDirBrowseButton_clicked()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QString(), QString(), QFileDialog::ShowDirsOnly);
    // Cancelling the folder dialog gives an empty string, which leaves the earlier folder in
    // place.
    if (!folder.isEmpty())
        ui->outputDirEdit->setText(QDir::toNativeSeparators(folder));
}

void SubtitleConvertBatchDialog::on_addDirButton_clicked()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QString(), QString(), QFileDialog::ShowDirsOnly);
    if (!folder.isEmpty())
        addDir(folder);
}

void SubtitleConvertBatchDialog::on_addFileButton_clicked()
{
    const QStringList files = QFileDialog::getOpenFileNames(
        this, tr("Add subtitle file"), QString(), tr("Subtitle files (*.srt *.ass *.ssa);;All files (*.*)"));
    // Files picked here are not filtered by suffix, as "All files" allows any name; a cancelled
    // dialog gives an empty list.
    for (const QString &file : files)
        addFile(file);
}

void SubtitleConvertBatchDialog::on_removeButton_clicked()
{
    if (m_running)
        return;
    const QList<QListWidgetItem *> selected = ui->subFileList->selectedItems();
    if (selected.isEmpty())
        return;
    // The selection is read when the answer comes, so no item taken before
    // can have gone meanwhile.
    ToolQuestions::ask(this, tr("Are you sure to remove?"), [this] {
        // Deleting a list item also takes it out of its widget. selectedItems returns a separate
        // list, so the deletions do not disturb the loop.
        if (!m_running)
            qDeleteAll(ui->subFileList->selectedItems());
    });
}

void SubtitleConvertBatchDialog::on_clearButton_clicked()
{
    if (m_running)
        return;
    ToolQuestions::ask(this, tr("Are you sure to clear?"), [this] {
        // Tested again because a run may have started between the question and the answer.
        if (!m_running)
            ui->subFileList->clear();
    });
}

bool SubtitleConvertBatchDialog::eventFilter(QObject *watched, QEvent *event)
{
    // During a run events pass straight to the base class, so a drop adds nothing.
    if ((watched == ui->subFileList || watched == ui->subFileList->viewport()) && !m_running) {
        if (event->type() == QEvent::DragEnter) {
            auto *drag = static_cast<QDragEnterEvent *>(event);
            // A drag without URLs, such as plain text, is left to the list's own handling.
            if (drag->mimeData()->hasUrls()) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto *drop = static_cast<QDropEvent *>(event);
            for (const QUrl &url : drop->mimeData()->urls()) {
                // A URL that is not a local file gives an empty path, which is neither file nor
                // folder and is skipped. Dropped files must pass isSubtitleFile, while folders are
                // searched by addDir's own patterns.
                const QFileInfo info(url.toLocalFile());
                if (info.isFile() && FileHelper::isSubtitleFile(info.fileName()))
                    addFile(info.absoluteFilePath());
                else if (info.isDir())
                    addDir(info.absoluteFilePath());
            }
            drop->acceptProposedAction();
            // Returning true keeps the list from handling the same drop itself.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SubtitleConvertBatchDialog::resizeEvent(QResizeEvent *event)
{
    // Centres the overlay in the list's own coordinates: in a list of 600 by 380, the 250 by 80
    // overlay goes to (175, 150).
    m_overlay->move((ui->subFileList->width() - m_overlay->width()) / 2,
                    (ui->subFileList->height() - m_overlay->height()) / 2);
    QDialog::resizeEvent(event);
}
