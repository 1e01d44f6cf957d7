/*
 * Fills a VideoFrameInfo table from two ffprobe processes that run side by side, one for the
 * container's times and one for the packets. Packet output goes to the parser only after the
 * format result is stored; until then it is kept in a backlog, and an early exit of the packet
 * process is remembered too. Success and failure both go through finish, while a skip by the user
 * goes through done. m_ended marks that the outcome is settled, so later results are ignored.
 */
#include "LoadFrameInfoProgressDialog.h"
#include "ui_LoadFrameInfoProgressDialog.h"

#include "Core/ProgramLocator.h"
#include "Media/ProcessRunner.h"
#include "Media/VideoFrameInfo.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QTimer>

namespace {

// Enough of ffprobe's complaint to name the reason; the rest is noise.
constexpr int KeptErrorBytes = 2048;

// Accepts a number written either as a JSON number or as a string: 12.5 and "12.5" both give 12.5.
// A missing value or a text that is not a number gives 0.
double jsonNumber(const QJsonValue &value)
{
    bool ok = false;
    const double number = value.isDouble() ? value.toDouble() : value.toString().toDouble(&ok);
    return value.isDouble() || ok ? number : 0;
}

} // namespace

LoadFrameInfoProgressDialog::LoadFrameInfoProgressDialog(VideoFrameInfo *frameInfo, QWidget *parent)
    : QDialog(parent), ui(new Ui::LoadFrameInfoProgressDialog), m_formatProcess(new ProcessRunner(this)),
      m_packetProcess(new ProcessRunner(this)), m_frameInfo(frameInfo), m_parser(frameInfo)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setStyleSheet(QStringLiteral("QDialog{background:rgb(53, 53, 53);}"));
    // Closing a visible QDialog rejects it, which leads to the done override, where a running scan
    // is abandoned.
    connect(ui->cancelButton, &QPushButton::clicked, this, &QDialog::close);

    m_frameInfo->clear();
    // The name is read after clear(), so it has to be one that clear() leaves in place.
    m_fileName = m_frameInfo->getFileName();

    connect(m_formatProcess, &ProcessRunner::finished, this, &LoadFrameInfoProgressDialog::onMaxFrameFinished);
    connect(m_formatProcess, &ProcessRunner::outputRead, this,
            [this](const QByteArray &chunk) { m_formatOutput.append(chunk); });
    connect(m_packetProcess, &ProcessRunner::finished, this, &LoadFrameInfoProgressDialog::onPacketInfoFinished);
    connect(m_packetProcess, &ProcessRunner::outputRead, this, [this](const QByteArray &piece) {
        if (!m_formatDone)
            m_packetBacklog.append(piece);
        else
            feedPackets(piece);
    });
    // Both processes share one error buffer. The lambda keeps the runner so that the message for a
    // failed start comes from the right process.
    for (ProcessRunner *runner : {m_formatProcess, m_packetProcess}) {
        connect(runner, &ProcessRunner::errorLinesRead, this, &LoadFrameInfoProgressDialog::keepErrorOutput);
        connect(runner, &ProcessRunner::errorOccurred, this,
                [this, runner](QProcess::ProcessError error) { onProbeErrorOccurred(runner, error); });
    }

    if (m_fileName.isEmpty()) {
        fail(tr("No video file was given for the frame index."), false);
        return;
    }
    // An absolute path: a name such as "-x.mp4" or "concat:a" is then never
    // read by ffprobe as an option or a protocol.
    m_fileName = QFileInfo(m_fileName).absoluteFilePath();
    // Both probes run at once; packets that arrive before the start time is
    // known wait in m_packetBacklog, because the table stores times relative to it.
    startProbe(m_formatProcess, {"-v", "error", "-of", "json", "-show_format", "-i", m_fileName});
    // A failed start can be reported from within the first startProbe call. The work is then
    // already over and the runners are disconnected, so a second process would have no listener.
    if (!m_ended)
        startProbe(m_packetProcess, {"-v", "error", "-select_streams", "v:0", "-show_packets", "-show_entries",
                                     "packet=pts_time,dts_time,flags", "-of", "default", "-i", m_fileName});
}

LoadFrameInfoProgressDialog::~LoadFrameInfoProgressDialog()
{
    // The runners are child objects and are deleted only after this class's members, so they are
    // disconnected here, before a late signal could reach a destroyed member.
    stopProbes();
}

int LoadFrameInfoProgressDialog::exec()
{
    // A probe that could not even start ended the work before the caller's
    // modal run; there is nothing to wait for.
    if (m_ended)
        return result();
    return QDialog::exec();
}

void LoadFrameInfoProgressDialog::startProbe(ProcessRunner *runner, const QStringList &arguments)
{
    runner->start(ProgramLocator::find(QStringLiteral("ffprobe")), arguments);
}

void LoadFrameInfoProgressDialog::keepErrorOutput(const QString &lines)
{
    m_errorOutput.append(lines.toUtf8());
    // Keeps the newest bytes: 2000 kept bytes plus 100 new ones drop the oldest 52. The end
    // matters because fail() quotes the last line.
    m_errorOutput = m_errorOutput.right(KeptErrorBytes);
}

void LoadFrameInfoProgressDialog::onProbeErrorOccurred(ProcessRunner *runner, QProcess::ProcessError error)
{
    // Other process errors end nothing here; the finished handlers judge a run by its exit status
    // and code.
    if (error == QProcess::FailedToStart)
        fail(tr("ffprobe could not be started: %1").arg(runner->errorString()), true);
}

