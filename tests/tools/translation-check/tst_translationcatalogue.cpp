/*
 * Checks the functions that compare translation catalogues, then the checking program itself. Most
 * tests write small catalogues into a temporary folder, read them back through
 * readTranslationFile, hand the entries to the function under test and compare the outcome as
 * plain text. A message is identified by its context, source and disambiguating comment, which
 * keyTexts joins with slashes. The last test runs the real program several times on one folder,
 * and each run builds on the files left there by the steps before it.
 */
#include "TranslationCatalogue.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Opens the TS element without closing it, so whoever uses it appends "</TS>" after the contexts.
// Where a literal follows, one side is wrapped in QByteArray, because two character pointers
// cannot be added.
const char *const Header = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                           "<TS version=\"2.1\" language=\"zh_CN\">\n";

// qFatal ends the whole test program, so callers need no check of their own and no test goes on
// with a missing or partial input file.
void writeFileOrStop(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A failed read is only logged here. It is the caller's comparison that fails, on the entries that
// did not arrive.
QList<TranslationEntry> readOrFail(const QString &path)
{
    QList<TranslationEntry> entries;
    QString error;
    if (!readTranslationFile(path, &entries, &error))
        qWarning() << error;
    return entries;
}

// Two catalogues a_zh.ts and b_zh.ts in `dir` holding `first` and `second`,
// as read back.
const QStringList TwoNames{QStringLiteral("a_zh.ts"), QStringLiteral("b_zh.ts")};

// The lists come back in the order of TwoNames, so index 0 belongs to a_zh.ts and index 1 to
// b_zh.ts. Changing one order without the other would blame the wrong catalogue.
QList<QList<TranslationEntry>> twoCatalogues(const QTemporaryDir &dir, const QByteArray &first,
                                             const QByteArray &second)
{
    writeFileOrStop(dir.filePath("a_zh.ts"), Header + first + "</TS>\n");
    writeFileOrStop(dir.filePath("b_zh.ts"), Header + second + "</TS>\n");
    return {readOrFail(dir.filePath("a_zh.ts")), readOrFail(dir.filePath("b_zh.ts"))};
}

// Gives "Page/Close" for a key without a comment and "Page/Close/verb" for one with it. Order and
// repeats are kept, so comparing the lists checks both.
QStringList keyTexts(const QList<TranslationKey> &keys)
{
    QStringList texts;
    for (const TranslationKey &key : keys)
        texts << key.context + QLatin1Char('/') + key.source
                     + (key.comment.isEmpty() ? QString() : QLatin1Char('/') + key.comment);
    return texts;
}

} // namespace

// Three slots share their names with the free functions they test: shownNowhere,
// duplicatedMessages and splitContexts. Inside the class the member name hides the free one, so
// those calls need the leading "::".
class TestTranslationCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void missingTexts_data();
    void missingTexts();
    void placeholdersMustMatch();
    void shownNowhere_data();
    void shownNowhere();
    void duplicatedMessages_data();
    void duplicatedMessages();
    void splitContexts_data();
    void splitContexts();
    void malformedCatalogueIsAnError();
    void programSkipsNotrAndNamesMissing();
};

