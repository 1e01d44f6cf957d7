/*
 * Exports one subtitle document into several language versions and checks the files that come out.
 * buildRows turns a language pair and its switches into the rows on offer, applyContent reduces a
 * document to the content of one row, and run goes through the chosen rows and writes a file for
 * each, named from base name, suffix and type. The conversion to Traditional Chinese is held
 * against a plain version that calls the converter piece by piece, and styles are checked by
 * having libass draw the exported script. A converter must be opened before use; rows that need no
 * conversion run with a null one.
 */
#include "Export/MultiLangExport.h"
#include "Styles/AssStyleManager.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"
#include "Text/OpenCCWrapper.h"

#include "../Renderer/AssReference.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

using namespace MultiLangExport;

namespace {

// Flattens the rows to label|type|content|suffix, parted by spaces, so that a whole list is
// compared at once and a mismatch prints all of it. The content is the enum's number: reordering
// the enum breaks the expected strings in rows_data.
QString rowsText(const QList<ContentRow> &rows)
{
    QStringList parts;
    for (const ContentRow &row : rows)
        parts.append(QStringLiteral("%1|%2|%3|%4").arg(row.label).arg(row.type).arg(int(row.content)).arg(row.suffix));
    return parts.join(QLatin1Char(' '));
}

// Two dialogs, the first with an italic code. The Chinese line is given first, yet the jobs below
// treat it as the translation: in namesAndContents the EN file must not contain it.
SubCtx::SubtitleData bilingual()
{
    SubCtx::SubtitleData data;
    SubCtx::SubtitleDialog dialog;
    dialog.start = 1000;
    dialog.end = 2000;
    dialog.text = {QStringLiteral("{\\i1}简体中文"), QStringLiteral("Hello")};
    data.dialogs.append(dialog);
    // The same variable is reused for the second dialog; append stored a copy, so the first one
    // keeps its times and text.
    dialog.start = 3000;
    dialog.end = 4000;
    dialog.text = {QStringLiteral("头发"), QStringLiteral("Hair")};
    data.dialogs.append(dialog);
    return data;
}

// One converter call per piece outside the braces, blank pieces kept: the
// conversion as it reads, to hold the batched one against.
QString convertPieceByPiece(const QString &text, const OpenCCWrapper &converter)
{
    // Matches a brace pair with no brace inside. In "{{简体}}" only the inner pair is a block, and
    // in "{头发" there is none, so the text goes to the converter.
    static const QRegularExpression block(QStringLiteral("\\{[^{}]*?\\}"));
    QString result;
    int from = 0;
    // A blank piece is copied unchanged, since there is nothing in it to convert.
    auto piece = [&](const QString &part) { result += part.trimmed().isEmpty() ? part : converter.convert(part); };
    QRegularExpressionMatchIterator it = block.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        piece(text.mid(from, match.capturedStart() - from));
        result += match.captured(0);
        from = match.capturedEnd();
    }
    // The rest after the last block, or the whole text when it has no block. For "头{\i1}发" the
    // pieces are 头 and 发, with the block copied between them.
    piece(text.mid(from));
    return result;
}

QString readUtf8(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    QByteArray bytes = file.readAll();
    // Drops a leading byte order mark, so the checks hold whether or not the export writes one.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

const QByteArray kStyleFormat =
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, "
    "Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, "
    "MarginR, MarginV, Encoding\n";

// Fully lit yellow pixels in the upper and the lower half of a 384 x 288
// frame of the script at 1.5 s, as libass draws it.
QPair<int, int> yellowHalves(const QByteArray &script)
{
    const int width = 384;
    const int height = 288;
    // Four bytes per pixel, all zero at the start, so whatever libass leaves undrawn does not
    // count as yellow.
    std::vector<unsigned char> plane(size_t(width * height * 4), 0);
    AssReference().render(script, 0x100, width, height, 1500, plane.data(), width * 4);
    QPair<int, int> halves{0, 0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char *pixel = &plane[size_t((y * width + x) * 4)];
            // Yellow has its first two channels high and the third low. White text fails on the
            // third, and the strict limits leave out the blended pixels at the edges of letters.
            if (pixel[0] > 200 && pixel[1] > 200 && pixel[2] < 60)
                ++(y < height / 2 ? halves.first : halves.second);
        }
    }
    return halves;
}

} // namespace

