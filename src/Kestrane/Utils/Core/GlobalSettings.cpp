#include "Core/GlobalSettings.h"
#include "Network/WebBridge.h"

#include "Network/WebSocketClient.h"

#include "Core/Common.h"
#include "Core/CrashHandler.h"
#include "Core/FileHelper.h"
#include "Core/LocalStorage.h"
#include "Core/Logger.h"
#include "Media/FFmpegWork.h"
#include "Media/OutputGuardRecord.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QSettings>
#include <QSysInfo>
#include <QUrl>
#include <QUuid>
#include <QtDebug>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The lock file beside "settings.ini" is stale when no live process holds it:
// it is empty or unreadable (its owner was killed before writing its number),
// or names a process that is gone. The settings object would wait half a
// minute for such a lock before taking it; it is removed at once instead.
// A lock that a live owner has just created is held with flock() from the
// moment it exists, so it is never taken for stale.
void removeStaleLock(const QString &lockPath)
{
    const QByteArray name = QFile::encodeName(lockPath);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return; // held by a live owner
    }
    char buffer[64] = {};
    const ssize_t got = ::read(fd, buffer, sizeof buffer - 1);
    bool stale = true;
    if (got > 0) {
        const QList<QByteArray> lines = QByteArray(buffer, int(got)).split('\n');
        bool ok = false;
        const qint64 pid = lines.value(0).trimmed().toLongLong(&ok);
        if (ok && pid > 0 && pid != ::getpid())
            stale = ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
    }
    if (stale) {
        qWarning().noquote() << "Removing the stale lock" << lockPath;
        ::unlink(name.constData());
    }
    ::flock(fd, LOCK_UN);
    ::close(fd);
}

// A save writes "settings.ini.XXXXXX" and renames it over the file; a kill in
// between leaves the temporary file. Such names have six random letters and
// digits; one without a digit or capital ("settings.ini.backup") may be the
// user's own copy and stays.
void removeLeftoverTemporaries(const QString &settingsPath)
{
    const QFileInfo info(settingsPath);
    static const QRegularExpression temporary(QStringLiteral("^[A-Za-z0-9]{6}$"));
    static const QRegularExpression digitOrCapital(QStringLiteral("[A-Z0-9]"));
    const QStringList names = QDir(info.absolutePath())
                                  .entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        const QString tail = name.mid(info.fileName().size() + 1);
        if (temporary.match(tail).hasMatch() && digitOrCapital.match(tail).hasMatch()) {
            qWarning().noquote() << "Removing a settings file left by an interrupted save:" << name;
            QFile::remove(info.absolutePath() + QLatin1Char('/') + name);
        }
    }
}

// Deployment values: the service's own servers. The reserved name
// example.invalid never resolves, so an unconfigured build talks to nobody.
const char *const DefaultCookieDomain = "example.invalid";
const char *const DefaultMainHost = "https://www.example.invalid";
const char *const DefaultWorkHost = "https://work.example.invalid";
const char *const DefaultChatAppId = "1400000000";
const char *const DefaultAdConfigUrl = "https://ads.example.invalid/video_maker/ads";

struct DefaultRow
{
    GlobalSettings::SettingKey key;
    const char *value;
};

