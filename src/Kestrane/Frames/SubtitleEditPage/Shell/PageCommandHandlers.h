#pragma once

#include "Base/SubCtx.h"
#include "SubtitleEditPage/Editing/FindReplaceContext.h"

#include <QObject>

class ActiveEditorTracker;
class DialogTextEdit;
class FindReplaceDialog;
class PageFindReplace;
class PageLineEdits;
class PageRowFilter;
class PageTextEdits;
class PageTimeAlign;
class PageTimeEdits;
class PlayerControlDialog;
class PlayerSync;
class SubtitleEditPage;

// The editing page's commands as the page's action table finds them by
// name: each slot reads the page's state, asks what it must in a dialog or
// message box, and calls one collaborator, which pushes one undo step.
class PageCommandHandlers : public QObject
{
    Q_OBJECT

public:
    explicit PageCommandHandlers(SubtitleEditPage *page);
    ~PageCommandHandlers() override;

    // Built at its first use, so the page starts without it.
    FindReplaceDialog *findReplaceDialog();
    PlayerControlDialog *playerControlDialog() const { return m_playerControlDialog; }
    PlayerSync *playerSync() const { return m_sync; }
    PageRowFilter *rowFilter() const { return m_rowFilter; }
    // The line editor find and replace work in: the one last focused, the
    // translation editor after each change of the current row.
    DialogTextEdit *activeDialogEdit() const;
    // See PageLineEdits::replaceWithTranscript.
    bool replaceWithTranscript(const QString &text);

public slots:
    void on_newLineAfter();
    void onNewLineBefore();
    void on_newLinesButton_clicked();
    void insertMultiLines();
    void on_removeLinesButton_clicked();
    void removeSelectedDialogs();
    void on_addContentButton_clicked();

    void on_mergeSingleButton_clicked();
    void on_mergeMultiButton_clicked();
    void mergeWithPrevDialog();
    void mergeWithNextDialog();
    void on_mergeIdenticalButton_clicked();
    void on_removeLineBreaksButton_clicked();
    void on_splitButton_clicked();

    void on_offsetTimeButton_clicked();
    void on_extendTimeButton_clicked();
    void onFps23d976To25Action();
    void onFps25To23d976Action();

    void on_fillStartTimeButton_clicked();
    void on_fillEndTimeButton_clicked();
    // The keys' fills: with the reaction offset, from the audio clock when
    // the setting UseAudioPts is "1".
    void fillStartTimeWithOffset();
    void fillEndTimeWithOffset();
    void insertAfterWithVideoTime();
    void alignNextDialog();
    void onAlterCurTriggered();
    void onAlterFollowingTriggered();
    void onAlterAllTriggered();
    void onAlterBetweenTagsTriggered();
    void clearTime();
    void clearContent();
    void on_nextDialogButton_clicked();

    void on_tagButton_clicked();
    void on_cancelTagButton_clicked();
    void on_cancelLinesTag();
    void on_swapLinesButton_clicked();
    void on_clearOriginalButton_clicked();
    void on_clearTranslationButton_clicked();
    void on_clearAssCodeButton_clicked();

    void on_findButton_clicked();
    void on_replaceButton_clicked();
    void on_findNextButton_clicked();
    void on_locateDialogButton_clicked();
    void on_locateByIndexButton_clicked();

    void on_playControlButton_clicked();
    void playSubtitleTime();
    // The key's double role: the first press turns the A-B loop on (which
    // starts the loop), a press while it is on plays the line again.
    void playOrLoopSubtitleTime();

    void doFindNext(const FindReplaceContext &context);
    void doFindPrevious(const FindReplaceContext &context);
    void doFilter(const FindReplaceContext &context);
    void doReplaceSelectedText(const FindReplaceContext &context);
    void doReplaceInSelectedRows(const FindReplaceContext &context);
    void doReplaceInAll(const FindReplaceContext &context);
    // Shows exactly `rows` through the filter box's last entry.
    void filterSpecifiedDialogRows(const QList<int> &rows);

signals:
    // The editors' texts should go into their row before a command moves
    // the current row or the row filter changes what the table shows
    // (connected directly by the page).
    void commitRequested();
    // The user split `row` into `pieces`, with local times; the page's
    // service texts push it, with the service's times when it offers them.
    void splitChosen(int row, const QList<SubCtx::SubtitleDialog> &pieces);

private:
    bool makeSureSubtitleFileLoaded();
    void mergeSelected(int mode);
    void fillTime(bool start, bool withOffset, bool useAudioPts);
    void alignToPlayer(int target);
    // Pushes shifted lines after asking about times that would go negative.
    void doTimeOffset(const QList<int> &rows, QList<SubCtx::SubtitleDialog> lines);
    void showMatch(int row, int side, int start, int end);
    // Selects [start, end) in `edit` and clears the other editor's selection.
    void doSelectInDialogEdit(DialogTextEdit *edit, int start, int end);
    int activeSide() const;
    // The find dialog on `tab`, taking the editor's selected text.
    void showFindReplace(int tab);
    // False, after telling the user why, for an invalid pattern.
    bool patternUsable(const FindReplaceContext &context);
    void reportReplacements(const FindReplaceContext &context, int changed);
    bool askYesNo(const QString &question);
    void toast(const QString &text);

    SubtitleEditPage *m_page;
    PageLineEdits *m_lines;
    PageTimeEdits *m_times;
    PageTimeAlign *m_align;
    PageTextEdits *m_texts;
    PageFindReplace *m_find;
    PageRowFilter *m_rowFilter;
    PlayerSync *m_sync;
    ActiveEditorTracker *m_activeEdit;
    FindReplaceDialog *m_findReplaceDialog = nullptr;
    PlayerControlDialog *m_playerControlDialog;
};
