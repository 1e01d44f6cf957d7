#include "Subtitle/AssTagModel.h"

#include "../Renderer/AssReference.h"

#include <QTest>

#include <vector>

class TestAssTagModel : public QObject
{
    Q_OBJECT
private slots:
    void edits_data();
    void edits();
    void boldThenDrag_data();
    void boldThenDrag();
    void wrongCountStaysInTheFrame();
    void namedLineFollowsTheDrag();
    void pieceUnderCursor_data();
    void pieceUnderCursor();
    void overlayFeed();
    void overlayValues();
    void lineText();
};

// One edit as the editor makes it: the tag goes into the piece under the
// cursor, or a new block is inserted at the cursor and the text box's change
// then rewrites the whole line.
void TestAssTagModel::edits_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    const QString none;
    const QString pos = QStringLiteral("100.0:200.0");
    const auto row = [](const char *name, const char *line, int cursor, const char *tag, const QString &value,
                        const char *expected) {
        QTest::newRow(name) << QString::fromUtf8(line) << cursor << QString::fromUtf8(tag) << value
                            << QString::fromUtf8(expected);
    };
    row("bold in text", "Hello", 3, "b", none, "Hel{\\b1}lo");
    row("bold off in block", "{\\b1}Hello", 2, "b", none, "{\\b0}Hello");
    row("bold on in block", "{\\b0}Hello", 2, "b", none, "{\\b1}Hello");
    row("after the brace", "{\\b1}Hello", 5, "b", none, "{\\b1}{\\b1}Hello");
    row("changed tag moves last", "{\\b1\\i1}Hi", 2, "b", none, "{\\i1\\b0}Hi");
    row("pos on plain text", "Hello", 0, "pos", pos, "{\\pos(100,200)}Hello");
    row("pos in first block", "{\\b1}Hello{\\i1}World", 0, "pos", pos, "{\\b1\\pos(100,200)}Hello{\\i1}World");
    row("pos replaced", "{\\pos(10,20)\\b1}Hi", 0, "pos", pos, "{\\b1\\pos(100,200)}Hi");
    row("pos from a later piece", "{\\b1}Hello{\\i1}World", 12, "pos", pos,
        "{\\b1\\pos(100,200)}Hello{\\i1}World");
    row("org", "{\\pos(1,2)}Hi", 0, "org", QStringLiteral("5.5:-3.0"), "{\\pos(1,2)\\org(5.5,-3)}Hi");
    row("transform times", "{\\t(\\b1)}Hi", 0, "", none, "{\\t(0,0,\\b1)}Hi");
    row("linear accel dropped", "{\\t(0,500,1,\\blur2)}Hi", 0, "", none, "{\\t(0,500,\\blur2)}Hi");
    row("accel kept", "{\\t(0,500,0.5,\\blur2)}Hi", 0, "", none, "{\\t(0,500,0.5,\\blur2)}Hi");
    row("nested transform", "{\\t(0,500,\\blur2\\t(100,200,\\bord3))}x", 0, "", none,
        "{\\t(0,500,\\blur2\\t(100,200,\\bord3))}x");
    row("primary colour", "{\\1c&H0000FF&}x", 0, "", none, "{\\c&H0000FF&}x");
    row("decimals", "{\\blur0.5\\bord1.5}x", 0, "", none, "{\\blur0.5\\bord1.5}x");
    row("fade", "{\\fade(255,0,255,0,500,1000,1500)}x", 0, "", none, "{\\fade(255,0,255,0,500,1000,1500)}x");
    row("fad", "{\\fad(200,300)}x", 0, "", none, "{\\fad(200,300)}x");
    row("inverse rectangle clip", "{\\iclip(10,10,100,100)}x", 0, "", none, "{\\iclip(10,10,100,100)}x");
    row("drawing clip", "{\\clip(m 0 0 l 100 0 100 100 0 100)}x", 0, "", none,
        "{\\clip(m 0 0 l 100 0 100 100 0 100)}x");
    row("scaled inverse drawing clip", "{\\iclip(2,m 0 0 l 10 0 10 10)}x", 0, "", none,
        "{\\iclip(2,m 0 0 l 10 0 10 10)}x");
    row("drawing", "{\\p1}m 0 0 l 10 0 10 10{\\p0}", 0, "", none, "{\\p1}m 0 0 l 10 0 10 10{\\p0}");
    row("empty block", "{}Hello", 0, "", none, "Hello");
    row("white space at the ends", " Hello ", 0, "", none, "Hello");
    row("line breaks", "A\\NB{\\i1}C\\N", 0, "", none, "A\\NB{\\i1}C\\N");
    row("bold after a break", "A\\NB", 3, "b", none, "A\\N{\\b1}B");
    // What the tag parse does not know stays as it was typed, in its place.
    row("comment block", "{TL note}Hello", 0, "", none, "{TL note}Hello");
    row("comment between", "Hel{TL note}lo", 0, "", none, "Hel{TL note}lo");
    row("comment beside a tag", "{\\b1}Hi{TL note}", 2, "b", none, "{\\b0}Hi{TL note}");
    row("pos beside a comment", "{TL note}Hello", 0, "pos", pos, "{TL note\\pos(100,200)}Hello");
    row("comment starting like a tag", "{remember this}Hi", 0, "", none, "{remember this}Hi");
    row("comment with an open parenthesis", "{note (\\b1}Hi", 2, "b", none, "{note (\\b0}Hi");
    row("unknown tag", "{\\xyz5\\b1}Hi", 2, "b", none, "{\\xyz5\\b0}Hi");
    row("unknown tags alone", "{\\foo}Hi{\\bar(1,2)}there", 0, "", none, "{\\foo}Hi{\\bar(1,2)}there");
    row("tag with words after it", "{\\b1 keep bold}Hi", 0, "", none, "{\\b1 keep bold}Hi");
    row("unreadable pos", "{\\pos(a,b)}Hi", 0, "", none, "{\\pos(a,b)}Hi");
    row("transform over an unknown tag", "{\\t(0,500,\\foo3)}x", 0, "", none, "{\\t(0,500,\\foo3)}x");
    row("colour that is not hexadecimal", "{\\c&H0T&\\b1}x", 2, "b", none, "{\\c&H0T&\\b0}x");
    row("colour numbered 0", "{\\0c&H00FF00&}x", 0, "", none, "{\\0c&H00FF00&}x");
    row("alpha of one digit too many", "{\\1a&H0FF&}x", 0, "", none, "{\\1a&H0FF&}x");
    row("colour reset", "{\\c\\b1}x", 0, "", none, "{\\c\\b1}x");
    // The formatting controls' values.
    row("colour", "{\\b1}Hi", 2, "c1", QStringLiteral("0000FF"), "{\\b1\\c&H0000FF&}Hi");
    row("outline colour", "{\\b1}Hi", 2, "c3", QStringLiteral("00FF00"), "{\\b1\\3c&H00FF00&}Hi");
    row("alpha", "{\\b1}Hi", 2, "a1", QStringLiteral("80"), "{\\b1\\1a&H80&}Hi");
    row("font", "{\\b1}Hi", 2, "fn", QStringLiteral("Noto Sans"), "{\\b1\\fnNoto Sans}Hi");
    row("font named with parentheses", "{\\fnSegoe UI (Body)\\fs40}Hi", 2, "fn", QStringLiteral("Noto Sans"),
        "{\\fs40\\fnNoto Sans}Hi");
    row("size", "{\\fs20\\b1}Hi", 2, "fs", QStringLiteral("36"), "{\\b1\\fs36}Hi");
    row("border decimals", "{\\b1}Hi", 2, "bord", QStringLiteral("2.5"), "{\\b1\\bord2.5}Hi");
    row("blur toggle", "{\\be1}Hi", 2, "be", none, "{\\be0}Hi");
    row("alignment", "{\\an2}Hi", 0, "an", QStringLiteral("7"), "{\\an7}Hi");
    row("rotation", "{\\b1}Hi", 0, "frz", QStringLiteral("-12.5"), "{\\b1\\frz-12.5}Hi");
    row("scale", "{\\fscx100}Hi", 0, "fscx", QStringLiteral("150"), "{\\fscx150}Hi");
    row("past the end", "{\\b1}Hi", 99, "i", none, "{\\b1}Hi");
    row("placement past the end", "{\\b1}Hi", 99, "pos", pos, "{\\b1\\pos(100,200)}Hi");
}

