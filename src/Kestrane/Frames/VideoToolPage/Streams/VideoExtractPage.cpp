/*
 * Lists the streams of the chosen file as rows with check boxes and turns the ticked rows into one
 * VideoToolRun. probe() empties what the page knows and sends the file to the thread pool; its
 * answer comes back on the page's own thread, where showProbe fills the list. m_probedPath and
 * m_listedPath differ while an answer is awaited, and starting is refused until they agree. The
 * row texts are data as well as display, since the start parses them back into records.
 */
#include "VideoExtractPage.h"
#include "ui_VideoExtractPage.h"

#include "VideoToolPage/VideoToolRun.h"
#include "VideoToolPage/VideoToolWindow.h"

#include "Media/ToolPathCheck.h"
#include "Widgets/ComboBoxItemDelegate.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QStandardItemModel>
#include <QtConcurrent>

VideoExtractPage::VideoExtractPage(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::VideoExtractPage>())
{
    ui->setupUi(this);
    VideoToolWindow::setUp(this, tr("VideoExtractPage"), [this](const QString &path) { setVideoPath(path); });
    ui->trackComboBox->setItemDelegate(new Common::ComboBoxItemDelegate(ui->trackComboBox));
    // Set before any list exists, so the first file's streams all arrive ticked.
    ui->selectAllCheckBox->setChecked(true);
    m_streamModel = new QStandardItemModel(this);
    ui->trackComboBox->setModel(m_streamModel);
    m_run = new VideoToolRun(ui->makingInfoOutput, ui->startExtractButton, tr("Subtitle export "), this);
    // Counts toward m_runDurationMs, fixed for the run, and not m_durationMs, which a newly chosen
    // file resets to 0.
    connect(m_run, &VideoToolRun::progressRead, this, [this](qint64 timeMs) {
        m_run->append(VideoToolRun::progressText(timeMs, m_runDurationMs));
    });
    connect(m_run, &VideoToolRun::runFinished, this, &VideoExtractPage::runFinished);
    // Return, or leaving the field, takes a typed file as a browsed one.
    connect(ui->videoPathEdit, &QLineEdit::editingFinished, this, &VideoExtractPage::onPathEdited);
}

VideoExtractPage::~VideoExtractPage() = default;

bool VideoExtractPage::isRunning() const
{
    return m_run->isRunning();
}

