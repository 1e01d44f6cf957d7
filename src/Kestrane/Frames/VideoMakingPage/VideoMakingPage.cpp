/*
 * Runs the video-making form: it fills the controls, derives values from the chosen files, and
 * saves and restores the encoding settings as JSON. A changed video or subtitle path can start a
 * read in the thread pool, and a serial number lets only the newest answer through to the decide
 * functions, which write bit rates, frame size and time range. The widgets themselves hold the
 * settings. Their change and toggle handlers also run when code sets a value, so the order in
 * which code sets controls matters, above all in restoreSetting and on_crfCheck_toggled.
 */
#include "VideoMakingPage.h"
#include "ui_VideoMakingPage.h"

#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "JobOptions/AdvVideoMakeSettingDialog.h"
#include "JobOptions/WatermarkDialog.h"
#include "Media/VideoMakingRules.h"
#include "SubtitleEditPage/Files/PageFileQuestions.h"
#include "Widgets/DragDropProxy.h"
#include "Widgets/ToolQuestions.h"

#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFutureWatcher>
#include <QIntValidator>
#include <QJsonObject>
#include <QListView>
#include <QMimeData>
#include <QPainter>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// The list shows the translation of each name and keeps the plain name as item data. The first
// entry is the one that on_resetButton_clicked selects.
const char *const kPresets[] = {QT_TRANSLATE_NOOP("VideoMakingPage", "medium"),
                                QT_TRANSLATE_NOOP("VideoMakingPage", "ultrafast"),
                                QT_TRANSLATE_NOOP("VideoMakingPage", "superfast"),
                                QT_TRANSLATE_NOOP("VideoMakingPage", "veryfast"),
                                QT_TRANSLATE_NOOP("VideoMakingPage", "faster"),
                                QT_TRANSLATE_NOOP("VideoMakingPage", "fast"),
                                QT_TRANSLATE_NOOP("VideoMakingPage", "slow"),
                                QT_TRANSLATE_NOOP("VideoMakingPage", "slower"),
                                QT_TRANSLATE_NOOP("VideoMakingPage", "veryslow"),
                                QT_TRANSLATE_NOOP("VideoMakingPage", "placebo")};

// (video kb/s, audio kb/s) of the fixed bit-rate items 1 to 4.
const int kBitRates[][2] = {{1800, 192}, {1500, 128}, {1200, 96}, {600, 48}};
// These values are both the positions and the item data of the first and last entries that
// fillLists adds. The items between them index kBitRates at item - 1.
enum BitRateItem { CustomBitRate = 0, OriginalBitRate = 5 };

// The order must match the mode numbers in saveSetting and the modes array in restoreSetting. The
// strings are written to saved settings and exported files, so a changed one would no longer be
// recognised when read back.
const char *const kEncodeModeKeys[] = {"gpu", "abr", "crf", "2pass"};

// A combo box's default popup delegate does not honour all item rules of a style sheet, while
// QStyledItemDelegate does. Both new objects are children of the combo and go with it.
void usePlainPopup(QComboBox *combo)
{
    combo->setView(new QListView(combo));
    combo->setItemDelegate(new QStyledItemDelegate(combo));
}

// Empty or non-numeric text counts as 0, so the bit rates that CRF mode clears are saved as 0.
int editNumber(const QLineEdit *edit)
{
    return edit->text().toInt();
}

} // namespace

VideoMakingPage::VideoMakingPage(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::VideoMakingPage>())
{
    ui->setupUi(this);
    init();
}

VideoMakingPage::~VideoMakingPage()
{
    // The widgets are still alive in the destructor's body, so saveSetting can read them; ui is
    // released only afterwards.
    GlobalSettings::instance()->setSetting(GlobalSettings::VideoMakingSetting,
                                           QString::fromUtf8(saveSetting().toJson(QJsonDocument::Compact)));
}