void TestAssTagModel::edits()
{
    QFETCH(QString, line);
    QFETCH(int, cursor);
    QFETCH(QString, tag);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    AssTagModel::Edit edit = AssTagModel::apply(line, cursor, tag, value);
    if (!edit.block.isEmpty()) {
        QCOMPARE(edit.text, line);
        edit = AssTagModel::apply(QString(line).insert(cursor, edit.block), 0, QString(), QString());
        QVERIFY(edit.block.isEmpty());
    }
    QCOMPARE(edit.text, expected);
    // A written line is a fixed point: loading it again changes nothing.
    QCOMPARE(AssTagModel::apply(expected, 0, QString(), QString()).text, expected);
}

// The bold button with the cursor inside the block, then a drag of the
// position handle, which puts the cursor at the start first. Tags with a
// count of arguments they do not take mean something else to libass, or
// nothing; font and style names run to the next tag, parentheses and all.
// Either kind is kept as typed, and the new tags stay outside it.
void TestAssTagModel::boldThenDrag_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("bold");
    QTest::addColumn<QString>("dragged");

    const auto row = [](const char *line, const char *bold, const char *dragged) {
        QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(bold) << QString::fromUtf8(dragged);
    };
    row("{\\pos(100)}Hi", "{\\pos(100)\\b1}Hi", "{\\pos(100)\\b1\\pos(100,200)}Hi");
    row("{\\pos(1,2,3)}Hi", "{\\pos(1,2,3)\\b1}Hi", "{\\pos(1,2,3)\\b1\\pos(100,200)}Hi");
    row("{\\org(5)}Hi", "{\\org(5)\\b1}Hi", "{\\org(5)\\b1\\pos(100,200)}Hi");
    row("{\\fad(300)}Hi", "{\\fad(300)\\b1}Hi", "{\\fad(300)\\b1\\pos(100,200)}Hi");
    row("{\\fade(1,2,3)}Hi", "{\\fade(1,2,3)\\b1}Hi", "{\\fade(1,2,3)\\b1\\pos(100,200)}Hi");
    row("{\\move(1,2,3)}Hi", "{\\move(1,2,3)\\b1}Hi", "{\\move(1,2,3)\\b1\\pos(100,200)}Hi");
    row("{\\move(1,2,3,4,5)}Hi", "{\\move(1,2,3,4,5)\\b1}Hi", "{\\move(1,2,3,4,5)\\b1\\pos(100,200)}Hi");
    row("{\\clip(1,2,3)}Hi", "{\\clip(1,2,3)\\b1}Hi", "{\\clip(1,2,3)\\b1\\pos(100,200)}Hi");
    // Left open, the clip runs to the block's end: new tags go before it.
    row("{\\clip(1,2}Hi", "{\\b1\\clip(1,2}Hi", "{\\b1\\pos(100,200)\\clip(1,2}Hi");
    row("{\\fnSegoe UI (Body)\\fs40}x", "{\\fnSegoe UI (Body)\\fs40\\b1}x",
        "{\\fnSegoe UI (Body)\\fs40\\b1\\pos(100,200)}x");
    row("{\\rSign (top)}x", "{\\rSign (top)\\b1}x", "{\\rSign (top)\\b1\\pos(100,200)}x");
    row("{\\fnFoo(Bar)}x", "{\\fnFoo(Bar)\\b1}x", "{\\fnFoo(Bar)\\b1\\pos(100,200)}x");
    row("{\\b1\\fnFoo(Bar)\\i1}x", "{\\fnFoo(Bar)\\i1\\b0}x", "{\\fnFoo(Bar)\\i1\\b0\\pos(100,200)}x");
    row("{\\fnFoo(Bar\\fs40}x", "{\\b1\\fnFoo(Bar\\fs40}x", "{\\b1\\pos(100,200)\\fnFoo(Bar\\fs40}x");
}

