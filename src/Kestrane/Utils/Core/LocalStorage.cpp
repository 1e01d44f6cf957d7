#include "Core/LocalStorage.h"

#include "Core/DelayTask.h"
#include "Core/FileHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QtDebug>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

namespace {

const QString ProjectsKey = QStringLiteral("projects");
const QString UploadTasksKey = QStringLiteral("upload_tasks");
const QString DownloadTasksKey = QStringLiteral("download_tasks");
const QString AttachVideoKey = QStringLiteral("attach_video_history");
// The last journal change a written file holds; changes after it are replayed.
const QString JournalSequenceKey = QStringLiteral("journal_seq");

// Written through QSaveFile, so a crash or a kill mid-write leaves the
// previous file whole: the new content replaces it only by the final rename.
//
// The log names the system's reason (a full disk, a file size limit): a write
// cut short reports no error of its own, so the rest is written again, and
// that attempt fails with the reason.
const QString ListKeys[LocalStorageContent::ListCount] = {ProjectsKey, UploadTasksKey, DownloadTasksKey,
                                                          AttachVideoKey};

// One JSON value (or key, as a string) in the compact form.
QByteArray valueJson(const QJsonValue &value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

// The compact JSON text of the whole file, built piece by piece so that no
// list is ever put into one JSON object. Keys come in the order QJsonObject
// itself writes them (sorted), so the file reads as before.
QByteArray toJson(const LocalStorageContent &content)
{
    QVector<QPair<QString, QByteArray>> members;
    for (auto it = content.rest.constBegin(); it != content.rest.constEnd(); ++it)
        members.append({it.key(), valueJson(it.value())});
    for (int list = 0; list < LocalStorageContent::ListCount; ++list) {
        if (!content.held[list])
            continue;
        QByteArray array = "[";
        const QVector<QJsonValue> &entries = content.lists[list];
        for (int i = 0; i < entries.size(); ++i) {
            if (i > 0)
                array += ',';
            array += valueJson(entries.at(i));
        }
        array += ']';
        members.append({ListKeys[list], array});
    }
    if (content.journalSequence > 0)
        members.append({JournalSequenceKey, QByteArray::number(content.journalSequence)});
    std::sort(members.begin(), members.end(),
              [](const QPair<QString, QByteArray> &a, const QPair<QString, QByteArray> &b) { return a.first < b.first; });
    QByteArray bytes = "{";
    for (int i = 0; i < members.size(); ++i) {
        if (i > 0)
            bytes += ',';
        bytes += valueJson(members.at(i).first) + ':' + members.at(i).second;
    }
    bytes += '}';
    return bytes;
}

bool writeDocument(const QString &path, const LocalStorageContent &content)
{
    const QByteArray bytes = toJson(content);
    QSaveFile file(path);
    const auto fail = [&](int error) {
        const QString reason = file.error() != QFileDevice::NoError || error == 0
                                   ? file.errorString()
                                   : QString::fromLocal8Bit(std::strerror(error));
        qWarning().noquote() << "Cannot write" << path << ":" << reason;
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(errno);
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return fail(errno);
        done += written;
    }
    errno = 0;
    if (!file.commit())
        return fail(errno);
    return true;
}

// A store that did not exist holds nothing a crash could lose, so its first
// file skips the flush to the disk that every later save waits for: with
// other programs writing, that flush held the start for up to a fifth of a
// second. It still goes through a file beside it and a rename, so the name
// never shows a half-written store; should anything be in the way, the
// ordinary save runs instead.
bool writeFreshDocument(const QString &path, const LocalStorageContent &content)
{
    const QByteArray bytes = toJson(content);
    const QString fresh = path + QStringLiteral(".fresh");
    QFile::remove(fresh); // left by a run that stopped right here
    QFile file(fresh);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(bytes) == bytes.size()
                         && file.flush();
    file.close();
    if (written && file.error() == QFileDevice::NoError && QFile::rename(fresh, path))
        return true;
    QFile::remove(fresh);
    return writeDocument(path, content);
}

// Value conventions of the file: a missing or ill-typed value reads as 0,
// empty or false.
int readInt(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (number != std::floor(number) || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return 0;
    return int(number);
}

qint64 readSize(const QJsonObject &object, const QString &key)
{
    const double number = object.value(key).toDouble();
    if (!std::isfinite(number) || std::fabs(number) >= 9.2e18)
        return 0;
    return qint64(number);
}

QDateTime readTime(const QJsonObject &object, const QString &key)
{
    return QDateTime::fromSecsSinceEpoch(readSize(object, key));
}

// The same instant in UTC, for the task lists: converting each of thousands
// of records to local time would cost a time-zone look-up apiece.
QDateTime readUtcTime(const QJsonObject &object, const QString &key)
{
    return QDateTime::fromSecsSinceEpoch(readSize(object, key), Qt::UTC);
}

QString readText(const QJsonObject &object, const QString &key)
{
    return object.value(key).toString();
}

bool readFlag(const QJsonObject &object, const QString &key)
{
    return object.value(key).toBool(false);
}

// A state outside its table (a file from a newer version, or edited by hand)
// must not become a value the enum cannot hold. Such a task is taken as
// stopped where the user can restart it: an upload as interrupted before its
// preparation, a download as paused.
LocalStorage::UploadTaskState readUploadState(const QJsonObject &object, const QString &key)
{
    const int state = readInt(object, key);
    if (state < LocalStorage::UploadWaitingCompression || state > LocalStorage::AiSubtitleDone)
        return LocalStorage::UploadCompressionInterrupted;
    return LocalStorage::UploadTaskState(state);
}

LocalStorage::DownloadTaskState readDownloadState(const QJsonObject &object, const QString &key)
{
    const int state = readInt(object, key);
    if (state < LocalStorage::Downloading || state > LocalStorage::DownloadFinished)
        return LocalStorage::DownloadPaused;
    return LocalStorage::DownloadTaskState(state);
}

QJsonValue timeValue(const QDateTime &time)
{
    return QJsonValue(qint64(time.toSecsSinceEpoch()));
}

// The fields of a task record are listed once, in visitFields() below, and
// walked by a writer or a reader: a field cannot be written under one key
// and read under another, or written and never read.
struct FieldWriter
{
    QJsonObject object;

    void field(const QString &key, const QString &value) { object.insert(key, value); }
    void field(const QString &key, int value) { object.insert(key, value); }
    void field(const QString &key, qint64 value) { object.insert(key, QJsonValue(value)); }
    void field(const QString &key, bool value) { object.insert(key, value); }
    void field(const QString &key, const QDateTime &value) { object.insert(key, timeValue(value)); }
    void field(const QString &key, LocalStorage::UploadTaskState value) { object.insert(key, int(value)); }
    void field(const QString &key, LocalStorage::DownloadTaskState value) { object.insert(key, int(value)); }
    void field(const QString &key, const LocalStorage::UploadFileItem &value);
};

struct FieldReader
{
    const QJsonObject &object;

    void field(const QString &key, QString &value) { value = readText(object, key); }
    void field(const QString &key, int &value) { value = readInt(object, key); }
    void field(const QString &key, qint64 &value) { value = readSize(object, key); }
    void field(const QString &key, bool &value) { value = readFlag(object, key); }
    // Task records only: their stamps come back in UTC (see readUtcTime).
    void field(const QString &key, QDateTime &value) { value = readUtcTime(object, key); }
    void field(const QString &key, LocalStorage::UploadTaskState &value) { value = readUploadState(object, key); }
    void field(const QString &key, LocalStorage::DownloadTaskState &value) { value = readDownloadState(object, key); }
    void field(const QString &key, LocalStorage::UploadFileItem &value);
};

// `Item` is the record, const for the writer.
template <typename Item, typename Visitor>
void visitUploadFile(Item &item, Visitor &visitor)
{
    visitor.field(QStringLiteral("file"), item.file);
    visitor.field(QStringLiteral("session_md5"), item.session_md5);
    visitor.field(QStringLiteral("original_md5"), item.original_md5);
    visitor.field(QStringLiteral("upload_host"), item.upload_host);
    visitor.field(QStringLiteral("upload_channel"), item.upload_channel);
    visitor.field(QStringLiteral("total_size"), item.total_size);
    visitor.field(QStringLiteral("finished_size"), item.finished_size);
    visitor.field(QStringLiteral("is_upload_completed"), item.is_upload_completed);
}

template <typename Item, typename Visitor>
void visitUploadTask(Item &item, Visitor &visitor)
{
    visitor.field(QStringLiteral("id"), item.id);
    visitor.field(QStringLiteral("task_id"), item.task_id);
    visitor.field(QStringLiteral("task_name"), item.task_name);
    visitor.field(QStringLiteral("original_file"), item.original_file);
    visitor.field(QStringLiteral("original_file_md5"), item.original_file_md5);
    visitor.field(QStringLiteral("task_attached_md5"), item.task_attached_md5);
    visitor.field(QStringLiteral("task_attached_size"), item.task_attached_size);
    visitor.field(QStringLiteral("is_only_audio"), item.is_only_audio);
    visitor.field(QStringLiteral("is_trial"), item.is_trial);
    visitor.field(QStringLiteral("need_ai_translate"), item.need_ai_translate);
    visitor.field(QStringLiteral("accent_key"), item.accent_key);
    visitor.field(QStringLiteral("upload_main_file"), item.upload_main_file);
    visitor.field(QStringLiteral("upload_sub_file"), item.upload_sub_file);
    visitor.field(QStringLiteral("task_state"), item.task_state);
    visitor.field(QStringLiteral("finished_time"), item.finished_time);
    visitor.field(QStringLiteral("is_flash_upload"), item.is_flash_upload);
}

template <typename Item, typename Visitor>
void visitDownloadTask(Item &item, Visitor &visitor)
{
    visitor.field(QStringLiteral("id"), item.id);
    visitor.field(QStringLiteral("task_id"), item.task_id);
    visitor.field(QStringLiteral("local_file"), item.local_file);
    visitor.field(QStringLiteral("file_md5"), item.file_md5);
    visitor.field(QStringLiteral("url"), item.url);
    visitor.field(QStringLiteral("total_size"), item.total_size);
    visitor.field(QStringLiteral("finished_size"), item.finished_size);
    visitor.field(QStringLiteral("finished_time"), item.finished_time);
    visitor.field(QStringLiteral("task_state"), item.task_state);
}

void FieldWriter::field(const QString &key, const LocalStorage::UploadFileItem &value)
{
    FieldWriter nested;
    visitUploadFile(value, nested);
    object.insert(key, nested.object);
}

void FieldReader::field(const QString &key, LocalStorage::UploadFileItem &value)
{
    const QJsonObject nestedObject = object.value(key).toObject();
    FieldReader nested{nestedObject};
    value = LocalStorage::UploadFileItem();
    visitUploadFile(value, nested);
}

QJsonObject uploadTaskToJson(const LocalStorage::UploadTaskItem &item)
{
    FieldWriter writer;
    visitUploadTask(item, writer);
    return writer.object;
}

LocalStorage::UploadTaskItem uploadTaskFromJson(const QJsonObject &object)
{
    LocalStorage::UploadTaskItem item;
    FieldReader reader{object};
    visitUploadTask(item, reader);
    return item;
}

QJsonObject downloadTaskToJson(const LocalStorage::DownloadTaskItem &item)
{
    FieldWriter writer;
    visitDownloadTask(item, writer);
    return writer.object;
}

LocalStorage::DownloadTaskItem downloadTaskFromJson(const QJsonObject &object)
{
    LocalStorage::DownloadTaskItem item;
    FieldReader reader{object};
    visitDownloadTask(item, reader);
    return item;
}

LocalStorage::AttachVideoHistoryItem attachVideoFromJson(const QJsonObject &object)
{
    LocalStorage::AttachVideoHistoryItem item;
    item.id = readInt(object, QStringLiteral("id"));
    item.file = readText(object, QStringLiteral("file"));
    item.task_id = readInt(object, QStringLiteral("task_id"));
    item.time = readTime(object, QStringLiteral("time"));
    return item;
}

LocalStorage::OfflineProject offlineProjectFromJson(const QJsonObject &object)
{
    LocalStorage::OfflineProject project;
    project.id = readInt(object, QStringLiteral("id"));
    project.name = readText(object, QStringLiteral("name"));
    project.video_file = readText(object, QStringLiteral("video_file"));
    project.subtitle_file = readText(object, QStringLiteral("subtitle_file"));
    project.last_modified_time = readTime(object, QStringLiteral("last_modified_time"));
    return project;
}

LocalStorage::OnlineProject onlineProjectFromJson(const QJsonObject &object)
{
    LocalStorage::OnlineProject project;
    project.id = readInt(object, QStringLiteral("id"));
    project.name = readText(object, QStringLiteral("name"));
    project.video_file = readText(object, QStringLiteral("video_file"));
    project.mid = readInt(object, QStringLiteral("mid"));
    project.task_id = readInt(object, QStringLiteral("task_id"));
    project.last_modified_time = readTime(object, QStringLiteral("last_modified_time"));
    return project;
}

// The first entry whose integer field equals the value, or -1.
int indexOf(const QVector<QJsonValue> &list, const QString &field, int value)
{
    for (int i = 0; i < list.size(); ++i) {
        if (readInt(list.at(i).toObject(), field) == value)
            return i;
    }
    return -1;
}

int indexOfMd5(const QVector<QJsonValue> &list, const QString &md5, const std::function<QString(const QJsonObject &)> &read)
{
    const QString wanted = md5.toLower();
    for (int i = 0; i < list.size(); ++i) {
        if (read(list.at(i).toObject()).toLower() == wanted)
            return i;
    }
    return -1;
}

} // namespace

// Writes snapshots of the document on its own thread, newest first: a
// snapshot that is superseded before its turn is dropped. The document is
// implicitly shared, so handing over a snapshot costs the GUI thread nothing.
class LocalStorageWriter
{
public:
    LocalStorageWriter()
        : m_thread([this] { run(); })
    {
    }

    ~LocalStorageWriter()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    // `covered`: journal files the document makes redundant, removed once
    // it is written (a superseded snapshot hands its own on to the next).
    void post(const QString &path, const LocalStorageContent &document, const QString &covered)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_path = path;
            m_pending = document;
            m_hasPending = true;
            if (!covered.isEmpty())
                m_covered << covered;
        }
        m_wake.notify_all();
    }

