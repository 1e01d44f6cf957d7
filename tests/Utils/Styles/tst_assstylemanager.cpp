// The template store over real folders: first start, the index forms it
// meets, refused names, failing writes, and SIGKILLs at its save points.
#include "Styles/AssStyleManager.h"
#include "TestSupport.h"

#include "Core/FileHelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// Differs from the built-ins on purpose of comparison: PlayResY is 480 where they have 288, and it
// has two styles where they have three. It names no leading style, so a loaded OriginalTextStyle
// must have come from the style names.
const QByteArray kTemplate = "[Script Info]\r\nPlayResX: 640\r\nPlayResY: 480\r\n\r\n"
                             "[V4+ Styles]\r\nFormat: Name, Fontname, Fontsize\r\n"
                             "Style: Default,Arial,20\r\nStyle: 原文字幕,Arial,14\r\n";

// A file that can't be opened gives "<missing>", which differs from the empty result of an empty
// file. Comparing with that text is how a test asserts that nothing was written.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The marker is stored once in the custom info and again as the font size of all 200 styles, so a
// file put together from two saves contradicts itself. markerOf expects the same count of 200.
SubCtx::SubtitleData styled(const QString &fontName, int marker)
{
    SubCtx::SubtitleData data;
    data.scriptInfo.insert("PlayResX", 384);
    data.scriptInfo.insert("PlayResY", 288);
    data.customInfo.insert("Marker", marker);
    for (int i = 0; i < 200; ++i) {
        SubCtx::SubtitleStyle style;
        style.attributes.insert("Name", QString("S%1").arg(i));
        style.attributes.insert("Fontname", fontName);
        style.attributes.insert("Fontsize", marker);
        data.styles.append(style);
    }
    return data;
}

// QList::value returns a default style for an index past the end, so a list that is too short
// gives an empty name and a failed comparison instead of a crash.
QString styleName(const SubCtx::SubtitleData &data, int i)
{
    return data.styles.value(i).attributes.value("Name").toString();
}

// The marker a template file carries, -1 when it is broken or mixed.
int markerOf(const QString &path)
{
    SubCtx::SubtitleData data;
    // A file cut short fails here: one that ends after style 120 reads as 120 styles, not 200, and
    // gives -1.
    if (AssStyleManager::readStyleTemplate(path, data) != AssStyleManager::ReadOk || data.styles.size() != 200)
        return -1;
    // With 7 in the custom info, a single style of size 8 is enough to call the file mixed.
    const int marker = data.customInfo.value("Marker").toInt();
    for (const SubCtx::SubtitleStyle &style : data.styles)
        if (style.attributes.value("Fontsize").toInt() != marker)
            return -1;
    return marker;
}

// Never returns; the parent ends it with SIGKILL. A number is printed only after its save reported
// Ok, so what the parent reads never runs ahead of the disk.
int runChild(const QString &folder, int first)
{
    AssStyleManager store(folder);
    for (int v = first;; ++v) {
        if (store.modifyStyleTemplate("Mine", styled("Arial", v)) == AssStyleManager::Ok)
            std::printf("saved %d\n", v);
        // Adding and removing rewrites the index each time.
        if (store.addStyleTemplate("Extra", styled("Serif", v)) == AssStyleManager::Ok)
            store.removeStyleTemplate("Extra");
        // Standard output is a pipe here and therefore buffered, so without the flush the numbers
        // would die with the process. It comes once per round, before the next save starts, which
        // keeps the report at most one save behind the file.
        std::fflush(stdout);
    }
}

} // namespace

class AssStyleManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void dataFolders_data();
    void dataFolders();
    void builtInsAsShipped();
    void changesWrittenThrough();
    void refusedNames_data();
    void refusedNames();
    void readOnlyFolder();
    void unreadIndexLinesAreLogged();
    void readRefusesEmptyImports();
    void upgradeFromVersionOne();
    void resetKeepsRemovedOut();
    void killAtSavePoints();
};

