#pragma once

#include "Base/SubCtx.h"
#include "SubtitleEditPage/Shell/PageState.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class ChineseConversionDialog;
class QUndoStack;
class SubtitleTableView;

// The editing page's text commands that ask the service: machine
// translation of the current line and of the whole table, conversion of the
// Chinese script of chosen lines, and a split whose times the service may
// propose. Every answer finds its line by row id when it arrives and changes
// only the texts it carries, so edits made meanwhile and moved rows are
// respected; every change is one undo step.
class PageServiceTexts : public QObject
{
    Q_OBJECT

public:
    struct Context
    {
        SubtitleTableView *table = nullptr;
        QUndoStack *undoStack = nullptr;
        QWidget *page = nullptr;              // parent of the boxes and dialogs
        std::function<PageState()> state;     // the page's state at the moment
        std::function<int()> taskId;          // the open cloud task, -1 for none
    };

    explicit PageServiceTexts(const Context &context, QObject *parent = nullptr);
    ~PageServiceTexts() override;

    // Built at its first use, so the page starts without it.
    ChineseConversionDialog *chineseConversionDialog();
    // True when the document has a translation language, possibly after
    // asking for one.
    bool makeSureTargetLanguageValid();
    // How long a closed batch dialog still takes late answers.
    void setBatchLingerMs(int ms) { m_batchLingerMs = ms; }

public slots:
    void on_machineTransButton_clicked();
    void on_machineTransBatchButton_clicked();
    void on_chineseConversionButton_clicked();
    // The split of `row` into `pieces` (local times): with the service's
    // times while logged in and the open task's AI subtitle is ready
    // (status 2), else at once. With the service asked it returns at once:
    // a box modal to the page waits for the answer or the local choice.
    void splitRow(int row, const QList<SubCtx::SubtitleDialog> &pieces);
    // The open cloud task's AI status, as its detail reports it.
    void setAiStatus(int status) { m_aiStatus = status; }

public:
    int aiStatus() const { return m_aiStatus; }

public slots:
    // A converted or translated line for its row now: one undo step, and
    // the row selected.
    void applyLine(int row, const SubCtx::SubtitleDialog &line);

signals:
    // Typing in the line editors should go into the table before an answer
    // is compared with it.
    void commitRequested();
    // The language pair was set through the properties dialog.
    void languagePairChanged();

private:
    bool guard();
    void information(const QString &text) const;
    void pushSplit(quint64 rowId, const SubCtx::SubtitleDialog &split, const QList<SubCtx::SubtitleDialog> &pieces);

    Context m_context;
    std::unique_ptr<ChineseConversionDialog> m_conversionDialog;
    int m_aiStatus = -1;
    int m_batchLingerMs = 10000;
};
