/*
 * Drives Core, which reads media files through a MediaInfo library loaded at run time, and checks
 * its views, counts and reports against small clips. initTestCase() makes the clips once with
 * known sizes, codecs and track kinds, and the expectations further down rest on those choices.
 * The library's file name is a setting shared by the whole process, so the test that points it at
 * a planted copy has to run before the others and put the default back. A custom main runs
 * everything under the C locale, which the test with the Chinese file name depends on.
 */
#include "MediaInfoTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using MediaInfoTest::lavfi;
using MediaInfoTest::makeClip;

namespace {

// Follows "media", then "track", and collects the "@type" of the entries in their order. Qt's JSON
// classes give empty values for a missing level, so text that is not JSON or has another shape
// ends as an empty list and a failed comparison, not as a crash.
QStringList trackTypes(const QString &json)
{
    QStringList types;
    const QJsonArray tracks =
        QJsonDocument::fromJson(json.toUtf8()).object().value(QLatin1String("media")).toObject().value(QLatin1String("track")).toArray();
    for (const QJsonValue &track : tracks)
        types << track.toObject().value(QLatin1String("@type")).toString();
    return types;
}

} // namespace

// The clips in m_dir are shared and only read after they are made. Tests that open files through a
// Core make their own, so no open file passes from one test to the next.
class TestMediaInfoCore : public QObject
{
    Q_OBJECT

private slots:
    // First: the library is loaded at the first call that finds it, so the
    // hidden case must come before any other.
    void libraryHidden();
    // QTest runs this function before the test functions wherever it is declared, so
    // libraryHidden() comes after it. It must not use Core or the library, or the hidden case
    // would no longer be the first use.
    void initTestCase();
    void jsonAndTextViews();
    void secondFileReplacesFirst();
    void detailsLevel();
    void streamNames_data();
    void streamNames();
    void chineseFileNameUnderC();
    void interlacedClip();

private:
    // Takes Latin-1 names only, so the Chinese file name is built with filePath() where it is
    // needed.
    QString clip(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    QTemporaryDir m_dir;
};

void TestMediaInfoCore::libraryHidden()
{
    // A working copy of the library in the current folder is never taken.
    QTemporaryDir planted;
    // The path is a link on usual installations. The canonical path names the real file behind it,
    // and is empty if there is none, which makes the copy below fail with a message.
    const QString real = QFileInfo(QStringLiteral("/usr/lib/x86_64-linux-gnu/libmediainfo.so.0")).canonicalFilePath();
    QVERIFY2(QFile::copy(real, planted.filePath(QStringLiteral("libmediainfo-hidden.so.0"))), qPrintable(real));
    const QString folder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(planted.path()));
    // Restores the folder even when a failed check returns early. Declared after the temporary
    // folder, it runs first, so that folder is no longer the current one when it is removed.
    auto back = qScopeGuard([&folder] { QDir::setCurrent(folder); });
    // The bare name matches the copy in the current folder exactly, so a loader that searched
    // there would succeed and the checks below would fail.
    MediaInfoLibrary::setFileName(QStringLiteral("libmediainfo-hidden.so.0"));
    {
        Core core;
        // Without the library the calls still answer: opening and counting give 0, and the report
        // and the option give the load error as their text.
        QCOMPARE(core.Menu_File_Open_File(L"/nonexistent.mkv"), size_t(0));
        core.Menu_View_JSON();
        QCOMPARE(QString::fromStdWString(core.Inform_Get()), QStringLiteral("Unable to load libmediainfo-hidden.so.0"));
        QCOMPARE(core.Count_Get(), size_t(0));
        QCOMPARE(core.State_Get(), size_t(0));
        QCOMPARE(QString::fromStdWString(core.Menu_Option_Preferences_Option(L"Info_Version", L"")),
                 QStringLiteral("Unable to load libmediainfo-hidden.so.0"));
        QVERIFY(!MediaInfoLibrary::isLoaded());
    }
    // Tried again at the next use, so a library found later is taken.
    MediaInfoLibrary::setFileName(MediaInfoLibrary::defaultFileName());
    // The failed attempt must not be remembered: once the default name is set, the same process
    // has to load the library.
    QVERIFY(MediaInfoLibrary::isLoaded());
}