void AssStyleManagerTest::dataFolders_data()
{
    QTest::addColumn<QByteArray>("index"); // "<none>": no index file
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArray>("indexAfter");

    // The index is written with CRLF between the lines and none after the last one.
    const QByteArray fresh = "version: 5\r\nBlack\r\nBlue\r\nYahei";
    QTest::newRow("fresh") << QByteArray("<none>") << QStringList() << QStringList{"Black", "Blue", "Yahei"} << fresh;
    QTest::newRow("index v1") << QByteArray("version: 1\r\nOld") << QStringList{"Old"} << QStringList{"Old"}
                              << QByteArray("version: 5\r\nOld");
    // The space after the colon is optional when reading; the rewritten index has it.
    QTest::newRow("index v4") << QByteArray("version:4\r\nOld") << QStringList{"Old"} << QStringList{"Old"}
                              << QByteArray("version: 5\r\nOld");
    // An index already at version 5 keeps its order, which is the order of the names and not
    // alphabetical.
    QTest::newRow("index v5 kept") << QByteArray("version: 5\r\nOld\r\nNew") << QStringList{"Old", "New"}
                                   << QStringList{"Old", "New"} << QByteArray("version: 5\r\nOld\r\nNew");
    // A version that can't be read as a known number still counts as a version line: the names
    // below it are loaded and the index is rewritten as version 5.
    QTest::newRow("unknown version") << QByteArray("version: 9x\r\nOld") << QStringList{"Old"} << QStringList{"Old"}
                                     << QByteArray("version: 5\r\nOld");
    // An index that lists nothing is a valid empty store. The built-ins come only when there is no
    // index file, not when the list is empty.
    QTest::newRow("version only") << QByteArray("version: 5") << QStringList() << QStringList()
                                  << QByteArray("version: 5");
    // Without a version line no name is taken, although the file Old exists, and the index is left
    // byte for byte as it was.
    QTest::newRow("no version line") << QByteArray("Old\r\nNew") << QStringList{"Old"} << QStringList()
                                     << QByteArray("Old\r\nNew");
    // Names are compared without case and the first spelling stays. Repeated lines alone don't
    // cause a rewrite, so the index keeps them.
    QTest::newRow("duplicate line") << QByteArray("version: 5\r\nOld\r\nold\r\nOld") << QStringList{"Old"}
                                    << QStringList{"Old"} << QByteArray("version: 5\r\nOld\r\nold\r\nOld");
    // A listed name stays in the store even if its file is gone, and dataFolders also expects
    // getStyleTemplate to succeed for it.
    QTest::newRow("missing file") << QByteArray("version: 5\r\nGone") << QStringList() << QStringList{"Gone"}
                                  << QByteArray("version: 5\r\nGone");
    // Plain LF is read as well, and at the current version it isn't turned into CRLF. The next row
    // shows that an old version does bring the rewrite with CRLF.
    QTest::newRow("LF line ends") << QByteArray("version: 5\nOld\nNew\n") << QStringList{"Old", "New"}
                                  << QStringList{"Old", "New"} << QByteArray("version: 5\nOld\nNew\n");
    QTest::newRow("mixed line ends, old version") << QByteArray("version: 4\nOld\r\nNew\r\n")
                                                  << QStringList{"Old", "New"} << QStringList{"Old", "New"}
                                                  << QByteArray("version: 5\r\nOld\r\nNew");
    // The parent path, the index's own file name, the dot and the blank line are passed over, and
    // Old after them is still found. The skipped lines stay in the index because its version is
    // current.
    QTest::newRow("names outside the folder") << QByteArray("version: 5\r\n../x\r\nconfig\r\n.\r\n\r\nOld")
                                              << QStringList{"Old"} << QStringList{"Old"}
                                              << QByteArray("version: 5\r\n../x\r\nconfig\r\n.\r\n\r\nOld");
}

