#pragma once

#include "Core/GlobalSettings.h"

#include <QColor>
#include <QMap>
#include <QTime>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class QListWidgetItem;
class QShortcut;
class VideoWatermarkMaskEditWidget;
class WatermarkMaskEdit;
class WatermarkRemoveTask;

namespace Ui {
class VideoWatermarkRemovePage;
}

// The logo-removal tool window: plays a video (or shows a picture), and in
// edit mode shows a screenshot of the frame in the mask editor, where up to
// five rectangles are drawn over the logos. Each rectangle is kept in video
// pixels (mirrored in the spin boxes) and carries its own time slices
// (mirrored in the list); ffmpeg's delogo removes them and ffplay previews
// the same filter chain. Built once, hidden; closing only hides it.
class VideoWatermarkRemovePage : public QWidget
{
    Q_OBJECT

public:
    // Roles of the time list's items: start and end as QTime.
    static constexpr int StartRole = 5000;
    static constexpr int EndRole = 5001;
    // The screenshot the editor shows, in the data folder's "screenshot" folder.
    static QString screenShotFolder();

    explicit VideoWatermarkRemovePage(QWidget *parent = nullptr);
    ~VideoWatermarkRemovePage() override;

    // Opens a video or a picture; anything else is ignored.
    void setVideoPath(const QString &path);
    VideoWatermarkMaskEditWidget *maskEditor() const { return m_maskEdit; }
    QSize videoSize() const { return QSize(m_videoWidth, m_videoHeight); }
    int duration() const { return m_duration; }
    bool isRunning() const { return m_running; }

public slots:
    void updateShortcuts();

signals:
    // The media facts of that file have been applied.
    void mediaInfoApplied(const QString &path);
    // A removal run ended with that code; the end line is in the log.
    void runFinished(int exitCode);
    // A path check refused a path; the text is the toast's.
    void pathRefused(const QString &message);
    // An ffplay preview was started with these arguments.
    void previewStarted(const QStringList &arguments);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void on_playPauseButton_clicked();
    void on_dec3sButton_clicked();
    void on_dec1sButton_clicked();
    void on_add1sButton_clicked();
    void on_add3sButton_clicked();
    void on_browseVideoButton_clicked();
    void on_browseOutputButton_clicked();
    void on_switchModeButton_clicked();
    void on_screenShotButton_clicked();
    void on_seekToStartButton_clicked();
    void on_seekToEndButton_clicked();
    void on_curTimeToStartButton_clicked();
    void on_curTimeToEndButton_clicked();
    void on_timeAppendButton_clicked();
    void on_timeModifyButton_clicked();
    void on_timeRemoveButton_clicked();
    void on_timeClearButton_clicked();
    void on_partTimeList_itemSelectionChanged();
    void on_startRemoveWatermark_clicked();
    void on_stopRemoveWatermarkButton_clicked();
    void on_startPreviewRemoveWatermark_clicked();

    void onFinished(int exitCode);
    void onReadyReadStdErr(const QString &info);
    void errorMessage(const QString &error);
    void infoMessage(const QString &info);

    void onPaused(bool p);
    void onVideoPlayed();
    void onVideoTimeChanged();
    void onVideoStopped();

    void onCreateMaskRect(WatermarkMaskEdit *pEdit);
    void onUpdateMaskRect(WatermarkMaskEdit *pEdit, const QRect &rect);
    void onSwitchMaskRect(WatermarkMaskEdit *pEdit);
    void onResizeWidget();

private:
    void startRemoval(const QStringList &arguments, const QStringList &confirmed);
    struct ShortcutEntry
    {
        GlobalSettings::SettingKey key;
        QShortcut *shortcut;
    };

    void init();
    void initShortcuts();
    void modeButtonSetting(bool editMode);
    void setOutputSuffix(const QString &suffix);
    void setInfoByVideoFile(const QString &path);
    void getInfoByFFprobe(const QString &path);
    // The format facts and the first video stream's frame size of an ffprobe
    // report; false (nothing changed) for a report that does not read.
    bool parseJson(const QString &report);
    void setInfoFromFFprobe();
    void addRangeItem(const QTime &start, const QTime &end, bool addToMask);
    void setRangeItem(QListWidgetItem *item, const QTime &start, const QTime &end);
    QString screenShot();
    void maskOperator(bool repaint);
    // The user set the current rectangle by hand: no longer a placeholder.
    void keepCurrentRect();
    void showEditMode(bool edit);
    void openFromPlayer();
    bool checkFilePath(const QString &path, const QString &label);
    QString inputPath() const;
    QString filterChain() const;
    void onTaskNotify(int type, const QString &info);
    void appendLog(const QString &text, const QColor &color, bool paragraph);
    qint64 playerTotalTime() const;

    std::unique_ptr<Ui::VideoWatermarkRemovePage> ui;
    VideoWatermarkMaskEditWidget *m_maskEdit = nullptr;
    int m_duration = 0;
    QMap<QString, QString> m_formatFacts;
    int m_videoWidth = 384;
    int m_videoHeight = 288;
    WatermarkRemoveTask *m_removeTask = nullptr;
    WatermarkRemoveTask *m_previewTask = nullptr;
    QList<ShortcutEntry> m_shortcuts;
    bool m_spinSync = true;
    bool m_running = false;
    bool m_firstFile = true;
    int m_probeSerial = 0;
};
