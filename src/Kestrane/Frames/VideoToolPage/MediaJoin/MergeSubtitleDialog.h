#pragma once

#include "Subtitle/SubtitleJoiner.h"

#include <QDialog>

#include <memory>

class DragDropProxy;
class QDropEvent;

namespace Ui {
class MergeSubtitleDialog;
}

// The "Merge subtitles" tool: joins the subtitle files of the consecutive
// pieces of one video into one file, each piece moved by the length of the
// pieces before it. The files are read and the videos probed in the thread
// pool, so the window keeps answering; a row whose subtitle cannot be read
// or whose video has no duration is named and nothing is written. Built once
// without a parent and kept hidden; closing it only hides it.
class MergeSubtitleDialog : public QDialog
{
    Q_OBJECT

public:
    // Item data of the offset column: the signed offset in milliseconds.
    enum { OffsetRole = 5000 };

    explicit MergeSubtitleDialog(QWidget *parent = nullptr);
    ~MergeSubtitleDialog() override;

    // Rebuilds the ASS choice from the rows; its first entry becomes current.
    void updateAssCombo();
    // The rows as the join reads them, in table order.
    QList<SubtitleJoiner::Row> rows() const;
    bool isMerging() const { return m_merging; }

signals:
    // A join ended: written or not (a fault, a cancelled save, a failed write).
    void mergeEnded(bool written);

private slots:
    void on_browseSubtitleButton_clicked();
    void on_browseVideoButton_clicked();
    void on_addButton_clicked();
    void on_removeButton_clicked();
    void on_clearButton_clicked();
    void on_mergeButton_clicked();
    void on_closeButton_clicked();

private:
    void init();
    void onDropped(QDropEvent *event);
    void onRowsRead(const QList<SubtitleJoiner::Row> &rows, const QString &templatePath,
                    const QList<SubtitleJoiner::RowFacts> &facts);
    bool writeJoined(const QList<SubtitleJoiner::Row> &rows, const QString &templatePath,
                     const QList<SubtitleJoiner::RowFacts> &facts);
    QString faultText(const QList<SubtitleJoiner::Row> &rows, const QList<SubtitleJoiner::RowFacts> &facts) const;
    void endMerge(bool written);

    std::unique_ptr<Ui::MergeSubtitleDialog> ui;
    DragDropProxy *m_dropProxy = nullptr;
    bool m_merging = false;
};
