#pragma once

#include "SubtitleModelBase.h"
#include "Check/SubtitleCompare.h"

#include <QVector>

// One side of the compare-and-mix tool (or its preview): index, start, end
// and the joined text of each row, then three cells with the differences
// against the counterpart side's row of the same number. A difference is
// measured when first asked (a view asks for the rows it shows) and kept
// until the tool marks it stale after a change, so a row operation on a long
// side costs the rows on screen, not every row below it.
class MixSubtitleModel : public SubtitleModelBase
{
    Q_OBJECT

public:
    enum Column {
        IndexColumn = 0,
        StartColumn,
        EndColumn,
        SubtitleColumn,
        SimilarityColumn,
        StartDiffColumn,
        EndDiffColumn,
        ColumnCount
    };

    explicit MixSubtitleModel(QObject *parent = nullptr);

    // Decides only the order in which the subtitle column joins a row's two
    // texts; rows already shown keep their text until they are loaded again.
    void setSubtitleTranslation(const SubCtx::SubtitleTranslation &translation);
    SubCtx::SubtitleTranslation subtitleTranslation() const { return m_translation; }

    // The rows' dialogs in row order.
    QList<SubCtx::SubtitleDialog> dialogs() const;

    // The side this one's differences are measured against (not owned);
    // none shows no differences.
    void setCounterpart(const MixSubtitleModel *counterpart);
    // The differences of rows first..last (to the end for -1) are measured
    // again when next asked. One change signal over the span.
    void refreshDifferences(int first, int last = -1);
    // Whether the row shows a difference (both sides hold it), and which.
    bool hasDifference(int row) const;
    SubtitleCompare::RowDifference differenceOf(int row) const;

    void updateItemTexts(int row) override;
    SubtitleRowCache createRow(const SubCtx::SubtitleDialog &dialog) const override;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    struct DiffCell
    {
        bool measured = false;
        SubtitleCompare::RowDifference value;
    };

    // The row's cell, measured first if it is stale; null for a row without
    // a difference.
    const DiffCell *cellOf(int row) const;

    void onRowsInserted(const QModelIndex &parent, int first, int last);
    void onRowsRemoved(const QModelIndex &parent, int first, int last);

    SubCtx::SubtitleTranslation m_translation;
    const MixSubtitleModel *m_counterpart = nullptr;
    mutable QVector<DiffCell> m_diffs; // one per row
};
