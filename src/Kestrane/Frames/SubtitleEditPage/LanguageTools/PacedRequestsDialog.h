#pragma once

#include "AnsweredLine.h"
#include "PacedRowRequests.h"
#include "SubtitleEditPage/Editing/PageParameterDialog.h"

class QProgressBar;
class SubtitleModelBase;

// The shape of the page's dialogs that walk table lines and ask the service
// about each, one request per tick: a progress bar, a question before a
// running walk is stopped, and one message when the walk is over that names
// the lines whose request failed. Answers are turned into the line as it
// stands when they arrive (answeredLine) and handed out by row; the page
// applies them.
class PacedRequestsDialog : public PageParameterDialog
{
    Q_OBJECT

public:
    PacedRowRequests *run() const { return m_run; }

signals:
    // Emitted right before an answer is turned into its line, so that the
    // page can first take typing not yet committed into the table.
    void aboutToApplyAnswer();
    void dialogModifyRequested(int row, const SubCtx::SubtitleDialog &dialog);

protected:
    explicit PacedRequestsDialog(QWidget *parent);

    // Call once after setupUi.
    void setUpRun(const SubtitleModelBase *model, PacedRowRequests::Sender sender, QProgressBar *progressBar);
    void setModel(const SubtitleModelBase *model);
    // Hands out the answer for the line of `rowId`; nothing when the line
    // has gone or newer typing keeps it as it is.
    void applyAnswer(quint64 rowId, const SubCtx::SubtitleText &asked, const TextAnswer &answer);
    // The service refused to go on: sending stops, its message is shown and
    // the dialog closes without asking.
    void refuse(const QString &message);

    virtual QString stopQuestion() const = 0;
    // The message at the end; failedRows are 1-based line numbers.
    virtual QString completedText(const QString &failedRows) const = 0;

    void closeEvent(QCloseEvent *event) override;

private:
    void onFinished();
    // 1-based line numbers, the first twenty of them.
    static QString lineNumbers(const QList<int> &rows);

    const SubtitleModelBase *m_model = nullptr;
    PacedRowRequests *m_run = nullptr;
    QProgressBar *m_progressBar = nullptr;
};
