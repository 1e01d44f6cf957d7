/*
 * Gathers the page's controls into one FormatConversion::Options value and hands the argument list
 * built from it to a VideoToolRun. Choosing a video or an output format rewrites the proposed
 * output path; starting checks both paths and then takes a copy of the options for the run. While
 * ffmpeg works, its error text comes back through onErrorLines, which picks out the input's
 * duration and the progress figures. The progress total is worked out from the copied options, not
 * from the controls, which may change meanwhile.
 */
#include "VideoConvertPage.h"
#include "ui_VideoConvertPage.h"

#include "VideoToolPage/VideoToolRun.h"
#include "VideoToolPage/VideoToolWindow.h"

#include "Media/FormatConversion.h"
#include "Media/ToolPathCheck.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

VideoConvertPage::VideoConvertPage(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::VideoConvertPage>())
{
    ui->setupUi(this);
    VideoToolWindow::setUp(this, tr("VideoConvertPage"), [this](const QString &path) { setVideoPath(path); });
    // Reports a pick from the list; a format typed by hand is taken up by eventFilter when the
    // focus leaves.
    connect(ui->outputFormatComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { setOutputSuffix(ui->outputFormatComboBox->itemText(index)); });
    // In an editable combo box the focus can sit in the inner line edit, so both widgets are
    // watched. lineEdit() is null when the box is not editable.
    ui->outputFormatComboBox->installEventFilter(this);
    if (QLineEdit *edit = ui->outputFormatComboBox->lineEdit())
        edit->installEventFilter(this);
    // Both groups start greyed out. The clicked signal comes from a click, not from a state set in
    // code, so the slots are called directly here.
    on_videoSettingCheckBox_clicked(false);
    on_audioSettingCheckBox_clicked(false);
    m_run = new VideoToolRun(ui->makingInfoOutput, ui->startConvertButton, QString(), this);
    connect(m_run, &VideoToolRun::errorLinesRead, this, &VideoConvertPage::onErrorLines);
    connect(m_run, &VideoToolRun::runFinished, this, &VideoConvertPage::runFinished);
}

// Defined here, where the Ui class is complete, because unique_ptr needs the full type to delete
// it.
VideoConvertPage::~VideoConvertPage() = default;

bool VideoConvertPage::isRunning() const
{
    return m_run->isRunning();
}

// Both the check before a start and the options use this one result, so the path that is checked
// is built the same way as the path that is written.
QString VideoConvertPage::outputPath() const
{
    return ToolPathCheck::resolved(QDir::fromNativeSeparators(ui->outputPathEdit->text()), ui->videoPathEdit->text());
}

QStringList VideoConvertPage::arguments() const
{
    return FormatConversion::arguments(options());
}

// Uses m_runOptions, so moving the speed box during a run does not shift the percentage base.
// m_durationMs stays 0 until a first duration has been read from ffmpeg's output.
int VideoConvertPage::expectedDurationMs() const
{
    return FormatConversion::outputDurationMs(m_durationMs, m_runOptions);
}

FormatConversion::Options VideoConvertPage::options() const
{
    FormatConversion::Options options;
    const QString video = ui->videoPathEdit->text();
    // Absolute, so that a name starting with "-" is not read as an option.
    options.input = video.isEmpty() ? video : QFileInfo(video).absoluteFilePath();
    options.output = outputPath();
    options.videoCodec = ui->videoFormatComboBox->currentText();
    options.audioCodec = ui->audioFormatComboBox->currentText();
    // The values of a group are copied even when its box is unticked; the flag goes along with
    // them in the same options.
    options.videoSettings = ui->videoSettingCheckBox->isChecked();
    options.width = ui->videoWidthSpinBox->value();
    options.height = ui->videoHeightSpinBox->value();
    // Typing into an editable box does not move its index: with "30" typed over the first entry
    // the index can still be 0. The text is therefore compared too, and "30" then counts as a rate
    // of its own.
    options.keepFrameRate = ui->frameRateComboBox->currentIndex() == 0
                            && ui->frameRateComboBox->currentText() == ui->frameRateComboBox->itemText(0);
    options.frameRate = ui->frameRateComboBox->currentText();
    options.videoBitrateKbps = ui->videoBitrateSpinBox->value();
    options.speed = ui->doubleSpinBox->value();
    options.audioSettings = ui->audioSettingCheckBox->isChecked();
    options.sampleRate = ui->sampleRateComboBox->currentText();
    // The shown names are translated; the choice is the item's place.
    options.channels = ui->channelsComboBox->currentIndex() == 0 ? QStringLiteral("Stereo") : QStringLiteral("Mono");
    options.audioBitrateKbps = ui->audioBitrateSpinBox->value();
    return options;
}

void VideoConvertPage::setVideoPath(const QString &path)
{
    // The field has to be filled first, since setOutputSuffix reads the video path back from it.
    ui->videoPathEdit->setText(path);
    setOutputSuffix(ui->outputFormatComboBox->currentText());
}

