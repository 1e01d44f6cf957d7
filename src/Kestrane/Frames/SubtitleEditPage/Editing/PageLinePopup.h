#pragma once

#include "Base/SubCtx.h"

#include <QObject>
#include <QPointer>

class DialogEditPopupWindow;
class PageCurrentRow;
class SubtitleModelBase;
class SubtitleTableView;
class QWidget;

// The pop-up editor of one line's text, opened by a double click in the
// text cell. What is typed there goes back into that same line, found by
// its row id, the typing of one opening merging into one undo step; a line
// that has gone takes nothing. While it is open it follows its line: a
// change made elsewhere (the table, the editors, an undo) shows in it.
class PageLinePopup : public QObject
{
    Q_OBJECT

public:
    // The window is a child of `page`; nothing given is owned.
    PageLinePopup(QWidget *page, SubtitleTableView *table, PageCurrentRow *currentRow);

    // The pop-up, built on its first use; a child of the page.
    DialogEditPopupWindow *window();

public slots:
    void openRow(int row);

private:
    void onTextChanged(quint64 rowId, const QString &text);
    // The line's texts changed in the model, maybe by someone else.
    void onRowsChanged(int first, int last);
    void followModel(SubtitleModelBase *model);

    QPointer<SubtitleTableView> m_table;
    QPointer<PageCurrentRow> m_currentRow;
    QPointer<QWidget> m_page;
    QPointer<DialogEditPopupWindow> m_window;
    QPointer<SubtitleModelBase> m_model;
    // The line's texts as the window last showed or wrote them: a change
    // that gives anything else came from elsewhere.
    SubCtx::SubtitleText m_known;
    // Typing sessions, one per opening; below zero so they never meet the
    // line editors' own sessions.
    int m_session = 0;
};
