/*
 * Runs the window in which a user opens a video or picture, marks logos with rectangles and gives
 * each rectangle its time ranges. setVideoPath starts a file and resets the marks; the frame size
 * and duration come later, when ffprobe answers. A rectangle is held in video-frame pixels and in
 * editor pixels: drags pass through onUpdateMaskRect to the spin boxes, and spin box edits pass
 * through maskOperator back to the editor. m_spinSync is false while code fills the spin boxes,
 * which keeps the two paths from feeding each other. List rows double as indexes into the current
 * rectangle's time slices.
 */
#include "VideoWatermarkRemovePage.h"
#include "ui_VideoWatermarkRemovePage.h"

#include "VideoWatermarkMaskEditWidget.h"

#include "Base/SubCtx.h"
#include "Core/Common.h"
#include "Core/FileHelper.h"
#include "Core/MediaTool.h"
#include "Media/WatermarkMaskGeometry.h"
#include "Media/WatermarkRemoveCommand.h"
#include "RoruRidero/MpvLibrary.h"
#include "Widgets/DragDropProxy.h"
#include "Widgets/MessageWidget.h"

#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QShortcut>
#include <QStyleOption>
#include <QtConcurrent>

namespace {

// Times are written and parsed with this one format, also the slices stored in the rectangles, so
// a change here must suit both directions.
const QString TimeFormat = QStringLiteral("hh:mm:ss,zzz");
// Has no extension: the player gets the bare name, while screenShot adds ".jpg" to delete the old
// shot and to return the new path.
const QString ShotName = QStringLiteral("watermark_screenshot");
const QSize ToastSize(200, 80);
constexpr int ToastMs = 3000;

// Milliseconds are added to midnight, so 3723004 becomes "01:02:03,004".
QString timeText(qint64 ms)
{
    return QTime(0, 0).addMSecs(int(ms)).toString(TimeFormat);
}

// Text that does not parse counts as 00:00:00,000. An unreadable end time therefore fails the
// check that the end lies after the start, while an unreadable start means the beginning.
QTime timeOf(const QString &text)
{
    const QTime time = QTime::fromString(text, TimeFormat);
    return time.isValid() ? time : QTime(0, 0);
}

} // namespace

// Builds the path without touching the disk; screenShot creates the folder when it needs it.
QString VideoWatermarkRemovePage::screenShotFolder()
{
    return Common::appDataPath() + QStringLiteral("/screenshot");
}

VideoWatermarkRemovePage::VideoWatermarkRemovePage(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::VideoWatermarkRemovePage>())
{
    // The look before the widgets, so that they are styled once.
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/video_removewatermark.qss")));
    // setupUi also connects slots by their names, on_<widget>_<signal>. Renaming such a widget or
    // slot breaks the link without a compile error.
    ui->setupUi(this);
    setAcceptDrops(true);
    // Qt::Dialog makes the page a window of its own even when it has a parent.
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // As a native window of its own the OpenGL player composes only itself.
    ui->videoPlayer->setAttribute(Qt::WA_NativeWindow);
    init();
}

// Defined here, where the generated Ui class is complete, because unique_ptr needs the full type
// to delete it.
VideoWatermarkRemovePage::~VideoWatermarkRemovePage() = default;

