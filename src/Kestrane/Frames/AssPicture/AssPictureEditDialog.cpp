/*
 * Lets the user place a picture and a coloured box over a video frame and turns both into ASS
 * subtitle lines. The controls themselves hold the placement: a box change rebuilds its line at
 * once, while a picture change asks the worker for a text that arrives later in onConverted.
 * Raster decoding and the writing of the SVG preview script run in the thread pool, and serial
 * numbers decide which late result still counts. OK hides the editor, waits for the complete text
 * and emits sendInsertCommand; getTextContent then hands the lines over. Undo restores values with
 * the change handlers muted, then refreshes once.
 */
#include "AssPicture/AssPictureEditDialog.h"
#include "ui_AssPictureEditDialog.h"

#include "AssPicture/ConvertPicToAssEditWidget.h"
#include "AssPicture/PictureEditUndo.h"
#include "AssPicture/PicturePlacementGeometry.h"
#include "Core/FileHelper.h"
#include "Picture/PictureAssText.h"
#include "Picture/RasterToAss.h"
#include "Picture/SvgDeclaredSize.h"
#include "Renderer/PreviewRenderer.h"
#include "Subtitle/AssParser.h"
#include "Widgets/DragDropProxy.h"

#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QKeyEvent>
#include <QListView>
#include <QMimeData>
#include <QPainter>
#include <QShortcut>
#include <QTimer>
#include <QUndoStack>
#include <QtConcurrent>

#include <utility>

namespace Geo = PicturePlacementGeometry;

namespace {

// A raster picture is decoded at most this large: the preview paints it
// scaled into the placement, and the conversion reads only 192 x 144 of it.
const QSize kPreviewDecodeBound(1920, 1920);

// The longest side an SVG may declare: at the smallest zoom (1 %) it still
// fits the placement's 10000 script pixels.
constexpr int MaxSvgSide = 1000000;

} // namespace

// Uses the real converter; the other constructor takes any conversion function and does all the
// setting up.
AssPictureEditDialog::AssPictureEditDialog(QWidget *parent)
    : AssPictureEditDialog(&PictureConversionWorker::convert, parent)
{
}

AssPictureEditDialog::AssPictureEditDialog(PictureConversionWorker::Converter converter, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::AssPictureEditDialog>())
    , m_renderer(std::make_unique<PreviewRenderer>())
    , m_worker(std::make_unique<PictureConversionWorker>(std::move(converter), nullptr))
{
    // setupUi also connects the slots named after a control and its signal, such as
    // on_pushButton_ok_clicked. They appear in no connect call here, so renaming either the
    // control or the slot silently cuts the link.
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    const QString sheet = FileHelper::readFromFile(QStringLiteral(":/qss/picturetoAss_dialog.qss"));
    setStyleSheet(sheet);
    ui->picAssPage->setStyleSheet(sheet);
    setWindowTitle(tr("picture to ass"));
    init();
}

// Pool work may outlast the editor. decodeRaster and previewScript work on copies and touch no
// member, and their watchers are children of the editor, so an unfinished job has nobody left to
// report to.
AssPictureEditDialog::~AssPictureEditDialog()
{
    exitTask();
    // Joined before the members it could still be converting for go.
    m_worker.reset();
}

// The order matters: the edit widget comes first, then the starting values, then the connections,
// then the undo objects, and last the committed values the undo starts from.
void AssPictureEditDialog::init()
{
    // Not in the frame's layout: placeEditWidget keeps it at the script's
    // aspect, so the renderer's frame and the handles agree on both axes.
    m_editWidget = new ConvertPicToAssEditWidget(ui->playFrame);
    m_editWidget->setParentWidget(this);
    // Installed once m_editWidget exists, because a resize of the frame runs placeEditWidget,
    // which uses it.
    ui->playFrame->installEventFilter(this);
    ui->textEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    ui->browsePicturePushButton->setIcon(QIcon(QStringLiteral(":/icons/browse.png")));
    ui->browsePicturePushButton->setIconSize(ui->browsePicturePushButton->size());
    ui->screenShotButton->setIcon(QIcon(QStringLiteral(":/icons/screenshot.png")));
    ui->screenShotButton->setIconSize(QSize(24, 24));
    ui->colorButton_pic->setColor(QColor(200, 200, 200, 100));
    ui->startTimeEdit_pic->setValue(0);
    ui->endTimeEdit_pic->setValue(1000);
    enableBoxControls(false);
    ui->screenShotButton->setToolTip(tr("ScreenShot As Background"));
    ui->renderModeCombo->setView(new QListView(ui->renderModeCombo));
    // setupUi has already connected this combo's slot, and adding the first item moves the index
    // from -1 to 0. Unblocked, that would run refreshAll in the middle of the set-up.
    ui->renderModeCombo->blockSignals(true);
    ui->renderModeCombo->addItem(tr("LibAss"), 0);
    ui->renderModeCombo->addItem(tr("Avisynth"), 1);
    ui->renderModeCombo->blockSignals(false);
    ui->renderModeQuestionButton->setTimeout(10000);
    ui->renderModeQuestionButton->setDescription(
        QCoreApplication::translate("Application", "LibAss and VsfilterMod description"));
    ui->svgPrecisionQuestionButton->setTimeout(10000);
    ui->svgPrecisionQuestionButton->setDescription(QCoreApplication::translate("Application", "1 minimum, 5 maximum"));
    ui->label_rendermode->hide();
    ui->renderModeCombo->hide();
    ui->renderModeQuestionButton->hide();
    ui->messageLabel->hide();
    // These controls take key presses themselves, so eventFilter has to see the undo and redo keys
    // before they do.
    const QList<QWidget *> filtered = {ui->colorButton_pic,         ui->bgleftSpinBox,         ui->bgtopSpinBox,
                                       ui->bgWidthSpinBox,          ui->bgheightSpinBox,       ui->picleftSpinBox,
                                       ui->pictopSpinBox,           ui->transversezoomSpinBox, ui->longitudinalzoomSpinBox,
                                       ui->svgprecisionSpinBox,     ui->startTimeEdit_pic,     ui->endTimeEdit_pic};
    for (QWidget *w : filtered)
        w->installEventFilter(this);
    // Connected only after the starting values are set: the change handlers record through m_undo,
    // which does not exist until two lines further on.
    setupConnect();
    m_undoStack = new QUndoStack(this);
    m_undo = std::make_unique<PictureEditUndo>(this, m_undoStack);
    auto *undoKey = new QShortcut(QKeySequence::Undo, this);
    connect(undoKey, &QShortcut::activated, this, [this]() {
        if (m_undoStack->canUndo())
            m_undoStack->undo();
    });
    auto *redoKey = new QShortcut(QKeySequence::Redo, this);
    connect(redoKey, &QShortcut::activated, this, [this]() {
        if (m_undoStack->canRedo())
            m_undoStack->redo();
    });
    // Gives the undo the values the controls start with, so that the first recorded change has a
    // state to go back to.
    m_undo->setCommittedBackground(backgroundData());
    m_undo->setCommittedPicture(pictureData());
    m_undo->setCommittedTimes(timeData());
    updateBackground();
    updateTextEdit();
}

