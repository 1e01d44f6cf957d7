/*
 * Serves a vector of terms to table views and filters it by keyword. Display and search both read
 * a cell through text(), so the search sees exactly the strings the table shows. Each change to
 * the vector is wrapped in Qt's begin and end calls or followed by dataChanged, which keeps the
 * attached views and the filter in step. The filter keeps no terms of its own: it asks the terms
 * model about each source row.
 */
#include "TermsTableModel.h"

#include <algorithm>

TermsTableModel::TermsTableModel(const QStringList &headers, QObject *parent)
    : QAbstractTableModel(parent), m_headers(headers)
{
}

const QString &TermsTableModel::text(const TBCtx::Term &term, int column)
{
    switch (column) {
    case 0:
        return term.original;
    case 1:
        return term.translation;
    case 2:
        return term.category;
    case 3:
        return term.remark;
    case 4:
        return term.reference;
    case 5:
        return term.statusStr;
    // Column 6, and any number not listed above, gives the objection.
    default:
        return term.objection;
    }
}

void TermsTableModel::setTerms(const QList<TBCtx::Term> &terms)
{
    beginResetModel();
    m_terms = terms.toVector();
    endResetModel();
}

void TermsTableModel::setTermVector(QVector<TBCtx::Term> terms)
{
    beginResetModel();
    m_terms = std::move(terms);
    endResetModel();
}

void TermsTableModel::appendTerm(const TBCtx::Term &term)
{
    // The new row's number is the size before the append: with 3 terms, row 3 is announced.
    beginInsertRows(QModelIndex(), m_terms.size(), m_terms.size());
    m_terms.append(term);
    endInsertRows();
}

void TermsTableModel::setTerm(int row, const TBCtx::Term &term)
{
    if (row < 0 || row >= m_terms.size())
        return;
    // Saved first, because the assignment below overwrites the whole term, id included.
    const int id = m_terms.at(row).id;
    m_terms[row] = term;
    m_terms[row].id = id;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void TermsTableModel::removeTermRows(QVector<int> rows)
{
    // std::unique drops only neighbouring repeats, so the rows must be sorted first; sorting also
    // puts the members of a run side by side.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int row) { return row < 0 || row >= m_terms.size(); }),
               rows.end());
    // From the bottom up, so the rows still to go keep their numbers.
    int end = rows.size();
    // Given 7, 2, 3, 3, 4, the cleaned list is 2, 3, 4, 7: the first pass removes row 7 and the
    // second removes rows 2 to 4 in one call.
    while (end > 0) {
        int start = end - 1;
        while (start > 0 && rows.at(start - 1) == rows.at(start) - 1)
            --start;
        const int first = rows.at(start);
        const int last = rows.at(end - 1);
        beginRemoveRows(QModelIndex(), first, last);
        m_terms.remove(first, last - first + 1);
        endRemoveRows();
        end = start;
    }
}

int TermsTableModel::termId(int row) const
{
    return row >= 0 && row < m_terms.size() ? m_terms.at(row).id : -1;
}

int TermsTableModel::rowOfTerm(int termId) const
{
    for (int row = 0; row < m_terms.size(); ++row)
        if (m_terms.at(row).id == termId)
            return row;
    return -1;
}

bool TermsTableModel::rowContains(int row, const QString &keyword) const
{
    // The row must exist; the caller sees to that.
    const TBCtx::Term &term = m_terms.at(row);
    for (int column = 0; column < ColumnCount; ++column)
        if (text(term, column).contains(keyword, Qt::CaseInsensitive))
            return true;
    return false;
}

int TermsTableModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : m_terms.size();
}

int TermsTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TermsTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_terms.size())
        return QVariant();
    const TBCtx::Term &term = m_terms.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text(term, index.column());
    if (role == TermIdRole && index.column() == 0)
        return term.id;
    return QVariant();
}

QVariant TermsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headers.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

TermsFilterModel::TermsFilterModel(TermsTableModel *terms, QObject *parent)
    : QSortFilterProxyModel(parent), m_terms(terms)
{
    setSourceModel(terms);
}

void TermsFilterModel::setKeyword(const QString &keyword)
{
    // An unchanged keyword spares testing all the rows again.
    if (keyword == m_keyword)
        return;
    m_keyword = keyword;
    invalidateFilter();
}

bool TermsFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    return m_keyword.isEmpty() || m_terms->rowContains(sourceRow, m_keyword);
}
