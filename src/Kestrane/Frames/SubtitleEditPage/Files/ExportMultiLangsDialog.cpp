/*
 * Collects the language versions the user ticked, has them written on a worker thread and, if
 * asked, packs the results into an archive. OK builds a job from the widgets, confirmOutputs
 * checks it, startExport runs it, and onExportEnded back on the GUI thread decides whether to ask
 * again, close, report or pack. The shared cancel flag doubles as the state: while m_cancel is set
 * a run is on, and closing is put off until that run has ended.
 */
#include "ExportMultiLangsDialog.h"
#include "ui_ExportMultiLangsDialog.h"

#include "Core/GlobalSettings.h"
#include "Export/ArchivePacker.h"
#include "Export/MultiLangExport.h"
#include "Linguist/LanguageHelper.h"
#include "Styles/AssStyleManager.h"
#include "SubtitleTableModel.h"
#include "Text/OpenCCWrapper.h"
#include "Widgets/ReplaceFilesQuestion.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QListView>
#include <QMessageBox>

#include <initializer_list>

ExportMultiLangsDialog::ExportMultiLangsDialog(SubtitleTableModel *model, QWidget *parent)
    : PageParameterDialog(parent), ui(std::make_unique<Ui::ExportMultiLangsDialog>()), m_model(model),
      m_converter(new OpenCCWrapper(this)), m_packer(new ArchivePacker(this))
{
    ui->setupUi(this);
    finishForm(QStringLiteral(":/qss/export_subtitle.qss"));
    connect(m_packer, &ArchivePacker::finished, this, &ExportMultiLangsDialog::onPackingFinished);
    connect(this, &ExportMultiLangsDialog::exportProgress, this, [this](int done, int total) {
        ui->packingLabel->setText(tr("Exporting %1 / %2...").arg(done).arg(total));
    });
    // One thread means runs never overlap, so the converter is used by one job at a time.
    m_pool.setMaxThreadCount(1);
    setupWindow();
}

ExportMultiLangsDialog::~ExportMultiLangsDialog()
{
    // The worker captures this and the raw converter pointer, so the flag is raised and the thread
    // waited for before any member goes. Without the wait it could post to a destroyed dialog.
    if (m_cancel)
        *m_cancel = true;
    m_pool.waitForDone();
}

bool ExportMultiLangsDialog::isBusy() const
{
    // The flag's existence is tested, not its value: a cancelled run that has not ended yet still
    // counts as busy.
    return m_cancel || m_packer->isRunning();
}

void ExportMultiLangsDialog::setupWindow()
{
    // Must come before the converter is asked isOpen() below and in updateFormatTable, which both
    // decide from it whether Traditional rows can be offered.
    m_converter->open(OpenCCWrapper::S2T);
    QTableWidget *table = ui->formatTableWidget;
    table->setColumnCount(1);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->packingLabel->hide();

    ui->compressComboBox->addItem(tr("zip"), int(ArchivePacker::Zip));
    ui->compressComboBox->addItem(tr("rar"), int(ArchivePacker::Rar));
    ui->compressComboBox->addItem(tr("7zip"), int(ArchivePacker::SevenZip));
    if (m_model->subtitleAttributes().type == SubCtx::Ass)
        ui->styleTemplateCombo->addKeepOriginalItem();
    ui->codecCombo->addItems(SubtitleExport::encodings());
    const QString encoding = GlobalSettings::instance()->setting(GlobalSettings::LastExportEncoding);
    // A remembered encoding that the list does not hold is ignored, and the combo keeps its own
    // default.
    if (!encoding.isEmpty() && ui->codecCombo->findText(encoding) >= 0)
        ui->codecCombo->setCurrentText(encoding);

    const SubCtx::SubtitleTranslation pair = GlobalSettings::instance()->translation;
    // Without a working converter a "Traditional" file would hold empty or
    // unconverted texts: no such rows are offered then.
    const bool chinese = pair.originalLanguage == Common::Chinese || pair.translationLanguage == Common::Chinese;
    ui->addTradVersionCheck->setVisible(chinese && m_converter->isOpen());

    // Filling a combo changes its current index, which would rebuild the format table while the
    // lists are still incomplete. The signals stay blocked to the end of the method, hence the
    // explicit updateFormatTable() call there.
    const QSignalBlocker firstBlocker(ui->firstLineCombo);
    const QSignalBlocker followingBlocker(ui->followingLinesCombo);
    for (QComboBox *combo : {ui->firstLineCombo, ui->followingLinesCombo}) {
        for (const LanguageHelper::LanguageDescriptor &language : LanguageHelper::instance()->supportedLanguages()) {
            // Chinese is split into two entries whose data are the script suffixes; the other
            // languages use their upper-case code. That data is handed to buildRows along with the
            // visible text.
            if (language.id == Common::Chinese) {
                combo->addItem(QCoreApplication::translate("Application", "chs"), QStringLiteral("CHS"));
                combo->addItem(QCoreApplication::translate("Application", "cht"), QStringLiteral("CHT"));
            } else {
                combo->addItem(language.name, language.code.toUpper());
            }
        }
    }
    ui->firstLineCombo->setCurrentIndex(0);
    // Starts on the second entry, so the two combos do not begin with the same language.
    ui->followingLinesCombo->setCurrentIndex(1);
    updateFormatTable();
}