void AssPictureEditDialog::setupConnect()
{
    // Queued, so a result is handled from the event loop and never inside the request call.
    // requestInsert therefore always has the serial stored in m_insertSerial before onConverted
    // compares it.
    connect(m_worker.get(), &PictureConversionWorker::converted, this, &AssPictureEditDialog::onConverted,
            Qt::QueuedConnection);
    connect(m_renderer.get(), &PreviewRenderer::frameReady, this, &AssPictureEditDialog::onPreviewFrame);
    connect(ui->bgCheckBox, &QCheckBox::clicked, this, &AssPictureEditDialog::onBoxClicked);
    // pressed comes before the check box toggles, so the switch is recorded while isChecked still
    // gives the old state; clicked then brings the new one to onBoxClicked.
    connect(ui->bgCheckBox, &QCheckBox::pressed, this, [this]() { m_undo->recordBackgroundSwitch(); });
    connect(ui->startTimeEdit_pic, &SubtitleTimeEdit::valueChanged, this, &AssPictureEditDialog::onTimeChanged);
    connect(ui->endTimeEdit_pic, &SubtitleTimeEdit::valueChanged, this, &AssPictureEditDialog::onTimeChanged);
    for (QSpinBox *box : {ui->svgprecisionSpinBox, ui->transversezoomSpinBox, ui->longitudinalzoomSpinBox,
                          ui->picleftSpinBox, ui->pictopSpinBox})
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, &AssPictureEditDialog::onPictureChanged);
    for (QSpinBox *box : {ui->bgleftSpinBox, ui->bgtopSpinBox, ui->bgWidthSpinBox, ui->bgheightSpinBox})
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, &AssPictureEditDialog::onBoxChanged);
    connect(ui->colorButton_pic, &ColorButton::colorChanged, this, &AssPictureEditDialog::onBoxChanged);
    m_dropProxy = new DragDropProxy(this);
    m_dropProxy->setProxy(this);
    connect(m_dropProxy, &DragDropProxy::dropTriggered, this, [this](QDropEvent *event) {
        const QList<QUrl> urls = event->mimeData()->urls();
        if (urls.isEmpty())
            return;
        // Only the first of several dropped files is used. An address that is not a local file
        // gives an empty path here.
        choosePictureFile(urls.first().toLocalFile());
    });
}

// A shot that arrives while the editor is hidden is just kept; showEvent draws it later.
void AssPictureEditDialog::setVideoScreenshot(const QImage &image)
{
    m_videoScreenshot = image;
    // The page's shot arrives after the editor has been shown.
    if (isVisible())
        updatePreview();
}

// Keeps the script's styles and info but none of its lines, so the preview shows only what this
// editor generates. Each missing, non-numeric or non-positive side gets its own default: 640
// without a height becomes 640 x 288. The defaults are written back into the info, so the preview
// script carries the same numbers as m_playResX and m_playResY, which compositeImage divides by.
void AssPictureEditDialog::setSubtitleData(const SubCtx::SubtitleData &document)
{
    m_subtitleData = document;
    m_subtitleData.dialogs.clear();
    QMap<QString, QVariant> &info = m_subtitleData.scriptInfo;
    if (info.value(QStringLiteral("PlayResX")).toInt() < 1)
        info.insert(QStringLiteral("PlayResX"), QStringLiteral("384"));
    if (info.value(QStringLiteral("PlayResY")).toInt() < 1)
        info.insert(QStringLiteral("PlayResY"), QStringLiteral("288"));
    m_playResX = info.value(QStringLiteral("PlayResX")).toInt();
    m_playResY = info.value(QStringLiteral("PlayResY")).toInt();
    placeEditWidget();
}

// Centres the largest rectangle of the script's aspect in the frame. A 384 x 288 script in an 800
// x 450 frame gets 600 x 450, placed 100 pixels from the left. The result is at least 1 x 1, even
// while the frame has no size yet.
void AssPictureEditDialog::placeEditWidget()
{
    const QSize room = ui->playFrame->size();
    const QSize fitted = QSize(m_playResX, m_playResY).scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    // A fixed size (the tests') wins over the fit.
    const QSize size = fitted.expandedTo(m_editWidget->minimumSize()).boundedTo(m_editWidget->maximumSize());
    m_editWidget->setGeometry(QRect(QPoint((room.width() - size.width()) / 2, (room.height() - size.height()) / 2),
                                    size));
}

