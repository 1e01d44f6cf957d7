/*
 * Exercises the GlobalSettings singleton against a real settings file under a temporary home
 * folder. Tests set or load values through the singleton, save, and then judge the outcome from
 * what it returns and from the raw bytes on disk. The singleton outlives each test, so the file is
 * deleted and the defaults reloaded before every test and every data row. The checks cover key
 * numbering, INI escaping, derived service addresses, change signals, file replacement, lock
 * takeover and shortcut reset.
 */
#include "Core/Common.h"
#include "Core/GlobalSettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeySequence>
#include <QMetaEnum>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Key = GlobalSettings::SettingKey;
// Lets a QVariant carry the enum, which changeSignal needs to unpack the key from a recorded
// signal argument.
Q_DECLARE_METATYPE(GlobalSettings::SettingKey)

class TestGlobalSettings : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds tests through the private slots and runs them in declaration order. A slot
    // ending in _data fills the rows for the slot of the same name.
    void initTestCase();
    void init();
    void keyTable_data();
    void keyTable();
    void shortcutDefaultsArePortable();
    void freshStart();
    void iniRoundTrip_data();
    void iniRoundTrip();
    void serviceAddresses_data();
    void serviceAddresses();
    void changeSignal();
    void saveReplacesTheFile();
    void staleLockTakenOver_data();
    void staleLockTakenOver();
    void leftoverTemporariesRemoved();
    void resetShortcutsKeepsVolume();

private:
    static GlobalSettings *settings() { return GlobalSettings::instance(); }
    static QString iniPath() { return GlobalSettings::settingsFilePath(); }
    // A missing or unreadable file reads as no bytes, so a check that some text is absent also
    // passes then. Callers therefore verify first that the save succeeded.
    static QByteArray iniBytes()
    {
        QFile file(iniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The folder may not exist yet on a first run, so it is made before the file is opened. The
    // QFile closes on return, which puts the bytes on disk before the caller loads them.
    static void writeIni(const QByteArray &bytes)
    {
        QDir().mkpath(Common::appDataPath());
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }
};

// A failure here makes Qt Test skip all the tests. That matters because init deletes the settings
// file, which under an ordinary HOME would be the user's own.
void TestGlobalSettings::initTestCase()
{
    // Settings live under the Documents folder of the test's own HOME.
    QVERIFY2(qEnvironmentVariable("HOME").contains(QLatin1String("kestrane-test")),
             "run through tests/run-test.sh, which gives the test a temporary HOME");
    QCOMPARE(Common::appDataPath(), QDir::homePath() + QStringLiteral("/Documents/Quorvel"));
    QCOMPARE(Common::defaultUserDataPath(), QDir::homePath() + QStringLiteral("/Downloads/Quorvel"));
    // A data folder that takes no log sends it to the temporary folder: the
    // test's own, gone with its HOME, never the system's.
    const QString temp = QDir::homePath() + QStringLiteral("/tmp");
    QVERIFY(QDir().mkpath(temp));
    // On Unix QDir::tempPath reads TMPDIR, so the change takes effect within this process; the
    // comparison below confirms it.
    qputenv("TMPDIR", QFile::encodeName(temp));
    QCOMPARE(QDir::tempPath(), temp);
}

void TestGlobalSettings::init()
{
    // The removal comes before the load so that the load finds no file and falls back to defaults.
    // Its result is ignored because the file is often not there.
    QFile::remove(iniPath());
    settings()->loadSettings();
}

// Each row pins a key's number, spelling and default, so inserting or renaming an enumerator shows
// up here. hasDefault separates two cases that read alike: key 20 has no default at all, while key
// 37 has one that is the empty text.
void TestGlobalSettings::keyTable_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hasDefault");
    QTest::addColumn<QString>("defaultValue");
    QTest::newRow("first") << 0 << "CookieMatchDomain" << true << "example.invalid";
    QTest::newRow("chat id") << 16 << "ChatAppID" << true << "1400000000";
    QTest::newRow("log") << 18 << "LogEnabled" << true << "1";
    QTest::newRow("ui state") << 20 << "UiState" << false << "";
    QTest::newRow("first shortcut") << 27 << "SaveSubtitle" << true << "Ctrl+S";
    QTest::newRow("misspelt locate") << 37 << "LocateDialoyByIndex" << true << "";
    // A semicolon separates alternative shortcuts: either Ctrl+T or plain T.
    QTest::newRow("two sequences") << 38 << "Tag" << true << "Ctrl+T;T";
    QTest::newRow("second pair") << 39 << "CancelTag" << true << "Ctrl+Shift+T;Y";
    QTest::newRow("delete") << 51 << "Delete" << true << "Del";
    QTest::newRow("merge prev") << 70 << "MergeWithPrevDialog" << true << "Alt+,";
    QTest::newRow("misspelt merge") << 71 << "MergeWidthNextDialog" << true << "Alt+.";
    QTest::newRow("page down") << 78 << "NextTag" << true << "Ctrl+PgDown";
    QTest::newRow("held key") << 103 << "BackwardOneKeyFrame" << true << "Ctrl+Shift+Left";
    QTest::newRow("backslash") << 108 << "PlayerNormalSpeed" << true << "\\";
    QTest::newRow("last shortcut") << 110 << "VolumeDown" << true << "Alt+Down";
    QTest::newRow("video control") << 111 << "VideoControl" << false << "";
    QTest::newRow("char count") << 122 << "NoEastAsiaCharCountAsOne" << true << "2";
    QTest::newRow("last visited") << 129 << "LastVisitedPath" << false << "";
    QTest::newRow("web cache time") << 135 << "LastClearWebCacheTime" << false << "";
    QTest::newRow("render option") << 137 << "PlayerRenderVideoOption" << true << "opengl-cb";
    QTest::newRow("x margin") << 144 << "WatermarkXMargin" << true << "0";
    QTest::newRow("y margin") << 145 << "WatermarkYMargin" << false << "";
    QTest::newRow("ad url") << 149 << "AdSubscriptionUrl" << true
                            << "https://ads.example.invalid/video_maker/ads";
    QTest::newRow("ad end") << 175 << "AdWatermarkEndTime" << true << "0";
    QTest::newRow("queue") << 176 << "CompressionQueueSettings" << false << "";
    QTest::newRow("faststart") << 177 << "FaststartLastPath" << false << "";
    QTest::newRow("mkv") << 178 << "MkvToMp4LastPath" << false << "";
    QTest::newRow("check errors") << 179 << "CheckErrorSetting" << true << "";
    QTest::newRow("last") << 181 << "StatisticsHalfOneValue" << true << "40";
}

