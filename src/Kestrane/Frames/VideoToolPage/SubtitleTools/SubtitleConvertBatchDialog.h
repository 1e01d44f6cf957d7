#pragma once

#include "Export/BatchConversion.h"

#include <QDialog>
#include <QThreadPool>

#include <atomic>
#include <memory>

class LoadingFrame;

namespace Ui {
class SubtitleConvertBatchDialog;
}

// Converts a list of SRT or ASS files into SRT, ASS or WebVTT versions in
// one folder. A run works on a copy of the list and the choices taken when
// it starts, off the GUI thread; the list and its buttons are locked until
// it ends, Cancel stops it after the current file, and the end names every
// file that failed and why.
class SubtitleConvertBatchDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SubtitleConvertBatchDialog(QWidget *parent = nullptr);
    ~SubtitleConvertBatchDialog() override;

    void addFile(const QString &path);
    void addDir(const QString &folder);
    void updateLanguageCheckBoxes();
    bool isRunning() const { return m_running; }
    // The job the current choices and list make (what Start runs).
    BatchConversion::Job currentJob() const;

signals:
    void runFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void on_destFormatCombo_currentIndexChanged(int index);
    void on_firstLineLangCombo_currentIndexChanged(int index);
    void on_followingLinesLangCombo_currentIndexChanged(int index);
    void on_outputDirBrowseButton_clicked();
    void on_addDirButton_clicked();
    void on_addFileButton_clicked();
    void on_removeButton_clicked();
    void on_clearButton_clicked();
    void on_startButton_clicked();
    void on_cancelButton_clicked();

private:
    void init();
    void startRun(const BatchConversion::Job &job);
    void setRunning(bool running);
    void onProgress(int done, int total);
    void onRunEnded(const BatchConversion::Result &result);

    std::unique_ptr<Ui::SubtitleConvertBatchDialog> ui;
    LoadingFrame *m_overlay;
    QThreadPool m_pool;
    std::shared_ptr<std::atomic_bool> m_cancel;
    BatchConversion::Job m_job; // the running one, or the last
    bool m_running = false;
};
