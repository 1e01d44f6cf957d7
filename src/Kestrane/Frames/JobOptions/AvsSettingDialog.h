#pragma once

#include "Media/FFmpegContext.h"

#include <QDialog>

#include <memory>

namespace Ui {
class AvsSettingDialog;
}

// The AviSynth source filters a generated script reads video and audio
// with. The choice lives in the dialog alone, for as long as its owner keeps
// it; untouched it is FFmpegSource for video and LSMASHSource for audio, as
// in a default job record. Audio offers LSMASHSource only.
class AvsSettingDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AvsSettingDialog(QWidget *parent = nullptr);
    ~AvsSettingDialog() override;

    FFmpegContext::AvsFilter videoFilter() const;
    // A filter the list does not offer leaves the choice as it was.
    void setVideoFilter(FFmpegContext::AvsFilter filter);
    FFmpegContext::AvsFilter audioFilter() const;
    void setAudioFilter(FFmpegContext::AvsFilter filter);

private slots:
    void on_closeButton_clicked();

private:
    std::unique_ptr<Ui::AvsSettingDialog> ui;
};
