#pragma once

#include "Base/SubCtx.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <vector>

class SubtitleTableModel;

// The row-spacing dialog's preview of the page's table: index, start, end,
// gap to the next line and text. The proposed changes are kept as numbers
// per row and the cells are written when shown, so a new gap recomputes a
// 100,000-line table in one pass without touching any item.
class RowSpacingPreviewModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { IndexColumn, StartColumn, EndColumn, SpacingColumn, TextColumn, ColumnCount };

    explicit RowSpacingPreviewModel(SubtitleTableModel *source, QObject *parent = nullptr);

    // Pulls every line's end back so that at least `gapMs` stay before the
    // next line; overlaps of 1000 ms or more are left alone, and no end goes
    // before its own start. Answers the number of changed rows.
    int adjust(int gapMs);
    // True when the line at `row` of the page's table gets a new end.
    bool isModified(int row) const;
    // With this on, the preview lists only the changed lines. Hiding the
    // other rows of a 100,000-row view instead makes every repaint walk all
    // the hidden sections, which costs more than rebuilding a short list.
    void setOnlyModified(bool only);
    // The page's table row shown at `row` of the preview.
    int sourceRow(int row) const;
    // Changed rows with their lines carrying the new end, ascending.
    QList<QPair<int, SubCtx::SubtitleDialog>> modifiedPairs() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    static constexpr int Unchanged = -1;

    QPointer<SubtitleTableModel> m_source;
    int m_gap = 0;
    void rebuildShownRows();

    std::vector<int> m_newEnds; // Unchanged, or the proposed end
    int m_modifiedCount = 0;
    bool m_onlyModified = false;
    std::vector<int> m_shownRows; // the modified rows, while only they are shown
};
