#pragma once

#include "TermBase/TBCtx.h"
#include "TermBase/TermMatcher.h"
#include "Text/HighlightHelper.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QThreadPool>

#include <memory>

class DragDropProxy;
class MatchedTermDialog;
class QListWidgetItem;
class QMenu;
class SubtitleEditPage;
class TermBaseItemWidget;
class TermsFilterModel;
class TermsTableModel;

// The editing page's local term bases: the cards of termBaseList (loaded,
// created, closed, exported), the terms table of the current card with its
// add, edit, remove and search commands, "add to term library", the
// matched-terms window that follows the current row. Loading never writes the
// file loaded. Every change of a term rewrites the card's file at once (after
// asking, when the file holds more than the base keeps); a failed or refused
// write says so and keeps the terms in memory.
class PageTermBases : public QObject
{
    Q_OBJECT

public:

    // Owned by the page; no QObject parent.
    explicit PageTermBases(SubtitleEditPage *page);
    ~PageTermBases() override;

    // The terms of the current line, a window built at its first need.
    MatchedTermDialog *matchedTermDialog();

    // Loads a file as a local term base (asking languages and columns for a
    // text or xlsx file, then, once it is read, a TBX target). The file is
    // read in the thread pool: true when the read started, false when the
    // user stopped it; termBaseLoaded tells the end.
    bool loadTermBaseFile(const QString &path);
    // Reads or writes of local files still under way.
    bool isBusy() const { return m_loadsInFlight > 0 || m_writesInFlight > 0; }
    TermBaseItemWidget *addTermBaseToWorkArea(const TBCtx::TermBase &base, int type, const QString &localFile);
    // Writes the card's base to its file (a local base in the thread pool,
    // one write after the other); false when there is nothing to write or the
    // user kept the file as it is.
    bool syncTermBaseToLocalFile(int baseId);
    // The status line's word that the card's file could not be written.
    void reportUnsavedTermBase(int baseId, const QString &error);
    TermBaseItemWidget *currentTermBaseItemWidget() const;
    TermBaseItemWidget *findTermBaseItemWidgetByBaseId(int baseId) const;
    QListWidgetItem *findTermBaseItemByBaseId(int baseId) const;
    int termBaseCount() const;
    // Closes the card; a change of it kept in memory only (its write refused
    // or failed) is settled first: false when the user cancelled.
    bool closeTermBase(int baseId);
    // Before the page goes: every card with such a change is settled
    // (written, exported or discarded); false when the user cancelled.
    bool answerCloseRequest();
    bool exportTermBase(int baseId, const QString &path);

public slots:
    void on_loadLocalTermBasesButton_clicked();
    void on_createLocalTermBaseButton_clicked();
    void on_addTermButton_clicked();
    void on_editTermButton_clicked();
    void on_removeTermButton_clicked();
    void on_searchTermButton_clicked();
    void on_resetSearchTermButton_clicked();
    void on_showMatchedTermButton_clicked();
    void on_addToTermsButton_clicked();
    void loadTermsToTableForCurrentTermBase();
    // The matches of the current row in the matched-terms window.
    void updateCurrentMatchedTerms();
    void onTargetTerm(int termBaseId, int termId);
    // Terms of a card were replaced from elsewhere (a cloud reply): the
    // highlighting and the matched terms follow.
    void termsReplaced();
    // Its first half: the highlighting (updateCurrentMatchedTerms is the other).
    void highlightReplacedTerms();

signals:
    // The service's side of a cloud card's term changes; the cloud half
    // stores them. A removal has already happened here.
    void cloudTermAddRequested(int baseId, const TBCtx::Term &term);
    // "add to term library": the batch begins, then one request per cloud card.
    void cloudTermBatchStarted();
    void cloudSelectionTermAddRequested(int baseId, const TBCtx::Term &term);
    void cloudTermModifyRequested(int baseId, int termId, const TBCtx::Term &term);
    void cloudTermsRemoved(int baseId, const QList<int> &termIds);
    // The list's menu for the card of `baseId` is about to be shown; more
    // entries may be added (connected directly).
    void contextMenuAboutToShow(QMenu *menu, int baseId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // A read started by loadTermBaseFile ended: added is false when the file
    // could not be read or the user stopped at the TBX name.
    void termBaseLoaded(const QString &path, bool added);
    void termBaseWritten(int baseId, bool ok);
    // The work area's terms changed (a base added, closed, or a term
    // edited): what the table now marks of them, at the next turn of the
    // event loop.
    void termHighlightConditionsChanged(const QList<HighlightHelper::HighlightCondition> &conditions);

private:
    static constexpr int AllBases = -1;
    // The terms of one base (or of all) changed: its matcher is built anew
    // at the next use, and the highlighting follows.
    void markTermsChanged(int baseId);
    void emitHighlightConditions();
    void termsChanged(int baseId);
    void appendTermToTable(const TBCtx::Term &term);
    void showContextMenu(const QPoint &pos);
    // Builds the matchers of the bases changed since the last build in the
    // thread pool; its end updates the matched terms.
    void rebuildMatchers();
    void takeMatchers(const QVector<QPair<int, TermMatcher>> &built);
    // Asked before a change goes into a file that holds more than its base;
    // false when the file is to stay as it is.
    bool confirmLossyWrite(TermBaseItemWidget *card, const QString &keptOut);
    // Asks what becomes of the card's change kept in memory: write, export,
    // discard (true) or cancel (false).
    bool settleKeptChange(TermBaseItemWidget *card);
    bool addLoadedTermBase(const QString &path, TBCtx::TermBase &base, const QStringList &keptOut);
    // The current row of the terms table as a row of its terms (-1: none).
    int currentTermRow() const;
    int selectedTermId() const;
    // The current card, or none after telling the user to choose one.
    TermBaseItemWidget *cardForTermCommand() const;
    TermsFilterModel *shownTerms() const;
    TermsTableModel *termsModel() const;

    SubtitleEditPage *m_page;
    std::unique_ptr<MatchedTermDialog> m_matchedTermDialog;
    std::unique_ptr<DragDropProxy> m_dropProxy;
    QList<int> m_lastChosenTermBaseIds;
    // Built once when a base's terms change, not at every row change; by
    // base id, in the list's order.
    bool m_matchersStale = true;
    QHash<int, TermMatcher> m_matchers;
    QVector<int> m_matcherOrder;
    int m_termsGeneration = 0;
    bool m_matcherBuildRunning = false;
    QMap<int, int> m_termIdMap;
    // Bases whose file holds more than they keep, with what (for the question).
    QHash<int, QString> m_fileKeepsMore;
    // Bases whose last change is in memory only: a write refused or failed.
    QSet<int> m_keptInMemory;
    QThreadPool m_readPool;
    QThreadPool m_writePool;
    int m_loadsInFlight = 0;
    int m_writesInFlight = 0;
    bool m_selectLastWhenLoaded = false;
    bool m_highlightScheduled = false;
    bool m_matchedAfterHighlight = false;
    // The page is hidden (another tab current); the matched-terms window
    // would show (the current row has matches).
    bool m_pageAway = false;
    bool m_matchedWanted = false;
};