// The rows fill the two catalogues; the wanted texts are the same for each row and are written in
// missingTexts itself. The expected lists follow the order of the wanted file.
void TestTranslationCatalogue::missingTexts_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QStringList>("missing");

    // A context without messages, for rows in which the second catalogue should contribute
    // nothing.
    const QByteArray none = "<context><name>X</name></context>";
    // Only Page/Open is translated, so both forms of Close remain: the plain one and the one with
    // the comment "verb".
    QTest::newRow("finished covers") << QByteArray("<context><name>Page</name><message><source>Open</source>"
                                                   "<translation>打开</translation></message></context>")
                                     << none << QStringList{QStringLiteral("Page/Close"), QStringLiteral("Page/Close/verb")};
    // The text of Open is there, but the unfinished mark alone makes it count as missing. Close is
    // finished and covers only the plain key.
    QTest::newRow("unfinished mark") << QByteArray("<context><name>Page</name><message><source>Open</source>"
                                                   "<translation type=\"unfinished\">打开</translation></message>"
                                                   "<message><source>Close</source><translation>关闭</translation>"
                                                   "</message></context>")
                                     << none << QStringList{QStringLiteral("Page/Open"), QStringLiteral("Page/Close/verb")};
    // A translation of nothing but spaces counts as empty, and a vanished one does not count even
    // though it has text, so all three wanted keys are reported.
    QTest::newRow("empty and vanished") << QByteArray("<context><name>Page</name><message><source>Open</source>"
                                                      "<translation>  </translation></message>"
                                                      "<message><source>Close</source>"
                                                      "<translation type=\"vanished\">关闭</translation>"
                                                      "</message></context>")
                                        << none << QStringList{QStringLiteral("Page/Open"), QStringLiteral("Page/Close"),
                                                                QStringLiteral("Page/Close/verb")};
    // The same source texts translated under another context cover nothing, because the context is
    // part of the key.
    QTest::newRow("other context") << QByteArray("<context><name>Other</name><message><source>Open</source>"
                                                 "<translation>打开</translation></message>"
                                                 "<message><source>Close</source><translation>关闭</translation>"
                                                 "</message></context>")
                                   << none << QStringList{QStringLiteral("Page/Open"), QStringLiteral("Page/Close"),
                                                          QStringLiteral("Page/Close/verb")};
    // One finished translation in either catalogue is enough: the unfinished Open in the first
    // does not cancel the finished one in the second.
    QTest::newRow("union of catalogues") << QByteArray("<context><name>Page</name><message><source>Open</source>"
                                                       "<translation type=\"unfinished\"></translation></message>"
                                                       "</context>")
                                         << QByteArray("<context><name>Page</name><message><source>Open</source>"
                                                       "<translation>打开</translation></message>"
                                                       "<message><source>Close</source><translation>关闭</translation>"
                                                       "</message></context>")
                                         << QStringList{QStringLiteral("Page/Close/verb")};
    // The opposite of the first row: Close with the comment "verb" is translated and must not
    // stand in for plain Close.
    QTest::newRow("comment disambiguates") << QByteArray("<context><name>Page</name><message><source>Open</source>"
                                                         "<translation>打开</translation></message>"
                                                         "<message><source>Close</source><comment>verb</comment>"
                                                         "<translation>关闭</translation></message></context>")
                                           << none << QStringList{QStringLiteral("Page/Close")};
}

// The wanted texts are Page/Open (twice, reported once), Page/Close and
// Page/Close with the disambiguation "verb".
void TestTranslationCatalogue::missingTexts()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QStringList, missing);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Open appears twice to test the reporting of repeats. The extracomment is a note for
    // translators and not part of the key, so that message is still expected as "Page/Close/verb".
    writeFileOrStop(dir.filePath("wanted.ts"),
                    Header + QByteArray("<context><name>Page</name>"
                                        "<message><source>Open</source><translation type=\"unfinished\"/></message>"
                                        "<message><source>Close</source><translation type=\"unfinished\"/></message>"
                                        "<message><source>Close</source><comment>verb</comment>"
                                        "<extracomment>for translators only</extracomment>"
                                        "<translation type=\"unfinished\"/></message>"
                                        "<message><source>Open</source><translation type=\"unfinished\"/></message>"
                                        "</context></TS>\n"));
    writeFileOrStop(dir.filePath("a_zh.ts"), Header + first + "</TS>\n");
    writeFileOrStop(dir.filePath("b_zh.ts"), Header + second + "</TS>\n");

    const QList<TranslationEntry> wanted = readOrFail(dir.filePath("wanted.ts"));
    // The reader has to keep both copies of Open, which makes four entries. Merging repeats is
    // left to missingTranslations, so this size check tells the two steps apart.
    QCOMPARE(wanted.size(), 4);
    QCOMPARE(keyTexts(missingTranslations(wanted, {readOrFail(dir.filePath("a_zh.ts")),
                                                   readOrFail(dir.filePath("b_zh.ts"))})),
             missing);
}