void TestGlobalSettings::keyTable()
{
    QFETCH(int, number);
    QFETCH(QString, name);
    QFETCH(bool, hasDefault);
    QFETCH(QString, defaultValue);

    // QMetaEnum looks entries up by position, so position equal to value holds only while the
    // numbers run from 0 without gaps. With 182 keys the last one is 181.
    const QMetaEnum meta = QMetaEnum::fromType<Key>();
    QCOMPARE(meta.keyCount(), 182);
    QCOMPARE(meta.value(number), number);
    QCOMPARE(QString::fromLatin1(meta.key(number)), name);
    const Key key = Key(number);
    // Both calls give empty text for an absent key as well as for an empty default; only the saved
    // file below tells them apart.
    QCOMPARE(settings()->defaultSetting(key), defaultValue);
    QCOMPARE(settings()->setting(key), defaultValue);

    // A key without default is absent, so the saved file has no entry for it;
    // an empty default is present and saved as an empty entry.
    QVERIFY(settings()->saveSettings());
    QSettings file(iniPath(), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("settings"));
    // Keys up to and including ChatAppID stay out of the file even though they have defaults. Key
    // 16 gives 16 > 16, false, so no entry; key 18 has a default and is written; key 20 has none
    // and is not.
    const bool written = number > GlobalSettings::ChatAppID && hasDefault;
    QCOMPARE(file.contains(name), written);
}

