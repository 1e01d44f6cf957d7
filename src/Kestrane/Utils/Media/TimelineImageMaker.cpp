/*
 * Runs a chain of external programs driven by signals: start() launches the extraction,
 * onExtracted() launches the two drawing steps at once, onStepEnded() has the thread pool decode
 * and crop a picture, and recordReport() closes the run on the second report. The callbacks carry
 * the generation they were started under, and one that no longer equals m_generation is ignored.
 * Both drawing steps read the same temporary FLAC file, so it must outlive the slower of them.
 */
#include "Media/TimelineImageMaker.h"

#include "Core/MediaTool.h"
#include "Core/ProgramLocator.h"
#include "Media/ProcessRunner.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

TimelineImageMaker::TimelineImageMaker(const QString &workFolder, QObject *parent)
    : QObject(parent), m_folder(workFolder)
{
}

TimelineImageMaker::~TimelineImageMaker()
{
    // Cuts short a run still in progress; stop() emits none of this class's signals, so no
    // listener is called during destruction.
    stop();
}

QList<TimelineImageMaker::AudioTrack> TimelineImageMaker::audioTracks(const QString &probeJson)
{
    QList<AudioTrack> tracks;
    // Text that is not JSON parses to an empty document, so the chain of lookups ends in an empty
    // array and the loop does not run.
    const QJsonArray streams = QJsonDocument::fromJson(probeJson.toUtf8()).object().value("streams").toArray();
    for (const QJsonValue &value : streams) {
        const QJsonObject stream = value.toObject();
        if (stream.value("codec_type").toString() == QLatin1String("audio"))
            tracks.append({stream.value("index").toInt(0), stream.value("codec_name").toString()});
    }
    return tracks;
}

int TimelineImageMaker::probeDuration(const QString &probeJson)
{
    const QJsonObject format = QJsonDocument::fromJson(probeJson.toUtf8()).object().value("format").toObject();
    return int(format.value("duration").toString().toDouble() * 1000);
}

int TimelineImageMaker::imageWidth(int durationMs)
{
    // 1,990 ms is 99.5 px and gives 99; anything under 20 ms gives 0, which start() raises to 1.
    return int(float(durationMs) / 1000.0f * PixelsPerSecond);
}

QImage TimelineImageMaker::cropToVisibleRows(const QImage &image)
{
    if (image.isNull())
        return image;
    // The ARGB32 copy serves only to read alpha through QRgb; the crop is cut from the original
    // image, which keeps its own format.
    const QImage argb = image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32) : QImage();
    if (argb.isNull())
        return image; // no alpha: every row is visible
    auto visible = [&argb](int y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(row[x]) > 0)
                return true;
        return false;
    };
    int top = 0;
    while (top < argb.height() && !visible(top))
        ++top;
    // This must come before the upward scan, which relies on row top being visible. For a 128-row
    // picture visible from row 10 to row 117, the result is 108 rows high.
    if (top == argb.height())
        return image.copy(0, 0, image.width(), 1);
    int bottom = argb.height() - 1;
    while (bottom > top && !visible(bottom))
        --bottom;
    return image.copy(0, top, image.width(), bottom - top + 1);
}

QString TimelineImageMaker::audioPath() const
{
    return QDir::toNativeSeparators(m_folder + QStringLiteral("/temp_audio.flac"));
}

QString TimelineImageMaker::wavesPath() const
{
    return QDir::toNativeSeparators(m_folder + QStringLiteral("/waves.png"));
}

QString TimelineImageMaker::spectrumPath() const
{
    return QDir::toNativeSeparators(m_folder + QStringLiteral("/spectrum.png"));
}

bool TimelineImageMaker::start(const QString &videoPath, int streamIndex, int durationMs)
{
    if (m_running)
        return false;
    m_running = true;
    const int generation = ++m_generation;
    // A very short stream still needs a picture at least one pixel wide, since this width goes to
    // both drawing programs.
    m_width = qMax(1, imageWidth(durationMs));
    m_reports = 0;
    m_wavesOk = m_spectrumOk = false;
    m_extractor = new MediaTool(this);
    // The exit code counts only after a normal exit; a crash is turned into -1 so that
    // onExtracted() sees a failure whatever code came with it.
    connect(m_extractor, &MediaTool::completed, this, [this, generation](int exitCode, QProcess::ExitStatus status) {
        qDebug() << "extract audio" << "code:" << exitCode << "exit status:" << status;
        onExtracted(generation, status == QProcess::NormalExit ? exitCode : -1);
    });
    // The index is absolute within the file, not a position among the audio tracks: with video at
    // 0 and audio at 1 and 2, the second track is 0:2. "-y" lets ffmpeg overwrite audio left at
    // the same path instead of asking.
    m_extractor->setArguments({"-i", videoPath, "-vn", "-acodec", "flac", "-ar", "16000", "-map",
                               QStringLiteral("0:%1").arg(streamIndex), "-ac", "2", "-y", audioPath()});
    m_extractor->start();
    return true;
}

void TimelineImageMaker::onExtracted(int generation, int exitCode)
{
    if (generation != m_generation || !m_running)
        return;
    // Runs inside the extractor's own signal, so the object is released through the event loop
    // rather than deleted here.
    if (m_extractor) {
        m_extractor->deleteLater();
        m_extractor = nullptr;
    }
    if (exitCode != 0) {
        // Cleared before the signal so that a connected slot can call start() again at once. This
        // path never reaches finished().
        m_running = false;
        emit extractionFailed();
        return;
    }
    startStep(Waves, m_width);
    startStep(Spectrum, m_width);
}

