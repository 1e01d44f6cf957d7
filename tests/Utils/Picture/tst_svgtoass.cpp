// The tables below are built by concatenation: plain QByteArray results (not
// string builders) are what QTest's typed columns take.
#undef QT_USE_QSTRINGBUILDER

#include "Picture/SvgDeclaredSize.h"
#include "Picture/SvgToAss.h"
#include "SvgTestSupport.h"

#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>

using SvgTest::convertText;
using SvgTest::drawings;

namespace {

// Elements outside an <svg> are not drawn, so a bare body would give no lines at all.
QByteArray inSvg(const QByteArray &body)
{
    return "<svg>" + body + "</svg>";
}

// The colour, alpha, border and position part of every line, joined by "|".
QByteArray blocks(const QByteArray &text)
{
    QList<QByteArray> out;
    for (const QByteArray &line : text.split('\n')) {
        // The text ends in a line break, so the split leaves an empty last piece; kept, it would
        // add a stray "|".
        if (line.isEmpty())
            continue;
        const int from = line.indexOf("\\1c");
        const int to = line.indexOf("\\p1}");
        out.append(line.mid(from, to - from));
    }
    return out.join('|');
}

// Returns the peak of the whole process in megabytes, from the kilobytes Linux reports. The peak
// never goes down, so one row that uses too much memory makes the later checks fail as well.
long peakMegabytes()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

QByteArray repeated(const QByteArray &unit, int times)
{
    QByteArray out;
    // Reserving the full size avoids regrowing the array during a million appends. The product is
    // an int and must stay within its range.
    out.reserve(unit.size() * times);
    for (int i = 0; i < times; ++i)
        out += unit;
    return out;
}

// Draws as "m 3 3 l 4 4 ". Placed after a difficult element, it shows whether conversion carried
// on past it.
const QByteArray smallLine = "<line x1=\"3\" y1=\"3\" x2=\"4\" y2=\"4\"/>";

} // namespace

class TestSvgToAss : public QObject
{
    Q_OBJECT

private slots:
    void wholeLine();
    void drawing_data();
    void drawing();
    void header_data();
    void header();
    void layersRestartAndNothingOutsideSvg();
    void brokenPathKeepsWhatWasDrawn();
    void hostile_data();
    void hostile();
    void declaredSize_data();
    void declaredSize();
};

void TestSvgToAss::wholeLine()
{
    // With no attributes but the coordinates, the line gets the defaults: opaque black fill, no
    // border, position 0,0 and one second of time.
    const SvgRun run = convertText(inSvg("<line x1=\"10\" y1=\"10\" x2=\"20\" y2=\"20\"/>"));
    QCOMPARE(run.result, 0);
    QCOMPARE(run.text, QByteArray("Dialogue: 1,0:00:00.00,0:00:01.00,Default,,0,0,0,,{\\an7\\fscx100\\fscy100"
                                  "\\1c&H000000&\\1a&H00&\\3c&H000000&\\3a&H00&\\bord0\\shad0\\pos(0,0)\\p1}"
                                  "m 10 10 l 20 20 {\\p0}\n"));
    QVERIFY(run.messages.isEmpty());
}