class TestMultiLangExport : public QObject
{
    Q_OBJECT

private slots:
    // A language is a number, here 0 for English, 8 for Japanese and 16 for Chinese, with -1 for
    // none. In the content column 0 is the original, 2 the translation and 6 both; 1, 3, 7 and 8
    // are the Traditional forms, 7 converting the original and 8 the translation of a bilingual
    // version. 4 and 5 are the first line and the following ones.
    void rows_data()
    {
        QTest::addColumn<int>("original");
        QTest::addColumn<int>("translation");
        QTest::addColumn<bool>("traditional");
        QTest::addColumn<bool>("byLine");
        QTest::addColumn<QString>("srtRows");
        QTest::newRow("en-zh") << 0 << 16 << false << false
                               << "srt_English|0|0|EN srt_Chinese|0|2|CN srt_English_Chinese|0|6|EN&CN";
        QTest::newRow("en-zh trad") << 0 << 16 << true << false
                                    << "srt_English|0|0|EN srt_SimpChinese|0|2|CHS srt_TradChinese|0|3|CHT "
                                       "srt_English_SimpChinese|0|6|EN&CHS srt_English_TradChinese|0|8|EN&CHT";
        QTest::newRow("zh-en trad") << 16 << 0 << true << false
                                    << "srt_SimpChinese|0|0|CHS srt_TradChinese|0|1|CHT srt_English|0|2|EN "
                                       "srt_SimpChinese_English|0|6|CHS&EN srt_TradChinese_English|0|7|CHT&EN";
        // With a single language there is nothing to choose between, so one row is left, with the
        // whole content and an empty suffix.
        QTest::newRow("no translation") << 0 << -1 << false << false << "srt|0|6|";
        QTest::newRow("zh alone trad") << 16 << -1 << true << false << "srt|0|6| srt_TradChinese|0|7|TRAD";
        // Without a Chinese side no Traditional row is offered.
        QTest::newRow("en-jp trad") << 0 << 8 << true << false
                                    << "srt_English|0|0|EN srt_Japanese|0|2|JP srt_English_Japanese|0|6|EN&JP";
        // Split by line, the labels come from the names passed in, hence "chs" and not "Chinese",
        // and no Traditional row appears although the switch is on.
        QTest::newRow("by line") << 0 << 16 << true << true
                                 << "srt_English|0|4|EN srt_chs|0|5|CHS srt_English_chs|0|6|EN&CHS";
    }
    void rows()
    {
        QFETCH(int, original);
        QFETCH(int, translation);
        QFETCH(bool, traditional);
        QFETCH(bool, byLine);
        QFETCH(QString, srtRows);
        const SubCtx::SubtitleTranslation pair{original, translation, true};
        const QList<ContentRow> rows =
            buildRows(pair, traditional, byLine, {"English", "EN"}, {"chs", "CHS"});
        // The list is the SRT rows followed by the same rows for ASS, so it must have an even
        // length to be cut in half.
        QCOMPARE(rows.size() % 2, 0);
        QCOMPARE(rowsText(rows.mid(0, rows.size() / 2)), srtRows);
        QString assRows = srtRows;
        // Only the type changes, even where the content is 0 as well: in "|0|0|EN" the first match
        // uses up the bar in the middle, so the result is "|1|0|EN".
        assRows.replace(QStringLiteral("srt"), QStringLiteral("ass")).replace(QStringLiteral("|0|"), QStringLiteral("|1|"));
        QCOMPARE(rowsText(rows.mid(rows.size() / 2)), assRows);
    }

