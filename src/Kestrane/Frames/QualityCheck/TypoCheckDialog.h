#pragma once

#include "Check/SpellingFindings.h"

#include <QDialog>
#include <QHash>
#include <QSet>
#include <QVector>

#include <memory>

class QTableWidgetItem;
class QTimer;
class SubtitleModelBase;
namespace Ui {
class TypoCheckDialog;
}

// Sends the page's lines to the service's spelling check, one line per
// timer tick, and lists each line with findings: its texts with the spans
// in red and the service's suggestions beside them. It only reports; the
// user corrects lines in the table. Lines are followed by id, so edits to
// the table during a run neither shift nor mislabel them. A line whose
// request fails or never answers counts as not checked (never as clean),
// and the end of a run says how many and why.
class TypoCheckDialog : public QDialog
{
    Q_OBJECT

public:
    using TypoData = SpellingFindings::TypoData;
    // Column 0 of a listed line: the id of its line.
    enum Role { RowIdRole = 5000 };

    TypoCheckDialog(SubtitleModelBase *model, QWidget *parent = nullptr);
    ~TypoCheckDialog() override;

    // Reloads both dialect lists from the service for the open document's pair.
    void updateDialects();
    bool isRunning() const { return m_running; }
    // The pace of a run and how long its end waits for replies in flight.
    void setTickInterval(int ms);
    void setReplyWaitMs(int ms) { m_replyWaitMs = ms; }
    // What the last run ended with; empty while one runs.
    QString lastSummary() const { return m_lastSummary; }

public slots:
    void on_checkButton_clicked();
    void on_stopCheckButton_clicked();
    // Ends a run and empties the list (the page's subtitle went).
    void reset();

signals:
    void dialogRowSelected(int row);
    // A run reached its end (not Stop, reset or a refusal) and said so.
    void checkFinished();

private:
    enum Side { OriginalSide = 0, TranslationSide = 1 };
    struct LineState
    {
        QString sent[2];
        QList<TypoData> typos[2];
        bool done[2] = {false, false};
        bool failed = false;
    };

    void init();
    void onCheckTimeout();
    void checkRow(quint64 id);
    void onReply(int run, quint64 id, int side, const QList<TypoData> &typos, bool failed, const QString &reason);
    void resolveIfComplete(quint64 id);
    void addTypoRow(quint64 id, const LineState &state);
    void finishWhenDrained();
    void finishRun();
    void stopRun();
    void updateResultLabel();
    void onCurrentItemChanged(QTableWidgetItem *current);

    std::unique_ptr<Ui::TypoCheckDialog> ui;
    SubtitleModelBase *m_model;
    QTimer *m_checkTimer;
    QTimer *m_drainTimer;
    int m_replyWaitMs = 10000;
    bool m_running = false;
    int m_run = 0;
    bool m_permissionErrorShown = false;
    bool m_checkOriginal = false;
    bool m_checkTranslation = false;
    QString m_originalDialect;
    QString m_translationDialect;
    QVector<quint64> m_runIds;
    int m_nextRow = -1;
    QHash<quint64, LineState> m_inFlight;
    int m_checkedLines = 0;
    int m_uncheckedLines = 0;
    QSet<QString> m_failureReasons;
    QString m_lastSummary;
};
