#pragma once

#include "Base/SubCtx.h"
#include "Text/HighlightHelper.h"

#include <QTableView>

class LoadingFrame;
class SubtitleTableDelegate;
class SubtitleTableModel;

// The subtitle table of the editing page. It owns its model, delegate,
// header and lock overlay; it never changes a line itself (edits go through
// the page's undo commands) but reports the current row and sort requests.
// Row heights are computed from a row's text once when the row arrives or
// changes and are kept by the header, so nothing walks all rows per paint,
// key press or scroll.
class SubtitleTableView : public QTableView
{
    Q_OBJECT

public:
    // Height in pixels of one text line of a row; a row is at least two high.
    static constexpr int RowHeightUnit = 25;

    explicit SubtitleTableView(QWidget *parent = nullptr);

    SubtitleTableModel *subtitleModel() const;

    void loadSubtitle(const SubCtx::SubtitleData &data);
    void outputSubtitleData(SubCtx::SubtitleData &data) const;
    void clear();
    void setStartIndex(int startIndex);

    // -1 when there is no current index.
    int currentRow() const;
    // Fully selected rows that are not hidden, in the selection model's order.
    QList<int> selectedRows() const;

    // Acts as a click on the column's header.
    void sortByColumn(int column);
    void setSortEnabled(bool enabled);

    void lock();
    void unlock();
    void setLockText(const QString &text);
    bool isLocked() const;

    void setHighlight(const QList<HighlightHelper::HighlightCondition> &conditions);
    void resetHighlight();
    // What the subtitle column marks now, in order of precedence.
    QList<HighlightHelper::HighlightCondition> highlightConditions() const;
    // Many keywords are made ready in the thread pool; the table repaints
    // when they are.
    bool isHighlightPending() const;

    // max(line count, 2) x RowHeightUnit for the row's text.
    void adjustHeight(int row);

public slots:
    // From the smaller to the larger row, whole rows; an invalid row selects nothing.
    void selectRows(int startRow, int endRow);
    void selectSingleRow(int row);
    void scrollToRow(int row, QAbstractItemView::ScrollHint hint = EnsureVisible);

signals:
    void curDialogChanged(int row);
    void sortRequested(int column, Qt::SortOrder sortOrder);
    void dialogTextCommitted(int row, const QString &text);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void commitData(QWidget *editor) override;
    // A change within one row repaints that row's cells, not the viewport.
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QVector<int> &roles = QVector<int>()) override;

private slots:
    void onHorizontalHeaderViewClicked(int column);
    void onEditorCommitRequested(QWidget *editor);
    void onDialogDataUpdated(int row, const SubCtx::SubtitleDialog &oldDialog,
                             const SubCtx::SubtitleDialog &newDialog);
    void onRowsInserted(const QModelIndex &parent, int first, int last);

private:
    int rowHeightFor(int row) const;

    SubtitleTableModel *m_model = nullptr;
    SubtitleTableDelegate *m_delegate = nullptr;
    int m_lastSortColumn = -1;
    bool m_sortEnabled = true;
    Qt::SortOrder m_lastSortOrder = Qt::AscendingOrder;
    LoadingFrame *m_lockFrame = nullptr;
    bool m_locked = false;
    bool m_scrollLock = false; // the setting SubtitleTableScrollLock, followed by signal
    bool m_columnsFitted = false;
};
