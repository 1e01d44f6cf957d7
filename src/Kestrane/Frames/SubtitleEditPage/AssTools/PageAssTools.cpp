/*
 * Turns button clicks into changes of the subtitle table, the render template or a file on disk.
 * The handlers that edit lines or styles share one path: read copies from the table's model, let a
 * modal dialog work on them, and push a single command onto the page's undo stack once it is
 * accepted, so a cancelled dialog leaves the table as it was. The font handler goes round the undo
 * stack, as it edits the render template kept by the safety files. Saving as ASS builds a separate
 * styled document, writes it and then has the page's file object open the result.
 */
#include "PageAssTools.h"

#include "AssStyles/AssAttrEditDialog.h"
#include "AssStyles/AssStyleManagerDialog.h"
#include "AssStyles/StyleSettingDialog.h"
#include "AssStyles/StyleTemplateApplyDialog.h"
#include "RowSpacingAdjustDialog.h"
#include "ModifySubtitleCommand.h"
#include "SubtitleEditPage/Files/PageSubtitleFiles.h"
#include "SetSubtitleAttributesCommand.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "Subtitle/SubtitleFileIO.h"
#include "Subtitle/SubtitleSafetyFiles.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"

#include "Base/SubCtxAssText.h"
#include "Core/GlobalSettings.h"
#include "Styles/AssLineAttributes.h"
#include "Styles/AssStyleEdits.h"
#include "Styles/AssStyleManager.h"
#include "Subtitle/SubCtxAssStyle.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QUndoStack>
#include <QUrl>

// The page is the QObject parent and deletes this object with itself; the files object is only
// pointed to and has to outlive every handler call.
PageAssTools::PageAssTools(SubtitleEditPage *page, PageSubtitleFiles *files)
    : QObject(page)
    , m_page(page)
    , m_files(files)
{
    setObjectName(QStringLiteral("pageAssTools"));
}

bool PageAssTools::makeSureSubtitleFileLoaded()
{
    // An empty path is what counts as no file loaded, so this asks nothing of the table's content.
    if (!m_page->currentSubtitleFile().isEmpty())
        return true;
    QMessageBox::information(m_page, QString(), tr("Subtitle file not loaded!"));
    return false;
}

SubCtx::SubtitleData PageAssTools::renderTemplate() const
{
    return m_files->safetyFiles()->renderTemplate();
}

// The template is applied to a local document filled from the model, so neither the open table nor
// the undo stack changes. The format is fixed to ASS whatever suffix the path has, and a write
// failure comes back through the error argument.
bool PageAssTools::writeStyledAss(const QString &path, const SubCtx::SubtitleData &styleTemplate,
                                  QString *error) const
{
    const SubCtx::SubtitleTranslation &translation = GlobalSettings::instance()->translation;
    SubCtx::SubtitleData document;
    m_page->table()->subtitleModel()->output(document);
    SubCtx::applyAssTemplate(document, styleTemplate, translation);
    return SubtitleFileIO::writeBytes(path, SubtitleFileIO::subtitleBytes(document, translation, SubCtx::Ass),
                                      error);
}

void PageAssTools::on_styleManagerButton_clicked()
{
    SubtitleTableModel *model = m_page->table()->subtitleModel();
    const SubCtx::SubtitleData before = model->subtitleAttributes();
    AssStyleManagerDialog dialog(before, m_page);
    // Saving happens while the dialog is still open and takes its current template, so a later
    // cancel doesn't undo the written file. Capturing the dialog by reference holds because it is
    // also the sender: the connection ends when it is destroyed.
    connect(&dialog, &AssStyleManagerDialog::saveAssRequested, this, [this, &dialog](const QString &path) {
        QString error;
        if (!writeStyledAss(path, dialog.currentStyleTemplate(), &error))
            QMessageBox::information(&dialog, QString(),
                                     tr("Cannot save %1: %2").arg(QDir::toNativeSeparators(path), error));
    });
    if (dialog.exec() != QDialog::Accepted)
        return;
    // One undo step, so that the modified state follows the undo stack.
    m_page->undoStack()->push(new SetSubtitleAttributesCommand(m_page->table(), dialog.fileSubtitleData()));
}

