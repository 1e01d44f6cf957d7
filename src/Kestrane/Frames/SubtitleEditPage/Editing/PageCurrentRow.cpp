/*
 * Keeps the line editors and time edits in step with the current row. refreshEdit copies the
 * model's line into the widgets and records in m_shown what it put there; tryCommitDialog compares
 * the widgets with m_shown and pushes a command for what differs. A row change commits first and
 * refills afterwards. Moves of the undo stack also refresh, so a push made here leads back into
 * refreshEdit. Sorting, cell edits and double clicks arrive as table signals and end in a command,
 * a player seek or a signal to the page.
 */
#include "PageCurrentRow.h"

#include "Base/SubCtxAssText.h"
#include "Core/GlobalSettings.h"
#include "Linguist/SubtitleLinguistBase.h"
#include "Linguist/SubtitleLinguistFactory.h"
#include "EditorCommitCommand.h"
#include "PageTableNavigation.h"
#include "RoruRidero/RoruRidero.h"
#include "SortCommand.h"
#include "SubtitleModelBase.h"
#include "SubtitleTableModel.h"
#include "TagCommand.h"
#include "Text/TextHelper.h"
#include "TextEdits/DialogTextEdit.h"
#include "Widgets/SubtitleTimeEdit.h"

#include <QCoreApplication>
#include <QLabel>

#include <memory>

namespace {

// The context must be the one named in the QT_TRANSLATE_NOOP marks below, or the marked titles
// would not be found in the translations.
QString pageText(const char *source)
{
    return QCoreApplication::translate("SubtitleEditPage", source);
}

SubCtx::SubtitleText linguistText(const QStringList &lines)
{
    // The linguist is created for each call from the present translation settings, so a change of
    // languages counts from the next call on.
    const std::unique_ptr<SubtitleLinguistBase> linguist(
        SubtitleLinguistFactory::create(GlobalSettings::instance()->translation));
    SubCtx::SubtitleText text;
    linguist->parseDialogLines(lines, text);
    return text;
}

} // namespace

PageCurrentRow::PageCurrentRow(SubtitleTableView *table, QUndoStack *undoStack, RoruRidero *player,
                               const Editors &editors, std::function<void(bool)> setLoading, QObject *parent)
    : PageCommandBase(table, undoStack, parent)
    , m_player(player)
    , m_editors(editors)
    , m_setLoading(std::move(setLoading))
{
    setObjectName(QStringLiteral("currentRow"));
    connect(table, &SubtitleTableView::curDialogChanged, this, &PageCurrentRow::onCurDialogChanged);
    connect(table, &SubtitleTableView::sortRequested, this, &PageCurrentRow::onSubtitleSortRequested);
    connect(table, &SubtitleTableView::dialogTextCommitted, this,
            &PageCurrentRow::onDialogTextCommitted);
    connect(table, &QAbstractItemView::doubleClicked, this, &PageCurrentRow::onSubtitleDoubleClicked);
    // A new document can keep the current row number while every line under
    // it changed; the editors must not keep the old line's text, or the next
    // commit would write it into the new document.
    connect(table->model(), &QAbstractItemModel::modelReset, this, &PageCurrentRow::onModelReset);
    // Push, undo and redo all move the index, so the editors follow every change made through the
    // stack, including those of other collaborators.
    if (undoStack)
        connect(undoStack, &QUndoStack::indexChanged, this, &PageCurrentRow::refreshEdit);
}

DialogTextEdit *PageCurrentRow::translationEdit() const
{
    // Asked for at each call and not kept in a member, so a flip leaves no stale pointer here.
    return PageTableNavigation::translationEditOf(m_editors.upEdit, m_editors.downEdit);
}

DialogTextEdit *PageCurrentRow::originalEdit() const
{
    return PageTableNavigation::originalEditOf(m_editors.upEdit, m_editors.downEdit);
}

void PageCurrentRow::onCurDialogChanged(int)
{
    // What was typed belongs to the line the editors showed, which is still
    // found by its id although the current row has moved on.
    tryCommitDialog();
    // The flag covers only the refill; the commit above runs outside it, because it carries a real
    // change by the user.
    if (m_setLoading)
        m_setLoading(true);
    refreshEdit();
    if (m_setLoading)
        m_setLoading(false);
}

void PageCurrentRow::onModelReset()
{
    // Another document: its ids say nothing about the line shown before.
    m_shown = Shown();
    // With the shown id back at 0, refreshEdit fills every field and begins a new session, and
    // nothing typed before can be committed.
    refreshEdit();
}

