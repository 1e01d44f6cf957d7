/*
 * Holds the filters in a fixed order and turns the chosen one's row list into hidden and shown
 * table rows. Both applyFilter and showRows end in setVisibleRows, which makes a mask with one
 * entry per model row, and setRowsVisible then brings the table in line with that mask.
 */
#include "PageRowFilter.h"

#include "SubtitleDialogFilters.h"
#include "SubtitleModelBase.h"

#include <QHeaderView>
#include <QTableView>

PageRowFilter::PageRowFilter(QTableView *table, SubtitleModelBase *model, QObject *parent)
    : QObject(parent), m_table(table), m_model(model)
{
    // The position here is the index filterAt takes and must match entryTexts. The specified
    // filter has to stay last, since specifiedFilter casts the last entry without a check.
    m_filters.emplace_back(new AllDialogFilter(model));
    m_filters.emplace_back(new TagDialogFilter(model));
    m_filters.emplace_back(new NoTagDialogFilter(model));
    m_filters.emplace_back(new TranslatedDialogFilter(model));
    m_filters.emplace_back(new NoTranslatedDialogFilter(model));
    m_filters.emplace_back(new SpecifiedDialogFilter(model));
}

PageRowFilter::~PageRowFilter() = default;

QStringList PageRowFilter::entryTexts()
{
    return {tr("All dialogs"), tr("Tagged dialogs"), tr("No tagged dialogs"), tr("Translated dialogs"),
            tr("No translated dialogs"), tr("Specified dialogs")};
}

SubtitleDialogFilterBase *PageRowFilter::filterAt(int index) const
{
    // An index outside the list, such as -1, gives null, and applyFilter then leaves the table as
    // it is.
    return index >= 0 && index < filterCount() ? m_filters.at(size_t(index)).get() : nullptr;
}

SpecifiedDialogFilter *PageRowFilter::specifiedFilter() const
{
    return static_cast<SpecifiedDialogFilter *>(m_filters.back().get());
}

void PageRowFilter::applyFilter(int index)
{
    if (SubtitleDialogFilterBase *chosen = filterAt(index))
        setVisibleRows(chosen->filter());
}

void PageRowFilter::showRows(const QList<int> &rows)
{
    specifiedFilter()->setRows(rows);
    setVisibleRows(specifiedFilter()->filter());
}

void PageRowFilter::setVisibleRows(const QList<int> &rows)
{
    if (!m_table)
        return;
    const int count = m_model->rowCount();
    // With 4 rows in the model, the list 1, 3, 3, 9 gives false, true, false, true: duplicates do
    // no harm and rows out of range are dropped.
    std::vector<bool> visible(size_t(count), false);
    for (int row : rows) {
        if (row >= 0 && row < count)
            visible[size_t(row)] = true;
    }
    setRowsVisible(m_table, visible);
}

void PageRowFilter::setRowsVisible(QTableView *table, const std::vector<bool> &visible)
{
    // With the header's updates off a hidden or shown section costs constant
    // time; with them on each one walks every section's position.
    QHeaderView *header = table->verticalHeader();
    const bool updates = header->updatesEnabled();
    header->setUpdatesEnabled(false);
    // The shorter of mask and model bounds the loop, so table rows beyond the mask keep their
    // state.
    const int count = qMin(int(visible.size()), table->model() ? table->model()->rowCount() : 0);
    for (int row = 0; row < count; ++row) {
        const bool hidden = !visible[size_t(row)];
        if (table->isRowHidden(row) != hidden)
            table->setRowHidden(row, hidden);
    }
    header->setUpdatesEnabled(updates);
    table->viewport()->update();
}
