/*
 * Manages two sets of styles side by side: the templates held by the shared AssStyleManager, and a
 * copy of the open document without its events. m_templateData is the working copy of the template
 * named by m_templateName; switching templates stores it under the old name before the next one is
 * loaded. Changing template styles follows a fixed path: take the leading-style combos into the
 * working copy, change the styles, then let afterTemplateStylesChanged() refill the combos and
 * store. Changes to the document side stay in m_fileData. The list widgets are expected to be in
 * the order of their document's styles.
 */
#include "AssStyles/AssStyleManagerDialog.h"
#include "ui_AssStyleManagerDialog.h"

#include "AssStyles/AssStyleEditDialog.h"
#include "AssStyles/NewStyleTemplateDialog.h"
#include "Core/FileHelper.h"
#include "Renderer/PreviewRenderer.h"
#include "Styles/AssStyleEdits.h"
#include "Styles/AssStyleManager.h"
#include "Styles/AssStylePreview.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QListView>
#include <QMessageBox>

namespace {

const QString kTranslationKey = QStringLiteral("TranslationTextStyle");
const QString kOriginalKey = QStringLiteral("OriginalTextStyle");

bool askYes(QWidget *parent, const QString &question)
{
    return QMessageBox::question(parent, QString(), question, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

void note(QWidget *parent, const QString &text)
{
    QMessageBox::information(parent, QString(), text);
}

QString templateFilter()
{
    return QCoreApplication::translate("Application", "AssTemplateFilter");
}

// The leading-style combos show a template's first style where it names
// none of its own (an ordinary ASS file names none): the template is to
// apply what they show, whether the dialog is left by Ok or by Close.
void nameShownLeadingStyles(SubCtx::SubtitleData &data)
{
    const QStringList names = AssStyleEdits::styleNames(data);
    if (names.isEmpty())
        return;
    for (const QString &key : {kTranslationKey, kOriginalKey}) {
        // Tests whether the named style exists, not just whether a name is set: with styles
        // Default and Note, an entry naming Old becomes Default, one naming Note stays. With no
        // styles the entries are left alone.
        if (!names.contains(data.customInfo.value(key).toString()))
            data.customInfo.insert(key, names.first());
    }
}

QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

} // namespace

AssStyleManagerDialog::AssStyleManagerDialog(const SubCtx::SubtitleData &document, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::AssStyleManagerDialog>())
    , m_fileData(document)
    , m_styleManager(AssStyleManager::instance())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/ass_style_manager.qss")));
    // The dialog needs styles and script settings only, so its copy goes without the events.
    m_fileData.dialogs.clear();
    m_fileData.commentEvents.clear();
    init();
}

AssStyleManagerDialog::~AssStyleManagerDialog() = default;

// setupUi() has already connected the on_ slots by name, so filling templateCombo selects its
// first entry and loads that template at once. The renderer must therefore exist first. On that
// first call m_templateName is still empty and nothing is stored.
void AssStyleManagerDialog::init()
{
    m_renderer = std::make_unique<PreviewRenderer>();
    connect(m_renderer.get(), &PreviewRenderer::frameReady, this,
            [this](const QImage &frame) { showFrame(frame); });
    ui->saveAssButton->setEnabled(m_fileData.type == SubCtx::Srt);
    for (QComboBox *combo : {ui->templateCombo, ui->transStyleCombo, ui->originStyleCombo})
        combo->setView(new QListView(combo));
    ui->previewLabel->installEventFilter(this);
    // The label shows a cut of its own size; its picture must not decide that size.
    ui->previewLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    ui->templateCombo->addItems(m_styleManager->styleTemplateNames());
    ui->fileStyleList->addItems(AssStyleEdits::styleNames(m_fileData));
    const int x = m_fileData.scriptInfo.value(QStringLiteral("PlayResX")).toInt();
    const int y = m_fileData.scriptInfo.value(QStringLiteral("PlayResY")).toInt();
    // Width and height count as a pair: if either is missing or below 1, both take the preview
    // frame's size, so 640 without a height does not keep its 640.
    ui->filePlayResXSpin->setValue(x < 1 || y < 1 ? AssStylePreview::FrameWidth : x);
    ui->filePlayResYSpin->setValue(x < 1 || y < 1 ? AssStylePreview::FrameHeight : y);
    ui->borderShadowScaledCheck->setChecked(
        m_fileData.scriptInfo.value(QStringLiteral("ScaledBorderAndShadow")).toString() == QLatin1String("yes"));
}

bool AssStyleManagerDialog::previewPending() const
{
    return m_renderer->isBusy();
}

// Turns a store result into a yes or no and tells the user what went wrong where that is useful.
// NotFound and Protected stay silent: the first is normal right after a removal, when the index
// slot still tries to save the old template.
bool AssStyleManagerDialog::storeResult(int result, const QString &name)
{
    switch (AssStyleManager::Result(result)) {
    case AssStyleManager::Ok:
        return true;
    case AssStyleManager::BadName:
        note(this, AssStyleManager::nameProblemText(AssStyleManager::nameProblem(name)));
        return false;
    case AssStyleManager::NameTaken:
        note(this, tr("There is already a same template!"));
        return false;
    case AssStyleManager::NotFound:
    case AssStyleManager::Protected:
        return false;
    case AssStyleManager::WriteFailed:
        note(this, tr("The style template %1 could not be saved in %2.").arg(name, m_styleManager->folder()));
        return false;
    }
    return false;
}

// The order matters: the save must run while m_templateName and the form still belong to the old
// template. Going from A to B, the working copy is stored as A, then B becomes the current name
// and is loaded over it. Changing the name first would store A's content as B.
void AssStyleManagerDialog::on_templateCombo_currentIndexChanged(const QString &name)
{
    saveCurrentStyleTemplate();
    m_templateName = name;
    loadCurrentStyleTemplate();
    updateRemoveTplButtonState();
}

// The combos hold the user's choice until this copies it. Call it before the styles or the combos
// change, since refilling the combos selects from customInfo and would lose an uncopied choice.
void AssStyleManagerDialog::takeLeadingCombos()
{
    m_templateData.customInfo.insert(kTranslationKey, ui->transStyleCombo->currentText());
    m_templateData.customInfo.insert(kOriginalKey, ui->originStyleCombo->currentText());
}

void AssStyleManagerDialog::saveCurrentStyleTemplate()
{
    // Empty before the first template is selected.
    if (m_templateName.isEmpty())
        return;
    takeLeadingCombos();
    const int x = ui->tplPlayResXSpin->value();
    const int y = ui->tplPlayResYSpin->value();
    m_templateData.scriptInfo.insert(QStringLiteral("PlayResX"), x == 0 ? AssStylePreview::FrameWidth : x);
    m_templateData.scriptInfo.insert(QStringLiteral("PlayResY"), y == 0 ? AssStylePreview::FrameHeight : y);
    // A template just removed is no longer stored (NotFound): nothing to say.
    storeResult(m_styleManager->modifyStyleTemplate(m_templateName, m_templateData), m_templateName);
    updatePreview();
}

void AssStyleManagerDialog::loadCurrentStyleTemplate()
{
    if (!m_styleManager->getStyleTemplate(m_templateName, m_templateData))
        return;
    ui->tplStyleList->clear();
    ui->tplStyleList->addItems(AssStyleEdits::styleNames(m_templateData));
    const int x = m_templateData.scriptInfo.value(QStringLiteral("PlayResX")).toInt();
    const int y = m_templateData.scriptInfo.value(QStringLiteral("PlayResY")).toInt();
    ui->tplPlayResXSpin->setValue(x != 0 && y != 0 ? x : AssStylePreview::FrameWidth);
    ui->tplPlayResYSpin->setValue(x != 0 && y != 0 ? y : AssStylePreview::FrameHeight);
    updateStyleLeadingCombos();
    updatePreview();
}

void AssStyleManagerDialog::updateRemoveTplButtonState()
{
    // Built-in templates are not to be removed; on_resetTplButton_clicked() restores them instead.
    ui->removeTplButton->setEnabled(!AssStyleManager::builtInTemplateNames().contains(m_templateName));
}

void AssStyleManagerDialog::updateStyleLeadingCombos()
{
    const QStringList names = AssStyleEdits::styleNames(m_templateData);
    for (QComboBox *combo : {ui->transStyleCombo, ui->originStyleCombo}) {
        combo->clear();
        combo->addItems(names);
    }
    // A name that is no longer among the styles gives -1; the combo then stays on the first style,
    // which addItems() selected, and the next save stores that one.
    const int translation = names.indexOf(m_templateData.customInfo.value(kTranslationKey).toString());
    const int original = names.indexOf(m_templateData.customInfo.value(kOriginalKey).toString());
    if (translation >= 0)
        ui->transStyleCombo->setCurrentIndex(translation);
    if (original >= 0)
        ui->originStyleCombo->setCurrentIndex(original);
}

void AssStyleManagerDialog::updatePreview()
{
    SubCtx::SubtitleData stored;
    // The sample is made from the stored template, not from m_templateData, so style edits show up
    // only after they have been saved; the leading styles come from the combos as they stand.
    if (!m_styleManager->getStyleTemplate(ui->templateCombo->currentText(), stored))
        return;
    PreviewRenderer::Job job;
    job.script = AssStylePreview::templateSampleScript(stored, ui->transStyleCombo->currentText(),
                                                       ui->originStyleCombo->currentText(),
                                                       tr("Translation sample"), tr("Original sample"), true);
    job.frameSize = QSize(AssStylePreview::FrameWidth, AssStylePreview::FrameHeight);
    job.seconds = AssStylePreview::FrameSeconds;
    m_renderer->request(job);
}

void AssStyleManagerDialog::showFrame(const QImage &frame)
{
    m_lastFrame = frame;
    ui->previewLabel->setPixmap(QPixmap::fromImage(AssStylePreview::cutForLabel(frame, ui->previewLabel->size())));
}

bool AssStyleManagerDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A resize shows another cut of the same frame; no new render.
    if (watched == ui->previewLabel && event->type() == QEvent::Resize && !m_lastFrame.isNull())
        ui->previewLabel->setPixmap(
            QPixmap::fromImage(AssStylePreview::cutForLabel(m_lastFrame, ui->previewLabel->size())));
    return QDialog::eventFilter(watched, event);
}