void VideoWatermarkRemovePage::init()
{
    ui->videoPlayer->setDragFileText(tr("You can drag file or picture to edit"));
    ui->label_10->hide();
    ui->bandSpin->hide();
    ui->switchModeButton->setEnabled(false);
    ui->screenShotButton->setEnabled(false);
    ui->screenShotButton->setToolTip(tr("Capture the current picture, then draw a box around the logo"));
    ui->makingInfoOutput->hide();
    resize(width() - ui->makingInfoOutput->minimumWidth(), height());
    ui->splitter->setSizes({width(), ui->makingInfoOutput->minimumWidth()});
    ui->splitter_2->setSizes({420, 300});

    // The editor shares the player's layout and starts hidden; showEditMode then shows one of the
    // two and hides the other.
    m_maskEdit = new VideoWatermarkMaskEditWidget(ui->frame_3);
    m_maskEdit->hide();
    ui->playerLayout->insertWidget(0, m_maskEdit);
    modeButtonSetting(false);

    connect(m_maskEdit, &VideoWatermarkMaskEditWidget::createMaskRect, this, &VideoWatermarkRemovePage::onCreateMaskRect);
    connect(m_maskEdit, &VideoWatermarkMaskEditWidget::updateMaskRect, this, &VideoWatermarkRemovePage::onUpdateMaskRect);
    connect(m_maskEdit, &VideoWatermarkMaskEditWidget::switchMaskRect, this, &VideoWatermarkRemovePage::onSwitchMaskRect);
    connect(m_maskEdit, &VideoWatermarkMaskEditWidget::resizeWidget, this, &VideoWatermarkRemovePage::onResizeWidget);
    // Runs for changes made by the user and by code. m_spinSync tells them apart: without the
    // check, filling the boxes for a fresh file would already turn the untouched placeholder into
    // a mark.
    for (QSpinBox *spin : {ui->leftSpin, ui->topSpin, ui->widthSpin, ui->heightSpin})
        connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, [this]() {
            // A value the user set places the rectangle: it is a mark now.
            if (m_spinSync)
                keepCurrentRect();
            maskOperator(true);
        });

    RoruRidero *player = ui->videoPlayer;
    player->setCheckNotice(true, 500);
    connect(player, &RoruRidero::played, this, &VideoWatermarkRemovePage::onVideoPlayed);
    connect(player, &RoruRidero::stopped, this, &VideoWatermarkRemovePage::onVideoStopped);
    connect(player, &RoruRidero::timeChanged, this, &VideoWatermarkRemovePage::onVideoTimeChanged);
    connect(player, qOverload<bool>(&RoruRidero::pause), this, &VideoWatermarkRemovePage::onPaused);
    connect(player, &RoruRidero::clicked, this, &VideoWatermarkRemovePage::on_playPauseButton_clicked);
    connect(player, &RoruRidero::openFile, this, &VideoWatermarkRemovePage::openFromPlayer);

    ui->playPauseButton->setCheckable(true);
    // Nothing can be played or sought yet; onVideoPlayed enables the button and the tracker.
    ui->playPauseButton->setEnabled(false);
    ui->videoTracker->setMouseTracking(true);
    ui->videoTracker->setEnabled(false);
    // sliderMoved comes from the user's dragging, not from setValue, so the position updates in
    // onVideoTimeChanged do not send seeks back to the player.
    connect(ui->videoTracker, &QSlider::sliderMoved, player, qOverload<int>(&RoruRidero::seek));
    connect(ui->videoTracker, &TrackSlider::onHover, player, &RoruRidero::onTimeSliderHover);

    // The shortcuts are created without keys first, then updateShortcuts gives them the keys from
    // the settings. It can run again after the settings change without creating new shortcuts.
    initShortcuts();
    updateShortcuts();

    auto *drops = new DragDropProxy(this);
    drops->setProxy(this);
    // Of several dropped files the first is opened, and setVideoPath ignores it if it is neither a
    // video nor a picture.
    connect(drops, &DragDropProxy::dropTriggered, this, [this](QDropEvent *event) {
        const QList<QUrl> urls = event->mimeData()->urls();
        if (!urls.isEmpty())
            setVideoPath(urls.first().toLocalFile());
    });

    // These fields use the Delete key for their own text, so the window's Delete shortcut does not
    // get it while one of them has the focus. eventFilter catches it there.
    for (QWidget *input : std::initializer_list<QWidget *>{ui->leftSpin, ui->topSpin, ui->widthSpin, ui->heightSpin,
                                                          ui->videoPathEdit, ui->outputPathEdit,
                                                          ui->startTimeLineEdit, ui->endTimeLineEdit})
        input->installEventFilter(this);
}

