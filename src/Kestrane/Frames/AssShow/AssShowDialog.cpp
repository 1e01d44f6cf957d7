/*
 * Edits one subtitle line of the host's model beside a rendered frame of it. Edits of the text,
 * tags and margins end in commitLine on the host, marked with m_gesture so that the commits of one
 * gesture can be told from the next. Model changes return through onModelChanged, which refreshes
 * the widgets unless m_committing marks them as the dialog's own. The line is held by m_rowId and
 * looked up anew for each use, because row numbers shift. Frames are requested by a delayed task,
 * and only the answer to the latest request is shown.
 */
#include "AssShowDialog.h"
#include "ui_AssShowDialog.h"

#include "AssShowHost.h"
#include "AssShow/GLWidget.h"
#include "Core/DelayTask.h"
#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "Renderer/PreviewRenderer.h"
#include "SubtitleEditPage/Editing/PageCurrentRow.h"
#include "Subtitle/AssTagModel.h"
#include "SubtitleModelBase.h"
#include "Widgets/MessageWidget.h"

#include <QCoreApplication>
#include <QFontDialog>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTimer>

#include <cmath>

namespace {

constexpr int kFrameDelayMs = 100;
constexpr int kScreenShotDelayMs = 500;
const QSize kToastSize(200, 80);
constexpr int kToastMs = 3000;

// The arrow keys' step in script pixels: Alt before Shift, doubled while
// the key repeats.
float nudgeStep(Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    float step = 0.1f;
    if (modifiers & Qt::AltModifier)
        step = 0.5f;
    else if (modifiers & Qt::ShiftModifier)
        step = 0.2f;
    // With no modifier a press moves 0.1 and a repeat 0.2; with Alt it is 0.5 and 1.0.
    return autoRepeat ? step * 2 : step;
}

// Two upper-case digits for 0 to 255, so 10 gives 0A. The padding matters to applyColour, which
// joins three of them into a number of fixed length.
QString hexByte(int value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

AssShowDialog::AssShowDialog(AssShowHost *host, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::AssShowDialog>()), m_host(host),
      m_frameTask(new DelayTask(DelayTask::Trailing, this))
{
    const QString styleSheet = FileHelper::readFromFile(QStringLiteral(":/qss/ass_dialog.qss"));
    setStyleSheet(styleSheet);
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    ui->scrollAreaWidgetContents->setStyleSheet(styleSheet);
    ui->frame_2->setStyleSheet(styleSheet);
    // eventFilter takes the nudge keys from the overlay and the clicks from the slider, and it
    // ends a gesture at a release or a lost focus. A spin box missing from this list would keep
    // its gesture open until something else ended it.
    ui->textEdit->installEventFilter(this);
    ui->horizontalSlider->installEventFilter(this);
    ui->openGLWidget->installEventFilter(this);
    for (QWidget *spin : {static_cast<QWidget *>(ui->bordSpinBox), static_cast<QWidget *>(ui->shadSpinBox),
                          static_cast<QWidget *>(ui->blurSpinBox), static_cast<QWidget *>(ui->marginLSpinBox),
                          static_cast<QWidget *>(ui->marginRSpinBox), static_cast<QWidget *>(ui->marginVSpinBox)})
        spin->installEventFilter(this);
    ui->pictureButton->hide();
    for (ColorButton *button : {ui->oneColorButton, ui->twoColorButton, ui->threeColorButton, ui->fourColorButton})
        button->setColor(Qt::white);
    m_frameTask->setDelayTime(kFrameDelayMs);

    ui->renderModeCombo->setView(new QListView(ui->renderModeCombo));
    ui->renderModeCombo->addItem(tr("LibAss"), 0);
    ui->renderModeCombo->addItem(tr("Avisynth"), 1);
    ui->renderModeQuestionButton->setTimeout(10000);
    ui->renderModeQuestionButton->setDescription(
        QCoreApplication::translate("Application", "LibAss and VsfilterMod description"));
    // The editor renders through one plug-in only.
    ui->renderModeFrame->hide();

    setupConnect();
    setupToolTips();
    // The renderer belongs to the host and may be absent; the line can then still be edited, and
    // sendFrameRequest returns early. The connection is made only here, so the host needs its
    // renderer before it creates this dialog for frames to arrive.
    if (PreviewRenderer *renderer = m_host->frameRenderer())
        connect(renderer, &PreviewRenderer::frameReady, this, &AssShowDialog::onFrameReady);
}

AssShowDialog::~AssShowDialog() = default;

// The strings are also the keys of their translations, spaces and full stops included, so a
// changed one loses its translation until the translation files follow.
void AssShowDialog::setupToolTips()
{
    ui->crossButton->setToolTip(tr("double click to locate"));
    ui->dragButton->setToolTip(tr("drag rect to locate"));
    ui->rotatezButton->setToolTip(tr("rotate by z axis"));
    ui->rotatexyButton->setToolTip(tr("rotate by xy panel"));
    ui->scaleButton->setToolTip(tr("scale x and y axis"));
    ui->boldButton->setToolTip(tr("bold font"));
    ui->italicButton->setToolTip(tr("italic font"));
    ui->underlineButton->setToolTip(tr("underline font"));
    ui->strikeoutButton->setToolTip(tr("strikeout font"));
    ui->blurButton->setToolTip(tr("blur edge"));
    ui->fontsButton->setToolTip(tr("font setting"));
    ui->oneColorButton->setToolTip(tr("PrimaryColour"));
    ui->twoColorButton->setToolTip(tr("SecondaryColour."));
    ui->threeColorButton->setToolTip(tr("OutlineColor "));
    ui->fourColorButton->setToolTip(tr("BackColour"));
    ui->pictureButton->setToolTip(tr("Image to ASS"));
    ui->playPauseAssButton->setToolTip(tr("Play/Pause"));
    ui->prevButton->setToolTip(tr("Prev Dialog"));
    ui->nextButton->setToolTip(tr("Next Dialog"));
    ui->screenShotButton->setToolTip(tr("ScreenShot As Background"));
}

void AssShowDialog::setupConnect()
{
    // textChanged fires for programmatic writes too, which m_settingText filters out. The empty
    // tag asks updateCurrentRow to commit the box as it stands, and typing shares one gesture
    // until the box loses the focus.
    connect(ui->textEdit, &QPlainTextEdit::textChanged, this, [this] {
        if (m_settingText)
            return;
        beginGesture(ui->textEdit);
        updateCurrentRow(false, QString(), QString());
    });
    // The line is read back right after the signal is emitted. A receiver that acted later would
    // show only through onModelChanged.
    const auto afterHistoryStep = [this] {
        resetTextEdit();
        updateFrame(true, false);
        updateGLWidget();
    };
    connect(ui->textEdit, &DialogTextEdit::tryRedo, this, [this, afterHistoryStep] {
        // Closed before the step, so that typing after it is not joined to the edits before it.
        endGesture();
        emit tryRedo();
        afterHistoryStep();
    });
    connect(ui->textEdit, &DialogTextEdit::tryUndo, this, [this, afterHistoryStep] {
        endGesture();
        emit tryUndo();
        afterHistoryStep();
    });

    GLWidget *overlay = ui->openGLWidget;
    // Overlay edits pass true for atStart, so their tags go in at the start of the text. The spin
    // boxes and the style buttons pass false and tag at the text cursor.
    connect(overlay, &GLWidget::xRotationChanged, this, [this](int angle) {
        editTag(ui->openGLWidget, true, QStringLiteral("frx"), AssTagModel::xRotationValue(angle));
    });
    connect(overlay, &GLWidget::yRotationChanged, this, [this](int angle) {
        editTag(ui->openGLWidget, true, QStringLiteral("fry"), AssTagModel::yRotationValue(angle));
    });
    connect(overlay, &GLWidget::zRotationChanged, this, [this](float angle) {
        editTag(ui->openGLWidget, true, QStringLiteral("frz"), AssTagModel::zRotationValue(angle));
    });
    connect(overlay, &GLWidget::positionChanged, this, [this](float x, float y) {
        editTag(ui->openGLWidget, true, QStringLiteral("pos"), AssTagModel::pointValue(x, y, m_playResX, m_playResY));
    });
    connect(overlay, &GLWidget::originChanged, this, [this](float x, float y) {
        editTag(ui->openGLWidget, true, QStringLiteral("org"), AssTagModel::pointValue(x, y, m_playResX, m_playResY));
    });
    // Two commits, one for each axis. Both come from the overlay and so carry the same gesture
    // number.
    connect(overlay, &GLWidget::scaleChanged, this, [this](float x, float y) {
        editTag(ui->openGLWidget, true, QStringLiteral("fscx"), AssTagModel::scaleValue(x));
        editTag(ui->openGLWidget, true, QStringLiteral("fscy"), AssTagModel::scaleValue(y));
    });
    connect(overlay, &GLWidget::gestureFinished, this, &AssShowDialog::endGesture);

    // The item's text is itself the tag's value, so the entries of this box cannot be reworded or
    // translated freely. Each choice is a complete gesture.
    connect(ui->alignComboBox, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        editTag(ui->alignComboBox, true, QStringLiteral("an"), text);
        endGesture();
    });
    const QList<QPair<QSpinBox *, QString>> tagSpins = {{ui->bordSpinBox, QStringLiteral("bord")},
                                                        {ui->shadSpinBox, QStringLiteral("shad")},
                                                        {ui->blurSpinBox, QStringLiteral("blur")}};
    // The lambda copies box and tag because the list is gone when this function returns. The
    // gesture opened by editTag is ended by eventFilter once the key or mouse button is released.
    for (const auto &spin : tagSpins) {
        QSpinBox *box = spin.first;
        const QString tag = spin.second;
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this,
                [this, box, tag](int value) { editTag(box, false, tag, QString::number(value)); });
    }
    const QList<QPair<QSpinBox *, QString>> marginSpins = {{ui->marginLSpinBox, QStringLiteral("MarginL")},
                                                           {ui->marginRSpinBox, QStringLiteral("MarginR")},
                                                           {ui->marginVSpinBox, QStringLiteral("MarginV")}};
    // Margins are attributes of the line, not tags in its text. setStyle opens no gesture itself,
    // so it is done here, before the commit takes the number.
    for (const auto &spin : marginSpins) {
        QSpinBox *box = spin.first;
        const QString key = spin.second;
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, [this, box, key](int value) {
            beginGesture(box);
            setStyle(key, QString::number(value));
        });
    }
    const QList<ColorButton *> colours = {ui->oneColorButton, ui->twoColorButton, ui->threeColorButton,
                                          ui->fourColorButton};
    // The position in the list gives the tag's number: the third button, i = 2, writes c3 and a3.
    // Reordering the list would send colours to the wrong tag.
    for (int i = 0; i < colours.size(); ++i) {
        ColorButton *button = colours.at(i);
        // Every accepted choice is written: the buttons show white for a
        // new line, and white chosen there still has to reach the line.
        connect(button, &ColorButton::colorChosen, this,
                [this, button, i](const QColor &colour) { applyColour(button, i + 1, colour); });
    }
    connect(ui->renderModeCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { updateFrame(true, false); });
}