// Built-in defaults of the keys from LogEnabled upwards. Keys that are missing
// here have no default: UiState, VideoControl, LastVisitedPath,
// LastClearWebCacheTime, WatermarkYMargin, CompressionQueueSettings,
// FaststartLastPath and MkvToMp4LastPath stay absent until a page stores them.
// Shortcuts are in QKeySequence's portable text; ";" separates two sequences.
const DefaultRow FixedDefaults[] = {
    {GlobalSettings::LogEnabled, "1"},
    {GlobalSettings::NetworkLogOn, "0"},
    {GlobalSettings::TranslationEditUp, "1"},
    {GlobalSettings::SubtitleTableScrollLock, "0"},
    {GlobalSettings::AlwaysShowGuide, "1"},
    {GlobalSettings::AlwaysShowStartPage, "1"},
    {GlobalSettings::HighDpiScalingMode, "0"},
    {GlobalSettings::IgnoreUnforcedUpgrade, "0"},

    {GlobalSettings::SaveSubtitle, "Ctrl+S"},
    {GlobalSettings::OpenSubtitle, "Ctrl+O"},
    {GlobalSettings::CloseSubtitle, "Ctrl+Shift+O"},
    {GlobalSettings::ExportSubtitle, "Ctrl+E"},
    {GlobalSettings::ExportMultiSubtitle, "Shift+E"},
    {GlobalSettings::AppendSubtitle, "Ctrl+Shift+A"},
    {GlobalSettings::Find, "Ctrl+F"},
    {GlobalSettings::FindNext, "F3"},
    {GlobalSettings::Replace, "Ctrl+H"},
    {GlobalSettings::LocateDialog, "Ctrl+L"},
    {GlobalSettings::LocateDialoyByIndex, ""},
    {GlobalSettings::Tag, "Ctrl+T;T"},
    {GlobalSettings::CancelTag, "Ctrl+Shift+T;Y"},
    {GlobalSettings::ClearOriginal, ""},
    {GlobalSettings::ClearTranslation, ""},
    {GlobalSettings::NameList, "Ctrl+Shift+R"},
    {GlobalSettings::PrependAppend, ""},
    {GlobalSettings::AssStyleApply, ""},
    {GlobalSettings::NewBefore, "Ctrl+B"},
    {GlobalSettings::NewAfter, "Ctrl+N"},
    {GlobalSettings::NewAfterWithVideoTime, "Alt+N"},
    {GlobalSettings::InsertMultiLines, "Ctrl+M"},
    {GlobalSettings::Redo, "Ctrl+Y"},
    {GlobalSettings::Undo, "Ctrl+Z"},
    {GlobalSettings::Delete, "Del"},
    {GlobalSettings::FillStartTime, "W"},
    {GlobalSettings::FillEndTime, "E"},
    {GlobalSettings::AlignNextDialog, "R"},
    {GlobalSettings::AlignCurrent, "Alt+C"},
    {GlobalSettings::AlignAfter, "Alt+F"},
    {GlobalSettings::AlignAll, "Alt+A"},
    {GlobalSettings::AlignBetween, "Alt+B"},
    {GlobalSettings::MergeDialogs, "Alt+M"},
    {GlobalSettings::MergeDialogsMultiLine, ""},
    {GlobalSettings::MergeIdentical, ""},
    {GlobalSettings::MoveTime, "Shift+M"},
    {GlobalSettings::ExtendTime, "Ctrl+D"},
    {GlobalSettings::SwapLines, "S"},
    {GlobalSettings::SplitSubtitle, "Shift+S"},
    {GlobalSettings::CCProcess, "Shift+C"},
    {GlobalSettings::ClearTime, "Ctrl+Alt+T"},
    {GlobalSettings::ClearContent, "Ctrl+Alt+C"},
    {GlobalSettings::ClearAssCode, ""},
    {GlobalSettings::MergeWithPrevDialog, "Alt+,"},
    {GlobalSettings::MergeWidthNextDialog, "Alt+."},
    {GlobalSettings::FocusTranslationEdit, ""},
    {GlobalSettings::FocusOriginalEdit, ""},
    {GlobalSettings::FocusSubtitleTable, ""},
    {GlobalSettings::SortByStartTime, "Ctrl+Shift+S"},
    {GlobalSettings::SortByEndTime, "Ctrl+Shift+E"},
    {GlobalSettings::SortByContent, "Ctrl+Shift+C"},
    {GlobalSettings::NextTag, "Ctrl+PgDown"},
    {GlobalSettings::LastTag, "Ctrl+PgUp"},
    {GlobalSettings::PrevDialog, "Alt+["},
    {GlobalSettings::NextDialog, "Alt+]"},
    {GlobalSettings::AssProperty, ""},
    {GlobalSettings::AssEffectEdit, ""},
    {GlobalSettings::TimeLineCheckError, ""},
    {GlobalSettings::ContentCheckError, ""},
    {GlobalSettings::OpenVideo, "Alt+O"},
    {GlobalSettings::PlayPause, "Alt+P"},
    {GlobalSettings::StopVideo, "Alt+S"},
    {GlobalSettings::PlayRange, "Alt+L"},
    {GlobalSettings::ForwardOneSecond, "Right"},
    {GlobalSettings::BackwardOneSecond, "Left"},
    {GlobalSettings::ForwardThreeSecond, "Ctrl+Right"},
    {GlobalSettings::BackwardThreeSecond, "Ctrl+Left"},
    {GlobalSettings::GotoSubtitleStartTime, "Ctrl+G"},
    {GlobalSettings::GotoSubtitleEndTime, "Ctrl+Shift+G"},
    {GlobalSettings::PlaySubtitleTime, "Ctrl+P"},
    {GlobalSettings::StopSubtitleTime, "Shift+P"},
    {GlobalSettings::ForwardOneFrame, "Shift+Right"},
    {GlobalSettings::BackwardOneFrame, "Shift+Left"},
    {GlobalSettings::ForwardFrames, "Alt+Right"},
    {GlobalSettings::BackwardFrames, "Alt+Left"},
    {GlobalSettings::ForwardOneKeyFrame, "Ctrl+Shift+Right"},
    {GlobalSettings::BackwardOneKeyFrame, "Ctrl+Shift+Left"},
    {GlobalSettings::IncSpeed10, "]"},
    {GlobalSettings::DecSpeed10, "["},
    {GlobalSettings::PlayerDoubleSpeed, "Shift+]"},
    {GlobalSettings::PlayerHalveSpeed, "Shift+["},
    {GlobalSettings::PlayerNormalSpeed, "\\"},
    {GlobalSettings::VolumeUp, "Alt+Up"},
    {GlobalSettings::VolumeDown, "Alt+Down"},

    {GlobalSettings::TimeNotice, "1"},
    {GlobalSettings::NoticeInterval, "500"},
    {GlobalSettings::FrameStepNumber, "10"},
    {GlobalSettings::AlignTime, "advance"},
    {GlobalSettings::AlignTimeValue, "00:00:00,300"},
    {GlobalSettings::BlankTimeValue, "00:00:01,000"},
    {GlobalSettings::AdSubAddress, DefaultAdConfigUrl},
    {GlobalSettings::PressEditToPause, "1"},
    {GlobalSettings::AutoNextDialogWhenEndTime, "1"},
    {GlobalSettings::UseAudioPts, "0"},
    {GlobalSettings::NoEastAsiaCharCountAsOne, "2"},
    {GlobalSettings::ConfirmWhenRemoveDialogs, "1"},
    {GlobalSettings::SubtitleRenderedInterval, "1"},
    {GlobalSettings::LastExportEncoding, "UTF-8"},
    {GlobalSettings::ExportSrtKeepAss, "0"},
    {GlobalSettings::ExportPathMode, "0"},
    {GlobalSettings::LastExportPath, ""},
    {GlobalSettings::SplitWhenEnter, "1"},
    {GlobalSettings::OffsetTimeMode, "0"},
    {GlobalSettings::OffsetTimeTarget, "0"},
    {GlobalSettings::AITransFromLanguage, "0"},
    {GlobalSettings::AITransOnlyUploadAudio, "0"},
    {GlobalSettings::VideoMakingSetting, ""},
    {GlobalSettings::PlayerRenderVideoOption, "opengl-cb"},
    {GlobalSettings::PlayerHwDecEnabled, "1"},
    {GlobalSettings::TrackDialogMode, "0"},
    {GlobalSettings::IgnoreTrackAssInlineDialog, "0"},

    {GlobalSettings::WatermarkFile, ""},
    {GlobalSettings::WatermarkAlignLeft, "1"},
    {GlobalSettings::WatermarkAlignTop, "1"},
    {GlobalSettings::WatermarkXMargin, "0"},
    {GlobalSettings::WatermarkCustomSizeEnabled, "0"},
    {GlobalSettings::WatermarkCustomWidth, "0"},
    {GlobalSettings::WatermarkCustomHeight, "0"},

    {GlobalSettings::AdSubscriptionUrl, DefaultAdConfigUrl},
    {GlobalSettings::AdUpdateTime, "0"},
    {GlobalSettings::AdHeadVideoEnabled, "0"},
    {GlobalSettings::AdHeadVideoFile, ""},
    {GlobalSettings::AdHeadVideoVolumeNormalizationEnabled, "0"},
    {GlobalSettings::AdHeadVideoVolumeNormalizationValue, "100"},
    {GlobalSettings::AdHeadSubtitleEnabled, "0"},
    {GlobalSettings::AdHeadSubtitleFile, ""},
    {GlobalSettings::AdHeadSubtitleStartTime, "0"},
    {GlobalSettings::AdTailSubtitleEnabled, "0"},
    {GlobalSettings::AdTailSubtitleFile, ""},
    {GlobalSettings::AdTailSubtitleStartTime, "0"},
    {GlobalSettings::AdBodySubtitleEnabled, "0"},
    {GlobalSettings::AdBodySubtitleFile, ""},
    {GlobalSettings::AdBodySubtitleStartTime, "0"},
    {GlobalSettings::AdTailVideoEnabled, "0"},
    {GlobalSettings::AdTailVideoFile, ""},
    {GlobalSettings::AdTailVideoVolumeNormalizationEnabled, "0"},
    {GlobalSettings::AdTailVideoVolumeNormalizationValue, "100"},
    {GlobalSettings::AdWatermarkEnabled, "0"},
    {GlobalSettings::AdWatermarkFile, ""},
    {GlobalSettings::AdWatermarkAlignLeft, "1"},
    {GlobalSettings::AdWatermarkAlignTop, "1"},
    {GlobalSettings::AdWatermarkXMargin, "0"},
    {GlobalSettings::AdWatermarkYMargin, "0"},
    {GlobalSettings::AdWatermarkStartTime, "0"},
    {GlobalSettings::AdWatermarkEndTime, "0"},

    {GlobalSettings::CheckErrorSetting, ""},
    {GlobalSettings::StatisticsIgnoredValue, "20"},
    {GlobalSettings::StatisticsHalfOneValue, "40"},
};

