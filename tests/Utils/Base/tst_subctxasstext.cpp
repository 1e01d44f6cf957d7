/*
 * Covers the handling of ASS override codes: stripping them, picking the leading ones, editing the
 * inline style name, converting colours and parsing a text into a JSON tree. Most tests are driven
 * by rows of an input text and its expected result. Several of the functions change their argument
 * in place, so the tests compare the passed variable afterwards. The tree rows spell out the whole
 * expected JSON, which makes them the fullest record of the parser's output.
 */
#include "Base/SubCtxAssText.h"

#include <QJsonDocument>
#include <QTest>

using namespace SubCtx;

class TestSubCtxAssText : public QObject
{
    Q_OBJECT

private slots:
    void clearStyle_data();
    void clearStyle();
    void clearDialogAndHtml();
    void leadingCode_data();
    void leadingCode();
    void inlineStyleName_data();
    void inlineStyleName();
    void colorCodes();
    void assTree_data();
    void assTree();
};

void TestSubCtxAssText::clearStyle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // A hard break is removed without a space in its place, so the words around it run together.
    QTest::newRow("blocks and hard break") << "{\\b1}Hello\\N{\\i1}World" << "HelloWorld";
    // A block without a backslash holds no code and stays as text.
    QTest::newRow("comment block stays") << "{note}Hi" << "{note}Hi";
    QTest::newRow("html tags") << "<i>Hi</i> <font color=\"#fff\">there</font>" << "Hi there";
    // Letters followed by numbers are dropped only while a \p code has drawing switched on.
    // Without one, words that look like drawing commands must survive.
    QTest::newRow("words like drawing commands") << "Room 1 2" << "Room 1 2";
    QTest::newRow("words with six numbers") << "Lamb 1 2 3 4 5 6" << "Lamb 1 2 3 4 5 6";
    QTest::newRow("plain text trimmed") << "  spaced words  " << "spaced words";
    // What stands between \p1 and \p0 is drawing and vanishes together with the blocks; "Sign"
    // comes after the switch and stays.
    QTest::newRow("drawing switched off") << "{\\p1}m 0 0 l 10 0 10 10{\\p0}Sign" << "Sign";
    QTest::newRow("drawing scale 2") << "{\\p2}m 0 0 l 5 5{\\p0}x" << "x";
    // Without a \p0 the drawing runs to the end of the text. The \p1 is found although another tag
    // precedes it in the block.
    QTest::newRow("drawing to the end") << "{\\pos(1,2)\\p1}m 0 0 l 1 1" << "";
    // \pos also begins with "p" but must not switch drawing on, or the words after it would be
    // lost.
    QTest::newRow("pos is not p") << "{\\pos(10,10)}m 1 2" << "m 1 2";
    QTest::newRow("hard space removed") << "a\\hb" << "ab";
    QTest::newRow("soft break stays") << "a\\nb" << "a\\nb";
    QTest::newRow("comparison signs") << "1 < 2 and 3 > 2" << "1 < 2 and 3 > 2";
    QTest::newRow("unclosed block") << "{\\b1 unclosed" << "{\\b1 unclosed";
    // An opener without a closing brace is plain text, however many there are, so all 500 come
    // back unchanged.
    QTest::newRow("many unclosed openers") << QString(500, QLatin1Char('{')) + "x"
                                           << QString(500, QLatin1Char('{')) + "x";
    // The trimming must come after the codes are removed: the spaces next to "bold" reach the ends
    // only once the blocks are gone.
    QTest::newRow("codes around spaces") << "  {\\b1}  bold  {\\b0}" << "bold";
}

void TestSubCtxAssText::clearStyle()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    clearAssStyleForLine(text);
    QCOMPARE(text, expected);
}

void TestSubCtxAssText::clearDialogAndHtml()
{
    QList<SubtitleDialog> dialogs;
    SubtitleDialog dialog;
    dialog.text.translation = "{\\i1}<EM>译文</em>";
    dialog.text.original = "<em>Room</EM> 1 2{\\i0}";
    // The list takes copies here, so the tag removal on `dialog` below does not touch them and
    // they still hold their HTML tags for the second half.
    dialogs << dialog << dialog;

    // Removes tags in upper or lower case from both texts and leaves the override blocks in place.
    clearHtmlTags(dialog);
    QCOMPARE(dialog.text.translation, QString("{\\i1}译文"));
    QCOMPARE(dialog.text.original, QString("Room 1 2{\\i0}"));

    // Goes through every line of the list and clears blocks and HTML tags in both the translation
    // and the original.
    clearAssStyleForDialogs(dialogs);
    for (const SubtitleDialog &cleared : qAsConst(dialogs)) {
        QCOMPARE(cleared.text.translation, QString("译文"));
        QCOMPARE(cleared.text.original, QString("Room 1 2"));
    }
}