void VideoWatermarkRemovePage::initShortcuts()
{
    // Pairs each configurable key with its action, so a further shortcut needs just one more row.
    const struct
    {
        GlobalSettings::SettingKey key;
        std::function<void()> action;
    } rows[] = {
        {GlobalSettings::PlayPause, [this]() { on_playPauseButton_clicked(); }},
        {GlobalSettings::ForwardOneSecond, [this]() { ui->videoPlayer->seekRelativeTime(1); }},
        {GlobalSettings::BackwardOneSecond, [this]() { ui->videoPlayer->seekRelativeTime(-1); }},
        {GlobalSettings::ForwardThreeSecond, [this]() { ui->videoPlayer->seekRelativeTime(3); }},
        {GlobalSettings::BackwardThreeSecond, [this]() { ui->videoPlayer->seekRelativeTime(-3); }},
    };
    for (const auto &row : rows) {
        auto *shortcut = new QShortcut(this);
        shortcut->setContext(Qt::WindowShortcut);
        // The connection keeps its own copy of the action, so it outlives the local table.
        connect(shortcut, &QShortcut::activated, this, row.action);
        m_shortcuts.append({row.key, shortcut});
    }
    // This key is fixed: it is not put into m_shortcuts, so updateShortcuts does not change it. It
    // acts in edit mode alone.
    auto *remove = new QShortcut(QKeySequence::Delete, this);
    remove->setContext(Qt::WindowShortcut);
    connect(remove, &QShortcut::activated, this, [this]() {
        if (m_maskEdit->isVisible())
            m_maskEdit->deleteEditRect();
    });
}

void VideoWatermarkRemovePage::updateShortcuts()
{
    GlobalSettings *settings = GlobalSettings::instance();
    for (const ShortcutEntry &entry : qAsConst(m_shortcuts)) {
        // Several sequences may be stored joined by ";"; the last one holds.
        const QStringList parts = settings->setting(entry.key).split(QLatin1Char(';'));
        // setKey replaces the key set before, so "Space;Ctrl+P" ends with Ctrl+P. Empty parts are
        // skipped, so an empty setting leaves the shortcut as it was.
        for (const QString &part : parts) {
            if (!part.isEmpty())
                entry.shortcut->setKey(QKeySequence::fromString(part, QKeySequence::PortableText));
        }
    }
}

// The tooltip names the mode a click leads to, not the one now shown.
void VideoWatermarkRemovePage::modeButtonSetting(bool editMode)
{
    if (editMode) {
        ui->switchModeButton->setStyleSheet(
            QStringLiteral("QPushButton{background-image:url(:/icons/removewatermark_editmode.png);}"));
        ui->switchModeButton->setToolTip(tr("play mode"));
    } else {
        // A new user looks here for how to mark the logo.
        ui->switchModeButton->setStyleSheet(
            QStringLiteral("QPushButton{background-image:url(:/icons/removewatermark_playmode.png);}"));
        ui->switchModeButton->setToolTip(tr("edit mode: capture the current picture, then draw a box around the "
                                            "logo"));
    }
}

void VideoWatermarkRemovePage::setVideoPath(const QString &path)
{
    // Other kinds of file are turned away before anything changes, so the open file and its marks
    // stay.
    const bool picture = FileHelper::isImageFile(path);
    if (!FileHelper::isVideoFile(path) && !picture)
        return;
    // Set before the player opens the file, because the time and probe handlers ask isPicture to
    // decide whether times matter.
    m_maskEdit->getWatermarkMaskMaskEditManager()->setPicture(picture);
    ui->videoPlayer->open(QDir::toNativeSeparators(path));
    ui->videoPlayer->setCurrentIndex(1);
    ui->videoPathEdit->setText(path);
    setOutputSuffix(QFileInfo(path).suffix());

    ui->switchModeButton->setEnabled(true);
    ui->screenShotButton->setEnabled(true);
    ui->partTimeList->clear();
    // The old file's rectangles go and one default rectangle is left, so getWatermarkMaskEdit has
    // something to return on the next line.
    m_maskEdit->resetMaskEditManager();
    const QRect origin = m_maskEdit->getWatermarkMaskEdit()->getOriginRect();
    // The boxes are filled with the guard down: these are default values, and the rectangle must
    // remain a placeholder until the user touches it.
    m_spinSync = false;
    ui->leftSpin->setValue(origin.left());
    ui->topSpin->setValue(origin.top());
    ui->widthSpin->setValue(origin.width());
    ui->heightSpin->setValue(origin.height());
    m_spinSync = true;
    // The editor is still hidden for the first file, so it takes the player's size here;
    // converting rectangles to editor pixels needs a size.
    if (m_firstFile) {
        m_firstFile = false;
        m_maskEdit->resize(ui->videoPlayer->size());
    }
    // Returns at once. The rest of this method runs before the probe's answer is handled.
    setInfoByVideoFile(path);

    if (!picture) {
        showEditMode(false);
        ui->partTimeList->setEnabled(true);
        ui->groupBox_2->setEnabled(true);
    } else {
        // The picture itself becomes the editor's image, and the mode stays as it is. Time ranges
        // mean nothing for a picture, so their controls are disabled.
        m_maskEdit->setImage(path);
        ui->partTimeList->setEnabled(false);
        ui->groupBox_2->setEnabled(false);
    }
}