void TestGlobalSettings::shortcutDefaultsArePortable()
{
    // Walks the numbers 27 to 110, so it relies on the shortcut keys staying contiguous. An empty
    // default, such as that of key 37, splits into no parts and passes.
    for (int number = GlobalSettings::SaveSubtitle; number <= GlobalSettings::VolumeDown; ++number) {
        const QString text = settings()->defaultSetting(Key(number));
        const QStringList sequences = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString &sequence : sequences) {
            const QKeySequence parsed(sequence, QKeySequence::PortableText);
            QVERIFY2(!parsed.isEmpty(), qPrintable(sequence));
            // Parsing alone is too lenient: "ctrl+s" would parse but come back as "Ctrl+S".
            // Demanding the same text back keeps the defaults in Qt's canonical portable spelling.
            QCOMPARE(parsed.toString(QKeySequence::PortableText), sequence);
        }
    }
}

void TestGlobalSettings::freshStart()
{
    // init has already called loadSettings, so this also shows that loading does not create the
    // file.
    QVERIFY(!QFile::exists(iniPath()));
    QCOMPARE(settings()->setting(GlobalSettings::UserDataPath),
             QDir::homePath() + QStringLiteral("/Downloads/Quorvel"));
    QCOMPARE(settings()->setting(GlobalSettings::UiState), QString());
    QCOMPARE(settings()->setting(GlobalSettings::LastVisitedPath), QString());

    QVERIFY(settings()->saveSettings());
    const QByteArray ini = iniBytes();
    QVERIFY(ini.startsWith("[settings]"));
    // The equals sign keeps a longer key name with the same beginning from matching.
    QVERIFY(!ini.contains("UiState="));
    QVERIFY(!ini.contains("LastVisitedPath="));
    // A service address written here would count as a file entry on the next load and, as
    // serviceAddresses shows for LoginUrl, beat the one derived from the host.
    QVERIFY(!ini.contains("RequestHost="));
    QVERIFY(!ini.contains("WebSocketUrl="));
    QVERIFY(ini.contains("LogEnabled=1"));
}

// rawEntry holds the exact bytes expected on disk. Where it is left empty, only the value after
// reloading is checked, not how it was escaped.
void TestGlobalSettings::iniRoundTrip_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("rawEntry");
    // Unquoted, the semicolon would begin a comment in the INI file and cut the value to "F3".
    QTest::newRow("two sequences") << int(GlobalSettings::FindNext) << "F3;Ctrl+G"
                                   << QByteArray("FindNext=\"F3;Ctrl+G\"");
    // The value is one backslash, which the file holds as two. It equals the key's default, so
    // reloading it proves little and the raw bytes are the real check in this row.
    QTest::newRow("backslash default") << int(GlobalSettings::PlayerNormalSpeed) << "\\"
                                       << QByteArray("PlayerNormalSpeed=\\\\");
    QTest::newRow("backslash and semicolon") << int(GlobalSettings::PlayerHalveSpeed) << "\\;["
                                             << QByteArray("PlayerHalveSpeed=\"\\\\;[\"");
    // QSettings reads an unquoted comma as a list separator, so the value would come back as a
    // list rather than one text.
    QTest::newRow("comma") << int(GlobalSettings::MergeWithPrevDialog) << "Alt+,"
                           << QByteArray("MergeWithPrevDialog=\"Alt+,\"");
    // Quotes keep the leading and trailing spaces, which the INI reader would otherwise trim.
    QTest::newRow("equals and spaces") << int(GlobalSettings::LastExportPath) << " a = b "
                                       << QByteArray("LastExportPath=\" a = b \"");
    QTest::newRow("json") << int(GlobalSettings::CheckErrorSetting) << "{\"a\":[1,2],\"b\":\"x;y\"}"
                          << QByteArray();
    QTest::newRow("non-latin path") << int(GlobalSettings::UserDataPath) << "/tmp/字幕 ü"
                                    << QByteArray();
    // Raw line breaks would end the entry early, so they must be escaped, and the carriage return
    // has to survive too.
    QTest::newRow("line break") << int(GlobalSettings::VideoMakingSetting) << "one\ntwo\r\n"
                                << QByteArray();
    // The line break in the expected bytes proves that nothing follows the equals sign.
    QTest::newRow("empty") << int(GlobalSettings::Undo) << "" << QByteArray("Undo=\n");
}