// Hands over the full lines, not the shortened text on show. It also lowers m_textFinal, so
// onConverted accepts results again from here on. With neither box nor picture, the caller's text
// is left as it was.
void AssPictureEditDialog::getTextContent(QString &text)
{
    m_textFinal = false;
    if (m_backgroundText.isEmpty() && m_pictureText.isEmpty())
        return;
    text = m_backgroundText + m_pictureText;
}

// Returns true whatever the text holds; a text without usable lines shows only in what was added
// to dialogs.
bool AssPictureEditDialog::parseNoTextDialogs(const QString &text, QList<SubCtx::SubtitleDialog> &dialogs)
{
    PictureAssText::parseGeneratedDialogs(text, dialogs);
    return true;
}

void AssPictureEditDialog::exitTask()
{
    if (m_worker)
        m_worker->stop();
}

QString AssPictureEditDialog::shownText() const
{
    return ui->textEdit->toPlainText();
}

QString AssPictureEditDialog::problemText() const
{
    return m_problem;
}

// Goes by the last suffix alone, in any case: "a.SVG" counts as SVG, while "a.svg.png" and
// "a.svgz" are loaded as raster pictures.
bool AssPictureEditDialog::isSvgPic(const QString &path)
{
    return QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
}

// ---- choosing a picture ----

void AssPictureEditDialog::on_browsePicturePushButton_clicked()
{
    // The dialog opens in the folder of the current picture; cancelling it gives an empty name and
    // changes nothing.
    const QString folder = QFileInfo(ui->picPathEdit->text()).absolutePath();
    const QString file = QFileDialog::getOpenFileName(this, tr("image file"), folder,
                                                      QCoreApplication::translate("Application", "pictureFileFilter"));
    if (!file.isEmpty())
        choosePictureFile(file);
}

// The way in for the user's own choices, by browsing or dropping, which are recorded for undo.
// AddPicture goes straight to setPicPath instead, so replaying a step records no new one. The
// record has to come first, since setPicPath overwrites the old path it needs.
void AssPictureEditDialog::choosePictureFile(const QString &path)
{
    if (path == m_picturePath)
        return;
    m_undo->recordPictureFile(m_picturePath, path);
    setPicPath(path);
}

void AssPictureEditDialog::setPicPath(const QString &path)
{
    if (path == m_picturePath)
        return;
    // Whatever the old picture still has in flight belongs to it alone.
    m_worker->invalidate();
    setProblem(QString());
    ui->picPathEdit->setText(path);
    m_picturePath = path;
    m_isSvg = isSvgPic(path);
    m_pictureText.clear();
    // The text has changed to nothing, which the preview key must notice. The decode serial has to
    // rise before loadRaster, which captures it; a decode still running for the old picture then
    // no longer matches and is dropped.
    ++m_textGeneration;
    ++m_decodeSerial;
    m_decodePending = false;
    if (m_isSvg)
        loadSvg(path);
    else
        loadRaster(path);
    // For a raster picture updateText sends nothing yet, as m_workingImage stays null until
    // takeRaster. This round then only takes the old text and picture off the screen. For an SVG
    // it starts the conversion.
    updateText();
    updateTextEdit();
    updatePreview();
}

void AssPictureEditDialog::loadSvg(const QString &path)
{
    m_svgPath = path;
    QString error;
    // Our own reader, so nothing rasterises the picture or opens what it names.
    const QSizeF size = svgDeclaredSize(path, &error);
    if (!error.isEmpty()) {
        setProblem(tr("The SVG file could not be read: %1").arg(error));
        m_svgWidth = m_svgHeight = 0;
        return;
    }
    // The placement works in whole pixels: a side it cannot hold has no
    // handles to drag and no rectangle to draw.
    if (size.width() > MaxSvgSide || size.height() > MaxSvgSide) {
        // With the path empty, updateText requests nothing and isHasImage is false, so the picture
        // can be neither converted nor dragged.
        m_svgPath.clear();
        m_svgWidth = m_svgHeight = 0;
        setProblem(tr("The SVG picture declares %1 x %2 pixels, more than the %3 pixels a side this editor places.")
                       .arg(QString::number(size.width(), 'g', 15))
                       .arg(QString::number(size.height(), 'g', 15))
                       .arg(MaxSvgSide));
        return;
    }
    // Fractions are cut off: a declared width of 100.7 is placed as 100.
    m_svgWidth = int(size.width());
    m_svgHeight = int(size.height());
}