void TestAssTagModel::boldThenDrag()
{
    QFETCH(QString, line);
    QFETCH(QString, bold);
    QFETCH(QString, dragged);
    const QString afterBold = AssTagModel::apply(line, 2, QStringLiteral("b"), QString()).text;
    QCOMPARE(afterBold, bold);
    const QString afterDrag =
        AssTagModel::apply(afterBold, 0, QStringLiteral("pos"), QStringLiteral("100.0:200.0")).text;
    QCOMPARE(afterDrag, dragged);
    QCOMPARE(AssTagModel::apply(afterDrag, 0, QString(), QString()).text, afterDrag);
}

namespace {

constexpr int kFrameWidth = 320;
constexpr int kFrameHeight = 240;

// One line drawn by libass at half a second into a frame of the script's
// size; `full` counts the fully lit pixels, `centreX` is their mean column.
struct Drawn
{
    int full = 0;
    double centreX = -1;
};

Drawn draw(const QString &text)
{
    const QByteArray script =
        "[Script Info]\nScriptType: v4.00+\nPlayResX: 320\nPlayResY: 240\n\n[V4+ Styles]\n"
        "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, "
        "Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, "
        "MarginL, MarginR, MarginV, Encoding\n"
        "Style: Default,DejaVu Sans,40,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,0,0,"
        "2,10,10,10,1\n\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, "
        "Text\nDialogue: 0,0:00:00.00,0:00:02.00,Default,,0,0,0,,"
        + text.toUtf8() + "\n";
    std::vector<unsigned char> plane(kFrameWidth * kFrameHeight * 4, 0);
    Drawn drawn;
    AssReference().render(script, 0x100, kFrameWidth, kFrameHeight, 500, plane.data(), kFrameWidth * 4, &drawn.full);
    double columns = 0;
    int lit = 0;
    for (int y = 0; y < kFrameHeight; ++y) {
        for (int x = 0; x < kFrameWidth; ++x) {
            if (plane[size_t((y * kFrameWidth + x) * 4)] > 128) {
                columns += x;
                ++lit;
            }
        }
    }
    if (lit > 0)
        drawn.centreX = columns / lit;
    return drawn;
}

} // namespace

