/*
 * Runs text in many encodings through the detector and compares both the charset name it reports
 * and the text it decodes. Samples are kept as Unicode strings and turned into bytes by the
 * external iconv program, so expected text and input bytes come from separate sources. The
 * data-driven tests write those bytes to a temporary file and read them back through the file
 * functions, while the remaining checks on hints and damaged input pass byte arrays directly.
 * Output strings are filled with a known value beforehand wherever a test must tell "replaced"
 * from "left alone".
 */
#include "Core/TextCodecDetector.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Real bytes of each set, made by the system's iconv from UTF-8 text.
QByteArray iconvEncode(const QString &text, const QString &charset)
{
    // Pipes the UTF-8 form of the text through iconv. Each failure, such as a missing program, a
    // timeout or a non-zero exit code, gives an empty array, so callers have to check for
    // emptiness before they trust the sample.
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"), {"-f", "UTF-8", "-t", charset});
    if (!iconv.waitForStarted(10000))
        return QByteArray();
    iconv.write(text.toUtf8());
    // iconv reads until end of input. Without closing the channel it would keep waiting and the
    // call below would run into its timeout.
    iconv.closeWriteChannel();
    if (!iconv.waitForFinished(10000) || iconv.exitStatus() != QProcess::NormalExit
        || iconv.exitCode() != 0)
        return QByteArray();
    return iconv.readAllStandardOutput();
}

QString cue(const QString &text)
{
    // Wraps the text in two subtitle cues, so it appears twice between ASCII digits, arrows and
    // line breaks. The detector thus sees the mix of ASCII and national letters that a real
    // subtitle file has.
    return QStringLiteral("1\n00:00:01,000 --> 00:00:02,500\n") + text
           + QStringLiteral("\n\n2\n00:00:03,000 --> 00:00:04,000\n") + text + QStringLiteral("\n");
}

const QString simplified = QStringLiteral(
    "这是一个测试，我们需要足够多的中文文本来让检测器做出正确的判断。今天天气很好，我们去公园散步吧。");
const QString withSubtitleWord = QStringLiteral("这是中文字幕的第一行，翻译得很好。今天天气很好，我们去公园散步吧。");
const QString traditional = QStringLiteral(
    "這是一個測試，我們需要足夠多的中文文本來讓檢測器做出正確的判斷。今天天氣很好，我們去公園散步吧。");
const QString japanese = QStringLiteral(
    "これはテストです。検出器が正しく判断できるように、十分な日本語のテキストが必要です。今日はいい天気ですね。");
const QString korean = QStringLiteral(
    "이것은 테스트입니다. 감지기가 올바르게 판단할 수 있도록 충분한 한국어 텍스트가 필요합니다. 오늘 날씨가 좋네요.");
const QString french = QStringLiteral(
    "L’été coûte 5 € — c’est «très» cher, n’est-ce pas? Où est la forêt? Déjà vu, garçon.");
const QString russian = QStringLiteral(
    "Привет, как дела? Это тестовый субтитр для проверки кодировки. Сегодня хорошая погода.");
// U+D6D7 and U+BBC4 are written D7 D6 and C4 BB in UTF-16LE: the very bytes of
// the GB hint for the Chinese word for "subtitle".
const QString hintBytesInUtf16 = QStringLiteral("훗날 믄득 Korean line");

} // namespace

class TestTextCodecDetector : public QObject
{
    Q_OBJECT

private slots:
    void detectFile_data();
    void detectFile();
    void strayByteAfterUtf16_data();
    void strayByteAfterUtf16();
    void hintWithoutDetector();
    void failedDetectionSaysSo();
    void withCodec_data();
    void withCodec();
    void missingFile();
};