void TestSvgToAss::drawing_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QByteArray>("expected");

    // Begins with a space and closes the tag, so it can be appended to any opened <line.
    // Untransformed it draws "m 1 1 l 2 2 ".
    const QByteArray line11 = " x1=\"1\" y1=\"1\" x2=\"2\" y2=\"2\"/>";
    // Transforms.
    QTest::newRow("translate") << "<line transform=\"translate(10,20)\"" + line11 << 1 << QByteArray("m 11 21 l 12 22 ");
    // Without the comma only the first number counts: x moves by 10 and y by 0, so (1, 1) lands on
    // (11, 1).
    QTest::newRow("translate needs a comma") << "<line transform=\"translate(10 20)\"" + line11 << 1
                                             << QByteArray("m 11 1 l 12 2 ");
    QTest::newRow("translate x only") << "<line transform=\"translate(5)\"" + line11 << 1 << QByteArray("m 6 1 l 7 2 ");
    QTest::newRow("scale") << "<line transform=\"scale(2)\"" + line11 << 1 << QByteArray("m 2 2 l 4 4 ");
    QTest::newRow("scale x and y") << "<line transform=\"scale(2, 3)\"" + line11 << 1 << QByteArray("m 2 3 l 4 6 ");
    // A quarter turn maps (x, y) to (-y, x): (1, 0) goes to (0, 1) and (0, 1) to (-1, 0).
    QTest::newRow("rotate") << QByteArray("<line transform=\"rotate(90)\" x1=\"1\" y1=\"0\" x2=\"0\" y2=\"1\"/>") << 1
                            << QByteArray("m 0 1 l -1 0 ");
    // The turn acts on the offset from the centre: (11, 10) is (1, 0) away from (10, 10), which
    // turns to (0, 1) and gives (10, 11).
    QTest::newRow("rotate about a centre")
        << QByteArray("<line transform=\"rotate(90 , 10,10)\" x1=\"11\" y1=\"10\" x2=\"10\" y2=\"11\"/>") << 1
        << QByteArray("m 10 11 l 9 10 ");
    // At 45 degrees the tangent is 1, so y is added to x: (2, 2) becomes (4, 2).
    QTest::newRow("skewX") << QByteArray("<line transform=\"skewX(45)\" x1=\"0\" y1=\"1\" x2=\"2\" y2=\"2\"/>") << 1
                           << QByteArray("m 1 1 l 4 2 ");
    QTest::newRow("skewY") << QByteArray("<line transform=\"skewY(45)\" x1=\"1\" y1=\"0\" x2=\"2\" y2=\"2\"/>") << 1
                           << QByteArray("m 1 1 l 2 4 ");
    // The numbers go column by column: x = 1*1 + 3*1 + 5 = 9 and y = 2*1 + 4*1 + 6 = 12. The
    // origin shows the offset (5, 6) alone.
    QTest::newRow("matrix") << QByteArray("<line transform=\"matrix(1,2,3,4,5,6)\" x1=\"1\" y1=\"1\" x2=\"0\" y2=\"0\"/>")
                            << 1 << QByteArray("m 9 12 l 5 6 ");
    // The scale comes first, then the shift: (1, 1) to (2, 2) to (12, 2). The other order would
    // give (22, 2).
    QTest::newRow("items act right to left") << "<line transform=\"translate(10,0) scale(2)\"" + line11 << 1
                                             << QByteArray("m 12 2 l 14 4 ");
    // Closing the group must bring back the transform from before it, or the second line would be
    // shifted by 10 too.
    QTest::newRow("group transform, then none after the group")
        << "<g transform=\"translate(10,0)\"><line transform=\"scale(2)\"" + line11 + "</g><line" + line11 << 1
        << QByteArray("m 12 2 l 14 4 |m 1 1 l 2 2 ");
    // A self-closing group has no end tag of its own, so its transform must be dropped at once.
    QTest::newRow("empty element's transform stays its own")
        << "<g transform=\"scale(3)\"/><line" + line11 << 1 << QByteArray("m 1 1 l 2 2 ");
    // The translate after the unknown item is not applied either, so the points stay where they
    // were.
    QTest::newRow("unknown item stops the list") << "<line transform=\"foo(1) translate(1,1)\"" + line11 << 1
                                                 << QByteArray("m 1 1 l 2 2 ");
    // -0.04 rounds to -0.0; stripping the zero decimal leaves the sign, hence "-0".
    QTest::newRow("value rounding to zero from below") << QByteArray("<line x1=\"-0.04\" y1=\"0\" x2=\"1.26\" y2=\"2\"/>")
                                                       << 1 << QByteArray("m -0 0 l 1.3 2 ");
    // Trailing zeros go, and then a bare point: 2.500 becomes 2.5 and 4.000 becomes 4.
    QTest::newRow("precision 3") << QByteArray("<line x1=\"1.23456\" y1=\"2.5\" x2=\"3\" y2=\"4.0001\"/>") << 3
                                 << QByteArray("m 1.235 2.5 l 3 4 ");
    // With no decimals there is no point in the text, and the zero of 10 must survive the
    // stripping.
    QTest::newRow("precision 0 keeps nothing to strip") << QByteArray("<line x1=\"1.6\" y1=\"10\" x2=\"3\" y2=\"4\"/>")
                                                        << 0 << QByteArray("m 2 10 l 3 4 ");

    // Path commands, absolute and relative, with repeats.
    auto path = [](const char *d) -> QByteArray { return QByteArray("<path d=\"") + d + "\"/>"; };
    // Pairs after the first M pair are lines. Z writes nothing here.
    QTest::newRow("M with repeats, Z") << path("M 0 0 10 0 10 10 Z") << 1 << QByteArray("m 0 0 l 10 0 l 10 10 ");
    QTest::newRow("m with repeats") << path("m 1 1 2 2") << 1 << QByteArray("m 1 1 l 3 3 ");
    QTest::newRow("L with repeats") << path("M 1 2 L 3 4 5 6") << 1 << QByteArray("m 1 2 l 3 4 l 5 6 ");
    // Each repeat starts from the point before it: (1, 2) + (3, 4) = (4, 6), then + (5, 6) = (9,
    // 12).
    QTest::newRow("l with repeats") << path("M 1 2 l 3 4 5 6") << 1 << QByteArray("m 1 2 l 4 6 l 9 12 ");
    // Repeats of H and V share one "l", unlike those of L, which write it for each point.
    QTest::newRow("H with repeats") << path("M 1 1 H 5 7") << 1 << QByteArray("m 1 1 l 5 1 7 1 ");
    QTest::newRow("h with repeats") << path("M 1 1 h 5 7") << 1 << QByteArray("m 1 1 l 6 1 13 1 ");
    QTest::newRow("V with repeats") << path("M 1 1 V 5 7") << 1 << QByteArray("m 1 1 l 1 5 1 7 ");
    QTest::newRow("v with repeats") << path("M 1 1 v 5 7") << 1 << QByteArray("m 1 1 l 1 6 1 13 ");
    QTest::newRow("C with repeats") << path("M 0 0 C 1 1 2 2 3 3 4 4 5 5 6 6") << 1
                                    << QByteArray("m 0 0 b 1 1 2 2 3 3 b 4 4 5 5 6 6 ");
    QTest::newRow("c with repeats") << path("M 1 1 c 1 1 2 2 3 3 1 1 2 2 3 3") << 1
                                    << QByteArray("m 1 1 b 2 2 3 3 4 4 b 5 5 6 6 7 7 ");
    // The first control point mirrors the previous one about the current point: (2, 1) about (2,
    // 0) gives (2, -1).
    QTest::newRow("S reflects the last control point") << path("M 0 0 C 0 1 2 1 2 0 S 4 -1 4 0") << 1
                                                       << QByteArray("m 0 0 b 0 1 2 1 2 0 b 2 -1 4 -1 4 0 ");
    // After a move there is no control point to mirror, so the current point (0, 0) is used. The
    // repeat mirrors (1, 1) about (2, 0) and gets (3, -1).
    QTest::newRow("s with repeats, first after a move") << path("M 0 0 s 1 1 2 0 1 1 2 0") << 1
                                                        << QByteArray("m 0 0 b 0 0 1 1 2 0 b 3 -1 3 1 4 0 ");
    // ASS has only cubic curves, so both control points lie two thirds of the way from an end to
    // the quadratic one: from (0, 0) to (3, 3) gives (2, 2), from (6, 0) gives (4, 2).
    QTest::newRow("Q with repeats") << path("M 0 0 Q 3 3 6 0 9 3 12 0") << 1
                                    << QByteArray("m 0 0 b 2 2 4 2 6 0 b 8 2 10 2 12 0 ");
    // The mirroring uses the quadratic point, not the cubic ones: (3, 3) about (6, 0) gives (9,
    // -3), and from that (8, -2) and (10, -2). The next repeat mirrors (9, -3) in turn.
    QTest::newRow("T reflects, with repeats") << path("M 0 0 Q 3 3 6 0 T 12 0 18 0") << 1
                                              << QByteArray("m 0 0 b 2 2 4 2 6 0 b 8 -2 10 -2 12 0 b 14 2 16 2 18 0 ");
    QTest::newRow("q and t") << path("M 0 0 q 3 3 6 0 t 6 0") << 1
                             << QByteArray("m 0 0 b 2 2 4 2 6 0 b 8 -2 10 -2 12 0 ");
    // An arc is written as straight pieces. This half circle steps by 25 degrees from its start,
    // which is repeated after the "l", and closes with a shorter step to the exact end point. No
    // space follows the last number.
    QTest::newRow("A") << path("M 0 0 A 10 10 0 0 1 20 0") << 1
                       << QByteArray("m 0 0 l 0 0 0.9 -4.2 3.6 -7.7 7.4 -9.7 11.7 -9.8 15.7 -8.2 18.7 -5 20 -0.9 20 0");
    QTest::newRow("a") << path("M 0 0 a 10 10 0 0 1 20 0") << 1
                       << QByteArray("m 0 0 l 0 0 0.9 -4.2 3.6 -7.7 7.4 -9.7 11.7 -9.8 15.7 -8.2 18.7 -5 20 -0.9 20 0");
    // The sweep flag picks the side of the chord; without it each y changes sign.
    QTest::newRow("A without sweep mirrors") << path("M 0 0 A 10 10 0 0 0 20 0") << 1
                                             << QByteArray("m 0 0 l 0 0 0.9 4.2 3.6 7.7 7.4 9.7 11.7 9.8 15.7 8.2 "
                                                           "18.7 5 20 0.9 20 0");
    // The second arc starts where the first ended, at (20, 0). As arcs end without a space, its
    // "l" follows directly: "20 0l 20 0".
    QTest::newRow("a with a repeat") << path("M 0 0 a 10 10 0 0 1 20 0 10 10 0 0 1 -20 0") << 1
                                     << QByteArray("m 0 0 l 0 0 0.9 -4.2 3.6 -7.7 7.4 -9.7 11.7 -9.8 15.7 -8.2 18.7 -5 "
                                                   "20 -0.9 20 0l 20 0 19.1 4.2 16.4 7.7 12.6 9.7 8.3 9.8 4.3 8.2 "
                                                   "1.3 5 0 0.9 0 0");
    // With equal ends no circle can be determined, so the arc adds nothing to the move.
    QTest::newRow("arc ending where it starts") << path("M 5 5 A 1 1 0 0 1 5 5") << 1 << QByteArray("m 5 5 ");
    // One radius of 0 is enough to turn the arc into a straight line to its end.
    QTest::newRow("arc with a tiny radius") << path("M 0 0 A 0 5 0 0 1 10 0") << 1 << QByteArray("m 0 0 l 10 0 ");
    // z also moves the current point back to (10, 10), so the relative line ends at (10, 15), not
    // (15, 15).
    QTest::newRow("z returns to the start") << path("M 10 10 l 5 0 z l 0 5") << 1
                                            << QByteArray("m 10 10 l 15 10 l 10 15 ");
    // A minus sign begins a new number, so l5-5 reads as 5 and -5: (3, 4) becomes (8, -1).
    QTest::newRow("commas and no spaces") << path("M1,2L3,4l5-5") << 1 << QByteArray("m 1 2 l 3 4 l 8 -1 ");

    // Shapes.
    QTest::newRow("rect") << QByteArray("<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>") << 1
                          << QByteArray("m 1 2 l 4 2 4 6 1 6 ");
    // A missing ry takes the value of rx. Corner control points lie about 0.55 of the radius along
    // the edge: 18 + 2 * 0.55 = 19.1.
    QTest::newRow("rect with rx only")
        << QByteArray("<rect width=\"20\" height=\"10\" rx=\"2\"/>") << 1
        << QByteArray("m 2 0 l 18 0 b 19.1 0 20 0.9 20 2 l 20 8 b 20 9.1 19.1 10 18 10 l 2 10 b 0.9 10 0 9.1 0 8 "
                      "l 0 2 b 0 0.9 0.9 0 2 0 ");
    const QByteArray round10 = "m 5 0 b 7.8 0 10 2.2 10 5 b 10 7.8 7.8 10 5 10 b 2.2 10 0 7.8 0 5 b 0 2.2 2.2 0 5 0 ";
    // A radius of 8 is cut to half the side, 5. The straight edges then have no length and are
    // left out, so the result is a circle of four curves.
    QTest::newRow("rect radii limited to half") << QByteArray("<rect width=\"10\" height=\"10\" rx=\"8\"/>") << 1
                                                << round10;
    // A negative rx counts as not given, so ry supplies both radii and the outline is the same as
    // above.
    QTest::newRow("rect negative rx takes ry") << QByteArray("<rect width=\"10\" height=\"10\" rx=\"-3\" ry=\"5\"/>")
                                               << 1 << round10;
    QTest::newRow("rect of no size") << QByteArray("<rect x=\"3\" y=\"4\"/>") << 1 << QByteArray("m 3 4 l 3 4 ");
    QTest::newRow("circle") << QByteArray("<circle cx=\"50\" cy=\"50\" r=\"10\"/>") << 1
                            << QByteArray("m 50 40 b 55.5 40 60 44.5 60 50 b 60 55.5 55.5 60 50 60 "
                                          "b 44.5 60 40 55.5 40 50 b 40 44.5 44.5 40 50 40 ");
    // The missing radius reads as 0 and gives a line one unit long instead of curves. The px
    // suffix does not disturb the number.
    QTest::newRow("circle of radius 0") << QByteArray("<circle cx=\"5px\" cy=\"5\"/>") << 1
                                        << QByteArray("m 5 5 l 6 5 ");
    QTest::newRow("ellipse") << QByteArray("<ellipse cx=\"10\" cy=\"10\" rx=\"10\" ry=\"5\"/>") << 1
                             << QByteArray("m 10 5 b 15.5 5 20 7.2 20 10 b 20 12.8 15.5 15 10 15 "
                                           "b 4.5 15 0 12.8 0 10 b 0 7.2 4.5 5 10 5 ");
    QTest::newRow("polyline") << QByteArray("<polyline points=\"0,0 10,0 10,10\"/>") << 1
                              << QByteArray("m 0 0 l 10 0 l 10 10 ");
    // No line back to (0, 0) is written, so the result equals the polyline's. A space before the
    // comma is accepted.
    QTest::newRow("polygon is not closed") << QByteArray("<polygon points=\"0 ,0 10,0 10,10\"/>") << 1
                                           << QByteArray("m 0 0 l 10 0 l 10 10 ");
    // A point needs a comma between its numbers, so this list holds none.
    QTest::newRow("polyline without commas draws nothing") << QByteArray("<polyline points=\"0 0 10 0\"/>") << 1
                                                           << QByteArray("");
    QTest::newRow("line of a scaled group") << "<g transform=\"scale(0.5)\"><line" + line11 + "</g>" << 2
                                            << QByteArray("m 0.5 0.5 l 1 1 ");
}

