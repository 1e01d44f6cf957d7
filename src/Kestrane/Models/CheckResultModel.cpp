#include "CheckResultModel.h"

#include <QCoreApplication>

CheckResultModel::CheckResultModel(QObject *parent) : QAbstractTableModel(parent) {}

void CheckResultModel::setResults(const QVector<Result> &results)
{
    beginResetModel();
    m_results = results;
    endResetModel();
}

void CheckResultModel::clear()
{
    if (m_results.isEmpty())
        return;
    beginResetModel();
    m_results.clear();
    endResetModel();
}

quint64 CheckResultModel::rowIdAt(int row) const
{
    return row >= 0 && row < m_results.size() ? m_results.at(row).rowId : 0;
}

int CheckResultModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_results.size();
}

int CheckResultModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant CheckResultModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_results.size())
        return QVariant();
    const Result &result = m_results.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? QVariant(QString::number(result.number)) : QVariant(result.title);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        return result.color;
    case RowIdRole:
        return index.column() == 0 ? QVariant::fromValue(result.rowId) : QVariant();
    default:
        return QVariant();
    }
}

QVariant CheckResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == 0)
        return QCoreApplication::translate("CheckErrorDialog", "index");
    if (section == 1)
        return QCoreApplication::translate("CheckErrorDialog", "type");
    return QVariant();
}