void TestAssTagModel::wrongCountStaysInTheFrame()
{
    // libass ignores a position of one number: the line stands where its
    // style puts it, before the edit and after it.
    const QString line = QStringLiteral("{\\pos(100)}Hello");
    const QString edited = AssTagModel::apply(line, 2, QStringLiteral("b"), QString()).text;
    QCOMPARE(edited, QStringLiteral("{\\pos(100)\\b1}Hello"));
    const int before = draw(QStringLiteral("{\\b1}Hello")).full;
    QVERIFY(before > 100);
    QCOMPARE(draw(edited).full, before);
}

void TestAssTagModel::namedLineFollowsTheDrag()
{
    // A line whose font is named with parentheses, made bold and dragged to
    // the left and to the right: libass draws it where each drag left it.
    const QString bold =
        AssTagModel::apply(QStringLiteral("{\\fnSegoe UI (Body)\\fs40}Hi"), 2, QStringLiteral("b"), QString()).text;
    for (const int x : {60, 260}) {
        const QString dragged =
            AssTagModel::apply(bold, 0, QStringLiteral("pos"), QString::number(x) + QStringLiteral(".0:200.0")).text;
        const Drawn drawn = draw(dragged);
        QVERIFY2(drawn.full > 100, qPrintable(dragged));
        QVERIFY2(qAbs(drawn.centreX - x) < 15, qPrintable(dragged + QLatin1Char(' ') + QString::number(drawn.centreX)));
    }
}

void TestAssTagModel::pieceUnderCursor_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("inText");
    QTest::newRow("plain start") << "Hello" << 0 << 0 << true;
    QTest::newRow("plain end") << "Hello" << 5 << 0 << true;
    QTest::newRow("inside braces") << "{\\b1}Hello" << 2 << 0 << false;
    QTest::newRow("after brace") << "{\\b1}Hello" << 5 << 0 << true;
    QTest::newRow("second block") << "{\\b1}Hi{\\i1}Yo" << 9 << 1 << false;
    QTest::newRow("second text") << "{\\b1}Hi{\\i1}Yo" << 13 << 1 << true;
    QTest::newRow("comment block") << "{TL note}Hi" << 4 << 0 << false;
    QTest::newRow("past the end") << "{\\b1}Hi" << 8 << -1 << false;
}

