/*
 * Builds small bilingual documents in memory and follows them along the export path:
 * adaptForFormat shapes a copy for one format, documentText turns that copy into text, and
 * writeText encodes it to disk. The encoding test runs the three steps in that order and reads the
 * bytes back, while the other tests take one step at a time. Splitting into parts, naming the part
 * files and reporting failed writes are covered as well. Two helpers supply the input, and files
 * go into a temporary folder that is removed when its object goes out of scope.
 */
#include "Core/TextCodecDetector.h"
#include "Export/SubtitleExport.h"
#include "Subtitle/SubCtxAssStyle.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

using namespace SubtitleExport;

namespace {

// Line i starts at i * 1000 and ends 900 later, so a start time identifies its line after
// splitting. SubtitleText takes the translation first and the original second. Both carry an
// override block, and the original also ends in a blank, which lets the tests see what cleaning
// removes.
SubCtx::SubtitleData document(int lines)
{
    SubCtx::SubtitleData data;
    for (int i = 0; i < lines; ++i) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = i * 1000;
        dialog.end = i * 1000 + 900;
        dialog.text = {QStringLiteral("{\\i1}你好 %1").arg(i), QStringLiteral("{\\pos(10,20)}Hello %1 ").arg(i)};
        data.dialogs.append(dialog);
    }
    return data;
}

// Needs fillDefaultSubtitleAttributes to leave at least one style, because first() on an empty
// list is undefined. The second style is copied after the first is renamed, so the two differ in
// name alone. The customInfo entries then tie the translation to Top and the original to Bottom.
SubCtx::SubtitleData styleTemplate()
{
    SubCtx::SubtitleData data;
    SubCtx::fillDefaultSubtitleAttributes(data);
    data.styles.first().attributes[QStringLiteral("Name")] = QStringLiteral("Top");
    SubCtx::SubtitleStyle second = data.styles.first();
    second.attributes[QStringLiteral("Name")] = QStringLiteral("Bottom");
    data.styles.append(second);
    data.customInfo[QStringLiteral("TranslationTextStyle")] = QStringLiteral("Top");
    data.customInfo[QStringLiteral("OriginalTextStyle")] = QStringLiteral("Bottom");
    data.scriptInfo[QStringLiteral("PlayResX")] = 1920;
    data.scriptInfo[QStringLiteral("PlayResY")] = 1080;
    return data;
}

} // namespace