void VideoMakingPage::init()
{
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/video_making.qss")));
    setAcceptDrops(true);
    for (QPushButton *button : {ui->browseVideoButton, ui->browseSubtitleButton, ui->browseOutputButton})
        button->setProperty("browseButton", true);
    ui->encodeButton->hide();
    ui->gpuQuestionButton->setDescription(tr("Notice:speed faster, but quality may be lost"));
    ui->audioNormalizeSpin->setEnabled(false);
    ui->audioNormalizeQuestionButton->setDescription(tr("Audio normalize, the range is 0-100."));
    fillLists();
    for (QWidget *widget : std::initializer_list<QWidget *>{ui->vsfilterCheckBox, ui->adCheckBox, ui->adPushButton,
                                                            ui->avsSettingButton, ui->previewButton,
                                                            ui->exportAvsButton, ui->shutdownCheck})
        widget->hide();
    for (QWidget *widget : {ui->avsSettingButton, ui->previewButton, ui->exportAvsButton})
        widget->setEnabled(false);

    m_ffmpegWork = new FFmpegWork(this);
    connect(m_ffmpegWork, &FFmpegWork::started, this, &VideoMakingPage::onFFWorkStarted);
    connect(m_ffmpegWork, &FFmpegWork::outputed, this, &VideoMakingPage::onFFWorkOutputed);
    connect(m_ffmpegWork, &FFmpegWork::finished, this, &VideoMakingPage::onFFWorkFinished);

    m_dragDropProxy = new DragDropProxy(this);
    m_dragDropProxy->setProxy(this);
    connect(m_dragDropProxy, &DragDropProxy::dragEnterTriggered, this, [](QDragEnterEvent *event) {
        if (event->mimeData()->hasUrls())
            event->acceptProposedAction();
    });
    connect(m_dragDropProxy, &DragDropProxy::dropTriggered, this, &VideoMakingPage::onDrop);

    // Comes last because it selects entries in the filled lists and sets off their handlers. A
    // stored text that is empty or no JSON object changes nothing, which leaves the defaults from
    // above in place.
    restoreSetting(QJsonDocument::fromJson(
        GlobalSettings::instance()->setting(GlobalSettings::VideoMakingSetting).toUtf8()));
}

WatermarkDialog *VideoMakingPage::watermarkDialog() const
{
    // Made on first use and then kept, with the page as parent and owner. The const_cast is needed
    // because a parent must not be const.
    if (!m_watermarkDialog)
        m_watermarkDialog = new WatermarkDialog(const_cast<VideoMakingPage *>(this));
    return m_watermarkDialog;
}

AdvVideoMakeSettingDialog *VideoMakingPage::advSettingDialog() const
{
    // The connection is made together with the dialog, so repeated calls of this accessor do not
    // pile up handlers. It relies on on_advancedButton_clicked having stored the arguments before
    // the dialog opened.
    if (!m_advSettingDialog) {
        m_advSettingDialog = new AdvVideoMakeSettingDialog(const_cast<VideoMakingPage *>(this));
        // Cancel puts back the arguments the dialog held when it opened.
        connect(m_advSettingDialog, &QDialog::finished, this, [this](int result) {
            if (result != QDialog::Accepted)
                m_advSettingDialog->presetParams(m_advancedBeforeEdit);
        });
    }
    return m_advSettingDialog;
}

void VideoMakingPage::fillLists()
{
    for (QComboBox *combo : {ui->presetComboBox, ui->muxFormatCombo, ui->bitrateComboBox, ui->rotateComboBox,
                             ui->videoCodecCombo, ui->audioCodecCombo})
        usePlainPopup(combo);
    for (const char *preset : kPresets)
        ui->presetComboBox->addItem(tr(preset), QString::fromLatin1(preset));
    // In an empty combo the first added item becomes current, which runs
    // on_muxFormatCombo_currentIndexChanged and so fills both codec lists.
    for (FFmpegContext::MuxFormat format : FFmpegContext::supportedMuxFormats())
        ui->muxFormatCombo->addItem(FFmpegContext::muxFileType(format), int(format));
    const QStringList bitRates{tr("Custom bit rate"), tr("High: 1800K, 192K"), tr("MidHigh: 1500K, 128K"),
                               tr("Medium: 1200K, 96K"), tr("Low: 600K, 48K"), tr("Original bit rate")};
    for (int i = 0; i < bitRates.size(); ++i)
        ui->bitrateComboBox->addItem(bitRates.at(i), i);
    // The text is the angle and the data the number of quarter turns: 270 is stored as 3.
    for (int turns = 0; turns < 4; ++turns)
        ui->rotateComboBox->addItem(QString::number(turns * 90), turns);
    // The validators limit what is typed; text set by code, such as a probed bit rate, is not held
    // to these ranges.
    auto *rateValidator = new QIntValidator(0, 999999, this);
    ui->videoBitRateEdit->setValidator(rateValidator);
    ui->audioBitRateEdit->setValidator(rateValidator);
    auto *sizeValidator = new QIntValidator(0, 99999, this);
    ui->videoWidthEdit->setValidator(sizeValidator);
    ui->videoHeightEdit->setValidator(sizeValidator);
    // Selects the original bit rate. With nothing probed yet, decideBitRates then only disables
    // the two edits and leaves their text alone.
    ui->bitrateComboBox->setCurrentIndex(ui->bitrateComboBox->count() - 1);
}