    // Drops a snapshot that has not started and waits for a running write, so
    // the caller can write a newer document itself without being overtaken.
    void cancelAndWait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_hasPending = false;
        m_pending = LocalStorageContent();
        m_covered.clear(); // the caller's whole write covers them
        m_wake.wait(lock, [this] { return !m_busy; });
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_quit || m_hasPending; });
            if (m_hasPending) {
                const QString path = m_path;
                LocalStorageContent document = m_pending;
                const QStringList covered = m_covered;
                m_pending = LocalStorageContent();
                m_covered.clear();
                m_hasPending = false;
                m_busy = true;
                lock.unlock();
                if (writeDocument(path, document)) {
                    for (const QString &journal : covered)
                        QFile::remove(journal);
                }
                document = LocalStorageContent();
                lock.lock();
                m_busy = false;
                m_wake.notify_all();
                continue;
            }
            if (m_quit)
                return;
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    QString m_path;
    LocalStorageContent m_pending;
    QStringList m_covered;
    bool m_hasPending = false;
    bool m_busy = false;
    bool m_quit = false;
    std::thread m_thread;
};

LocalStorage::LocalStorage(QObject *parent)
    : QObject(parent)
    , m_saveTask(new DelayTask(DelayTask::LeadingAndTrailing, this))
{
    m_saveTask->setDelayTime(1000);
}