// Without a suggestion or a suffix the output path already in the field is kept.
void VideoWatermarkRemovePage::setOutputSuffix(const QString &suffix)
{
    const QString output = WatermarkRemoveCommand::suggestedOutputPath(ui->videoPathEdit->text(), suffix);
    if (!output.isEmpty() && !suffix.isEmpty())
        ui->outputPathEdit->setText(output);
}

void VideoWatermarkRemovePage::setInfoByVideoFile(const QString &path)
{
    getInfoByFFprobe(path);
}

void VideoWatermarkRemovePage::getInfoByFFprobe(const QString &path)
{
    m_formatFacts.clear();
    // ffprobe runs in the thread pool; an answer for a file that is no
    // longer the open one is dropped.
    const int serial = ++m_probeSerial;
    using Info = QMap<MediaTool::KnownAttribute, QVariant>;
    auto *watcher = new QFutureWatcher<Info>(this);
    // Connected before setFuture, so that a probe that ends quickly is not missed. If file A
    // starts as serial 1 and file B as serial 2, A's answer finds 1 against 2 and stops. The
    // watcher is released first, on every path. After a good answer maskOperator places the
    // rectangle from the spin boxes, now that the frame size is known.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, serial, path]() {
        watcher->deleteLater();
        if (serial != m_probeSerial)
            return;
        if (!parseJson(watcher->result().value(MediaTool::ProbeOutput).toString()))
            return;
        setInfoFromFFprobe();
        maskOperator(true);
        emit mediaInfoApplied(path);
    });
    watcher->setFuture(QtConcurrent::run(&MediaTool::mediaInfo, path));
}

// Returns false for a report that is not a JSON object or is empty, as after a failed probe; the
// caller then leaves the times and rectangles alone.
bool VideoWatermarkRemovePage::parseJson(const QString &report)
{
    const QJsonDocument document = QJsonDocument::fromJson(report.toUtf8());
    if (!document.isObject() || document.object().isEmpty())
        return false;
    // The values are kept as text whatever their JSON type; setInfoFromFFprobe turns the duration
    // back into a number.
    const QJsonObject format = document.object().value(QStringLiteral("format")).toObject();
    for (auto it = format.begin(); it != format.end(); ++it)
        m_formatFacts.insert(it.key(), it.value().toVariant().toString());
    // The first video stream, wherever it stands: a file may list its audio first.
    const auto info = MediaTool::summarizeProbeOutput(report);
    if (info.value(MediaTool::HasVideo).toBool()) {
        m_videoWidth = info.value(MediaTool::Width).toInt();
        m_videoHeight = info.value(MediaTool::Height).toInt();
    }
    return true;
}

void VideoWatermarkRemovePage::setInfoFromFFprobe()
{
    // The report gives seconds, m_duration holds milliseconds: "12.5" becomes 12500. A missing
    // duration gives 0.
    m_duration = int(m_formatFacts.value(QStringLiteral("duration")).toDouble() * 1000);
    if (m_maskEdit->getWatermarkMaskMaskEditManager()->isPicture()) {
        ui->videoTimeEdit->setText(QStringLiteral("00:00:00,000/00:00:00,000"));
        return;
    }
    ui->videoTimeEdit->setText(QStringLiteral("00:00:00,000/") + timeText(m_duration));
    // The rectangle starts with one range over the whole video. keepCurrentRect is not called,
    // since this range is not the user's work and the placeholder must stay replaceable.
    addRangeItem(QTime(0, 0), QTime(0, 0).addMSecs(m_duration), true);
    // No screenshot here: the editor is hidden, and both ways into edit mode
    // take a fresh one. The player's screenshot blocks the window for as
    // long as mpv needs to encode the frame.
}

