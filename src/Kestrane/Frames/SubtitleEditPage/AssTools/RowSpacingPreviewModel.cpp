#include "RowSpacingPreviewModel.h"

#include "SubtitleTableModel.h"

#include <QLocale>

namespace {

QString timeText(int ms)
{
    return SubCtx::msecsToTimeString(ms, QStringLiteral(","));
}

QString number(int value)
{
    return QLocale(QLocale::English).toString(value);
}

} // namespace

RowSpacingPreviewModel::RowSpacingPreviewModel(SubtitleTableModel *source, QObject *parent)
    : QAbstractTableModel(parent), m_source(source)
{
    m_newEnds.assign(size_t(source ? source->rowCount() : 0), Unchanged);
}

int RowSpacingPreviewModel::adjust(int gapMs)
{
    if (m_onlyModified)
        beginResetModel();
    m_gap = gapMs;
    m_modifiedCount = 0;
    const int count = int(m_newEnds.size());
    for (int row = 0; row + 1 < count; ++row) {
        const SubCtx::SubtitleDialog &current = m_source->dialogRef(row);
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
    if (m_onlyModified) {
        rebuildShownRows();
        endResetModel();
    } else if (count > 1) {
        emit dataChanged(index(0, EndColumn), index(count - 2, SpacingColumn));
    }
    return m_modifiedCount;
}

void RowSpacingPreviewModel::setOnlyModified(bool only)
{
    if (only == m_onlyModified)
        return;
    beginResetModel();
    m_onlyModified = only;
    rebuildShownRows();
    endResetModel();
}

void RowSpacingPreviewModel::rebuildShownRows()
{
    m_shownRows.clear();
    if (!m_onlyModified)
        return;
    m_shownRows.reserve(size_t(m_modifiedCount));
    for (size_t row = 0; row < m_newEnds.size(); ++row) {
        if (m_newEnds[row] != Unchanged)
            m_shownRows.push_back(int(row));
    }
}

int RowSpacingPreviewModel::sourceRow(int row) const
{
    if (!m_onlyModified)
        return row;
    return row >= 0 && size_t(row) < m_shownRows.size() ? m_shownRows[size_t(row)] : -1;
}

bool RowSpacingPreviewModel::isModified(int row) const
{
    return row >= 0 && size_t(row) < m_newEnds.size() && m_newEnds[size_t(row)] != Unchanged;
}

QList<QPair<int, SubCtx::SubtitleDialog>> RowSpacingPreviewModel::modifiedPairs() const
{
    QList<QPair<int, SubCtx::SubtitleDialog>> pairs;
    pairs.reserve(m_modifiedCount);
    for (int row = 0; row < int(m_newEnds.size()); ++row) {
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
    if (parent.isValid())
        return 0;
    return m_onlyModified ? int(m_shownRows.size()) : int(m_newEnds.size());
}

int RowSpacingPreviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RowSpacingPreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_source)
        return QVariant();
    const int row = sourceRow(index.row());
    if (row < 0 || row >= m_source->rowCount())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return index.column() == TextColumn ? QVariant() : QVariant(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    const bool last = size_t(row) + 1 >= m_newEnds.size();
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
