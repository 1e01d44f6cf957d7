#pragma once

#include "SubtitleTextSettings.h"
#include "Base/SubCtx.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSharedPointer>
#include <QVector>

#include <vector>

class SubtitleParserBase;

// What a subclass keeps of one row to answer data() without recomputing it:
// made by createRow, renewed by updateItemTexts. Kept small on purpose, since
// there is one per line and documents have 100,000 of them.
struct SubtitleRowCache
{
    QString text;             // a display text worth keeping, if any (the table keeps none)
    qint32 numbers[4] = {};   // counts and keys; each subclass says what they mean
};

// One open subtitle document as a table: one row per dialog, in document
// order, held in one contiguous container, plus everything of the document
// that is not a line (type, script and custom info, styles, ASS comment
// events and unknown sections), so that what is read, shown, edited and
// written back loses nothing.
//
// Every row has a process-unique id (SubCtx::SubtitleDialog::id), given when
// the row enters the model if its dialog has none or one that another row of
// this model already has. It stays with the row through updates, moves and
// sorts, and comes back with the dialog when an undo command re-inserts a
// copy. Views, the timeline and commands keep ids, never row numbers, for
// anything that outlives one call: rowId(row), rowOf(id).
//
// A subclass decides the columns (columnCount, data) and what a row caches
// (createRow, updateItemTexts); a row's cache is made from its dialog's text
// only, so a change that keeps the text keeps the cache. GUI thread only. Functions taking a row check
// its range: a row that does not exist reads as a default dialog and is
// never written.
class SubtitleModelBase : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role {
        CurrentRole = 1000,            // column 0: bool, the row holds the view's current index
        SortKeyRole = 1001,            // sortable columns: the column's sort key
        TranslationCountRole = 5000,   // character count of the raw translation
        OriginalCountRole = 5001,      // character count of the raw original
        RepaintStampRole = 9000,       // every column: ms since midnight of the last forceRepaint
        PositionBeforeSortRole = 50000 // every column: the row's position before the last sort, -1 if none
    };

    explicit SubtitleModelBase(QObject *parent = nullptr);
    ~SubtitleModelBase() override;

    // Replaces the whole content: the old rows go with row-removal signals,
    // the new ones arrive with one row insertion. Emphasis tags ("<em>") are
    // taken out of both texts of every line.
    virtual void load(const SubCtx::SubtitleData &data);
    // The index column is computed from the row number, so this only tells
    // the views that its texts from row `first` on changed.
    virtual void reindex(int first);
    // Renews the cached texts and keys of one row from its dialog.
    virtual void updateItemTexts(int row) = 0;
    // Makes the cached texts and keys of a row holding `dialog`.
    virtual SubtitleRowCache createRow(const SubCtx::SubtitleDialog &dialog) const = 0;

    // Inserts a row before `row` (`row` = rowCount() appends; anything else
    // out of range is refused and answers false).
    bool insertDialogData(int row, const SubCtx::SubtitleDialog &dialog);
    // Inserts consecutive rows with one insertion signal.
    bool insertDialogs(int row, const QList<SubCtx::SubtitleDialog> &dialogs);
    // Room for `count` rows in all, taken at once, for a document that
    // arrives in blocks: each block then fills memory already there instead
    // of moving every row before it to a larger place.
    void reserveRows(int count);
    // Removes `count` rows from `row` with one removal signal; false when the
    // range does not lie inside the model.
    bool removeDialogs(int row, int count);
    // Replaces the dialog of an existing row; the row keeps its id whatever
    // the id of `dialog`. Emits dialogDataUpdated.
    void updateDialogData(int row, const SubCtx::SubtitleDialog &dialog);
    // Puts dialogs[i] into row rows[i] for every i, in list order (from the
    // last to the first when `backwards`), and leaves in dialogs[i] what the
    // row held: called again with the same lists and the other direction, it
    // undoes itself, repeated rows included. Rows keep their ids, rows out of
    // range are skipped. Each row emits dialogDataUpdated as updateDialogData
    // does, but a row's cache is made again only where its text changed and
    // the views hear of the change once, over the span of the rows touched.
    void exchangeDialogs(const QList<int> &rows, QVector<SubCtx::SubtitleDialog> &dialogs, bool backwards = false);
    // A copy of the row's dialog, its id included; a default dialog (id 0)
    // when the row does not exist.
    SubCtx::SubtitleDialog dialogData(int row) const;
    // The row's dialog without a copy; only valid until the next change.
    const SubCtx::SubtitleDialog &dialogRef(int row) const;

    // The row's id; 0 when the row does not exist.
    quint64 rowId(int row) const;
    // The row now holding the line of `id`; -1 when no row does.
    int rowOf(quint64 id) const;

    // The whole document in row order, comments anchored to lines that are
    // present (a comment whose line was removed goes before the line that
    // followed it).
    void output(SubCtx::SubtitleData &data) const;
    void setSubtitleAttributes(const SubCtx::SubtitleData &data);
    SubCtx::SubtitleData subtitleAttributes() const;
    SubtitleParserBase *parser() const;

    int startIndex() const;
    void setStartIndex(int startIndex);

    int tag(int row) const;
    void setTag(int row, int tag);
    void markCurrent(int row, bool current);
    bool isCurrent(int row) const;
    void forceRepaint(int row);
    // Removes every row with removal signals (never a reset) and empties the
    // attributes to an SRT document; startIndex stays.
    void clearItems();

    // Settings the texts depend on. Changing them renews every row's cache
    // once and signals the change of every row.
    SubtitleTextSettings textSettings() const;

    // Sorting by the sort role's value of a column, stable, as one layout
    // change. Rows whose key is missing keep their relative order at the
    // end. An unsortable column (no key in any row) leaves the order alone.
    void setSortRole(int role);
    int sortRole() const;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // Puts the rows in the order of `ids` as one layout change (the undo of
    // a sort). Rows whose id is not listed follow in their present order;
    // ids of no row are skipped.
    void restoreRowOrder(const QVector<quint64> &ids);
    // The ids of all rows in row order.
    QVector<quint64> rowIds() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // Horizontal labels as the view sets them; vertical ones are the toolkit's.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

