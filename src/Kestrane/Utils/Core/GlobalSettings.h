#pragma once

#include "Base/SubCtx.h"

#include <QList>
#include <QMap>
#include <QNetworkCookie>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class LocalStorage;
class WebBridge;
class WebSocketClient;

// Cookies are held once per name, value and domain.
uint qHash(const QNetworkCookie &cookie, uint seed = 0);

// The one configuration store: 182 text settings with built-in defaults,
// loaded from "settings.ini" in the data folder on first use and written back
// at shut-down. GUI thread only.
class GlobalSettings : public QObject
{
    Q_OBJECT

public:
    // The enumerator names are the entry names in "settings.ini"; never rename
    // or reorder them.
    enum SettingKey {
        CookieMatchDomain, RequestHost, MainHost, WorkHost,
        NavHomeUrl, LoginUrl, PersonalUserHomeUrl, GroupUserHomeUrl, SystemNoticeUrl,
        QueryWordsUrl, MyTaskUrl, TaskDetailUrl, TaskCreateUrl, AppDownloadUrl,
        CustomerServiceUrl, WebSocketUrl, ChatAppID,

        UserDataPath, LogEnabled, NetworkLogOn, UiState, TranslationEditUp,
        SubtitleTableScrollLock, AlwaysShowGuide, AlwaysShowStartPage, HighDpiScalingMode,
        IgnoreUnforcedUpgrade,

        // Shortcuts of the editing page's actions.
        SaveSubtitle, OpenSubtitle, CloseSubtitle, ExportSubtitle, ExportMultiSubtitle,
        AppendSubtitle, Find, FindNext, Replace, LocateDialog, LocateDialoyByIndex, Tag,
        CancelTag, ClearOriginal, ClearTranslation, NameList, PrependAppend, AssStyleApply,
        NewBefore, NewAfter, NewAfterWithVideoTime, InsertMultiLines, Redo, Undo, Delete,
        FillStartTime, FillEndTime, AlignNextDialog, AlignCurrent, AlignAfter, AlignAll,
        AlignBetween, MergeDialogs, MergeDialogsMultiLine, MergeIdentical, MoveTime,
        ExtendTime, SwapLines, SplitSubtitle, CCProcess, ClearTime, ClearContent,
        ClearAssCode, MergeWithPrevDialog, MergeWidthNextDialog, FocusTranslationEdit,
        FocusOriginalEdit, FocusSubtitleTable, SortByStartTime, SortByEndTime, SortByContent,
        NextTag, LastTag, PrevDialog, NextDialog, AssProperty, AssEffectEdit,
        TimeLineCheckError, ContentCheckError, OpenVideo, PlayPause, StopVideo, PlayRange,
        ForwardOneSecond, BackwardOneSecond, ForwardThreeSecond, BackwardThreeSecond,
        GotoSubtitleStartTime, GotoSubtitleEndTime, PlaySubtitleTime, StopSubtitleTime,
        ForwardOneFrame, BackwardOneFrame, ForwardFrames, BackwardFrames, ForwardOneKeyFrame,
        BackwardOneKeyFrame, IncSpeed10, DecSpeed10, PlayerDoubleSpeed, PlayerHalveSpeed,
        PlayerNormalSpeed, VolumeUp, VolumeDown,

        VideoControl, TimeNotice, NoticeInterval, FrameStepNumber, AlignTime, AlignTimeValue,
        BlankTimeValue, AdSubAddress, PressEditToPause, AutoNextDialogWhenEndTime, UseAudioPts,
        NoEastAsiaCharCountAsOne, ConfirmWhenRemoveDialogs, SubtitleRenderedInterval,
        LastExportEncoding, ExportSrtKeepAss, ExportPathMode, LastExportPath, LastVisitedPath,
        SplitWhenEnter, OffsetTimeMode, OffsetTimeTarget, AITransFromLanguage,
        AITransOnlyUploadAudio, LastClearWebCacheTime, VideoMakingSetting,
        PlayerRenderVideoOption, PlayerHwDecEnabled, TrackDialogMode, IgnoreTrackAssInlineDialog,

        WatermarkFile, WatermarkAlignLeft, WatermarkAlignTop, WatermarkXMargin, WatermarkYMargin,
        WatermarkCustomSizeEnabled, WatermarkCustomWidth, WatermarkCustomHeight,

        AdSubscriptionUrl, AdUpdateTime, AdHeadVideoEnabled, AdHeadVideoFile,
        AdHeadVideoVolumeNormalizationEnabled, AdHeadVideoVolumeNormalizationValue,
        AdHeadSubtitleEnabled, AdHeadSubtitleFile, AdHeadSubtitleStartTime,
        AdTailSubtitleEnabled, AdTailSubtitleFile, AdTailSubtitleStartTime,
        AdBodySubtitleEnabled, AdBodySubtitleFile, AdBodySubtitleStartTime,
        AdTailVideoEnabled, AdTailVideoFile, AdTailVideoVolumeNormalizationEnabled,
        AdTailVideoVolumeNormalizationValue, AdWatermarkEnabled, AdWatermarkFile,
        AdWatermarkAlignLeft, AdWatermarkAlignTop, AdWatermarkXMargin, AdWatermarkYMargin,
        AdWatermarkStartTime, AdWatermarkEndTime,