LocalStorage::~LocalStorage()
{
    m_saveTask->stop();
    saveImmediately();
}

bool LocalStorage::open(const QString &path)
{
    m_path = path;
    m_content = LocalStorageContent();
    m_journal.setStorePath(path);
    if (!QFileInfo::exists(path)) {
        m_content.rest.insert(QStringLiteral("version"), QStringLiteral("3"));
        for (int list = 0; list < ListCount; ++list)
            m_content.held[list] = true; // written as empty arrays
        // A journal left beside a missing store is folded in and saved the
        // ordinary way; an empty new store needs no flush to the disk.
        if (replayJournal()) {
            saveImmediately();
            return true;
        }
        if (m_writer)
            m_writer->cancelAndWait();
        if (m_writable)
            writeFreshDocument(path, m_content);
        return true;
    }

    // Read as every whole file is: a FIFO or a device in its place neither
    // blocks nor floods the start; it counts as unreadable.
    QByteArray bytes;
    const bool readable = FileHelper::readWholeFile(path, bytes);
    QJsonParseError error;
    // Read as UTF-8 text first: a stray invalid byte becomes a replacement
    // character instead of making the whole store unreadable.
    const QJsonDocument parsed = QJsonDocument::fromJson(QString::fromUtf8(bytes).toUtf8(), &error);
    if (parsed.isObject()) {
        m_content.rest = parsed.object();
    } else {
        // The user's records must not be overwritten by the first save of an
        // empty store: keep what is there for a person (or a tool) to rescue.
        if (!readable || !bytes.trimmed().isEmpty())
            keepBrokenFileAside();
    }

    // The lists leave the object: from here on each one is a vector.
    for (int list = 0; list < ListCount; ++list) {
        const QJsonValue value = m_content.rest.value(ListKeys[list]);
        if (!value.isArray())
            continue; // missing or not a list: reads as empty, kept as it is until changed
        const QJsonArray array = value.toArray();
        Entries &held = m_content.lists[list];
        held.reserve(array.size());
        for (const QJsonValue &entry : array) {
            held.append(entry);
            const int id = readInt(entry.toObject(), QStringLiteral("id"));
            if (id >= m_nextId[list])
                m_nextId[list] = id + 1;
        }
        m_content.held[list] = true;
        m_content.rest.remove(ListKeys[list]);
    }
    // Changes the program made after its last whole write, before it ended.
    if (replayJournal())
        saveImmediately();
    return true;
}

