#pragma once

#include "SubtitleModelBase.h"

#include <QList>
#include <QPersistentModelIndex>
#include <QVector>

class DelayTask;

// The editing page's ten-column table over a document: index, from, to,
// subtitle, char count, word speed, style, duration, next spacing and line
// count. Texts are produced in data() from the dialog and a small per-row
// cache of numbers (line count, raw and plain character counts); the index
// and spacing columns are computed from the row's neighbours.
// Also keeps the time index that answers which lines show at a playback time.
class SubtitleTableModel : public SubtitleModelBase
{
    Q_OBJECT

public:
    enum Column {
        IndexColumn = 0,
        FromColumn,
        ToColumn,
        SubtitleColumn,
        CharCountColumn,
        WordSpeedColumn,
        StyleColumn,
        DurationColumn,
        NextSpacingColumn,
        LineCountColumn,
        ColumnCount
    };

    // One entry of the time index; entries compare by start, then end.
    struct PerformRow
    {
        int row = 0;
        int start = 0;
        int end = 0;
        quint64 id = 0; // checks that `row` still holds the line
        bool operator<(const PerformRow &other) const
        {
            return start != other.start ? start < other.start : end < other.end;
        }
    };

    explicit SubtitleTableModel(QObject *parent = nullptr);

    void load(const SubCtx::SubtitleData &data) override;
    SubtitleRowCache createRow(const SubCtx::SubtitleDialog &dialog) const override;
    void updateItemTexts(int row) override;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Both texts joined in the order of the language pair, in the plain form
    // of the document's format. The timeline labels its blocks with it.
    QString displayedDialogText(const SubCtx::SubtitleDialog &dialog) const;
    // Column 8 of rows first..last (clipped) changed: tells the views.
    void updateNextSpacing(int first, int last);
    // Chooses which count column 4 sorts by; true when it is the scope chosen
    // last time (the view then sorts descending).
    bool prepareCharCountSort(SubCtx::SubtitleScope scope);
    // Rows with start <= ms < end, by start then end. Answers from the time
    // index, which may lag edits by up to 100 ms; rows that no longer hold
    // the indexed line are looked up by id or left out.
    QList<int> listPerformingRowsByTime(int ms) const;
    void delaySortDialogs();
    void sortDialogsImmediately();

    // The displayed lines' character counts, joined with "\n" (column 4).
    QString charCountText(int row) const;

public slots:
    void onRowsInserted(const QModelIndex &parent, int first, int last);
    void onRowsRemoved(const QModelIndex &parent, int first, int last);
    void onDialogDataUpdated(int row, const SubCtx::SubtitleDialog &oldDlgData,
                             const SubCtx::SubtitleDialog &newDlgData);
    void onLayoutChanged(const QList<QPersistentModelIndex> &parents,
                         QAbstractItemModel::LayoutChangeHint hint);

protected:
    QVariant sortValue(int row, int column, int role) const override;
    void dialogsExchanged(int first, int last) override;

private:
    // What the cache's numbers hold.
    enum CacheNumber { LineCountNumber = 0, TranslationCountNumber, OriginalCountNumber, PlainCountsNumber };  // plain counts: translation << 16 | original

    int countChars(const QString &text, int language) const;
    QVariant displayText(int row, int column) const;
    QString speedText(int row) const;
    int nextSpacing(int row) const;

    int charCountSortScope = -1;
    int m_charCountKeyScope = 0; // the scope whose count column 4 sorts by; 0: none yet
    DelayTask *sortTask;
    bool m_sortAfterExchange = false; // a time changed while dialogs were exchanged
    QVector<PerformRow> performRows;
    QVector<int> m_performMaxEnd; // running maximum of `end` over performRows
};