const QMetaEnum &keyEnum()
{
    static const QMetaEnum meta = QMetaEnum::fromType<GlobalSettings::SettingKey>();
    return meta;
}

QString keyName(GlobalSettings::SettingKey key)
{
    return QString::fromLatin1(keyEnum().valueToKey(key));
}

// The push socket follows the main host's scheme: a TLS web site gets a TLS
// socket. A plain or scheme-less host keeps the "ws://" form.
QString webSocketUrlFor(const QString &mainHost)
{
    static const QString https = QStringLiteral("https://");
    if (mainHost.startsWith(https))
        return QStringLiteral("wss://") + mainHost.mid(https.size()) + QStringLiteral("/webSocketHandler");
    QString host = mainHost;
    host.remove(QStringLiteral("http://"));
    return QStringLiteral("ws://") + host + QStringLiteral("/webSocketHandler");
}

// Addresses of the service's pages, derived from MainHost and WorkHost as
// written (no slash added or removed).
void updateServiceUrls(QMap<GlobalSettings::SettingKey, QString> &values)
{
    const QString main = values.value(GlobalSettings::MainHost);
    const QString work = values.value(GlobalSettings::WorkHost);
    values[GlobalSettings::NavHomeUrl] = work;
    values[GlobalSettings::LoginUrl] = main + QStringLiteral("/pc-html/login/login.html");
    values[GlobalSettings::PersonalUserHomeUrl] = main + QStringLiteral("/html/userhome/index-unit.html");
    values[GlobalSettings::GroupUserHomeUrl] = main + QStringLiteral("/html/userhome/index-company.html");
    values[GlobalSettings::SystemNoticeUrl] = work + QStringLiteral("/#/message");
    values[GlobalSettings::QueryWordsUrl] = main + QStringLiteral("/html/check-word/index.html");
    values[GlobalSettings::MyTaskUrl] = work + QStringLiteral("/#/work/task-list");
    values[GlobalSettings::TaskDetailUrl] = work + QStringLiteral("/#/son-task-details");
    values[GlobalSettings::TaskCreateUrl] = work + QStringLiteral("/#/task");
    values[GlobalSettings::AppDownloadUrl] = main + QStringLiteral("/html/support/down-load.html");
    values[GlobalSettings::CustomerServiceUrl] = main + QStringLiteral("/html/index/customerService.html");
    values[GlobalSettings::WebSocketUrl] = webSocketUrlFor(main);
}

} // namespace