// A translation that drops, adds or renumbers an arg() marker is named; one
// that moves the markers, or keeps a plain percent sign, is not.
void TestTranslationCatalogue::placeholdersMustMatch()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The first two messages are correct: one swaps %1 and %2, the other has a percent sign after
    // its marker. The next three drop, add and renumber a marker. "Open %1" loses its marker too,
    // but it is unfinished and so must not be reported. The last message uses %n with a numerus
    // form and has to pass as well.
    writeFileOrStop(dir.filePath("a_zh.ts"),
                    Header + QByteArray("<context><name>Page</name>"
                                        "<message><source>%1 of %2</source><translation>第 %2 中的 %1</translation></message>"
                                        "<message><source>volume: %1%</source><translation>音量：%1%</translation></message>"
                                        "<message><source>Dropped %1</source><translation>已丢弃</translation></message>"
                                        "<message><source>Added</source><translation>已添加 %1</translation></message>"
                                        "<message><source>Renumbered %1</source><translation>重编号 %2</translation></message>"
                                        "<message><source>Open %1</source><translation type=\"unfinished\">打开</translation></message>"
                                        "<message numerus=\"yes\"><source>%n rows</source><translation>"
                                        "<numerusform>%n 行</numerusform></translation></message>"
                                        "</context></TS>\n"));
    // Exactly the three wrong messages are expected, in the order in which the file has them.
    QCOMPARE(keyTexts(placeholderMismatches(readOrFail(dir.filePath("a_zh.ts")))),
             (QStringList{QStringLiteral("Page/Dropped %1"), QStringLiteral("Page/Added"),
                          QStringLiteral("Page/Renumbered %1")}));
}

// An expected line is the key followed by the catalogues that hold it, separated by spaces, as in
// "Page/Open a_zh.ts b_zh.ts".
void TestTranslationCatalogue::duplicatedMessages_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QStringList>("duplicated"); // key, then its holders

    const QByteArray open = "<context><name>Page</name><message><source>Open</source>"
                            "<translation>打开</translation></message></context>";
    // The translations differ, yet this is a duplicate, since only context, source and comment are
    // compared.
    QTest::newRow("same key in both") << open
                                      << QByteArray("<context><name>Page</name><message><source>Open</source>"
                                                    "<translation>开启</translation></message></context>")
                                      << QStringList{QStringLiteral("Page/Open a_zh.ts b_zh.ts")};
    // A copy still waiting for its translation counts as a holder too, unlike in missingTexts,
    // where an unfinished entry counts for nothing.
    QTest::newRow("unfinished copy counts") << open
                                            << QByteArray("<context><name>Page</name><message><source>Open</source>"
                                                          "<translation type=\"unfinished\"/></message></context>")
                                            << QStringList{QStringLiteral("Page/Open a_zh.ts b_zh.ts")};
    // The context is split into two blocks of one file. The catalogue is named once for each copy,
    // which is why a_zh.ts appears twice.
    QTest::newRow("twice in one") << QByteArray("<context><name>Page</name><message><source>Open</source>"
                                                "<translation>打开</translation></message></context>"
                                                "<context><name>Page</name><message><source>Open</source>"
                                                "<translation>打开</translation></message></context>")
                                  << QByteArray() << QStringList{QStringLiteral("Page/Open a_zh.ts a_zh.ts")};
    QTest::newRow("other context") << open
                                   << QByteArray("<context><name>Other</name><message><source>Open</source>"
                                                 "<translation>打开</translation></message></context>")
                                   << QStringList();
    // The comment "verb" makes this a different message, so the equal context and source are no
    // duplicate.
    QTest::newRow("other comment") << open
                                   << QByteArray("<context><name>Page</name><message><source>Open</source>"
                                                 "<comment>verb</comment><translation>打开</translation>"
                                                 "</message></context>")
                                   << QStringList();
}

void TestTranslationCatalogue::duplicatedMessages()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QStringList, duplicated);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList found;
    // The key goes through keyTexts as a list of one, so joining with an empty string just unwraps
    // it. A message held by both files becomes one line, not one line per copy.
    for (const DuplicatedMessage &message : ::duplicatedMessages(TwoNames, twoCatalogues(dir, first, second)))
        found << keyTexts({message.key}).join(QString()) + QLatin1Char(' ') + message.catalogues.join(QLatin1Char(' '));
    QCOMPARE(found, duplicated);
}