void AssShowDialog::setSubtitleModel()
{
    // Dropped by their handles, which needs no access to the model they came from.
    for (const QMetaObject::Connection &connection : qAsConst(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    m_model = m_host->subtitleModel();
    // Makes the cached script stale even if its time range would still fit, as it was built from
    // the other model.
    ++m_modelRevision;
    if (m_model)
        connectModel();
    setPlayResXY();
    updateFrame(true, false);
}

void AssShowDialog::connectModel()
{
    SubtitleModelBase *model = m_model;
    // One handler without parameters serves the row signals: it finds the line again by its id and
    // has no use for the ranges they carry.
    const auto changed = [this] { onModelChanged(); };
    m_modelConnections << connect(model, &QAbstractItemModel::dataChanged, this, changed)
                       << connect(model, &QAbstractItemModel::rowsInserted, this, changed)
                       << connect(model, &QAbstractItemModel::rowsRemoved, this, changed)
                       << connect(model, &QAbstractItemModel::rowsMoved, this, changed)
                       << connect(model, &QAbstractItemModel::layoutChanged, this, changed)
                       << connect(model, &QAbstractItemModel::modelReset, this, &AssShowDialog::onModelReset)
                       // The script size and the styles change with no row
                       // signal: a new document, the script's properties.
                       << connect(model, &SubtitleModelBase::documentLoaded, this, &AssShowDialog::onModelReset)
                       << connect(model, &SubtitleModelBase::attributesChanged, this, &AssShowDialog::onModelReset);
}

void AssShowDialog::onModelReset()
{
    // onModelChanged raises it once more, which does no harm, since it is only compared for
    // equality with m_scriptRevision. The script size is set in between, so that the overlay has
    // it before a line is loaded again.
    ++m_modelRevision;
    setPlayResXY();
    onModelChanged();
}

void AssShowDialog::onModelChanged()
{
    // Raised for a hidden dialog and for the dialog's own commits as well, because the cached
    // script is good only for the revision it was built from.
    ++m_modelRevision;
    // An answer on its way was rendered from the document before this
    // change: it must not replace a frame of the changed one.
    m_frameRequest = 0;
    // The editor's own commit: the text box and the overlay already show it.
    if (m_committing || !m_model)
        return;
    // Undo, redo, sort or another edit of the page: the next commit starts
    // a step of its own.
    endGesture();
    // A hidden dialog refreshes no widgets. The revision has already been raised, so the frame
    // requested in showEvent is built from the changed document.
    if (!isVisible())
        return;
    const int row = m_model->rowOf(m_rowId);
    // The line was removed, so the host's current row takes its place. In an empty model
    // setCurrentRow returns without choosing a line, currentRow() stays negative, and forgetLine
    // clears the widgets.
    if (row < 0) {
        setCurrentRow(qMax(0, m_host->currentRow()));
        if (currentRow() < 0)
            forgetLine();
        return;
    }
    const SubCtx::SubtitleDialog &line = m_model->dialogRef(row);
    // New times move the slider's range and the previewed moment, so the line is loaded from
    // scratch, which also stops a running show.
    if (line.start != m_startTime || line.end != m_endTime) {
        setCurrentRow(row);
        return;
    }
    // Commits store trimmed text while the box may end in a space still being typed. Comparing
    // both trimmed avoids rewriting the box and losing the cursor. The overlay is not reloaded
    // during a drag, which would pull the line from under the mouse.
    if (ui->textEdit->toPlainText().trimmed() != getLines(row).trimmed()) {
        resetTextEdit();
        if (!ui->openGLWidget->isDragging())
            updateGLWidget();
    }
    for (const auto &margin : {qMakePair(ui->marginLSpinBox, QStringLiteral("MarginL")),
                               qMakePair(ui->marginRSpinBox, QStringLiteral("MarginR")),
                               qMakePair(ui->marginVSpinBox, QStringLiteral("MarginV"))}) {
        // Unblocked, showing a margin would count as an edit and commit it through setStyle. A
        // line without the attribute shows 0.
        const QSignalBlocker blocker(margin.first);
        margin.first->setValue(getStyle(margin.second).toInt());
    }
    updateFrame(true, false);
}

void AssShowDialog::forgetLine()
{
    // No line left to show: nothing stale stays to be edited.
    m_rowId = 0;
    setTextBoxText(QString());
    ui->openGLWidget->reset();
    updateFrame(true, false);
}

int AssShowDialog::currentRow() const
{
    return m_model ? m_model->rowOf(m_rowId) : -1;
}

// Gives the row an edit may write to. If the line is gone, the dialog moves to the host's current
// line but still returns -1: the edit was meant for the lost line and must not land in one the
// user had not seen.
int AssShowDialog::editRow()
{
    if (!m_model)
        return -1;
    const int row = m_model->rowOf(m_rowId);
    if (row >= 0)
        return row;
    setCurrentRow(qMax(0, m_host->currentRow()));
    return -1;
}

void AssShowDialog::setCurrentRow(int row)
{
    // Done before the row is checked, so even a call with a bad row stops the show and closes the
    // gesture.
    stopAssShow();
    endGesture();
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    // Has to come first: resetTextEdit, updateGLWidget and getStyle find the line through this id.
    m_rowId = m_model->rowId(row);
    resetTextEdit();
    resetWidget();
    updateGLWidget();
    const SubCtx::SubtitleDialog &line = m_model->dialogRef(row);
    m_startTime = line.start;
    m_endTime = line.end;
    ui->startTimeEdit->setValue(m_startTime);
    ui->endTimeEdit->setValue(m_endTime);
    // The middle of the line is shown first: 1000 to 4000 gives 2500.
    const int middle = (m_startTime + m_endTime) / 2;
    {
        // setRange can move the value by itself, and either call would reach
        // on_horizontalSlider_valueChanged and set the time before the line is fully loaded.
        const QSignalBlocker blocker(ui->horizontalSlider);
        ui->horizontalSlider->setRange(m_startTime, m_endTime);
        ui->horizontalSlider->setValue(middle);
    }
    // Replaces the placeholder margins that resetWidget has just set with the line's own.
    for (const auto &margin : {qMakePair(ui->marginLSpinBox, QStringLiteral("MarginL")),
                               qMakePair(ui->marginRSpinBox, QStringLiteral("MarginR")),
                               qMakePair(ui->marginVSpinBox, QStringLiteral("MarginV"))}) {
        const QSignalBlocker blocker(margin.first);
        margin.first->setValue(getStyle(margin.second).toInt());
    }
    // A colour picked for the last line is no colour of this one.
    for (ColorButton *button : {ui->oneColorButton, ui->twoColorButton, ui->threeColorButton, ui->fourColorButton}) {
        const QSignalBlocker blocker(button);
        button->setColor(Qt::white);
    }
    // Needed after stopAssShow, which put the time at the start of the line shown before.
    setCurrentTime(middle);
    updateFrame(true, false);
    emit trySeek(middle);
}

// A row outside the model gives an empty text, which updateGLWidget treats like an empty line and
// resets the overlay.
QString AssShowDialog::getLines(int row) const
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return QString();
    return AssTagModel::lineText(m_model->dialogRef(row), GlobalSettings::instance()->translation.translationFirst);
}

void AssShowDialog::setTextBoxText(const QString &text)
{
    // A flag instead of blocked signals, so other listeners still hear textChanged. It is set to
    // false at the end, not back to its earlier value, so this must not be called inside another
    // section that relies on it.
    m_settingText = true;
    ui->textEdit->setPlainText(text);
    m_settingText = false;
}

void AssShowDialog::resetTextEdit()
{
    // Showing a line never writes it: only an edit rewrites the line in the
    // form the tag model writes.
    setTextBoxText(getLines(currentRow()));
}

void AssShowDialog::updateGLWidget()
{
    const QString text = getLines(currentRow());
    if (text.isEmpty()) {
        ui->openGLWidget->reset();
        updateFrame(true, false);
        return;
    }
    ui->openGLWidget->loadLine(text);
}

void AssShowDialog::setPlayResXY()
{
    if (!m_model)
        return;
    // The script size used when the header gives none. Each axis is judged alone: a PlayResX of
    // 1280 with no usable PlayResY gives 1280 by 288. Zero and negative numbers are refused, and
    // filterOverlayKey relies on that when it divides by both.
    m_playResX = 384;
    m_playResY = 288;
    const QMap<QString, QVariant> info = m_model->subtitleAttributes().scriptInfo;
    bool ok = false;
    const int x = info.value(QStringLiteral("PlayResX")).toString().trimmed().toInt(&ok);
    if (ok && x > 0)
        m_playResX = x;
    const int y = info.value(QStringLiteral("PlayResY")).toString().trimmed().toInt(&ok);
    if (ok && y > 0)
        m_playResY = y;
    ui->openGLWidget->setPlayResXY(m_playResX, m_playResY);
    ui->playResXLabel->setText(QString::number(m_playResX));
    ui->playResYLabel->setText(QString::number(m_playResY));
}

// Puts the boxes at fixed starting values with their signals blocked, or moving to another line
// would write these numbers into it. setCurrentRow then reads the margins from the line; bord,
// shad and blur keep the values set here.
void AssShowDialog::resetWidget()
{
    const QList<QPair<QSpinBox *, int>> values = {{ui->bordSpinBox, 2},    {ui->shadSpinBox, 2},
                                                  {ui->blurSpinBox, 0},    {ui->marginLSpinBox, 10},
                                                  {ui->marginRSpinBox, 10}, {ui->marginVSpinBox, 10}};
    for (const auto &value : values) {
        const QSignalBlocker blocker(value.first);
        value.first->setValue(value.second);
    }
}

QVariant AssShowDialog::getStyle(const QString &name) const
{
    const int row = currentRow();
    if (row < 0)
        return QVariant();
    return m_model->dialogRef(row).attributes.value(name);
}

void AssShowDialog::setStyle(const QString &key, const QString &value)
{
    const int row = editRow();
    if (row < 0)
        return;
    // Works on a copy and leaves the writing to the host, so the model is not changed behind its
    // back.
    SubCtx::SubtitleDialog line = m_model->dialogRef(row);
    line.attributes[key] = value;
    // The model's signals arrive while commitLine runs. Without the flag onModelChanged would end
    // the gesture, and each tick of a held spin-box arrow would become a step of its own.
    m_committing = true;
    m_host->commitLine(row, line, m_gesture);
    m_committing = false;
    updateFrame(true, false);
}

// Expects a valid row, which its callers get from editRow().
void AssShowDialog::commitText(int row, const QString &text)
{
    SubCtx::SubtitleDialog line = m_model->dialogRef(row);
    line.text = PageCurrentRow::textFromAssLine(text);
    m_committing = true;
    m_host->commitLine(row, line, m_gesture);
    m_committing = false;
    // Asked for here because onModelChanged returns before its own updateFrame during a commit.
    updateFrame(true, false);
}

// Turns the text box, with an optional tag, into a commit. AssTagModel::apply answers either with
// a block to insert at the cursor or with the whole new text. A block is inserted first and the
// method then calls itself without a tag, which commits what the box now holds. keepCursor is for
// edits from other controls: the box is rewritten and the cursor put back.
void AssShowDialog::updateCurrentRow(bool keepCursor, const QString &tag, const QString &value)
{
    const int row = editRow();
    if (row < 0) {
        updateFrame(false, false);
        return;
    }
    const QString text = ui->textEdit->toPlainText();
    // An emptied box is committed as an empty line, and a tag given with it is dropped.
    if (text.isEmpty()) {
        commitText(row, QString());
        return;
    }
    QTextCursor cursor = ui->textEdit->textCursor();
    const int position = cursor.position();
    const AssTagModel::Edit edit = AssTagModel::apply(text, position, tag, value);
    if (!edit.block.isEmpty()) {
        // Moving to the start of the selection also clears it; otherwise insertText would replace
        // the selected words with the block.
        const int at = cursor.selectionStart();
        cursor.setPosition(at);
        // The insertion fires textChanged, which would commit the line before the cursor is in
        // place.
        m_settingText = true;
        cursor.insertText(edit.block);
        m_settingText = false;
        // Inside the new block, so that the next tag of the same control (a
        // colour's alpha, a font's size) goes into it.
        cursor.setPosition(at + edit.block.size() - 1);
        ui->textEdit->setTextCursor(cursor);
        updateCurrentRow(false, QString(), QString());
        return;
    }
    const QString newText = edit.text.trimmed();
    // Text that matches the line is not committed, so clicks and signals that change nothing leave
    // no undo step.
    if (newText == getLines(row).trimmed())
        return;
    commitText(row, newText);
    ui->openGLWidget->setIsMoved(AssTagModel::isMoved(AssTagModel::parse(newText)));
    if (keepCursor) {
        // setPlainText sends the cursor to the start, so it is moved by the change in length:
        // position 12 in a text of 30 characters becomes 16 when the text grows to 34. The bounds
        // keep it valid when the text shrinks.
        setTextBoxText(newText);
        QTextCursor moved = ui->textEdit->textCursor();
        moved.setPosition(qBound(0, position + int(newText.size()) - int(text.size()), int(newText.size())));
        ui->textEdit->setTextCursor(moved);
    } else if (!ui->openGLWidget->isDragging()) {
        updateGLWidget();
    }
}

// The common path of the tag controls. The gesture is opened before the commit, which takes its
// number, and the cursor is moved before updateCurrentRow reads its position.
void AssShowDialog::editTag(QObject *source, bool atStart, const QString &tag, const QString &value)
{
    beginGesture(source);
    if (atStart) {
        QTextCursor cursor = ui->textEdit->textCursor();
        cursor.setPosition(0);
        ui->textEdit->setTextCursor(cursor);
    }
    updateCurrentRow(true, tag, value);
}

void AssShowDialog::toggleTag(QObject *source, const QString &tag)
{
    // No value is given, which leaves it to AssTagModel::apply. Each click is closed as a gesture
    // of its own.
    editTag(source, false, tag, QString());
    endGesture();
}

void AssShowDialog::applyColour(QObject *source, int number, const QColor &colour)
{
    // ASS writes colours as blue, green, red: red 255, green 128, blue 0 becomes 0080FF.
    const QString bgr = hexByte(colour.blue()) + hexByte(colour.green()) + hexByte(colour.red());
    editTag(source, false, QStringLiteral("c%1").arg(number), bgr);
    // Alpha runs the other way in ASS, where 00 is opaque: Qt's 255 becomes 00 and 128 becomes 7F.
    // It shares the colour's gesture, which is closed only after both tags.
    editTag(source, false, QStringLiteral("a%1").arg(number), hexByte(255 - colour.alpha()));
    endGesture();
}

void AssShowDialog::applyFont(const QFont &font)
{
    // This is the internal name macOS gives its interface font, not a family a script can ask for,
    // so only the size is written then.
    if (font.family().toLower() != QLatin1String(".applesystemuifont"))
        editTag(ui->fontsButton, false, QStringLiteral("fn"), font.family());
    editTag(ui->fontsButton, false, QStringLiteral("fs"), QString::number(font.pointSize()));
    endGesture();
}

// Further edits from the same widget keep the number; the first one from another widget gets a new
// one, even if the earlier gesture was never closed.
void AssShowDialog::beginGesture(QObject *source)
{
    if (source == m_gestureSource)
        return;
    ++m_gesture;
    m_gestureSource = source;
}

void AssShowDialog::endGesture()
{
    // Raised even when no gesture is open, so commits before and after this call never share a
    // number. Clearing the source lets the same widget start afresh.
    ++m_gesture;
    m_gestureSource = nullptr;
}

// Only schedules the request. Time, model and overlay size are read when the task runs, so calls
// close together lose nothing by being joined.
void AssShowDialog::updateFrame(bool reload, bool warnIfNoVideo)
{
    Q_UNUSED(reload)
    m_frameTask->doTask([this, warnIfNoVideo] { sendFrameRequest(warnIfNoVideo); });
}

void AssShowDialog::sendFrameRequest(bool warnIfNoVideo)
{
    PreviewRenderer *renderer = m_host->frameRenderer();
    if (!renderer || !m_model)
        return;
    const int ms = m_currentTime;
    // The script holds for one revision and from validFrom up to, but not including, validTo. With
    // 1000 and 4000, a frame at 3999 reuses it and one at 4000 builds it anew, so playback need
    // not rebuild it at each tick.
    if (m_scriptRevision != m_modelRevision || ms < m_script.validFrom || ms >= m_script.validTo) {
        m_script = FrameScript::at(*m_model, ms, m_host->renderTemplate(), GlobalSettings::instance()->translation);
        m_scriptRevision = m_modelRevision;
    }
    PreviewRenderer::Job job;
    job.script = m_script.text;
    // A widget not laid out yet can have no size; the frame is at least one pixel each way.
    job.frameSize = ui->openGLWidget->size().expandedTo(QSize(1, 1));
    job.seconds = ms / 1000.0;
    job.background = m_host->screenshot();
    // The toast is only a hint: the subtitle is still rendered, without a background.
    if (job.background.isNull() && warnIfNoVideo)
        showToastMessage(this, tr("Please make sure video loaded."), kToastSize, kToastMs);
    m_frameRequest = renderer->request(job);
}

void AssShowDialog::onFrameReady(const QImage &frame, quint64 requestId)
{
    // Lets only the answer to the dialog's latest request through. Older answers are dropped, as
    // are those made stale by onModelChanged, which clears the number.
    if (requestId != m_frameRequest)
        return;
    setSubtitleImage(frame);
}

void AssShowDialog::setSubtitleImage(const QImage &image)
{
    ui->openGLWidget->setBackground(image);
    emit frameShown();
}

void AssShowDialog::setCurrentTime(int ms)
{
    m_currentTime = ms;
    ui->curTimeEdit->setValue(ms);
}

void AssShowDialog::startAssShow()
{
    {
        // Unblocked, setChecked would emit toggled and come back here through
        // on_playPauseAssButton_toggled.
        const QSignalBlocker blocker(ui->playPauseAssButton);
        ui->playPauseAssButton->setChecked(true);
    }
    // An id of 0 means no timer is running. A second start must not replace the id, or the first
    // timer could no longer be stopped.
    if (m_showTimerId == 0)
        m_showTimerId = startTimer(1000 / m_showFps, Qt::CoarseTimer);
}

void AssShowDialog::pauseAssShow()
{
    {
        const QSignalBlocker blocker(ui->playPauseAssButton);
        ui->playPauseAssButton->setChecked(false);
    }
    if (m_showTimerId != 0) {
        killTimer(m_showTimerId);
        m_showTimerId = 0;
    }
}

// Unlike a pause, which keeps the time, this rewinds to the start of the line.
void AssShowDialog::stopAssShow()
{
    pauseAssShow();
    m_currentTime = m_startTime;
}

void AssShowDialog::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_showTimerId) {
        QDialog::timerEvent(event);
        return;
    }
    // The time is shown first and advanced afterwards. For a line from 1000 to 1100 with 40 ms
    // ticks, a show from its start gives 1000, 1040 and 1080; at 1120 it stops, and the same tick
    // shows 1000 again.
    const bool pastEnd = m_currentTime > m_endTime;
    if (pastEnd)
        stopAssShow();
    updateFrame(false, false);
    {
        const QSignalBlocker blocker(ui->horizontalSlider);
        ui->horizontalSlider->setValue(m_currentTime);
    }
    ui->curTimeEdit->setValue(m_currentTime);
    // The same whole-number quotient as the timer's interval, so at 30 frames a second both are 33
    // ms and the shown time keeps pace with the timer.
    if (!pastEnd)
        m_currentTime += 1000 / m_showFps;
}