        CompressionQueueSettings, FaststartLastPath, MkvToMp4LastPath, CheckErrorSetting,
        StatisticsIgnoredValue, StatisticsHalfOneValue,
    };
    Q_ENUM(SettingKey)

    static GlobalSettings *instance();

    QString setting(SettingKey key) const;       // empty when the key has no value
    void setSetting(SettingKey key, const QString &value); // emits only on a real change
    QString defaultSetting(SettingKey key) const;
    // The three bulk changes emit no settingChanged per key; each ends with
    // one settingsReloaded instead.
    void resetSettings();   // values become the defaults
    void resetShortcuts();  // SaveSubtitle .. PlayerNormalSpeed back to default
    void loadSettings();    // defaults, then "settings.ini"
    bool saveSettings();    // false when "settings.ini" could not be written

    // The file behind the store: data folder + "/settings.ini".
    static QString settingsFilePath();

    // Start-up, called once after the application object exists: creates the
    // data folders (emptying "avs_cache"), write-tests the user data folder,
    // opens the day's log when LogEnabled is exactly "1", arms the crash
    // handler, opens the record store on "local.db" and empties the web HTTP
    // cache once a week. The web engine's profile is set up by the program's
    // first web view (it needs the widget modules). Returns the texts to show.
    QStringList init();
    // Shut-down, after the event loop: saves "settings.ini", then (only after
    // a completed init) writes "local.db" at once and empties the web data
    // chosen in webDataClearFlags.
    void uninit();
    // Creates and write-tests the user data folder; returns at most one text,
    // "<path> is read only, please check!", for the caller to show.
    QStringList checkUserDataPathValid();

    // The record store; null until init.
    LocalStorage *storage() const { return m_storage; }
    // The one bridge of the service's web pages, made by init (or by the
    // first call, for programs that never run init); owned by the settings.
    WebBridge *webBridge();
    static QString version();
    // The HTTP user agent of the web engine and of the service requests.
    static QString customUserAgent();
    // Data folder + "/web_cache" + the toolkit's run-time version, so a new
    // toolkit starts with fresh web data.
    static QString webCachePath();
    static QString webStoragePath();   // cookies and local storage
    static QString webHttpCachePath();
    // The crash-report program, beside the executable.
    static QString crashReporterPath();

    // Login state; each call opens or closes the session and announces it,
    // whatever the previous state.
    void setLoginState();
    void setLogoutState();
    bool hasLogin() const { return m_hasLogin; }
    // The one push connection, a child of the settings; login opens it (once
    // a cookie of the service's domain is known) and logout closes it.
    WebSocketClient *webSocketClient();
    // The chat user id and signature, kept in memory only.
    void setTimData(const QString &userId, const QString &signature);

    // Cookies that the web engine reported, by domain. A tracked domain covers
    // itself and the host names below it ("a.example.com" for "example.com"),
    // never a name that merely contains its text.
    QList<QNetworkCookie> cookiesInDomain(const QString &host) const;
    QList<QNetworkCookie> homeCookies() const; // of CookieMatchDomain
    // The home cookies a browser would send to `url`: a Secure one only
    // over an encrypted connection (https, wss).
    QList<QNetworkCookie> homeCookiesFor(const QUrl &url) const { return cookiesSentTo(url, homeCookies()); }
    static QList<QNetworkCookie> cookiesSentTo(const QUrl &url, QList<QNetworkCookie> cookies);

    // Web data folders: bit 1 the persistent storage, bit 2 the HTTP cache.
    // Emptying the cache records LastClearWebCacheTime (without a signal).
    void clearWebData(int flags);
    qint64 webDataSize(int flags) const;

    // Program-wide values read and written in place by the pages.
    int mid = -1;
    int authority = -1;
    int role = -1;
    int certStatus = -1;
    SubCtx::SubtitleTranslation translation;
    QString webVersion;
    int webDataClearFlags = 0;

public slots:
    void onWebEngineCookieAdded(const QNetworkCookie &cookie);
    void onWebEngineCookieRemoved(const QNetworkCookie &cookie);

signals:
    void settingChanged(GlobalSettings::SettingKey key, const QString &newSetting);
    void loginStateChanged(bool hasLogin);
    // Many values may have changed at once (reset or reload); holders of
    // derived state, such as parsed shortcuts, rebuild it.
    void settingsReloaded();

private:
    GlobalSettings();
    ~GlobalSettings() override;

    void buildDefaults(QMap<SettingKey, QString> &defaults) const;
    void applyDefaults();
    static bool folderAcceptsFiles(const QString &folder);
    void applyServiceOverride();
    void emptyAvsCache();
    void armCrashHandler();
    void clearWebCacheWeekly();

    LocalStorage *m_storage = nullptr;
    WebBridge *m_webBridge = nullptr;
    bool m_initCompleted = false;
    bool m_hasLogin = false;
    // Logged in before the login page's cookie reached us: the push socket
    // opens when it arrives, since the service knows the socket by it.
    bool m_pushWaitsForCookie = false;
    WebSocketClient *m_webSocketClient = nullptr;
    QString m_timUserId;
    QString m_timSignature;
    QMap<QString, QSet<QNetworkCookie>> m_cookies;

    QMap<SettingKey, QString> m_settings;
    QMap<SettingKey, QString> m_defaults;
    QSet<SettingKey> m_neverWritten;
};
