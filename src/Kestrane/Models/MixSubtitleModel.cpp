/*
 * Feeds a table view from the row dialogs and compares each row with the counterpart's row of the
 * same number on demand. Views ask data(), which goes through cellOf(); that measures a stale cell
 * and caches the result. The cache follows insertions and removals through the model's own
 * signals, but a cell that merely moves keeps its old value, so whoever changes rows must call
 * refreshDifferences().
 */
#include "MixSubtitleModel.h"

#include <QBrush>
#include <QColor>
#include <QLocale>

#include <algorithm>

namespace {

constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter;

// Uses English grouping whatever the system locale: 1500 becomes "1,500".
QString englishNumber(int value)
{
    static const QLocale locale(QLocale::English);
    return locale.toString(value);
}

} // namespace

MixSubtitleModel::MixSubtitleModel(QObject *parent) : SubtitleModelBase(parent)
{
    m_translation.originalLanguage = -1;
    m_translation.translationLanguage = -1;
    m_translation.translationFirst = true;
    connect(this, &QAbstractItemModel::rowsInserted, this, &MixSubtitleModel::onRowsInserted);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &MixSubtitleModel::onRowsRemoved);
}

void MixSubtitleModel::setSubtitleTranslation(const SubCtx::SubtitleTranslation &translation)
{
    m_translation = translation;
}

QList<SubCtx::SubtitleDialog> MixSubtitleModel::dialogs() const
{
    QList<SubCtx::SubtitleDialog> result;
    result.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row)
        result.append(dialogRef(row));
    return result;
}

void MixSubtitleModel::setCounterpart(const MixSubtitleModel *counterpart)
{
    // The pointer is dereferenced on later requests, so the counterpart must live until another
    // one or null is set here.
    m_counterpart = counterpart;
    refreshDifferences(0);
}

void MixSubtitleModel::refreshDifferences(int first, int last)
{
    first = std::max(0, first);
    // Without rows, last becomes -1 and the check below returns before any index is built.
    last = last < 0 ? m_diffs.size() - 1 : std::min(last, m_diffs.size() - 1);
    if (first > last)
        return;
    // Cells are only marked here; the signal makes views ask again, and just the rows they ask for
    // are measured.
    for (int row = first; row <= last; ++row)
        m_diffs[row].measured = false;
    emit dataChanged(index(first, SimilarityColumn), index(last, EndDiffColumn));
}

const MixSubtitleModel::DiffCell *MixSubtitleModel::cellOf(int row) const
{
    // A listener of rowsInserted that runs before ours may already ask.
    if (!m_counterpart || row < 0 || row >= m_diffs.size() || row >= rowCount() || row >= m_counterpart->rowCount())
        return nullptr;
    // The cache is mutable, so a const request can fill it. The returned pointer holds only until
    // m_diffs changes size.
    DiffCell &cell = m_diffs[row];
    if (!cell.measured) {
        cell.value = SubtitleCompare::difference(m_counterpart->dialogRef(row),
                                                 m_counterpart->subtitleTranslation().translationFirst,
                                                 dialogRef(row), m_translation.translationFirst);
        cell.measured = true;
    }
    return &cell;
}

bool MixSubtitleModel::hasDifference(int row) const
{
    return cellOf(row) != nullptr;
}

SubtitleCompare::RowDifference MixSubtitleModel::differenceOf(int row) const
{
    const DiffCell *cell = cellOf(row);
    return cell ? cell->value : SubtitleCompare::RowDifference();
}

void MixSubtitleModel::updateItemTexts(int row)
{
    if (!rowInRange(row))
        return;
    // Stops at the text column: after a change of times or text the difference cells still need
    // refreshDifferences().
    emit dataChanged(index(row, IndexColumn), index(row, SubtitleColumn));
}

SubtitleRowCache MixSubtitleModel::createRow(const SubCtx::SubtitleDialog &) const
{
    // Every text is made from the dialog when asked; nothing worth keeping.
    return SubtitleRowCache();
}

int MixSubtitleModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MixSubtitleModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !rowInRange(index.row()) || index.column() >= ColumnCount)
        return QVariant();
    const int row = index.row();
    const int column = index.column();
    const bool differenceColumn = column >= SimilarityColumn && column <= EndDiffColumn;
    // Looked up for the difference columns alone, so drawing index, times or text measures
    // nothing.
    const DiffCell *cell = differenceColumn ? cellOf(row) : nullptr;
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case IndexColumn:
            return QString::number(row + startIndex());
        case StartColumn:
            return SubCtx::msecsToTimeString(dialogRef(row).start, QStringLiteral(","));
        case EndColumn:
            return SubCtx::msecsToTimeString(dialogRef(row).end, QStringLiteral(","));
        case SubtitleColumn:
            return SubCtx::joinSubtitleText(dialogRef(row).text, m_translation.translationFirst);
        case SimilarityColumn:
            return cell ? QStringLiteral("%1%").arg(cell->value.similarity) : QString();
        case StartDiffColumn:
            return cell ? englishNumber(cell->value.startDiffMs) : QString();
        case EndDiffColumn:
            return cell ? englishNumber(cell->value.endDiffMs) : QString();
        default:
            return QVariant();
        }
    case Qt::TextAlignmentRole:
        return column != SubtitleColumn ? QVariant(kCentred) : QVariant();
    case Qt::BackgroundRole:
        if (column != SimilarityColumn)
            return QVariant();
        // A row without a counterpart is left transparent rather than marked as different.
        if (cell && cell->value.similarity <= SubtitleCompare::MarkedSimilarity)
            return QBrush(QColor(QStringLiteral("#ee8888")));
        return QBrush(Qt::transparent);
    default:
        return baseData(index, role);
    }
}

void MixSubtitleModel::onRowsInserted(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    // Inserting rows 2 to 4 adds three unmeasured cells at 2; the cell of old row 2 moves to 5
    // with its measurement.
    m_diffs.insert(first, last - first + 1, DiffCell());
}

void MixSubtitleModel::onRowsRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    // The count is clamped so that it does not reach past the cells held.
    m_diffs.remove(first, std::min(last - first + 1, m_diffs.size() - first));
}