void TestSvgToAss::drawing()
{
    QFETCH(QByteArray, body);
    QFETCH(int, precision);
    QFETCH(QByteArray, expected);
    // A failing element does not change the result, so 0 alone would not prove the drawing; the
    // comparison below does.
    const SvgRun run = convertText(inSvg(body), precision);
    QCOMPARE(run.result, 0);
    QCOMPARE(drawings(run.text), expected);
}

void TestSvgToAss::header_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray l = " x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"/>";
    const QByteArray black = "\\1c&H000000&\\1a&H00&\\3c&H000000&\\3a&H00&\\bord0\\shad0\\pos(0,0)";
    QTest::newRow("fill hex") << "<line fill=\"#FF0000\"" + l
                              << QByteArray("\\1c&H0000FF&\\1a&H00&\\3c&H000000&\\3a&H00&\\bord0\\shad0\\pos(0,0)");
    QTest::newRow("fill keyword in any case") << "<line fill=\"Red\"" + l
                                              << QByteArray("\\1c&H0000FF&\\1a&H00&\\3c&H000000&\\3a&H00&\\bord0\\shad0\\pos(0,0)");
    // The digits are read as the number 0xF00, that is red 00, green 0F, blue 00, rather than
    // doubled into FF0000.
    QTest::newRow("short hex is one number") << "<line fill=\"#f00\"" + l
                                             << QByteArray("\\1c&H000F00&\\1a&H00&\\3c&H000000&\\3a&H00&\\bord0\\shad0\\pos(0,0)");
    // In an attribute, None with a capital is not taken as "no fill" but as an unknown colour,
    // which gives opaque black. In a style, as the next row shows, it does hide the fill.
    QTest::newRow("fill None attribute is a colour") << "<line fill=\"None\"" + l << black;
    QTest::newRow("fill:None in a style")
        << "<line style=\"fill:None\"" + l
        << QByteArray("\\1c&H000000&\\1a&HFF&\\3c&H000000&\\3a&H00&\\bord0\\shad0\\pos(0,0)");
    // The space before the semicolon belongs to the value, and "red " matches no keyword, so the
    // fill falls back to black.
    QTest::newRow("style value keeps its trailing space") << "<line style=\"fill: red ;\"" + l << black;
    QTest::newRow("style without a semicolon")
        << "<line style=\"stroke:blue\"" + l
        << QByteArray("\\1c&H000000&\\1a&H00&\\3c&HFF0000&\\3a&H00&\\bord0\\shad0\\pos(0,0)");
    // What stands before the quote is kept, the blue stroke, while the fill:red after it is not
    // read.
    QTest::newRow("style stops at a quote")
        << "<line style=\"stroke:blue;fill:'x';fill:red\"" + l
        << QByteArray("\\1c&H000000&\\1a&H00&\\3c&HFF0000&\\3a&H00&\\bord0\\shad0\\pos(0,0)");
    // 255 * (1 - 0.5) = 127.5, cut to 127, or 7F.
    QTest::newRow("fill-opacity half") << "<line fill-opacity=\"0.5\"" + l
                                       << QByteArray("\\1c&H000000&\\1a&H7F&\\3c&H000000&\\3a&H00&\\bord0\\shad0\\pos(0,0)");
    // 255 * (1 - 2) = -255, which printed as a 32-bit unsigned number is FFFFFF01.
    QTest::newRow("fill-opacity 2 is not clamped")
        << "<line fill-opacity=\"2\"" + l
        << QByteArray("\\1c&H000000&\\1a&HFFFFFF01&\\3c&H000000&\\3a&H00&\\bord0\\shad0\\pos(0,0)");
    // Attributes and style are combined: colour and width come from the one, the opacity from the
    // other.
    QTest::newRow("stroke, width and opacity")
        << "<line stroke=\"#00ff00\" stroke-width=\"2.5\" style=\"stroke-opacity:0\"" + l
        << QByteArray("\\1c&H000000&\\1a&H00&\\3c&H00FF00&\\3a&HFF&\\bord2.5\\shad0\\pos(0,0)");
    // The child's blue sets the colour, but the alpha FF from the group's none stays, so the fill
    // remains invisible.
    QTest::newRow("group's none is inherited")
        << QByteArray("<g fill=\"none\"><rect fill=\"blue\" width=\"1\" height=\"1\"/></g>")
        << QByteArray("\\1c&HFF0000&\\1a&HFF&\\3c&H000000&\\3a&H00&\\bord0\\shad0\\pos(0,0)");
}