void TestAssTagModel::pieceUnderCursor()
{
    QFETCH(QString, line);
    QFETCH(int, position);
    QFETCH(int, index);
    QFETCH(bool, inText);
    bool found = false;
    QCOMPARE(AssTagModel::pieceAt(AssTagModel::parse(line), position, found), index);
    QCOMPARE(found, inText);
    QCOMPARE(AssTagModel::fixTagIndex(index, QStringLiteral("fscy")), 0);
    QCOMPARE(AssTagModel::fixTagIndex(index, QStringLiteral("b")), index);
}

void TestAssTagModel::overlayFeed()
{
    const QJsonArray parsed = AssTagModel::parse(
        QStringLiteral("{\\pos(960,270)\\org(0,1080)\\frz30.7\\t(\\frz90)\\fscx150}A{\\fry-20\\blur1}B"));
    const QList<AssTagModel::OverlayCall> calls = AssTagModel::overlayCalls(parsed, 1920, 1080);
    QCOMPARE(calls.size(), 5);
    QCOMPARE(int(calls.at(0).kind), int(AssTagModel::OverlayCall::Position));
    QCOMPARE(calls.at(0).x, 0.f);
    QCOMPARE(calls.at(0).y, 0.5f);
    QCOMPARE(int(calls.at(1).kind), int(AssTagModel::OverlayCall::Origin));
    QCOMPARE(calls.at(1).x, -1.f);
    QCOMPARE(calls.at(1).y, -1.f);
    const QStringList tags = {calls.at(2).tag, calls.at(3).tag, calls.at(4).tag};
    QCOMPARE(tags, (QStringList{"frz", "fscx", "fry"}));
    QCOMPARE(calls.at(2).value, 30);
    QCOMPARE(calls.at(4).value, -20);
    QVERIFY(AssTagModel::isMoved(parsed));
    QVERIFY(AssTagModel::isMoved(AssTagModel::parse(QStringLiteral("A{\\move(1,2,3,4)}B"))));
    QVERIFY(!AssTagModel::isMoved(AssTagModel::parse(QStringLiteral("{\\t(\\pos(1,2))\\foo}A"))));
}

void TestAssTagModel::overlayValues()
{
    QCOMPARE(AssTagModel::xRotationValue(0), QStringLiteral("360"));
    QCOMPARE(AssTagModel::xRotationValue(-30), QStringLiteral("390"));
    QCOMPARE(AssTagModel::xRotationValue(400), QStringLiteral("320"));
    QCOMPARE(AssTagModel::yRotationValue(-30), QStringLiteral("-30"));
    QCOMPARE(AssTagModel::yRotationValue(725), QStringLiteral("5"));
    QCOMPARE(AssTagModel::zRotationValue(90.000031f), QStringLiteral("90"));
    QCOMPARE(AssTagModel::zRotationValue(-12.5f), QStringLiteral("-12.5"));
    QCOMPARE(AssTagModel::pointValue(0, 0, 1920, 1080), QStringLiteral("960.0:540.0"));
    QCOMPARE(AssTagModel::pointValue(-1, -1, 384, 288), QStringLiteral("0.0:288.0"));
    QCOMPARE(AssTagModel::scaleValue(1.25f), QStringLiteral("125"));
    QCOMPARE(AssTagModel::scaleValue(0), QStringLiteral("0"));
}

void TestAssTagModel::lineText()
{
    SubCtx::SubtitleDialog dialog;
    dialog.text.translation = QStringLiteral("A\nB");
    dialog.text.original = QStringLiteral("C");
    QCOMPARE(AssTagModel::lineText(dialog, true), QStringLiteral("A\\NB\\NC"));
    QCOMPARE(AssTagModel::lineText(dialog, false), QStringLiteral("C\\NA\\NB"));
}

QTEST_APPLESS_MAIN(TestAssTagModel)
#include "tst_asstagmodel.moc"
