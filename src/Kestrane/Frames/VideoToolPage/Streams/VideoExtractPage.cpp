#include "VideoExtractPage.h"
#include "ui_VideoExtractPage.h"

#include "VideoToolPage/VideoToolRun.h"
#include "VideoToolPage/VideoToolWindow.h"

#include "Core/MediaTool.h"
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
    ui->selectAllCheckBox->setChecked(true);
    m_streamModel = new QStandardItemModel(this);
    ui->trackComboBox->setModel(m_streamModel);
    m_run = new VideoToolRun(ui->makingInfoOutput, ui->startExtractButton, tr("Subtitle export "), this);
    connect(m_run, &VideoToolRun::progressRead, this, [this](qint64 timeMs) {
        m_run->append(VideoToolRun::progressText(timeMs, m_runDurationMs));
    });
    connect(m_run, &VideoToolRun::runFinished, this, &VideoExtractPage::runFinished);
}

VideoExtractPage::~VideoExtractPage() = default;

bool VideoExtractPage::isRunning() const
{
    return m_run->isRunning();
}

void VideoExtractPage::setVideoPath(const QString &path)
{
    ui->videoPathEdit->setText(path);
    ui->subtitleOutputEdit->setText(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    const QFileInfo video(path);
    m_baseName = video.exists() ? video.completeBaseName() : QStringLiteral("untitle");

    // The list, the duration and the format belong to the file now chosen:
    // emptied at once, filled by its own answer only.
    m_streams.clear();
    m_format.clear();
    m_durationMs = 0;
    m_streamModel->clear();
    const int serial = ++m_probeSerial;
    auto *watcher = new QFutureWatcher<QMap<MediaTool::KnownAttribute, QVariant>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, serial, path] {
        watcher->deleteLater();
        if (serial != m_probeSerial)
            return;
        showProbe(path, watcher->result().value(MediaTool::ProbeOutput).toString());
    });
    watcher->setFuture(QtConcurrent::run(&MediaTool::mediaInfo, path));
}

void VideoExtractPage::showProbe(const QString &path, const QString &answer)
{
    const StreamExtraction::Probe probe = StreamExtraction::parseProbe(answer);
    if (!probe.readable) {
        m_run->appendError(tr("The streams of %1 could not be read: %2")
                               .arg(QDir::toNativeSeparators(path), answer.trimmed()));
    }
    m_streams = probe.streams;
    m_format = probe.format;
    m_durationMs = probe.durationMs;
    m_streamModel->clear();
    const Qt::CheckState state = ui->selectAllCheckBox->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (const StreamExtraction::Fields &stream : qAsConst(m_streams)) {
        auto *item = new QStandardItem(StreamExtraction::streamLabel(stream));
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(state);
        m_streamModel->appendRow(item);
    }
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
        || !VideoToolWindow::checkPath(this, folder, tr("subtitle output"), true))
        return;
    QList<StreamExtraction::Record> records;
    for (int row = 0; row < m_streamModel->rowCount(); ++row) {
        const QStandardItem *item = m_streamModel->item(row);
        if (item->checkState() != Qt::Checked)
            continue;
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
    m_run->askThenStart(this, StreamExtraction::arguments(QFileInfo(video).absoluteFilePath(), folder, m_baseName, records),
                        [this, runDurationMs] { m_runDurationMs = runDurationMs; });
}

void VideoExtractPage::on_stopMakingButton_clicked()
{
    m_run->stop();
}

void VideoExtractPage::on_selectAllCheckBox_clicked(bool checked)
{
    for (int row = 0; row < m_streamModel->rowCount(); ++row)
        m_streamModel->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void VideoExtractPage::paintEvent(QPaintEvent *event)
{
    VideoToolWindow::paintBackground(this);
    QWidget::paintEvent(event);
}