void TimelineImageMaker::startStep(Step step, int width)
{
    const int generation = m_generation;
    auto *process = new ProcessRunner(this);
    QStringList args;
    QString program;
    if (step == Waves) {
        program = ProgramLocator::find(QStringLiteral("audiowaveform"));
        // The transparent background is what gives cropToVisibleRows() empty rows to trim above
        // and below the wave.
        args << "-i" << audioPath() << "-o" << wavesPath() << "--pixels-per-second" << QString::number(int(PixelsPerSecond))
             << "-w" << QString::number(width) << "-h" << QString::number(ImageHeight) << "--no-axis-labels"
             << "--waveform-color" << "4af2a7" << "--background-color" << "00000000";
        m_waves = process;
    } else {
        program = ProgramLocator::find(QStringLiteral("ffmpeg"));
        // With the legend off, the picture has exactly the requested size, so its columns line up
        // with the waveform's.
        args << "-i" << audioPath() << "-lavfi"
             << QStringLiteral("showspectrumpic=s=%1x%2:scale=lin:color=rainbow:legend=0").arg(width).arg(ImageHeight)
             << "-vframes" << "1" << "-y" << spectrumPath();
        m_spectrum = process;
    }
    // A program that cannot start ends as a crash exit: a failed step.
    connect(process, &ProcessRunner::finished, this,
            [this, generation, step, program](int exitCode, QProcess::ExitStatus status, const QString &errorText) {
                qDebug() << (step == Waves ? "generate waves" : "generate spectrogram") << "code:" << exitCode
                         << "exit status:" << status;
                // A helper missing from beside the program and from PATH shows here only.
                if (status != QProcess::NormalExit && !errorText.isEmpty())
                    qWarning() << "step failed" << program << errorText;
                onStepEnded(generation, step, status == QProcess::NormalExit && exitCode == 0);
            });
    process->start(program, args);
}

void TimelineImageMaker::onStepEnded(int generation, Step step, bool ok)
{
    if (generation != m_generation || !m_running)
        return;
    // A reference to the member, so that clear() below empties the slot itself; a second end
    // report for the same step then finds it empty and is dropped.
    QPointer<ProcessRunner> &process = step == Waves ? m_waves : m_spectrum;
    if (!process)
        return;
    process->deleteLater();
    process.clear();
    if (!ok) {
        recordReport(step, false);
        return;
    }
    // A two-hour picture is 360,000 px wide: decoding and cropping it would
    // hold the GUI thread for a second, so it happens in the thread pool.
    const QString path = step == Waves ? wavesPath() : spectrumPath();
    auto *watcher = new QFutureWatcher<QImage>(this);
    // Connected before setFuture() so that a quickly finished decode is not missed. The pool task
    // is not cancelled by stop(); the generation test inside drops its late result.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation, step] {
        watcher->deleteLater();
        if (generation != m_generation || !m_running)
            return;
        const QImage image = watcher->result();
        // A picture that cannot be read is a failed step, not an empty one.
        if (!image.isNull()) {
            if (step == Waves)
                emit wavesImageReady(image, PixelsPerSecond);
            else
                emit spectrumImageReady(image, PixelsPerSecond);
        }
        // Reported after the picture signal, so finished() follows the pictures it speaks of.
        recordReport(step, !image.isNull());
    });
    // The task holds its own copy of the path and calls a static function, so it touches no member
    // from the pool thread.
    watcher->setFuture(QtConcurrent::run([path] { return cropToVisibleRows(QImage(path)); }));
}

void TimelineImageMaker::recordReport(Step step, bool ok)
{
    (step == Waves ? m_wavesOk : m_spectrumOk) = ok;
    // The steps may end in either order. If the waveform fails first and the spectrogram succeeds
    // later, the second report emits finished(false, true).
    if (++m_reports < 2)
        return;
    m_running = false;
    // Removed before the signal, because a slot that starts a new run would write to this same
    // path.
    QFile::remove(audioPath());
    emit finished(m_wavesOk, m_spectrumOk);
}

void TimelineImageMaker::dropProcess(QPointer<ProcessRunner> &process)
{
    if (!process)
        return;
    ProcessRunner *old = process;
    process.clear();
    // Cuts the report to this object first, so that ending the process cannot come back as a
    // failed step.
    old->disconnect(this);
    // A process that is no longer running will not emit finished() again, so it is released here
    // instead of through the connection below.
    if (!old->isRunning()) {
        old->deleteLater();
        return;
    }
    // Freed once it has ended; nothing waits for it here.
    connect(old, &ProcessRunner::finished, old, &QObject::deleteLater);
    old->stop();
}

void TimelineImageMaker::stop()
{
    // Raised first, so that reports and decodes still on their way are already out of date when
    // they arrive.
    ++m_generation;
    const bool wasRunning = m_running;
    m_running = false;
    if (m_extractor) {
        MediaTool *extractor = m_extractor;
        m_extractor = nullptr;
        extractor->disconnect(this);
        extractor->stop();
        extractor->deleteLater();
    }
    dropProcess(m_waves);
    dropProcess(m_spectrum);
    // Uses the saved flag because m_running is already false; a run that reached finished() has
    // removed the file itself.
    if (wasRunning)
        QFile::remove(audioPath());
}
