/*
 * Runs an advertisement update as a chain of callbacks: the configuration reply is parsed and its
 * time compared, one downloader per item fills the staging folder, and the last completion swaps
 * the staged files into the advertisement folder. m_running spans the whole chain and m_pending
 * counts the downloads still to complete. Each ending clears m_running before it emits its final
 * signal, so a slot on that signal can call request() again. The first failed download ends the
 * others too, before the folder's former files have been touched.
 */
#include "AdSubscription.h"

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

#include <functional>

namespace {

// An integer number, else 0 (a fraction, a text, anything else).
qint64 integerOf(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    // The round trip shows up a fraction: 1.5 becomes 1, which is not equal to 1.5, so the result
    // is 0.
    const qint64 whole = qint64(number);
    return double(whole) == number ? whole : 0;
}

// The update's own entries in the advertisement folder: the new files
// arrive in the first, the former ones wait in the second until the new
// ones are in place.
const QLatin1String StagingFolderName("temp");
const QLatin1String FormerFolderName("temp.former");
// What the downloader adds to a file's name while it is being written.
const QLatin1String SideSuffix(".part");

// "name (n).suffix" for the first n from 2 that isTaken refuses.
QString numberedName(const QString &name, const std::function<bool(const QString &)> &isTaken)
{
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    // "a.mp4" gives "a (2).mp4". A name that is only a dot and a suffix has an empty base, so the
    // number goes after the whole name: ".mp4" gives ".mp4 (2)".
    const QString suffix = info.suffix().isEmpty() || base.isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stem = base.isEmpty() ? name : base;
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix);
        if (!isTaken(candidate))
            return candidate;
    }
}

} // namespace

AdSubscription::AdSubscription(const QString &adFolder, QObject *parent)
    : QObject(parent), m_adFolder(QDir::cleanPath(adFolder)), m_network(new QNetworkAccessManager(this))
{
    // Queued connections can carry a Config, as updateStarted does, only once the type is
    // registered.
    qRegisterMetaType<AdSubscription::Config>();
}

AdSubscription::~AdSubscription()
{
    if (m_reply) {
        // abort() emits finished at once; still connected, it would run onReplyFinished on an
        // object being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
    }
    endDownloads();
}

QString AdSubscription::downloadFolder() const
{
    return m_adFolder + QLatin1Char('/') + StagingFolderName;
}

QString AdSubscription::finalPath(const Item &item) const
{
    return QDir::toNativeSeparators(m_adFolder + QLatin1Char('/') + item.fileName);
}

QString AdSubscription::fileNameOfUrl(const QString &url)
{
    // The path is split while still encoded, so an encoded slash does not end a segment yet:
    // "/x/a%2Fb.mp4" gives "a%2Fb.mp4", decoded "a/b.mp4", and the cut below leaves "b.mp4". A
    // query is not part of the path and drops out here.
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
    // "0:1:30" gives 90000. Text that does not parse gives the same 0 as midnight.
    return time.isValid() ? time.msecsSinceStartOfDay() : 0;
}

