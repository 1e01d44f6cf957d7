/*
 * Keeps seven control values, a rendered preview and an undo history in step. An edit comes from a
 * control, a drag in the preview or the arrow keys, and leads to a delayed preview and to
 * addMaskCmd, which pushes a step only when the controls differ from m_recorded. Undo and redo
 * steps write back through updateMaskParam, so m_recorded has to match the controls after each
 * programmatic write. Such writes run under QuietControls, because the controls' signals cannot
 * tell the program from the user. Rendered frames return through frameReady to showPreview.
 */
#include "AssMaskEditDialog.h"
#include "ui_AssMaskEditDialog.h"

#include "Core/DelayTask.h"
#include "Renderer/PreviewRenderer.h"
#include "Subtitle/AssMaskLine.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QUndoStack>

namespace {

constexpr int PreviewDelayMs = 10;

// Decides whether an edit is worth an undo step. A field added to AssMaskCommand_Data has to be
// compared here as well, or a change to it alone would never be recorded.
bool sameValues(const AssMaskCommand_Data &a, const AssMaskCommand_Data &b)
{
    return a.color == b.color && a.startTime == b.startTime && a.endTime == b.endTime && a.left == b.left
           && a.top == b.top && a.width == b.width && a.height == b.height;
}

} // namespace

// While the dialog writes its own controls, their change signals neither
// record an undo step nor schedule a preview.
class AssMaskEditDialog::QuietControls
{
public:
    explicit QuietControls(AssMaskEditDialog *dialog)
        : m_dialog(dialog)
        , m_was(dialog->m_notify)
    {
        dialog->m_notify = false;
    }
    // Puts back the earlier value instead of true, so the end of a nested scope leaves the outer
    // one still quiet.
    ~QuietControls() { m_dialog->m_notify = m_was; }
    QuietControls(const QuietControls &) = delete;
    QuietControls &operator=(const QuietControls &) = delete;

private:
    AssMaskEditDialog *m_dialog;
    bool m_was;
};

AssMaskEditDialog::AssMaskEditDialog(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::AssMaskEditDialog>())
    , m_renderer(std::make_unique<PreviewRenderer>())
    , m_previewDelay(new DelayTask(DelayTask::LeadingAndTrailing, this))
    , m_undoStack(new QUndoStack(this))
{
    // setupUi also connects the on_..._clicked slots by object name. Renaming a button or its slot
    // breaks the link without a compile error.
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint);
    // The application's style sheet draws its icon by this property.
    ui->screenshotButton->setProperty("screenshotButton", true);
    // The filter sees keys before these controls do, which eventFilter needs to replace their text
    // undo and to hold back what is typed in the time edits.
    for (QWidget *control : {static_cast<QWidget *>(ui->fromTimeEdit), static_cast<QWidget *>(ui->toTimeEdit),
                             static_cast<QWidget *>(ui->bgColorButton), static_cast<QWidget *>(ui->leftSpin),
                             static_cast<QWidget *>(ui->topSpin), static_cast<QWidget *>(ui->widthSpin),
                             static_cast<QWidget *>(ui->heightSpin)})
        control->installEventFilter(this);
    m_previewDelay->setDelayTime(PreviewDelayMs);
    // The document needs its type and script size before the setMaskContext call below, whose
    // preview may render at once and reads playRes().
    m_document.type = SubCtx::Ass;
    AssMaskLine::fillPlayRes(m_document);

    connect(ui->bgColorButton, &ColorButton::colorChanged, this, &AssMaskEditDialog::onValueChanged);
    for (QSpinBox *spin : {ui->leftSpin, ui->topSpin, ui->widthSpin, ui->heightSpin})
        connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, &AssMaskEditDialog::onValueChanged);
    connect(ui->fromTimeEdit, &SubtitleTimeEdit::valueChanged, this, &AssMaskEditDialog::onValueChanged);
    connect(ui->toTimeEdit, &SubtitleTimeEdit::valueChanged, this, &AssMaskEditDialog::onValueChanged);
    connect(ui->previewWidget, &AssMaskAdjustWidget::maskRectSelected, this, &AssMaskEditDialog::onMaskRectSelected);
    connect(m_renderer.get(), &PreviewRenderer::frameReady, this, &AssMaskEditDialog::showPreview);

    // Qt lets the focused control claim a shortcut's key first, as an edit with its own text undo
    // does. For the seven filtered controls eventFilter then runs the same steps.
    auto *undo = new QShortcut(QKeySequence::Undo, this);
    connect(undo, &QShortcut::activated, this, [this] {
        if (m_undoStack->canUndo())
            m_undoStack->undo();
    });
    auto *redo = new QShortcut(QKeySequence::Redo, this);
    connect(redo, &QShortcut::activated, this, [this] {
        if (m_undoStack->canRedo())
            m_undoStack->redo();
    });

    // Gives m_recorded its first value, so the first edit has something to be compared with.
    setMaskContext(MaskContext());
}