void TestSubCtxAssText::leadingCode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two blocks") << "{\\b1}{\\i1}Hi" << "{\\b1}{\\i1}";
    // Only blocks that follow each other directly from the first character count; a single space
    // ends the run.
    QTest::newRow("space between blocks") << "{\\b1} {\\i1}Hi" << "{\\b1}";
    QTest::newRow("block later") << "Hi{\\b1}" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("unclosed only") << "{ words without end" << "";
    // An unclosed block ends the run, but the closed blocks before it are still returned.
    QTest::newRow("unclosed after a block") << "{\\b1}{\\i1 Hi" << "{\\b1}";
}

void TestSubCtxAssText::leadingCode()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(pickLeadingAssCode(text), expected);
}

void TestSubCtxAssText::inlineStyleName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("grabbed");
    QTest::addColumn<QString>("expected");
    // An empty name removes the \r code, and a block left with nothing in it goes as well.
    QTest::newRow("remove") << "{\\rAlt}Hi" << "" << "Alt" << "Hi";
    // With no \r code to rename, a new block is put in front of the text.
    QTest::newRow("add") << "Hi" << "Main" << "" << "{\\rMain}Hi";
    QTest::newRow("rename inside block") << "{\\fs20\\rAlt}Hi" << "Main" << "Alt" << "{\\fs20\\rMain}Hi";
    QTest::newRow("remove keeps other tags") << "{\\rAlt\\b1}Hi" << "" << "Alt" << "{\\b1}Hi";
    QTest::newRow("nothing to do") << "Hi" << "" << "" << "Hi";
    // In a regular expression replacement "\1" would stand for a captured group; the name has to
    // arrive in the text literally.
    QTest::newRow("name with backslash digit") << "{\\rAlt}Hi" << "A\\1" << "Alt" << "{\\rA\\1}Hi";
}

void TestSubCtxAssText::inlineStyleName()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, grabbed);
    QFETCH(QString, expected);
    // The name must be read before the next call, which rewrites the text in place.
    QCOMPARE(grabInlineStyleName(text), grabbed);
    modifyInlineStyleName(text, name);
    QCOMPARE(text, expected);
}

void TestSubCtxAssText::colorCodes()
{
    QString color;
    QString alpha;
    // ASS writes colours as blue, green, red, so pure red ends up in the last two digits. Its
    // alpha is a transparency, so an opaque colour gives 00.
    formatInlineColorCode(QColor(255, 0, 0), color, alpha);
    QCOMPARE(color, QString("&H0000FF&"));
    QCOMPARE(alpha, QString("&H00&"));
    QCOMPARE(parseInlineColorCode(color, alpha), QColor(255, 0, 0));

    // Alpha is turned round when read: 80 hexadecimal is 128, and 255 - 128 = 127.
    QCOMPARE(parseInlineColorCode("&H00FF00&", "&H80&"), QColor(0, 255, 0, 127));
    // Without an alpha text the colour is opaque. The digits 12, 34, 56 are blue, green and red.
    QCOMPARE(parseInlineColorCode("&H123456&", ""), QColor(0x56, 0x34, 0x12));
    // An alpha alone does not make a colour: the result is invalid, and callers can test for that.
    QVERIFY(!parseInlineColorCode("", "&H00&").isValid());
}