void VideoExtractPage::setVideoPath(const QString &path)
{
    // Setting the text in code does not emit editingFinished, so onPathEdited does not probe the
    // same file a second time.
    ui->videoPathEdit->setText(path);
    ui->subtitleOutputEdit->setText(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    probe(path);
}

void VideoExtractPage::probe(const QString &path)
{
    const QFileInfo video(path);
    // completeBaseName cuts only the last suffix: "film.en.mkv" gives "film.en". A path that does
    // not exist gets the fixed name.
    m_baseName = video.exists() ? video.completeBaseName() : QStringLiteral("untitle");

    // The list, the duration and the format belong to the file now chosen:
    // emptied at once, filled by its own answer only.
    m_streams.clear();
    m_format.clear();
    m_durationMs = 0;
    m_streamModel->clear();
    // With m_probedPath set and m_listedPath empty, isProbing() holds from here until showProbe
    // makes the two equal.
    m_probedPath = path;
    m_listedPath.clear();
    // Marks this request as the newest. If file A is asked for with serial 1 and B with serial 2,
    // A's late answer finds 1 != 2 and is dropped. A number also tells apart two probes of the
    // same path.
    const int serial = ++m_probeSerial;
    auto *watcher = new QFutureWatcher<StreamExtraction::Probe>(this);
    // Connected before setFuture, so that a probe that ends at once cannot finish unnoticed.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, serial, path] {
        // The watcher is still emitting its signal, so it must not be deleted directly.
        // deleteLater waits for the event loop, which leaves result() usable below, and a dropped
        // answer frees its watcher too.
        watcher->deleteLater();
        if (serial != m_probeSerial)
            return;
        showProbe(path, watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(&StreamExtraction::probeFile, path));
}

void VideoExtractPage::onPathEdited()
{
    // editingFinished can come twice for one edit, on Return and again when the focus leaves; the
    // second time the text equals m_probedPath and nothing is probed.
    const QString path = ui->videoPathEdit->text();
    // Leaving the field unchanged keeps the list and the chosen folder.
    if (path.isEmpty() || path == m_probedPath)
        return;
    setVideoPath(path);
}

QString VideoExtractPage::failureText(StreamExtraction::Probe::Failure failure) const
{
    // Without a default label, a compiler can warn when Failure gains a value that has no text
    // here. None ends in the empty string.
    switch (failure) {
    case StreamExtraction::Probe::None:
        break;
    case StreamExtraction::Probe::Missing:
        return tr("the file does not exist");
    case StreamExtraction::Probe::NotAFile:
        return tr("it is not a regular file (a folder, a pipe or a device)");
    case StreamExtraction::Probe::NoStreams:
        return tr("ffprobe found no media stream in it: it is no media file, or it is damaged");
    case StreamExtraction::Probe::NotStarted:
        return tr("ffprobe could not be started");
    case StreamExtraction::Probe::TimedOut:
        return tr("ffprobe did not finish within 30 seconds");
    }
    return QString();
}

void VideoExtractPage::showProbe(const QString &path, const StreamExtraction::Probe &probe)
{
    if (!probe.readable())
        m_run->appendError(tr("The streams of %1 could not be read: %2.")
                               .arg(QDir::toNativeSeparators(path), failureText(probe.failure)));
    // Ends the probing state before streamsListed is emitted, so a receiver of that signal sees
    // isProbing() as false.
    m_listedPath = path;
    m_listedFailure = probe.failure;
    m_streams = probe.streams;
    m_format = probe.format;
    m_durationMs = probe.durationMs;
    m_streamModel->clear();
    // The box is read when the answer arrives, so a click made while the probe was running still
    // counts.
    const Qt::CheckState state = ui->selectAllCheckBox->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (const StreamExtraction::Fields &stream : qAsConst(m_streams)) {
        auto *item = new QStandardItem(StreamExtraction::streamLabel(stream));
        // ItemIsSelectable is left out, so a row can be ticked but not selected.
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(state);
        m_streamModel->appendRow(item);
    }
    // Also emitted after a failed probe, so it means that an answer has come, not that there are
    // streams.
    emit streamsListed(path);
}

void VideoExtractPage::on_browseVideoButton_clicked()
{
    const QString start = QFileInfo(ui->videoPathEdit->text()).absolutePath();
    const QString path = QFileDialog::getOpenFileName(this, tr("video file"), start,
                                                      QCoreApplication::translate("Application", "VideoFileFilter"));
    if (!path.isEmpty())
        setVideoPath(path);
}

void VideoExtractPage::on_subtitleOutputButton_clicked()
{
    if (m_run->isRunning()) {
        VideoToolWindow::toast(this, tr("Is Running"));
        return;
    }
    const QFileInfo video(ui->videoPathEdit->text());
    // Opens at the video's folder, or at the user data folder when the field names no existing
    // file.
    const QString start = video.exists() ? video.absolutePath() : VideoToolWindow::userDataPath();
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Open Directory"), start,
                                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (!folder.isEmpty())
        ui->subtitleOutputEdit->setText(QDir::toNativeSeparators(folder));
}

void VideoExtractPage::on_startExtractButton_clicked()
{
    if (m_run->isRunning()) {
        VideoToolWindow::toast(this, tr("Is Running"));
        return;
    }
    const QString video = ui->videoPathEdit->text();
    const QString folder = ToolPathCheck::resolved(QDir::fromNativeSeparators(ui->subtitleOutputEdit->text()), video);
    if (!VideoToolWindow::checkPath(this, video, tr("video"), false)
        || !VideoToolWindow::checkFolder(this, folder, tr("subtitle output")))
        return;
    // The list on the page is the one of the file in the field, or none.
    if (video != m_probedPath)
        probe(video);
    // A file probed just above is caught here in the same click: its answer needs the event loop,
    // which runs again only after this slot returns. The user therefore has to press start once
    // more.
    if (isProbing()) {
        VideoToolWindow::toast(this, tr("The streams of this file are still being read; start again once they are listed."));
        return;
    }
    // Tested only after isProbing(), because probe() does not reset m_listedFailure and it may
    // still belong to the previous file.
    if (m_listedFailure != StreamExtraction::Probe::None) {
        VideoToolWindow::toast(this, tr("The streams of this file could not be read: %1.").arg(failureText(m_listedFailure)));
        return;
    }
    QList<StreamExtraction::Record> records;
    for (int row = 0; row < m_streamModel->rowCount(); ++row) {
        const QStandardItem *item = m_streamModel->item(row);
        if (item->checkState() != Qt::Checked)
            continue;
        // Only the row's text is read back, so streamLabel and parseLabel have to agree on the
        // label's form; a change to one needs the other.
        const StreamExtraction::Record record = StreamExtraction::parseLabel(item->text());
        if (record.error == StreamExtraction::Record::EmptyLabel)
            VideoToolWindow::toast(this, tr("Subtitle Track is empty"));
        else if (record.error == StreamExtraction::Record::ParseError)
            VideoToolWindow::toast(this, tr("Parse Error"));
        else if (record.error == StreamExtraction::Record::Unsupported)
            VideoToolWindow::toast(this, tr("Not support format."));
        records.append(record);
    }
    if (records.isEmpty()) {
        VideoToolWindow::toast(this, tr("No stream selected."));
        return;
    }
    // A file chosen during the run changes the list, not the run's figures.
    const int runDurationMs = m_durationMs;
    // m_baseName fits this video because the checks above let only the file last probed through.
    m_run->askThenStart(this, StreamExtraction::arguments(QFileInfo(video).absoluteFilePath(), folder, m_baseName, records),
                        [this, runDurationMs] { m_runDurationMs = runDurationMs; });
}

void VideoExtractPage::on_stopMakingButton_clicked()
{
    m_run->stop();
}

void VideoExtractPage::on_selectAllCheckBox_clicked(bool checked)
{
    // Changes the rows now listed; rows of a later file take the box's state in showProbe.
    for (int row = 0; row < m_streamModel->rowCount(); ++row)
        m_streamModel->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void VideoExtractPage::paintEvent(QPaintEvent *event)
{
    VideoToolWindow::paintBackground(this);
    QWidget::paintEvent(event);
}