// Here the context is what must not be shared: a row can be reported although no single message
// occurs twice.
void TestTranslationCatalogue::splitContexts_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QStringList>("split"); // context, then its holders

    const QByteArray page = "<context><name>Page</name><message><source>Open</source>"
                            "<translation>打开</translation></message>"
                            "<message><source>Close</source><translation>关闭</translation></message></context>";
    // Open and Close are in one catalogue and Save in the other. No key repeats, but the context
    // Page has two holders.
    QTest::newRow("other texts of one context") << page
                                                << QByteArray("<context><name>Page</name><message><source>Save</source>"
                                                              "<translation>保存</translation></message></context>")
                                                << QStringList{QStringLiteral("Page a_zh.ts b_zh.ts")};
    QTest::newRow("an unfinished message counts") << page
                                                  << QByteArray("<context><name>Page</name><message><source>Save</source>"
                                                                "<translation type=\"unfinished\"/></message></context>")
                                                  << QStringList{QStringLiteral("Page a_zh.ts b_zh.ts")};
    // Two blocks of the same context within one file are allowed; what counts is the number of
    // different catalogues.
    QTest::newRow("two blocks in one catalogue") << page + QByteArray("<context><name>Page</name><message><source>Save</source>"
                                                                     "<translation>保存</translation></message></context>")
                                                 << QByteArray() << QStringList();
    QTest::newRow("each context in its own") << page
                                             << QByteArray("<context><name>Menu</name><message><source>Open</source>"
                                                           "<translation>打开</translation></message></context>")
                                             << QStringList();
    // Menu comes first in the second catalogue and is not shared, while Page follows it and is.
    // The search therefore has to go past the first context of a file and report only the shared
    // one.
    QTest::newRow("the second of three") << page
                                         << QByteArray("<context><name>Menu</name><message><source>Open</source>"
                                                       "<translation>打开</translation></message></context>"
                                                       "<context><name>Page</name><message><source>Save</source>"
                                                       "<translation>保存</translation></message></context>")
                                         << QStringList{QStringLiteral("Page a_zh.ts b_zh.ts")};
}

void TestTranslationCatalogue::splitContexts()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QStringList, split);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList found;
    // Each finding becomes the context name followed by its catalogues, in the same form as the
    // expected rows.
    for (const SplitContext &context : ::splitContexts(TwoNames, twoCatalogues(dir, first, second)))
        found << context.context + QLatin1Char(' ') + context.catalogues.join(QLatin1Char(' '));
    QCOMPARE(found, split);
}

// A catalogue entry counts as shown if the sources contain its key or if the library's bytes carry
// its context and its source text. What remains is expected in unseen.
void TestTranslationCatalogue::shownNowhere_data()
{
    QTest::addColumn<QByteArray>("catalogue");
    QTest::addColumn<QByteArray>("library");
    QTest::addColumn<QStringList>("unseen");

    // The sources show Page/Open only.
    const QByteArray page = "<context><name>Page</name><message><source>Open</source>"
                            "<translation>打开</translation></message>"
                            "<message><source>Close</source><translation>关闭</translation></message></context>";
    const QByteArray menu = "<context><name>Menu</name><message><source>Select all</source>"
                            "<translation>全选</translation></message>"
                            "<message><source>Back</source><translation>后退</translation></message></context>";
    // The length is given because the bytes contain zeros, at which a plain string constructor
    // would stop. It counts 10 + 4 + 10 + 6 letters and spaces plus 5 zeros, which makes 35, and
    // must be changed along with the text.
    const QByteArray library("\0MenuHelper\0Menu\0Select all\0GoBack\0", 35);
    // Open is among the sources; Close is in neither place, so it is the stale one.
    QTest::newRow("sources' own and a stale one") << page << QByteArray() << QStringList{"Page/Close"};
    QTest::newRow("no library given") << menu << QByteArray() << QStringList{"Menu/Select all", "Menu/Back"};
    // "Select all" stands as a string of its own, while "Back" is found only as the tail of
    // "GoBack", right before the zero. Linkers may store one string as the end of another, so a
    // match must not insist on a zero in front.
    QTest::newRow("library carries both, one as a string's end") << menu << library << QStringList();
    // The comparison is case-sensitive: the library has "Select all", not "Select All".
    QTest::newRow("another spelling") << QByteArray("<context><name>Menu</name><message><source>Select All</source>"
                                                    "<translation>全选</translation></message></context>")
                                      << library << QStringList{"Menu/Select All"};
    // The source text alone is not enough. "Menus" does not occur in the library, so its message
    // is unseen although "Select all" is there.
    QTest::newRow("context the library lacks")
        << QByteArray("<context><name>Menus</name><message><source>Select all</source>"
                      "<translation>全选</translation></message></context>")
        << library << QStringList{"Menus/Select all"};
    // "Select" occurs in the bytes but is followed by a space, not by a zero, so it is only part
    // of a longer text and does not count.
    QTest::newRow("a word inside a longer string")
        << QByteArray("<context><name>Menu</name><message><source>Select</source>"
                      "<translation>选择</translation></message></context>")
        << library << QStringList{"Menu/Select"};
}