void LoadFrameInfoProgressDialog::onMaxFrameFinished(int exitCode, QProcess::ExitStatus status)
{
    if (m_ended)
        return;
    if (status != QProcess::NormalExit || exitCode != 0) {
        fail(tr("ffprobe could not read the video."), true);
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(m_formatOutput);
    if (document.isObject()) {
        // A missing "format" object reads as an empty one, so start and duration both become 0.
        // The scan can still succeed then, but the progress bar does not advance.
        const QJsonObject format = document.object().value(QStringLiteral("format")).toObject();
        m_frameInfo->setFormat(jsonNumber(format.value(QStringLiteral("start_time"))),
                               jsonNumber(format.value(QStringLiteral("duration"))));
    }
    // From here on new output goes straight to the parser. The backlog is fed in this same call,
    // after setFormat, so the packets keep their order and are measured from the stored start
    // time.
    m_formatDone = true;
    const QByteArray backlog = m_packetBacklog;
    m_packetBacklog.clear();
    feedPackets(backlog);
    // The packet process may have ended first; its saved result is judged only now that its
    // backlog has been parsed.
    if (m_packetExited)
        completePacketScan(m_packetExitCode, m_packetExitStatus);
}

void LoadFrameInfoProgressDialog::feedPackets(const QByteArray &piece)
{
    if (piece.isEmpty())
        return;
    // A negative result counts as no progress. With a start of 1.5, a duration of 60 and a last
    // time of 31.5, done is 30 and the bar shows 50. Times before the start count as 0, and times
    // past the end stay at 100.
    const double last = m_parser.feed(piece);
    const double duration = m_frameInfo->getDuration();
    if (duration > 0) {
        const double done = last < 0 ? 0 : qMax(0.0, last - m_frameInfo->getStartTime());
        ui->progressBar->setValue(qBound(0, int(done * 100 / duration), 100));
    }
}

void LoadFrameInfoProgressDialog::onPacketInfoFinished(int exitCode, QProcess::ExitStatus status)
{
    if (m_ended)
        return;
    // Judging the scan now would find a table without the packets still in the backlog, so the
    // exit is only noted for onMaxFrameFinished.
    if (!m_formatDone) {
        m_packetExited = true;
        m_packetExitCode = exitCode;
        m_packetExitStatus = status;
        return;
    }
    completePacketScan(exitCode, status);
}

void LoadFrameInfoProgressDialog::completePacketScan(int exitCode, QProcess::ExitStatus status)
{
    // A scan that stopped part-way leaves a table with a hole at its end;
    // stepping through it would land on wrong frames, so it is not kept.
    if (status != QProcess::NormalExit || exitCode != 0) {
        fail(tr("The frame index stopped before the end of the video."), true);
        return;
    }
    if (!m_frameInfo->isHasFrameInfo()) {
        fail(tr("The file has no video frames to index."), false);
        return;
    }
    // Each counted packet stands for one frame in the total.
    m_frameInfo->setTotalFrameNum(int(m_parser.packetCount()));
    frameInfoLoaded = true;
    finish(QDialog::Accepted);
}

// Only the first failure counts, since a later call returns at once. The table is emptied and its
// total set to 0, so a partly built index never remains.
void LoadFrameInfoProgressDialog::fail(const QString &reason, bool withDetail)
{
    if (m_ended)
        return;
    QString text = reason;
    // Trimming comes first because a final line break would make the last section empty: "a\nb\n"
    // gives "b".
    const QString detail = QString::fromUtf8(m_errorOutput).trimmed().section(QLatin1Char('\n'), -1);
    if (withDetail && !detail.isEmpty())
        text += QLatin1Char('\n') + detail;
    m_errorText = text;
    m_frameInfo->clear();
    m_frameInfo->setTotalFrameNum(0);
    finish(QDialog::Rejected);
}

void LoadFrameInfoProgressDialog::finish(int result)
{
    // Set before the processes are stopped, so that handlers and done() already see the work as
    // over.
    m_ended = true;
    stopProbes();
    // exec() returns this value when the work ended before the modal run. For a visible dialog the
    // closing is posted to the event loop, so it does not happen inside a process signal.
    setResult(result);
    // Inside the caller's modal run this ends it; before it, exec() returns
    // at once.
    if (isVisible())
        QTimer::singleShot(0, this, [this, result]() { QDialog::done(result); });
}

// Runs for the skip button and for other ways of closing the dialog. After finish() the table is
// left as it is; before it, the table is emptied and m_errorText stays empty, which tells a skip
// from a failure.
void LoadFrameInfoProgressDialog::done(int result)
{
    // Skipping: the scan is abandoned and the table keeps nothing of it.
    if (!m_ended) {
        m_ended = true;
        stopProbes();
        m_frameInfo->clear();
        m_frameInfo->setTotalFrameNum(0);
    }
    QDialog::done(result);
}

void LoadFrameInfoProgressDialog::stopProbes()
{
    for (ProcessRunner *runner : {m_formatProcess, m_packetProcess}) {
        // Disconnecting first keeps the signals caused by stopping from coming back as a failed
        // probe.
        runner->disconnect(this);
        runner->stop(3000);
    }
}

// The window has no frame to drag it by, so its own surface does that. A press at (500, 300) on a
// window at (400, 250) stores the offset (100, 50); moving to (520, 310) then puts the window at
// (420, 260).
void LoadFrameInfoProgressDialog::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    m_dragging = true;
    if (event->button() == Qt::LeftButton && !isMaximized())
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    QDialog::mousePressEvent(event);
}

void LoadFrameInfoProgressDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton) && !isMaximized()) {
        move(event->globalPos() - m_dragOffset);
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void LoadFrameInfoProgressDialog::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

void LoadFrameInfoProgressDialog::showEvent(QShowEvent *event)
{
    setAttribute(Qt::WA_Mapped);
    QDialog::showEvent(event);
}