void ExportMultiLangsDialog::updateFormatTable()
{
    QTableWidget *table = ui->formatTableWidget;
    // The rows are rebuilt from scratch and each new one starts checked, so ticks the user removed
    // earlier do not survive a change of options.
    table->setRowCount(0);
    const bool traditional = ui->addTradVersionCheck->isChecked() && m_converter->isOpen();
    const QList<MultiLangExport::ContentRow> rows = MultiLangExport::buildRows(
        GlobalSettings::instance()->translation, traditional, ui->processByLineGroup->isChecked(),
        {ui->firstLineCombo->currentText(), ui->firstLineCombo->currentData().toString()},
        {ui->followingLinesCombo->currentText(), ui->followingLinesCombo->currentData().toString()});
    for (const MultiLangExport::ContentRow &row : rows) {
        auto *item = new QTableWidgetItem(row.label);
        item->setCheckState(Qt::Checked);
        // The row's details travel in the item's data roles, and OK rebuilds the job from them. A
        // role added here has to be read back there too.
        item->setData(TypeRole, row.type);
        item->setData(ContentRole, int(row.content));
        item->setData(SuffixRole, row.suffix);
        const int at = table->rowCount();
        table->insertRow(at);
        // The table takes ownership of the item, and setRowCount(0) deletes it on the next
        // rebuild.
        table->setItem(at, 0, item);
    }
}

void ExportMultiLangsDialog::setSuggestedPath(const QString &dir, const QString &baseName)
{
    ui->outputDirLineEdit->setText(dir);
    m_suggestedBaseName = baseName;
}

QString ExportMultiLangsDialog::exportedPath() const
{
    return ui->outputDirLineEdit->text();
}

void ExportMultiLangsDialog::on_okButton_clicked()
{
    const bool compress = ui->compressCheckBox->isChecked();
    const auto format = ArchivePacker::Format(ui->compressComboBox->currentData().toInt());
    // Checked before any work, so a missing archiver is noticed while the user can still pick
    // another format and no file has been written.
    if (compress && !ArchivePacker::archiverAvailable(format)) {
        QMessageBox::information(this, QString(),
                                 tr("%1 is not installed here: choose another archive format.")
                                     .arg(ui->compressComboBox->currentText()));
        return;
    }
    MultiLangExport::Job job;
    m_model->output(job.document);
    // The field shows native separators, while the job takes its folder with forward slashes.
    job.folder = QDir::fromNativeSeparators(ui->outputDirLineEdit->text());
    job.baseName = m_suggestedBaseName;
    job.codec = ui->codecCombo->currentText();
    job.keepAssCode = ui->keepAssCodeCheck->isChecked();
    job.translation = GlobalSettings::instance()->translation;
    const QString templateName = ui->styleTemplateCombo->currentStyleTemplate();
    if (!templateName.isEmpty())
        AssStyleManager::instance()->getStyleTemplate(templateName, job.assTemplate);
    for (int i = 0; i < ui->formatTableWidget->rowCount(); ++i) {
        const QTableWidgetItem *item = ui->formatTableWidget->item(i, 0);
        if (item->checkState() != Qt::Checked)
            continue;
        job.rows.append({item->text(), item->data(TypeRole).toInt(),
                         MultiLangExport::ContentType(item->data(ContentRole).toInt()),
                         item->data(SuffixRole).toString()});
    }
    // -1 stands for no packing, both here and in m_packFormat; the pack settings are stored only
    // once the outputs are confirmed.
    if (!confirmOutputs(job, compress ? int(format) : -1))
        return;
    m_packFormat = compress ? int(format) : -1;
    m_packFolder = job.folder;
    startExport(job);
}