// Returns the path whether or not the player wrote the file. If it did not, setImage finds nothing
// to read, because the previous shot is already gone, and the editor gets a null image instead of
// an old frame.
QString VideoWatermarkRemovePage::screenShot()
{
    const QString folder = screenShotFolder();
    // The player never writes over a file, so only our own last shot goes;
    // the folder's other files (the editing page's shot among them) stay.
    FileHelper::removeScreenshotFile(ShotName + QStringLiteral(".jpg"));
    QDir().mkpath(folder);
    ui->videoPlayer->setScreenShotPath(folder);
    ui->videoPlayer->setScreenShotName(ShotName);
    ui->videoPlayer->screenShot(false);
    return folder + QLatin1Char('/') + ShotName + QStringLiteral(".jpg");
}

// No separate flag holds the mode: other methods ask whether the editor is visible or the player
// hidden. Both therefore have to change together, here.
void VideoWatermarkRemovePage::showEditMode(bool edit)
{
    ui->videoPlayer->setVisible(!edit);
    m_maskEdit->setVisible(edit);
    modeButtonSetting(edit);
}

void VideoWatermarkRemovePage::on_switchModeButton_clicked()
{
    if (m_maskEdit->isVisible()) {
        showEditMode(false);
        return;
    }
    // The frame is captured while the player is still shown, and the editor has its image before
    // it appears.
    m_maskEdit->setImage(screenShot());
    showEditMode(true);
}

// Unlike the mode button this does not toggle: pressed in edit mode, it replaces the image with
// the player's present frame and leaves the rectangles.
void VideoWatermarkRemovePage::on_screenShotButton_clicked()
{
    m_maskEdit->setImage(screenShot());
    showEditMode(true);
}

// Also reached from the shortcut and from a click on the player. A click on the checkable button
// flips its state by itself, the other ways do not, so the state is set from the player
// afterwards.
void VideoWatermarkRemovePage::on_playPauseButton_clicked()
{
    ui->playPauseButton->setEnabled(true);
    ui->videoPlayer->playPause();
    ui->videoPlayer->setCurrentIndex(1);
    ui->playPauseButton->setChecked(!ui->videoPlayer->isPaused());
    // Playing from edit mode leads back to the player. isHidden is used because it tells whether
    // the player itself was hidden, not whether the window is on screen.
    if (ui->videoPlayer->isHidden())
        showEditMode(false);
}

void VideoWatermarkRemovePage::on_dec3sButton_clicked()
{
    ui->videoPlayer->seekRelativeTime(-3);
}

void VideoWatermarkRemovePage::on_dec1sButton_clicked()
{
    ui->videoPlayer->seekRelativeTime(-1);
}

void VideoWatermarkRemovePage::on_add1sButton_clicked()
{
    ui->videoPlayer->seekRelativeTime(1);
}

void VideoWatermarkRemovePage::on_add3sButton_clicked()
{
    ui->videoPlayer->seekRelativeTime(3);
}

qint64 VideoWatermarkRemovePage::playerTotalTime() const
{
    return ui->videoPlayer->totalTime();
}

void VideoWatermarkRemovePage::onVideoPlayed()
{
    ui->playPauseButton->setEnabled(true);
    ui->videoTracker->setEnabled(true);
    // The tracker counts in milliseconds, like the player's times, so its values go to seek and
    // come from currentTime unconverted.
    ui->videoTracker->setRange(0, int(playerTotalTime()));
    const bool paused = ui->videoPlayer->isPaused();
    ui->playPauseButton->setChecked(!paused);
    ui->playPauseButton->setToolTip(paused ? tr("play") : tr("pause"));
}

void VideoWatermarkRemovePage::onPaused(bool p)
{
    ui->playPauseButton->setEnabled(true);
    ui->playPauseButton->setChecked(!p);
    ui->playPauseButton->setToolTip(p ? tr("play") : tr("pause"));
}