// Runs in the thread pool, so it reports through its result alone. A null source marks failure,
// with the reason in error and detail; applyRaster turns these into the message.
AssPictureEditDialog::DecodedRaster AssPictureEditDialog::decodeRaster(const QString &path)
{
    DecodedRaster decoded;
    QSize declared;
    const QImage image =
        RasterToAss::readPicture(path, kPreviewDecodeBound, &decoded.error, &decoded.detail, &declared);
    decoded.declared = declared;
    if (image.isNull())
        return decoded;
    decoded.source = image;
    // The size the file declares, not that of the decoded pixels: a 4000 x 3000 picture keeps that
    // size although its preview image is held within 1920 x 1920. If the file declares none, the
    // decoded size stands in.
    decoded.sourceSize = declared.isValid() ? declared : image.size();
    // The working size follows the file's own size, as if it had been
    // decoded whole.
    const QSize working = RasterToAss::workingSize(decoded.sourceSize);
    const QImage fitted =
        image.size() == working ? image : image.scaled(working, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    decoded.working = fitted.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return decoded;
}

void AssPictureEditDialog::loadRaster(const QString &path)
{
    m_svgPath.clear();
    m_svgWidth = m_svgHeight = 0;
    // No trace of the previous picture may stay while this one decodes, nor
    // when it fails: OK would insert it under the new name.
    m_sourceImage = QImage();
    m_workingImage = QImage();
    m_sourceSize = QSize();
    // A picture of tens of megapixels takes the better part of a second to
    // decode: the pool does it, and only the latest choice's picture is taken.
    const quint64 serial = m_decodeSerial;
    m_decodePending = true;
    auto *watcher = new QFutureWatcher<DecodedRaster>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, serial]() {
        watcher->deleteLater();
        // Another picture, or clearing this one, has raised m_decodeSerial meanwhile; the result
        // is then thrown away without touching any member.
        if (serial == m_decodeSerial)
            takeRaster(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(&AssPictureEditDialog::decodeRaster, path));
}

// Ends the wait that on_pushButton_ok_clicked may have started. The flag is cleared as it is read,
// so a later decode does not insert by itself. If the decode failed, requestInsert finds no
// picture and finishes with the box line alone.
void AssPictureEditDialog::takeRaster(const DecodedRaster &decoded)
{
    m_decodePending = false;
    applyRaster(decoded);
    if (std::exchange(m_insertAfterDecode, false))
        requestInsert();
}

void AssPictureEditDialog::applyRaster(const DecodedRaster &decoded)
{
    if (decoded.source.isNull()) {
        // The bound is written out in the text: Chinese counts it in ten
        // thousands, English in millions.
        static_assert(RasterToAss::MaxSourcePixels == 40000000, "the message names the bound");
        if (decoded.error == RasterToAss::ReadError::TooLarge)
            setProblem(tr("The picture is %1 x %2 pixels, more than the 40 million pixels this editor reads.")
                           .arg(decoded.declared.width())
                           .arg(decoded.declared.height()));
        else if (decoded.detail.isEmpty())
            setProblem(tr("The picture file could not be read."));
        else
            setProblem(tr("The picture file could not be read: %1").arg(decoded.detail));
        // loadRaster has already emptied the images, so this draws the background and the box
        // without a picture.
        updatePreview();
        return;
    }
    // The three belong together: the source is painted in the preview, its declared size sets the
    // placement, and the working image is what the converter gets.
    m_sourceImage = decoded.source;
    m_sourceSize = decoded.sourceSize;
    m_workingImage = decoded.working;
    updateText();
    updateTextEdit();
    updatePreview();
}

// Brings the editor back to having no picture. Raising the serials and invalidating the worker
// keeps a running decode or conversion from bringing the old picture back. Nothing is redrawn
// here; the caller does that.
void AssPictureEditDialog::clearPicture()
{
    m_worker->invalidate();
    ++m_decodeSerial;
    m_decodePending = false;
    m_isSvg = false;
    m_svgPath.clear();
    m_picturePath.clear();
    m_svgWidth = m_svgHeight = 0;
    m_sourceImage = QImage();
    m_workingImage = QImage();
    m_sourceSize = QSize();
    ui->picPathEdit->clear();
    m_pictureText.clear();
    ++m_textGeneration;
    setProblem(QString());
}

void AssPictureEditDialog::setProblem(const QString &text)
{
    m_problem = text;
    ui->messageLabel->setText(text);
    ui->messageLabel->setVisible(!text.isEmpty());
}

// ---- texts ----

quint64 AssPictureEditDialog::updateText(bool complete)
{
    // Packs the current control values into a request for the worker and returns its serial, or 0
    // when there is nothing to convert. requestInsert relies on that 0 to finish without waiting.
    // The text itself is not changed here; that happens in onConverted.
    PictureRequest request;
    request.complete = complete;
    request.params.scaleX = ui->transversezoomSpinBox->value();
    request.params.scaleY = ui->longitudinalzoomSpinBox->value();
    request.params.left = ui->picleftSpinBox->value();
    request.params.top = ui->pictopSpinBox->value();
    request.params.startMs = ui->startTimeEdit_pic->value();
    request.params.endMs = ui->endTimeEdit_pic->value();
    if (m_isSvg) {
        // The file is looked up again at each request, so an SVG deleted after it was chosen
        // counts as nothing to convert.
        if (m_svgPath.isEmpty() || !QFileInfo(m_svgPath).isFile())
            return 0;
        request.kind = PictureRequest::Svg;
        request.svgPath = m_svgPath;
        request.precision = ui->svgprecisionSpinBox->value();
        request.posX = request.params.left;
        request.posY = request.params.top;
    } else {
        if (m_workingImage.isNull())
            return 0;
        request.kind = PictureRequest::Raster;
        request.image = m_workingImage;
    }
    return m_worker->request(request);
}

void AssPictureEditDialog::onConverted(const PictureResult &result)
{
    // Queued: a newer request, a new picture or another kind may have come
    // since this one was converted.
    if (result.serial != m_worker->latestSerial())
        return;
    if (result.kind != (m_isSvg ? PictureRequest::Svg : PictureRequest::Raster))
        return;
    // The final text has been announced but not fetched yet; a late result must not replace it
    // before getTextContent runs.
    if (m_textFinal)
        return;
    m_pictureText = result.text;
    ++m_textGeneration;
    if (!result.messages.isEmpty())
        setProblem(tr("The SVG converter reported: %1").arg(result.messages.join(QLatin1Char('\n'))));
    updateTextEdit();
    // Only the SVG preview is rendered from the text. A raster picture is painted from its own
    // pixels in compositeImage, so its new text changes nothing on screen.
    if (m_isSvg)
        updatePreview();
    if (result.serial == m_insertSerial) {
        m_insertSerial = 0;
        // Set before the signal, because a directly connected receiver may call getTextContent,
        // which lowers it again. Set afterwards, it would stay up and block all later results.
        m_textFinal = true;
        emit sendInsertCommand();
    }
}

// Builds the box line on the spot, or empties it when the box is off. It leaves m_textGeneration
// alone, since the preview key compares this line itself.
void AssPictureEditDialog::updateBackground()
{
    if (!ui->bgCheckBox->isChecked()) {
        m_backgroundText.clear();
        return;
    }
    m_backgroundText = PictureAssText::backgroundLine(
        ui->bgleftSpinBox->value(), ui->bgtopSpinBox->value(), ui->bgWidthSpinBox->value(),
        ui->bgheightSpinBox->value(), ui->colorButton_pic->color(), ui->startTimeEdit_pic->value(),
        ui->endTimeEdit_pic->value());
}

// Shows a version of both lines made for viewing; the full strings stay in the members. An
// unchanged text is not set again, because setPlainText would reset the cursor and the scroll
// position.
void AssPictureEditDialog::updateTextEdit()
{
    const QString text = PictureAssText::viewText(m_backgroundText, m_pictureText, tr("omission"));
    if (text == m_shownText)
        return;
    m_shownText = text;
    ui->textEdit->setPlainText(text);
}

// ---- preview ----

void AssPictureEditDialog::updatePreview()
{
    // A raster picture is painted directly and at once. Clearing the key as well makes the next
    // SVG draw anew even if its values equal those of the last one.
    if (!m_isSvg) {
        m_previewId = 0; // a late SVG frame no longer belongs here
        m_previewKey = PreviewKey();
        m_editWidget->setBackground(compositeImage());
        return;
    }
    PreviewKey key;
    key.textGeneration = m_textGeneration;
    key.background = m_backgroundText;
    key.frameSize = widgetSize();
    // The moment halfway between start and end, in seconds: 0 and 1000 ms give 0.5. Both lines
    // carry these times, so both are on show then.
    key.seconds = (ui->startTimeEdit_pic->value() + ui->endTimeEdit_pic->value()) / 2000.0;
    key.screenshot = m_videoScreenshot.cacheKey();
    // A drag step changes the values long before their text arrives; the
    // frame changes only with what it shows.
    if (key == m_previewKey)
        return;
    // Remembered when the frame is asked for, not when it arrives, so repeated calls with the same
    // values start one job only.
    m_previewKey = key;
    // The script of thousands of lines is written in the thread pool, so a
    // large picture never holds up the window.
    const quint64 serial = ++m_scriptSerial;
    auto *watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, serial, key]() {
        watcher->deleteLater();
        if (serial != m_scriptSerial || !m_isSvg)
            return; // a newer preview was asked for meanwhile
        PreviewRenderer::Job job;
        job.script = watcher->result();
        job.frameSize = key.frameSize;
        job.seconds = key.seconds;
        job.background = m_videoScreenshot;
        // From here on only the frame with this id is accepted by onPreviewFrame; frames of
        // earlier requests are ignored.
        m_previewId = m_renderer->request(job);
    });
    // The events are joined here, on the GUI thread: handed over as a sum,
    // QtConcurrent would keep the unevaluated sum, which refers to this
    // editor's own strings and is read in the pool, where the editor may
    // already be gone or changing them.
    const QString events = m_backgroundText + m_pictureText;
    // QtConcurrent::run copies its arguments, so previewScript gets a document of its own and
    // later changes to m_subtitleData do not reach it.
    watcher->setFuture(QtConcurrent::run(&AssPictureEditDialog::previewScript, m_subtitleData, events));
}