void PageCurrentRow::refreshEdit()
{
    if (!table())
        return;
    const int row = currentRow();
    // Without a valid current row a default line and the id 0 stand in, which blanks the editors.
    const SubCtx::SubtitleDialog line =
        row >= 0 && row < rowCount() ? model()->dialogData(row) : SubCtx::SubtitleDialog();
    const quint64 id = row >= 0 && row < rowCount() ? model()->rowId(row) : 0;
    // For the same line only the fields the change touched are filled
    // again: an edit elsewhere must not wipe what is being typed here.
    const bool sameLine = id != 0 && id == m_shown.id;
    // Id 0 never counts as the same line. For the same line the model is compared with m_shown and
    // not with the widgets: if the user has typed a text and another command moves the line's
    // start, only the start edit is set, and the typed text still differs from m_shown and stays
    // due for commit.
    if (!sameLine) {
        // Coming back to a line later gives a new number too, so typing from two visits stays in
        // separate undo steps.
        ++m_session;
        m_shown = Shown();
        m_shown.id = id;
    }
    if (m_editors.fromEdit && (!sameLine || line.start != m_shown.start)) {
        if (m_editors.fromEdit->value() != line.start)
            m_editors.fromEdit->setValue(line.start);
        m_shown.start = line.start;
        // If a start of 1234 reads back as 1230, start holds 1234 and editStart 1230. The commit
        // compares the edit with 1230, finds no change and leaves 1234 in the line.
        m_shown.editStart = m_editors.fromEdit->value();
    }
    if (m_editors.toEdit && (!sameLine || line.end != m_shown.end)) {
        if (m_editors.toEdit->value() != line.end)
            m_editors.toEdit->setValue(line.end);
        m_shown.end = line.end;
        m_shown.editEnd = m_editors.toEdit->value();
    }
    DialogTextEdit *translation = translationEdit();
    DialogTextEdit *original = originalEdit();
    if (translation && (!sameLine || line.text.translation != m_shown.translation)) {
        if (translation->toPlainText() != line.text.translation)
            translation->setPlainText(line.text.translation);
        m_shown.translation = line.text.translation;
    }
    if (original && (!sameLine || line.text.original != m_shown.original)) {
        if (original->toPlainText() != line.text.original)
            original->setPlainText(line.text.original);
        m_shown.original = line.text.original;
    }
    updateDialogCharCount();
}

void PageCurrentRow::onSubtitleSortRequested(int column, Qt::SortOrder order)
{
    if (rowCount() == 0)
        return;
    // Committed first, so that the sort's undo step comes after the typing's.
    tryCommitDialog();
    push(new SortCommand(table(), column, order));
}

void PageCurrentRow::onSubtitleDoubleClicked(const QModelIndex &index)
{
    if (!index.isValid() || !table())
        return;
    const int row = index.row();
    switch (index.column()) {
    case SubtitleTableModel::IndexColumn:
        // A tag of 1 becomes 0 and any other value becomes 1, so a 2 is first turned into 1.
        push(new TagCommand(table(), {row}, model()->tag(row) == 1 ? 0 : 1));
        break;
    case SubtitleTableModel::FromColumn:
        if (m_player)
            m_player->seek(model()->dialogRef(row).start);
        break;
    case SubtitleTableModel::ToColumn:
        if (m_player)
            m_player->seek(model()->dialogRef(row).end);
        break;
    case SubtitleTableModel::SubtitleColumn:
        emit textCellDoubleClicked(row);
        break;
    default:
        break;
    }
}

SubCtx::SubtitleText PageCurrentRow::textFromCell(const QString &text, const SubCtx::SubtitleText &old)
{
    SubCtx::SubtitleText result = old;
    // In this case a line feed stays inside the original, and the old translation is kept.
    if (GlobalSettings::instance()->translation.translationLanguage == Common::NoLanguage) {
        result.original = text;
        return result;
    }
    // With a translation language set, "Hi" becomes the original alone, while "Hi\nSalut" gives
    // two lines and goes to the linguist, whose result replaces both old texts.
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    if (lines.size() == 1) {
        result.original = text;
        result.translation.clear();
        return result;
    }
    return linguistText(lines);
}

SubCtx::SubtitleText PageCurrentRow::textFromAssLine(const QString &text)
{
    // Unlike a cell's text, a single piece goes to the linguist too, and the translation language
    // is not checked first.
    return linguistText(text.split(QStringLiteral("\\N"), Qt::KeepEmptyParts));
}

void PageCurrentRow::onDialogTextCommitted(int row, const QString &text)
{
    if (row < 0 || row >= rowCount())
        return;
    // Works on a copy of the whole line, so its times and other fields go back unchanged with the
    // new text.
    SubCtx::SubtitleDialog line = model()->dialogData(row);
    line.text = textFromCell(text, line.text);
    pushModify({row}, {line});
}

