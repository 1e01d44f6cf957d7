/*
 * Works out the merged times and texts once at construction, then swaps the rows for a single line
 * on redo and back on undo. Both directions go through runs of consecutive rows, so adjacent rows
 * are removed or inserted in one call. After a refusal, redo and undo return at once.
 */
#include "MergeSubtitleCommand.h"

#include "SubtitleModelBase.h"
#include "SubtitleRowBlocks.h"
#include "Linguist/LanguageHelper.h"

#include <algorithm>

MergeSubtitleCommand::MergeSubtitleCommand(QTableView *view, QList<int> rows, int mode)
    : SubtitleEditCommand(view), m_rows(validSortedRows(rows))
{
    // With neither bit the merged line would lose both texts.
    Q_ASSERT_X(mode & (OneLine | SeveralLines), "MergeSubtitleCommand", "merge mode without a mode bit");
    m_valid = model() && !m_rows.isEmpty() && (mode & (OneLine | SeveralLines));
    if (!m_valid)
        return;

    QList<int> times;
    QStringList translations;
    QStringList originals;
    for (const int row : qAsConst(m_rows)) {
        const SubCtx::SubtitleDialog &dialog = model()->dialogRef(row);
        times << dialog.start << dialog.end;
        // Empty texts are skipped, so that joining leaves no stray blanks or empty lines.
        if (!dialog.text.translation.isEmpty())
            translations << dialog.text.translation;
        if (!dialog.text.original.isEmpty())
            originals << dialog.text.original;
    }
    // OneLine wins when both bits are set.
    if (mode & OneLine) {
        const SubCtx::SubtitleTranslation pair = model()->textSettings().translation;
        // The two sides may be in different languages, so each takes its own separator.
        const auto separator = [](int language) {
            return LanguageHelper::languageUseWhiteSpace(Common::Language(language)) ? QStringLiteral(" ")
                                                                                      : QString();
        };
        m_translation = translations.join(separator(pair.translationLanguage));
        m_original = originals.join(separator(pair.originalLanguage));
    } else {
        m_translation = translations.join(QLatin1Char('\n'));
        m_original = originals.join(QLatin1Char('\n'));
    }
    // The last row need not end last: 1000-4000 and 2000-3000 merge to 1000-4000.
    m_start = *std::min_element(times.cbegin(), times.cend());
    m_end = *std::max_element(times.cbegin(), times.cend());
}

void MergeSubtitleCommand::redo()
{
    if (!m_valid)
        return;
    m_currentRow = UIHelper::currentRowOfTableView(view());
    const int first = m_rows.first();
    SubCtx::SubtitleDialog merged = model()->dialogData(first);
    m_removed.clear();
    for (const int row : qAsConst(m_rows))
        m_removed.append(model()->dialogData(row));
    const auto blocks = consecutiveBlocks(m_rows);
    // Going from the last run upwards keeps earlier row numbers valid: for rows 2, 3 and 6, row 6
    // goes first, then 2 and 3.
    for (auto it = blocks.crbegin(); it != blocks.crend(); ++it)
        model()->removeDialogs(it->first, it->second);
    // The first line's attributes, tag, history and id stay with the merged line.
    merged.start = m_start;
    merged.end = m_end;
    merged.text.translation = m_translation;
    merged.text.original = m_original;
    model()->insertDialogData(first, merged);
    model()->reindex(first);
    selectRow(first);
}

void MergeSubtitleCommand::undo()
{
    if (!m_valid)
        return;
    const int first = m_rows.first();
    model()->removeDialogs(first, 1);
    // Position in m_removed: with rows 2, 3 and 6, two lines return at 2, then the third at 6.
    int at = 0;
    for (const auto &block : consecutiveBlocks(m_rows)) {
        model()->insertDialogs(block.first, m_removed.mid(at, block.second));
        at += block.second;
    }
    model()->reindex(first);
    selectRow(m_currentRow);
}
