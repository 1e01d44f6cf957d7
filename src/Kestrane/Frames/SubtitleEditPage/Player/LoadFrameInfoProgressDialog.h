#pragma once

#include "Media/FramePacketParser.h"

#include <QDialog>
#include <QPoint>
#include <QProcess>
#include <memory>

class ProcessRunner;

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

private:
    void onMaxFrameFinished(int exitCode, QProcess::ExitStatus status);
    void onPacketInfoFinished(int exitCode, QProcess::ExitStatus status);
    void onProbeErrorOccurred(ProcessRunner *runner, QProcess::ProcessError error);
    void keepErrorOutput(const QString &lines);
    void feedPackets(const QByteArray &piece);
    void completePacketScan(int exitCode, QProcess::ExitStatus status);
    void startProbe(ProcessRunner *runner, const QStringList &arguments);
    void fail(const QString &reason, bool withDetail);
    void finish(int result);
    void stopProbes();

    std::unique_ptr<Ui::LoadFrameInfoProgressDialog> ui;
    bool m_dragging = false;
    QPoint m_dragOffset;
    ProcessRunner *m_formatProcess;
    ProcessRunner *m_packetProcess;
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
