#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class AssMaskEditDialog;
class AssShowDialog;
class AssShowTableHost;
class PageAssTools;
class QTimer;
class SubtitleEditPage;
struct AssMaskContext;

// The editing page's visual ASS tools: the mask editor, and the frame
// screenshot they draw over. A shot is asked for with a callback and
// answered on the GUI thread once the player has written the picture;
// nothing waits for it in an event loop of its own. The mask editor is made
// at its first use, so the page starts without it; an accepted mask is one
// undo step of the page.
class PageAssVisual : public QObject
{
    Q_OBJECT

public:
    // Gets the picture and the path it was read from; a null picture when
    // no shot came (no video, a screenshot folder that is not ours to clear,
    // or nothing written in time).
    using ShotCallback = std::function<void(const QImage &picture, const QString &path)>;

    PageAssVisual(SubtitleEditPage *page, PageAssTools *assTools);
    ~PageAssVisual() override;

    // The data folder's "screenshot" folder and the shot in it.
    static QString screenshotFolder();
    static QString screenshotPath();

    // Shoots the current video frame without subtitles into screenshotPath().
    // Every caller still waiting when the newest shot lands gets that shot;
    // a caller whose context object is gone by then is skipped. Only our
    // own "screenshot.jpg" is replaced: other files there, and a link in
    // place of the folder with whatever it leads to, stay untouched.
    void screenShotForAss(QObject *context, ShotCallback done);
    // The path of the last shot delivered with a picture; empty before.
    QString screenshotFile() const { return m_screenshotFile; }

    // Null until the mask editor's first use.
    AssMaskEditDialog *assMaskEditDialog() const { return m_maskDialog; }
    // Null until the visual line editor's first use.
    AssShowDialog *assShowDialog() const { return m_assShowDialog.get(); }
    // The frame the visual line editor draws over; null before its first shot.
    QImage assShowShot() const { return m_assShowShot; }

public slots:
    // The mask editor over the current line (a new mask when it is none),
    // with a fresh screenshot.
    void openAssMaskEditDialog();
    // The video-mask button: the mask editor for an ASS file, else the offer
    // to save the subtitle as ASS.
    void on_videoMaskEditButton_clicked();
    // "Ass Show", by its key or the table menu: the player paused at the
    // current line's start, then, for an ASS file, the mask editor when the
    // line is a mask and the user wants it, else the visual line editor.
    void onAssShow();
    // The visual line editor on the current row (row 0 without one), made
    // at its first use.
    void openAssEditDialog();

signals:
    // The line editors' typing goes into its row before the mask changes rows.
    void commitRequested();
    // The mask editor was closed to edit the current line in the visual
    // line editor instead.
    void assEditRequested();

private:
    struct Waiter
    {
        QPointer<QObject> context;
        ShotCallback done;
    };

    void pollShot();
    void deliverShot(const QImage &picture, const QString &path);
    AssMaskEditDialog *ensureMaskDialog();
    void loadMaskLine(int row, AssMaskContext &context);
    void onMaskRowChanged(int row);
    void onMaskDocumentChanged();
    void onMaskAccepted();
    void takeMaskScreenshot();
    void createAssShowDialog();
    void takeAssShowScreenshot(bool warnIfNoVideo);
    // Seeks the player; shots asked for until the seek has landed wait for
    // it (or for a fallback, when the player never says).
    void seekForShot(int ms);
    // Runs shoot now, or once the pending seek has landed; a newer request
    // replaces one still waiting.
    void shootAfterSeek(std::function<void()> shoot);
    void onSeekLanded();

    SubtitleEditPage *m_page;
    PageAssTools *m_assTools;
    QTimer *m_shotPoll;
    QTimer *m_seekFallback;
    std::function<void()> m_afterSeek;
    bool m_seekPending = false;
    QList<Waiter> m_shotWaiters;
    qint64 m_shotDeadline = 0;
    QString m_screenshotFile;
    AssMaskEditDialog *m_maskDialog = nullptr;
    // The host before the editor that uses it, so the editor goes first.
    std::unique_ptr<AssShowTableHost> m_assShowHost;
    std::unique_ptr<AssShowDialog> m_assShowDialog;
    QImage m_assShowShot;
};
