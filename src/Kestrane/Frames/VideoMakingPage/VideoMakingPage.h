#pragma once

#include "Core/MediaTool.h"
#include "Media/FFmpegContext.h"
#include "Media/FFmpegWork.h"

#include <QJsonDocument>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class VideoMakingPage;
}
class AdvVideoMakeSettingDialog;
class DragDropProxy;
class QAbstractButton;
class QDropEvent;
class WatermarkDialog;

// The video making tab: one input video, an optional subtitle burnt into
// it and an output file, the encoding options, and one encode at a time
// through its own encoder engine. The output name, bit rates, frame size
// and time range follow the chosen files; the probe of a video and the
// reading of a subtitle run in the thread pool, and only the answer for the
// path the edit holds now counts. The options are stored at destruction and
// restored at construction. It accepts every close, a running job included.
class VideoMakingPage : public QWidget
{
    Q_OBJECT

public:
    explicit VideoMakingPage(QWidget *parent = nullptr);
    ~VideoMakingPage() override;

    QJsonDocument saveSetting() const;
    void restoreSetting(const QJsonDocument &document);

    // The job record of the controls as they stand: inputs made absolute,
    // a relative output taken from the video's folder, and the video's probe
    // once it has been read.
    FFmpegContext::Params UiToParams() const;
    // False, with a toast (or the overwrite question answered No), when a
    // start must not go ahead (the video or subtitle still being read, or a
    // video in which ffprobe finds no stream, among the reasons). `onPassed` runs once all checks pass, maybe
    // after the question has been answered through the event loop.
    // On passing, onPassed gets the existing output the user let go (if any).
    void checkParams(const std::function<void(const QStringList &confirmed)> &onPassed);

    // What "Export args" and "Import args" do with the chosen file. The
    // export says so in a box when the file cannot be written.
    bool exportArgs(const QString &file);
    void importArgs(const QString &file);

    // The last answers of the background reads (tests follow them).
    QMap<MediaTool::KnownAttribute, QVariant> videoMediaInfo() const { return m_videoMediaInfo; }
    int subtitleEndTime() const { return m_subtitleEndTime; }
    bool isProbing() const { return m_videoPending || m_subtitlePending; }
    FFmpegWork *ffmpegWork() const { return m_ffmpegWork; }

public slots:
    // Replaces the two paths and nothing else.
    void simpleMake(const QString &video, const QString &subtitle);
    void decideOutputFile();
    void decideBitRates();
    void decideVideoFrameSize();
    void decideTimeRange();

signals:
    // A probe or a subtitle reading has been applied to the controls.
    void probeApplied();

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void on_browseVideoButton_clicked();
    void on_browseSubtitleButton_clicked();
    void on_browseOutputButton_clicked();
    void on_videoPathEdit_textChanged(const QString &text);
    void on_subtitlePathEdit_textChanged(const QString &text);
    void on_clearPathButton_clicked();
    void on_crfCheck_toggled(bool checked);
    void on_muxFormatCombo_currentIndexChanged(int index);
    void on_bitrateComboBox_currentIndexChanged(int index);
    void on_aspectCheckBox_toggled(bool checked);
    void on_timeButtonGroup_buttonToggled(QAbstractButton *button, bool checked);
    void on_audioNormalizeCheck_toggled(bool checked);
    void on_rotateCheckBox_toggled(bool checked);
    void on_watermarkCheckBox_toggled(bool checked);
    void on_watermarkButton_clicked();
    void on_resetButton_clicked();
    void on_advancedButton_clicked();
    void on_importArgsButton_clicked();
    void on_exportArgsButton_clicked();
    void on_startMakingButton_clicked();
    void on_stopMakingButton_clicked();

private:
    void init();
    void fillLists();
    void onDrop(QDropEvent *event);
    void applyVideoMediaInfo(const QMap<MediaTool::KnownAttribute, QVariant> &info);
    void onFFWorkStarted();
    void onFFWorkOutputed(FFmpegWork::OutputType type, const QString &text);
    void onFFWorkFinished(int exitCode, QProcess::ExitStatus status);
    void appendOutputMessage(const QString &text, const QColor &color = QColor());
    void toast(const QString &text);
    WatermarkDialog *watermarkDialog() const;
    AdvVideoMakeSettingDialog *advSettingDialog() const;
    QString absoluteVideoPath() const;
    QString absoluteSubtitlePath() const;
    QString absoluteOutputPath() const;

    std::unique_ptr<Ui::VideoMakingPage> ui;
    QMap<MediaTool::KnownAttribute, QVariant> m_videoMediaInfo;
    int m_subtitleEndTime = 0;
    int m_videoSerial = 0;
    int m_subtitleSerial = 0;
    bool m_videoPending = false;
    bool m_subtitlePending = false;
    bool m_installedFontsRead = false;
    QSet<QString> m_installedFonts;
    // Built at their first use, so that the tab's first show does not wait
    // for them; children of the page.
    mutable WatermarkDialog *m_watermarkDialog = nullptr;
    mutable AdvVideoMakeSettingDialog *m_advSettingDialog = nullptr;
    FFmpegWork *m_ffmpegWork = nullptr;
    DragDropProxy *m_dragDropProxy = nullptr;
    QStringList m_advancedBeforeEdit;
    QString m_lastEngineText;
    bool m_stopRequested = false;
};