void AssShowDialog::on_playPauseAssButton_toggled(bool checked)
{
    if (checked)
        startAssShow();
    else
        pauseAssShow();
}

// Reached when the user moves the slider, filterSlider included. The writes in setCurrentRow and
// timerEvent block the signal, so they do not come through here.
void AssShowDialog::on_horizontalSlider_valueChanged(int value)
{
    setCurrentTime(value);
    updateFrame(false, false);
}

void AssShowDialog::on_buttonGroup_buttonClicked(QAbstractButton *button)
{
    const QList<QPair<QAbstractButton *, GLWidget::Mode>> modes = {{ui->crossButton, GLWidget::Cross},
                                                                   {ui->dragButton, GLWidget::Drag},
                                                                   {ui->rotatezButton, GLWidget::RotateZ},
                                                                   {ui->rotatexyButton, GLWidget::RotateXY},
                                                                   {ui->scaleButton, GLWidget::Scale}};
    for (const auto &mode : modes) {
        if (mode.first == button)
            ui->openGLWidget->setMode(mode.second);
    }
}

void AssShowDialog::on_boldButton_clicked()
{
    toggleTag(ui->boldButton, QStringLiteral("b"));
}

void AssShowDialog::on_italicButton_clicked()
{
    toggleTag(ui->italicButton, QStringLiteral("i"));
}