void PageCurrentRow::tryCommitDialog()
{
    if (m_shown.id == 0 || !table())
        return;
    // The row is looked up from the id only now: after a sort the typed text follows its line to
    // the new row, whichever row is current.
    const int row = model()->rowOf(m_shown.id);
    if (row < 0)
        return;
    const SubCtx::SubtitleDialog &stored = model()->dialogRef(row);
    // Starting from the model's present line, a field the user left alone keeps its stored value
    // even if that changed since the editors were filled.
    SubCtx::SubtitleDialog line = stored;
    if (m_editors.fromEdit && m_editors.fromEdit->value() != m_shown.editStart)
        line.start = m_editors.fromEdit->value();
    if (m_editors.toEdit && m_editors.toEdit->value() != m_shown.editEnd)
        line.end = m_editors.toEdit->value();
    DialogTextEdit *translation = translationEdit();
    DialogTextEdit *original = originalEdit();
    if (translation && translation->toPlainText() != m_shown.translation)
        line.text.translation = translation->toPlainText();
    if (original && original->toPlainText() != m_shown.original)
        line.text.original = original->toPlainText();
    // Also ends here when the user typed exactly what the model already holds.
    if (line == stored)
        return;
    // Taken as shown before the push, whose refresh then leaves the editors
    // (their cursor and undo history) as they are.
    m_shown.start = line.start;
    m_shown.end = line.end;
    m_shown.editStart = m_editors.fromEdit ? m_editors.fromEdit->value() : 0;
    m_shown.editEnd = m_editors.toEdit ? m_editors.toEdit->value() : 0;
    m_shown.translation = line.text.translation;
    m_shown.original = line.text.original;
    push(new EditorCommitCommand(table(), row, line, m_session));
}

void PageCurrentRow::onPopupTextTyped(int row, const QString &text, int session)
{
    if (row < 0 || row >= rowCount())
        return;
    const SubCtx::SubtitleDialog &stored = model()->dialogRef(row);
    SubCtx::SubtitleDialog line = stored;
    line.text = textFromCell(text, stored.text);
    // m_shown is left as it is, so if this line is also in the editors, the refresh after the push
    // sees the new text as a change and fills it in.
    if (!(line == stored))
        push(new EditorCommitCommand(table(), row, line, session));
}

void PageCurrentRow::tryCommitDialog(int row, const QString &text)
{
    if (row < 0 || row >= rowCount())
        return;
    const SubCtx::SubtitleDialog &stored = model()->dialogRef(row);
    SubCtx::SubtitleDialog line = stored;
    line.text = textFromAssLine(text);
    // Pushed as a plain modify command that carries no session number, unlike the typing in the
    // editors and the pop-up.
    if (!(line == stored))
        pushModify({row}, {line});
}

void PageCurrentRow::on_dialogFlipButton_clicked()
{
    // Must come before the setting changes: afterwards each editor counts as the other text, and
    // the refill would overwrite what was typed.
    tryCommitDialog();
    GlobalSettings *settings = GlobalSettings::instance();
    // Any value other than "1" means the original is on top, so the first flip from such a value
    // stores "1".
    const bool translationUp = settings->setting(GlobalSettings::TranslationEditUp) == QLatin1String("1");
    settings->setSetting(GlobalSettings::TranslationEditUp, translationUp ? QStringLiteral("0") : QStringLiteral("1"));
    // The setting's change has already told the page to retitle the editors;
    // both editors now hold the other text, so both are filled anew.
    m_shown.id = 0;
    refreshEdit();
}

void PageCurrentRow::updateDialogCharCount()
{
    if (!m_editors.upEdit || !m_editors.downEdit)
        return;
    // These are copies, so stripping the ASS code for the count leaves the editors' text
    // untouched.
    QString upper = m_editors.upEdit->toPlainText();
    QString lower = m_editors.downEdit->toPlainText();
    SubCtx::clearAssStyleForLine(upper);
    SubCtx::clearAssStyleForLine(lower);
    const SubCtx::SubtitleTranslation &pair = GlobalSettings::instance()->translation;
    const auto title = [](const char *text, const QString &content, int language) {
        return pageText(text).arg(TextHelper::countChars(content, Common::Language(language)));
    };
    // Decides title and language together, so each text is counted by the rule of the language it
    // is labelled with.
    const bool translationUp = translationEdit() == m_editors.upEdit;
    const QString upperTitle = translationUp
                                   ? title(QT_TRANSLATE_NOOP("SubtitleEditPage", "Translation text %1"), upper,
                                           pair.translationLanguage)
                                   : title(QT_TRANSLATE_NOOP("SubtitleEditPage", "Original text %1"), upper,
                                           pair.originalLanguage);
    const QString lowerTitle = translationUp
                                   ? title(QT_TRANSLATE_NOOP("SubtitleEditPage", "Original text %1"), lower,
                                           pair.originalLanguage)
                                   : title(QT_TRANSLATE_NOOP("SubtitleEditPage", "Translation text %1"), lower,
                                           pair.translationLanguage);
    if (m_editors.upTitle)
        m_editors.upTitle->setText(upperTitle);
    if (m_editors.downTitle)
        m_editors.downTitle->setText(lowerTitle);
}