// Stores first and touches the combo only on success. Selecting the new entry runs the index slot,
// which saves the template left behind and loads the new one.
void AssStyleManagerDialog::addTemplate(const QString &name, const SubCtx::SubtitleData &content)
{
    if (!storeResult(m_styleManager->addStyleTemplate(name, content), name))
        return;
    ui->templateCombo->addItem(name);
    ui->templateCombo->setCurrentIndex(ui->templateCombo->count() - 1);
}

void AssStyleManagerDialog::on_newTplButton_clicked()
{
    NewStyleTemplateDialog dialog(m_styleManager->styleTemplateNames(), this);
    if (dialog.exec() == QDialog::Accepted)
        addTemplate(dialog.styleTemplateName(), SubCtx::SubtitleData());
}

void AssStyleManagerDialog::on_copyTplButton_clicked()
{
    NewStyleTemplateDialog dialog(m_styleManager->styleTemplateNames(), this);
    dialog.setWindowTitle(tr("Copy template"));
    dialog.setStyleTemplateName(
        AssStyleEdits::proposeCopyName(ui->templateCombo->currentText(), m_styleManager->styleTemplateNames()));
    // m_templateData is passed by reference, and selecting the copy later overwrites it; that is
    // why addTemplate() has to store before it switches.
    if (dialog.exec() == QDialog::Accepted)
        addTemplate(dialog.styleTemplateName(), m_templateData);
}