void TestTranslationCatalogue::shownNowhere()
{
    QFETCH(QByteArray, catalogue);
    QFETCH(QByteArray, library);
    QFETCH(QStringList, unseen);

    QTemporaryDir dir;
    const QString cataloguePath = dir.filePath(QStringLiteral("c_zh.ts"));
    const QString sourcesPath = dir.filePath(QStringLiteral("sources.ts"));
    writeFileOrStop(cataloguePath, Header + catalogue + "</TS>\n");
    // The sources file is itself in TS form. Its one entry is unfinished, which does not matter
    // here, because it is the key that proves the text is shown.
    writeFileOrStop(sourcesPath, QByteArray(Header) + "<context><name>Page</name><message><source>Open</source>"
                                                      "<translation type=\"unfinished\"></translation></message>"
                                                      "</context></TS>\n");
    QCOMPARE(keyTexts(::shownNowhere(readOrFail(cataloguePath), readOrFail(sourcesPath), library)), unseen);
}

void TestTranslationCatalogue::malformedCatalogueIsAnError()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The text breaks off inside a message, so the context, the message and the TS element stay
    // open and the reader has to report failure, not a short list.
    writeFileOrStop(dir.filePath("bad_zh.ts"), Header + QByteArray("<context><name>Page</name><message>"));
    QList<TranslationEntry> entries;
    QString error;
    QVERIFY(!readTranslationFile(dir.filePath("bad_zh.ts"), &entries, &error));
    // The message must name the file, so that a failure among several catalogues can be traced to
    // one of them.
    QVERIFY2(error.contains(QLatin1String("bad_zh.ts")), qPrintable(error));
    // A file that does not exist is reported through the same false return.
    QVERIFY(!readTranslationFile(dir.filePath("absent_zh.ts"), &entries, &error));
}