bool LocalStorage::replayJournal()
{
    const qint64 written = qint64(m_content.rest.value(JournalSequenceKey).toDouble());
    m_content.rest.remove(JournalSequenceKey);
    m_journal.setLastSequence(written);
    if (m_journal.files().isEmpty())
        return false;
    for (const LocalStorageJournal::Change &change : m_journal.read(written)) {
        if (change.list < 0 || change.list >= ListCount)
            continue;
        const ListIndex list = ListIndex(change.list);
        Entries &held = editable(list);
        const int id = change.id;
        const int index = indexOfId(list, id);
        if (change.removal) {
            if (index >= 0)
                held.removeAt(index);
        } else if (index >= 0) {
            held.replace(index, change.entry);
        } else {
            held.append(change.entry);
        }
        if (id >= m_nextId[list])
            m_nextId[list] = id + 1;
        m_journal.setLastSequence(qMax(m_journal.lastSequence(), change.sequence));
    }
    return true;
}

void LocalStorage::journalPut(ListIndex list, int id, const QJsonObject &entry)
{
    if (!m_path.isEmpty() && m_writable)
        m_journal.appendPut(list, id, entry);
}

void LocalStorage::journalRemoval(ListIndex list, int id)
{
    if (!m_path.isEmpty() && m_writable)
        m_journal.appendRemoval(list, id);
}