void AssStyleManagerTest::dataFolders()
{
    QFETCH(QByteArray, index);
    QFETCH(QStringList, files);
    QFETCH(QStringList, names);
    QFETCH(QByteArray, indexAfter);

    QTemporaryDir root;
    const QString folder = root.filePath("data/ass_style");
    QVERIFY(QDir().mkpath(folder));
    // Seen from data/ass_style, the index entry ../x points at this file. It must hold the same
    // text after the load.
    writeTestFile(root.filePath("data/x"), "outside");
    if (index != "<none>")
        writeTestFile(folder + "/config", index);
    for (const QString &file : files)
        writeTestFile(folder + "/" + file, kTemplate);

    // The constructor does the whole load, including creating the built-ins and rewriting an old
    // index, so the disk can be compared right after it.
    AssStyleManager store(folder);
    QCOMPARE(store.styleTemplateNames(), names);
    QCOMPARE(readFile(folder + "/config"), indexAfter);
    QCOMPARE(readFile(root.filePath("data/x")), QByteArray("outside"));
    for (const QString &name : names) {
        SubCtx::SubtitleData data;
        QVERIFY(store.getStyleTemplate(name, data));
        QVERIFY(data.dialogs.isEmpty());
        // The row "missing file" lists a name without a file, so only names that had one are asked
        // for styles.
        if (files.contains(name)) {
            QVERIFY(!data.styles.isEmpty());
            // The leading style taken from the style names where missing.
            QCOMPARE(data.customInfo.value("OriginalTextStyle").toString(), QString("原文字幕"));
        }
    }
    if (index == "<none>") {
        // Every built-in is stored in the writer's form, "Yahei" as UTF-8 too.
        for (const QString &name : names) {
            const QByteArray bytes = readFile(folder + "/" + name);
            QVERIFY2(bytes.startsWith("[Script Info]\r\n"), qPrintable(name));
            QVERIFY(!bytes.contains("[Events]"));
            QVERIFY(bytes.contains(QString("译文字幕").toUtf8()));
        }
    }
}

// Every index line that names no template is told in the log with its number.
void AssStyleManagerTest::unreadIndexLinesAreLogged()
{
    QTemporaryDir root;
    writeTestFile(root.filePath("config"), "version: 5\n../x\nOld\n\nold\n");
    writeTestFile(root.filePath("Old"), kTemplate);
    // Expected messages must be registered before the store is built, since it logs while loading.
    // The test also fails if one of them never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^AssStyleManager: skipping index line 2 \\(.+\\)$"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^AssStyleManager: skipping index line 4 \\(.+\\)$"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^AssStyleManager: skipping index line 5 repeating old$"));
    AssStyleManager store(root.path());
    QCOMPARE(store.styleTemplateNames(), QStringList{"Old"});

    // A line of two carriage returns keeps one after its line end is taken
    // off: no name, and told.
    const AssStyleManager::Index index = AssStyleManager::readIndex(QStringLiteral("version: 4\nOld\r\n\r\r\no"));
    QCOMPARE(index.names, QStringList({"Old", "o"}));
    QCOMPARE(index.skipped.size(), 1);
    QVERIFY2(index.skipped.first().startsWith(QLatin1String("line 3 (")), qPrintable(index.skipped.first()));

    // A lone CR after the last LF is a line of its own, not the index's
    // last line end: told, so every line is either read or told.
    const AssStyleManager::Index loneCr = AssStyleManager::readIndex(QStringLiteral("version: 4\nA\n\r"));
    QCOMPARE(loneCr.names, QStringList{"A"});
    QCOMPARE(loneCr.skipped.size(), 1);
    QVERIFY2(loneCr.skipped.first().startsWith(QLatin1String("line 3 (")), qPrintable(loneCr.skipped.first()));
}