void VideoWatermarkRemovePage::onVideoTimeChanged()
{
    // While the user holds the slider, playback must not pull it away from the mouse. A picture
    // keeps its zero time text.
    if (ui->videoTracker->isSliderDown() || m_maskEdit->getWatermarkMaskMaskEditManager()->isPicture())
        return;
    ui->videoTracker->setValue(int(ui->videoPlayer->currentTime()));
    ui->videoTimeEdit->setText(timeText(ui->videoPlayer->currentTime()) + QLatin1Char('/') + timeText(playerTotalTime()));
}

void VideoWatermarkRemovePage::onVideoStopped()
{
    ui->playPauseButton->setChecked(false);
    ui->videoTracker->setValue(0);
    ui->videoTracker->setEnabled(false);
    ui->videoTimeEdit->setText(QStringLiteral("00:00:00,000/00:00:00,000"));
}

// Takes a rectangle in editor pixels and stores it together with its frame counterpart, so the two
// stay in step. Without a rectangle it just fills the spin boxes.
void VideoWatermarkRemovePage::onUpdateMaskRect(WatermarkMaskEdit *pEdit, const QRect &rect)
{
    const QRect origin = WatermarkMaskGeometry::toVideo(rect, videoSize(), m_maskEdit->size());
    // No frame size known yet: the rectangles are left as they are.
    if (origin.isNull())
        return;
    // Each setValue reports a change at once. Going from (10, 10, 50, 50) to (300, 200, 80, 60),
    // the boxes read (300, 10, 50, 50) after the first call; the lowered guard keeps maskOperator
    // from storing such a mixture.
    m_spinSync = false;
    ui->leftSpin->setValue(origin.left());
    ui->topSpin->setValue(origin.top());
    ui->widthSpin->setValue(origin.width());
    ui->heightSpin->setValue(origin.height());
    if (pEdit) {
        pEdit->setEditRect(rect);
        pEdit->setOriginRect(origin);
    }
    m_spinSync = true;
}

// The way from the spin boxes to the current rectangle, used for the user's edits and after a
// probe. A rectangle that does not fit the frame is not stored, though the boxes go on showing it.
void VideoWatermarkRemovePage::maskOperator(bool repaint)
{
    if (!m_spinSync)
        return;
    const QRect origin(ui->leftSpin->value(), ui->topSpin->value(), ui->widthSpin->value(), ui->heightSpin->value());
    if (!WatermarkMaskGeometry::fitsFrame(origin, videoSize()))
        return;
    WatermarkMaskEdit *edit = m_maskEdit->getWatermarkMaskEdit();
    if (!edit)
        return;
    edit->setOriginRect(origin);
    // An editor not laid out yet gets its rectangle at its first resize.
    const QRect editRect = WatermarkMaskGeometry::toEditor(origin, videoSize(), m_maskEdit->size());
    if (!editRect.isNull())
        edit->setEditRect(editRect);
    if (repaint)
        m_maskEdit->repaint();
}

// Each rectangle is worked out anew from its frame pixels, not from its last editor position, so
// rounding does not add up over many resizes.
void VideoWatermarkRemovePage::onResizeWidget()
{
    for (WatermarkMaskEdit *edit : m_maskEdit->getWatermarkMaskMaskEditManager()->edits()) {
        const QRect editRect = WatermarkMaskGeometry::toEditor(edit->getOriginRect(), videoSize(), m_maskEdit->size());
        if (!editRect.isNull())
            edit->setEditRect(editRect);
    }
    m_maskEdit->update();
}

void VideoWatermarkRemovePage::onCreateMaskRect(WatermarkMaskEdit *pEdit)
{
    if (!pEdit)
        return;
    // The editor knows just its own pixels, so the new rectangle gets its frame position here.
    // Then the list is emptied of the former rectangle's ranges, and for a video one range over
    // the full length is added.
    onUpdateMaskRect(pEdit, pEdit->getEditRect());
    ui->partTimeList->clear();
    if (!m_maskEdit->getWatermarkMaskMaskEditManager()->isPicture())
        addRangeItem(QTime(0, 0), QTime(0, 0).addMSecs(int(playerTotalTime())), true);
}

