#pragma once

#include <QList>
#include <QObject>

class CheckErrorDialog;
class PageTextEdits;
class PageTimeEdits;
class QUndoStack;
class QWidget;
class SubtitleTableView;

// The editing page's quality checks: the check window, made once as a child
// of the page and kept, and what the page does with its answers (select a
// hit's line, fix overlaps, swap reversed texts, each one undo step).
class PageQualityChecks : public QObject
{
    Q_OBJECT

public:
    PageQualityChecks(SubtitleTableView *table, QUndoStack *undoStack, QWidget *page);
    ~PageQualityChecks() override;

    CheckErrorDialog *checkErrorDialog() const { return m_checkErrorDialog; }

public slots:
    // The check buttons and their keys: the window on its timeline or text tab.
    void on_timelineCheckButton_clicked();
    void on_contentCheckButton_clicked();
    // The window on the tab it last showed, its results cleared.
    void onCheckErrorDialog();
    // Selects the line of `rowId`; nothing when the line is gone.
    void targetItem(quint64 rowId);

signals:
    // The rows the check window's filter wants shown.
    void filterRowsRequested(const QList<int> &rows);

private:
    void showCheckErrorDialog(int tab);

    SubtitleTableView *m_table;
    PageTimeEdits *m_times;
    PageTextEdits *m_texts;
    CheckErrorDialog *m_checkErrorDialog;
};
