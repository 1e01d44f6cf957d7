/*
 * Previews what end times would give each subtitle line a minimum gap before the next one, without
 * writing to the source table. The constructor sizes a list of new ends, adjust() fills it for a
 * chosen gap, data() shows changed cells as old->new, and modifiedPairs() hands the result to the
 * caller. The list, the source model and the count of changes are the state they share, so
 * adjust() has to run before modifiedPairs() returns anything.
 */
#include "RowSpacingPreviewModel.h"

#include "SubtitleTableModel.h"

#include <QLocale>

namespace {

QString timeText(int ms)
{
    return SubCtx::msecsToTimeString(ms, QStringLiteral(","));
}

// The English locale groups thousands, so 1500 shows as "1,500" on any system language.
QString number(int value)
{
    return QLocale(QLocale::English).toString(value);
}

} // namespace

RowSpacingPreviewModel::RowSpacingPreviewModel(SubtitleTableModel *source, QObject *parent)
    : QAbstractTableModel(parent), m_source(source)
{
    // One entry per source row, fixed here. Without a source the list is empty, so rowCount() is 0
    // and the loops below never touch the null pointer.
    m_newEnds.assign(size_t(source ? source->rowCount() : 0), Unchanged);
}

int RowSpacingPreviewModel::adjust(int gapMs)
{
    m_gap = gapMs;
    m_modifiedCount = 0;
    const int count = rowCount();
    // The last line has no successor to keep a gap to, so it stays Unchanged.
    for (int row = 0; row + 1 < count; ++row) {
        const SubCtx::SubtitleDialog &current = m_source->dialogRef(row);
        // Measured from the source's stored times, not from an earlier preview, so calling again
        // with another gap starts afresh. A negative gap is an overlap.
        const int gap = m_source->dialogRef(row + 1).start - current.end;
        int newEnd = Unchanged;
        if (gap >= -999 && gap < gapMs) {
            newEnd = qMax(current.start, m_source->dialogRef(row + 1).start - gapMs);
            // A line too short to give up the gap ends where it starts; when
            // it already does, nothing changes.
            if (newEnd == current.end)
                newEnd = Unchanged;
        }
        m_newEnds[size_t(row)] = newEnd;
        if (newEnd != Unchanged)
            ++m_modifiedCount;
    }
    // With a single row the bottom index would be row -1, so nothing is announced.
    if (count > 1)
        emit dataChanged(index(0, EndColumn), index(count - 2, SpacingColumn));
    return m_modifiedCount;
}

bool RowSpacingPreviewModel::isModified(int row) const
{
    return row >= 0 && row < rowCount() && m_newEnds[size_t(row)] != Unchanged;
}

// Copies of the changed lines with the new end filled in, each paired with its source row number.
// The source keeps its old times.
QList<QPair<int, SubCtx::SubtitleDialog>> RowSpacingPreviewModel::modifiedPairs() const
{
    QList<QPair<int, SubCtx::SubtitleDialog>> pairs;
    pairs.reserve(m_modifiedCount);
    for (int row = 0; row < rowCount(); ++row) {
        if (m_newEnds[size_t(row)] == Unchanged)
            continue;
        SubCtx::SubtitleDialog line = m_source->dialogData(row);
        line.end = m_newEnds[size_t(row)];
        pairs.append({row, line});
    }
    return pairs;
}

int RowSpacingPreviewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_newEnds.size());
}

int RowSpacingPreviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RowSpacingPreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_source || index.row() >= m_source->rowCount())
        return QVariant();
    const int row = index.row();
    if (role == Qt::TextAlignmentRole)
        return index.column() == TextColumn ? QVariant() : QVariant(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    // The last row shows the source model's own cells for end and spacing, as there is no next
    // line to compute from.
    const bool last = row + 1 >= rowCount();
    switch (index.column()) {
    case IndexColumn:
        return m_source->index(row, SubtitleTableModel::IndexColumn).data();
    case StartColumn:
        return m_source->index(row, SubtitleTableModel::FromColumn).data();
    case TextColumn:
        return m_source->index(row, SubtitleTableModel::SubtitleColumn).data();
    case EndColumn:
        if (last)
            return m_source->index(row, SubtitleTableModel::ToColumn).data();
        if (m_newEnds[size_t(row)] != Unchanged)
            return QStringLiteral("%1->%2").arg(timeText(m_source->dialogRef(row).end),
                                                timeText(m_newEnds[size_t(row)]));
        return timeText(m_source->dialogRef(row).end);
    case SpacingColumn: {
        if (last)
            return m_source->index(row, SubtitleTableModel::NextSpacingColumn).data();
        const int gap = m_source->dialogRef(row + 1).start - m_source->dialogRef(row).end;
        if (m_newEnds[size_t(row)] != Unchanged)
            return QStringLiteral("%1->%2").arg(number(gap),
                                                number(m_source->dialogRef(row + 1).start - m_newEnds[size_t(row)]));
        return number(gap);
    }
    default:
        return QVariant();
    }
}

QVariant RowSpacingPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case IndexColumn:
        return tr("Index");
    case StartColumn:
        return tr("Start time");
    case EndColumn:
        return tr("End time");
    case SpacingColumn:
        return tr("Next spacing");
    case TextColumn:
        return tr("Dialog text");
    default:
        return QVariant();
    }
}