    void lineContents()
    {
        SubCtx::SubtitleData first = bilingual();
        // The document is changed in place, and the chosen line ends up in original with
        // translation emptied. No converter is needed for these contents, so null is passed.
        QVERIFY(applyContent(first, FirstLine, true, nullptr));
        QCOMPARE(first.dialogs.at(0).text.original, QStringLiteral("{\\i1}简体中文"));
        QVERIFY(first.dialogs.at(0).text.translation.isEmpty());
        SubCtx::SubtitleData following = bilingual();
        // Leaves the second dialog with a single line, so that nothing follows its first line and
        // the result must be empty.
        following.dialogs[1].text.original.clear();
        QVERIFY(applyContent(following, FollowingLines, true, nullptr));
        QCOMPARE(following.dialogs.at(0).text.original, QStringLiteral("Hello"));
        QVERIFY(following.dialogs.at(1).text.original.isEmpty());
    }

    void braceBlocksStay()
    {
        OpenCCWrapper converter;
        QVERIFY(converter.open(OpenCCWrapper::S2T));
        QString result;
        QVERIFY(convertKeepingAssCode(QStringLiteral("{\\fn简体}头发{\\i1}简体"), &converter, result));
        // The 简体 inside the braces belongs to a font name and must stay as it is, while the same
        // word outside is converted.
        QCOMPARE(result, QStringLiteral("{\\fn简体}頭髮{\\i1}簡體"));
    }