GlobalSettings *GlobalSettings::instance()
{
    static GlobalSettings settings;
    return &settings;
}

GlobalSettings::GlobalSettings()
{
    // The service addresses and the chat id are read from the file when
    // someone put them there, but never written back.
    for (int key = CookieMatchDomain; key <= ChatAppID; ++key)
        m_neverWritten.insert(SettingKey(key));
    loadSettings();
}

GlobalSettings::~GlobalSettings() = default;

QString GlobalSettings::version()
{
    return QStringLiteral("1.7.5");
}

WebBridge *GlobalSettings::webBridge()
{
    if (!m_webBridge)
        m_webBridge = new WebBridge(this);
    return m_webBridge;
}

QStringList GlobalSettings::init()
{
    webBridge();
    const QString dataPath = Common::appDataPath();
    QDir().mkpath(dataPath);
    webSocketClient();
    emptyAvsCache();
    // Hidden outputs of a copy of the program that was killed mid-job.
    OutputGuardRecord::removeStale();
    QDir().mkpath(Common::logPath());
    QDir().mkpath(webCachePath());
    QDir().mkpath(dataPath + QStringLiteral("/crashes"));
    // Folder creation results are not checked here: the write test reports.
    const QStringList problems = checkUserDataPathValid();

    if (setting(LogEnabled) == QLatin1String("1"))
        Logger::instance()->setLogPath(Common::logPath());
    armCrashHandler();

    m_storage = new LocalStorage(this);
    m_storage->open(dataPath + QStringLiteral("/local.db"));

    m_hasLogin = false;
    mid = -1;
    authority = -1;
    role = -1;
    certStatus = -1;
    translation = SubCtx::SubtitleTranslation();
    webDataClearFlags = 0;
    clearWebCacheWeekly();
    m_initCompleted = true;
    return problems;
}

