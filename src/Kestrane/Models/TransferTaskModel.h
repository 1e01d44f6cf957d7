#pragma once

#include "Transfer/UploadTask.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSet>
#include <QVector>

class DownloadTask;

// The rows of one transfer list. Each row shows an UploadTask (upload lists)
// or a DownloadTask (download lists) that the transfer page owns; the model
// never deletes a task, and drops a row whose task is destroyed. It keeps
// the sums of its rows' figures as the tasks report, so the page's totals
// cost nothing per refresh, and re-reads only the running tasks once a
// second. GUI thread only.
class TransferTaskModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Kind { Uploads, Downloads };
    Q_ENUM(Kind)

    enum Role {
        TaskRole = Qt::UserRole + 1, // QObject *: the row's UploadTask or DownloadTask
        NameRole,
        SizeTextRole,
        StatusTextRole,
        ProgressRole,     // 0 to 100
        SpeedTextRole,
        LeftTimeTextRole,
        FinishedTimeTextRole,
        ShowsProgressRole, // bar, speed and time left are shown
        ButtonsRole,       // Buttons: the row's buttons, left to right
        RunningRole,       // the start/pause button shows "pause"
    };

    enum Button {
        NoButton = 0,
        StartPauseButton = 1,
        RemoveButton = 2,
        ViewButton = 4,
        OpenButton = 8,
    };
    Q_DECLARE_FLAGS(Buttons, Button)
    Q_FLAG(Buttons)

    // Bytes per second and bytes, summed over the rows.
    struct Figures {
        qint64 speed = 0;
        qint64 finished = 0;
        qint64 total = 0;
    };

    explicit TransferTaskModel(Kind kind, QObject *parent = nullptr);
    ~TransferTaskModel() override;

    Kind kind() const { return m_kind; }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The tasks must be of the model's kind. On top: the first one given
    // becomes row 0; otherwise they follow the last row in the order given.
    void addTasks(const QVector<QObject *> &tasks, bool onTop);
    void addTask(QObject *task, bool onTop) { addTasks({task}, onTop); }
    void removeTask(QObject *task); // nothing happens for a task not in the list
    void clear();

    QObject *taskAt(int row) const;
    int rowOf(const QObject *task) const; // -1 when the task is not in the list
    QVector<QObject *> tasks() const;
    Figures totals() const { return m_totals; }
    // Reads the figures of the running tasks again (their speed moves without
    // a report) and repaints just their rows.
    void refreshRunning();

    // The text of a preparation step's report ("%1" the whole percent).
    static QString preparationText(UploadTask::PreparationStep step, float fraction);
    // "--", "hh:mm:ss" or "More than one day".
    static QString leftTimeText(qint64 secondsLeft);

private:
    struct Row {
        QObject *task = nullptr;
        Figures figures;
        mutable qint64 shownSize = -1; // the size column outside a transfer, read at first paint after a change
    };

    void taskChanged(QObject *task);
    void refreshRow(int row);
    Figures figuresOf(const QObject *task) const;
    bool isRunning(const QObject *task) const;
    QVariant uploadData(const Row &row, int role) const;
    QVariant downloadData(const Row &row, int role) const;
    void watch(QObject *task);

    Kind m_kind;
    QVector<Row> m_rows;
    // Row numbers by task, rebuilt on the first look-up after rows moved.
    mutable QHash<const QObject *, int> m_rowOf;
    mutable bool m_rowOfStale = false;
    QSet<QObject *> m_running;
    Figures m_totals;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TransferTaskModel::Buttons)