void AssStyleManagerTest::builtInsAsShipped()
{
    QTemporaryDir root;
    // The folder doesn't exist yet, so the store has to create it and fill it with the built-ins.
    AssStyleManager store(root.filePath("ass_style"));
    QCOMPARE(AssStyleManager::builtInTemplateNames(), QStringList({"Black", "Blue", "Yahei"}));
    for (const QString &name : AssStyleManager::builtInTemplateNames()) {
        SubCtx::SubtitleData data;
        QVERIFY(store.getStyleTemplate(name, data));
        QCOMPARE(data.scriptInfo.value("PlayResY").toString(), QString("288"));
        QCOMPARE(data.customInfo.value("TranslationTextStyle").toString(), QString("译文字幕"));
        QCOMPARE(data.customInfo.value("OriginalTextStyle").toString(), QString("原文字幕"));
        QCOMPARE(data.styles.size(), 3);
        QCOMPARE(styleName(data, 2), QString("原文字幕"));
        for (const SubCtx::SubtitleStyle &style : data.styles) {
            // Every colour a well-formed ASS colour.
            for (const char *field : {"PrimaryColour", "SecondaryColour", "OutlineColour", "BackColour"}) {
                const QString colour = style.attributes.value(field).toString();
                // The pattern wants &H and exactly eight upper-case hex digits; a six-digit
                // colour, a lower-case one or an absent field, which gives an empty string, fails.
                // The message names the template, the field and the value.
                QVERIFY2(QRegularExpression("^&H[0-9A-F]{8}$").match(colour).hasMatch(),
                         qPrintable(name + " " + field + " " + colour));
            }
        }
    }
    SubCtx::SubtitleData blue;
    // Spot checks on one template: a font name outside ASCII comes through whole, and bold is -1,
    // the way ASS writes "on".
    store.getStyleTemplate("Blue", blue);
    QCOMPARE(blue.styles.at(2).attributes.value("Fontname").toString(), QString("方正综艺_GBK"));
    QCOMPARE(blue.styles.at(0).attributes.value("Bold").toString(), QString("-1"));
}

void AssStyleManagerTest::changesWrittenThrough()
{
    QTemporaryDir root;
    // The block ends the first store before the files are read, so the second store below can only
    // know what reached the disk.
    const QString folder = root.filePath("ass_style");
    {
        AssStyleManager store(folder);
        QCOMPARE(store.addStyleTemplate("Mine", styled("Arial", 7)), AssStyleManager::Ok);
        // Adding ignores case, so MINE collides with Mine, but modifying needs the exact spelling,
        // so mine is not found. findNameNoCase is the way from one to the other and returns the
        // stored spelling.
        QCOMPARE(store.addStyleTemplate("MINE", styled("Arial", 8)), AssStyleManager::NameTaken);
        QCOMPARE(store.modifyStyleTemplate("Mine", styled("Arial", 9)), AssStyleManager::Ok);
        QCOMPARE(store.modifyStyleTemplate("mine", styled("Arial", 1)), AssStyleManager::NotFound);
        QCOMPARE(store.removeStyleTemplate("Black"), AssStyleManager::Protected);
        QCOMPARE(store.removeStyleTemplate("Nobody"), AssStyleManager::NotFound);
        QCOMPARE(store.findNameNoCase("mINE"), QString("Mine"));
    }
    QCOMPARE(readFile(folder + "/config"), QByteArray("version: 5\r\nBlack\r\nBlue\r\nYahei\r\nMine"));
    // The value 9 is that of the last accepted change; the refused add with 8 and the refused
    // modify with 1 left no trace in the file.
    QCOMPARE(markerOf(folder + "/Mine"), 9);
    AssStyleManager again(folder);
    // Removal takes away both the file and the index line, and the index is again the same as that
    // of a fresh store.
    QCOMPARE(again.removeStyleTemplate("Mine"), AssStyleManager::Ok);
    QVERIFY(!QFile::exists(folder + "/Mine"));
    QCOMPARE(readFile(folder + "/config"), QByteArray("version: 5\r\nBlack\r\nBlue\r\nYahei"));
}

void AssStyleManagerTest::refusedNames_data()
{
    QTest::addColumn<QString>("name");
    // The problem travels as an int, so the enum needs no registration as a meta type.
    QTest::addColumn<int>("problem");
    QTest::newRow("empty") << QString() << int(AssStyleManager::EmptyName);
    QTest::newRow("config") << QString("config") << int(AssStyleManager::ReservedName);
    QTest::newRow("dot") << QString(".") << int(AssStyleManager::ReservedName);
    QTest::newRow("dot dot") << QString("..") << int(AssStyleManager::ReservedName);
    // The slash is what refuses this name; the reserved names are only the exact "." and "..", as
    // in the rows above.
    QTest::newRow("slash") << QString("../x") << int(AssStyleManager::PathCharacter);
    QTest::newRow("backslash") << QString("a\\b") << int(AssStyleManager::PathCharacter);
    // Put together from pieces, because a plain literal would end at the NUL and test only "a".
    QTest::newRow("NUL") << QString("a") + QChar(0) + "b" << int(AssStyleManager::PathCharacter);
    // The length is counted in UTF-8 bytes. This name has 201 of them, and so does the next one:
    // 67 characters of three bytes each.
    QTest::newRow("too long") << QString(201, 'a') << int(AssStyleManager::NameTooLong);
    QTest::newRow("too long in UTF-8") << QString(67, QChar(0x6587)) << int(AssStyleManager::NameTooLong);
    QTest::newRow("carriage return") << QString("a\rb") << int(AssStyleManager::ControlCharacter);
    QTest::newRow("carriage return alone") << QString("\r") << int(AssStyleManager::ControlCharacter);
    QTest::newRow("tab") << QString("a\tb") << int(AssStyleManager::ControlCharacter);
}