void VideoWatermarkRemovePage::onSwitchMaskRect(WatermarkMaskEdit *pEdit)
{
    if (!pEdit)
        return;
    // Selecting shows the stored rectangle as it is: reading it back from
    // the scaled editor would round it off by a pixel or two. Only a move or
    // a resize changes it.
    const QRect origin = pEdit->getOriginRect();
    m_spinSync = false;
    ui->leftSpin->setValue(origin.left());
    ui->topSpin->setValue(origin.top());
    ui->widthSpin->setValue(origin.width());
    ui->heightSpin->setValue(origin.height());
    m_spinSync = true;
    ui->partTimeList->clear();
    if (WatermarkMaskEdit *current = m_maskEdit->getWatermarkMaskEdit()) {
        // These slices already belong to the rectangle, hence false: passing true would add each
        // of them a second time.
        for (const auto &slice : current->timeSlices())
            addRangeItem(timeOf(slice.first), timeOf(slice.second), false);
    }
    m_maskEdit->update();
}

// For 5 s to 12.5 s the row reads "00:00:05,000-00:00:12,500, Duration:00:00:07,500", with the
// word translated. The times are also stored as data, so a selected row need not be parsed.
void VideoWatermarkRemovePage::setRangeItem(QListWidgetItem *item, const QTime &start, const QTime &end)
{
    item->setText(start.toString(TimeFormat) + QLatin1Char('-') + end.toString(TimeFormat) + QStringLiteral(", ")
                  + tr("Duration:") + QTime(0, 0).addMSecs(start.msecsTo(end)).toString(TimeFormat));
    item->setData(StartRole, start);
    item->setData(EndRole, end);
}

// addToMask is true for a new range and false when the list is refilled from the rectangle. New
// ranges go to the end of both, which keeps row and slice numbers equal.
void VideoWatermarkRemovePage::addRangeItem(const QTime &start, const QTime &end, bool addToMask)
{
    auto *item = new QListWidgetItem;
    setRangeItem(item, start, end);
    ui->partTimeList->addItem(item);
    if (addToMask) {
        if (WatermarkMaskEdit *edit = m_maskEdit->getWatermarkMaskEdit())
            edit->addTimeSlice(start.toString(TimeFormat), end.toString(TimeFormat));
    }
}

// A placeholder gives way to the first rectangle drawn. Once the user sets its position or times
// it counts as a mark and must no longer be replaced.
void VideoWatermarkRemovePage::keepCurrentRect()
{
    if (WatermarkMaskEdit *edit = m_maskEdit->getWatermarkMaskEdit())
        edit->setPlaceholder(false);
}

void VideoWatermarkRemovePage::on_timeAppendButton_clicked()
{
    const QTime start = timeOf(ui->startTimeLineEdit->text());
    const QTime end = timeOf(ui->endTimeLineEdit->text());
    // Equal times are refused too, so a range lasts at least one millisecond.
    if (start.msecsTo(end) > 0) {
        keepCurrentRect();
        addRangeItem(start, end, true);
    } else
        showToastMessage(this, tr("end time must greater than start time"), ToastSize, ToastMs);
}

void VideoWatermarkRemovePage::on_timeModifyButton_clicked()
{
    const QList<QListWidgetItem *> selected = ui->partTimeList->selectedItems();
    if (selected.isEmpty())
        return;
    const QTime start = timeOf(ui->startTimeLineEdit->text());
    const QTime end = timeOf(ui->endTimeLineEdit->text());
    if (start.msecsTo(end) < 1) {
        showToastMessage(this, tr("end time must greater than start time"), ToastSize, ToastMs);
        return;
    }
    // With several rows selected the first in the selection is changed. It keeps its row, which is
    // then the index of the slice to update.
    QListWidgetItem *item = selected.first();
    keepCurrentRect();
    setRangeItem(item, start, end);
    if (WatermarkMaskEdit *edit = m_maskEdit->getWatermarkMaskEdit())
        edit->updateTimeSlice(ui->partTimeList->row(item), start.toString(TimeFormat), end.toString(TimeFormat));
}

