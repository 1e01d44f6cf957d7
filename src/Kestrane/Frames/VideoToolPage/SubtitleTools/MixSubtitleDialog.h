#pragma once

#include "Check/SubtitleCompare.h"

#include <QDialog>
#include <QVector>

#include <memory>

class DelayTask;
class MixSubtitleModel;
class QLabel;
class QLineEdit;
class QTableView;
class QUndoStack;

namespace Ui {
class MixSubtitleDialog;
}

// The compare-and-mix window: two subtitle files side by side, row i beside
// row i, the right table showing how each pair differs; row operations on
// either side with one shared undo history; saving a side back to its own
// file; and the mix of both into a third, bilingual file. The reading,
// measuring, mixing and writing are SubtitleCompare's; this window asks,
// shows and reports. Neither input file is written except by "Save file"
// of its own side.
class MixSubtitleDialog : public QDialog
{
    Q_OBJECT

public:
    enum Side { LeftSide = 0, RightSide = 1 };
    Q_ENUM(Side)

    explicit MixSubtitleDialog(QWidget *parent = nullptr);
    ~MixSubtitleDialog() override;

    // Loads a file into a side after the questions were answered: the
    // side's rows and path are replaced and the whole undo history goes.
    // False with the reason when the file could not be read (the side is
    // then as it was); true with a non-empty `warning` when it read only in
    // part or gave no line.
    bool loadSide(Side side, const QString &path, const SubtitleCompare::ReadChoice &choice, QString *warning);
    // The same read in the thread pool: returns at once with the read's
    // serial, and sideRead follows from the event loop once the side holds
    // the file (or was left as it was). A long file reaches the side in
    // blocks of rows, one per turn of the event loop, so the window never
    // waits for all of them at once. A later read of the same side
    // supersedes an earlier one still running or being handed over, whose
    // rest is dropped.
    int readSide(Side side, const QString &path, const SubtitleCompare::ReadChoice &choice);
    // True while a read of the side runs or its rows are still being handed over.
    bool isReading(Side side) const { return m_readSerial[side] != m_appliedSerial[side]; }
    // "Save file" of a side without its message: false with the reason. A
    // side read only in part is never written over its own file (the lines
    // not read would be lost): it goes through saveSideAs.
    bool saveSide(Side side, QString *error);
    // A side still being handed over gets its remaining rows first, here and
    // in saveSideAs and mixTo, so nothing is written from part of a file.
    // Writes a side to another file, which becomes the side's file; false
    // with the reason, also when `path` is the side's own file while it was
    // read only in part.
    bool saveSideAs(Side side, const QString &path, QString *error);
    // The mix as the form's choices make it.
    SubCtx::SubtitleData mixSubtitles() const;
    bool timesIdentical() const;
    // Writes the mix to `path`; false with the reason.
    bool mixTo(const QString &path, QString *error);

    MixSubtitleModel *model(Side side) const;
    QTableView *table(Side side) const;
    QUndoStack *undoStack() const { return m_undoStack; }

signals:
    // The end of readSide's read `serial`: `ok` false with the reason in
    // `message`, or true with the partial-read warning (or nothing).
    void sideRead(MixSubtitleDialog::Side side, int serial, bool ok, const QString &message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_leftBrowseButton_clicked();
    void on_rightBrowseButton_clicked();
    void on_advancedCheck_toggled(bool checked);
    void on_leftInsertBeforeButton_clicked();
    void on_leftInsertAfterButton_clicked();
    void on_rightInsertBeforeButton_clicked();
    void on_rightInsertAfterButton_clicked();
    void on_leftRemoveButton_clicked();
    void on_rightRemoveButton_clicked();
    void on_leftSaveFileButton_clicked();
    void on_rightSaveFileButton_clicked();
    void on_copyToRightButton_clicked();
    void on_copyToLeftButton_clicked();
    void on_undoButton_clicked();
    void on_redoButton_clicked();
    void on_previewButton_clicked();
    void on_mixButton_clicked();
    void on_closeButton_clicked();
    void onTableViewDoubleClicked(const QModelIndex &index);
    void onTableViewContextMenuRequested(const QPoint &pos);

private:
    void init();
    void askAndLoad(Side side, const QString &path);
    // Puts a read document into a side: rows, path, summary, differences.
    void applySide(Side side, const QString &path, const SubtitleCompare::ReadChoice &choice,
                   SubtitleCompare::ReadOutcome &outcome);
    // The rows of a pooled read beyond its first block, which applySide
    // loaded, go in one block per turn of the event loop.
    void startHandover(Side side, int serial, QVector<QList<SubCtx::SubtitleDialog>> blocks, const QString &warning);
    void scheduleHandovers();
    void continueHandovers();
    // Puts the side's next block in; false when none was left.
    bool handOverBlock(Side side);
    // Every block still waiting goes in now, for a save or a mix asked meanwhile.
    void completeHandovers();
    // The end of a pooled read: the side counts as read, sideRead is sent
    // and a read the user started gets its message.
    void finishRead(Side side, int serial, bool ok, const QString &message);
    void updateSubtitleSummary(Side side);
    // The one refresh every change of either side ends with.
    void updateDifferences(int fromRow);
    // After an edit that replaced one row in place (nothing moved): that
    // row's pair alone, so a long file is not measured again to its end.
    void updateDifferenceOfRow(int row);
    void updateAdvancedState();
    Side sideOf(const QTableView *view) const;
    void insertRow(Side side, bool after);
    void deleteTableItems(QTableView *view);
    void copyTableItems(QTableView *view);
    void pasteTableItems(QTableView *view);
    void copyAcross(Side from);
    void splitRow(QTableView *view);
    void mergeRows(QTableView *view, int mode);
    void saveSideAndReport(Side side);
    void undoOrRedo(bool undo);
    QTableView *focusedTable() const;

    std::unique_ptr<Ui::MixSubtitleDialog> ui;
    MixSubtitleModel *m_leftModel = nullptr;
    MixSubtitleModel *m_rightModel = nullptr;
    QUndoStack *m_undoStack = nullptr;
    // Per side: its file was read only in part, so it is saved elsewhere only.
    bool m_readInPart[2] = {false, false};
    // Per side: the last read started and the last one finished; a result
    // whose serial is not the side's last started is dropped.
    int m_readSerial[2] = {0, 0};
    int m_appliedSerial[2] = {0, 0};
    // Per side: the read the user started through the window, whose end is
    // told in a message.
    int m_reportedSerial[2] = {0, 0};
    // Per side: the blocks of rows of read `serial` not yet in the side.
    struct Handover
    {
        int serial = 0; // 0: nothing waiting
        QVector<QList<SubCtx::SubtitleDialog>> blocks;
        int next = 0;
        QString warning;
    };
    Handover m_handover[2];
    bool m_handoverScheduled = false;
    DelayTask *m_tooltipTask = nullptr;
    SubCtx::SubtitleDialog m_clipboardDialog;
    bool m_hasClipboardDialog = false;
};