void VideoMakingPage::paintEvent(QPaintEvent *event)
{
    // A plain QWidget subclass does not draw a style sheet's background and border by itself, so
    // the style is asked to do it here.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

void VideoMakingPage::simpleMake(const QString &video, const QString &subtitle)
{
    // Setting the paths is enough to run the change handlers, which choose the output name and
    // start the reads. No encoding starts here.
    ui->videoPathEdit->setText(video);
    ui->subtitlePathEdit->setText(subtitle);
}

void VideoMakingPage::on_videoPathEdit_textChanged(const QString &text)
{
    const bool avs = FileHelper::isAvsFile(text);
    for (QWidget *widget : std::initializer_list<QWidget *>{ui->videoWidthEdit, ui->videoHeightEdit,
                                                            ui->aspectCheckBox, ui->audioNormalizeCheck,
                                                            ui->rotateCheckBox, ui->watermarkCheckBox})
        widget->setEnabled(!avs);
    // Unchecking runs each box's own handler, so the controls that depend on it follow. A box that
    // was already unchecked sends no signal.
    if (avs) {
        for (QCheckBox *box :
             {ui->aspectCheckBox, ui->audioNormalizeCheck, ui->rotateCheckBox, ui->watermarkCheckBox})
            box->setChecked(false);
    }
    ui->audioNormalizeSpin->setEnabled(!avs && ui->audioNormalizeCheck->isChecked());
    // The old file's figures go before the new probe starts. While the map is empty,
    // decideBitRates does not write an original rate from it.
    m_videoMediaInfo.clear();
    decideOutputFile();
    // The handler runs for every typed character. Most of what is typed
    // names no file yet: that gives the summary of nothing at once, with no
    // process; a file is probed in the thread pool, and only the answer for
    // the newest text lands.
    const int serial = ++m_videoSerial;
    const QString path = absoluteVideoPath();
    if (!QFileInfo(path).isFile()) {
        // Going through applyVideoMediaInfo also lowers the pending flag, which a probe for an
        // earlier text may have left raised.
        applyVideoMediaInfo(MediaTool::summarizeProbeOutput(QString()));
        return;
    }
    m_videoPending = true;
    auto *watcher = new QFutureWatcher<QMap<MediaTool::KnownAttribute, QVariant>>(this);
    // Connected before setFuture, so a probe that finishes at once is still reported.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, serial] {
        watcher->deleteLater();
        // If the text changes while probe 7 runs, m_videoSerial becomes 8 and answer 7 is dropped.
        // The pending flag is left alone then, because the newer text decides it.
        if (serial == m_videoSerial)
            applyVideoMediaInfo(watcher->result());
    });
    // The worker gets a copy of the path and no widget, since widgets may be used only on the GUI
    // thread.
    watcher->setFuture(QtConcurrent::run(&MediaTool::mediaInfo, path));
}

void VideoMakingPage::applyVideoMediaInfo(const QMap<MediaTool::KnownAttribute, QVariant> &info)
{
    // The flag and the map are set first because the decide functions read the map. probeApplied
    // comes last, so its receivers find the controls already updated.
    m_videoPending = false;
    m_videoMediaInfo = info;
    decideBitRates();
    decideVideoFrameSize();
    decideTimeRange();
    emit probeApplied();
}

