#pragma once

#include "Media/FFmpegContext.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class WatermarkDialog;
}

// Chooses a job's overlay picture: the file, the corner its two margins
// count from, and optionally a size of its own. Run it modally, optionally
// after preset(); when it was accepted, watermark() is the choice. OK stores
// the choice in the Watermark* settings, from which every new dialog starts;
// any other way out stores nothing. Nothing is checked here: the job's
// preparation decides what an empty or missing picture means.
class WatermarkDialog : public QDialog
{
    Q_OBJECT

public:
    explicit WatermarkDialog(QWidget *parent = nullptr);
    ~WatermarkDialog() override;

    void loadSetting();
    void saveSetting();
    // The record's picture, corner, margins and size; its enabled flag and
    // show ranges are not part of the dialog.
    void preset(const FFmpegContext::Watermark &watermark);
    // The controls as an enabled record shown all the time; width and height
    // are the size boxes' values also when no size of its own is asked for.
    FFmpegContext::Watermark watermark() const;

    QString imagePath() const;
    bool isLeftMargin() const;
    bool isTopMargin() const;
    int leftOrRightMargin() const;
    int topOrBottomMargin() const;
    bool isUseImageSize() const;
    int imageWidth() const;
    int imageHeight() const;

private slots:
    void on_imageSizeCheckBox_toggled(bool checked);
    void on_imageBrowseButton_clicked();
    void on_okButton_clicked();

private:
    std::unique_ptr<Ui::WatermarkDialog> ui;
};