void VideoConvertPage::setOutputSuffix(const QString &suffix)
{
    // An empty proposal leaves the output field as it is; any other replaces what stands there,
    // including a path typed by hand.
    const QString proposal = FormatConversion::proposedOutput(ui->videoPathEdit->text(), tr("_convert_version"), suffix);
    if (!proposal.isEmpty())
        ui->outputPathEdit->setText(QDir::toNativeSeparators(proposal));
}

bool VideoConvertPage::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed, then passed on to the base class, so the combo box still handles
    // its own loss of focus.
    if (event->type() == QEvent::FocusOut
        && (watched == ui->outputFormatComboBox || watched == ui->outputFormatComboBox->lineEdit()))
        setOutputSuffix(ui->outputFormatComboBox->currentText());
    return QWidget::eventFilter(watched, event);
}

// No connect call names the on_... slots: setupUi links them by name, so a slot and its widget in
// the form must be renamed together.
void VideoConvertPage::on_browseVideoButton_clicked()
{
    const QString start = QFileInfo(ui->videoPathEdit->text()).absolutePath();
    const QString path = QFileDialog::getOpenFileName(this, tr("video file"), start,
                                                      QCoreApplication::translate("Application", "VideoFileFilter"));
    if (!path.isEmpty())
        setVideoPath(path);
}

void VideoConvertPage::on_browseOutputButton_clicked()
{
    // The output field cannot be changed by browsing while a run is under way.
    if (m_run->isRunning()) {
        VideoToolWindow::toast(this, tr("Is Running"));
        return;
    }
    const QString path = QFileDialog::getSaveFileName(this, tr("output file"), ui->outputPathEdit->text(),
                                                      QCoreApplication::translate("Application", "VideoFileFilter"));
    if (!path.isEmpty())
        ui->outputPathEdit->setText(QDir::toNativeSeparators(path));
}

void VideoConvertPage::on_startConvertButton_clicked()
{
    if (m_run->isRunning()) {
        VideoToolWindow::toast(this, tr("Is Running"));
        return;
    }
    // The output is checked only once the video has passed, because the || stops at the first
    // refusal.
    if (!VideoToolWindow::checkPath(this, ui->videoPathEdit->text(), tr("video"), false)
        || !VideoToolWindow::checkPath(this, outputPath(), tr("subtitle output"), true))
        return;
    // Read from the controls once, so that the arguments, the progress base and the subtitle note
    // all describe the same run. The last callback reads m_runOptions and therefore relies on the
    // first one having stored it.
    const auto runOptions = options();
    m_run->askThenStart(this, FormatConversion::arguments(runOptions), [this, runOptions] { m_runOptions = runOptions; },
                        {}, [this] {
                            if (FormatConversion::dropsSubtitles(m_runOptions))
                                m_run->append(tr("At a speed other than 1 the subtitles are left out: ffmpeg would "
                                                 "move their starts but keep their lengths."));
                        });
}

void VideoConvertPage::on_stopConvertButton_clicked()
{
    m_run->stop();
}

void VideoConvertPage::on_videoSettingCheckBox_clicked(bool checked)
{
    // The casts give the braced list one element type; without them the spin box and combo box
    // pointers would not deduce to a common one.
    for (QWidget *setting : {static_cast<QWidget *>(ui->videoWidthSpinBox), static_cast<QWidget *>(ui->videoHeightSpinBox),
                             static_cast<QWidget *>(ui->frameRateComboBox), static_cast<QWidget *>(ui->videoBitrateSpinBox),
                             static_cast<QWidget *>(ui->doubleSpinBox)})
        setting->setEnabled(checked);
}

void VideoConvertPage::on_audioSettingCheckBox_clicked(bool checked)
{
    for (QWidget *setting : {static_cast<QWidget *>(ui->sampleRateComboBox), static_cast<QWidget *>(ui->channelsComboBox),
                             static_cast<QWidget *>(ui->audioBitrateSpinBox)})
        setting->setEnabled(checked);
}

void VideoConvertPage::onErrorLines(const QString &lines)
{
    // Looked for before the progress lines, because a duration arriving in the same piece of text
    // already counts for expectedDurationMs below. A negative result means that none was found and
    // keeps the former value.
    const int duration = FormatConversion::durationMs(lines);
    if (duration >= 0)
        m_durationMs = duration;
    // ffmpeg ends its status lines with a carriage return to overwrite them in a terminal, so
    // splitting at line feeds alone would join several updates into one. A "\r\n" pair gives an
    // empty part, which is skipped.
    for (const QString &line : lines.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts)) {
        FormatConversion::Progress progress;
        // Lines without progress figures are passed over here.
        if (!FormatConversion::progress(line, &progress))
            continue;
        m_run->append(VideoToolRun::progressText(progress.timeMs, expectedDurationMs()) + QStringLiteral(" FPS=") + progress.fps
                      + QLatin1Char(' ') + tr("Speed=") + progress.speed + QLatin1Char(' '));
    }
}

void VideoConvertPage::paintEvent(QPaintEvent *event)
{
    VideoToolWindow::paintBackground(this);
    QWidget::paintEvent(event);
}