void TestSubCtxAssText::assTree_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("json");
    QTest::newRow("empty") << "" << R"({"raw":"","parsed":[],"combined":""})";
    // Text before the first block gets an entry of its own with no tags. It is missing from
    // "combined", which here holds only "there".
    QTest::newRow("text then block")
        << "Hi{\\b1}there"
        << R"({"raw":"Hi{\\b1}there","combined":"there","parsed":[
              {"tags":[],"text":"Hi","drawing":[]},
              {"tags":[{"b":1}],"text":"there","drawing":[]}]})";
    // Drawing commands go to "drawing" as lists of strings, one list for each command, and leave
    // "text" empty. \p0 opens the next entry, where text counts as text again.
    QTest::newRow("drawing then text")
        << "{\\p1}m 0 0 l 10 0{\\p0}x"
        << R"({"raw":"{\\p1}m 0 0 l 10 0{\\p0}x","combined":"x","parsed":[
              {"tags":[{"p":1}],"text":"","drawing":[["m","0","0"],["l","10","0"]]},
              {"tags":[{"p":0}],"text":"x","drawing":[]}]})";
    // The tags inside \t are parsed into a list of their own. The missing acceleration becomes 1,
    // the font size stays a string while the times are numbers, and \c is stored under the same
    // key form as the numbered colours, "c1".
    QTest::newRow("transform with nested tags")
        << "{\\t(0,500,\\fs30\\c&HFF0000&)}"
        << R"({"raw":"{\\t(0,500,\\fs30\\c&HFF0000&)}","combined":"","parsed":[
              {"tags":[{"t":{"t1":0,"t2":500,"accel":1,"tags":[{"fs":"30"},{"c1":"FF0000"}]}}],
               "text":"","drawing":[]}]})";
    // With drawing on and nothing after the block, the result is one command made of one empty
    // string, not an empty list.
    QTest::newRow("drawing block at the end")
        << "{\\p1}"
        << R"({"raw":"{\\p1}","combined":"","parsed":[{"tags":[{"p":1}],"text":"","drawing":[[""]]}]})";
    // Three arguments fit neither a rectangle nor a vector clip. The tag is kept, with both
    // "drawing" and "dots" null, so readers of the tree must expect that.
    QTest::newRow("clip with three arguments")
        << "{\\clip(1,2,3)}a"
        << R"({"raw":"{\\clip(1,2,3)}a","combined":"a","parsed":[{"tags":[{"clip":
              {"inverse":false,"scale":1,"drawing":null,"dots":null}}],"text":"a","drawing":[]}]})";
    // The number before the comma is the scale of the drawing, and \iclip differs from \clip only
    // in "inverse".
    QTest::newRow("inverse vector clip")
        << "{\\iclip(2,m 0 0 l 4 4)}a"
        << R"({"raw":"{\\iclip(2,m 0 0 l 4 4)}a","combined":"a","parsed":[{"tags":[{"clip":
              {"inverse":true,"scale":2,"drawing":[["m","0","0"],["l","4","4"]],"dots":null}}],
              "text":"a","drawing":[]}]})";
    // Colour and alpha values lose their "&H" and "&", and a single digit is padded, so "&HF&"
    // becomes "0F". An unknown tag such as \zz leaves an empty object in its place in the list.
    QTest::newRow("functions, names, colours, unknown")
        << "{\\pos(10,20)\\fnArial\\3c&H00FF00&\\1a&H80&\\alpha&HF&\\move(1,2,3,4)\\be1\\kf10\\rAlt\\zz}w"
        << R"({"raw":"{\\pos(10,20)\\fnArial\\3c&H00FF00&\\1a&H80&\\alpha&HF&\\move(1,2,3,4)\\be1\\kf10\\rAlt\\zz}w",
              "combined":"w","parsed":[{"tags":[{"pos":[10,20]},{"fn":"Arial"},{"c3":"00FF00"},
              {"a1":"80"},{"alpha":"0F"},{"move":[1,2,3,4]},{"be":1},{"kf":10},{"r":"Alt"},{}],
              "text":"w","drawing":[]}]})";
    // A block begins at the last opener before the closing brace, so "a{b" stays text. The comment
    // block yields one empty tag object.
    QTest::newRow("comment block and stray brace")
        << "a{b{note}c"
        << R"({"raw":"a{b{note}c","combined":"c","parsed":[
              {"tags":[],"text":"a{b","drawing":[]},{"tags":[{}],"text":"c","drawing":[]}]})";
}

void TestSubCtxAssText::assTree()
{
    QFETCH(QString, text);
    QFETCH(QString, json);
    QJsonParseError error;
    const QJsonDocument expected = QJsonDocument::fromJson(json.toUtf8(), &error);
    // Reports a row with broken JSON as such, before it could look like a wrong tree.
    QCOMPARE(error.error, QJsonParseError::NoError);
    // Both sides are written by QJsonDocument in compact form, so spacing and the order of keys in
    // a row do not matter.
    QCOMPARE(QString::fromUtf8(QJsonDocument(parseAssText(text)).toJson(QJsonDocument::Compact)),
             QString::fromUtf8(expected.toJson(QJsonDocument::Compact)));
}

QTEST_GUILESS_MAIN(TestSubCtxAssText)
#include "tst_subctxasstext.moc"
