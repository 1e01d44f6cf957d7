#pragma once

#include "RoruRidero/PlayerBar.h"

#include <QColor>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QTime>
#include <QWidget>

#include <memory>

class CutTask;

namespace Ui {
class VideoCutPage;
}

// The toolbox window that cuts one video into parts: the video plays in an
// embedded player, parts are marked by hand or divided evenly in a list, and
// "start cut" has ffmpeg write each part to a file of its own, by stream
// copy or re-encoded at the probed bit rates, through a CutTask. The course
// of a run goes to the message panel and ends in one result line.
// Made without a parent (VideoCutPage page;), it lives as long as its
// owner: closing only hides it, keeping the video, the parts and a run.
class VideoCutPage : public QWidget
{
    Q_OBJECT

public:
    // Item data of a part in the list: its start and end, QTime values.
    enum PartRole { StartRole = 5000, EndRole = 5001 };

    explicit VideoCutPage(QWidget *parent = nullptr);
    ~VideoCutPage() override;

    // Opens the video in the player and probes it; the output folder becomes
    // the video's folder.
    void setVideoPath(const QString &path);

    // The figures of the video now open: 0 and empty until its probe
    // answered, and again after a probe that failed.
    int durationMsecs() const { return m_durationMs; }
    QString videoBitRate() const { return m_videoBitRate; }
    QString audioBitRate() const { return m_audioBitRate; }
    bool isCutRunning() const;
    const QList<PlayerBar::ShortcutBinding> &shortcutBindings() const { return m_playerBar->shortcutBindings(); }

signals:
    // The probe of the video now open answered (ok false: it failed).
    void videoProbed(const QString &path, bool ok);
    // A cut run ended with its result line.
    void cutFinished(int exitCode);

public slots:
    // Takes the player keys again from the settings.
    void updateShortcuts();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_browseVideoButton_clicked();
    void on_browseOutputButton_clicked();
    void on_startCutButton_clicked();
    void on_stopCutButton_clicked();
    void on_seekToStartButton_clicked();
    void on_seekToEndButton_clicked();
    void on_curTimeToStartButton_clicked();
    void on_curTimeToEndButton_clicked();
    void on_timeAppendButton_clicked();
    void on_timeModifyButton_clicked();
    void on_timeRemoveButton_clicked();
    void on_timeClearButton_clicked();
    void on_divideButton_clicked();
    void on_partTimeList_itemSelectionChanged();

private:
    void startCut(const QList<QStringList> &commandLines, const QString &input, const QStringList &confirmed);
    void probe(const QString &path);
    void applyProbe(const QString &path, const QString &json);
    void showDuration();
    void addRangeItem(const QTime &start, const QTime &end);
    QString partText(const QTime &start, const QTime &end) const;
    bool readTimes(QTime *start, QTime *end);
    bool checkFilePath(const QString &path, const QString &what);
    void toast(const QString &text);
    void onNotify(int type, const QString &text);
    void onReadyReadStdErr(const QString &text);
    void onFinished(int exitCode, const QString &exitInfo);
    void colorMessage(const QString &text, const QColor &color);
    void errorMessage(const QString &text);
    void infoMessage(const QString &text);
    void clearMessage();

    std::unique_ptr<Ui::VideoCutPage> ui;
    PlayerBar *m_playerBar = nullptr;
    int m_durationMs = 0;
    QMap<QString, QString> m_formatInfo;
    QString m_videoBitRate;
    QString m_audioBitRate;
    QString m_videoPath;        // the video the figures belong to, absolute
    int m_probeSerial = 0;
    QPointer<CutTask> m_cutTask;
    QString m_runInput;         // the video the running cut reads
    bool m_stopRequested = false;
    bool m_probing = false;     // the video's probe has not answered yet
    // ffmpeg's last messages of the running part, shown when it fails.
    static constexpr int MessagesKept = 20;
    QStringList m_partMessages;
};