    void batchedConversionEqualsOneCallPerPiece_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("phrases and braces") << QStringList{"{\\fn简体}头发{\\i1}简体", "发展{\\b1}", "{\\an8}"};
        // 发 becomes 髮 or 發 depending on the word around it. Cut off by a brace it is converted
        // alone, so joining the pieces across the brace would give a different text.
        QTest::newRow("a phrase cut by a brace") << QStringList{"头{\\i1}发", "理发{\\i0}店"};
        QTest::newRow("blank pieces and line breaks") << QStringList{" ", "", "  {\\i1}  ", "第一行\n第二行的头发"};
        // The text itself contains the character U+E000, so a batch that is split on it must not
        // end up with a piece too many and shift the results that follow.
        QTest::newRow("the separator in a text") << QStringList{QString("头发") + QChar(0xE000) + "发展", "简体"};
        QTest::newRow("unbalanced braces") << QStringList{"{头发", "发展}", "{{简体}}"};
        QStringList many;
        // Each text has three pieces outside the braces, so 30000 texts make 90000 pieces, and the
        // changing number shows a result that landed in the wrong place.
        for (int i = 0; i < 30000; ++i)
            many << QStringLiteral("第%1行的头发和发展，{\\i1}简体{\\i0}中文").arg(i);
        QTest::newRow("more than one batch") << many;
    }

    // Many texts converted together give, text by text, what one converter
    // call per piece gives.
    void batchedConversionEqualsOneCallPerPiece()
    {
        QFETCH(QStringList, texts);
        OpenCCWrapper converter;
        QVERIFY(converter.open(OpenCCWrapper::S2T));
        QStringList expected;
        for (const QString &text : texts)
            expected << convertPieceByPiece(text, converter);
        QStringList results;
        QVERIFY(convertAllKeepingAssCode(texts, &converter, results));
        // Checked first because the loop reads results by the indexes of texts.
        QCOMPARE(results.size(), texts.size());
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(results.at(i), expected.at(i));
    }

    // A converter that cannot open converts nothing and writes no
    // "Traditional" file of unconverted or empty texts.
    void closedConverterWritesNothing()
    {
        QTemporaryDir empty;
        // The folder given to the converter is empty, so there is no conversion data to open.
        OpenCCWrapper converter(empty.path(), nullptr);
        QVERIFY(!converter.open(OpenCCWrapper::S2T));
        QTemporaryDir out;
        Job job;
        job.document = bilingual();
        job.folder = out.path();
        job.baseName = QStringLiteral("movie");
        job.codec = QStringLiteral("UTF-8");
        job.translation = {0, 16, true};
        // The first row needs the converter and the second does not: the failure of one must not
        // keep the other from being written.
        job.rows = {{QStringLiteral("a"), SubCtx::Srt, TranslationTraditional, QStringLiteral("CHT")},
                    {QStringLiteral("b"), SubCtx::Srt, TranslationOnly, QStringLiteral("CHS")}};
        const Result result = run(job, &converter);
        QCOMPARE(result.failures.size(), 1);
        QCOMPARE(result.failures.at(0).path, QDir::toNativeSeparators(out.filePath("movie.CHT.srt")));
        QCOMPARE(result.written, QStringList{QDir::toNativeSeparators(out.filePath("movie.CHS.srt"))});
        QVERIFY(!QFile::exists(out.filePath("movie.CHT.srt")));
    }

    void namesAndContents()
    {
        OpenCCWrapper converter;
        QVERIFY(converter.open(OpenCCWrapper::S2T));
        QTemporaryDir out;
        Job job;
        job.document = bilingual();
        job.folder = out.path();
        // A leading dash and Chinese characters must pass into the file names unchanged.
        job.baseName = QStringLiteral("-片名");
        job.codec = QStringLiteral("UTF-8");
        // Applies to SRT, where the codes are removed. The ASS file still has its {\i1}, as
        // checked at the end.
        job.keepAssCode = false;
        job.translation = {0, 16, true};
        job.rows = buildRows(job.translation, true, false, {}, {});
        const Result result = run(job, &converter);
        QVERIFY(result.failures.isEmpty());
        // Ten files are the five versions of an English and Chinese pair with Traditional on, once
        // as SRT and once as ASS.
        QCOMPARE(result.written.size(), 10);
        const QString dual = readUtf8(out.filePath("-片名.EN&CHT.srt"));
        // Either line ending is accepted. The Chinese translation stands above the English
        // original.
        QVERIFY(dual.contains(QStringLiteral("簡體中文\nHello")) || dual.contains(QStringLiteral("簡體中文\r\nHello")));
        QVERIFY(dual.contains(QStringLiteral("頭髮")));
        QVERIFY(!dual.contains(QStringLiteral("\\i1")));
        QCOMPARE(readUtf8(out.filePath("-片名.EN.srt")).contains(QStringLiteral("简体")), false);
        QVERIFY(readUtf8(out.filePath("-片名.CHT.ass")).contains(QStringLiteral("{\\i1}簡體中文")));
        QVERIFY(readUtf8(out.filePath("-片名.CHS.srt")).contains(QStringLiteral("简体中文")));
    }

    // An ASS document exported under a template made from an ordinary ASS
    // file (one white style at the bottom): its yellow sign stays yellow
    // and at the top, and nothing resets the original to no style.
    void plainAssTemplateKeepsTheDocumentsStyles()
    {
        QTemporaryDir dir;
        // PlayRes equals the frame that yellowHalves draws, and outline and shadow are 0, so
        // nothing but the letters is coloured. ASS colours are written blue, green, red, which
        // makes &H0000FFFF yellow. Alignment 8 is top centre and 2 bottom centre. Both lines are
        // visible at 1.5 s.
        const QByteArray document =
            "[Script Info]\nScriptType: v4.00+\nPlayResX: 384\nPlayResY: 288\n\n[V4+ Styles]\n" + kStyleFormat
            + "Style: Default,DejaVu Sans,24,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,0,0,2,"
              "10,10,10,1\n"
              "Style: Sign,DejaVu Sans,24,&H0000FFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,0,0,8,"
              "10,10,10,1\n\n"
              "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
              "Dialogue: 0,0:00:01.00,0:00:02.00,Sign,,0,0,0,,出口\\NExit\n"
              "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,你好\\NHello\n";
        const QByteArray plain =
            "[Script Info]\nScriptType: v4.00+\nPlayResX: 384\nPlayResY: 288\n\n[V4+ Styles]\n" + kStyleFormat
            + "Style: Default,DejaVu Sans,24,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,0,0,2,"
              "10,10,10,1\n";
        Job job;
        std::unique_ptr<SubtitleParserBase> reader(SubtitleParserFactory::create(SubCtx::Ass));
        reader->parse(QString::fromUtf8(document), job.document);
        QCOMPARE(job.document.dialogs.size(), 2);
        QCOMPARE(AssStyleManager::readStyleTemplate(writeTestFile(dir.path(), "plain.ass", plain), job.assTemplate),
                 AssStyleManager::ReadOk);
        job.folder = dir.path();
        job.baseName = QStringLiteral("movie");
        job.codec = QStringLiteral("UTF-8");
        job.translation = {0, 16, true};
        job.rows = {{QStringLiteral("ass"), SubCtx::Ass, Bilingual, QStringLiteral("EN&CN")}};
        // A bilingual row converts no text, so no converter is passed.
        QVERIFY(run(job, nullptr).failures.isEmpty());

        const QString written = readUtf8(dir.filePath("movie.EN&CN.ass"));
        QVERIFY2(!written.contains("{\\r"), qPrintable(written));
        SubCtx::SubtitleData back;
        reader->parse(written, back);
        QCOMPARE(back.dialogs.size(), 2);
        QCOMPARE(back.dialogs.at(0).attributes.value("Style").toString(), QString("Sign"));
        QCOMPARE(back.dialogs.at(1).attributes.value("Style").toString(), QString("Default"));
        // The template's Default and the document's Sign: a style of the same name is not written
        // twice, and one the template lacks is added after it.
        QCOMPARE(back.styles.size(), 2);
        QCOMPARE(back.styles.at(1).attributes.value("Name").toString(), QString("Sign"));
        QCOMPARE(back.styles.at(1).attributes.value("Alignment").toString(), QString("8"));
        const QPair<int, int> yellow = yellowHalves(written.toUtf8());
        // Had the sign taken the template's style, its letters would be white and at the bottom,
        // and this count would be 0.
        QVERIFY2(yellow.first > 50, qPrintable(QString::number(yellow.first)));
        // The other line is drawn in the lower half, but in white, so a yellow pixel there would
        // mean that the sign had moved.
        QCOMPARE(yellow.second, 0);
    }

    // In EUC-KR the run makes every version first and counts what the
    // encoding lacks over all of them: nothing is written until the user
    // agreed, then each such character becomes "?".
    void unencodableCountedBeforeWriting()
    {
        QTemporaryDir out;
        Job job;
        SubCtx::SubtitleDialog line;
        line.end = 1000;
        line.text = {QStringLiteral("头 😀 세계"), QStringLiteral("World")};
        job.document.dialogs.append(line);
        job.folder = out.path();
        job.baseName = QStringLiteral("movie");
        job.codec = QStringLiteral("EUC-KR");
        job.translation = {0, 16, true};
        job.rows = {{QStringLiteral("a"), SubCtx::Srt, OriginalOnly, QStringLiteral("A")},
                    {QStringLiteral("b"), SubCtx::Srt, TranslationOnly, QStringLiteral("B")},
                    {QStringLiteral("c"), SubCtx::Srt, Bilingual, QStringLiteral("C")}};
        QVector<int> progress;
        Result result = run(job, nullptr, nullptr, [&](int done, int) { progress.append(done); });
        QCOMPARE(result.unencodable, 4); // 头 and the emoji, in "a" and in "c"
        QCOMPARE(result.written, QStringList());
        QVERIFY(result.failures.isEmpty());
        // The first report is 0, before any version is made, followed by one after each of the
        // three rows.
        QCOMPARE(progress, (QVector<int>{0, 1, 2, 3}));
        // Folders and hidden entries are listed too, so even a temporary file left by the counting
        // pass would show up.
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

        job.unencodableAccepted = true;
        result = run(job, nullptr);
        QCOMPARE(result.unencodable, 0);
        QCOMPARE(result.written.size(), 3);
        QFile file(out.filePath("movie.C.srt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // 头 and the emoji have each become a single "?", while the two Korean characters are in
        // the encoding and keep two bytes each.
        QVERIFY(file.readAll().contains("? ? \xbc\xbc\xb0\xe8"));
    }
};

QTEST_GUILESS_MAIN(TestMultiLangExport)
#include "tst_multilangexport.moc"