void AssStyleManagerDialog::on_removeTplButton_clicked()
{
    const QString name = ui->templateCombo->currentText();
    if (name.isEmpty() || !askYes(this, tr("Are you sure to remove the style template?")))
        return;
    if (!storeResult(m_styleManager->removeStyleTemplate(name), name))
        return;
    // The index slot follows when this moves the selection: it tries to save under the removed
    // name, which is ignored, and then loads the newly selected template.
    ui->templateCombo->removeItem(ui->templateCombo->currentIndex());
}

void AssStyleManagerDialog::on_importTplButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open template file"), QString(), templateFilter());
    if (path.isEmpty())
        return;
    SubCtx::SubtitleData imported;
    QString error;
    if (AssStyleManager::readStyleTemplate(path, imported, &error) != AssStyleManager::ReadOk) {
        note(this, tr("%1 cannot be imported as a style template: %2").arg(QFileInfo(path).fileName(), error));
        return;
    }
    // Only the last suffix is cut off: "My.Style.ass" becomes the template "My.Style".
    const QString name = QFileInfo(path).completeBaseName();
    const AssStyleManager::NameProblem problem = AssStyleManager::nameProblem(name);
    if (problem != AssStyleManager::NameOk) {
        note(this, AssStyleManager::nameProblemText(problem));
        return;
    }
    nameShownLeadingStyles(imported);
    // Compared without regard to case, and the stored spelling is used from here on: importing
    // mine.ass over Mine overwrites Mine and adds no second entry.
    const QString stored = m_styleManager->findNameNoCase(name);
    if (stored.isEmpty()) {
        addTemplate(name, imported);
        return;
    }
    if (!askYes(this, tr("There is already a same template, overwrite?")))
        return;
    // Reloading is needed when the current template was overwritten: otherwise m_templateData
    // would still hold the old content and the next save would write it back over the import.
    if (storeResult(m_styleManager->modifyStyleTemplate(stored, imported), stored))
        loadCurrentStyleTemplate();
}

