#pragma once

#include "SubtitleEditPage/Editing/PageCommandBase.h"

#include <functional>

class QWidget;

// The two placeholder buttons of the term-base toolbar: names still in the
// original language are listed in a file the user edits, and the edited
// list is replaced back into every translation in one undo step.
class PagePlaceholders : public PageCommandBase
{
    Q_OBJECT

public:
    // Not owned: the page (parent of the boxes), table and stack outlive this.
    PagePlaceholders(QWidget *page, SubtitleTableView *table, QUndoStack *undoStack);

    // Opens a written list; the desktop's application for it by default.
    void setFileOpener(std::function<void(const QString &)> opener) { m_openFile = std::move(opener); }

public slots:
    void on_extractPlaceholdersButton_clicked();
    void on_replacePlaceholdersButton_clicked();

private:
    QWidget *m_page;
    std::function<void(const QString &)> m_openFile;
};