void VideoMakingPage::on_subtitlePathEdit_textChanged(const QString &)
{
    // Unlike the video path, this text is not checked for naming a file: each change, even to an
    // empty text, starts a read with a new serial.
    const int serial = ++m_subtitleSerial;
    m_subtitlePending = true;
    auto *watcher = new QFutureWatcher<VideoMakingRules::SubtitleFacts>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, serial] {
        watcher->deleteLater();
        if (serial != m_subtitleSerial)
            return;
        m_subtitlePending = false;
        const VideoMakingRules::SubtitleFacts facts = watcher->result();
        ui->encodeLabel->setText(facts.codecName);
        // Kept even when another time range is chosen, so that a later switch to the subtitle
        // range can use it without reading the file again.
        m_subtitleEndTime = facts.endTimeMs;
        if (!m_installedFontsRead) {
            // The font database lives on this thread; its list is read once.
            const QStringList families = QFontDatabase().families();
            m_installedFonts = QSet<QString>(families.begin(), families.end());
            m_installedFontsRead = true;
        }
        ui->fontList->clear();
        QString missing;
        for (const QString &name : VideoMakingRules::missingFonts(facts.fontNames, m_installedFonts))
            missing += name + QLatin1Char('\n');
        ui->fontList->setPlainText(missing);
        // The other two ranges do not depend on the subtitle, so they need no update here.
        if (ui->subtitleTimeRadioButton->isChecked())
            decideTimeRange();
        emit probeApplied();
    });
    watcher->setFuture(QtConcurrent::run(&VideoMakingRules::readSubtitle, absoluteSubtitlePath()));
}

void VideoMakingPage::decideOutputFile()
{
    // Without a video there is nothing to derive a name from, and the output edit keeps its text.
    // Otherwise a change of video path or container replaces whatever stood there, including a
    // name chosen by hand.
    if (ui->videoPathEdit->text().isEmpty())
        return;
    ui->outputEdit->setText(VideoMakingRules::outputFileFor(ui->videoPathEdit->text(), tr("_make_version"),
                                                            ui->muxFormatCombo->currentText()));
}

void VideoMakingPage::decideBitRates()
{
    const int item = ui->bitrateComboBox->currentData().toInt();
    ui->videoBitRateEdit->setEnabled(item == CustomBitRate);
    ui->audioBitRateEdit->setEnabled(item == CustomBitRate);
    // Item 1 reads row 0 and writes 1800 and 192. The custom item matches neither branch, so the
    // figures already in the edits stay as a starting point for the user.
    if (item >= 1 && item <= 4) {
        ui->videoBitRateEdit->setText(QString::number(kBitRates[item - 1][0]));
        ui->audioBitRateEdit->setText(QString::number(kBitRates[item - 1][1]));
    } else if (item == OriginalBitRate && !m_videoMediaInfo.isEmpty()) {
        // The source's own figures at any frame size: the item promises the
        // original rate; a smaller rate is a preset's or the user's choice.
        ui->videoBitRateEdit->setText(
            QString::number(m_videoMediaInfo.value(MediaTool::VideoBitRate).toLongLong() / 1000));
        // The division drops the remainder, so 128900 becomes 128. A source with no known audio
        // rate gets 160, while an unknown video rate comes out as 0.
        const QVariant audio = m_videoMediaInfo.value(MediaTool::AudioBitRate);
        ui->audioBitRateEdit->setText(audio.isValid() ? QString::number(audio.toLongLong() / 1000)
                                                      : QStringLiteral("160"));
    }
}

void VideoMakingPage::decideVideoFrameSize()
{
    const bool keep = ui->aspectCheckBox->isChecked();
    // Needed because on_videoPathEdit_textChanged unchecks the aspect box for an AVS file, which
    // runs this function; without the test it would enable the size edits again.
    const bool avs = FileHelper::isAvsFile(ui->videoPathEdit->text());
    ui->videoWidthEdit->setEnabled(!keep && !avs);
    ui->videoHeightEdit->setEnabled(!keep && !avs);
    if (keep) {
        // A width or height missing from the probe is written as 0, which is also what the edits
        // show while no video is known.
        ui->videoWidthEdit->setText(QString::number(m_videoMediaInfo.value(MediaTool::Width).toInt()));
        ui->videoHeightEdit->setText(QString::number(m_videoMediaInfo.value(MediaTool::Height).toInt()));
    }
}