class TestSubtitleExport : public QObject
{
    Q_OBJECT

private slots:
    void formatsAndEncodings_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QByteArray>("mark");
        const QList<int> types = {SubCtx::Srt, SubCtx::Ass, SubCtx::Ttml, SubCtx::Txt, SubCtx::Csv, SubCtx::Vtt};
        // A codec without an entry here gets an empty mark from value(), and startsWith() accepts
        // an empty mark for any bytes.
        const QMap<QString, QByteArray> marks = {{"UTF-8", "\xEF\xBB\xBF"},
                                                 {"UTF-16LE", "\xFF\xFE"},
                                                 {"UTF-16BE", "\xFE\xFF"},
                                                 {"EUC-JP", ""},
                                                 {"EUC-KR", ""},
                                                 {"ANSI", ""}};
        for (int type : types)
            for (const QString &codec : encodings())
                QTest::addRow("%d-%s", type, qPrintable(codec)) << type << codec << marks.value(codec);
    }
    // The bytes start with the encoding's mark (or none) and decode back to
    // exactly the text of the adapted copy.
    void formatsAndEncodings()
    {
        QFETCH(int, type);
        QFETCH(QString, codec);
        QFETCH(QByteArray, mark);
        QTemporaryDir dir;
        const SubCtx::SubtitleTranslation pair;
        SubCtx::SubtitleData adapted = adaptForFormat(document(3), type, false, nullptr, pair);
        // Characters outside Korean and Japanese codecs would not survive them.
        if (codec.startsWith(QLatin1String("EUC")) || codec == QLatin1String("ANSI"))
            for (SubCtx::SubtitleDialog &dialog : adapted.dialogs)
                dialog.text.translation = QStringLiteral("plain");
        const QString text = documentText(adapted, type, pair);
        QVERIFY(!text.isEmpty());
        const QString path = dir.filePath(QStringLiteral("out") + suffixOf(type));
        WriteFailure failure;
        QVERIFY(writeText(path, text, codec, &failure));
        QFile file(path);
        // Opened without the Text flag, so line ends are compared exactly as they lie on disk.
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith(mark));
        // Catches a mark written twice, for instance once by the codec and once by the writer. The
        // guard is needed because every byte array starts with an empty one.
        if (!mark.isEmpty())
            QVERIFY(!bytes.mid(mark.size()).startsWith(mark));
        QTextCodec *decoder = codec == QLatin1String("ANSI") ? QTextCodec::codecForLocale()
                                                             : QTextCodec::codecForName(codec.toLatin1());
        // Decoding begins behind the mark, so the result does not depend on whether the decoder
        // swallows it.
        QString back = decoder->toUnicode(bytes.mid(mark.size()));
        QCOMPARE(back, text);
        // The originals from document() contain \pos in every row, even where the translation was
        // replaced, so this does test the removal for the formats other than ASS.
        if (type != SubCtx::Ass)
            QVERIFY(!back.contains(QLatin1String("\\pos")));
    }

    void adaptation()
    {
        const SubCtx::SubtitleTranslation pair;
        const SubCtx::SubtitleData source = document(2);
        // The third argument decides whether SRT keeps its codes: with true the text comes through
        // unchanged, with false the block goes and so does the trailing blank, giving "Hello 0".
        const SubCtx::SubtitleData kept = adaptForFormat(source, SubCtx::Srt, true, nullptr, pair);
        QCOMPARE(kept.dialogs.at(0).text.original, source.dialogs.at(0).text.original);
        const SubCtx::SubtitleData cleared = adaptForFormat(source, SubCtx::Srt, false, nullptr, pair);
        QCOMPARE(cleared.dialogs.at(0).text.original, QStringLiteral("Hello 0"));
        QCOMPARE(cleared.dialogs.at(0).text.translation, QStringLiteral("你好 0"));
        // TTML and the others drop the codes even when SRT would keep them.
        QCOMPARE(adaptForFormat(source, SubCtx::Ttml, true, nullptr, pair).dialogs.at(1).text.original,
                 QStringLiteral("Hello 1"));

        const SubCtx::SubtitleData templ = styleTemplate();
        const SubCtx::SubtitleData ass = adaptForFormat(source, SubCtx::Ass, false, &templ, pair);
        QCOMPARE(ass.type, int(SubCtx::Ass));
        QCOMPARE(ass.styles.size(), 2);
        QCOMPARE(ass.scriptInfo.value(QStringLiteral("PlayResY")).toInt(), 1080);
        // One ASS dialog carries both texts but has a single Style attribute. That attribute names
        // the translation's style, and the original switches to its own with a leading {\rBottom}.
        QCOMPARE(ass.dialogs.at(0).attributes.value(QStringLiteral("Style")).toString(), QStringLiteral("Top"));
        QVERIFY(ass.dialogs.at(0).text.original.startsWith(QLatin1String("{\\rBottom}")));
        // The position code survives although the keep flag is false.
        QVERIFY(ass.dialogs.at(0).text.original.contains(QLatin1String("\\pos(10,20)")));
        // Keep original style: the document's own attributes.
        SubCtx::SubtitleData own = source;
        own.type = SubCtx::Ass;
        // One style instead of the template's two shows which source was used: with a null
        // template the result must still have one style, and no {\r...} prefix may appear in the
        // original.
        own.styles = templ.styles.mid(0, 1);
        const SubCtx::SubtitleData keptStyles = adaptForFormat(own, SubCtx::Ass, false, nullptr, pair);
        QCOMPARE(keptStyles.styles.size(), 1);
        QCOMPARE(keptStyles.dialogs.at(0).text.original, source.dialogs.at(0).text.original);
    }

    void splits_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("parts");
        QTest::addColumn<QList<int>>("sizes");
        // Each part gets lines / parts rounded down and the last one also takes the remainder: 10
        // / 3 is 3, so the sizes are 3, 3 and 10 - 6 = 4. With 3 lines in 5 parts the quotient is
        // 0 and the last part holds all three.
        QTest::newRow("10 in 3") << 10 << 3 << QList<int>{3, 3, 4};
        QTest::newRow("3 in 5") << 3 << 5 << QList<int>{0, 0, 0, 0, 3};
        QTest::newRow("none in 2") << 0 << 2 << QList<int>{0, 0};
        QTest::newRow("unsplit") << 4 << 1 << QList<int>{4};
    }
    void splits()
    {
        QFETCH(int, lines);
        QFETCH(int, parts);
        QFETCH(QList<int>, sizes);
        const QList<SubCtx::SubtitleData> result = splitParts(document(lines), parts);
        QList<int> got;
        // Runs on across the parts, so the check fails if a line is lost, repeated or reordered,
        // or if a part's times are shifted back to zero.
        int next = 0;
        for (const SubCtx::SubtitleData &part : result) {
            got.append(part.dialogs.size());
            for (const SubCtx::SubtitleDialog &dialog : part.dialogs)
                QCOMPARE(dialog.start, 1000 * next++);
        }
        QCOMPARE(got, sizes);
    }

    void partNames()
    {
        // The part number goes before the last dot, so "clip.en" stays whole.
        QCOMPARE(partPaths(QStringLiteral("/x/clip.en.srt"), 2),
                 (QStringList{"/x/clip.en_part1.srt", "/x/clip.en_part2.srt"}));
        // Without a suffix the dot is still added, leaving a name that ends in one.
        QCOMPARE(partPaths(QStringLiteral("/x/clip"), 2), (QStringList{"/x/clip_part1.", "/x/clip_part2."}));
    }

    // A missing folder and a "folder" that is a file: false, the path named
    // with a reason, and nothing created.
    void failedWrites()
    {
        QTemporaryDir dir;
        WriteFailure failure;
        const QString missing = dir.filePath(QStringLiteral("nowhere/out.srt"));
        QVERIFY(!writeText(missing, QStringLiteral("x"), QStringLiteral("UTF-8"), &failure));
        QCOMPARE(failure.path, QDir::toNativeSeparators(missing));
        QCOMPARE(failure.reason, QStringLiteral("The folder does not exist."));
        QVERIFY(!QFile::exists(missing));

        // Created and closed first, so that the path exists but cannot serve as a folder.
        QFile plain(dir.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QVERIFY(!writeText(dir.filePath(QStringLiteral("plain/out.srt")), QStringLiteral("x"),
                           QStringLiteral("UTF-8"), &failure));
        // The same WriteFailure was filled by the earlier call, so this also shows that a new
        // failure replaces the old reason.
        QCOMPARE(failure.reason, QStringLiteral("The folder is not a folder."));
        QVERIFY(describeFailures({failure}).contains(QLatin1String("plain")));
    }
};

QTEST_GUILESS_MAIN(TestSubtitleExport)
#include "tst_subtitleexport.moc"