void PageAssTools::on_styleSettingButton_clicked()
{
    SubtitleTableView *table = m_page->table();
    const QList<int> rows = table->selectedRows();
    if (rows.isEmpty())
        return;
    SubtitleTableModel *model = table->subtitleModel();
    QSet<QString> styles;
    QSet<QString> translationStyles;
    QSet<QString> originalStyles;
    QList<SubCtx::SubtitleDialog> lines;
    // Lines are appended in row order, so lines[i] belongs to rows[i], which the command below
    // relies on. The sets keep each style name once: three rows styled Default, Default and Note
    // give the dialog Default and Note.
    for (int row : rows) {
        lines.append(model->dialogData(row));
        styles.insert(lines.last().attributes.value(QStringLiteral("Style")).toString());
        translationStyles.insert(SubCtx::grabInlineStyleName(lines.last().text.translation));
        originalStyles.insert(SubCtx::grabInlineStyleName(lines.last().text.original));
    }
    StyleSettingDialog dialog(AssStyleEdits::styleNames(model->subtitleAttributes()), styles, translationStyles,
                              originalStyles, m_page);
    if (dialog.exec() != QDialog::Accepted)
        return;
    AssLineAttributes::StyleChoice choice;
    choice.setStyle = dialog.styleAttributeShouldModified();
    choice.style = dialog.styleAttribute();
    choice.setTranslationStyle = dialog.translationStyleShouldModified();
    choice.translationStyle = dialog.translationStyle();
    choice.setOriginalStyle = dialog.originalStyleShouldModified();
    choice.originalStyle = dialog.originalStyle();
    // Accepting without choosing any style to change must not leave an empty step on the undo
    // stack.
    if (!choice.any())
        return;
    // Only the copies are altered here; the table sees them when the command is pushed.
    for (SubCtx::SubtitleDialog &line : lines)
        AssLineAttributes::applyStyleChoice(line, choice);
    m_page->undoStack()->push(new ModifySubtitleCommand(table, rows, lines));
}

// The dialog is filled from the first selected row alone, but the accepted attributes are applied
// to the copies of all selected rows and pushed as one command.
void PageAssTools::assProperty()
{
    SubtitleTableView *table = m_page->table();
    const QList<int> rows = table->selectedRows();
    if (rows.isEmpty())
        return;
    SubtitleTableModel *model = table->subtitleModel();
    AssAttrEditDialog dialog(model->dialogData(rows.first()).attributes,
                             AssStyleEdits::styleNames(model->subtitleAttributes()), m_page);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QMap<QString, QVariant> edited = dialog.styleAttrbutes();
    const bool translationFirst = GlobalSettings::instance()->translation.translationFirst;
    QList<SubCtx::SubtitleDialog> lines;
    lines.reserve(rows.size());
    for (int row : rows)
        lines.append(model->dialogData(row));
    AssLineAttributes::applyAttributes(lines, edited, translationFirst);
    m_page->undoStack()->push(new ModifySubtitleCommand(table, rows, lines));
}

void PageAssTools::on_adjustRowSpacingButton_clicked()
{
    if (!makeSureSubtitleFileLoaded())
        return;
    RowSpacingAdjustDialog dialog(m_page->table()->subtitleModel(), m_page);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The command takes rows and lines as parallel lists, so each pair is split in step to keep
    // them aligned.
    QList<int> rows;
    QList<SubCtx::SubtitleDialog> lines;
    for (const auto &pair : dialog.modifiedDialogPairs()) {
        rows.append(pair.first);
        lines.append(pair.second);
    }
    m_page->undoStack()->push(new ModifySubtitleCommand(m_page->table(), rows, lines));
}