void VideoMakingPage::decideTimeRange()
{
    const bool userDefined = ui->userDefineRadioButton->isChecked();
    ui->startTimeEdit->setEnabled(userDefined);
    ui->endTimeEdit->setEnabled(userDefined);
    // A user-defined range matches neither branch, so it starts from the values the previous
    // choice left. Until a file has been read, the other two choices give an end of 0.
    if (ui->videoTimeRadioButton->isChecked()) {
        ui->startTimeEdit->setValue(0);
        ui->endTimeEdit->setValue(m_videoMediaInfo.value(MediaTool::Duration).toInt());
    } else if (ui->subtitleTimeRadioButton->isChecked()) {
        ui->startTimeEdit->setValue(0);
        ui->endTimeEdit->setValue(m_subtitleEndTime);
    }
}

void VideoMakingPage::on_crfCheck_toggled(bool checked)
{
    ui->crfSpin->setEnabled(checked);
    ui->bitrateComboBox->setCurrentIndex(CustomBitRate);
    // Called directly because setCurrentIndex sends no signal when the custom item is already
    // current. It enables both rate edits, so the loop that sets their final state must come after
    // it. Unchecking therefore ends with custom rates open for editing.
    decideBitRates();
    for (QWidget *widget : std::initializer_list<QWidget *>{ui->bitrateComboBox, ui->videoBitRateEdit,
                                                            ui->audioBitRateEdit})
        widget->setEnabled(!checked);
    if (checked) {
        ui->videoBitRateEdit->clear();
        ui->audioBitRateEdit->clear();
    }
}

void VideoMakingPage::on_muxFormatCombo_currentIndexChanged(int index)
{
    // The codecs on offer depend on the container, so both lists are rebuilt and an earlier codec
    // choice is not kept; the first supported one is selected.
    ui->videoCodecCombo->clear();
    ui->audioCodecCombo->clear();
    const auto format = FFmpegContext::MuxFormat(ui->muxFormatCombo->itemData(index).toInt());
    const auto codecs = FFmpegContext::muxFormatSupportedCodecs(format);
    for (FFmpegContext::VideoCodecType codec : codecs.first)
        ui->videoCodecCombo->addItem(FFmpegContext::videoCodecContext(codec).second, int(codec));
    for (FFmpegContext::AudioCodecType codec : codecs.second)
        ui->audioCodecCombo->addItem(FFmpegContext::audioCodecContext(codec).second, int(codec));
    ui->videoCodecCombo->setCurrentIndex(0);
    ui->audioCodecCombo->setCurrentIndex(0);
    decideOutputFile();
}

void VideoMakingPage::on_bitrateComboBox_currentIndexChanged(int)
{
    decideBitRates();
}

void VideoMakingPage::on_aspectCheckBox_toggled(bool)
{
    decideVideoFrameSize();
}

void VideoMakingPage::on_timeButtonGroup_buttonToggled(QAbstractButton *, bool)
{
    // Switching between radio buttons toggles two of them, so this can run twice. That does no
    // harm, as decideTimeRange reads the current state each time.
    decideTimeRange();
}

void VideoMakingPage::on_audioNormalizeCheck_toggled(bool checked)
{
    ui->audioNormalizeSpin->setEnabled(checked);
}

void VideoMakingPage::on_rotateCheckBox_toggled(bool checked)
{
    ui->rotateComboBox->setEnabled(checked);
}

void VideoMakingPage::on_watermarkCheckBox_toggled(bool checked)
{
    ui->watermarkButton->setEnabled(checked);
}

void VideoMakingPage::on_watermarkButton_clicked()
{
    watermarkDialog()->show();
}

void VideoMakingPage::on_advancedButton_clicked()
{
    // open() returns at once, so the arguments are kept in a member for the dialog's finished
    // handler rather than in a local variable.
    m_advancedBeforeEdit = advSettingDialog()->params();
    advSettingDialog()->open();
}