void TestTextCodecDetector::detectFile_data()
{
    // The mark holds raw bytes put in front of the encoded text. The name column is the exact
    // spelling the detector must return, which can differ from the charset used to encode.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encodeAs");
    QTest::addColumn<QByteArray>("mark");
    QTest::addColumn<QString>("name");

    const QByteArray none;
    // This text contains the word for "subtitle", whose bytes are the GB hint. The next row uses
    // text without that word, so there the name has to come from the statistical detector.
    QTest::newRow("GB18030 with the subtitle word") << cue(withSubtitleWord) << "GB18030" << none << "GB18030";
    QTest::newRow("GB18030 by uchardet") << cue(simplified) << "GB18030" << none << "GB18030";
    QTest::newRow("Big5") << cue(traditional) << "BIG5" << none << "BIG5";
    QTest::newRow("Shift-JIS") << cue(japanese) << "SHIFT_JIS" << none << "SHIFT_JIS";
    QTest::newRow("EUC-JP") << cue(japanese) << "EUC-JP" << none << "EUC-JP";
    // uchardet names EUC-KR text by its superset UHC, which only iconv knows.
    QTest::newRow("EUC-KR through iconv") << cue(korean) << "EUC-KR" << none << "UHC";
    QTest::newRow("windows-1252") << cue(french) << "WINDOWS-1252" << none << "WINDOWS-1252";
    QTest::newRow("windows-1251") << cue(russian) << "WINDOWS-1251" << none << "WINDOWS-1251";
    QTest::newRow("KOI8-R") << cue(russian) << "KOI8-R" << none << "KOI8-R";
    QTest::newRow("UTF-8") << cue(simplified + french) << "UTF-8" << none << "UTF-8";
    QTest::newRow("UTF-8 with mark") << cue(simplified) << "UTF-8" << QByteArray("\xEF\xBB\xBF") << "UTF-8";
    QTest::newRow("UTF-16LE with mark") << cue(simplified) << "UTF-16LE" << QByteArray("\xFF\xFE") << "UTF-16LE";
    QTest::newRow("UTF-16BE with mark") << cue(japanese) << "UTF-16BE" << QByteArray("\xFE\xFF") << "UTF-16BE";
    QTest::newRow("UTF-16LE") << cue(simplified) << "UTF-16LE" << none << "UTF-16LE";
    QTest::newRow("UTF-16BE") << cue(french) << "UTF-16BE" << none << "UTF-16BE";
    QTest::newRow("UTF-16LE Latin") << cue(QStringLiteral("plain words only")) << "UTF-16LE" << none << "UTF-16LE";
    QTest::newRow("UTF-16LE with mark and GB hint bytes")
        << cue(hintBytesInUtf16) << "UTF-16LE" << QByteArray("\xFF\xFE") << "UTF-16LE";
    QTest::newRow("UTF-16LE with GB hint bytes") << cue(hintBytesInUtf16) << "UTF-16LE" << none << "UTF-16LE";
    // The explicit length of 4 is needed because the array would otherwise end at the first zero
    // byte, leaving FF FE, which is the UTF-16LE mark.
    QTest::newRow("UTF-32LE with mark")
        << cue(korean) << "UTF-32LE" << QByteArray("\xFF\xFE\x00\x00", 4) << "UTF-32LE";
    QTest::newRow("UTF-32BE") << cue(korean) << "UTF-32BE" << none << "UTF-32BE";
    // The text is not wrapped by cue, so it has no ASCII digits or arrows. Only the line breaks
    // have a zero high byte to hint at the byte order.
    QTest::newRow("UTF-16BE, no ASCII but line breaks")
        << QString(japanese + QStringLiteral("\n")).repeated(3) << "UTF-16BE" << none << "UTF-16BE";
    // The zero character is a single 00 byte in UTF-8. One such byte must not push the detector
    // towards UTF-16 or UTF-32, where zero bytes are common.
    QTest::newRow("UTF-8 with a stray zero byte")
        << cue(simplified + french) + QChar(0) << "UTF-8" << none << "UTF-8";
    // Short texts give uchardet too little to go on; well-formed UTF-8 with
    // letters beyond ASCII is UTF-8.
    for (const char *shortText : {"Café au lait", "Ça va?", "Zürich", "naïve résumé", "Ελλάδα", "ok €"})
        QTest::newRow(shortText) << QString::fromUtf8(shortText) << "UTF-8" << none << "UTF-8";
    QTest::newRow("ASCII reads as latin1") << cue(QStringLiteral("Just ASCII.")) << "ASCII" << none << "latin1";
    // An empty file counts as UTF-8 and decodes to an empty string, so it is not mistaken for a
    // failure, which is reported by an empty name.
    QTest::newRow("empty") << QString() << "UTF-8" << none << "UTF-8";
}