void GlobalSettings::uninit()
{
    FFmpegWork::stopTestHWCodecs();
    saveSettings();
    if (m_initCompleted && m_storage) {
        m_storage->close();
        clearWebData(webDataClearFlags);
    }
}

void GlobalSettings::emptyAvsCache()
{
    // AviSynth scripts of the last run are never reused. Only a real folder
    // directly inside our data folder is emptied: a link or a file of that
    // name is never followed into somebody else's folder.
    const QString dataPath = QFileInfo(Common::appDataPath()).canonicalFilePath();
    const QString cachePath = Common::avsCachePath();
    const QFileInfo cache(cachePath);
    if (cache.isSymLink()) {
        qWarning().noquote() << "Removing the link" << cachePath << "in place of the AviSynth cache folder";
        QFile::remove(cachePath);
    } else if (cache.isDir()) {
        const QString parent = QFileInfo(cache.canonicalFilePath()).path();
        if (!dataPath.isEmpty() && dataPath != QLatin1String("/") && parent == dataPath)
            QDir(cachePath).removeRecursively();
        else
            qWarning().noquote() << "The AviSynth cache folder" << cachePath << "is outside the data folder; left as it is";
    } else if (cache.exists()) {
        qWarning().noquote() << "Not a folder, left as it is:" << cachePath;
    }
    QDir().mkpath(cachePath);
}

QString GlobalSettings::crashReporterPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Quillet");
}

