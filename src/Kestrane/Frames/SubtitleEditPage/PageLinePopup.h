#pragma once

#include <QObject>
#include <QPointer>

class DialogEditPopupWindow;
class PageCurrentRow;
class SubtitleTableView;
class QWidget;

// The pop-up editor of one line's text, opened by a double click in the
// text cell. What is typed there goes back into that same line, found by
// its row id; a line that has gone takes nothing.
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

    QPointer<SubtitleTableView> m_table;
    QPointer<PageCurrentRow> m_currentRow;
    QPointer<QWidget> m_page;
    QPointer<DialogEditPopupWindow> m_window;
};
