/*
 * Converts a Matroska file to MP4 through a VideoToolRun, which is given the window's log and
 * Convert button. loadVideoFile() shows the path and starts a probe; its answer reaches
 * onVerdict(), which sets m_isMkv and asks, tells or logs. startConvert() needs that flag and
 * takes the input from fileEdit. The end of a run comes back through onRunFinished(), which adds
 * the closing line and then emits conversionFinished().
 */
#include "MkvToMp4Dialog.h"
#include "ui_MkvToMp4Dialog.h"

#include "Core/GlobalSettings.h"
#include "Core/MediaTool.h"
#include "VideoToolPage/VideoToolRun.h"
#include "VideoToolPage/VideoToolWindow.h"
#include "Widgets/ToolQuestions.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent>

MkvToMp4Dialog::MkvToMp4Dialog(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MkvToMp4Dialog)
{
    ui->setupUi(this);
    // The suffix only decides whether a dropped file is looked at; whether it can be converted is
    // decided by the probe.
    VideoToolWindow::setUp(this, windowTitle(), [this](const QString &path) {
        if (path.endsWith(QLatin1String(".mkv"), Qt::CaseInsensitive) ||
            path.endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive))
            loadVideoFile(path);
    });
    // Made after setupUi(), because it takes two of the widgets that call creates.
    m_run = new VideoToolRun(ui->outputEdit, ui->convertButton, QString(), this);
    // The window has no progress of its own: ffmpeg's messages are the log.
    m_run->setShowsErrorOutput(true);
    connect(m_run, &VideoToolRun::runFinished, this, &MkvToMp4Dialog::onRunFinished);
    // The whole window takes the drop: its edits would take a dropped file
    // as text.
    ui->fileEdit->setAcceptDrops(false);
    ui->outputEdit->setAcceptDrops(false);
}

MkvToMp4Dialog::~MkvToMp4Dialog() = default;

bool MkvToMp4Dialog::isConverting() const
{
    return m_run->isRunning();
}

MkvToMp4Dialog::Verdict MkvToMp4Dialog::verdictOf(const QString &formatName)
{
    // The name is a list of aliases, so equality would not do: "matroska,webm" has to match
    // "matroska", and "mov,mp4,m4a,3gp,3g2,mj2" has to match "mp4". An empty name stands for a
    // probe without an answer.
    const QString name = formatName.toLower();
    if (name.isEmpty())
        return ProbeFailed;
    if (name.contains(QLatin1String("matroska")))
        return Matroska;
    if (name.contains(QLatin1String("mp4")))
        return AlreadyMp4;
    return NotConvertible;
}

QString MkvToMp4Dialog::outputPathFor(const QString &input)
{
    // "show.s01.mkv" gives "show.s01_mp4.mp4" in the same folder: only the last suffix goes. Even
    // an input ending in ".mp4" gets a different name.
    const QFileInfo info(input);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1String("_mp4.mp4");
}

void MkvToMp4Dialog::loadVideoFile(const QString &path)
{
    ui->fileEdit->setText(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    // Convert stays without effect until the new file's own verdict arrives.
    m_isMkv = false;
    // ffprobe may take seconds on a network share; only the answer for the
    // file shown counts.
    const int serial = ++m_probeSerial;
    auto *watcher = new QFutureWatcher<QMap<MediaTool::KnownAttribute, QVariant>>(this);
    // The connection precedes setFuture() so that a fast probe's end is not lost. The slot runs in
    // the window's thread, so it may touch the widgets and m_probeSerial without a lock.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, serial]() {
        watcher->deleteLater();
        // Loading A and then B leaves the serial at B's number; A's answer fails this test even if
        // it arrives last. Its watcher has been scheduled for deletion by then.
        if (serial != m_probeSerial)
            return;
        onVerdict(verdictOf(watcher->result().value(MediaTool::FormatName).toString()));
    });
    watcher->setFuture(QtConcurrent::run(&MediaTool::mediaInfo, QFileInfo(path).absoluteFilePath()));
}

void MkvToMp4Dialog::onVerdict(Verdict verdict)
{
    // Has to be up to date before the question, as agreeing to it calls startConvert(), which
    // tests the flag.
    m_isMkv = verdict == Matroska;
    switch (verdict) {
    case Matroska:
        ToolQuestions::ask(this, tr("It's a mkv file, convert?"), [this] { startConvert(); });
        break;
    case AlreadyMp4:
        ToolQuestions::tell(this, tr("It's already a mp4 file, no need to convert."));
        break;
    case NotConvertible:
        ToolQuestions::tell(this, tr("It's not a mkv or mp4 file, can't be converted."));
        break;
    case ProbeFailed:
        // The path comes from the edit, which still shows the probed file: a later load would have
        // outdated this answer.
        m_run->appendError(tr("ffprobe could not read %1, so it cannot be converted.").arg(ui->fileEdit->text()));
        break;
    }
    emit verdictReached(verdict);
}

void MkvToMp4Dialog::startConvert()
{
    // Tested here rather than by the callers, since both the button and the question end up in
    // this method, and the question may be answered after another file was loaded.
    if (!m_isMkv || m_run->isRunning() || ui->fileEdit->text().isEmpty())
        return;
    const QString input = QDir::fromNativeSeparators(ui->fileEdit->text());
    // The picture is copied without loss and only the sound is encoded. The last callback emits
    // conversionFinished(false) itself, so that path does not pass through onRunFinished() or
    // write its closing line.
    m_run->askThenStart(this,
                        {QStringLiteral("-i"), input, QStringLiteral("-c:v"), QStringLiteral("copy"),
                         QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-y"), outputPathFor(input)},
                        {}, [this] { emit conversionFinished(false); });
}

void MkvToMp4Dialog::on_browseButton_clicked()
{
    GlobalSettings *settings = GlobalSettings::instance();
    const QStringList files = QFileDialog::getOpenFileNames(
        this, tr("Add mkv/mp4 file"), settings->setting(GlobalSettings::MkvToMp4LastPath),
        QCoreApplication::translate("Application", "MkvMp4FileFilter"));
    if (files.isEmpty())
        return;
    // The folder is remembered as soon as a file is picked, whatever the probe says of it later.
    settings->setSetting(GlobalSettings::MkvToMp4LastPath, QFileInfo(files.first()).absolutePath());
    loadVideoFile(files.first());
}

void MkvToMp4Dialog::on_convertButton_clicked()
{
    startConvert();
}

void MkvToMp4Dialog::on_stopConvertButton_clicked()
{
    if (!m_run->isRunning())
        return;
    ToolQuestions::ask(this, tr("Are you sure to stop?"), [this] { m_run->stop(); });
}

void MkvToMp4Dialog::onRunFinished(bool success)
{
    // Written before the signal, so that a receiver sees the finished log.
    m_run->append(success ? tr("Convert completed!") : tr("Convert failed!"));
    emit conversionFinished(success);
}