void AssShowDialog::on_underlineButton_clicked()
{
    toggleTag(ui->underlineButton, QStringLiteral("u"));
}

void AssShowDialog::on_strikeoutButton_clicked()
{
    toggleTag(ui->strikeoutButton, QStringLiteral("s"));
}

void AssShowDialog::on_blurButton_clicked()
{
    toggleTag(ui->blurButton, QStringLiteral("be"));
}

void AssShowDialog::on_fontsButton_clicked()
{
    bool accepted = false;
    const QFont font = QFontDialog::getFont(&accepted, QFont(), this, QString());
    // A cancelled dialog returns a font too, so only the flag tells whether to write it.
    if (accepted)
        applyFont(font);
}

void AssShowDialog::on_prevButton_clicked()
{
    const int row = currentRow();
    if (row > 0)
        setCurrentRow(row - 1);
    else
        showToastMessage(this, tr("Current is the first dialog."), kToastSize, kToastMs);
}

void AssShowDialog::on_nextButton_clicked()
{
    const int row = currentRow();
    // A line that is gone has row -1 and ends in the toast as well.
    if (m_model && row >= 0 && row + 1 < m_model->rowCount())
        setCurrentRow(row + 1);
    else
        showToastMessage(this, tr("Current is the last dialog."), kToastSize, kToastMs);
}