void GlobalSettings::armCrashHandler()
{
    CrashHandler *handler = CrashHandler::instance();
    handler->setVersion(version());
    const QString crashes = Common::appDataPath() + QStringLiteral("/crashes");
    // The reporter's argument list is ready before any crash: the handler may
    // not build texts. It is rebuilt when the service address changes.
    auto prepareReporter = [this, handler] {
        handler->setReporter(crashReporterPath(),
                             {version(), Common::logPath(), setting(RequestHost)}, 1);
    };
    prepareReporter();
    connect(this, &GlobalSettings::settingChanged, this, [prepareReporter](SettingKey key) {
        if (key == RequestHost)
            prepareReporter();
    });
    if (!handler->setDumpPath(crashes))
        return;

    const QStringList kept = CrashHandler::dumpFiles(crashes);
    if (!kept.isEmpty() && !QFileInfo(crashReporterPath()).isExecutable())
        qWarning().noquote() << QStringLiteral("%1 crash dump(s) kept in %2 (newest %3): the crash-report "
                                               "program %4 is not installed")
                                    .arg(kept.size())
                                    .arg(crashes, QFileInfo(kept.last()).fileName(), crashReporterPath());
}

void GlobalSettings::clearWebCacheWeekly()
{
    bool ok = false;
    qint64 seconds = setting(LastClearWebCacheTime).toLongLong(&ok);
    if (!ok)
        seconds = 0;
    const QDate last = QDateTime::fromSecsSinceEpoch(seconds).toLocalTime().date();
    if (last.daysTo(QDate::currentDate()) >= 7)
        clearWebData(2);
}

QString GlobalSettings::webCachePath()
{
    return Common::appDataPath() + QStringLiteral("/web_cache") + QString::fromLatin1(qVersion());
}

QString GlobalSettings::customUserAgent()
{
    return QStringLiteral("Quor-%1/%2 %3/%4/%5")
        .arg(QStringLiteral("Mac"), QStringLiteral("1.0.0"), QStringLiteral("33"),
             QSysInfo::prettyProductName(), version());
}

WebSocketClient *GlobalSettings::webSocketClient()
{
    if (!m_webSocketClient)
        m_webSocketClient = new WebSocketClient(this);
    return m_webSocketClient;
}

void GlobalSettings::setLoginState()
{
    m_hasLogin = true;
    m_pushWaitsForCookie = true;
    webSocketClient()->openForLogin(homeCookies());
    emit loginStateChanged(true);
}

void GlobalSettings::setLogoutState()
{
    m_hasLogin = false;
    m_pushWaitsForCookie = false;
    webSocketClient()->setCookiesBeforeLogin(homeCookies());
    webSocketClient()->close();
    emit loginStateChanged(false);
}

void GlobalSettings::setTimData(const QString &userId, const QString &signature)
{
    m_timUserId = userId;
    m_timSignature = signature;
}

uint qHash(const QNetworkCookie &cookie, uint seed)
{
    return qHash(cookie.name() + cookie.value() + cookie.domain().toUtf8(), seed);
}

void GlobalSettings::onWebEngineCookieAdded(const QNetworkCookie &cookie)
{
    QSet<QNetworkCookie> &held = m_cookies[cookie.domain()];
    if (held.contains(cookie))
        return;
    held.insert(cookie);
    if (m_pushWaitsForCookie && homeCookies().contains(cookie))
        webSocketClient()->loginCookieAdded(cookie);
}

void GlobalSettings::onWebEngineCookieRemoved(const QNetworkCookie &cookie)
{
    m_cookies[cookie.domain()].remove(cookie);
}

QList<QNetworkCookie> GlobalSettings::cookiesInDomain(const QString &host) const
{
    QList<QNetworkCookie> cookies;
    for (auto it = m_cookies.constBegin(); it != m_cookies.constEnd(); ++it) {
        QString domain = it.key();
        if (domain.startsWith(QLatin1Char('.')))
            domain.remove(0, 1);
        if (domain.isEmpty())
            continue;
        if (host.compare(domain, Qt::CaseInsensitive) == 0
            || host.endsWith(QLatin1Char('.') + domain, Qt::CaseInsensitive)) {
            for (const QNetworkCookie &cookie : it.value())
                cookies << cookie;
        }
    }
    return cookies;
}

