#pragma once

#include "SubtitleModelBase.h"
#include "Check/SubtitleCompare.h"

#include <QVector>

// One side of the compare-and-mix tool (or its preview): index, start, end
// and the joined text of each row, then three cells the tool fills with the
// differences against the other side's row of the same number. The
// difference cells follow their rows through insertions and removals, and
// the tool refreshes them after every change.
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

    // Rows fromRow.. get the given differences in order; the rows after
    // them lose theirs. One change signal over the span.
    void setDifferences(int fromRow, const QList<SubtitleCompare::RowDifference> &differences);
    // One row's difference alone; rows beyond the other side's end have none.
    void setDifference(int row, const SubtitleCompare::RowDifference &difference);
    // Whether the row shows a difference, and which.
    bool hasDifference(int row) const;
    SubtitleCompare::RowDifference differenceOf(int row) const;

    void updateItemTexts(int row) override;
    SubtitleRowCache createRow(const SubCtx::SubtitleDialog &dialog) const override;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    struct DiffCell
    {
        bool filled = false;
        SubtitleCompare::RowDifference value;
    };

    void onRowsInserted(const QModelIndex &parent, int first, int last);
    void onRowsRemoved(const QModelIndex &parent, int first, int last);

    SubCtx::SubtitleTranslation m_translation;
    QVector<DiffCell> m_diffs; // one per row
};