AssMaskEditDialog::~AssMaskEditDialog() = default;

void AssMaskEditDialog::setMaskContext(const MaskContext &context)
{
    AssMaskCommand_Data values;
    values.startTime = context.from;
    values.endTime = context.to;
    values.color = context.color;
    values.left = context.left;
    values.top = context.top;
    // The context holds edges, the controls a size: left 100 and right 340 become width 240, and
    // maskContext() adds them up to 340 again.
    values.width = context.right - context.left;
    values.height = context.bottom - context.top;
    writeControls(values);
    // Read back instead of copied from values: had a control clamped its number, addMaskCmd would
    // later find a difference that no edit made.
    m_recorded = currentValues();
    // The steps so far hold another line's times and rectangle; undone into
    // this one, Create or Modify would write them here.
    m_undoStack->clear();
    // The preview and the text show the new context too, or a row followed
    // by the page would leave the last line's mask on screen.
    delayUpdatePreview();
}

AssMaskEditDialog::MaskContext AssMaskEditDialog::maskContext() const
{
    const AssMaskCommand_Data values = currentValues();
    MaskContext context;
    context.from = values.startTime;
    context.to = values.endTime;
    context.color = values.color;
    context.left = values.left;
    context.top = values.top;
    context.right = values.left + values.width;
    context.bottom = values.top + values.height;
    return context;
}

bool AssMaskEditDialog::isPreviewPending() const
{
    // The flag covers the wait for the delayed task, the renderer's own state the time after the
    // request.
    return m_previewWaiting || m_renderer->isBusy();
}

QSize AssMaskEditDialog::playRes() const
{
    return AssMaskLine::playRes(m_document);
}

void AssMaskEditDialog::setVideoScreenshot(const QImage &image)
{
    m_screenshot = image;
    // The size check in updatePreview cannot tell a new screenshot from the old one, so the scaled
    // copy is dropped here to force a new one.
    m_scaledScreenshot = QImage();
    updatePreview();
}

void AssMaskEditDialog::setSubtitleData(const SubCtx::SubtitleData &document)
{
    // Only the header and the styles matter to the preview; the events of a
    // long document would be copied for nothing.
    m_document = SubCtx::SubtitleData();
    m_document.type = SubCtx::Ass;
    m_document.scriptInfo = document.scriptInfo;
    m_document.customInfo = document.customInfo;
    m_document.styles = document.styles;
    // Has to follow the copies above: they replace the document that the earlier call had filled.
    AssMaskLine::fillPlayRes(m_document);
    updatePreview();
}

SubCtx::SubtitleDialog AssMaskEditDialog::subtitleDialog() const
{
    return AssMaskLine::maskDialog(maskContext(), playRes());
}

void AssMaskEditDialog::setCreateButtonVisible(bool visible)
{
    ui->createButton->setVisible(visible);
}

void AssMaskEditDialog::setModifyButtonVisible(bool visible)
{
    ui->modifyButton->setVisible(visible);
}

// The callback an undo command works through, as addMaskCmd hands it this dialog. The silent write
// keeps a step being undone from pushing another, and the new m_recorded makes the next edit start
// from the restored values.
void AssMaskEditDialog::updateMaskParam(const AssMaskCommand_Data &values)
{
    writeControls(values);
    m_recorded = values;
    delayUpdatePreview();
}