void ExportMultiLangsDialog::startExport(const MultiLangExport::Job &job)
{
    m_job = job;
    // Each run gets a fresh flag, so an earlier cancel cannot stop it. The worker holds its own
    // shared reference, which keeps the flag alive after onExportEnded resets the member.
    m_cancel = std::make_shared<std::atomic_bool>(false);
    setBusy(true);
    ui->packingLabel->setText(tr("Exporting %1 / %2...").arg(0).arg(job.rows.size()));
    // The job is a copy and the converter is left to the run until it ends;
    // the queued answers are dropped if the dialog goes first.
    const std::shared_ptr<std::atomic_bool> cancel = m_cancel;
    const OpenCCWrapper *converter = m_converter;
    m_pool.start([this, job, converter, cancel] {
        const MultiLangExport::Result result =
            MultiLangExport::run(job, converter, cancel.get(), [this](int done, int total) {
                // The callback runs on the worker thread, so the signal is emitted through the
                // event loop and the label is touched only on the GUI thread.
                QMetaObject::invokeMethod(this, [this, done, total] { emit exportProgress(done, total); },
                                          Qt::QueuedConnection);
            });
        // Queued after the progress calls to the same object, so the end is handled once they have
        // been delivered.
        QMetaObject::invokeMethod(this, [this, result] { onExportEnded(result); }, Qt::QueuedConnection);
    });
}

bool ExportMultiLangsDialog::confirmOutputs(const MultiLangExport::Job &job, int packFormat)
{
    // Name clashes are refused first, since no answer to the replace question could keep both
    // versions.
    const QStringList shared = MultiLangExport::sharedNames(job);
    if (!shared.isEmpty()) {
        QMessageBox::warning(this, QString(),
                             tr("Several chosen versions would be written to one file, and all but one would be "
                                "lost:\n%1\nChoose different languages or leave the extra versions unchecked.")
                                 .arg(shared.join(QLatin1Char('\n'))));
        return false;
    }
    QStringList existing = MultiLangExport::existingOutputs(job);
    if (packFormat >= 0) {
        const QString archive = QDir::toNativeSeparators(
            QDir(job.folder).absoluteFilePath(job.baseName + ArchivePacker::archiveSuffix(ArchivePacker::Format(packFormat))));
        // The archive path is added in native form to the same list, so a single question covers
        // the versions and the archive.
        if (QFileInfo::exists(archive))
            existing.append(archive);
    }
    if (!existing.isEmpty() && !askToReplaceFiles(this, existing))
        return false;
    // Kept for onExportEnded, which must tell replaced files from new ones; by then all of them
    // exist on disk.
    m_filesBefore = existing;
    return true;
}