public slots:
    void setTextSettings(const SubtitleTextSettings &settings);

signals:
    void dialogDataUpdated(int row, const SubCtx::SubtitleDialog &oldDlgData,
                           const SubCtx::SubtitleDialog &newDlgData);
    void textSettingsChanged(const SubtitleTextSettings &settings);
    // load() has replaced the whole content (after its row signals).
    void documentLoaded();
    // setSubtitleAttributes() has replaced the header, the styles or the
    // format, which no row signal tells.
    void attributesChanged();

protected:
    // The cache of an existing row; the caller checked the range.
    const SubtitleRowCache &rowCache(int row) const;
    void setRowCache(int row, const SubtitleRowCache &cache);
    // The value a row gives for `role` in `column` when sorting; an invalid
    // value is a missing key. The base answers the roles it keeps itself.
    virtual QVariant sortValue(int row, int column, int role) const;
    // The part of data() every subclass shares (roles 1000, 9000, 50000);
    // an invalid value when the base does not answer `role`.
    QVariant baseData(const QModelIndex &index, int role) const;
    bool rowInRange(int row) const { return row >= 0 && row < int(m_rows.size()); }
    // Called after settings changed, before the rows are renewed.
    virtual void textSettingsUpdated() {}
    // Rows first..last were given new dialogs by exchangeDialogs (their
    // caches already renewed where needed): tells the views. The base
    // signals the change of every column of the span.
    virtual void dialogsExchanged(int first, int last);
    // True while exchangeDialogs emits its rows' dialogDataUpdated, so that
    // a subclass listening to it can leave what it does once to the end.
    bool exchangingDialogs() const { return m_exchanging; }

private:
    struct Row
    {
        // Copied in whole: a default dialog would build an attribute map first.
        explicit Row(const SubCtx::SubtitleDialog &line) : dialog(line) {}

        SubCtx::SubtitleDialog dialog;
        SubtitleRowCache cache;
        qint32 repaintStamp = 0;
        qint32 positionBeforeSort = -1;
        bool current = false;
    };

    void takeIdentity(SubCtx::SubtitleDialog &dialog);
    void forgetIdentity(int first, int last);
    void markPositionsStale(int first) const;
    void applyOrder(const std::vector<int> &order);

    std::vector<Row> m_rows;
    QSharedPointer<SubtitleParserBase> m_parser;
    SubCtx::SubtitleData m_attributes; // its dialogs stay empty
    int m_startIndex = 1;
    int m_sortRole = SortKeyRole;
    bool m_exchanging = false;
    SubtitleTextSettings m_textSettings;

    // id -> row, exact for rows below m_positionsValidBelow and rebuilt from
    // there on the next look-up after a change.
    mutable QHash<quint64, int> m_rowOfId;
    mutable int m_positionsValidBelow = 0;
    // For comments whose line was removed: the id of the line that followed
    // it then, so that output() keeps the comment in place.
    QHash<quint64, quint64> m_removedSuccessor;
    QVector<QVariant> m_headerLabels;
};
