#pragma once

#include "Text/HighlightHelper.h"

#include <QList>
#include <QObject>

class CheckErrorDialog;
class ConsistencyCheckDialog;
class WordsHighlightDialog;
class PageTextEdits;
class TypoCheckDialog;
class PageTimeEdits;
class QUndoStack;
class QWidget;
class SubtitleTableView;

// The editing page's quality checks: the check window, the consistency check
// and the highlighted-words list, made once as children of the page and
// kept, and what the page does with their answers (select a hit's line, fix
// overlaps, swap reversed texts, each one undo step; mark or filter words).
class PageQualityChecks : public QObject
{
    Q_OBJECT

public:
    PageQualityChecks(SubtitleTableView *table, QUndoStack *undoStack, QWidget *page);
    ~PageQualityChecks() override;

    // The check windows, each built on its first use; children of the page.
    CheckErrorDialog *checkErrorDialog();
    ConsistencyCheckDialog *consistencyCheckDialog();
    WordsHighlightDialog *wordsHighlightDialog();
    TypoCheckDialog *typoCheckDialog();
    // The marks of the open term bases, which go before the listed words'.
    void setTermHighlightConditions(const QList<HighlightHelper::HighlightCondition> &conditions);

public slots:
    // The check buttons and their keys: the window on its timeline or text tab.
    void on_timelineCheckButton_clicked();
    void on_contentCheckButton_clicked();
    // The window on the tab it last showed, its results cleared.
    void onCheckErrorDialog();
    // Selects the line of `rowId`; nothing when the line is gone.
    void targetItem(quint64 rowId);
    void on_consistencyCheckButton_clicked();
    void on_wordsHighlightButton_clicked();
    // The spelling check goes through the service: logged-in users only.
    void on_spellingCheckButton_clicked();
    void onWordsHighlightRequested();
    void onCancelHighlightRequested();
    // Shows only the rows holding a listed word, in the list's scope.
    void onWordsFilterRequested();
    // The table's marks anew: the term bases', then the listed words' while
    // their highlighting is on.
    void updateSubtitleHighlight();
    // The subtitle went: the consistency results go with it.
    void onSubtitleFileUnloaded();
    // At logout the spelling window closes: it works through the service.
    // A run in progress stops first, so no request goes out logged out; the
    // lines it listed stay for the next opening.
    void onLoginStateApplied(bool loggedIn);

signals:
    // The rows the check window's filter wants shown.
    void filterRowsRequested(const QList<int> &rows);

private:
    void showCheckErrorDialog(int tab);

    QWidget *m_page;
    SubtitleTableView *m_table;
    PageTimeEdits *m_times;
    PageTextEdits *m_texts;
    // Null until first used.
    CheckErrorDialog *m_checkErrorDialog = nullptr;
    ConsistencyCheckDialog *m_consistencyCheckDialog = nullptr;
    WordsHighlightDialog *m_wordsHighlightDialog = nullptr;
    TypoCheckDialog *m_typoCheckDialog = nullptr;
    QList<HighlightHelper::HighlightCondition> m_termConditions;
};
