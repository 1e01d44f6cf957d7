/*
 * Serves a stored list of check hits to views as a flat, read-only table of two columns, replacing
 * the whole list in one model reset. Colours, texts and line ids are taken from the stored hit on
 * each request, with the text colour computed from the hit's background.
 */
#include "CheckResultModel.h"

#include <QCoreApplication>

#include <cmath>

CheckResultModel::CheckResultModel(QObject *parent) : QAbstractTableModel(parent) {}

QColor CheckResultModel::textColorOn(const QColor &background)
{
    // Relative luminance as the readability guidelines define it: the text
    // is the one of black and white that contrasts more with the check's
    // colour, which the user may choose freely.
    const auto channel = [](qreal value) {
        // Undoes the sRGB gamma: dark values lie on a straight segment, the others on a power
        // curve.
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    // Pure red gives 0.2126 and gets black text, pure blue gives 0.0722 and gets white.
    const qreal luminance = 0.2126 * channel(background.redF()) + 0.7152 * channel(background.greenF())
                            + 0.0722 * channel(background.blueF());
    // Black contrasts more exactly when (L + 0.05) / 0.05 > 1.05 / (L + 0.05).
    return luminance > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
}

void CheckResultModel::setResults(const QVector<Result> &results)
{
    beginResetModel();
    m_results = results;
    endResetModel();
}

void CheckResultModel::clear()
{
    // An empty list needs no reset, which would make attached views drop their state for nothing.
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
    case Qt::ForegroundRole:
        return textColorOn(result.color);
    case RowIdRole:
        return index.column() == 0 ? QVariant::fromValue(result.rowId) : QVariant();
    default:
        return QVariant();
    }
}

QVariant CheckResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers come from the base class, which numbers them by position in the list, not by the
    // line's number.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Context and source text together are the key for the translation; changing either shows the
    // bare word.
    if (section == 0)
        return QCoreApplication::translate("CheckErrorDialog", "index");
    if (section == 1)
        return QCoreApplication::translate("CheckErrorDialog", "type");
    return QVariant();
}