void VideoMakingPage::on_resetButton_clicked()
{
    ui->abrRadioButton->setChecked(true);
    ui->crfSpin->setValue(23);
    // The container comes before the codecs because changing it rebuilds their lists. For the bit
    // rate, index 0 is the custom item, so the figures in the edits are not replaced by this step.
    for (QComboBox *combo : {ui->presetComboBox, ui->muxFormatCombo, ui->videoCodecCombo, ui->audioCodecCombo,
                             ui->bitrateComboBox})
        combo->setCurrentIndex(0);
    ui->aspectCheckBox->setChecked(true);
    ui->videoTimeRadioButton->setChecked(true);
    ui->startTimeEdit->reset();
    ui->endTimeEdit->reset();
    ui->audioNormalizeCheck->setChecked(false);
    ui->audioNormalizeSpin->setValue(100);
    ui->rotateCheckBox->setChecked(false);
    ui->rotateComboBox->setCurrentIndex(0);
    ui->watermarkCheckBox->setChecked(false);
    advSettingDialog()->reset();
}

void VideoMakingPage::on_clearPathButton_clicked()
{
    ui->videoPathEdit->clear();
    ui->subtitlePathEdit->clear();
    // Clearing the video path does not do this: decideOutputFile returns early on an empty path.
    ui->outputEdit->clear();
}

void VideoMakingPage::on_browseVideoButton_clicked()
{
    const QString file = QFileDialog::getOpenFileName(this, tr("video file"),
                                                      QFileInfo(ui->videoPathEdit->text()).absolutePath(),
                                                      QCoreApplication::translate("Application", "VideoFileFilter"));
    // Cancelling the dialog gives an empty name, and the present path stays.
    if (!file.isEmpty())
        ui->videoPathEdit->setText(QDir::toNativeSeparators(file));
}

void VideoMakingPage::on_browseSubtitleButton_clicked()
{
    // With no subtitle chosen yet, the dialog opens in the video's folder.
    QString start = ui->subtitlePathEdit->text();
    if (start.isEmpty())
        start = ui->videoPathEdit->text();
    const QString file =
        QFileDialog::getOpenFileName(this, tr("subtitle file"), start.isEmpty() ? QString() : QFileInfo(start).absolutePath(),
                                     PageFileQuestions::fileFilter(QStringLiteral("SrtAssFileFilter")));
    if (!file.isEmpty())
        ui->subtitlePathEdit->setText(QDir::toNativeSeparators(file));
}

void VideoMakingPage::on_browseOutputButton_clicked()
{
    const QString file = QFileDialog::getSaveFileName(this, tr("output file"), ui->outputEdit->text(),
                                                      QCoreApplication::translate("Application", "VideoFileFilter"));
    if (!file.isEmpty())
        ui->outputEdit->setText(file);
}

void VideoMakingPage::onDrop(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    // Only the first dropped item counts. Audio files and AVS scripts go to the video edit as
    // well; a file of another type changes neither path.
    const QString path = QDir::toNativeSeparators(urls.first().toLocalFile());
    if (FileHelper::isVideoFile(path) || FileHelper::isAudioFile(path))
        ui->videoPathEdit->setText(path);
    else if (FileHelper::isSubtitleFile(path))
        ui->subtitlePathEdit->setText(path);
    else if (FileHelper::isAvsFile(path))
        ui->videoPathEdit->setText(path);
    event->acceptProposedAction();
}

QJsonDocument VideoMakingPage::saveSetting() const
{
    QJsonObject object;
    // The result indexes kEncodeModeKeys. The tests run in order, hardware encoding first, and
    // average bit rate is what remains when none of the others is chosen.
    const int mode = ui->encodeModeButtonGroup->checkedButton() == ui->hwaccelRadioButton ? 0
                     : ui->crfCheck->isChecked()                                          ? 2
                     : ui->twoPassRadioButton->isChecked()                                ? 3
                                                                                          : 1;
    object.insert(QStringLiteral("encodeMode"), QString::fromLatin1(kEncodeModeKeys[mode]));
    object.insert(QStringLiteral("crfValue"), ui->crfSpin->value());
    object.insert(QStringLiteral("preset"), ui->presetComboBox->currentText());
    // Only the original-rate item is saved as such. A fixed item is saved through its figures, so
    // 1800 and 192 come back as a custom rate.
    object.insert(QStringLiteral("keepBitrate"),
                  ui->bitrateComboBox->currentIndex() == ui->bitrateComboBox->count() - 1);
    object.insert(QStringLiteral("videoBitrate"), editNumber(ui->videoBitRateEdit));
    object.insert(QStringLiteral("audioBitrate"), editNumber(ui->audioBitRateEdit));
    object.insert(QStringLiteral("keepResolution"), ui->aspectCheckBox->isChecked());
    object.insert(QStringLiteral("frameWidth"), editNumber(ui->videoWidthEdit));
    object.insert(QStringLiteral("frameHeight"), editNumber(ui->videoHeightEdit));
    return QJsonDocument(object);
}

