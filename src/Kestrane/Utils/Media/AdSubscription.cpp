#include "AdSubscription.h"

#include "Core/FileHelper.h"
#include "Network/Downloader.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QTime>
#include <QUrl>

namespace {

// An integer number, else 0 (a fraction, a text, anything else).
qint64 integerOf(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    const qint64 whole = qint64(number);
    return double(whole) == number ? whole : 0;
}

// "name (n).suffix" for the first n from 2 not taken yet.
QString numberedName(const QString &name, const QSet<QString> &taken)
{
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() || base.isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stem = base.isEmpty() ? name : base;
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix);
        if (!taken.contains(candidate))
            return candidate;
    }
}

} // namespace

AdSubscription::AdSubscription(const QString &adFolder, QObject *parent)
    : QObject(parent), m_adFolder(QDir::cleanPath(adFolder)), m_network(new QNetworkAccessManager(this))
{
    qRegisterMetaType<AdSubscription::Config>();
}

AdSubscription::~AdSubscription()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    endDownloads();
}

QString AdSubscription::downloadFolder() const
{
    return m_adFolder + QStringLiteral("/temp");
}

QString AdSubscription::finalPath(const Item &item) const
{
    return QDir::toNativeSeparators(m_adFolder + QLatin1Char('/') + item.fileName);
}

QString AdSubscription::fileNameOfUrl(const QString &url)
{
    const QString encodedPath = QUrl(url).path(QUrl::FullyEncoded);
    const QString segment = encodedPath.section(QLatin1Char('/'), -1);
    QString name = QUrl::fromPercentEncoding(segment.toUtf8());
    // A decoded "/" or "\" would reach outside the folder: the last component counts.
    name = name.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    for (const QChar c : qAsConst(name))
        if (c.category() == QChar::Other_Control)
            return QString();
    return name;
}

int AdSubscription::timeOfDay(const QString &text)
{
    const QTime time = QTime::fromString(text, QStringLiteral("h:m:s"));
    return time.isValid() ? time.msecsSinceStartOfDay() : 0;
}

bool AdSubscription::parseConfig(const QByteArray &body, Config *config)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const QJsonObject top = document.object();
    if (!document.isObject() || !top.value(QStringLiteral("ads")).isArray())
        return false;
    *config = Config();
    config->updateTime = integerOf(top.value(QStringLiteral("adUpdateTime")));
    for (const QJsonValue &value : top.value(QStringLiteral("ads")).toArray()) {
        const QJsonObject object = value.toObject();
        Item item;
        item.kind = int(integerOf(object.value(QStringLiteral("adType"))));
        if (item.kind < HeadVideo || item.kind > Picture)
            continue;
        item.url = object.value(QStringLiteral("url")).toString();
        item.fileName = fileNameOfUrl(item.url);
        if (item.fileName.isEmpty()) {
            config->skipped << item.url;
            continue;
        }
        if (item.kind != HeadVideo && item.kind != TailVideo)
            item.showTimeMs = timeOfDay(object.value(QStringLiteral("showTime")).toString());
        if (item.kind == Picture)
            item.disappearTimeMs = timeOfDay(object.value(QStringLiteral("disappearTime")).toString());
        // A kind listed again replaces the earlier item: one file per group.
        for (int i = 0; i < config->items.size(); ++i) {
            if (config->items.at(i).kind == item.kind) {
                config->items.removeAt(i);
                break;
            }
        }
        config->items << item;
    }
    // Named after the items are known, so each keeps the name of the file its download writes.
    QSet<QString> taken;
    for (Item &item : config->items) {
        if (taken.contains(item.fileName))
            item.fileName = numberedName(item.fileName, taken);
        taken.insert(item.fileName);
    }
    return true;
}

bool AdSubscription::request(const QString &url, bool force, qint64 storedTime)
{
    if (m_running)
        return false;
    m_running = true;
    m_force = force;
    m_storedTime = storedTime;
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(m_timeoutMs);
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::finished, this, &AdSubscription::onReplyFinished);
    return true;
}

