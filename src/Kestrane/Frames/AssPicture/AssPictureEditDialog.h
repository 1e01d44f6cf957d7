#pragma once

#include "AssPictureCommandCallBack.h"
#include "AssPicture/PictureNudgeKeys.h"
#include "AssPicture/PicturePlacementHost.h"
#include "Base/SubCtx.h"
#include "Picture/PictureConversionWorker.h"
#include "Picture/RasterToAss.h"

#include <QDialog>
#include <QImage>

#include <memory>

class ConvertPicToAssEditWidget;
class DragDropProxy;
class PictureEditUndo;
class PreviewRenderer;
class QUndoStack;
namespace Ui {
class AssPictureEditDialog;
}

// Places a raster or SVG picture over a screenshot of the video and turns it
// into ASS drawing events, with an optional shaded box behind it. Every
// conversion runs on the worker thread with a snapshot of the picture and the
// control values; a result is taken only while its request is the newest, so
// a late text never replaces a newer one. OK asks for the complete text and
// emits sendInsertCommand once it has arrived; getTextContent then reads it.
// Hiding keeps the picture, the values and the undo history for the next
// opening. Lives on the GUI thread.
class AssPictureEditDialog : public QDialog, public PicturePlacementHost, public AssPictureCommandCallBack
{
    Q_OBJECT

public:
    explicit AssPictureEditDialog(QWidget *parent = nullptr);
    // Tests hand in a converter of their own (one that waits for them).
    AssPictureEditDialog(PictureConversionWorker::Converter converter, QWidget *parent);
    ~AssPictureEditDialog() override;

    // The preview's background; redrawn at once while the editor shows.
    void setVideoScreenshot(const QImage &image);
    // The document's attributes (its lines are not used). PlayResX and
    // PlayResY below 1 become 384 and 288 in the copy.
    void setSubtitleData(const SubCtx::SubtitleData &document);
    // The box line followed by the picture's events; `text` is left as it was
    // when both are empty. Reading it ends OK's hold on the complete text.
    void getTextContent(QString &text);
    // Appends the dialogs of generated event lines; always true.
    static bool parseNoTextDialogs(const QString &text, QList<SubCtx::SubtitleDialog> &dialogs);
    // Stops the worker for good. Only for the confirmed quit (and the
    // destructor): after a refused close the editor keeps converting.
    void exitTask();

    // A file chosen in the file dialog or dropped: one undo step, then the
    // picture is loaded. The same file again does nothing.
    void choosePictureFile(const QString &path);
    // The text the view shows and the whole picture text, for tests.
    QString pictureTextForTest() const { return m_pictureText; }
    QString shownText() const;
    // Why the last picture could not be used; empty when it could.
    QString problemText() const;
    ConvertPicToAssEditWidget *placementWidget() const { return m_editWidget; }
    QUndoStack *undoStack() const { return m_undoStack; }
    bool isInsertPending() const { return m_insertSerial != 0 || m_insertAfterDecode; }
    const PictureConversionWorker *conversionWorker() const { return m_worker.get(); }

    // The placement widget's side (widget pixels).
    bool isHasImage() const override;
    bool isHasBackground() const override;
    QRect getImageRect() const override;
    QRect getBackgroundRect() const override;
    bool isOnImage(const QPoint &p) const override;
    bool isOnBackground(const QPoint &p) const override;
    void updateImageRect(const QRect &r) override;
    void updateBackgroundRect(const QRect &r) override;
    void updatePictureOperator() override;
    void updateBackgroundOperator() override;