void TestGlobalSettings::iniRoundTrip()
{
    QFETCH(int, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, rawEntry);

    settings()->setSetting(Key(key), value);
    QVERIFY(settings()->saveSettings());
    if (!rawEntry.isEmpty())
        QVERIFY2(iniBytes().contains(rawEntry), iniBytes().constData());

    // Resetting changes memory but not the file. Without it, the final comparison could pass on
    // the value still held in memory from setSetting.
    settings()->resetSettings();
    QCOMPARE(settings()->setting(Key(key)), settings()->defaultSetting(Key(key)));
    settings()->loadSettings();
    QCOMPARE(settings()->setting(Key(key)), value);
}

void TestGlobalSettings::serviceAddresses_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    const QByteArray mainOnly = "[settings]\nMainHost=http://main.test\n";
    QTest::newRow("login follows main") << mainOnly << int(GlobalSettings::LoginUrl)
                                        << "http://main.test/pc-html/login/login.html";
    QTest::newRow("customer service") << mainOnly << int(GlobalSettings::CustomerServiceUrl)
                                      << "http://main.test/html/index/customerService.html";
    // The socket scheme follows the host's: http becomes ws here, and https becomes wss in the
    // rows below.
    QTest::newRow("http socket") << mainOnly << int(GlobalSettings::WebSocketUrl)
                                 << "ws://main.test/webSocketHandler";
    // Task pages are built from WorkHost, so changing MainHost alone leaves them on the default
    // work host.
    QTest::newRow("tasks follow work only") << mainOnly << int(GlobalSettings::MyTaskUrl)
                                            << "https://work.example.invalid/#/work/task-list";
    QTest::newRow("request host kept") << mainOnly << int(GlobalSettings::RequestHost)
                                       << "https://work.example.invalid";
    QTest::newRow("https socket")
        << QByteArray("[settings]\nMainHost=https://secure.test\n") << int(GlobalSettings::WebSocketUrl)
        << "wss://secure.test/webSocketHandler";
    // Empty bytes mean that no file is written, so this row runs on defaults alone.
    QTest::newRow("default socket") << QByteArray() << int(GlobalSettings::WebSocketUrl)
                                    << "wss://www.example.invalid/webSocketHandler";
    QTest::newRow("work host")
        << QByteArray("[settings]\nWorkHost=http://w.test\n") << int(GlobalSettings::TaskDetailUrl)
        << "http://w.test/#/son-task-details";
    QTest::newRow("file entry beats derived")
        << QByteArray("[settings]\nMainHost=http://m.test\nLoginUrl=http://elsewhere/login\n")
        << int(GlobalSettings::LoginUrl) << "http://elsewhere/login";
    // %3A%3A is the INI escape for two colons, so that entry is named GlobalSettings::Tag. The
    // scoped spelling must not stand in for Tag, whose own entry gives Q.
    QTest::newRow("unknown names ignored")
        << QByteArray("[settings]\nNoSuchKey=1\nGlobalSettings%3A%3ATag=x\nTag=Q\n")
        << int(GlobalSettings::Tag) << "Q";
}

void TestGlobalSettings::serviceAddresses()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, key);
    QFETCH(QString, expected);
    if (!ini.isEmpty())
        writeIni(ini);
    // init loaded before this row's file existed, so it has to be loaded again.
    settings()->loadSettings();
    QCOMPARE(settings()->setting(Key(key)), expected);

    // Hand-made service entries stay in the file as they were; derived ones
    // are never added.
    QVERIFY(settings()->saveSettings());
    const QByteArray saved = iniBytes();
    // Comparing the two answers covers both directions: an entry from the input must survive, and
    // a row without one must not gain it.
    QCOMPARE(saved.contains("LoginUrl=http://elsewhere/login"), ini.contains("LoginUrl="));
    QVERIFY(!saved.contains("WebSocketUrl="));
    QCOMPARE(saved.contains("MainHost="), ini.contains("MainHost="));
}