void LocalStorage::keepBrokenFileAside()
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = m_path + QStringLiteral(".broken-") + stamp;
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = m_path + QStringLiteral(".broken-") + stamp + QLatin1Char('-') + QString::number(n);
    // Copied only when it is a plain file: copying a FIFO would block.
    if (QFile::rename(m_path, aside) || (QFileInfo(m_path).isFile() && QFile::copy(m_path, aside))) {
        qWarning().noquote() << "The record store" << m_path << "could not be read; it was kept as"
                             << aside << "and a new store was started";
        return;
    }
    // Neither kept nor movable: the store works in memory only for this run.
    m_writable = false;
    qWarning().noquote() << "The record store" << m_path
                         << "could not be read nor kept aside; it will not be overwritten";
}

void LocalStorage::close()
{
    saveImmediately();
}

bool LocalStorage::saveImmediately()
{
    if (m_path.isEmpty() || !m_writable)
        return false;
    if (m_writer)
        m_writer->cancelAndWait();
    m_content.journalSequence = m_journal.lastSequence();
    if (!writeDocument(m_path, m_content))
        return false;
    m_journal.removeAll();
    return true;
}

void LocalStorage::writeInBackground()
{
    if (m_path.isEmpty() || !m_writable)
        return;
    if (!m_writer)
        m_writer = std::make_unique<LocalStorageWriter>();
    m_content.journalSequence = m_journal.lastSequence();
    m_writer->post(m_path, m_content, m_journal.rotate());
}

void LocalStorage::delaySave()
{
    m_saveTask->doTask([this] { writeInBackground(); });
}

QJsonObject LocalStorage::document() const
{
    LocalStorageContent shown = m_content;
    shown.journalSequence = 0;
    return QJsonDocument::fromJson(toJson(shown)).object();
}