void AssStyleManagerDialog::on_exportTplButton_clicked()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save template file"), QString(), templateFilter());
    if (path.isEmpty())
        return;
    SubCtx::SubtitleData stored;
    m_styleManager->getStyleTemplate(ui->templateCombo->currentText(), stored);
    if (!FileHelper::writeToFile(path, AssStyleManager::templateBytes(stored)))
        note(this, tr("Cannot write the file %1.").arg(QDir::toNativeSeparators(path)));
}

// Asks for a path only; the writing is left to whoever receives saveAssRequested.
void AssStyleManagerDialog::on_saveAssButton_clicked()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save ass subtitle"), QString(),
                                                      tr("Ass subtitle (*.ass);;all files (*.*)"));
    if (!path.isEmpty())
        emit saveAssRequested(path);
}

void AssStyleManagerDialog::on_resetTplButton_clicked()
{
    if (!askYes(this, tr("Reset built-in templates?")))
        return;
    storeResult(m_styleManager->resetBuiltInStyleTemplates(), ui->templateCombo->currentText());
    // The current template may be a built-in one, whose working copy is now out of date and would
    // undo the reset at the next save.
    loadCurrentStyleTemplate();
}

SubCtx::SubtitleData &AssStyleManagerDialog::documentOf(Side side)
{
    return side == Side::Template ? m_templateData : m_fileData;
}

QListWidget *AssStyleManagerDialog::listOf(Side side) const
{
    return side == Side::Template ? ui->tplStyleList : ui->fileStyleList;
}

// Last step after a change to the styles in m_templateData; takeLeadingCombos() must have run
// before the change.
void AssStyleManagerDialog::afterTemplateStylesChanged()
{
    // The combos are refilled from the working copy first, so the save
    // point stores the leading styles as they now stand (a renamed style
    // keeps its place in them).
    updateStyleLeadingCombos();
    saveCurrentStyleTemplate();
}

