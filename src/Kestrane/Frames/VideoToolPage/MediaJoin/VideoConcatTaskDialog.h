#pragma once

#include "Media/ConcatTaskHelper.h"
#include "Media/FFmpegContext.h"

#include <QDialog>
#include <QHash>
#include <QPair>
#include <QSet>

#include <memory>

class DragDropProxy;
class QDropEvent;
class QTableWidgetItem;

namespace Ui {
class VideoConcatTaskDialog;
}

// Edits one concatenation task: the inputs in joining order (a video each,
// with an optional subtitle burnt in), the output, the encode mode, the bit
// rates and frame size (which an input can lend as a scheme), an overlay
// picture and extra output arguments. Modal; its caller makes it, runs
// exec() and reads taskParams() when it was accepted. The inputs are probed
// in the thread pool, so a stored task of many inputs opens at once; their
// figures arrive a moment later. A file named in several rows is probed once,
// and the answers go with the task, so its encoding probes nothing again. The overlay picture is shared by every task
// dialog of the process; the extra arguments start from the advanced
// dialog's defaults in each new dialog.
class VideoConcatTaskDialog : public QDialog
{
    Q_OBJECT

public:
    // Item data of an input row's video cell.
    enum InputRole {
        VideoBitRateRole = 5000, // bit/s
        AudioBitRateRole = 5001, // bit/s
        WidthRole = 5002,        // display pixels
        HeightRole = 5003,
        InputIdRole = 5004 // the row's identity, for a scheme waiting on its figures
    };

    explicit VideoConcatTaskDialog(QWidget *parent = nullptr);
    ~VideoConcatTaskDialog() override;

    FFmpegContext::Params taskParams() const;
    void presetTaskParams(const FFmpegContext::Params &params);
    void addInputFiles(const QPair<QString, QString> &videoAndSubtitle);
    void updateSchemeCombos();
    // Whether an input's probe has not answered yet.
    bool probesPending() const { return !m_probing.isEmpty(); }

signals:
    // Every input's figures are known.
    void inputsProbed();

private slots:
    void on_addFilesButton_clicked();
    void on_modifyFilesButton_clicked();
    void on_removeFilesButton_clicked();
    void on_clearFilesButton_clicked();
    void on_filesTable_itemDoubleClicked(QTableWidgetItem *item);
    void on_outputFileBrowseButton_clicked();
    void on_crfRadio_toggled(bool checked);
    void on_bitRateSchemeCombo_currentIndexChanged(int index);
    void on_resolutionSchemeCombo_currentIndexChanged(int index);
    void on_watermarkCheck_toggled(bool checked);
    void on_watermarkButton_clicked();
    void on_advancedButton_clicked();
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    void init();
    void onDropped(QDropEvent *event);
    void probeRow(int row);
    void onProbed(const QString &file, const FFmpegContext::MediaInfo &info);
    void fillRow(int row, const FFmpegContext::MediaInfo &info);
    void applyBitRateScheme(int row);
    void applyResolutionScheme(int row);
    QString validationMessage() const;

    std::unique_ptr<Ui::VideoConcatTaskDialog> ui;
    DragDropProxy *m_dropProxy = nullptr;
    quint64 m_nextInputId = 1;
    // ffprobe's answers by file (as the engine names them) and the files
    // whose probe is under way.
    QHash<QString, FFmpegContext::MediaInfo> m_probed;
    QSet<QString> m_probing;
    // A scheme chosen before its input's figures arrived: the input's id, 0 for none.
    quint64 m_bitRateSchemeWaiting = 0;
    quint64 m_resolutionSchemeWaiting = 0;
};