void AssShowDialog::on_screenShotButton_clicked()
{
    emit tryScreenShot();
    // The receiver of the signal needs time to store the picture with the host. The frame is
    // requested only after the delay, and this is the one request that warns when there is still
    // no screenshot.
    QTimer::singleShot(kScreenShotDelayMs, Qt::PreciseTimer, this, [this] { updateFrame(false, true); });
}

// Returns true for each key, known or not, so neither the overlay's own handler nor the dialog
// gets key events while the overlay has the focus.
bool AssShowDialog::filterOverlayKey(QKeyEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        // A held key repeats press and release; only the last release ends it.
        if (!event->isAutoRepeat())
            endGesture();
        return true;
    }
    const float step = nudgeStep(event->modifiers(), event->isAutoRepeat());
    // The overlay measures the whole script as 2 units along each axis, hence the factor: a step
    // of 0.5 with a script width of 400 is 0.5 / 400 * 2 = 0.0025.
    const float dx = step / m_playResX * 2;
    const float dy = step / m_playResY * 2;
    // The same source as the overlay's editTag calls, so the moves of a held key share one number
    // until the release.
    beginGesture(ui->openGLWidget);
    switch (event->key()) {
    case Qt::Key_Left:
        ui->openGLWidget->movePostion(-dx, 0);
        break;
    case Qt::Key_Right:
        ui->openGLWidget->movePostion(dx, 0);
        break;
    case Qt::Key_Up:
        // Up is positive: the overlay's y axis points upwards.
        ui->openGLWidget->movePostion(0, dy);
        break;
    case Qt::Key_Down:
        ui->openGLWidget->movePostion(0, -dy);
        break;
    default:
        break;
    }
    return true;
}