QList<QNetworkCookie> GlobalSettings::homeCookies() const
{
    return cookiesInDomain(setting(CookieMatchDomain));
}

QList<QNetworkCookie> GlobalSettings::cookiesSentTo(const QUrl &url, QList<QNetworkCookie> cookies)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("wss"))
        cookies.erase(std::remove_if(cookies.begin(), cookies.end(),
                                     [](const QNetworkCookie &cookie) { return cookie.isSecure(); }),
                      cookies.end());
    return cookies;
}

QString GlobalSettings::webStoragePath()
{
    return webCachePath() + QStringLiteral("/QtWebEngine/Default");
}

QString GlobalSettings::webHttpCachePath()
{
    return webCachePath() + QStringLiteral("/cache/QtWebEngine/Default");
}

void GlobalSettings::clearWebData(int flags)
{
    if (flags & 1)
        FileHelper::clearDir(webStoragePath(), {});
    if (flags & 2) {
        FileHelper::clearDir(webHttpCachePath(), {});
        m_settings[LastClearWebCacheTime] = QString::number(QDateTime::currentMSecsSinceEpoch() / 1000);
    }
}

qint64 GlobalSettings::webDataSize(int flags) const
{
    qint64 bytes = 0;
    if (flags & 1)
        bytes += FileHelper::calDirSize(webStoragePath());
    if (flags & 2)
        bytes += FileHelper::calDirSize(webHttpCachePath());
    return bytes;
}

bool GlobalSettings::folderAcceptsFiles(const QString &folder)
{
    // A real file, not a permission bit: the folder may sit on a read-only
    // mount or belong to another user.
    const QString probe = folder + QLatin1Char('/') + QUuid::createUuid().toString();
    QFile file(probe);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    const bool exists = QFileInfo::exists(probe);
    if (exists) {
        file.close();
        file.remove();
    }
    return exists;
}

QStringList GlobalSettings::checkUserDataPathValid()
{
    const QString userDataPath = setting(UserDataPath);
    QDir().mkpath(userDataPath);
    if (!folderAcceptsFiles(userDataPath))
        return {tr("%1 is read only, please check!").arg(userDataPath)};

    const QFileInfo settingsFile(settingsFilePath());
    if (settingsFile.exists() && !settingsFile.isWritable())
        return {tr("%1 is read only, please check!").arg(QDir::toNativeSeparators(settingsFile.filePath()))};

    // The settings, the record store and the log live in the data folder; a
    // new "settings.ini" is written there at shut-down and an existing one is
    // replaced through a temporary file beside it. A data folder that takes
    // no files loses all of them, so the user is told, file or no file.
    if (!folderAcceptsFiles(Common::appDataPath()))
        return {tr("%1 is read only, please check!").arg(QDir::toNativeSeparators(Common::appDataPath()))};
    const QString folders[] = {Common::avsCachePath(), Common::appDataPath() + QStringLiteral("/crashes")};
    for (const QString &folder : folders) {
        if (!folderAcceptsFiles(folder))
            qWarning().noquote() << "The data folder" << folder << "is not writable";
    }
    return {};
}

QString GlobalSettings::settingsFilePath()
{
    return Common::appDataPath() + QStringLiteral("/settings.ini");
}

QString GlobalSettings::setting(SettingKey key) const
{
    return m_settings.value(key);
}

void GlobalSettings::setSetting(SettingKey key, const QString &value)
{
    auto it = m_settings.find(key);
    if (it == m_settings.end()) {
        // Stored even when equal to the empty reading, so it reaches the file.
        m_settings.insert(key, value);
        if (value.isEmpty())
            return;
    } else {
        if (it.value() == value)
            return;
        it.value() = value;
    }
    emit settingChanged(key, value);
}

QString GlobalSettings::defaultSetting(SettingKey key) const
{
    return m_defaults.value(key);
}