bool AdSubscription::parseConfig(const QByteArray &body, Config *config)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const QJsonObject top = document.object();
    // A body that is not JSON gives a null document and fails here too; config is untouched until
    // this test has passed.
    if (!document.isObject() || !top.value(QStringLiteral("ads")).isArray())
        return false;
    *config = Config();
    config->updateTime = integerOf(top.value(QStringLiteral("adUpdateTime")));
    for (const QJsonValue &value : top.value(QStringLiteral("ads")).toArray()) {
        const QJsonObject object = value.toObject();
        Item item;
        item.kind = int(integerOf(object.value(QStringLiteral("adType"))));
        // A missing or non-integer adType reads as 0 and falls outside the range 1 to 6. Such an
        // item is dropped without an entry in skipped, which lists only addresses that give no
        // file name.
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
                // The later item is appended below, so it takes the last place in the list, not
                // the place of the one it replaces. Leaving the loop at once is enough, as there
                // is at most one earlier item of a kind.
                config->items.removeAt(i);
                break;
            }
        }
        config->items << item;
    }
    // Named after the items are known, so each keeps the name of the file its
    // download writes. A name may be neither one the update itself uses, nor
    // another item's, nor another item's side file while it downloads (nor
    // have its own side file on another item's name).
    QSet<QString> taken{StagingFolderName, FormerFolderName};
    // With "a.mp4" taken, "a.mp4.part" is refused because its name without the suffix is taken;
    // with "a.mp4.part" taken, "a.mp4" is refused because its side file would have that name.
    const auto isTaken = [&taken](const QString &name) {
        if (taken.contains(name) || taken.contains(name + SideSuffix))
            return true;
        return name.endsWith(SideSuffix) && taken.contains(name.chopped(SideSuffix.size()));
    };
    for (Item &item : config->items) {
        if (isTaken(item.fileName))
            item.fileName = numberedName(item.fileName, isTaken);
        // The final name is recorded, so later items are checked against what is really written:
        // three items named "a.mp4" become "a.mp4", "a (2).mp4" and "a (3).mp4".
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
    // Kept until the reply arrives, since the document's time is known only then.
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
    // Cleared before any signal goes out, so the destructor does not abort a reply that has
    // already finished. deleteLater is needed because this slot runs inside the reply's own
    // signal.
    m_reply = nullptr;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply without an HTTP status reads as 0 and counts as not answered, even when it reports
    // no error.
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
    // Equal times count as up to date: with 100 stored, a document at 100 ends here and one at 101
    // is downloaded. A document without a usable time has 0, so it needs force unless the stored
    // time is negative.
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
    // Leftovers of an earlier update must go, because moveIntoPlace takes whatever files it finds
    // in this folder.
    QDir(downloadFolder()).removeRecursively();
    if (!QDir().mkpath(downloadFolder())) {
        m_running = false;
        emit fetchFailed(tr("The folder %1 could not be made.").arg(QDir::toNativeSeparators(downloadFolder())));
        return;
    }
    emit updateStarted(m_config);
    // The full count is set before the first start, so an early completion cannot bring it to zero
    // while other items still wait to be started.
    m_pending = m_config.items.size();
    for (const Item &item : qAsConst(m_config.items)) {
        auto *downloader = new Downloader(this);
        m_downloads << downloader;
        // Copied for the lambdas, which run after the loop's reference to the item is gone.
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
    // An empty list has no downloader to report back, so the completion step is called directly.
    // The swap still runs and leaves the advertisement folder empty.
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
    // The remaining downloads are stopped before their folder is removed. The former files are
    // still in place, as they are moved only in moveIntoPlace.
    endDownloads();
    QDir(downloadFolder()).removeRecursively();
    m_running = false;
    emit updateFailed(kind, tr("The ad file %1 could not be downloaded: %2").arg(fileName, reason));
}

// The former files go only once every new one is here: first they move
// aside, then the new ones are renamed in, each in one step; when a step
// fails, what came in goes and the former files come back.
bool AdSubscription::moveIntoPlace(QString *error)
{
    const QString former = m_adFolder + QLatin1Char('/') + FormerFolderName;
    const QString staging = downloadFolder();
    QDir folder(m_adFolder);
    // mkdir fails on a folder that already exists, so a leftover has to go first.
    QDir(former).removeRecursively();
    // Clears the staged files only. Once files have been moved, restore() has to run before it to
    // undo the renames.
    const auto fail = [&](const QString &reason) {
        *error = reason;
        QDir(staging).removeRecursively();
        return false;
    };
    if (!folder.mkdir(FormerFolderName))
        return fail(tr("The folder %1 could not be made.").arg(QDir::toNativeSeparators(former)));

    QStringList movedAside;
    QStringList movedIn;
    // The new files are removed first, because a rename does not replace an existing file and a
    // former file may have the same name.
    const auto restore = [&] {
        for (const QString &name : qAsConst(movedIn))
            QFile::remove(m_adFolder + QLatin1Char('/') + name);
        for (const QString &name : qAsConst(movedAside))
            folder.rename(FormerFolderName + QLatin1Char('/') + name, name);
        QDir(former).removeRecursively();
    };
    // Hidden and system entries and subfolders are included, so they move aside with the rest and
    // do not stay behind among the new files.
    const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    // The list is read once before the loop, so the renames do not disturb the iteration.
    for (const QString &name : folder.entryList(all)) {
        if (name == StagingFolderName || name == FormerFolderName)
            continue;
        if (!folder.rename(name, FormerFolderName + QLatin1Char('/') + name)) {
            restore();
            return fail(tr("The former ad file %1 could not be moved aside in %2.")
                            .arg(name, QDir::toNativeSeparators(m_adFolder)));
        }
        movedAside << name;
    }
    for (const QFileInfo &file : QDir(staging).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (!QFile::rename(file.absoluteFilePath(), m_adFolder + QLatin1Char('/') + file.fileName())) {
            restore();
            return fail(tr("The ad file %1 could not be put in %2.")
                            .arg(file.fileName(), QDir::toNativeSeparators(m_adFolder)));
        }
        movedIn << file.fileName();
    }
    // The former files are deleted only here, after the last rename that could still call for
    // restore().
    QDir(former).removeRecursively();
    QDir(staging).removeRecursively();
    return true;
}

void AdSubscription::endDownloads()
{
    for (Downloader *downloader : qAsConst(m_downloads)) {
        // Disconnected before stop(), so nothing a downloader emits while stopping comes back here
        // as a completion or a failure. deleteLater is used because this can run inside a signal
        // of one of these very downloaders.
        downloader->disconnect(this);
        downloader->stop();
        downloader->deleteLater();
    }
    m_downloads.clear();
    m_pending = 0;
}
