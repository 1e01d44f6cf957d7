#pragma once

#include "FrameScript.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class AssShowHost;
class DelayTask;
class GLWidget;
class QAbstractButton;
class SubtitleModelBase;

namespace Ui {
class AssShowDialog;
}

// The visual editor of one line of the page's ASS document: the line
// rendered over the video frame with handles to move, rotate and scale it,
// buttons and spin boxes that set its override tags, the line's ASS in a
// text box, and its time span played frame by frame.
//
// The line is held by its row id, so lines inserted above it, a sort, undo
// and redo never make an edit land on another line; when the line is gone
// the editor takes the page's current row. Each gesture (a drag from press
// to release, a held arrow key, a run of one spin box, one button) is one
// undo step on the page. Frames are rendered from the committed document
// only: every request reads the model as it is when the request is sent.
class AssShowDialog : public QDialog
{
    Q_OBJECT

public:
    // `host` is not owned and must outlive the dialog.
    explicit AssShowDialog(AssShowHost *host, QWidget *parent = nullptr);
    ~AssShowDialog() override;

    // Binds the host's model (again after the page loaded another document),
    // reads the script size and queues a frame.
    void setSubtitleModel();
    // Loads a row: its text, times, margins and a frame at its midpoint.
    // Nothing but stopping playback for a row that does not exist.
    void setCurrentRow(int row);
    // The row of the line shown, -1 when it is gone.
    int currentRow() const;
    quint64 currentRowId() const { return m_rowId; }

    // Queues a frame request; a burst within 100 ms costs one request, with
    // the last call's warning flag. Every request carries the document as
    // committed when it is sent, so the flag to reload is kept for the
    // callers' sake only.
    void updateFrame(bool reload, bool warnIfNoVideo);
    void setSubtitleImage(const QImage &image);
    void resetTextEdit();
    void updateGLWidget();
    void setPlayResXY();
    void resetWidget();
    QVariant getStyle(const QString &name) const;
    void setCurrentTime(int ms);
    int currentTime() const { return m_currentTime; }
    int playResX() const { return m_playResX; }
    int playResY() const { return m_playResY; }

    void startAssShow();
    void pauseAssShow();
    void stopAssShow();

    // One tag edit of the line at the text box's cursor (an empty tag only
    // rewrites the line), committed as part of the current gesture.
    void updateCurrentRow(bool keepCursor, const QString &tag, const QString &value);
    // The font button's work after its dialog was accepted.
    void applyFont(const QFont &font);

signals:
    void tryScreenShot();
    void tryOpenPicture();
    void tryRedo();
    void tryUndo();
    void trySeek(int ms);
    // A rendered frame was put under the handles.
    void frameShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private slots:
    void on_buttonGroup_buttonClicked(QAbstractButton *button);
    void on_boldButton_clicked();
    void on_italicButton_clicked();
    void on_underlineButton_clicked();
    void on_strikeoutButton_clicked();
    void on_blurButton_clicked();
    void on_fontsButton_clicked();
    void on_prevButton_clicked();
    void on_nextButton_clicked();
    void on_screenShotButton_clicked();
    void on_playPauseAssButton_toggled(bool checked);
    void on_horizontalSlider_valueChanged(int value);

private:
    void setupConnect();
    void setupToolTips();
    void connectModel();
    void onModelChanged();
    void onModelReset();
    void forgetLine();
    // The row to edit, or -1; when the held line is gone the page's current
    // row is loaded instead and -1 returned, so no edit lands on it unseen.
    int editRow();
    QString getLines(int row) const;
    void commitText(int row, const QString &text);
    void setStyle(const QString &key, const QString &value);
    void setTextBoxText(const QString &text);
    void sendFrameRequest(bool warnIfNoVideo);
    void onFrameReady(const QImage &frame, quint64 requestId);
    bool filterOverlayKey(QKeyEvent *event);
    bool filterSlider(QEvent *event);
    void editTag(QObject *source, bool atStart, const QString &tag, const QString &value);
    void toggleTag(QObject *source, const QString &tag);
    void applyColour(QObject *source, int number, const QColor &colour);

    // Gestures: commits from one source merge until the source changes or
    // the gesture ends (a release, a lost focus, a row change, undo, redo).
    void beginGesture(QObject *source);
    void endGesture();

    std::unique_ptr<Ui::AssShowDialog> ui;
    AssShowHost *m_host;
    QPointer<SubtitleModelBase> m_model;
    QList<QMetaObject::Connection> m_modelConnections;
    quint64 m_rowId = 0;
    int m_startTime = 0;
    int m_endTime = 0;
    int m_currentTime = 0;
    int m_showTimerId = 0;
    int m_showFps = 25;
    int m_playResX = 384;
    int m_playResY = 288;
    DelayTask *m_frameTask;
    bool m_warnIfNoVideo = false;
    quint64 m_frameRequest = 0;
    QMetaObject::Connection m_rendererConnection;
    // The cut-down script of the last request and the model state it was
    // cut from; any change of the model makes it stale.
    FrameScript::Script m_script;
    quint64 m_scriptRevision = 0;
    quint64 m_modelRevision = 1;
    int m_gesture = 0;
    QObject *m_gestureSource = nullptr;
    bool m_committing = false;
    bool m_settingText = false;
};