void TestGlobalSettings::changeSignal()
{
    qRegisterMetaType<GlobalSettings::SettingKey>();
    QSignalSpy spy(settings(), &GlobalSettings::settingChanged);
    QString readInSlot;
    // Reading the setting back inside the slot shows that the new value is stored before the
    // signal goes out.
    const auto connection = connect(settings(), &GlobalSettings::settingChanged, this,
                                    [&](Key key, const QString &) { readInSlot = settings()->setting(key); });

    // This is the value Find already has, so nothing is announced. The next call differs only in
    // case and still counts as a change, since "ctrl+f" is not the same text.
    settings()->setSetting(GlobalSettings::Find, QStringLiteral("Ctrl+F"));
    QCOMPARE(spy.count(), 0);
    settings()->setSetting(GlobalSettings::Find, QStringLiteral("ctrl+f"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<Key>(), GlobalSettings::Find);
    QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("ctrl+f"));
    QCOMPARE(readInSlot, QStringLiteral("ctrl+f"));

    // An absent key set to the empty text announces nothing but is stored.
    settings()->setSetting(GlobalSettings::UiState, QString());
    QCOMPARE(spy.count(), 1);
    // An absent key reads as empty text, so "1" is a change and is announced.
    settings()->setSetting(GlobalSettings::VideoControl, QStringLiteral("1"));
    QCOMPARE(spy.count(), 2);

    // Find still holds "ctrl+f" here, so its value does change, yet resetting and loading announce
    // nothing. A listener on this signal hears only of setSetting calls.
    settings()->resetSettings();
    settings()->resetShortcuts();
    settings()->loadSettings();
    QCOMPARE(spy.count(), 2);
    // The lambda captures a local by reference, while the singleton and this object both outlive
    // the function. Left connected, it would write to a dead variable on the next change.
    disconnect(connection);

    // The reset dropped the earlier entry, so it is stored again. An empty value that was set is
    // saved as an empty entry, unlike the untouched key in freshStart, which gets none.
    settings()->setSetting(GlobalSettings::UiState, QString());
    QVERIFY(settings()->saveSettings());
    QVERIFY(iniBytes().contains("UiState=\n"));
}

// A save writes a new file and renames it over the old one, so a crash in the
// middle leaves the previous settings whole: the name gets a new inode.
void TestGlobalSettings::saveReplacesTheFile()
{
    // The second group does not belong to these settings. It is there to show that a save carries
    // foreign content over into the new file.
    writeIni("[settings]\nFind=Ctrl+K\n[other]\nkept=1\n");
    struct stat before;
    QCOMPARE(::stat(QFile::encodeName(iniPath()).constData(), &before), 0);
    settings()->loadSettings();
    settings()->setSetting(GlobalSettings::Find, QStringLiteral("Ctrl+J"));
    QVERIFY(settings()->saveSettings());
    struct stat after;
    QCOMPARE(::stat(QFile::encodeName(iniPath()).constData(), &after), 0);
    // The old file still exists while the new one is written, so the two cannot share an inode
    // number. Rewriting in place would have kept it.
    QVERIFY(before.st_ino != after.st_ino);
    const QByteArray saved = iniBytes();
    QVERIFY(saved.contains("Find=Ctrl+J"));
    QVERIFY(saved.contains("[other]\nkept=1"));
}

void TestGlobalSettings::staleLockTakenOver_data()
{
    // A process killed while it held the lock leaves it behind: empty when it
    // died before writing its number, else naming a process that is gone.
    const pid_t gone = ::fork();
    // _exit skips the exit handlers and stdio flushing, which would otherwise repeat the parent's
    // buffered output. Waiting then reaps the child; until that happens, its number would still
    // belong to an existing zombie process.
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    QTest::addColumn<QByteArray>("lock");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a number") << QByteArray("garbage\n");
    // The lock names the process, the application and the host, one per line. The host must be
    // this machine, since a process number says nothing about processes elsewhere.
    QTest::newRow("owner gone") << QByteArray::number(qint64(gone)) + "\nKestrane\n" + QSysInfo::machineHostName().toUtf8()
                                        + "\n";
}

