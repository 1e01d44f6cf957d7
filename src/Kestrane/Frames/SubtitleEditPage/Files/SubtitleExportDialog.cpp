/*
 * Turns the table's document into text in the chosen format, writes it to one or more files and
 * remembers the choices for the next export. init fills the form from the stored settings, and the
 * path mode slot keeps the folder box in step with the mode. The export slot renders the texts
 * first, asks about characters the encoding lacks, and only then asks for a path, starting from
 * the one proposedPath builds. After a full success the settings are stored and the dialog is
 * accepted.
 */
#include "SubtitleExportDialog.h"
#include "ui_SubtitleExportDialog.h"

#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "Export/SubtitleExport.h"
#include "Styles/AssStyleManager.h"
#include "SubtitleTableModel.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

namespace {

struct FormatRow
{
    int type;
    const char *title;
    const char *filter;
};

// checkedType returns an index into this table, so the rows have to stay in the order of its radio
// buttons. QT_TRANSLATE_NOOP only marks the strings; tr() translates them when the save dialog
// opens.
const FormatRow kFormats[] = {
    {SubCtx::Srt, QT_TRANSLATE_NOOP("SubtitleExportDialog", "Export srt subtitle"),
     QT_TRANSLATE_NOOP("SubtitleExportDialog", "Srt subtitle (*.srt);;all files (*.*)")},
    {SubCtx::Ass, QT_TRANSLATE_NOOP("SubtitleExportDialog", "Export ass subtitle"),
     QT_TRANSLATE_NOOP("SubtitleExportDialog", "Ass subtitle (*.ass);;all files (*.*)")},
    {SubCtx::Ttml, QT_TRANSLATE_NOOP("SubtitleExportDialog", "Export ttml subtitle"),
     QT_TRANSLATE_NOOP("SubtitleExportDialog", "TTML subtitle (*.ttml);;all files (*.*)")},
    {SubCtx::Txt, QT_TRANSLATE_NOOP("SubtitleExportDialog", "Export text subtitle"),
     QT_TRANSLATE_NOOP("SubtitleExportDialog", "Text subtitle (*.txt);;all files (*.*)")},
    {SubCtx::Csv, QT_TRANSLATE_NOOP("SubtitleExportDialog", "Export csv subtitle"),
     QT_TRANSLATE_NOOP("SubtitleExportDialog", "Text subtitle (*.csv);;all files (*.*)")},
    {SubCtx::Vtt, QT_TRANSLATE_NOOP("SubtitleExportDialog", "Export WebVTT subtitle"),
     QT_TRANSLATE_NOOP("SubtitleExportDialog", "WebVTT subtitle (*.vtt);;all files (*.*)")},
};

// An empty path gives an empty folder, which makes proposedPath go on to its next candidate.
QString folderOf(const QString &path)
{
    return path.isEmpty() ? QString() : QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

} // namespace

SubtitleExportDialog::SubtitleExportDialog(SubtitleTableModel *model, const QString &videoPath,
                                           const QString &subtitlePath, QWidget *parent)
    : PageParameterDialog(parent), ui(std::make_unique<Ui::SubtitleExportDialog>()), m_model(model),
      m_videoPath(videoPath), m_subtitlePath(subtitlePath)
{
    ui->setupUi(this);
    finishForm(QStringLiteral(":/qss/subtitle_export.qss"));
    init();
}

SubtitleExportDialog::~SubtitleExportDialog() = default;

void SubtitleExportDialog::init()
{
    if (m_model->subtitleAttributes().type == SubCtx::Ass) {
        ui->styleTemplateCombo->addKeepOriginalItem();
        ui->styleTemplateCombo->setEnabled(false);
    }
    GlobalSettings *settings = GlobalSettings::instance();
    ui->codecCombo->addItems(SubtitleExport::encodings());
    const QString encoding = settings->setting(GlobalSettings::LastExportEncoding);
    // A stored name is taken only if encodings() still lists it; otherwise the combo keeps the
    // entry it has.
    if (!encoding.isEmpty() && ui->codecCombo->findText(encoding) >= 0)
        ui->codecCombo->setCurrentText(encoding);
    ui->assCheckBox->setChecked(settings->setting(GlobalSettings::ExportSrtKeepAss) == QLatin1String("1"));
    if (!m_videoPath.isEmpty())
        ui->byVideoRadio->setChecked(true);
    {
        // Adding items to an empty combo selects the first one, which would run the path mode slot
        // before the stored mode has been read.
        const QSignalBlocker blocker(ui->outputPathModeCombo);
        ui->outputPathModeCombo->addItems({tr("Last export path"), tr("Video path"), tr("Subtitle path")});
        ui->outputPathModeCombo->setCurrentIndex(-1);
    }
    ui->outputPathEdit->setText(settings->setting(GlobalSettings::LastExportPath));
    bool known = false;
    const int mode = settings->setting(GlobalSettings::ExportPathMode).toInt(&known);
    // Modes run from 0 to 2; an unset setting, a text that is no number or a stored -1 leaves the
    // combo without a selection.
    ui->outputPathModeCombo->setCurrentIndex(known && mode >= 0 && mode <= 2 ? mode : -1);
    // The combo sends no signal when its index stays at -1, so the slot is called directly to
    // bring the folder box in line with the mode.
    on_outputPathModeCombo_currentIndexChanged(ui->outputPathModeCombo->currentIndex());
}

QString SubtitleExportDialog::proposedPath(const QString &suffix) const
{
    // An empty path box (the first export of a new home, or a mode whose
    // file is not open) would put the name at the root: the document's
    // folder comes next, then the video's, then the documents folder.
    QString folder = ui->outputPathEdit->text().trimmed();
    for (const QString &path : {m_subtitlePath, m_videoPath})
        if (folder.isEmpty())
            folder = folderOf(path);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // completeBaseName drops only the last extension: /v/clip.mkv gives "clip", /s/clip.en.srt
    // gives "clip.en".
    QString base = QFileInfo(ui->byVideoRadio->isChecked() ? m_videoPath : m_subtitlePath).completeBaseName();
    // The chosen source may have no file open, so the other one gives the name before "untitled"
    // does.
    if (base.isEmpty())
        base = QFileInfo(m_subtitlePath.isEmpty() ? m_videoPath : m_subtitlePath).completeBaseName();
    if (base.isEmpty())
        base = QStringLiteral("untitled");
    // Nothing is put between base and suffix, so the suffix has to bring its own dot.
    return QDir(QDir::fromNativeSeparators(folder)).filePath(base + suffix);
}

int SubtitleExportDialog::checkedType() const
{
    const QRadioButton *radios[] = {ui->srtRadio, ui->assRadio, ui->ttmlRadio,
                                    ui->textRadio, ui->csvRadio, ui->vttRadio};
    for (int i = 0; i < 6; ++i)
        if (radios[i]->isChecked())
            return i;
    // With no button checked the first row of kFormats, SRT, is used.
    return 0;
}

void SubtitleExportDialog::on_exportButton_clicked()
{
    const FormatRow &format = kFormats[checkedType()];
    const SubCtx::SubtitleTranslation pair = GlobalSettings::instance()->translation;
    SubCtx::SubtitleData document;
    m_model->output(document);
    SubCtx::SubtitleData assTemplate;
    const QString templateName = ui->styleTemplateCombo->currentStyleTemplate();
    // The template is looked up only for an ASS export with a template name; when the lookup
    // fails, adaptForFormat gets null rather than an unfilled template.
    const bool useTemplate = format.type == SubCtx::Ass && !templateName.isEmpty()
                             && AssStyleManager::instance()->getStyleTemplate(templateName, assTemplate);
    document = SubtitleExport::adaptForFormat(document, format.type, ui->assCheckBox->isChecked(),
                                              useTemplate ? &assTemplate : nullptr, pair);
    const int parts = ui->splitCheckBox->isChecked() ? ui->splitSpinBox->value() : 1;
    const QString codec = ui->codecCombo->currentText();
    QStringList texts;
    int unencodable = 0;
    // Every part is rendered before a path is asked for, so the question below counts the
    // unencodable characters of all parts together and a refusal leaves no file written.
    for (const SubCtx::SubtitleData &part : SubtitleExport::splitParts(document, parts)) {
        texts.append(SubtitleExport::documentText(part, format.type, pair));
        unencodable += FileHelper::unencodableCount(texts.last(), codec);
    }
    if (unencodable > 0
        && QMessageBox::question(this, QString(),
                                 tr("%1 characters of the subtitle cannot be written in %2 and would become \"?\". "
                                    "Export anyway?")
                                     .arg(unencodable)
                                     .arg(codec),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return;
    const QString chosen = QFileDialog::getSaveFileName(this, tr(format.title),
                                                        proposedPath(SubtitleExport::suffixOf(format.type)),
                                                        tr(format.filter));
    if (chosen.isEmpty())
        return;

    const QStringList paths = parts > 1 ? SubtitleExport::partPaths(chosen, parts) : QStringList{chosen};
    QList<SubtitleExport::WriteFailure> failures;
    for (int i = 0; i < paths.size(); ++i) {
        SubtitleExport::WriteFailure failure;
        // Text i goes to path i. A failure does not stop the loop: if the second of three parts
        // fails, the first and third are still written and listed in m_writtenFiles.
        if (SubtitleExport::writeText(paths.at(i), texts.at(i), codec, &failure))
            m_writtenFiles.append(paths.at(i));
        else
            failures.append(failure);
    }
    if (!failures.isEmpty()) {
        QMessageBox::warning(this, QString(),
                             tr("The subtitle could not be exported:\n%1").arg(SubtitleExport::describeFailures(failures)));
        return;
    }
    GlobalSettings *settings = GlobalSettings::instance();
    settings->setSetting(GlobalSettings::LastExportEncoding, ui->codecCombo->currentText());
    settings->setSetting(GlobalSettings::ExportSrtKeepAss,
                         ui->assCheckBox->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // A combo without a selection is stored as "-1", which init reads back as no mode.
    settings->setSetting(GlobalSettings::ExportPathMode, QString::number(ui->outputPathModeCombo->currentIndex()));
    settings->setSetting(GlobalSettings::LastExportPath, folderOf(chosen));
    m_exportedFile = paths.first();
    accept();
}

void SubtitleExportDialog::on_closeButton_clicked()
{
    reject();
}

void SubtitleExportDialog::on_splitCheckBox_toggled(bool checked)
{
    ui->splitSpinBox->setEnabled(checked);
}

void SubtitleExportDialog::on_outputPathModeCombo_currentIndexChanged(int index)
{
    switch (index) {
    // The stored path is read again here, so choosing this mode replaces a folder typed by hand.
    case 0:
        ui->outputPathEdit->setText(QDir::toNativeSeparators(
            GlobalSettings::instance()->setting(GlobalSettings::LastExportPath)));
        break;
    case 1: ui->outputPathEdit->setText(folderOf(m_videoPath)); break;
    case 2: ui->outputPathEdit->setText(folderOf(m_subtitlePath)); break;
    // With no mode the box is empty, and proposedPath falls back to the folders of the open files.
    default: ui->outputPathEdit->clear(); break;
    }
}
