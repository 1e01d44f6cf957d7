#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QTextBrowser;

namespace Ui {
class VideoInfoPage;
}

// Byte counts as "1.5K", "1.0M", "2.3G", or the plain number below 1024.
QString prettySize(qint64 bytes);
// An overall bit rate in bits per second as "1000b/s", "1645Kb/s", "10.0Mb/s".
QString bitRateText(qint64 bitsPerSecond);
// A duration in seconds as its non-zero hours, minutes, seconds and
// milliseconds, each followed by its translated unit; empty from 24 hours.
QString durationText(double seconds);
// The duration of one frame in whole milliseconds for a typed frame rate;
// 40 for a text that is no rate between 1 and 1000.
int frameDurationMs(const QString &frameRate);

// The toolbox window that reports on one media file through libmediainfo:
// a summary from the JSON report (file, format, bit rate, size, duration,
// the frame rate into the calculator), the scan type in red and the full
// text report below. The reports are made in the thread pool; an answer for
// a file that is no longer the current one is dropped.
class VideoInfoPage : public QWidget
{
    Q_OBJECT

public:
    explicit VideoInfoPage(QWidget *parent = nullptr);
    ~VideoInfoPage() override;

    // The summary lines of a MediaInfo JSON report (empty for no report);
    // a video track's frame rate becomes the calculator's rate.
    QString parseJson(const QString &json);

public slots:
    void setVideoPath(const QString &path);
    void updateFpsDescription();

signals:
    // The reports of that file are on the page.
    void reportsShown(const QString &path);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void on_fpsCombo_currentTextChanged(const QString &text);
    void on_browseVideoButton_clicked();

private:
    void showReports(const QString &path, const QString &json, const QString &text);

    std::unique_ptr<Ui::VideoInfoPage> ui;
    QLabel *m_hint = nullptr;
    QTextBrowser *m_browser = nullptr;
    int m_serial = 0;
};