void TestGlobalSettings::staleLockTakenOver()
{
    QFETCH(QByteArray, lock);
    // The tests may start without the folder, and opening the lock file would then fail.
    QDir().mkpath(Common::appDataPath());
    QFile file(iniPath() + QStringLiteral(".lock"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lock);
    file.close();

    // Waiting out the lock took more than half a minute; taking it over is
    // immediate, and the bound leaves a wide margin for a loaded machine.
    QElapsedTimer timer;
    timer.start();
    settings()->setSetting(GlobalSettings::Find, QStringLiteral("Ctrl+J"));
    QVERIFY(settings()->saveSettings());
    settings()->loadSettings();
    QVERIFY2(timer.elapsed() < 15000, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
    QCOMPARE(settings()->setting(GlobalSettings::Find), QStringLiteral("Ctrl+J"));
    QVERIFY(iniBytes().contains("Find=Ctrl+J"));
}

void TestGlobalSettings::leftoverTemporariesRemoved()
{
    writeIni("[settings]\nFind=Ctrl+K\n");
    const QString folder = Common::appDataPath();
    // All three end in six characters from the set used for temporary names: mixed case, lower
    // case with digits, and capitals only.
    const QStringList left = {"settings.ini.Ab3dEf", "settings.ini.x9y8z7", "settings.ini.QWERTY"};
    // These mark the limits of the cleanup. "backup" also has six characters but is all lower-case
    // letters, "old" is too short, "Ab3dEf7" is one too long, and the last belongs to another
    // file.
    const QStringList kept = {"settings.ini.backup", "settings.ini.old", "settings.ini.Ab3dEf7", "other.ini.Ab3dEf"};
    for (const QString &name : left + kept) {
        QFile file(folder + '/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[settings]\n");
    }
    // Loading does the cleanup. Both groups hold the same content, so only the name can decide
    // which files go.
    settings()->loadSettings(); // as at start
    for (const QString &name : left)
        QVERIFY2(!QFileInfo::exists(folder + '/' + name), qPrintable(name));
    for (const QString &name : kept)
        QVERIFY2(QFileInfo::exists(folder + '/' + name), qPrintable(name));
    // The settings file itself must come through the cleanup and still be read.
    QCOMPARE(settings()->setting(GlobalSettings::Find), QStringLiteral("Ctrl+K"));
}

// VolumeDown lies inside the shortcut range that shortcutDefaultsArePortable walks, yet
// resetShortcuts leaves it and VolumeUp alone. SaveSubtitle, the first of the range, and
// PlayerNormalSpeed, near its end, do go back to their defaults. FrameStepNumber shows that a
// setting which is not a shortcut keeps its value.
void TestGlobalSettings::resetShortcutsKeepsVolume()
{
    settings()->setSetting(GlobalSettings::VolumeUp, QStringLiteral("Ctrl+Up"));
    settings()->setSetting(GlobalSettings::VolumeDown, QStringLiteral("Ctrl+Down"));
    settings()->setSetting(GlobalSettings::SaveSubtitle, QStringLiteral("F2"));
    settings()->setSetting(GlobalSettings::PlayerNormalSpeed, QStringLiteral("N"));
    settings()->setSetting(GlobalSettings::FrameStepNumber, QStringLiteral("5"));
    settings()->resetShortcuts();
    QCOMPARE(settings()->setting(GlobalSettings::VolumeUp), QStringLiteral("Ctrl+Up"));
    QCOMPARE(settings()->setting(GlobalSettings::VolumeDown), QStringLiteral("Ctrl+Down"));
    QCOMPARE(settings()->setting(GlobalSettings::SaveSubtitle), QStringLiteral("Ctrl+S"));
    QCOMPARE(settings()->setting(GlobalSettings::PlayerNormalSpeed), QStringLiteral("\\"));
    QCOMPARE(settings()->setting(GlobalSettings::FrameStepNumber), QStringLiteral("5"));
}

// The guiless main creates a QCoreApplication, so the tests need no display. The moc output is
// included below because the Q_OBJECT class is declared in a source file rather than a header.
QTEST_GUILESS_MAIN(TestGlobalSettings)
#include "tst_globalsettings.moc"