// Builds a complete ASS script from the kept styles and info plus the generated lines, whatever
// format the document came in. Runs in the thread pool on its own copy, which it is free to
// change.
QString AssPictureEditDialog::previewScript(SubCtx::SubtitleData document, const QString &events)
{
    document.type = SubCtx::Ass;
    document.dialogs.clear();
    PictureAssText::parseGeneratedDialogs(events, document.dialogs);
    QString script;
    AssParser().output(document, script);
    return script;
}

void AssPictureEditDialog::onPreviewFrame(const QImage &frame, quint64 id)
{
    if (id != m_previewId || !m_isSvg)
        return;
    m_editWidget->setBackground(frame);
}

// Paints the raster preview from the bottom up: the screenshot or a chequered pattern, then the
// box, then the picture. The result has the edit widget's size in pixels.
QImage AssPictureEditDialog::compositeImage() const
{
    const QSize size = widgetSize();
    const double sx = double(size.width()) / m_playResX, sy = double(size.height()) / m_playResY;
    QImage base;
    if (!m_videoScreenshot.isNull()) {
        base = m_videoScreenshot.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   .convertToFormat(QImage::Format_ARGB32);
    } else {
        base = QImage(size, QImage::Format_ARGB32);
        for (int y = 0; y < size.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(base.scanLine(y));
            // Squares of 32 pixels: at x = 40, y = 0 the bit is set and the pixel is light; at x =
            // 40, y = 40 the bits cancel and it is dark.
            for (int x = 0; x < size.width(); ++x)
                line[x] = ((x ^ y) & 32) ? qRgb(192, 192, 192) : qRgb(128, 128, 128);
        }
    }
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, base);
    if (ui->bgCheckBox->isChecked())
        painter.fillRect(getBackgroundRect(), ui->colorButton_pic->color());
    if (!m_sourceImage.isNull()) {
        const QSizeF fitted = Geo::fittedRasterSize(m_sourceSize);
        // Positions scale per axis, but both sides scale by sy, so the picture keeps its
        // proportions if the axes differ a little. With a 768 x 576 widget for a 384 x 288 script
        // both factors are 2: left 10 lands at pixel 20, and a fitted width of 100 at 50 % becomes
        // 100 pixels.
        const QRectF target(int(ui->picleftSpinBox->value() * sx), int(ui->pictopSpinBox->value() * sy),
                            ui->transversezoomSpinBox->value() / 100.0 * fitted.width() * sy,
                            ui->longitudinalzoomSpinBox->value() / 100.0 * fitted.height() * sy);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_sourceImage);
    }
    return canvas;
}

