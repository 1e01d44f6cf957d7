/*
 * Joins a paced run over table rows to a progress bar, a closing question and a final report. A
 * derived dialog calls setUpRun() with its sender, and hands each usable reply to applyAnswer(),
 * which emits the changed line instead of writing to the model. The end of the run arrives in
 * onFinished().
 */
#include "PacedRequestsDialog.h"

#include "SubtitleModelBase.h"

#include "Widgets/ServiceTextBox.h"
#include <QCloseEvent>
#include <QMessageBox>
#include <QProgressBar>
#include <QStringList>

PacedRequestsDialog::PacedRequestsDialog(QWidget *parent) : PageParameterDialog(parent)
{
}

void PacedRequestsDialog::setUpRun(const SubtitleModelBase *model, PacedRowRequests::Sender sender,
                                   QProgressBar *progressBar)
{
    m_model = model;
    m_progressBar = progressBar;
    m_run = new PacedRowRequests(model, std::move(sender), this);
    connect(m_run, &PacedRowRequests::progressed, progressBar, &QProgressBar::setValue);
    connect(m_run, &PacedRowRequests::finished, this, &PacedRequestsDialog::onFinished);
}

void PacedRequestsDialog::applyAnswer(quint64 rowId, const SubCtx::SubtitleText &asked, const TextAnswer &answer)
{
    if (!m_model)
        return;
    // Has to come before the line is read from the model, or typing committed by a listener would
    // be missing from it.
    emit aboutToApplyAnswer();
    int row = -1;
    SubCtx::SubtitleDialog line;
    if (answeredLine(*m_model, rowId, asked, answer, &row, &line))
        emit dialogModifyRequested(row, line);
}

void PacedRequestsDialog::refuse(const QString &message)
{
    // Stopped first, so that the close() below finds nothing being sent and asks no question.
    m_run->stop();
    if (!isVisible())
        return;
    ServiceTextBox::informationAndWait(this, message);
    close();
}

void PacedRequestsDialog::closeEvent(QCloseEvent *event)
{
    if (m_run && m_run->isSending()) {
        if (QMessageBox::question(this, QString(), stopQuestion(), QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes) {
            event->ignore();
            return;
        }
        m_run->stop();
    }
    PageParameterDialog::closeEvent(event);
}

void PacedRequestsDialog::onFinished()
{
    // A run that ends while the dialog is hidden gives no report.
    if (!isVisible())
        return;
    m_progressBar->setValue(m_progressBar->maximum());
    QString text = completedText(lineNumbers(m_run->failedRows()));
    // The run stopped waiting for them: their answers may still come, or not.
    const QList<int> waiting = m_run->waitingRows();
    if (!waiting.isEmpty())
        text += QLatin1Char('\n') + tr("No answer came in time for these lines: %1").arg(lineNumbers(waiting));
    QMessageBox::information(this, QString(), text);
    accept();
}

QString PacedRequestsDialog::lineNumbers(const QList<int> &rows)
{
    // A long list helps nobody; the first lines show where to look.
    const int shown = 20;
    // Rows count from 0 and the text from 1: rows 0, 4 and 9 become "1, 5, 10". With 25 rows,
    // twenty numbers and an ellipsis appear.
    QStringList numbers;
    for (int i = 0; i < rows.size() && i < shown; ++i)
        numbers << QString::number(rows.at(i) + 1);
    if (rows.size() > shown)
        numbers << QStringLiteral("…");
    return numbers.join(QStringLiteral(", "));
}
