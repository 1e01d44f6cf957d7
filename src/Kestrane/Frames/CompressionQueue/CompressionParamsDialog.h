#pragma once

#include "Media/FFmpegContext.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CompressionParamsDialog;
}

// The modal dialog of one compression task: its video, an optional subtitle
// to burn in, the output file and the kept time ranges. It edits a copy of
// a job record; Ok writes the inputs, the output (a relative one resolved
// against the video's folder) and the ranges, every other field passes
// through. It stores nothing and starts no process.
class CompressionParamsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CompressionParamsDialog(QWidget *parent = nullptr);
    ~CompressionParamsDialog() override;

    // The record must hold at least one input pair.
    void preset(const FFmpegContext::Params &params);
    FFmpegContext::Params params() const { return taskParams; }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private slots:
    void on_videoFileBrowseButton_clicked();
    void on_subFileBrowseButton_clicked();
    void on_outputFileBrowseButton_clicked();
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    void paramsToUi(const FFmpegContext::Params &params);
    void fillOutputFile();
    bool isSetSubtitleEditText(const QString &path) const;

    std::unique_ptr<Ui::CompressionParamsDialog> ui;
    FFmpegContext::Params taskParams;
};