int LocalStorage::indexOfId(ListIndex list, int id) const
{
    const Entries &held = m_content.lists[list];
    const QString key = QStringLiteral("id");
    const auto holds = [&held, &key, id](int index) {
        return index >= 0 && index < held.size() && readInt(held.at(index).toObject(), key) == id;
    };
    QHash<int, int> &cache = m_indexById[list];
    const auto known = cache.constFind(id);
    if (known != cache.constEnd() && holds(known.value()))
        return known.value();
    // A new entry is appended at the end.
    if (holds(int(held.size()) - 1)) {
        cache.insert(id, int(held.size()) - 1);
        return int(held.size()) - 1;
    }
    // Entries moved (one before them was removed) or were replaced: the
    // places are read anew, the first entry of an id counting.
    cache.clear();
    for (int i = 0; i < held.size(); ++i) {
        const int entryId = readInt(held.at(i).toObject(), key);
        if (!cache.contains(entryId))
            cache.insert(entryId, i);
    }
    return cache.value(id, -1);
}

const LocalStorage::Entries &LocalStorage::entries(ListIndex list) const
{
    return m_content.lists[list]; // empty while the list is not held
}

LocalStorage::Entries &LocalStorage::editable(ListIndex list)
{
    if (!m_content.held[list]) {
        m_content.rest.remove(ListKeys[list]);
        m_content.held[list] = true;
    }
    return m_content.lists[list];
}

int LocalStorage::takeNextId(ListIndex list)
{
    return m_nextId[list]++;
}

// ---- projects ----

int LocalStorage::addOfflineProject(const OfflineProject &project)
{
    Entries &list = editable(Projects);
    const int id = takeNextId(Projects);
    QJsonObject entry;
    entry.insert(QStringLiteral("id"), id);
    entry.insert(QStringLiteral("type"), 0);
    entry.insert(QStringLiteral("name"), project.name);
    entry.insert(QStringLiteral("video_file"), project.video_file);
    entry.insert(QStringLiteral("subtitle_file"), project.subtitle_file);
    entry.insert(QStringLiteral("last_modified_time"), timeValue(project.last_modified_time));
    list.append(entry);
    delaySave();
    return id;
}

int LocalStorage::addOnlineProject(const OnlineProject &project)
{
    Entries &list = editable(Projects);
    const int id = takeNextId(Projects);
    QJsonObject entry;
    entry.insert(QStringLiteral("id"), id);
    entry.insert(QStringLiteral("type"), 1);
    entry.insert(QStringLiteral("name"), project.name);
    entry.insert(QStringLiteral("video_file"), project.video_file);
    entry.insert(QStringLiteral("mid"), project.mid);
    entry.insert(QStringLiteral("task_id"), project.task_id);
    entry.insert(QStringLiteral("last_modified_time"), timeValue(project.last_modified_time));
    list.append(entry);
    delaySave();
    return id;
}

void LocalStorage::modifyOfflineProjectSubtitle(int id, const QString &subtitleFile)
{
    Entries &list = editable(Projects);
    const int index = indexOfId(Projects, id);
    if (index >= 0) {
        QJsonObject entry = list.at(index).toObject();
        entry.insert(QStringLiteral("subtitle_file"), subtitleFile);
        list.replace(index, entry);
    }
    delaySave();
}

void LocalStorage::modifyProjectVideo(int id, const QString &videoFile)
{
    Entries &list = editable(Projects);
    const int index = indexOfId(Projects, id);
    if (index >= 0) {
        QJsonObject entry = list.at(index).toObject();
        entry.insert(QStringLiteral("video_file"), videoFile);
        list.replace(index, entry);
    }
    delaySave();
}

bool LocalStorage::queryOfflineProject(int id, OfflineProject &project) const
{
    const Entries &list = entries(Projects);
    const int index = indexOfId(Projects, id);
    if (index < 0)
        return false;
    project = offlineProjectFromJson(list.at(index).toObject());
    return true;
}

bool LocalStorage::queryOnlineProject(int id, OnlineProject &project) const
{
    const Entries &list = entries(Projects);
    const int index = indexOfId(Projects, id);
    if (index < 0)
        return false;
    project = onlineProjectFromJson(list.at(index).toObject());
    return true;
}

bool LocalStorage::queryOnlineProjectIdByTaskId(int taskId, OnlineProject &project) const
{
    const Entries &list = entries(Projects);
    const int index = indexOf(list, QStringLiteral("task_id"), taskId);
    if (index < 0)
        return false;
    project = onlineProjectFromJson(list.at(index).toObject());
    return true;
}