void VideoWatermarkRemovePage::on_timeRemoveButton_clicked()
{
    WatermarkMaskEdit *edit = m_maskEdit->getWatermarkMaskEdit();
    const QList<QListWidgetItem *> selected = ui->partTimeList->selectedItems();
    if (selected.isEmpty() || !edit)
        return;
    edit->setPlaceholder(false);
    // The row is looked up afresh for each item, since every removal moves the later ones up. With
    // rows 0 and 2 selected and 0 removed first, the other is found at row 1, and slice 1 is its
    // match. takeItem hands over ownership, so the item is deleted here.
    for (QListWidgetItem *item : selected) {
        const int row = ui->partTimeList->row(item);
        delete ui->partTimeList->takeItem(row);
        edit->delTimeSlice(row);
    }
}

// Clears the list and the rectangle's slices together; the rectangle itself stays, now as a mark
// of the user.
void VideoWatermarkRemovePage::on_timeClearButton_clicked()
{
    ui->partTimeList->clear();
    if (WatermarkMaskEdit *edit = m_maskEdit->getWatermarkMaskEdit()) {
        edit->setPlaceholder(false);
        edit->clearTimeSlices();
    }
}

void VideoWatermarkRemovePage::on_partTimeList_itemSelectionChanged()
{
    const QList<QListWidgetItem *> selected = ui->partTimeList->selectedItems();
    // Clearing the list or the selection leaves the time fields as they were.
    if (selected.isEmpty())
        return;
    const QTime start = selected.first()->data(StartRole).toTime();
    const QTime end = selected.first()->data(EndRole).toTime();
    ui->startTimeLineEdit->setValue(start.isValid() ? start.msecsSinceStartOfDay() : 0);
    ui->endTimeLineEdit->setValue(end.isValid() ? end.msecsSinceStartOfDay() : 0);
}

void VideoWatermarkRemovePage::on_curTimeToStartButton_clicked()
{
    ui->startTimeLineEdit->setValue(int(ui->videoPlayer->currentTime()));
}

void VideoWatermarkRemovePage::on_curTimeToEndButton_clicked()
{
    ui->endTimeLineEdit->setValue(int(ui->videoPlayer->currentTime()));
}

void VideoWatermarkRemovePage::on_seekToStartButton_clicked()
{
    // Seeks to what the field shows now, even if it was not yet added to a range.
    ui->videoPlayer->seek(SubCtx::timeStringToMSecs(ui->startTimeLineEdit->text()));
}

void VideoWatermarkRemovePage::on_seekToEndButton_clicked()
{
    ui->videoPlayer->seek(SubCtx::timeStringToMSecs(ui->endTimeLineEdit->text()));
}

void VideoWatermarkRemovePage::on_browseVideoButton_clicked()
{
    // The dialog starts from the folder of the path in the video field; cancelling gives an empty
    // path and changes nothing.
    const QString start = QFileInfo(ui->videoPathEdit->text()).absolutePath();
    const QString path = QFileDialog::getOpenFileName(this, tr("video file"), start,
                                                      QCoreApplication::translate("Application", "VideoFileFilter"));
    if (!path.isEmpty())
        setVideoPath(path);
}

void VideoWatermarkRemovePage::openFromPlayer()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("video file"));
    if (path.isEmpty())
        return;
    ui->videoPlayer->open(QDir::toNativeSeparators(path));
    setVideoPath(path);
}

// In edit mode Delete removes the current rectangle instead of a character, and returning true
// keeps the key from the field. In play mode the field gets it as usual.
bool VideoWatermarkRemovePage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete
        && m_maskEdit->isVisible()) {
        m_maskEdit->deleteEditRect();
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// A plain QWidget subclass does not draw its style sheet background by itself; drawing PE_Widget
// does it.
void VideoWatermarkRemovePage::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

void VideoWatermarkRemovePage::showEvent(QShowEvent *event)
{
    // A video comes next: the player's library is loaded meanwhile, off the
    // GUI thread, instead of when the first file opens.
    MpvLibrary::loadInBackground();
    QWidget::showEvent(event);
}

// Closing just hides the window: the page lives on with its file, rectangles and ranges, and shows
// them again when reopened.
void VideoWatermarkRemovePage::closeEvent(QCloseEvent *event)
{
    hide();
    event->ignore();
}