void TestMediaInfoCore::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Later tests count on these values: 320 as the width, H.264 shown as "AVC", and one video and
    // one audio track.
    QVERIFY(makeClip(clip("clip.mkv"), lavfi(QStringLiteral("testsrc2=size=320x240:rate=25:duration=2"))
                                           + lavfi(QStringLiteral("sine=frequency=440:duration=2"))
                                           + QStringList{QStringLiteral("-c:v"), QStringLiteral("libx264"),
                                                         QStringLiteral("-c:a"), QStringLiteral("aac")}));
    QVERIFY(makeClip(clip("tone.m4a"), lavfi(QStringLiteral("sine=frequency=300:duration=1.5"))
                                           + QStringList{QStringLiteral("-c:a"), QStringLiteral("aac")}));
    // The flags make the encoder code the pictures as interlaced, which interlacedClip() looks for
    // in the report.
    QVERIFY(makeClip(clip("interlaced.mpg"), lavfi(QStringLiteral("testsrc2=size=320x240:rate=25:duration=1"))
                                                 + QStringList{QStringLiteral("-c:v"), QStringLiteral("mpeg2video"),
                                                               QStringLiteral("-flags"), QStringLiteral("+ilme+ildct"),
                                                               QStringLiteral("-top"), QStringLiteral("1")}));
    QVERIFY(QFile::copy(clip("clip.mkv"), m_dir.filePath(QStringLiteral("片段.mkv"))));
}

void TestMediaInfoCore::jsonAndTextViews()
{
    Core core;
    QCOMPARE(core.Menu_File_Open_File(clip("clip.mkv").toStdWString()), size_t(1));
    QCOMPARE(core.Count_Get(), size_t(1));
    // Count_Get() without arguments counts open files, while with a file position and a kind it
    // counts that file's streams.
    QCOMPARE(core.Count_Get(0, MediaInfoDLL::Stream_Audio), size_t(1));

    core.Menu_View_JSON();
    // Switching the view changes the kind at once, and Inform_Get() then renders the file already
    // open in that form. The file is not opened again between the JSON and the text view.
    QCOMPARE(core.Kind_Get(), 6);
    const QString json = QString::fromStdWString(core.Inform_Get());
    QCOMPARE(trackTypes(json), (QStringList{"General", "Video", "Audio"}));
    const QJsonObject media = QJsonDocument::fromJson(json.toUtf8()).object().value(QLatin1String("media")).toObject();
    QCOMPARE(media.value(QLatin1String("@ref")).toString(), clip("clip.mkv"));

    core.Menu_View_Text();
    QCOMPARE(core.Kind_Get(), 4);
    const QString text = QString::fromStdWString(core.Inform_Get());
    QVERIFY2(text.startsWith(QLatin1String("General")), qPrintable(text.left(200)));
    QVERIFY(text.contains(QLatin1String("Matroska")));
    QVERIFY(text.contains(QLatin1String("AVC")));
    // JSON is full of braces, so their absence shows that the text view is not still giving the
    // JSON form.
    QVERIFY(!text.contains(QLatin1Char('{')));
    QCOMPARE(QString::fromStdWString(core.Get(0, MediaInfoDLL::Stream_Video, 0, L"Width")), QStringLiteral("320"));

    // The fixed texts of the three views the library does not render.
    core.Menu_View_Tree();
    QCOMPARE(core.Kind_Get(), 2);
    core.Menu_View_Easy();
    QCOMPARE(core.Kind_Get(), 0);
}

void TestMediaInfoCore::secondFileReplacesFirst()
{
    Core core;
    QCOMPARE(core.Menu_File_Open_File(clip("clip.mkv").toStdWString()), size_t(1));
    // Opening a single file closes the one before it. The result is 1 again and the count stays 1,
    // not 2.
    QCOMPARE(core.Menu_File_Open_File(clip("tone.m4a").toStdWString()), size_t(1));
    QCOMPARE(core.Count_Get(), size_t(1));
    core.Menu_View_JSON();
    const QString json = QString::fromStdWString(core.Inform_Get());
    QCOMPARE(trackTypes(json), (QStringList{"General", "Audio"}));
    QVERIFY(json.contains(QLatin1String("tone.m4a")));
    QVERIFY(!json.contains(QLatin1String("clip.mkv")));

    // A folder adds to what is open.
    QVERIFY(core.Menu_File_Open_Directory(clip("clip.mkv").toStdWString()) >= 1);
    QCOMPARE(core.Count_Get(), size_t(2));
}

