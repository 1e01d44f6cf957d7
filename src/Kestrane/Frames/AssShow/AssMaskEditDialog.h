#pragma once

#include "Base/SubCtx.h"
#include "EditAssMaskCommand.h"
#include "Subtitle/AssMaskContext.h"

#include <QDialog>
#include <QImage>

#include <memory>

class DelayTask;
class PreviewRenderer;
class QUndoStack;

namespace Ui {
class AssMaskEditDialog;
}

// The mask editor: a rectangle of one colour placed over a screenshot of the
// video, by a drag in the preview, the spin boxes or the arrow keys, with
// its display time. The preview renders on the render thread; each change of
// the seven values is one step of the editor's own undo history. The page
// fills it, and turns an accepted mask into a new line or a replaced one.
class AssMaskEditDialog : public QDialog, public AssMaskCommandCallBack
{
    Q_OBJECT

public:
    using MaskContext = AssMaskContext;
    // What accepting asked for; compare with these, never with numbers.
    enum Action { NoAction = -1, CreateAction = 0, ModifyAction = 1 };

    explicit AssMaskEditDialog(QWidget *parent = nullptr);
    ~AssMaskEditDialog() override;

    // Records no step and starts the editor's history anew; the controls'
    // clamping shows in what is read back and kept as the last recorded
    // values. The preview follows.
    void setMaskContext(const MaskContext &context);
    MaskContext maskContext() const;
    // Both render the preview at once.
    void setVideoScreenshot(const QImage &image);
    void setSubtitleData(const SubCtx::SubtitleData &document);
    // The mask event built from the controls.
    SubCtx::SubtitleDialog subtitleDialog() const;
    Action action() const { return m_action; }
    void setCreateButtonVisible(bool visible);
    void setModifyButtonVisible(bool visible);

    void updateMaskParam(const AssMaskCommand_Data &values) override;

    QUndoStack *undoStack() const { return m_undoStack; }
    // True while a change waits for its preview or the preview renders.
    bool isPreviewPending() const;
    const QImage &videoScreenshot() const { return m_screenshot; }
    QSize playRes() const;

signals:
    void screenshotRequested();
    void switchToAssEditRequested();
    // A rendered preview is on screen; its request number.
    void previewShown(quint64 requestId);

public slots:
    void onMaskRectSelected(const QRect &rect);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void on_screenshotButton_clicked();
    void on_switchButton_clicked();
    void on_modifyButton_clicked();
    void on_createButton_clicked();
    void on_cancelButton_clicked();

private:
    class QuietControls;

    AssMaskCommand_Data currentValues() const;
    void writeControls(const AssMaskCommand_Data &values);
    void onValueChanged();
    void addMaskCmd();
    void delayUpdatePreview();
    void updatePreview();
    void showPreview(const QImage &frame, quint64 requestId);
    bool handleKeyPressEvent(QKeyEvent *event);
    bool handleKeyReleaseEvent(QKeyEvent *event);

    std::unique_ptr<Ui::AssMaskEditDialog> ui;
    std::unique_ptr<PreviewRenderer> m_renderer;
    DelayTask *m_previewDelay;
    QUndoStack *m_undoStack;
    QImage m_screenshot;
    // The screenshot scaled to the preview once, not on every render.
    QImage m_scaledScreenshot;
    SubCtx::SubtitleData m_document;
    AssMaskCommand_Data m_recorded;
    bool m_notify = true;
    bool m_previewWaiting = false;
    Action m_action = NoAction;
};