void AdSubscription::onReplyFinished()
{
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool answered = reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299;
    const QByteArray body = answered ? reply->readAll() : QByteArray();
    emit replied(body);
    if (!answered) {
        m_running = false;
        emit fetchFailed(tr("The ad subscription did not answer: %1")
                             .arg(reply->error() != QNetworkReply::NoError ? reply->errorString()
                                                                           : QStringLiteral("HTTP %1").arg(status)));
        return;
    }
    Config config;
    if (!parseConfig(body, &config)) {
        m_running = false;
        emit fetchFailed(tr("The ad subscription's answer is not an ad configuration."));
        return;
    }
    if (!m_force && m_storedTime >= config.updateTime) {
        m_running = false;
        emit upToDate();
        return;
    }
    m_config = config;
    startDownloads();
}

void AdSubscription::startDownloads()
{
    QDir(downloadFolder()).removeRecursively();
    if (!QDir().mkpath(downloadFolder())) {
        m_running = false;
        emit fetchFailed(tr("The folder %1 could not be made.").arg(QDir::toNativeSeparators(downloadFolder())));
        return;
    }
    emit updateStarted(m_config);
    m_pending = m_config.items.size();
    for (const Item &item : qAsConst(m_config.items)) {
        auto *downloader = new Downloader(this);
        m_downloads << downloader;
        const int kind = item.kind;
        const QString fileName = item.fileName;
        connect(downloader, &Downloader::progress, this,
                [this, kind](qlonglong received, qlonglong total) { emit downloadProgress(kind, received, total); });
        connect(downloader, &Downloader::completed, this,
                [this, downloader, kind] { onDownloadCompleted(downloader, kind); });
        connect(downloader, &Downloader::error, this, [this, kind, fileName](int, const QString &reason) {
            onDownloadFailed(kind, fileName, reason);
        });
        downloader->setTask(item.url, QDir::toNativeSeparators(downloadFolder() + QLatin1Char('/') + item.fileName));
        downloader->start();
    }
    if (m_pending == 0)
        onDownloadCompleted(nullptr, 0);
}

void AdSubscription::onDownloadCompleted(Downloader *downloader, int kind)
{
    if (downloader) {
        emit downloadCompleted(kind);
        --m_pending;
    }
    if (m_pending > 0)
        return;
    endDownloads();
    QString error;
    const bool moved = moveIntoPlace(&error);
    m_running = false;
    if (moved)
        emit updateFinished(m_config.updateTime);
    else
        emit updateFailed(0, error);
}

void AdSubscription::onDownloadFailed(int kind, const QString &fileName, const QString &reason)
{
    endDownloads();
    QDir(downloadFolder()).removeRecursively();
    m_running = false;
    emit updateFailed(kind, tr("The ad file %1 could not be downloaded: %2").arg(fileName, reason));
}

// The former files go only once every new one is here; the new ones are
// renamed in, each in one step.
bool AdSubscription::moveIntoPlace(QString *error)
{
    FileHelper::clearDir(m_adFolder, {QDir::toNativeSeparators(downloadFolder())});
    const QDir temp(downloadFolder());
    for (const QFileInfo &file : temp.entryInfoList(QDir::Files | QDir::Hidden)) {
        const QString target = m_adFolder + QLatin1Char('/') + file.fileName();
        if (!QFile::rename(file.absoluteFilePath(), target)) {
            *error = tr("The ad file %1 could not be put in %2.")
                         .arg(file.fileName(), QDir::toNativeSeparators(m_adFolder));
            QDir(downloadFolder()).removeRecursively();
            return false;
        }
    }
    QDir(downloadFolder()).removeRecursively();
    return true;
}

void AdSubscription::endDownloads()
{
    for (Downloader *downloader : qAsConst(m_downloads)) {
        downloader->disconnect(this);
        downloader->stop();
        downloader->deleteLater();
    }
    m_downloads.clear();
    m_pending = 0;
}