QList<LocalStorage::OfflineProject> LocalStorage::listOfflineProjects() const
{
    QList<OfflineProject> projects;
    const Entries &list = entries(Projects);
    for (const QJsonValue &value : list) {
        const QJsonObject entry = value.toObject();
        if (readInt(entry, QStringLiteral("type")) == 0)
            projects.append(offlineProjectFromJson(entry));
    }
    return projects;
}

QList<LocalStorage::OnlineProject> LocalStorage::listOnlineProjectsByMid(int mid) const
{
    QList<OnlineProject> projects;
    const Entries &list = entries(Projects);
    for (const QJsonValue &value : list) {
        const QJsonObject entry = value.toObject();
        if (readInt(entry, QStringLiteral("mid")) == mid)
            projects.append(onlineProjectFromJson(entry));
    }
    return projects;
}

bool LocalStorage::projectExist(int id) const
{
    return indexOfId(Projects, id) >= 0;
}

bool LocalStorage::isOfflineProject(int id) const
{
    const Entries &list = entries(Projects);
    const int index = indexOfId(Projects, id);
    return index >= 0 && readInt(list.at(index).toObject(), QStringLiteral("type")) == 0;
}

bool LocalStorage::isOnlineProject(int id) const
{
    const Entries &list = entries(Projects);
    const int index = indexOfId(Projects, id);
    return index >= 0 && readInt(list.at(index).toObject(), QStringLiteral("type")) == 1;
}

void LocalStorage::deleteProject(int id)
{
    Entries &list = editable(Projects);
    const int index = indexOfId(Projects, id);
    if (index >= 0)
        list.removeAt(index);
    delaySave();
}

// ---- upload tasks ----

int LocalStorage::addUploadTask(const UploadTaskItem &item)
{
    Entries &list = editable(UploadTasks);
    QJsonObject entry = uploadTaskToJson(item);
    const int id = takeNextId(UploadTasks);
    entry.insert(QStringLiteral("id"), id);
    list.append(entry);
    journalPut(UploadTasks, id, entry);
    delaySave();
    return id;
}

void LocalStorage::deleteUploadTask(int id)
{
    Entries &list = editable(UploadTasks);
    const int index = indexOfId(UploadTasks, id);
    if (index >= 0) {
        list.removeAt(index);
        journalRemoval(UploadTasks, id);
    }
    delaySave();
}

bool LocalStorage::queryUploadTask(int id, UploadTaskItem &item) const
{
    const Entries &list = entries(UploadTasks);
    const int index = indexOfId(UploadTasks, id);
    if (index < 0)
        return false;
    item = uploadTaskFromJson(list.at(index).toObject());
    return true;
}

bool LocalStorage::queryUploadTaskByFileMd5(const QString &md5, UploadTaskItem &item) const
{
    const Entries &list = entries(UploadTasks);
    const int index = indexOfMd5(list, md5, [](const QJsonObject &entry) {
        return entry.value(QStringLiteral("upload_main_file")).toObject().value(QStringLiteral("session_md5")).toString();
    });
    if (index < 0)
        return false;
    item = uploadTaskFromJson(list.at(index).toObject());
    return true;
}

bool LocalStorage::modifyUploadTaskState(int id, UploadTaskState state)
{
    UploadTaskItem item;
    if (!queryUploadTask(id, item))
        return false;
    item.task_state = state;
    modifyUploadTask(id, item);
    delaySave();
    return true;
}

bool LocalStorage::modifyUploadTask(int id, const UploadTaskItem &item)
{
    Entries &list = editable(UploadTasks);
    const int index = indexOfId(UploadTasks, id);
    if (index < 0)
        return false;
    list.replace(index, uploadTaskToJson(item));
    journalPut(UploadTasks, id, list.at(index).toObject());
    delaySave();
    return true;
}

QList<LocalStorage::UploadTaskItem> LocalStorage::listUploadTasks() const
{
    QList<UploadTaskItem> items;
    const Entries &list = entries(UploadTasks);
    for (const QJsonValue &value : list)
        items.append(uploadTaskFromJson(value.toObject()));
    return items;
}

// ---- download tasks ----