bool AssShowDialog::filterSlider(QEvent *event)
{
    QSlider *slider = ui->horizontalSlider;
    if (!slider->isEnabled())
        return false;
    // The first press has already moved the slider, so the second click of a pair is swallowed.
    if (event->type() == QEvent::MouseButtonDblClick)
        return true;
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseMove)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // A move event names no single button, so the buttons held down are tested instead.
    const bool left = event->type() == QEvent::MouseButtonPress ? mouse->button() == Qt::LeftButton
                                                                 : bool(mouse->buttons() & Qt::LeftButton);
    if (!left)
        return true;
    // Makes the slider jump to the mouse instead of moving by a page. At x = 150 of a width of 600
    // and a range of 1000 to 4000, the share is 0.25 and the value 1750. The minimum width of 1
    // avoids a division by zero.
    const double share = double(mouse->localPos().x()) / qMax(1, slider->width());
    const int value = int(std::floor(slider->minimum() + (slider->maximum() - slider->minimum()) * share + 0.5));
    slider->setValue(value);
    // A drag may leave the slider, giving a value outside the range. setValue clamps it, so the
    // seek takes the slider's value, not the computed one.
    emit trySeek(slider->value());
    return true;
}

bool AssShowDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->openGLWidget && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return filterOverlayKey(static_cast<QKeyEvent *>(event));
    if (watched == ui->horizontalSlider)
        return filterSlider(event);
    // A spin-box run (a held arrow, a held mouse button) ends at its release;
    // the editor's typing ends when the text box loses the focus.
    const bool released = (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent *>(event)->isAutoRepeat())
                          || event->type() == QEvent::MouseButtonRelease;
    // Key releases in the text box do not count, or each typed letter would be a gesture of its
    // own.
    const bool ends = event->type() == QEvent::FocusOut || (released && watched != ui->textEdit);
    // Only the widget that opened the gesture can end it here; a release elsewhere leaves it open.
    if (ends && watched == m_gestureSource)
        endGesture();
    return QDialog::eventFilter(watched, event);
}

void AssShowDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    setPlayResXY();
    updateFrame(true, false);
    // With the focus on the overlay the arrow keys nudge the line from the start.
    ui->openGLWidget->setFocus(Qt::OtherFocusReason);
}

void AssShowDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The frame is rendered at the overlay's size, so a new size needs a new frame.
    updateFrame(true, false);
}

void AssShowDialog::mousePressEvent(QMouseEvent *event)
{
    // A click on the dialog's free area gives the overlay the arrow keys again. If the text box
    // had the focus, losing it also ends the typing gesture.
    ui->openGLWidget->setFocus(Qt::OtherFocusReason);
    QDialog::mousePressEvent(event);
}
