#include "MixSubtitleModel.h"

#include <QBrush>
#include <QColor>
#include <QLocale>

#include <algorithm>

namespace {

constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter;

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

void MixSubtitleModel::setDifferences(int fromRow, const QList<SubtitleCompare::RowDifference> &differences)
{
    fromRow = std::max(0, fromRow);
    if (fromRow >= m_diffs.size())
        return;
    for (int row = fromRow; row < m_diffs.size(); ++row) {
        const int i = row - fromRow;
        DiffCell &cell = m_diffs[row];
        cell.filled = i < differences.size();
        cell.value = cell.filled ? differences.at(i) : SubtitleCompare::RowDifference();
    }
    emit dataChanged(index(fromRow, SimilarityColumn), index(m_diffs.size() - 1, EndDiffColumn));
}

void MixSubtitleModel::setDifference(int row, const SubtitleCompare::RowDifference &difference)
{
    if (row < 0 || row >= m_diffs.size())
        return;
    m_diffs[row].filled = true;
    m_diffs[row].value = difference;
    emit dataChanged(index(row, SimilarityColumn), index(row, EndDiffColumn));
}

bool MixSubtitleModel::hasDifference(int row) const
{
    return row >= 0 && row < m_diffs.size() && m_diffs.at(row).filled;
}

SubtitleCompare::RowDifference MixSubtitleModel::differenceOf(int row) const
{
    return hasDifference(row) ? m_diffs.at(row).value : SubtitleCompare::RowDifference();
}

void MixSubtitleModel::updateItemTexts(int row)
{
    if (!rowInRange(row))
        return;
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
    // A listener of rowsInserted that runs before ours may already ask.
    static const DiffCell kNoDifference;
    const DiffCell &cell = row < m_diffs.size() ? m_diffs.at(row) : kNoDifference;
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
            return cell.filled ? QStringLiteral("%1%").arg(cell.value.similarity) : QString();
        case StartDiffColumn:
            return cell.filled ? englishNumber(cell.value.startDiffMs) : QString();
        case EndDiffColumn:
            return cell.filled ? englishNumber(cell.value.endDiffMs) : QString();
        default:
            return QVariant();
        }
    case Qt::TextAlignmentRole:
        return column != SubtitleColumn ? QVariant(kCentred) : QVariant();
    case Qt::BackgroundRole:
        if (column != SimilarityColumn)
            return QVariant();
        if (cell.filled && cell.value.similarity <= SubtitleCompare::MarkedSimilarity)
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
    m_diffs.insert(first, last - first + 1, DiffCell());
}

void MixSubtitleModel::onRowsRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    m_diffs.remove(first, std::min(last - first + 1, m_diffs.size() - first));
}
