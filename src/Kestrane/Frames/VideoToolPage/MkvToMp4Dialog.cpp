/*
 * Remuxes a Matroska file to MP4, with the picture copied and the sound encoded as AAC. A drop or
 * the file picker leads to loadVideoFile(), which probes the container on a pool thread;
 * onVerdict() then offers the conversion or says why there is none. startConvert() hands the
 * arguments to the window's FFmpegWork, whose text and end come back as signals. m_isMkv joins the
 * two halves: a load clears it, a Matroska verdict sets it, and startConvert() returns while it is
 * false. The path in fileEdit is the run's input.
 */
#include "MkvToMp4Dialog.h"
#include "ui_MkvToMp4Dialog.h"

#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "Core/MediaTool.h"
#include "Widgets/DragDropProxy.h"
#include "Widgets/ToolQuestions.h"

#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QMimeData>
#include <QtConcurrent>

MkvToMp4Dialog::MkvToMp4Dialog(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MkvToMp4Dialog)
    , m_ffmpegWork(new FFmpegWork(this))
{
    ui->setupUi(this);
    // Qt::Dialog makes this plain QWidget a window of its own even when it has a parent.
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/video_making.qss")));
    connect(m_ffmpegWork, &FFmpegWork::outputed, this, &MkvToMp4Dialog::onFFmpegWorkOutputed);
    connect(m_ffmpegWork, &FFmpegWork::finished, this, &MkvToMp4Dialog::onFFmpegWorkFinished);
    // The whole window takes the drop: its edits would take a dropped file
    // as text.
    ui->fileEdit->setAcceptDrops(false);
    ui->outputEdit->setAcceptDrops(false);
    auto *proxy = new DragDropProxy(this);
    proxy->setProxy(this);
    connect(proxy, &DragDropProxy::dropTriggered, this, [this](QDropEvent *event) {
        const QList<QUrl> urls = event->mimeData()->urls();
        if (urls.isEmpty())
            return;
        // Only the first URL counts. toLocalFile() gives an empty string for a URL that is no
        // local file, and that fails both suffix tests.
        const QString path = urls.first().toLocalFile();
        if (path.endsWith(QLatin1String(".mkv"), Qt::CaseInsensitive) ||
            path.endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive))
            loadVideoFile(path);
    });
}

MkvToMp4Dialog::~MkvToMp4Dialog() = default;

MkvToMp4Dialog::Verdict MkvToMp4Dialog::verdictOf(const QString &formatName)
{
    // ffprobe names a container by a list of aliases, hence the substring tests: "matroska,webm"
    // gives Matroska, and "mov,mp4,m4a,3gp,3g2,mj2" gives AlreadyMp4.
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
    // Only the last suffix is dropped: "a.b.mkv" becomes "a.b_mp4.mp4". The added "_mp4" keeps the
    // result from ever having the input's own name.
    const QFileInfo info(input);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1String("_mp4.mp4");
}

void MkvToMp4Dialog::loadVideoFile(const QString &path)
{
    ui->fileEdit->setText(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    // The last file's verdict must not let the new one through while its probe is still running.
    m_isMkv = false;
    // ffprobe may take seconds on a network share; only the answer for the
    // file shown counts.
    const int serial = ++m_probeSerial;
    auto *watcher = new QFutureWatcher<QMap<MediaTool::KnownAttribute, QVariant>>(this);
    // Connected before setFuture(), so that even a probe that ends at once is noticed. The watcher
    // is a child of the window, so it and this connection go when the window does.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, serial]() {
        watcher->deleteLater();
        // With two quick loads the first probe carries 1 and the second 2; the first answer finds
        // m_probeSerial at 2 and is dropped, whichever comes first.
        if (serial != m_probeSerial)
            return;
        onVerdict(verdictOf(watcher->result().value(MediaTool::FormatName).toString()));
    });
    watcher->setFuture(QtConcurrent::run(&MediaTool::mediaInfo, QFileInfo(path).absoluteFilePath()));
}

void MkvToMp4Dialog::onVerdict(Verdict verdict)
{
    // Set before the question is asked, because startConvert() tests it once the user agrees.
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
        ui->outputEdit->appendPlainText(tr("ffprobe could not read %1, so it cannot be converted.")
                                            .arg(ui->fileEdit->text()));
        break;
    }
    emit verdictReached(verdict);
}

void MkvToMp4Dialog::startConvert()
{
    // Both the question and the Convert button lead here, and another file may have been loaded
    // since the question was put, so the state is tested again.
    if (!m_isMkv || m_ffmpegWork->isRunning() || ui->fileEdit->text().isEmpty())
        return;
    ui->outputEdit->clear();
    const QString input = QDir::fromNativeSeparators(ui->fileEdit->text());
    // Without "-y" ffmpeg would ask on its standard input before replacing an existing output.
    m_ffmpegWork->setCustomArguments({QStringLiteral("-i"), input, QStringLiteral("-c:v"), QStringLiteral("copy"),
                                      QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-y"),
                                      outputPathFor(input)});
    m_ffmpegWork->start();
}

void MkvToMp4Dialog::on_browseButton_clicked()
{
    GlobalSettings *settings = GlobalSettings::instance();
    const QStringList files = QFileDialog::getOpenFileNames(
        this, tr("Add mkv/mp4 file"), settings->setting(GlobalSettings::MkvToMp4LastPath),
        QCoreApplication::translate("Application", "MkvMp4FileFilter"));
    if (files.isEmpty())
        return;
    settings->setSetting(GlobalSettings::MkvToMp4LastPath, QFileInfo(files.first()).absolutePath());
    loadVideoFile(files.first());
}

void MkvToMp4Dialog::on_convertButton_clicked()
{
    startConvert();
}

void MkvToMp4Dialog::on_stopConvertButton_clicked()
{
    if (!m_ffmpegWork->isRunning())
        return;
    ToolQuestions::ask(this, tr("Are you sure to stop?"), [this] { m_ffmpegWork->stop(); });
}

void MkvToMp4Dialog::onFFmpegWorkOutputed(FFmpegWork::OutputType, const QString &text)
{
    ui->outputEdit->appendPlainText(text);
}

void MkvToMp4Dialog::onFFmpegWorkFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    // The exit code means something only after a normal exit; a crashed process counts as failed
    // whatever its code.
    const bool success = exitCode == 0 && exitStatus == QProcess::NormalExit;
    if (!success && !m_ffmpegWork->failureReason().isEmpty())
        ui->outputEdit->appendPlainText(m_ffmpegWork->failureReason());
    ui->outputEdit->appendPlainText(success ? tr("Convert completed!") : tr("Convert failed!"));
    emit conversionFinished(success);
}