AssMaskCommand_Data AssMaskEditDialog::currentValues() const
{
    AssMaskCommand_Data values;
    values.startTime = ui->fromTimeEdit->value();
    values.endTime = ui->toTimeEdit->value();
    values.color = ui->bgColorButton->color();
    values.left = ui->leftSpin->value();
    values.top = ui->topSpin->value();
    values.width = ui->widthSpin->value();
    values.height = ui->heightSpin->value();
    return values;
}

void AssMaskEditDialog::writeControls(const AssMaskCommand_Data &values)
{
    // Without this each of the seven writes would reach onValueChanged with the rest still old,
    // and one new context could leave up to seven half-written steps.
    QuietControls quiet(this);
    ui->fromTimeEdit->setValue(values.startTime);
    ui->toTimeEdit->setValue(values.endTime);
    ui->bgColorButton->setColor(values.color);
    ui->leftSpin->setValue(values.left);
    ui->topSpin->setValue(values.top);
    ui->widthSpin->setValue(values.width);
    ui->heightSpin->setValue(values.height);
}

// An edit made in a control is recorded at once, unlike the dialog's arrow keys, which wait for
// the release.
void AssMaskEditDialog::onValueChanged()
{
    if (!m_notify)
        return;
    delayUpdatePreview();
    addMaskCmd();
}

void AssMaskEditDialog::addMaskCmd()
{
    const AssMaskCommand_Data current = currentValues();
    // Not each call brings a change: an arrow key pressed while its spin box is at its limit moves
    // nothing, and its release must not leave an empty step.
    if (sameValues(current, m_recorded))
        return;
    auto *command = new EditAssMaskCommand(this);
    command->setMaskData(m_recorded, current);
    // Set before the push, because QUndoStack::push runs the command's redo at once and that may
    // come back through updateMaskParam.
    m_recorded = current;
    m_undoStack->push(command);
}

void AssMaskEditDialog::onMaskRectSelected(const QRect &rect)
{
    const QRect script = AssMaskLine::scriptRect(rect, ui->previewWidget->size(), playRes());
    {
        // One drag fills four boxes. They are written silently and recorded together below, so a
        // single undo takes the whole rectangle back.
        QuietControls quiet(this);
        ui->leftSpin->setValue(script.left());
        ui->topSpin->setValue(script.top());
        ui->widthSpin->setValue(script.width());
        ui->heightSpin->setValue(script.height());
    }
    delayUpdatePreview();
    addMaskCmd();
}

void AssMaskEditDialog::delayUpdatePreview()
{
    // A lone change renders at once; the changes of a burst after it wait
    // for the window's end and render once. The renderer itself keeps only
    // the newest waiting request as well.
    m_previewWaiting = true;
    m_previewDelay->doTask([this] { updatePreview(); });
}

void AssMaskEditDialog::updatePreview()
{
    m_previewWaiting = false;
    const SubCtx::SubtitleDialog mask = subtitleDialog();
    const QSize size = ui->previewWidget->size();
    // Stretched without keeping the aspect ratio, so the background covers exactly the frame size
    // requested below.
    if (!m_screenshot.isNull() && m_scaledScreenshot.size() != size)
        m_scaledScreenshot = m_screenshot.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    PreviewRenderer::Job job;
    job.script = AssMaskLine::previewScript(m_document, mask);
    job.frameSize = size;
    // The middle of the display time, in seconds, where the mask is visible: 1000 ms to 4000 ms
    // gives 5000 / 2000 = 2.5.
    job.seconds = double(float(mask.start + mask.end) / 2000.0f);
    job.background = m_scaledScreenshot;
    m_renderer->request(job);
    ui->assCodeEdit->setPlainText(mask.text.original);
}

void AssMaskEditDialog::showPreview(const QImage &frame, quint64 requestId)
{
    ui->previewWidget->setPixmap(QPixmap::fromImage(frame));
    emit previewShown(requestId);
}