int LocalStorage::addDownloadTask(const DownloadTaskItem &item)
{
    Entries &list = editable(DownloadTasks);
    QJsonObject entry = downloadTaskToJson(item);
    const int id = takeNextId(DownloadTasks);
    entry.insert(QStringLiteral("id"), id);
    list.append(entry);
    journalPut(DownloadTasks, id, entry);
    delaySave();
    return id;
}

void LocalStorage::deleteDownloadTask(int id)
{
    Entries &list = editable(DownloadTasks);
    const int index = indexOfId(DownloadTasks, id);
    if (index >= 0) {
        list.removeAt(index);
        journalRemoval(DownloadTasks, id);
    }
    delaySave();
}

bool LocalStorage::modifyDownloadTask(int id, const DownloadTaskItem &item)
{
    Entries &list = editable(DownloadTasks);
    const int index = indexOfId(DownloadTasks, id);
    if (index < 0)
        return false;
    list.replace(index, downloadTaskToJson(item));
    journalPut(DownloadTasks, id, list.at(index).toObject());
    delaySave();
    return true;
}

bool LocalStorage::queryDownloadTaskByFileMd5(const QString &md5, DownloadTaskItem &item) const
{
    const Entries &list = entries(DownloadTasks);
    const int index = indexOfMd5(list, md5, [](const QJsonObject &entry) {
        return entry.value(QStringLiteral("file_md5")).toString();
    });
    if (index < 0)
        return false;
    item = downloadTaskFromJson(list.at(index).toObject());
    return true;
}

QList<LocalStorage::DownloadTaskItem> LocalStorage::listDownloadTasks() const
{
    QList<DownloadTaskItem> items;
    const Entries &list = entries(DownloadTasks);
    for (const QJsonValue &value : list)
        items.append(downloadTaskFromJson(value.toObject()));
    return items;
}

// ---- videos chosen for cloud tasks ----

int LocalStorage::attachTaskVideo(int taskId, const QString &file)
{
    AttachVideoHistoryItem item;
    item.task_id = taskId;
    item.file = file;
    item.time = QDateTime::currentDateTime();
    return addOrModifyAttachVideoItem(item);
}

int LocalStorage::addOrModifyAttachVideoItem(const AttachVideoHistoryItem &item)
{
    AttachVideoHistoryItem existing;
    if (queryAttachVideoItemByTaskId(item.task_id, existing)) {
        modifyAttachVideoItem(existing.id, item);
        return existing.id;
    }
    Entries &list = editable(AttachVideoHistory);
    const int id = takeNextId(AttachVideoHistory);
    QJsonObject entry;
    entry.insert(QStringLiteral("id"), id);
    entry.insert(QStringLiteral("file"), item.file);
    entry.insert(QStringLiteral("task_id"), item.task_id);
    entry.insert(QStringLiteral("time"), timeValue(item.time));
    list.append(entry);
    delaySave();
    return id;
}

void LocalStorage::modifyAttachVideoItem(int id, const AttachVideoHistoryItem &item)
{
    Entries &list = editable(AttachVideoHistory);
    const int index = indexOfId(AttachVideoHistory, id);
    if (index >= 0) {
        QJsonObject entry = list.at(index).toObject();
        entry.insert(QStringLiteral("file"), item.file);
        entry.insert(QStringLiteral("task_id"), item.task_id);
        entry.insert(QStringLiteral("time"), timeValue(item.time));
        list.replace(index, entry);
    }
    delaySave();
}

bool LocalStorage::queryAttachVideoItemByTaskId(int taskId, AttachVideoHistoryItem &item) const
{
    const Entries &list = entries(AttachVideoHistory);
    const int index = indexOf(list, QStringLiteral("task_id"), taskId);
    if (index < 0)
        return false;
    item = attachVideoFromJson(list.at(index).toObject());
    return true;
}

void LocalStorage::deleteAttachVideoItemByTaskId(int taskId)
{
    Entries &list = editable(AttachVideoHistory);
    const int index = indexOf(list, QStringLiteral("task_id"), taskId);
    if (index >= 0) {
        list.removeAt(index);
    }
    delaySave();
}

QList<LocalStorage::AttachVideoHistoryItem> LocalStorage::listAttachVideoHistory() const
{
    QList<AttachVideoHistoryItem> items;
    const Entries &list = entries(AttachVideoHistory);
    for (const QJsonValue &value : list)
        items.append(attachVideoFromJson(value.toObject()));
    return items;
}