// Runs New, Edit and Copy for both sides: pick a start style, let the editor change it, then write
// the result into document and list together. The template side is wrapped in takeLeadingCombos()
// and afterTemplateStylesChanged(); the file side only changes m_fileData.
void AssStyleManagerDialog::runStyleCommand(Side side, StyleCommand command)
{
    QListWidget *list = listOf(side);
    QListWidgetItem *selected = list->selectedItems().value(0);
    if (command != StyleCommand::New && !selected)
        return;
    SubCtx::SubtitleData &document = documentOf(side);
    QStringList taken = itemTexts(list);
    SubCtx::SubtitleStyle start;
    if (command == StyleCommand::New) {
        start = AssStyleEdits::defaultNewStyle();
    } else {
        AssStyleEdits::findStyleByName(document, selected->text(), start);
        // A copy leaves the taken names complete, its source's included, and gets a new
        // suggestion, such as "Default - copy" for Default. An edited style's own name is taken
        // off the list instead, or it could not keep it.
        if (command == StyleCommand::Copy)
            start.attributes.insert(QStringLiteral("Name"),
                                    QString(start.attributes.value(QStringLiteral("Name")).toString() + tr(" - copy")));
        else
            taken.removeOne(selected->text());
    }
    AssStyleEditDialog editor(start, AssStylePreview::playResolution(document), taken, this);
    if (editor.exec() != QDialog::Accepted)
        return;
    const SubCtx::SubtitleStyle style = editor.style();
    const QString name = style.attributes.value(QStringLiteral("Name")).toString();
    if (side == Side::Template)
        takeLeadingCombos();
    if (command == StyleCommand::Edit) {
        // Copied first, because setText() below changes the item and the old name is still needed
        // for the leading styles.
        const QString oldName = selected->text();
        AssStyleEdits::replaceStyleByName(document, oldName, style);
        selected->setText(name);
        if (side == Side::Template) {
            // A renamed leading style is followed: if the translation uses Top and Top becomes
            // Upper, the entry becomes Upper. Without this the refilled combo would not find Top
            // and would fall back to the first style.
            for (const QString &key : {kTranslationKey, kOriginalKey})
                if (m_templateData.customInfo.value(key).toString() == oldName)
                    m_templateData.customInfo.insert(key, name);
        }
    } else {
        // Appended to both, so position i in the list stays style i of the document; the copy
        // slots use one index for both.
        document.styles.append(style);
        list->addItem(name);
    }
    if (side == Side::Template)
        afterTemplateStylesChanged();
}

void AssStyleManagerDialog::removeStyle(Side side)
{
    QListWidget *list = listOf(side);
    QListWidgetItem *selected = list->selectedItems().value(0);
    if (!selected || !askYes(this, tr("Are you sure to remove the style?")))
        return;
    if (side == Side::Template)
        takeLeadingCombos();
    // If the removed style was a leading one, its name is no longer found when the combos are
    // refilled, so the first remaining style takes its place.
    AssStyleEdits::removeStyleByName(documentOf(side), selected->text());
    delete selected;
    if (side == Side::Template)
        afterTemplateStylesChanged();
}

void AssStyleManagerDialog::on_newTplStyleButton_clicked()
{
    runStyleCommand(Side::Template, StyleCommand::New);
}

void AssStyleManagerDialog::on_editTplStyleButton_clicked()
{
    runStyleCommand(Side::Template, StyleCommand::Edit);
}

void AssStyleManagerDialog::on_copyTplStyleButton_clicked()
{
    runStyleCommand(Side::Template, StyleCommand::Copy);
}

void AssStyleManagerDialog::on_removeTplStyleButton_clicked()
{
    removeStyle(Side::Template);
}

void AssStyleManagerDialog::on_newFileStyleButton_clicked()
{
    runStyleCommand(Side::File, StyleCommand::New);
}