// The texts come before the preview, because updatePreview compares the box line and the text
// generation to decide whether to draw.
void AssPictureEditDialog::refreshAll()
{
    updateBackground();
    updateText();
    updateTextEdit();
    updatePreview();
}

void AssPictureEditDialog::on_renderModeCombo_currentIndexChanged(int)
{
    // One renderer serves both entries; the list stays hidden.
    refreshAll();
}

void AssPictureEditDialog::on_screenShotButton_clicked()
{
    emit tryScreenShot();
    // setVideoScreenshot already redraws when a shot arrives in a visible editor; this is one more
    // redraw after half a second. For an SVG with nothing new the key matches and it does no work.
    QTimer::singleShot(500, this, &AssPictureEditDialog::updatePreview);
}

void AssPictureEditDialog::showEvent(QShowEvent *event)
{
    updatePreview();
    QDialog::showEvent(event);
}

void AssPictureEditDialog::resizeEvent(QResizeEvent *event)
{
    refreshAll();
    QDialog::resizeEvent(event);
}

void AssPictureEditDialog::on_pushButton_ok_clicked()
{
    hide();
    updateBackground();
    // If an earlier insert was announced but its text never fetched, the flag would still be up,
    // and onConverted would drop the text this insert waits for.
    m_textFinal = false;
    // A picture still decoding is waited for: its complete text is what the
    // user chose.
    if (m_decodePending) {
        m_insertAfterDecode = true;
        return;
    }
    requestInsert();
}

// Asks for the complete text and keeps its serial; onConverted emits sendInsertCommand when the
// result with that serial arrives.
void AssPictureEditDialog::requestInsert()
{
    // The complete text is built on the worker like every other; the insert
    // waits for it. Without a picture the box line alone is final now.
    m_insertSerial = updateText(true);
    if (m_insertSerial == 0) {
        m_textFinal = true;
        emit sendInsertCommand();
    }
}

// Only hides the editor: the picture, the control values and the undo steps are still there when
// it is shown again.
void AssPictureEditDialog::on_pushButton_cancel_clicked()
{
    hide();
}

// ---- control changes ----

void AssPictureEditDialog::onPictureChanged()
{
    // Lowered while code sets several boxes in a row. Otherwise each setValue would start a
    // conversion with half of the new values.
    if (m_pictureLive) {
        updateText();
        updateTextEdit();
        updatePreview();
    }
    // Separate from the refresh: drags, key moves and undo lower this flag so that their
    // intermediate values do not become undo steps.
    if (m_recordUndo)
        m_undo->recordPicture(pictureData());
}

void AssPictureEditDialog::onBoxChanged()
{
    if (m_backgroundLive) {
        updateBackground();
        updateTextEdit();
        updatePreview();
    }
    if (m_recordUndo)
        m_undo->recordBackground(backgroundData());
}

void AssPictureEditDialog::onTimeChanged()
{
    // The times appear in both lines, so both are rebuilt. They have no flag of their own:
    // m_pictureLive mutes them too, which updateBackgroundAndPictureParam relies on.
    if (m_pictureLive) {
        updateBackground();
        updateText();
        updateTextEdit();
        updatePreview();
    }
    if (m_recordUndo)
        m_undo->recordTimes(timeData());
}

// Runs for the user's clicks only, as setChecked does not emit clicked. AddBackground therefore
// repeats these steps itself.
void AssPictureEditDialog::onBoxClicked(bool on)
{
    enableBoxControls(on);
    updateBackground();
    updateTextEdit();
    updatePreview();
}

void AssPictureEditDialog::enableBoxControls(bool on)
{
    for (QWidget *w : {static_cast<QWidget *>(ui->colorButton_pic), static_cast<QWidget *>(ui->bgleftSpinBox),
                       static_cast<QWidget *>(ui->bgtopSpinBox), static_cast<QWidget *>(ui->bgWidthSpinBox),
                       static_cast<QWidget *>(ui->bgheightSpinBox)})
        w->setEnabled(on);
}

// This and the two methods below read the controls into the snapshots the undo keeps; the
// update...Param methods write such snapshots back.
AssPictureCommand_PictureData AssPictureEditDialog::pictureData() const
{
    AssPictureCommand_PictureData d;
    d.precision = ui->svgprecisionSpinBox->value();
    d.horizontalZoom = ui->transversezoomSpinBox->value();
    d.verticalZoom = ui->longitudinalzoomSpinBox->value();
    d.left = ui->picleftSpinBox->value();
    d.top = ui->pictopSpinBox->value();
    return d;
}

AssPictureCommand_BackgroundData AssPictureEditDialog::backgroundData() const
{
    AssPictureCommand_BackgroundData d;
    d.rect = QRect(ui->bgleftSpinBox->value(), ui->bgtopSpinBox->value(), ui->bgWidthSpinBox->value(),
                   ui->bgheightSpinBox->value());
    d.color = ui->colorButton_pic->color();
    return d;
}

AssPictureCommand_BackgroundAndPictureData AssPictureEditDialog::timeData() const
{
    AssPictureCommand_BackgroundAndPictureData d;
    d.startTime = ui->startTimeEdit_pic->value();
    d.endTime = ui->endTimeEdit_pic->value();
    return d;
}

