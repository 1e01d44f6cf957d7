#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class Downloader;
class QNetworkAccessManager;
class QNetworkReply;

// The advertisement subscription: fetches the configuration document
// ("adUpdateTime", "ads") from a URL without waiting for it, and downloads
// the files it lists into a "temp" folder inside the advertisement folder.
// Only when every file has arrived do they replace the folder's former
// contents, which wait aside until then and come back when a step fails, so
// the folder always holds either the former files or exactly the new ones. One update at a time: request() while one runs is refused.
// Every update ends in exactly one of upToDate, fetchFailed, updateFinished
// and updateFailed. GUI thread only.
class AdSubscription : public QObject
{
    Q_OBJECT

public:
    enum Kind { HeadVideo = 1, HeadSubtitle = 2, TailSubtitle = 3, BodySubtitle = 4, TailVideo = 5, Picture = 6 };

    struct Item
    {
        int kind = HeadVideo;
        QString url;
        QString fileName;        // in the advertisement folder; unique in the update
        int showTimeMs = 0;      // subtitles and the picture
        int disappearTimeMs = 0; // the picture
    };

    struct Config
    {
        qint64 updateTime = 0;
        QList<Item> items;   // at most one per kind (a later one replaces an earlier), in list order
        QStringList skipped; // the addresses of items left without a usable file name
    };

    explicit AdSubscription(const QString &adFolder, QObject *parent = nullptr);
    ~AdSubscription() override;

    QString adFolder() const { return m_adFolder; }
    QString downloadFolder() const;
    // Where an item's file is once the update has finished.
    QString finalPath(const Item &item) const;

    // Starts an update from the document at url: with force false it ends
    // in upToDate unless the document's time is newer than storedTime.
    // False, with nothing started, while an update runs.
    bool request(const QString &url, bool force, qint64 storedTime);
    bool isRunning() const { return m_running; }
    // Time-out of the configuration request (no byte for that long).
    void setRequestTimeout(int ms) { m_timeoutMs = ms; }

    // The decoded last component of the URL's path; empty when that leaves
    // no name a file can have here (empty, ".", "..", a control character).
    static QString fileNameOfUrl(const QString &url);
    // "h:m:s" (one or two digits each, hours 0-23) in ms; 0 when it does not read.
    static int timeOfDay(const QString &text);
    // False when the body is not a JSON object with an "ads" array. An item
    // whose name another item, its side file while downloading, or the
    // update's own folders take gets a numbered name ("a (2).mp4").
    static bool parseConfig(const QByteArray &body, Config *config);

signals:
    // The body as it came (empty when the request failed).
    void replied(const QByteArray &body);
    void upToDate();
    void fetchFailed(const QString &reason);
    // The downloads start; the items are what the dialog now shows.
    void updateStarted(const AdSubscription::Config &config);
    void downloadProgress(int kind, qint64 received, qint64 total);
    void downloadCompleted(int kind);
    // The folder holds the new files; store the time.
    void updateFinished(qint64 updateTime);
    // The folder is as it was; the reason names the file.
    void updateFailed(int kind, const QString &reason);

private:
    void onReplyFinished();
    void startDownloads();
    void onDownloadCompleted(Downloader *downloader, int kind);
    void onDownloadFailed(int kind, const QString &fileName, const QString &reason);
    bool moveIntoPlace(QString *error);
    void endDownloads();

    QString m_adFolder;
    QNetworkAccessManager *m_network;
    QNetworkReply *m_reply = nullptr;
    int m_timeoutMs = 6000;
    bool m_running = false;
    bool m_force = false;
    qint64 m_storedTime = 0;
    Config m_config;
    QList<Downloader *> m_downloads;
    int m_pending = 0;
};

Q_DECLARE_METATYPE(AdSubscription::Config)