    // The undo steps' side: each writes a snapshot into the controls without
    // recording a step and refreshes once.
    bool isAddBackground() override;
    void AddBackground(bool on) override;
    void AddPicture(const QString &path) override;
    void updateBackgroundParam(const AssPictureCommand_BackgroundData &snapshot) override;
    void updatePictureParam(const AssPictureCommand_PictureData &snapshot) override;
    void updateBackgroundAndPictureParam(const AssPictureCommand_BackgroundAndPictureData &snapshot) override;

signals:
    void sendInsertCommand();
    void tryScreenShot();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void on_renderModeCombo_currentIndexChanged(int index);
    void on_browsePicturePushButton_clicked();
    void on_pushButton_ok_clicked();
    void on_pushButton_cancel_clicked();
    void on_screenShotButton_clicked();

private:
    void init();
    void setupConnect();
    void placeEditWidget();
    void setPicPath(const QString &path);
    // A raster picture as decoded in the pool: the picture at most at the
    // preview's bound, the size the file declares and the working image;
    // a null picture and the reason when it could not be read.
    struct DecodedRaster
    {
        QImage source;
        QSize sourceSize;
        QImage working;
        RasterToAss::ReadError error = RasterToAss::ReadError::None;
        QString detail;
        QSize declared;
    };
    static DecodedRaster decodeRaster(const QString &path);
    void loadRaster(const QString &path);
    void takeRaster(const DecodedRaster &decoded);
    void applyRaster(const DecodedRaster &decoded);
    // Asks for the complete text that OK inserts.
    void requestInsert();
    void loadSvg(const QString &path);
    void clearPicture();
    void setProblem(const QString &text);
    static bool isSvgPic(const QString &path);

    // Asks the worker for the picture's text; 0 when there is nothing to convert.
    quint64 updateText(bool complete = false);
    void onConverted(const PictureResult &result);
    void updateBackground();
    void updateTextEdit();
    void updatePreview();
    QImage compositeImage() const;
    void onPreviewFrame(const QImage &frame, quint64 id);
    // The preview's script: the document's attributes with the events.
    static QString previewScript(SubCtx::SubtitleData document, const QString &events);
    void refreshAll();

    void onPictureChanged();
    void onBoxChanged();
    void onTimeChanged();
    void onBoxClicked(bool on);
    void enableBoxControls(bool on);
    void moveByKeys(const PictureNudgeKeys::Nudge &nudge);
    void recordNudge(PictureNudgeKeys::Target target);

    AssPictureCommand_PictureData pictureData() const;
    AssPictureCommand_BackgroundData backgroundData() const;
    AssPictureCommand_BackgroundAndPictureData timeData() const;
    QSize widgetSize() const;
    QSize playRes() const { return QSize(m_playResX, m_playResY); }
    QSizeF pictureBaseSize() const;

    std::unique_ptr<Ui::AssPictureEditDialog> ui;
    ConvertPicToAssEditWidget *m_editWidget = nullptr;
    QUndoStack *m_undoStack = nullptr;
    DragDropProxy *m_dropProxy = nullptr;
    std::unique_ptr<PictureEditUndo> m_undo;
    std::unique_ptr<PreviewRenderer> m_renderer;
    // Last, so it is stopped and joined first when the editor goes.
    std::unique_ptr<PictureConversionWorker> m_worker;
    PictureNudgeKeys m_nudge;

    QString m_picturePath;
    QImage m_sourceImage;  // decoded at most at the preview's bound
    QSize m_sourceSize;    // as the file declares it
    QImage m_workingImage; // at most 192 x 144, what the raster conversion reads
    bool m_isSvg = false;
    QString m_svgPath;
    int m_svgWidth = 0;
    int m_svgHeight = 0;
    QString m_backgroundText;
    QString m_pictureText;
    QString m_shownText;
    QString m_problem;

    bool m_pictureLive = true;
    bool m_backgroundLive = true;
    bool m_recordUndo = true;
    // OK's complete text: the request it waits for, and whether the text
    // that came is held for the insert.
    quint64 m_insertSerial = 0;
    bool m_textFinal = false;
    quint64 m_previewId = 0;
    // What the last SVG preview was asked for; the same again asks nothing.
    struct PreviewKey
    {
        quint64 textGeneration = 0;
        QString background;
        QSize frameSize;
        double seconds = -1;
        qint64 screenshot = 0;
        bool operator==(const PreviewKey &o) const
        {
            return textGeneration == o.textGeneration && background == o.background && frameSize == o.frameSize
                   && seconds == o.seconds && screenshot == o.screenshot;
        }
    };
    PreviewKey m_previewKey;
    quint64 m_textGeneration = 0;
    // Counts the choices of a picture; a decode answers only its own.
    quint64 m_decodeSerial = 0;
    bool m_decodePending = false;
    // OK came while the chosen picture was decoding.
    bool m_insertAfterDecode = false;
    quint64 m_scriptSerial = 0;

    int m_playResX = 384;
    int m_playResY = 288;
    QImage m_videoScreenshot;
    SubCtx::SubtitleData m_subtitleData;
};