void TestTextCodecDetector::detectFile()
{
    QFETCH(QString, text);
    QFETCH(QString, encodeAs);
    QFETCH(QByteArray, mark);
    QFETCH(QString, name);

    const QByteArray encoded = iconvEncode(text, encodeAs);
    // Empty output normally means that iconv failed. The empty row is the exception, since its
    // encoded form really has no bytes.
    QVERIFY2(text.isEmpty() || !encoded.isEmpty(), "iconv could not encode the sample");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("sample.srt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(mark + encoded), qint64(mark.size() + encoded.size()));
    file.close();

    // The old content must be replaced in every row, including the empty one, where the expected
    // result is an empty string rather than "stale".
    QString decoded = QStringLiteral("stale");
    QCOMPARE(TextCodecDetector::fileToString(path, decoded), name);
    // The comparison is with the text alone, so a mark that leaked into the result as a leading
    // U+FEFF would fail here.
    QCOMPARE(decoded, text);

    // Decoding again under the reported name gives the same text.
    QString again;
    // The mark is passed in again, so decoding by name has to drop it as well. It also proves that
    // each reported name, such as UHC or latin1, is accepted as a codec name.
    QVERIFY(TextCodecDetector::bytesToStringWithCodec(mark + encoded, name.toLatin1(), again));
    QCOMPARE(again, text);
}

void TestTextCodecDetector::strayByteAfterUtf16_data()
{
    QTest::addColumn<QString>("charset");
    QTest::newRow("LE") << "UTF-16LE";
    QTest::newRow("BE") << "UTF-16BE";
}

// A unit cut in half at the end does not make the rest of the file 8-bit text.
void TestTextCodecDetector::strayByteAfterUtf16()
{
    QFETCH(QString, charset);
    const QString text = cue(french);
    const QByteArray bytes = iconvEncode(text, charset) + "\x0A";
    // All characters of the French sample take two bytes in UTF-16, so the encoded text has an
    // even length and the extra byte makes it odd.
    QVERIFY(bytes.size() % 2 == 1);
    QCOMPARE(TextCodecDetector::detectCharset(bytes.constData(), size_t(bytes.size())), charset.toLatin1());
    QString decoded;
    QCOMPARE(TextCodecDetector::bytesToString(bytes, decoded), charset);
    QVERIFY2(decoded.startsWith(text), qPrintable(decoded));
    // The half unit may decode to one extra character or to none, but the whole text before it
    // must be intact.
    QVERIFY(decoded.size() <= text.size() + 1);
}

void TestTextCodecDetector::hintWithoutDetector()
{
    // The two byte pairs anywhere, in any order, decide GB18030 even in bytes
    // that uchardet would call something else.
    const QByteArray bytes = QByteArray("Latin text \xC4\xBB then more \xD7\xD6 end");
    QString text;
    // The pairs stand in the reverse of their order in the word, C4 BB before D7 D6, with Latin
    // text between them. GB18030 is still expected.
    QCOMPARE(TextCodecDetector::bytesToString(bytes, text), QStringLiteral("GB18030"));
    QString expected;
    // The expected text comes from decoding under the explicit name, so this test pins the choice
    // of charset and not how each byte pair reads.
    QVERIFY(TextCodecDetector::bytesToStringWithCodec(bytes, "GB18030", expected));
    QCOMPARE(text, expected);
}

void TestTextCodecDetector::failedDetectionSaysSo()
{
    // Korean EUC-KR text with one stray byte at the end: uchardet still says
    // UHC, but iconv refuses the bytes. The caller must learn that nothing
    // was decoded rather than get a name with its own old text.
    const QByteArray bytes = iconvEncode(cue(korean), QStringLiteral("EUC-KR")) + "\xA4";
    // If iconv had failed, the stray byte would be all there is, so a size above 1 shows that the
    // sample was made.
    QVERIFY(bytes.size() > 1);
    QCOMPARE(TextCodecDetector::detectCharset(bytes.constData(), size_t(bytes.size())), QByteArray("UHC"));
    QString text = QStringLiteral("previous text");
    // Detection by itself succeeds in the line above. It is the decoding step that fails, and the
    // empty name is how the caller learns of it.
    QCOMPARE(TextCodecDetector::bytesToString(bytes, text), QString());
    QCOMPARE(text, QStringLiteral("previous text"));
}

void TestTextCodecDetector::withCodec_data()
{
    // For rows with decoded set to false, the text column holds the value the output string had
    // before the call, because a failed decode must not touch it.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<bool>("decoded");
    QTest::addColumn<QString>("text");

    QTest::newRow("toolkit codec, any case")
        << iconvEncode(simplified, QStringLiteral("GBK")) << QByteArray("gbk") << true << simplified;
    // The literal is split before the b because a hex escape takes in every hex digit that
    // follows. Here a bad byte turns into U+FFFD and the call succeeds, unlike the iconv row with
    // an invalid sequence, which fails as a whole.
    QTest::newRow("toolkit codec replaces bad bytes")
        << QByteArray("a\xFF" "b") << QByteArray("UTF-8") << true << QStringLiteral("a\uFFFDb");
    QTest::newRow("iconv only")
        << iconvEncode(korean, QStringLiteral("UHC")) << QByteArray("UHC") << true << korean;
    QTest::newRow("iconv, invalid sequence")
        << QByteArray("abc\xFF\xFF") << QByteArray("UHC") << false << QStringLiteral("untouched");
    // This set switches alphabets with escape sequences, so the meaning of a byte depends on what
    // came before it. The decoder has to carry that state through the whole input.
    QTest::newRow("iconv, stateful set")
        << iconvEncode(japanese, QStringLiteral("ISO-2022-JP-3")) << QByteArray("ISO-2022-JP-3") << true << japanese;
    QTest::newRow("unknown name") << QByteArray("abc") << QByteArray("no-such-charset") << false
                                  << QStringLiteral("untouched");
}

void TestTextCodecDetector::withCodec()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, codec);
    QFETCH(bool, decoded);
    QFETCH(QString, text);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("in.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    // Same value as in the failing rows, so comparing with the text column checks both the decoded
    // result and the untouched one.
    QString out = QStringLiteral("untouched");
    QCOMPARE(TextCodecDetector::fileToStringWithCodec(path, codec, out), decoded);
    QCOMPARE(out, text);
}

void TestTextCodecDetector::missingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("absent.srt"));
    QString text = QStringLiteral("kept");
    // A file that cannot be opened gives an empty name here and false from the variant below, and
    // neither may change the string passed in.
    QCOMPARE(TextCodecDetector::fileToString(path, text), QString());
    QVERIFY(!TextCodecDetector::fileToStringWithCodec(path, "UTF-8", text));
    QCOMPARE(text, QStringLiteral("kept"));
}

QTEST_GUILESS_MAIN(TestTextCodecDetector)
#include "tst_textcodecdetector.moc"