// The real program over a form and a source file: a text marked notr and a
// literal outside tr are not asked for; an untranslated tr text is named.
void TestTranslationCatalogue::programSkipsNotrAndNamesMissing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath("src"));
    QVERIFY(QDir(dir.path()).mkpath("catalogues"));
    // The form adds one text to translate, "Volume", in the context Probe, which is the form's
    // class name. The time string is marked notr and must not be counted.
    writeFileOrStop(dir.filePath("src/Probe.ui"),
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\"><class>Probe</class>"
                    "<widget class=\"QWidget\" name=\"Probe\"><widget class=\"QLabel\" name=\"a\">"
                    "<property name=\"text\"><string notr=\"true\">00:00:00,000</string></property></widget>"
                    "<widget class=\"QLabel\" name=\"b\"><property name=\"text\"><string>Volume</string>"
                    "</property></widget></widget></ui>\n");
    // Two translate calls add "Open video" and "Close video" in the context ProbeCode. The
    // QStringLiteral in b() stands outside a translation call and adds nothing.
    writeFileOrStop(dir.filePath("src/Probe.cpp"),
                    "#include <QCoreApplication>\n"
                    "QString a() { return QCoreApplication::translate(\"ProbeCode\", \"Open video\"); }\n"
                    "QString c() { return QCoreApplication::translate(\"ProbeCode\", \"Close video\"); }\n"
                    "QString b() { return QStringLiteral(\"hh:mm:ss\"); }\n");
    writeFileOrStop(dir.filePath("catalogues/probe_zh.ts"),
                    Header + QByteArray("<context><name>Probe</name><message><source>Volume</source>"
                                        "<translation>音量</translation></message></context></TS>\n"));
    // A catalogue of another language is not part of the union.
    writeFileOrStop(dir.filePath("catalogues/probe_de.ts"),
                    Header + QByteArray("<context><name>ProbeCode</name><message><source>Open video</source>"
                                        "<translation>Video öffnen</translation></message></context></TS>\n"));

    QProcess check;
    // Runs the program on the folder as it stands at that moment. True means only that it ended
    // within a minute; the verdict is in the exit code, which the callers check separately.
    const auto runCheck = [&] {
        check.start(QStringLiteral(TRANSLATION_CHECK_PROGRAM),
                    {QStringLiteral("--lupdate"), QStringLiteral(LUPDATE_PROGRAM), QStringLiteral("--catalogues"),
                     dir.filePath("catalogues"), dir.filePath("src")});
        return check.waitForFinished(60000);
    };
    QVERIFY(runCheck());
    const QString output = QString::fromUtf8(check.readAllStandardOutput());
    // Exit code 1 means the program ran and found something to report.
    QCOMPARE(check.exitCode(), 1);
    QVERIFY2(output.contains(QLatin1String("context \"ProbeCode\", source \"Open video\"")), qPrintable(output));
    // The three texts are Volume, Open video and Close video. Only Volume has a Chinese
    // translation, so two are without; had the German catalogue counted, it would be one.
    QVERIFY2(output.contains(QLatin1String("3 texts found, 2 without")), qPrintable(output));
    QVERIFY2(!output.contains(QLatin1String("00:00:00,000")), qPrintable(output));

    // Supplies both missing texts from one catalogue, so nothing is missing, repeated or split.
    // The ending zh_CN has to be accepted just as zh is.
    writeFileOrStop(dir.filePath("catalogues/more_zh_CN.ts"),
                    Header + QByteArray("<context><name>ProbeCode</name><message><source>Open video</source>"
                                        "<translation>打开视频</translation></message>"
                                        "<message><source>Close video</source>"
                                        "<translation>关闭视频</translation></message></context></TS>\n"));
    QVERIFY(runCheck());
    QCOMPARE(check.exitCode(), 0);

    // A second copy of a translated text fails the check and names both holders.
    writeFileOrStop(dir.filePath("catalogues/copy_zh.ts"),
                    Header + QByteArray("<context><name>Probe</name><message><source>Volume</source>"
                                        "<translation>音量</translation></message></context></TS>\n"));
    QVERIFY(runCheck());
    const QString duplicateOutput = QString::fromUtf8(check.readAllStandardOutput());
    QCOMPARE(check.exitCode(), 1);
    // The holders are expected in alphabetical order, although copy_zh.ts was written after
    // probe_zh.ts.
    QVERIFY2(duplicateOutput.contains(QLatin1String("by copy_zh.ts, probe_zh.ts: context \"Probe\", source \"Volume\"")),
             qPrintable(duplicateOutput));

    // The texts of one context shared out between two catalogues, each held
    // once and each shown, fail the check too, which names both catalogues.
    QVERIFY(QFile::remove(dir.filePath("catalogues/copy_zh.ts")));
    // Overwrites the catalogue so that only "Open video" is left in it; "Close video" moves to
    // other_zh.ts below. With copy_zh.ts removed, no text is missing or held twice, which leaves
    // the split context as the one reason for exit code 1.
    writeFileOrStop(dir.filePath("catalogues/more_zh_CN.ts"),
                    Header + QByteArray("<context><name>ProbeCode</name><message><source>Open video</source>"
                                        "<translation>打开视频</translation></message></context></TS>\n"));
    writeFileOrStop(dir.filePath("catalogues/other_zh.ts"),
                    Header + QByteArray("<context><name>ProbeCode</name><message><source>Close video</source>"
                                        "<translation>关闭视频</translation></message></context></TS>\n"));
    QVERIFY(runCheck());
    const QString splitOutput = QString::fromUtf8(check.readAllStandardOutput());
    QCOMPARE(check.exitCode(), 1);
    QVERIFY2(splitOutput.contains(QLatin1String(
                 "context \"ProbeCode\" is translated in more than one catalogue: more_zh_CN.ts, other_zh.ts")),
             qPrintable(splitOutput));
}

// No display is needed, as the guiless main runs on QCoreApplication. The moc include below
// belongs to the Q_OBJECT class defined in this .cpp file.
QTEST_GUILESS_MAIN(TestTranslationCatalogue)
#include "tst_translationcatalogue.moc"