void PageAssTools::on_fontButton_clicked()
{
    SubtitleSafetyFiles *safety = m_files->safetyFiles();
    SubCtx::SubtitleData renderTemplate = safety->renderTemplate();
    if (renderTemplate.styles.isEmpty())
        return;
    // A reference into the local template copy: the inserts below change that copy, and nothing
    // reaches the safety files until it is set back. Only the first style is edited; the others go
    // back unchanged.
    QMap<QString, QVariant> &style = renderTemplate.styles.first().attributes;
    const auto on = [&style](const char *key) { return style.value(QLatin1String(key)).toString() == QLatin1String("1"); };
    QFont font(style.value(QStringLiteral("Fontname")).toString());
    // QFont needs a point size above zero. A missing size converts to 0 and becomes 1, while "48"
    // stays 48.
    font.setPointSize(qMax(1, style.value(QStringLiteral("Fontsize")).toInt()));
    font.setWeight(on("Bold") ? QFont::Bold : QFont::Normal);
    font.setItalic(on("Italic"));
    font.setUnderline(on("Underline"));
    font.setStrikeOut(on("StrikeOut"));
    bool accepted = false;
    // A cancelled font dialog still returns a font, the initial one, so only the flag tells
    // whether the user chose.
    const QFont chosen = QFontDialog::getFont(&accepted, font, m_page, QString());
    if (!accepted)
        return;
    const auto bit = [](bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); };
    style.insert(QStringLiteral("Fontname"), chosen.family());
    style.insert(QStringLiteral("Fontsize"), QString::number(chosen.pointSize()));
    style.insert(QStringLiteral("Bold"), bit(chosen.weight() > 57));
    style.insert(QStringLiteral("Italic"), bit(chosen.italic()));
    style.insert(QStringLiteral("Underline"), bit(chosen.underline()));
    style.insert(QStringLiteral("StrikeOut"), bit(chosen.strikeOut()));
    // The template is stored before the backup is marked pending, so the mark already refers to
    // the new font.
    safety->setRenderTemplate(renderTemplate);
    m_files->markBackupPending();
}

QString PageAssTools::styleHelpUrl()
{
    // A page of the service's site, so a changed service address moves it too.
    const QString host = GlobalSettings::instance()->setting(GlobalSettings::MainHost).trimmed();
    // The path brings its own leading slash, so the host setting is expected without a trailing
    // one.
    return host.isEmpty() ? QString() : host + QStringLiteral("/html/support/style-setting.html");
}

void PageAssTools::on_styleSettingHelpButton_clicked()
{
    const QString address = styleHelpUrl();
    const QUrl url(address, QUrl::StrictMode);
    // The scheme is checked separately because a bare host name parses as a valid relative URL,
    // which a browser couldn't be sent to.
    if (address.isEmpty() || !url.isValid() || url.scheme().isEmpty()) {
        qWarning().noquote() << "Style help address is no URL:" << address;
        return;
    }
    if (!QDesktopServices::openUrl(url))
        qWarning().noquote() << "Could not open the style help page" << url.toString();
}

// Both questions come before any work, so cancelling either leaves no file behind. After a
// successful write the result is that of opening the new file, so false can also mean that the ASS
// file exists but was not opened.
bool PageAssTools::currentSrtFileSaveAsAss()
{
    StyleTemplateApplyDialog question(m_page);
    if (question.exec() != QDialog::Accepted)
        return false;
    const QString path = QFileDialog::getSaveFileName(
        m_page, QString(), QString(), QCoreApplication::translate("Application", "AssFileFilter"));
    if (path.isEmpty())
        return false;
    SubCtx::SubtitleData styleTemplate;
    AssStyleManager::instance()->getStyleTemplate(question.styleTemplate(), styleTemplate);
    QString error;
    if (!writeStyledAss(path, styleTemplate, &error)) {
        // The SRT stays open with its changes; nothing was opened in its place.
        QMessageBox::information(m_page, QString(),
                                 tr("Cannot save %1: %2").arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    // Opening closes the SRT (a cloud task's part after its last pushes).
    return m_files->openSubtitle(path);
}