// ---- keys ----

bool AssPictureEditDialog::event(QEvent *event)
{
    // The arrow keys act on the picture or the box under the mouse, if there is one. m_nudge calls
    // moveByKeys for each move and recordNudge when a step is to be recorded; keys it does not
    // handle go on to the dialog.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const bool handled = m_nudge.handleEvent(
            event, m_editWidget->isHoverPicture(), isHasImage(), m_editWidget->isHoverBackground(),
            isHasBackground(), [this](const PictureNudgeKeys::Nudge &nudge) { moveByKeys(nudge); },
            [this](PictureNudgeKeys::Target target) { recordNudge(target); });
        if (handled)
            return true;
    }
    return QDialog::event(event);
}

bool AssPictureEditDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->playFrame) {
        if (event->type() == QEvent::Resize)
            placeEditWidget();
        return QDialog::eventFilter(watched, event);
    }
    // A text field claims the undo key ahead of the window's shortcut, so it arrives here as a
    // plain key press. It is swallowed even with nothing to undo; let through, it would undo
    // typing inside the field.
    if (event->type() == QEvent::KeyPress) {
        const auto key = PictureNudgeKeys::undoKey(static_cast<QKeyEvent *>(event));
        if (key != PictureNudgeKeys::NoUndoKey) {
            // The control's own undo would fight the editor's.
            if (key == PictureNudgeKeys::UndoPress && m_undoStack->canUndo())
                m_undoStack->undo();
            else if (key == PictureNudgeKeys::RedoPress && m_undoStack->canRedo())
                m_undoStack->redo();
            event->accept();
            return true;
        }
    }
    if ((watched == ui->startTimeEdit_pic || watched == ui->endTimeEdit_pic)
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        // The time edits keep their arrows: they step the field under the cursor.
        static_cast<QObject *>(watched)->event(event);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Moves the target by the step in script pixels. All flags are down while the two boxes change, so
// the handlers stay quiet and a diagonal move is refreshed once instead of twice. Each spin box
// holds the value within its own range.
void AssPictureEditDialog::moveByKeys(const PictureNudgeKeys::Nudge &nudge)
{
    m_pictureLive = m_backgroundLive = m_recordUndo = false;
    QSpinBox *horizontal = nullptr, *vertical = nullptr;
    if (nudge.target == PictureNudgeKeys::Picture) {
        horizontal = ui->picleftSpinBox;
        vertical = ui->pictopSpinBox;
    } else if (nudge.target == PictureNudgeKeys::Box) {
        horizontal = ui->bgleftSpinBox;
        vertical = ui->bgtopSpinBox;
    }
    if (horizontal) {
        horizontal->setValue(horizontal->value() + nudge.dx);
        vertical->setValue(vertical->value() + nudge.dy);
    }
    m_pictureLive = m_backgroundLive = m_recordUndo = true;
    if (nudge.target == PictureNudgeKeys::Picture)
        updateText();
    else if (nudge.target == PictureNudgeKeys::Box)
        updateBackground();
    if (nudge.target != PictureNudgeKeys::Nothing)
        updateTextEdit();
    updatePreview();
}

// Records where the target stands now as one undo step, since moveByKeys recorded none of the
// moves leading there.
void AssPictureEditDialog::recordNudge(PictureNudgeKeys::Target target)
{
    if (target == PictureNudgeKeys::Picture)
        m_undo->recordPicture(pictureData());
    else if (target == PictureNudgeKeys::Box)
        m_undo->recordBackground(backgroundData());
}

// ---- placement ----

QSize AssPictureEditDialog::widgetSize() const
{
    return m_editWidget->size();
}

// The size at 100 % zoom, in script pixels. An SVG uses its declared size as it is, a raster
// picture its declared size fitted by Geo.
QSizeF AssPictureEditDialog::pictureBaseSize() const
{
    if (m_isSvg)
        return QSizeF(m_svgWidth, m_svgHeight);
    return Geo::fittedRasterSize(m_sourceSize);
}

bool AssPictureEditDialog::isHasImage() const
{
    // What was loaded, not merely a path: a file that failed to load has
    // nothing to place.
    return m_isSvg ? !m_svgPath.isEmpty() : !m_sourceImage.isNull();
}

bool AssPictureEditDialog::isHasBackground() const
{
    return ui->bgCheckBox->isChecked();
}

// Worked out from the controls on each call and stored nowhere, so it cannot lag behind them. The
// result is in the edit widget's pixels, like the points isOnImage is given.
QRect AssPictureEditDialog::getImageRect() const
{
    const AssPictureCommand_PictureData d = pictureData();
    return Geo::imageRect({d.left, d.top, d.horizontalZoom, d.verticalZoom}, pictureBaseSize(), widgetSize(),
                          playRes());
}

QRect AssPictureEditDialog::getBackgroundRect() const
{
    return Geo::boxRect({ui->bgleftSpinBox->value(), ui->bgtopSpinBox->value(), ui->bgWidthSpinBox->value(),
                         ui->bgheightSpinBox->value()},
                        widgetSize(), playRes());
}

bool AssPictureEditDialog::isOnImage(const QPoint &p) const
{
    return isHasImage() && Geo::isNear(getImageRect(), p);
}

bool AssPictureEditDialog::isOnBackground(const QPoint &p) const
{
    return isHasBackground() && Geo::isNear(getBackgroundRect(), p);
}

// The reverse of getImageRect: turns a rectangle in widget pixels into control values. It records
// no undo step; updatePictureOperator does that separately, so a whole drag can count as one.
void AssPictureEditDialog::updateImageRect(const QRect &r)
{
    m_pictureLive = m_recordUndo = false;
    const QSize base = m_isSvg ? QSize(m_svgWidth, m_svgHeight) : m_workingImage.size();
    Geo::PictureValues v = Geo::pictureFromRect(r, base, widgetSize(), playRes());
    // A widget pixel spans more than one script pixel, so a side read back
    // from pixels comes out a little off: a side the drag did not change
    // keeps its value, or merely moving a picture would shrink it.
    const QRect now = getImageRect();
    if (r.left() == now.left())
        v.left = ui->picleftSpinBox->value();
    if (r.top() == now.top())
        v.top = ui->pictopSpinBox->value();
    if (r.width() == now.width())
        v.horizontalScale = ui->transversezoomSpinBox->value();
    if (r.height() == now.height())
        v.verticalScale = ui->longitudinalzoomSpinBox->value();
    ui->picleftSpinBox->setValue(v.left);
    ui->pictopSpinBox->setValue(v.top);
    ui->transversezoomSpinBox->setValue(v.horizontalScale);
    ui->longitudinalzoomSpinBox->setValue(v.verticalScale);
    m_pictureLive = m_recordUndo = true;
    updateText();
    updateTextEdit();
    updatePreview();
}

// Does for the box what updateImageRect does for the picture; updateBackgroundOperator records the
// step. The box line is built at once, so no worker is involved.
void AssPictureEditDialog::updateBackgroundRect(const QRect &r)
{
    m_backgroundLive = m_recordUndo = false;
    Geo::BoxValues v = Geo::boxFromRect(r, widgetSize(), playRes());
    // As for the picture: what the drag did not change keeps its value.
    const QRect now = getBackgroundRect();
    if (r.left() == now.left())
        v.left = ui->bgleftSpinBox->value();
    if (r.top() == now.top())
        v.top = ui->bgtopSpinBox->value();
    if (r.width() == now.width())
        v.width = ui->bgWidthSpinBox->value();
    if (r.height() == now.height())
        v.height = ui->bgheightSpinBox->value();
    ui->bgleftSpinBox->setValue(v.left);
    ui->bgtopSpinBox->setValue(v.top);
    ui->bgWidthSpinBox->setValue(v.width);
    ui->bgheightSpinBox->setValue(v.height);
    m_backgroundLive = m_recordUndo = true;
    updateBackground();
    updateTextEdit();
    updatePreview();
}

void AssPictureEditDialog::updatePictureOperator()
{
    m_undo->recordPicture(pictureData());
}

void AssPictureEditDialog::updateBackgroundOperator()
{
    m_undo->recordBackground(backgroundData());
}

// ---- undo callbacks ----

bool AssPictureEditDialog::isAddBackground()
{
    return ui->bgCheckBox->isChecked();
}

// Switches the box on or off from code, with the same effect as a click but without recording a
// switch.
void AssPictureEditDialog::AddBackground(bool on)
{
    ui->bgCheckBox->setChecked(on);
    enableBoxControls(on);
    updateBackground();
    updateTextEdit();
    updatePreview();
}

// An empty path stands for no picture, as before the first choice. setPicPath refreshes everything
// itself, whereas clearPicture does not, so the empty case has to do it here.
void AssPictureEditDialog::AddPicture(const QString &path)
{
    if (!path.isEmpty()) {
        setPicPath(path);
        return;
    }
    clearPicture();
    updateBackground();
    updateTextEdit();
    updatePreview();
}

// Puts a box snapshot back. The flags keep the five setters from refreshing one by one and from
// recording the restored values as a new change; a single refresh follows.
void AssPictureEditDialog::updateBackgroundParam(const AssPictureCommand_BackgroundData &snapshot)
{
    m_recordUndo = m_backgroundLive = false;
    ui->colorButton_pic->setColor(snapshot.color);
    ui->bgleftSpinBox->setValue(snapshot.rect.left());
    ui->bgtopSpinBox->setValue(snapshot.rect.top());
    ui->bgWidthSpinBox->setValue(snapshot.rect.width());
    ui->bgheightSpinBox->setValue(snapshot.rect.height());
    m_recordUndo = m_backgroundLive = true;
    // The undo now compares the next change with the restored values, not with those that were
    // just replaced.
    m_undo->setCommittedBackground(snapshot);
    updateBackground();
    updateTextEdit();
    updatePreview();
}

// Puts a picture snapshot back in the same way. The text is converted again rather than kept with
// the snapshot, so it follows once the worker is done.
void AssPictureEditDialog::updatePictureParam(const AssPictureCommand_PictureData &snapshot)
{
    m_recordUndo = m_pictureLive = false;
    ui->picleftSpinBox->setValue(snapshot.left);
    ui->pictopSpinBox->setValue(snapshot.top);
    ui->transversezoomSpinBox->setValue(snapshot.horizontalZoom);
    ui->longitudinalzoomSpinBox->setValue(snapshot.verticalZoom);
    ui->svgprecisionSpinBox->setValue(snapshot.precision);
    m_recordUndo = m_pictureLive = true;
    m_undo->setCommittedPicture(snapshot);
    updateText();
    updateTextEdit();
    updatePreview();
}

// Puts both times back. Lowering m_pictureLive is enough to mute onTimeChanged, and since both
// lines hold the times, both are rebuilt afterwards.
void AssPictureEditDialog::updateBackgroundAndPictureParam(const AssPictureCommand_BackgroundAndPictureData &snapshot)
{
    m_recordUndo = m_pictureLive = false;
    ui->startTimeEdit_pic->setValue(snapshot.startTime);
    ui->endTimeEdit_pic->setValue(snapshot.endTime);
    m_recordUndo = m_pictureLive = true;
    m_undo->setCommittedTimes(snapshot);
    updateBackground();
    updateText();
    updateTextEdit();
    updatePreview();
}