void GlobalSettings::buildDefaults(QMap<SettingKey, QString> &defaults) const
{
    defaults.clear();
    defaults.insert(CookieMatchDomain, QString::fromLatin1(DefaultCookieDomain));
    defaults.insert(RequestHost, QString::fromLatin1(DefaultWorkHost));
    defaults.insert(MainHost, QString::fromLatin1(DefaultMainHost));
    defaults.insert(WorkHost, QString::fromLatin1(DefaultWorkHost));
    updateServiceUrls(defaults);
    defaults.insert(ChatAppID, QString::fromLatin1(DefaultChatAppId));
    defaults.insert(UserDataPath, Common::defaultUserDataPath());
    for (const DefaultRow &row : FixedDefaults)
        defaults.insert(row.key, QString::fromLatin1(row.value));
}

void GlobalSettings::applyDefaults()
{
    buildDefaults(m_defaults);
    m_settings = m_defaults;
}

void GlobalSettings::resetSettings()
{
    applyDefaults();
    emit settingsReloaded();
}

void GlobalSettings::resetShortcuts()
{
    // VolumeUp and VolumeDown are shortcuts too, but keep the user's choice.
    for (int key = SaveSubtitle; key <= PlayerNormalSpeed; ++key)
        m_settings[SettingKey(key)] = m_defaults.value(SettingKey(key));
    emit settingsReloaded();
}

void GlobalSettings::loadSettings()
{
    applyDefaults();
    const QString path = settingsFilePath();
    removeLeftoverTemporaries(path);
    removeStaleLock(path + QStringLiteral(".lock"));
    if (!QFileInfo::exists(path)) {
        applyServiceOverride();
        emit settingsReloaded();
        return;
    }
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(QStringLiteral("settings"));
    const QString mainName = keyName(MainHost);
    const QString workName = keyName(WorkHost);
    if (file.contains(mainName))
        m_settings[MainHost] = file.value(mainName).toString();
    if (file.contains(workName))
        m_settings[WorkHost] = file.value(workName).toString();
    updateServiceUrls(m_settings);
    // Derived addresses first, so that a hand-made entry such as LoginUrl in
    // the file still wins over the derived one.
    const QStringList present = file.childKeys();
    for (const QString &name : present) {
        bool ok = false;
        const int key = keyEnum().keyToValue(name.toLatin1().constData(), &ok);
        // keyToValue also accepts qualified names; only the bare name counts.
        if (ok && keyName(SettingKey(key)) == name)
            m_settings[SettingKey(key)] = file.value(name).toString();
    }
    file.endGroup();
    applyServiceOverride();
    emit settingsReloaded();
}

void GlobalSettings::applyServiceOverride()
{
    // A development service (tools/fake-service) for this run only: the
    // service addresses are never written back, so nothing of it persists.
    const QString service = qEnvironmentVariable("KESTRANE_SERVICE_URL");
    if (service.isEmpty())
        return;
    m_settings[MainHost] = service;
    m_settings[WorkHost] = service;
    updateServiceUrls(m_settings);
    m_settings[RequestHost] = service;
    m_settings[CookieMatchDomain] = QUrl(service).host();
}

bool GlobalSettings::saveSettings()
{
    // QSettings writes the INI through a QSaveFile (atomic sync is required by
    // default), so a crash while saving leaves the previous file intact.
    // Entries it does not set, such as hand-made service addresses, are kept.
    removeStaleLock(settingsFilePath() + QStringLiteral(".lock"));
    QSettings file(settingsFilePath(), QSettings::IniFormat);
    file.setAtomicSyncRequired(true);
    file.beginGroup(QStringLiteral("settings"));
    for (auto it = m_settings.constBegin(); it != m_settings.constEnd(); ++it) {
        if (!m_neverWritten.contains(it.key()))
            file.setValue(keyName(it.key()), it.value());
    }
    file.endGroup();
    file.sync();
    if (file.status() != QSettings::NoError) {
        qWarning() << "Cannot write" << settingsFilePath();
        return false;
    }
    return true;
}
