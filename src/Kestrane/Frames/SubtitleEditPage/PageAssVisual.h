#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class PageAssTools;
class QTimer;
class SubtitleEditPage;

// The editing page's visual ASS tools: the frame screenshot they draw over.
// A shot is asked for with a callback and answered on the GUI thread once
// the player has written the picture; nothing waits for it in an event loop
// of its own.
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

private:
    struct Waiter
    {
        QPointer<QObject> context;
        ShotCallback done;
    };

    void pollShot();
    void deliverShot(const QImage &picture, const QString &path);

    SubtitleEditPage *m_page;
    PageAssTools *m_assTools;
    QTimer *m_shotPoll;
    QList<Waiter> m_shotWaiters;
    qint64 m_shotDeadline = 0;
    QString m_screenshotFile;
};