void AssStyleManagerDialog::on_editFileStyleButton_clicked()
{
    runStyleCommand(Side::File, StyleCommand::Edit);
}

void AssStyleManagerDialog::on_copyFileStyleButton_clicked()
{
    runStyleCommand(Side::File, StyleCommand::Copy);
}

void AssStyleManagerDialog::on_removeFileStyleButton_clicked()
{
    removeStyle(Side::File);
}

void AssStyleManagerDialog::on_tplStyleList_itemDoubleClicked(QListWidgetItem *)
{
    runStyleCommand(Side::Template, StyleCommand::Edit);
}

void AssStyleManagerDialog::on_fileStyleList_itemDoubleClicked(QListWidgetItem *)
{
    runStyleCommand(Side::File, StyleCommand::Edit);
}

void AssStyleManagerDialog::on_copyToFileButton_clicked()
{
    QListWidgetItem *selected = ui->tplStyleList->selectedItems().value(0);
    if (!selected) {
        note(this, tr("Please select a style from left."));
        return;
    }
    SubCtx::SubtitleStyle style;
    AssStyleEdits::findStyleByName(m_templateData, selected->text(), style);
    AssStyleEdits::scaleStyleToDocument(style, m_templateData, m_fileData);
    const int existing = AssStyleEdits::findStyleNoCase(m_fileData, selected->text());
    if (existing < 0) {
        m_fileData.styles.append(style);
        ui->fileStyleList->addItem(selected->text());
    } else if (askYes(this, tr("There is already a same style name, overwrite?"))) {
        m_fileData.styles[existing] = style;
        // The list shows the incoming spelling, so a Default copied over default renames the
        // entry.
        ui->fileStyleList->item(existing)->setText(style.attributes.value(QStringLiteral("Name")).toString());
    }
}

void AssStyleManagerDialog::on_copyToTplButton_clicked()
{
    QListWidgetItem *selected = ui->fileStyleList->selectedItems().value(0);
    if (!selected) {
        note(this, tr("Please select a style from right."));
        return;
    }
    SubCtx::SubtitleStyle style;
    AssStyleEdits::findStyleByName(m_fileData, selected->text(), style);
    AssStyleEdits::scaleStyleToDocument(style, m_fileData, m_templateData);
    const int existing = AssStyleEdits::findStyleNoCase(m_templateData, selected->text());
    // Asked before anything is changed, so a No leaves template, combos and store as they were.
    if (existing >= 0 && !askYes(this, tr("There is already a same style name, overwrite?")))
        return;
    takeLeadingCombos();
    if (existing < 0) {
        m_templateData.styles.append(style);
        ui->tplStyleList->addItem(selected->text());
    } else {
        m_templateData.styles[existing] = style;
        ui->tplStyleList->item(existing)->setText(style.attributes.value(QStringLiteral("Name")).toString());
    }
    afterTemplateStylesChanged();
}

void AssStyleManagerDialog::on_okButton_clicked()
{
    saveCurrentStyleTemplate();
    const int x = ui->filePlayResXSpin->value();
    const int y = ui->filePlayResYSpin->value();
    // Both or neither: one zero removes both keys, so 640 by 0 leaves no PlayResX behind.
    if (x != 0 && y != 0) {
        m_fileData.scriptInfo.insert(QStringLiteral("PlayResX"), x);
        m_fileData.scriptInfo.insert(QStringLiteral("PlayResY"), y);
    } else {
        m_fileData.scriptInfo.remove(QStringLiteral("PlayResX"));
        m_fileData.scriptInfo.remove(QStringLiteral("PlayResY"));
    }
    m_fileData.scriptInfo.insert(QStringLiteral("ScaledBorderAndShadow"),
                                 ui->borderShadowScaledCheck->isChecked() ? QStringLiteral("yes") : QStringLiteral("no"));
    accept();
}

// Closing rolls nothing back in the store: template style edits were saved as they were made.
void AssStyleManagerDialog::on_closeButton_clicked()
{
    reject();
}