void TestMediaInfoCore::detailsLevel()
{
    Core core;
    core.Menu_File_Open_File(clip("tone.m4a").toStdWString());
    core.Menu_View_Text();
    const QString plain = QString::fromStdWString(core.Inform_Get());
    core.Menu_Debug_Details(1);
    QCOMPARE(core.detailsLevel(), 1.0f);
    core.Menu_View_JSON();
    core.Menu_View_Text(); // the text view takes the stored level again
    // The file is opened again after the level was raised, so that it is read under the new level
    // before the second text is taken.
    core.Menu_File_Open_File(clip("tone.m4a").toStdWString());
    const QString detailed = QString::fromStdWString(core.Inform_Get());
    QVERIFY2(detailed != plain, qPrintable(detailed.left(300)));
    // "ftyp" is the name of a box in the MP4 container. It belongs to the detailed listing and
    // must not appear in the plain text, which the next check makes sure of.
    QVERIFY2(detailed.contains(QLatin1String("ftyp")), qPrintable(detailed.left(300)));
    QVERIFY(!plain.contains(QLatin1String("ftyp")));
    core.Menu_Debug_Details(0);
}

void TestMediaInfoCore::streamNames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    // The position in this array is also the kind's number, so the order must follow the library's
    // stream_t: 0 is General, 6 is Menu.
    const char *const names[] = {"General", "Video", "Audio", "Text", "Other", "Image", "Menu"};
    for (int kind = 0; kind < 7; ++kind)
        QTest::newRow(names[kind]) << kind << QString::fromLatin1(names[kind]);
    // One past the last kind and one below the first must both give the fallback text and not read
    // outside a table.
    QTest::newRow("7") << 7 << QStringLiteral("Unknown stream");
    QTest::newRow("-1") << -1 << QStringLiteral("Unknown stream");
}

void TestMediaInfoCore::streamNames()
{
    QFETCH(int, kind);
    // The cast lets numbers outside the enumeration through on purpose of the last two rows. QTEST
    // takes the expected text from the "name" column itself.
    QTEST(QString::fromStdWString(Core::StreamName(MediaInfoDLL::stream_t(kind))), "name");
}

void TestMediaInfoCore::chineseFileNameUnderC()
{
    // Under a UTF-8 locale the file name would work anyway and the test would prove nothing, so
    // the starting locale is checked first.
    QVERIFY2(!MediaInfoTest::startedUtf8(), "the test should start with a locale that is not UTF-8");
    const QString path = m_dir.filePath(QStringLiteral("片段.mkv"));
    const Core::Reports reports = Core::reports(path);
    QCOMPARE(trackTypes(reports.json), (QStringList{"General", "Video", "Audio"}));
    QVERIFY(reports.json.contains(QStringLiteral("片段.mkv")));
    QVERIFY(reports.text.contains(QLatin1String("Matroska")));
}

void TestMediaInfoCore::interlacedClip()
{
    const Core::Reports reports = Core::reports(clip("interlaced.mpg"));
    QVERIFY2(reports.text.contains(QLatin1String("Scan type")), qPrintable(reports.text));
    QVERIFY2(reports.text.contains(QLatin1String("Interlaced")), qPrintable(reports.text));
    // The progressive clip is the counter-check: a report that mentioned "Interlaced" for any file
    // would pass the first half.
    const Core::Reports progressive = Core::reports(clip("clip.mkv"));
    QVERIFY(progressive.text.contains(QLatin1String("Progressive")));
    QVERIFY(!progressive.text.contains(QLatin1String("Interlaced")));
}

// The usual QTest main macros do not choose a locale, so the helper starts the test class with a
// QCoreApplication under the C locale instead.
int main(int argc, char **argv)
{
    return MediaInfoTest::runUnderCLocale<TestMediaInfoCore, QCoreApplication>(argc, argv);
}

#include "tst_mediainfocore.moc"
