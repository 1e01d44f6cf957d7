/*
 * Scans the model and returns the row numbers to show; the tag and translation filters only pass a
 * test to rowsWhere, which walks the rows in order.
 */
#include "SubtitleDialogFilters.h"

#include "SubtitleModelBase.h"

#include <QSet>

// The body is in this file and not in the header, so only code here can instantiate it.
template <typename Test>
QList<int> SubtitleDialogFilterBase::rowsWhere(Test test) const
{
    QList<int> rows;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (test(m_model->dialogRef(row)))
            rows.append(row);
    }
    return rows;
}

QList<int> AllDialogFilter::filter()
{
    QList<int> rows;
    const int count = model()->rowCount();
    rows.reserve(count);
    for (int row = 0; row < count; ++row)
        rows.append(row);
    return rows;
}

QList<int> TagDialogFilter::filter()
{
    return rowsWhere([](const SubCtx::SubtitleDialog &line) { return line.tag != 0; });
}

QList<int> NoTagDialogFilter::filter()
{
    return rowsWhere([](const SubCtx::SubtitleDialog &line) { return line.tag == 0; });
}

QList<int> TranslatedDialogFilter::filter()
{
    // Only an empty text counts as untranslated; a translation made of blanks passes.
    return rowsWhere([](const SubCtx::SubtitleDialog &line) { return !line.text.translation.isEmpty(); });
}

QList<int> NoTranslatedDialogFilter::filter()
{
    return rowsWhere([](const SubCtx::SubtitleDialog &line) { return line.text.translation.isEmpty(); });
}

void SpecifiedDialogFilter::setRows(const QList<int> &rows)
{
    m_specifiedRows.clear();
    QSet<int> seen;
    for (int row : rows) {
        // For 4, 1, 4 the result is 4, 1: the set only spots repeats, the list keeps the order.
        if (!seen.contains(row)) {
            seen.insert(row);
            m_specifiedRows.append(row);
        }
    }
}