void TestSvgToAss::header()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, expected);
    QCOMPARE(blocks(convertText(inSvg(body)).text), expected);
}

void TestSvgToAss::layersRestartAndNothingOutsideSvg()
{
    // Four lines, of which only the two inside the <svg> may be drawn; the group does not
    // interrupt the layer count.
    const QByteArray svg = smallLine + "<svg>" + smallLine + "<g>" + smallLine + "</g></svg>" + smallLine;
    // The second round shows that the count starts again at 1 and that no state is left over from
    // an earlier conversion.
    for (int round = 0; round < 2; ++round) {
        const SvgRun run = convertText(svg);
        const QList<QByteArray> lines = run.text.split('\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].startsWith("Dialogue: 1,"));
        QVERIFY(lines[1].startsWith("Dialogue: 2,"));
        QCOMPARE(lines[2], QByteArray());
    }
    // Two opening tags and three closing ones: both the nesting and the surplus end are reported,
    // and the line is still drawn once.
    const SvgRun nested = convertText("<svg><svg>" + smallLine + "</svg></svg></svg>");
    QCOMPARE(drawings(nested.text), QByteArray("m 3 3 l 4 4 "));
    QCOMPARE(nested.messages,
             QStringList({"1 nested <svg> element!", "1 excess </svg> element!"}));
}

void TestSvgToAss::brokenPathKeepsWhatWasDrawn()
{
    // The path keeps its points up to the bad command, and the next element is converted as usual.
    // The failure appears only in the messages, not in the result.
    const SvgRun run = convertText(inSvg("<path d=\"M 0 0 L 5 5 X 1\"/>" + smallLine));
    QCOMPARE(run.result, 0);
    QCOMPARE(drawings(run.text), QByteArray("m 0 0 l 5 5 |m 3 3 l 4 4 "));
    QCOMPARE(run.messages, QStringList({"1 parsePath failed at \"X 1\"", "2 svg2ass_inner: Invalid argument"}));

    // A file that cannot be opened gives -1 and no text, unlike a broken element inside a readable
    // file.
    const SvgRun missing = SvgTest::convertPath(QDir::temp().filePath("kestrane-no-such-picture.svg"));
    QCOMPARE(missing.result, -1);
    QCOMPARE(missing.text, QByteArray());
    QCOMPARE(missing.messages.size(), 1);
    QVERIFY(missing.messages[0].endsWith("kestrane-no-such-picture.svg': No such file or directory"));
}

// The message column is a part to look for, and an empty one means that no message may appear. In
// lastDrawing, QByteArray() is null and skips the check, while QByteArray("") demands a line with
// an empty drawing.
void TestSvgToAss::hostile_data()
{
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<bool>("inputIsFifo");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QByteArray>("lastDrawing");

    // Ends only 10 apart on a radius of 1e8 with the large-arc flag ask for almost the whole
    // circle, so the number of points has to be capped.
    const QByteArray bigArc = "<path d=\"M 0 0 A 1e8 1e8 0 1 1 10 0\"/>";
    QTest::newRow("arc radii 1e8 with the large-arc flag")
        << inSvg(bigArc + smallLine) << false << 0 << "1 an arc is drawn with 1000 points" << 2
        << QByteArray("m 3 3 l 4 4 ");
    QTest::newRow("arc radius inf") << inSvg("<path d=\"M 0 0 L 5 5 A inf inf 0 1 1 10 0\"/>") << false << 0
                                    << "2 <path>: a number that is not finite" << 1 << QByteArray("m 0 0 l 5 5 ");
    // 1e300 is still a finite double, but its square is not; the arc must be refused just like one
    // with an infinite radius.
    QTest::newRow("arc radius 1e300") << inSvg("<path d=\"M 0 0 L 5 5 A 1e300 1e300 0 1 1 10 0\"/>") << false << 0
                                      << "2 <path>: a number that is not finite" << 1
                                      << QByteArray("m 0 0 l 5 5 ");
    QTest::newRow("NaN") << inSvg("<path d=\"M 0 0 L 5 5 L NaN 3\"/>") << false << 0
                         << "2 <path>: a number that is not finite" << 1 << QByteArray("m 0 0 l 5 5 ");
    // 1e400 is beyond the largest double, about 1.8e308. The refused rect still leaves its line,
    // hence two lines.
    QTest::newRow("number beyond a double") << inSvg("<rect width=\"1e400\" height=\"5\"/>" + smallLine) << false
                                            << 0 << "2 <rect>: a number that is not finite" << 2
                                            << QByteArray("m 3 3 l 4 4 ");
    // Nothing was drawn before the bad number, so the line stays with an empty drawing.
    QTest::newRow("line end at infinity") << inSvg("<line x1=\"1\" y1=\"1\" x2=\"-Infinity\" y2=\"2\"/>") << false
                                          << 0 << "2 <line>: a number that is not finite" << 1 << QByteArray("");
    // Each scale is finite alone; only their product overflows, so checking the numbers as read
    // would not be enough.
    QTest::newRow("transform overflowing to inf")
        << inSvg("<line transform=\"scale(1e300) scale(1e300)\" x1=\"1\" y1=\"1\" x2=\"2\" y2=\"2\"/>") << false << 0
        << "2 <line>: a number that is not finite" << 1 << QByteArray("");
    // The small line sits far below the depth limit and is left out. The skipped end tags must
    // still be counted, or the last line would not be found back at the outer level and drawn.
    QTest::newRow("10^6 nested g")
        << inSvg(repeated("<g>", 1000000) + smallLine + repeated("</g>", 1000000)
                 + "<line x1=\"7\" y1=\"7\" x2=\"8\" y2=\"8\"/>")
        << false << 0 << "2 elements nested deeper than 1000 levels are left out" << 1 << QByteArray("m 7 7 l 8 8 ");
    // The comment alone reaches the bound and the tags push the file past it. The file is refused
    // as a whole, so not even the line before the comment is written.
    QTest::newRow("file over the bound")
        << inSvg(smallLine + "<!--" + QByteArray(int(SvgToAssLimits::MaxFileBytes), 'x') + "-->") << false << -1
        << "is larger than 16777216 bytes" << 0 << QByteArray();
    // Without its end mark the comment stops at the next ">", the one closing the small line. That
    // line is swallowed and the following one drawn.
    QTest::newRow("unclosed comment") << inSvg("<!-- " + smallLine + "<line x1=\"7\" y1=\"7\" x2=\"8\" y2=\"8\"/>")
                                      << false << 0 << QString() << 1 << QByteArray("m 7 7 l 8 8 ");
    // Looking for the end mark from each opening through the rest of the file would take time
    // growing with the square of their number. The 8 MB stay below the file bound.
    QTest::newRow("unclosed comments by the million")
        << inSvg(smallLine + repeated("<!--", 2000000)) << false << 0 << QString() << 1 << QByteArray("m 3 3 l 4 4 ");
    // Entities are not expanded: here that would multiply the text by 3 * 8 * 5. The rect is drawn
    // even though its fill stays the literal "&red;".
    QTest::newRow("internal entity left as written")
        << QByteArray("<!DOCTYPE svg [<!ENTITY red \"#FF0000\"><!ENTITY a \"&red;&red;&red;&red;&red;\">"
                      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>")
               + inSvg("<text>&b;&b;&b;</text><rect fill=\"&red;\" width=\"1\" height=\"1\"/>")
        << false << 0 << QString() << 1 << QByteArray("m 0 0 l 1 0 1 1 0 1 ");
    // The test puts the path of a real FIFO in place of @FIFO@. If the entity were opened, the
    // conversion would hang instead of failing.
    QTest::newRow("external entity naming a FIFO")
        << QByteArray("<!DOCTYPE svg [<!ENTITY ext SYSTEM \"@FIFO@\">]>") + inSvg("<text>&ext;</text>" + smallLine)
        << false << 0 << QString() << 1 << QByteArray("m 3 3 l 4 4 ");
    QTest::newRow("image naming a FIFO")
        << inSvg("<image href=\"@FIFO@\" xlink:href=\"@FIFO@\" width=\"10\" height=\"10\"/>" + smallLine) << false
        << 0 << QString() << 1 << QByteArray("m 3 3 l 4 4 ");
    // The svg column is unused here, as the FIFO itself is the input.
    QTest::newRow("input that is a FIFO") << QByteArray() << true << -1 << "is not a regular file" << 0
                                          << QByteArray();
    // The output holds corner coordinates, not pixels, so a huge declared size costs nothing.
    QTest::newRow("declared 20000 x 20000")
        << QByteArray("<svg width=\"20000\" height=\"20000\"><rect width=\"20000\" height=\"20000\" fill=\"red\"/></svg>")
        << false << 0 << QString() << 1 << QByteArray("m 0 0 l 20000 0 20000 20000 0 20000 ");
    // Every path below writes about 6.6 MB: four fit within the output bound,
    // the fifth is left out with everything after it.
    const QByteArray arcs = "<path d=\"M 0 0" + repeated(" A 1e8 1e8 0 1 1 10 0 A 1e8 1e8 0 1 1 0 0", 150) + "\"/>";
    // The five lines are the small one and four paths. The closing small line would fit by itself,
    // but conversion has stopped by then.
    QTest::newRow("output over the bound") << inSvg(smallLine + repeated(arcs, 10) + smallLine) << false << 0
                                           << "2 the output would pass 33554432 bytes: conversion stopped after 5 lines"
                                           << 5 << QByteArray();
}

void TestSvgToAss::hostile()
{
    QFETCH(QByteArray, svg);
    QFETCH(bool, inputIsFifo);
    QFETCH(int, result);
    QFETCH(QString, message);
    QFETCH(int, lines);
    QFETCH(QByteArray, lastDrawing);

    QTemporaryDir dir;
    // Opening this FIFO for reading would block for good: nobody writes.
    const QString fifo = dir.filePath("fifo");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The replacement changes svg in place; rows without the placeholder are written as they are.
    const QString path = inputIsFifo
        ? fifo
        : writeTestFile(dir.path(), "hostile.svg", svg.replace("@FIFO@", QFile::encodeName(fifo)));
    // The input is on disk now, so this function's hold on up to 16 MB is given up before the
    // conversion runs.
    svg.clear();
    svg.squeeze();

    const SvgRun run = SvgTest::convertPath(path);
    QCOMPARE(run.result, result);
    // Holds for each row, not only for the one that aims at the output bound.
    QVERIFY(run.text.size() <= SvgToAssLimits::MaxOutputBytes);
    QCOMPARE(run.text.count('\n'), lines);
    if (!lastDrawing.isNull())
        QCOMPARE(drawings(run.text).split('|').last(), lastDrawing);
    if (message.isEmpty())
        QVERIFY2(run.messages.isEmpty(), qPrintable(run.messages.join("; ")));
    else
        QVERIFY2(run.messages.join('\n').contains(message), qPrintable(run.messages.join("; ")));
    // The whole table stays well below what the unbounded arcs, nesting or
    // rasterising would take (gigabytes).
    QVERIFY2(peakMegabytes() < 400, qPrintable(QString::number(peakMegabytes())));
}

void TestSvgToAss::declaredSize_data()
{
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<QSizeF>("size");

    QTest::newRow("plain numbers") << QByteArray("<svg width=\"20000\" height=\"20000\"/>") << QSizeF(20000, 20000);
    // Results are in pixels at 96 to the inch: 1in = 96, and 72pt is one inch as well. The XML
    // declaration and the comment before the root are skipped.
    QTest::newRow("units") << QByteArray("<?xml version=\"1.0\"?><!-- x --><svg width=\"1in\" height=\"72pt\"/>")
                           << QSizeF(96, 96);
    QTest::newRow("px, mm and cm") << QByteArray("<svg width=\"12px\" height=\"25.4mm\"/>") << QSizeF(12, 96);
    // Names match in any case. 2.54cm is one inch, 96, and a pica is 16 pixels, so 2pc = 32.
    QTest::newRow("cm and pc") << QByteArray("<SVG Width=\"2.54cm\" HEIGHT=\"2pc\"/>") << QSizeF(96, 32);
    QTest::newRow("viewBox only") << QByteArray("<svg viewBox=\"0 0 300,150\"><rect/></svg>") << QSizeF(300, 150);
    // A percentage has nothing here to refer to, so the viewBox decides. Its last two numbers are
    // the size; the origin -5 -5 is not added or subtracted.
    QTest::newRow("percentages fall back to the viewBox")
        << QByteArray("<svg width=\"100%\" height=\"100%\" viewBox=\"-5 -5 40 30\"/>") << QSizeF(40, 30);
    // The missing height follows from the aspect: 80 * 30 / 40 = 60.
    QTest::newRow("width and the viewBox's aspect") << QByteArray("<svg width=\"80\" viewBox=\"0 0 40 30\"/>")
                                                    << QSizeF(80, 60);
    // A default QSizeF is invalid and stands for "no size found"; the size of an inner element
    // must not be taken instead.
    QTest::newRow("none") << QByteArray("<svg><rect width=\"5\" height=\"5\"/></svg>") << QSizeF();
    // Only the root element counts, so the <svg> inside the <html> is not looked at.
    QTest::newRow("root is no svg") << QByteArray("<html width=\"5\" height=\"5\"><svg width=\"1\" height=\"1\"/></html>")
                                    << QSizeF();
    QTest::newRow("not finite") << QByteArray("<svg width=\"inf\" height=\"1e999\"/>") << QSizeF();
}

void TestSvgToAss::declaredSize()
{
    QFETCH(QByteArray, svg);
    QFETCH(QSizeF, size);
    QTemporaryDir dir;
    QString error;
    QCOMPARE(svgDeclaredSize(writeTestFile(dir.path(), "size.svg", svg), &error), size);
    // Finding no size is not an error: the message stays empty for those rows too.
    QCOMPARE(error, QString());

    // A FIFO is refused at once instead of blocking the reader.
    const QString fifo = dir.filePath("fifo.svg");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Here the same invalid size comes with a message, which is how a caller can tell a refused
    // file from one without a size.
    QCOMPARE(svgDeclaredSize(fifo, &error), QSizeF());
    QVERIFY(error.endsWith("is not a regular file"));
}

QTEST_GUILESS_MAIN(TestSvgToAss)
#include "tst_svgtoass.moc"
