#pragma once

#include "TermBase/TBCtx.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QVector>

// The terms of one term base as the terms table shows them: seven text
// columns (original, translation, category, remark, reference, status text,
// objection) and the term's id under TermIdRole on column 0. It holds the
// terms by value, so filling it is one copy and no item per cell: a base of
// 50,000 terms shows at once. GUI thread only.
class TermsTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int TermIdRole = Qt::UserRole + 1;
    static constexpr int ColumnCount = 7;

    TermsTableModel(const QStringList &headers, QObject *parent = nullptr);

    void setTerms(const QList<TBCtx::Term> &terms);
    // The same from a vector made elsewhere (in the pool, say): taken over
    // without a copy.
    void setTermVector(QVector<TBCtx::Term> terms);
    void appendTerm(const TBCtx::Term &term);
    // The seven texts of a row; its id stays.
    void setTerm(int row, const TBCtx::Term &term);
    // Rows of this model, in any order and with repeats; one removal per run
    // of neighbouring rows.
    void removeTermRows(QVector<int> rows);

    int termId(int row) const;
    // -1 when no row holds the term.
    int rowOfTerm(int termId) const;
    // Whether one of the row's seven texts contains the keyword, ignoring case.
    bool rowContains(int row, const QString &keyword) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    static const QString &text(const TBCtx::Term &term, int column);

    QStringList m_headers;
    QVector<TBCtx::Term> m_terms;
};

// The rows of a TermsTableModel that hold a keyword (all rows for an empty
// one), as the terms search shows them.
class TermsFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit TermsFilterModel(TermsTableModel *terms, QObject *parent = nullptr);

    TermsTableModel *terms() const { return m_terms; }
    QString keyword() const { return m_keyword; }
    void setKeyword(const QString &keyword);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    TermsTableModel *m_terms;
    QString m_keyword;
};