void ExportMultiLangsDialog::onExportEnded(const MultiLangExport::Result &result)
{
    // The flag is read before it is dropped, and it has to be dropped before reject() below: with
    // m_cancel still set, reject() would only raise the flag again and the dialog would stay open.
    const bool cancelled = m_cancel && *m_cancel;
    m_cancel.reset();
    setBusy(false);
    m_exportedFiles = result.written;
    // Announced before any of the early returns, so files written by a cancelled or partly failed
    // run are reported as well.
    if (!result.written.isEmpty())
        emit filesWritten(result.written);
    if (result.unencodable > 0 && !cancelled) {
        // Nothing was written: the run starts again once the user agrees.
        if (QMessageBox::question(this, QString(),
                                  tr("%1 characters of the versions cannot be written in %2 and would become \"?\". "
                                     "Export anyway?")
                                      .arg(result.unencodable)
                                      .arg(m_job.codec),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes)
            return;
        // Repeats the stored job rather than reading the widgets again, so the second run covers
        // the same document copy and rows with the user's consent added.
        MultiLangExport::Job job = m_job;
        job.unencodableAccepted = true;
        startExport(job);
        return;
    }
    // Tested before the failures, so a user who cancelled gets a closed dialog and no warning.
    if (cancelled) {
        reject();
        return;
    }
    if (!result.failures.isEmpty()) {
        QMessageBox::warning(this, QString(),
                             tr("These versions could not be exported, so nothing was packed:\n%1")
                                 .arg(SubtitleExport::describeFailures(result.failures)));
        return;
    }
    // Reached only after a run with no failures and no cancel, so only an encoding that worked is
    // remembered.
    GlobalSettings::instance()->setSetting(GlobalSettings::LastExportEncoding, ui->codecCombo->currentText());
    if (m_packFormat < 0) {
        accept();
        return;
    }
    ui->packingLabel->setText(tr("Packing..."));
    // Only the files this run created go once packed: one replaced with the
    // user's yes was the user's before and stays, with the new text.
    QStringList created;
    for (const QString &file : qAsConst(m_exportedFiles)) {
        // If A and B were written and A was there before, only B is listed as created, though both
        // go into the archive.
        if (!m_filesBefore.contains(file))
            created.append(file);
    }
    // The running state is checked after start() because packing may already be over by then;
    // setting busy in that case would leave OK disabled with nothing to enable it again.
    if (m_packer->start(ArchivePacker::Format(m_packFormat), m_packFolder, m_suggestedBaseName, m_exportedFiles,
                        created)
        && m_packer->isRunning())
        setBusy(true);
}

void ExportMultiLangsDialog::onPackingFinished(bool ok, const QString &message)
{
    setBusy(false);
    if (ok) {
        accept();
        return;
    }
    // The dialog stays open after a failed packing, so the user can change the choices and press
    // OK again.
    QMessageBox::warning(this, QString(), message);
}

void ExportMultiLangsDialog::setBusy(bool busy)
{
    ui->okButton->setEnabled(!busy);
    ui->packingLabel->setVisible(busy);
    // Enabled in both states: it is what stops a run, and reject() may have disabled it during the
    // previous one.
    ui->cancelButton->setEnabled(true);
    // The choices read at OK stay as they were until the run ends; a group
    // enabled again gives its children back their own states.
    for (QWidget *group : std::initializer_list<QWidget *>{ui->fileFormatGroup, ui->optionsGroup,
                                                           ui->processByLineGroup, ui->outputDirGroup})
        group->setEnabled(!busy);
}

void ExportMultiLangsDialog::on_cancelButton_clicked()
{
    reject();
}

void ExportMultiLangsDialog::reject()
{
    // Cancel, Escape or the window's close while versions are written: the
    // run stops after the versions it is writing, and its end closes.
    if (m_cancel) {
        *m_cancel = true;
        ui->cancelButton->setEnabled(false);
        return;
    }
    // Reached when no versions are being written, either directly or from onExportEnded after a
    // cancelled run.
    PageParameterDialog::reject();
}

void ExportMultiLangsDialog::on_saveDirButton_clicked()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Open Directory"), ui->outputDirLineEdit->text(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // An empty answer means the folder choice was cancelled, and the present path stays.
    if (!folder.isEmpty())
        ui->outputDirLineEdit->setText(QDir::toNativeSeparators(folder));
}

void ExportMultiLangsDialog::on_compressCheckBox_clicked(bool checked)
{
    ui->compressComboBox->setEnabled(checked);
}

void ExportMultiLangsDialog::on_formatCheckBox_clicked(bool checked)
{
    for (int i = 0; i < ui->formatTableWidget->rowCount(); ++i)
        ui->formatTableWidget->item(i, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void ExportMultiLangsDialog::on_addTradVersionCheck_toggled(bool)
{
    updateFormatTable();
}

void ExportMultiLangsDialog::on_processByLineGroup_toggled(bool)
{
    updateFormatTable();
}

void ExportMultiLangsDialog::on_firstLineCombo_currentIndexChanged(int)
{
    updateFormatTable();
}

void ExportMultiLangsDialog::on_followingLinesCombo_currentIndexChanged(int)
{
    updateFormatTable();
}