// Qt passes a key on to the parent when the focused child ignores it, so the arrows arrive here
// only if no control used them itself.
bool AssMaskEditDialog::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress && handleKeyPressEvent(static_cast<QKeyEvent *>(event)))
        return true;
    if (event->type() == QEvent::KeyRelease && handleKeyReleaseEvent(static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::event(event);
}

bool AssMaskEditDialog::handleKeyPressEvent(QKeyEvent *event)
{
    QSpinBox *spin = nullptr;
    int direction = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        spin = ui->leftSpin;
        direction = -1;
        break;
    case Qt::Key_Right:
        spin = ui->leftSpin;
        direction = 1;
        break;
    case Qt::Key_Up:
        spin = ui->topSpin;
        direction = -1;
        break;
    case Qt::Key_Down:
        spin = ui->topSpin;
        direction = 1;
        break;
    default:
        return false;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Alt wins over Shift when both are held. Shift and Left take a left edge of 40 to 38; the
    // spin box's range stops the move at its limits.
    const int step = modifiers.testFlag(Qt::AltModifier) ? 5 : modifiers.testFlag(Qt::ShiftModifier) ? 2 : 1;
    {
        QuietControls quiet(this);
        spin->setValue(spin->value() + direction * step);
    }
    // Recorded when the key is let go, so a held key is one step.
    delayUpdatePreview();
    event->accept();
    return true;
}

bool AssMaskEditDialog::handleKeyReleaseEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        break;
    default:
        return false;
    }
    // A held key sends auto-repeat releases as well. They are consumed but record nothing; only
    // the real release makes the step.
    if (!event->isAutoRepeat())
        addMaskCmd();
    event->accept();
    return true;
}

bool AssMaskEditDialog::eventFilter(QObject *watched, QEvent *event)
{
    const bool timeEdit = watched == ui->fromTimeEdit || watched == ui->toTimeEdit;
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Qt maps the Command key of macOS to Control.
        if (key->modifiers().testFlag(Qt::ControlModifier)
            && (key->key() == Qt::Key_Z || key->key() == Qt::Key_Y)) {
            // The editor's steps, never the control's own text undo.
            if (key->key() == Qt::Key_Z && m_undoStack->canUndo())
                m_undoStack->undo();
            else if (key->key() == Qt::Key_Y && m_undoStack->canRedo())
                m_undoStack->redo();
            // Consumed even when the history has no step to give, or the control would fall back
            // to undoing its own text.
            key->accept();
            return true;
        }
    }
    if (timeEdit && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        // Typed times stay in the time edit and never nudge the mask: a key
        // the edit ignores would otherwise travel on to the dialog.
        static_cast<QObject *>(watched)->event(event);
        // The edit has already had the event through the direct call, so true keeps Qt from
        // delivering it twice. The cast is needed because event() is public in QObject but
        // protected in QWidget.
        event->accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AssMaskEditDialog::showEvent(QShowEvent *event)
{
    // Each showing asks anew; an accept without a button press (Enter on
    // another control) must not repeat the last showing's choice.
    m_action = NoAction;
    QDialog::showEvent(event);
}

void AssMaskEditDialog::resizeEvent(QResizeEvent *event)
{
    // The frame and the scaled screenshot follow the preview widget's size, which updatePreview
    // reads when it runs.
    delayUpdatePreview();
    QDialog::resizeEvent(event);
}

void AssMaskEditDialog::on_screenshotButton_clicked()
{
    emit screenshotRequested();
}

void AssMaskEditDialog::on_switchButton_clicked()
{
    emit switchToAssEditRequested();
}

void AssMaskEditDialog::on_modifyButton_clicked()
{
    // Set before accept(), whose signal and return let the caller read action().
    m_action = ModifyAction;
    accept();
}

void AssMaskEditDialog::on_createButton_clicked()
{
    m_action = CreateAction;
    accept();
}

void AssMaskEditDialog::on_cancelButton_clicked()
{
    // m_action stays NoAction here, as showEvent set it.
    reject();
}