void VideoMakingPage::restoreSetting(const QJsonDocument &document)
{
    const QJsonObject object = document.object();
    if (object.isEmpty())
        return;
    // Each value goes through its control, so that its handler runs; the
    // edits come last and overwrite what those handlers wrote.
    QAbstractButton *modes[] = {ui->hwaccelRadioButton, ui->abrRadioButton, ui->crfCheck, ui->twoPassRadioButton};
    // A mode that is missing or unknown matches no key and leaves the present choice. Checking
    // crfCheck may also switch the bit rate to custom, so the modes are set before the rates.
    const QString mode = object.value(QStringLiteral("encodeMode")).toString();
    for (int i = 0; i < 4; ++i) {
        if (mode == QLatin1String(kEncodeModeKeys[i]))
            modes[i]->setChecked(true);
    }
    // A number or flag missing from the object is read as 0 or false, whereas a missing or unknown
    // preset leaves the list as it is.
    ui->crfSpin->setValue(object.value(QStringLiteral("crfValue")).toInt());
    const int preset = ui->presetComboBox->findText(object.value(QStringLiteral("preset")).toString());
    if (object.contains(QStringLiteral("preset")) && preset >= 0)
        ui->presetComboBox->setCurrentIndex(preset);
    ui->bitrateComboBox->setCurrentIndex(object.value(QStringLiteral("keepBitrate")).toBool()
                                             ? ui->bitrateComboBox->count() - 1
                                             : CustomBitRate);
    // With the original rate or the source's frame size selected, these saved figures last only
    // until the next probe, when applyVideoMediaInfo writes the new file's own.
    ui->videoBitRateEdit->setText(QString::number(object.value(QStringLiteral("videoBitrate")).toInt()));
    ui->audioBitRateEdit->setText(QString::number(object.value(QStringLiteral("audioBitrate")).toInt()));
    ui->aspectCheckBox->setChecked(object.value(QStringLiteral("keepResolution")).toBool());
    ui->videoWidthEdit->setText(QString::number(object.value(QStringLiteral("frameWidth")).toInt()));
    ui->videoHeightEdit->setText(QString::number(object.value(QStringLiteral("frameHeight")).toInt()));
}

void VideoMakingPage::on_importArgsButton_clicked()
{
    const QString file = QFileDialog::getOpenFileName(
        this, QString(), QString(), QCoreApplication::translate("Application", "VideoCompressArgsFilter"));
    if (!file.isEmpty())
        importArgs(file);
}

void VideoMakingPage::importArgs(const QString &file)
{
    // Takes the same way as the settings restored at start, so a text that is no JSON object
    // changes no control.
    restoreSetting(QJsonDocument::fromJson(FileHelper::readFromFile(file, QStringLiteral("UTF-8")).toUtf8()));
}

void VideoMakingPage::on_exportArgsButton_clicked()
{
    const QString file = QFileDialog::getSaveFileName(
        this, QString(), QString(), QCoreApplication::translate("Application", "VideoCompressArgsFilter"));
    if (!file.isEmpty())
        exportArgs(file);
}

bool VideoMakingPage::exportArgs(const QString &file)
{
    // Writes the same object that the destructor stores, only indented, so importArgs can read it
    // back. A failed write is told to the user and also returned as false.
    if (FileHelper::writeToFile(file, saveSetting().toJson(QJsonDocument::Indented)))
        return true;
    ToolQuestions::tell(this, tr("The arguments could not be written to %1.").arg(QDir::toNativeSeparators(file)));
    return false;
}
