#pragma once

#include "Media/FramePacketParser.h"

#include <QDialog>
#include <QPoint>
#include <QProcess>
#include <memory>

namespace Ui {
class LoadFrameInfoProgressDialog;
}
class VideoFrameInfo;

// Builds the frame table of a video with two ffprobe runs (the container's
// start and duration, then every packet of the first video stream) while a
// progress bar advances. The work starts in the constructor for the file name
// the table holds; the caller's modal run waits for it. Afterwards
// frameInfoLoaded is true only when the packet scan ended normally with at least
// one frame; otherwise the table is empty and errorText() says why (empty
// when the user skipped).
class LoadFrameInfoProgressDialog : public QDialog
{
    Q_OBJECT

public:
    // frameInfo is not owned and must outlive the dialog.
    LoadFrameInfoProgressDialog(VideoFrameInfo *frameInfo, QWidget *parent = nullptr);
    ~LoadFrameInfoProgressDialog() override;

    int exec() override;
    // Ending the run early (the skip button) abandons the scan.
    void done(int result) override;
    QString errorText() const { return m_errorText; }

    bool frameInfoLoaded = false;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void onMaxFrameFinished(int exitCode, QProcess::ExitStatus status);
    void onMaxFrameErrorOccurred(QProcess::ProcessError error);
    void onMaxFrameReadyReadStdOut();
    void onMaxFrameReadyReadStdErr();
    void onPacketInfoFinished(int exitCode, QProcess::ExitStatus status);
    void onPacketInfoErrorOccurred(QProcess::ProcessError error);
    void onPacketInfoReadyReadStdOut();
    void onPacketInfoReadyReadStdErr();

private:
    void feedPackets(const QByteArray &piece);
    void completePacketScan(int exitCode, QProcess::ExitStatus status);
    void startProbe(QProcess *process, const QStringList &arguments);
    void fail(const QString &reason, QProcess *process);
    void finish(int result);
    void stopProbes();

    std::unique_ptr<Ui::LoadFrameInfoProgressDialog> ui;
    bool m_dragging = false;
    QPoint m_dragOffset;
    QProcess *m_formatProcess;
    QProcess *m_packetProcess;
    QByteArray m_formatOutput;
    QByteArray m_errorOutput; // the last part of both probes' error output
    VideoFrameInfo *m_frameInfo;
    FramePacketParser m_parser;
    QString m_fileName;
    QString m_errorText;
    QByteArray m_packetBacklog;
    bool m_formatDone = false;
    bool m_packetExited = false;
    int m_packetExitCode = 0;
    QProcess::ExitStatus m_packetExitStatus = QProcess::NormalExit;
    bool m_ended = false;
};