void AssStyleManagerTest::refusedNames()
{
    QFETCH(QString, name);
    QFETCH(int, problem);
    QTemporaryDir root;
    const QString folder = root.filePath("ass_style");
    AssStyleManager store(folder);
    // Hidden files are listed too, so a temporary file left by a refused add would show in the
    // comparison.
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    const QByteArray index = readFile(folder + "/config");
    QCOMPARE(int(AssStyleManager::nameProblem(name)), problem);
    QVERIFY(!AssStyleManager::nameProblemText(AssStyleManager::NameProblem(problem)).isEmpty());
    QCOMPARE(store.addStyleTemplate(name, styled("Arial", 1)), AssStyleManager::BadName);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
    QCOMPARE(readFile(folder + "/config"), index);
    // The name "../x" would have landed here, one level above the store's folder.
    QCOMPARE(readFile(root.filePath("x")), QByteArray("<missing>"));
    QCOMPARE(store.styleTemplateNames().size(), 3);
}

void AssStyleManagerTest::readOnlyFolder()
{
    QTemporaryDir root;
    const QString folder = root.filePath("ass_style");
    AssStyleManager store(folder);
    // The bytes are kept from before the failing write, so the file can be compared exactly and
    // not only by its style count.
    const QByteArray black = readFile(folder + "/Black");
    // A folder that takes no new file: read-only for an ordinary user; a
    // folder standing where the files go stops root as well.
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        // Root passes over permission bits, so directories take the places of the two files
        // instead. A file can't be renamed over a directory, and the entry x inside keeps it from
        // being removed as an empty one.
        QVERIFY(QFile::rename(folder + "/Black", folder + "/Black.keep"));
        QVERIFY(QDir().mkpath(folder + "/Black/x"));
        QVERIFY(QDir().mkpath(folder + "/Mine/x"));
    } else {
        // Read and execute still allow the files to be listed and opened, but no entry can be
        // created or renamed in the folder.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    }
    QCOMPARE(store.modifyStyleTemplate("Black", styled("Arial", 3)), AssStyleManager::WriteFailed);
    QCOMPARE(store.addStyleTemplate("Mine", styled("Arial", 3)), AssStyleManager::WriteFailed);
    // The folder is put back before the checks, as the files have to be read, and the temporary
    // directory needs write permission to be deleted.
    if (asRoot) {
        QVERIFY(QDir(folder + "/Black").removeRecursively());
        QVERIFY(QDir(folder + "/Mine").removeRecursively());
        QVERIFY(QFile::rename(folder + "/Black.keep", folder + "/Black"));
    } else {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Memory stays as the disk: the old template, no new entry.
    SubCtx::SubtitleData data;
    QVERIFY(store.getStyleTemplate("Black", data));
    // Three styles are the built-in's; the refused template had 200, so a store that changed its
    // memory before the write would show here.
    QCOMPARE(data.styles.size(), 3);
    QVERIFY(!store.contains("Mine"));
    QCOMPARE(readFile(folder + "/Black"), black);
    QCOMPARE(readFile(folder + "/config"), QByteArray("version: 5\r\nBlack\r\nBlue\r\nYahei"));

    // A store that cannot even create its folder still offers the built-ins.
    writeTestFile(root.filePath("blocked"), "a file, not a folder");
    // The parent of this path is a regular file, so creating the folder fails for root as well.
    AssStyleManager blocked(root.filePath("blocked/ass_style"));
    QCOMPARE(blocked.styleTemplateNames(), QStringList({"Black", "Blue", "Yahei"}));
}

void AssStyleManagerTest::readRefusesEmptyImports()
{
    QTemporaryDir root;
    SubCtx::SubtitleData data;
    QString error;
    QCOMPARE(AssStyleManager::readStyleTemplate(root.filePath("none.ass"), data, &error),
             AssStyleManager::Unreadable);
    QVERIFY(!error.isEmpty());
    // A subtitle file without styles opens and reads well, so it must be told apart from one that
    // can't be read.
    writeTestFile(root.filePath("plain.ass"), "1\n00:00:01,000 --> 00:00:02,000\nhello\n");
    // Cleared so that the text checked below can only come from the second call.
    error.clear();
    QCOMPARE(AssStyleManager::readStyleTemplate(root.filePath("plain.ass"), data, &error),
             AssStyleManager::NoStyles);
    QVERIFY(!error.isEmpty());
    // The file has a dialogue line, yet the result must have none: a template takes over the
    // styles and leaves the events behind.
    writeTestFile(root.filePath("good.ass"), kTemplate + "\r\n[Events]\r\nFormat: Layer, Start, End, Style, Text\r\n"
                                                     "Dialogue: 0,0:00:00.00,0:00:01.00,Default,hi\r\n");
    QCOMPARE(AssStyleManager::readStyleTemplate(root.filePath("good.ass"), data, &error), AssStyleManager::ReadOk);
    QVERIFY(data.dialogs.isEmpty());
    QCOMPARE(data.styles.size(), 2);
}

void AssStyleManagerTest::upgradeFromVersionOne()
{
    QTemporaryDir root;
    const QString folder = root.filePath("ass_style");
    QVERIFY(QDir().mkpath(folder));
    writeTestFile(folder + "/config", "version: 1\r\nOld\r\nTagged");
    // The old layout has Default and Original. After the upgrade Original is called 原文字幕 and a
    // third style 译文字幕 is there with font size 20, the size of Default and not the 14 of Original.
    writeTestFile(folder + "/Old", "[V4+ Styles]\r\nFormat: Name, Fontname, Fontsize\r\n"
                               "Style: Default,Arial,20\r\nStyle: Original,Arial,14\r\n");
    // Has a PlayResY of its own, which the upgrade must keep, whereas values absent from Old, such
    // as PlayResX, are filled in.
    writeTestFile(folder + "/Tagged", "[Script Info]\r\nPlayResY: 576\r\n\r\n[V4+ Styles]\r\nFormat: Name, Fontsize\r\n"
                                  "Style: Default,20\r\n");
    AssStyleManager store(folder);
    SubCtx::SubtitleData old;
    QVERIFY(store.getStyleTemplate("Old", old));
    QCOMPARE(old.styles.size(), 3);
    QCOMPARE(styleName(old, 0), QString("Default"));
    QCOMPARE(styleName(old, 1), QString("原文字幕"));
    QCOMPARE(styleName(old, 2), QString("译文字幕"));
    QCOMPARE(old.styles.at(2).attributes.value("Fontsize").toString(), QString("20"));
    QCOMPARE(old.customInfo.value("TranslationTextStyle").toString(), QString("译文字幕"));
    QCOMPARE(old.customInfo.value("OriginalTextStyle").toString(), QString("原文字幕"));
    QCOMPARE(old.scriptInfo.value("PlayResX").toString(), QString("384"));
    QCOMPARE(old.scriptInfo.value("ScaledBorderAndShadow").toString(), QString("no"));
    SubCtx::SubtitleData tagged;
    QVERIFY(store.getStyleTemplate("Tagged", tagged));
    QCOMPARE(tagged.scriptInfo.value("PlayResY").toString(), QString("576"));
    QCOMPARE(readFile(folder + "/config"), QByteArray("version: 5\r\nOld\r\nTagged"));
    // The upgraded form is on disk: a second load changes nothing.
    AssStyleManager again(folder);
    // The index now says version 5, so the upgrade must not run again; a repeat could show as a
    // fourth style.
    SubCtx::SubtitleData reread;
    QVERIFY(again.getStyleTemplate("Old", reread));
    QCOMPARE(reread.styles.size(), 3);
    QCOMPARE(reread.customInfo.value("OriginalTextStyle").toString(), QString("原文字幕"));
}

void AssStyleManagerTest::resetKeepsRemovedOut()
{
    QTemporaryDir root;
    const QString folder = root.filePath("ass_style");
    QVERIFY(QDir().mkpath(folder));
    // Blue and Yahei are absent from the index, as after a removal. The reset restores only
    // built-ins that are listed, so neither comes back.
    writeTestFile(folder + "/config", "version: 5\r\nBlack\r\nMine");
    writeTestFile(folder + "/Black", kTemplate);
    writeTestFile(folder + "/Mine", kTemplate);
    AssStyleManager store(folder);
    QCOMPARE(store.resetBuiltInStyleTemplates(), AssStyleManager::Ok);
    QCOMPARE(store.styleTemplateNames(), QStringList({"Black", "Mine"}));
    SubCtx::SubtitleData black;
    QVERIFY(store.getStyleTemplate("Black", black));
    // Three styles and a PlayResY of 288 show that Black was replaced, as the file put there had
    // two styles and 480. Mine, which is no built-in, keeps its exact bytes.
    QCOMPARE(black.styles.size(), 3);
    QCOMPARE(readFile(folder + "/Mine"), kTemplate);
    QVERIFY(readFile(folder + "/Black").contains("PlayResY: 288"));
}

void AssStyleManagerTest::killAtSavePoints()
{
    QTemporaryDir root;
    const QString folder = root.filePath("ass_style");
    {
        AssStyleManager store(folder);
        QCOMPARE(store.addStyleTemplate("Mine", styled("Arial", 0)), AssStyleManager::Ok);
    }
    int lastSaved = 0;
    // Each round starts this same program as a child that saves without end, kills it at a random
    // moment and then checks the files it left behind.
    for (int kill = 0; kill < 50; ++kill) {
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        // Numbers go on from the last round, so they rise over all kills and a file that fell back
        // to an older save can be recognised.
        child.setArguments({"--child", folder, QString::number(lastSaved + 1)});
        child.start();
        QVERIFY(child.waitForStarted(30000));
        // The first output means that one save is done, so the kill falls among the saves and not
        // into the start of the process.
        QVERIFY(child.waitForReadyRead(60000));
        // Waits 1 to 39 ms, as the upper bound is excluded. SIGKILL can't be caught, so the child
        // gets no chance to flush or tidy up.
        QTest::qWait(QRandomGenerator::global()->bounded(1, 40));
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(30000));
        // Starts from the previous round's value, and the last number printed wins. The six
        // characters cut off are "saved " with its space.
        int saved = lastSaved;
        for (const QByteArray &event : child.readAllStandardOutput().split('\n'))
            if (event.startsWith("saved "))
                saved = event.mid(6).toInt();
        const int onDisk = markerOf(folder + "/Mine");
        // If 12 was the last number read, the file may hold 12, or 13 when the child died after
        // that save but before its flush. A broken file gives -1, which matches neither.
        QVERIFY2(onDisk == saved || onDisk == saved + 1,
                 qPrintable(QString("kill %1: file holds %2, last saved %3").arg(kill).arg(onDisk).arg(saved)));
        const QByteArray index = readFile(folder + "/config");
        // The index must be one of the two complete states, with or without Extra; a half-written
        // one fails.
        QVERIFY2(index == "version: 5\r\nBlack\r\nBlue\r\nYahei\r\nMine"
                     || index == "version: 5\r\nBlack\r\nBlue\r\nYahei\r\nMine\r\nExtra",
                 index.constData());
        // Taken from the file and not from the output, because the file may be one save ahead.
        lastSaved = onDisk;
    }
}

// A main of its own, as the program has two roles: the test run, and the child that
// killAtSavePoints starts with "--child", the folder and the first number.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // This comes before qExec, which would take the child's arguments for its own. Program name
    // and three arguments make the count of 4.
    if (argc == 4 && qstrcmp(argv[1], "--child") == 0)
        return runChild(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    AssStyleManagerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_assstylemanager.moc"
