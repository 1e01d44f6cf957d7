/*
 * Converts an SVG file into ASS drawing lines, one Dialogue event per shape, and hands each to the
 * caller's callback. svg2ass reads the whole file, then nxmlParse drives svg2ass_element_cb: a
 * start element saves the graphics state, applies style and transform, and for a shape opens a
 * line, draws into it and closes it; the end element restores the saved state. The steps share a
 * Conversion reached through the thread-local running, so helpers that call state() work only
 * during svg2ass. Text is added to a line by emitText, which enforces the output bound, and a
 * refused number is signalled by notFinite.
 */
#include "Picture/SvgToAss.h"

#include "Picture/MinimalXmlReader.h"

#include <QCoreApplication>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cctype>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct Vec
{
    double x;
    double y;
};

Vec vec_add(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec vec_sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec vec_scal(Vec a, double k) { return {a.x * k, a.y * k}; }

// The matrix is two rows of three, m[0] to m[2] for x and m[3] to m[5] for y, with the translation
// in m[2] and m[5]. The identity is {1, 0, 0, 0, 1, 0}.
Vec vec_mmul(const double *m, Vec p)
{
    return {m[0] * p.x + m[1] * p.y + m[2], m[3] * p.x + m[4] * p.y + m[5]};
}

// Signed angle from u to v in radians, between -Pi and Pi: acos gives the size and the cross
// product the sign. From (1, 0) to (0, 1) the cross product is 1 and the angle Pi/2; the other way
// round it is -Pi/2.
double vec_ang(Vec u, Vec v)
{
    // Rounding can put the cosine a hair beyond ±1, where acos has no value.
    const double c = (u.x * v.x + u.y * v.y) / (std::hypot(u.x, u.y) * std::hypot(v.x, v.y));
    const double a = std::acos(std::fmax(-1.0, std::fmin(1.0, c)));
    return (u.x * v.y - u.y * v.x < 0) ? -a : a;
}

bool vec_eq(Vec p, Vec q, double eps)
{
    return std::hypot(p.x - q.x, p.y - q.y) <= std::fabs(eps);
}

// (A·B)(p) = A(B(p)).
void mtx_mmul(double *out, const double *a, const double *b)
{
    // The product is built in r first, because callers pass the same array as out and a; writing
    // straight into out would change factors still to be read.
    const double r[6] = {
        a[0] * b[0] + a[1] * b[3], a[0] * b[1] + a[1] * b[4], a[0] * b[2] + a[1] * b[5] + a[2],
        a[3] * b[0] + a[4] * b[3], a[3] * b[1] + a[4] * b[4], a[3] * b[2] + a[4] * b[5] + a[5],
    };
    std::memcpy(out, r, sizeof(r));
}

constexpr double Pi = 3.14159265358979323846;

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// A fixed list of ASCII white space, so the answer does not depend on the locale as that of
// isspace does.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

const char *skipSpace(const char *p)
{
    while (isSpace(*p))
        ++p;
    return p;
}

// Compares without regard to ASCII case; 0 means equal. The loop needs no test of *b: if b ends
// first, its zero byte differs from the character in a and stops the loop.
int stricmp_my(const char *a, const char *b)
{
    for (; *a && lower(*a) == lower(*b); ++a, ++b) {
    }
    return int((unsigned char)lower(*a)) - int((unsigned char)lower(*b));
}

// What a conversion knows besides the graphics state.
struct Conversion
{
    svg2ass_options options;
    // Number of open svg elements. While it is 0, elementStart passes over everything else.
    int svgDepth = 0;
    // Layer of the next Dialogue line. It starts at 1 and beginLine raises it, so it is one more
    // than the number of lines begun.
    int layer = 1;
    bool lineOpen = false;
    // Saved states, one for each open element inside svg up to MaxDepth; current is the state the
    // next shape is drawn with.
    std::vector<svg2ass_context> stack;
    svg2ass_context current;
    int skippedDepth = 0;     // elements open beyond the nesting bound
    std::string line;         // the event line being written
    long long written = 0;    // bytes handed to the callback
    bool outputFull = false;  // the output bound was reached: stop
    bool notFinite = false;   // the current shape met a number that is not finite
    bool arcLimited = false;  // an arc was drawn coarser (said once)
    bool depthSaid = false;
};

// The running conversion of this thread. A plain pointer: a thread-local
// object with a constructor would cost an initialisation check on every use.
thread_local Conversion *running = nullptr;

// Needs a conversion in progress, as running is null outside svg2ass and is not tested here.
// svg2ass_read_file and convColorBGR do not use it, which lets them be called on their own.
Conversion &state()
{
    return *running;
}

// Writes to stderr in every case, and also to the caller's report function when a conversion is
// running and has one. Severity 1 is a warning, 2 and above an error; lower values go out without
// a prefix.
void reportLine(int severity, const char *message)
{
    const char *prefix = severity == 1 ? "WARNING: " : severity >= 2 ? "ERROR: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, message);
    if (running && running->options.report)
        running->options.report(severity, message, running->options.report_user);
}

// The converter's messages reach the user in the editor: they are ours, and
// are said in the user's language where they are made.
QString said(const char *text) // marked with QT_TRANSLATE_NOOP where it is used
{
    return QCoreApplication::translate("SvgToAss", text);
}

void report(int severity, const QString &message)
{
    reportLine(severity, message.toUtf8().constData());
}

// A byte string of the input (a path, a tag name, a piece of a path) as text.
QString input(const char *text, int most = -1)
{
    // The limit counts bytes, not characters, so a cut can fall inside a UTF-8 sequence; fromUtf8
    // then puts a replacement character there.
    const QByteArray bytes(text);
    return QString::fromUtf8(most < 0 ? bytes : bytes.left(most));
}

void setError(std::string &error, const QString &message)
{
    error = message.toUtf8().toStdString();
}

// Reads a number as "%lf" does (white space first, a sign, then the
// number). A number that is not finite, or out of a double's range, is
// refused: it marks the shape and reads as nothing.
bool readDouble(const char *&p, double &value)
{
    const char *q = skipSpace(p);
    bool negative = false;
    if (*q == '+' || *q == '-') {
        negative = *q == '-';
        ++q;
    }
    // from_chars reads a minus itself, so without this test "--5" would pass as 5.
    if (*q == '+' || *q == '-')
        return false;
    double v = 0;
    const auto r = std::from_chars(q, q + std::strlen(q), v, std::chars_format::general);
    if (r.ptr == q)
        return false;
    // from_chars also accepts "inf" and "nan", and reports 1e999 as out of range; all of them end
    // here. As on the other failures, p is left where it was.
    if (r.ec != std::errc() || !std::isfinite(v)) {
        state().notFinite = true;
        return false;
    }
    value = negative ? -v : v;
    p = r.ptr;
    return true;
}

bool readInt(const char *&p, int &value)
{
    const char *q = skipSpace(p);
    const char *digits = q + ((*q == '+' || *q == '-') ? 1 : 0);
    if (*digits < '0' || *digits > '9')
        return false;
    long long v = 0;
    for (; *digits >= '0' && *digits <= '9'; ++digits) {
        // Once v has reached 1000000000, further digits are passed over without being added, so a
        // long run of them cannot overflow v and p still ends up behind the whole number.
        if (v < 1000000000LL)
            v = v * 10 + (*digits - '0');
    }
    value = int(*q == '-' ? -v : v);
    p = digits;
    return true;
}

// Takes one given character after optional white space. On a mismatch p does not move, which lets
// svg2ass_parse_transform try for an optional second argument and go on without it.
bool expect(const char *&p, char c)
{
    const char *q = skipSpace(p);
    if (*q != c)
        return false;
    p = q + 1;
    return true;
}

// The leading number of an attribute text, 0 when there is none; false when
// the number is there but not finite.
bool leadingNumber(const char *text, double &value)
{
    value = 0;
    if (!text)
        return true;
    const char *p = text;
    double v = 0;
    if (readDouble(p, v))
        value = v;
    else if (state().notFinite)
        return false;
    return true;
}

// Appends to the current line, keeping the whole output within its bound.
// (Not named "emit": that is a macro wherever a Qt header comes first.)
int emitText(const char *text, size_t length)
{
    if (state().outputFull)
        return -1;
    // Bytes already handed over, bytes waiting in the line and the new piece are counted together.
    // outputFull stays set for the rest of the conversion, so a shorter piece cannot slip in after
    // a missing one.
    if (state().written + (long long)state().line.size() + (long long)length > SvgToAssLimits::MaxOutputBytes) {
        state().outputFull = true;
        return -1;
    }
    state().line.append(text, length);
    return 0;
}

int emitFormat(const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

int emitFormat(const char *format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // A text that does not fit is refused whole, not cut. beginLine passes only strings and
    // integers here; numbers with decimals go through emitNumber, because vsnprintf follows the
    // locale.
    if (n < 0 || size_t(n) >= sizeof buffer)
        return -1;
    return emitText(buffer, size_t(n));
}

// The number rule: fixed with `precision` decimals, trailing zeros and then
// a trailing point dropped. Written without the C library so the process
// locale cannot change the decimal point.
int emitNumber(double v)
{
    if (!std::isfinite(v)) {
        state().notFinite = true;
        return -1;
    }
    // Room for the longest case: a double near 1.8e308 has 309 digits before the point, and a
    // sign, the point and five decimals bring that to 316.
    char buffer[400];
    const int precision = state().options.precision < 0 ? 0 : state().options.precision > 5 ? 5 : state().options.precision;
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, precision);
    if (r.ec != std::errc())
        return -1;
    char *end = r.ptr;
    // Zeros are dropped only when there is a point. With three decimals 2.500 becomes 2.5 and
    // 3.000 becomes 3, but 100 written with precision 0 must keep its zeros.
    if (std::memchr(buffer, '.', size_t(end - buffer))) {
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
    }
    return emitText(buffer, size_t(end - buffer));
}

int emitPoint(Vec p)
{
    // A finite point can still overflow in the matrix, so the mapped point is tested before any of
    // it is written.
    const Vec q = vec_mmul(state().current.matrix, p);
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) {
        state().notFinite = true;
        return -1;
    }
    int r = emitNumber(q.x);
    r |= emitText(" ", 1);
    r |= emitNumber(q.y);
    return r;
}

// A drawing template: "%v" takes a point and maps it through the matrix,
// "%f" takes one number unmapped, "%%" is "%". Written whole or not at all,
// so a refused number leaves no command letter without its points.
int emitf(const char *pattern, std::initializer_list<double> values)
{
    // The caller must supply two values for each %v and one for each %f, in the order of the
    // pattern. If a piece fails, the line is cut back to this mark.
    const size_t mark = state().line.size();
    auto value = values.begin();
    int result = 0;
    for (const char *p = pattern; *p && result == 0; ++p) {
        if (*p == '%' && p[1] == 'v') {
            const double x = *value++;
            const double y = *value++;
            result = emitPoint({x, y});
            ++p;
        } else if (*p == '%' && p[1] == 'f') {
            result = emitNumber(*value++);
            ++p;
        } else if (*p == '%' && p[1] == '%') {
            result = emitText("%", 1);
            ++p;
        } else {
            // A run of plain characters goes in one piece.
            const char *run = p;
            while (p[1] && p[1] != '%')
                ++p;
            result = emitText(run, size_t(p - run + 1));
        }
    }
    if (result != 0) {
        state().line.resize(mark);
        return -1;
    }
    return 0;
}

// Finds an attribute by name without regard to case; the first match wins. The result is the
// node's own text, not a copy, and null means the attribute is absent.
const char *attribute(const nxml_node *node, const char *name)
{
    for (int i = 0; i < node->attribute_count; ++i) {
        if (stricmp_my(node->attributes[i].name, name) == 0)
            return node->attributes[i].value;
    }
    return nullptr;
}

struct ColourName
{
    const char *name;
    int rgb;
};

const ColourName colourNames[] = {
#include "Picture/SvgColours.inc"
};

// Swaps the red and blue bytes, since ASS writes colours blue first: 0xFF8000 becomes 0x0080FF.
int bgr(int rgb)
{
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// ASS alpha runs the other way from SVG opacity: 1 gives 0 (opaque), 0 gives 255 (invisible), and
// 0.5 gives 127 because 127.5 is cut to an int. A refused number keeps the previous alpha.
int opacityAlpha(const char *text, int previous)
{
    double v = 0;
    if (!leadingNumber(text, v))
        return previous;
    const double a = 255.0 - 255.0 * v;
    // Far outside 0..1 the int would overflow; such a value is refused.
    if (a > 2.0e9 || a < -2.0e9) {
        state().notFinite = true;
        return previous;
    }
    return int(a);
}

// Applies one property to ctx and ignores names it does not know. A "none" is only noted in a
// flag, since an opacity read later would overwrite an alpha set here. An attribute counts as none
// when the word appears anywhere in it, a style property only when it is the whole value.
void applyStyleValue(svg2ass_context &ctx, const char *name, const char *value, bool fromStyle,
                     bool &fillNone, bool &strokeNone)
{
    const bool isFill = stricmp_my(name, "fill") == 0;
    if (isFill || stricmp_my(name, "stroke") == 0) {
        bool none = fromStyle ? stricmp_my(value, "none") == 0 : std::strstr(value, "none") != nullptr;
        bool &flag = isFill ? fillNone : strokeNone;
        if (none) {
            flag = true;
        } else {
            // A colour in the style text cancels a none from the attribute: fill="none" with
            // style="fill:red" ends with the flag cleared and red set.
            if (fromStyle)
                flag = false;
            (isFill ? ctx.fill_colour : ctx.stroke_colour) = convColorBGR(value);
        }
    } else if (stricmp_my(name, "fill-opacity") == 0) {
        ctx.fill_alpha = opacityAlpha(value, ctx.fill_alpha);
    } else if (stricmp_my(name, "stroke-opacity") == 0) {
        ctx.stroke_alpha = opacityAlpha(value, ctx.stroke_alpha);
    } else if (stricmp_my(name, "stroke-width") == 0) {
        double v = 0;
        // An empty value keeps the inherited width; leadingNumber alone would turn it into 0.
        if (*value && leadingNumber(value, v))
            ctx.stroke_width = v;
    }
}

// Merges the element's own style into the inherited state. Attributes come first and the style
// text second, so style wins where both set a property. The walk through the text ends at the
// first piece that is not a name, a colon and a value followed by a semicolon; what was applied up
// to there stays.
void svg2ass_parse_style(const nxml_node *node)
{
    svg2ass_context &ctx = state().current;
    bool fillNone = false;
    bool strokeNone = false;
    for (const char *name : {"fill", "stroke", "fill-opacity", "stroke-opacity", "stroke-width"}) {
        if (const char *value = attribute(node, name))
            applyStyleValue(ctx, name, value, false, fillNone, strokeNone);
    }
    const char *style = attribute(node, "style");
    for (const char *p = style; p && *p;) {
        p = skipSpace(p);
        char name[100];
        char value[100];
        size_t n = 0;
        // At most 99 bytes are taken, which leaves the last one of the array for the terminator.
        // The value below has the same limit.
        while (p[n] && p[n] != ' ' && p[n] != ':' && n < 99)
            ++n;
        if (n == 0)
            break;
        std::memcpy(name, p, n);
        name[n] = '\0';
        p += n;
        while (isSpace(*p))
            ++p;
        if (*p != ':')
            break;
        p = skipSpace(p + 1);
        n = 0;
        while (p[n] && !std::strchr(":;\"'", p[n]) && n < 99)
            ++n;
        if (n == 0)
            break;
        std::memcpy(value, p, n);
        value[n] = '\0';
        p += n;
        applyStyleValue(ctx, name, value, true, fillNone, strokeNone);
        p = skipSpace(p);
        if (*p != ';')
            break;
        ++p;
    }
    // Done last so the order of the properties does not matter: fill="none" with
    // fill-opacity="0.5" first gets alpha 127 and ends at 255, fully transparent.
    if (fillNone)
        ctx.fill_alpha = 255;
    if (strokeNone)
        ctx.stroke_alpha = 255;
}

// Multiplies each listed transform onto the current matrix from the right, so the last one named
// meets the point first. With "translate(10,0) scale(2)" the point (1, 0) is scaled to (2, 0) and
// then moved to (12, 0). If a transform is unknown or its arguments cannot be read, p stays at the
// opening bracket, the next round finds an empty name there, and the rest of the list is dropped.
void svg2ass_parse_transform(const nxml_node *node)
{
    const char *text = attribute(node, "transform");
    const char *p = text;
    while (p && *p) {
        p = skipSpace(p);
        size_t n = 0;
        while (p[n] && p[n] != ' ' && p[n] != '(' && n < 99)
            ++n;
        if (n == 0)
            break;
        char name[100];
        std::memcpy(name, p, n);
        name[n] = '\0';
        p += n;

        double t[6] = {1, 0, 0, 0, 1, 0};
        bool read = false;
        const char *q = p;
        double a = 0;
        if (!stricmp_my(name, "matrix")) {
            double v[6];
            read = expect(q, '(') && readDouble(q, v[0]);
            for (int i = 1; read && i < 6; ++i)
                read = expect(q, ',') && readDouble(q, v[i]);
            if (read) {
                // SVG gives the six values column by column, while the matrix here is stored by
                // rows: matrix(1,0,0,1,5,6) becomes {1, 0, 5, 0, 1, 6}.
                const double m[6] = {v[0], v[2], v[4], v[1], v[3], v[5]};
                std::memcpy(t, m, sizeof m);
            }
        } else if (expect(q, '(') && readDouble(q, a)) {
            read = true;
            double b = 0;
            // Reads ahead for the optional arguments; q follows only when they belong to the
            // transform that was named.
            const char *more = q;
            const bool second = expect(more, ',') && readDouble(more, b);
            if (!stricmp_my(name, "translate")) {
                t[2] = a;
                t[5] = second ? b : 0;
            } else if (!stricmp_my(name, "scale")) {
                t[0] = a;
                t[4] = second ? b : a;
            } else if (!stricmp_my(name, "rotate")) {
                const double r = a * Pi / 180;
                double c = 0;
                const bool centre = second && expect(more, ',') && readDouble(more, c);
                const double rot[6] = {std::cos(r), -std::sin(r), 0, std::sin(r), std::cos(r), 0};
                if (centre) {
                    // A rotation about (b, c) moves that point to the origin, turns, and moves
                    // back. For rotate(90,10,20) the point (11, 20) becomes (1, 0), then (0, 1),
                    // then (10, 21).
                    const double in[6] = {1, 0, b, 0, 1, c};
                    const double out[6] = {1, 0, -b, 0, 1, -c};
                    mtx_mmul(t, in, rot);
                    mtx_mmul(t, t, out);
                } else {
                    std::memcpy(t, rot, sizeof rot);
                }
                if (centre)
                    q = more;
            } else if (!stricmp_my(name, "skewX")) {
                t[1] = std::tan(a * Pi / 180);
            } else if (!stricmp_my(name, "skewY")) {
                t[3] = std::tan(a * Pi / 180);
            } else {
                read = false;
            }
            if (read && second && (!stricmp_my(name, "translate") || !stricmp_my(name, "scale")))
                q = more;
        }
        if (read) {
            mtx_mmul(state().current.matrix, state().current.matrix, t);
            p = q;
        }
        while (*p == ' ' || (*p >= '0' && *p <= '9') || *p == '.' || *p == ')')
            ++p;
    }
}

// Opens the event line of a shape. Colours, alphas and outline width are written here from the
// current state, so svg2ass_parse_style must have run before. Does nothing when a line is already
// open.
void beginLine()
{
    if (state().lineOpen)
        return;
    const svg2ass_context &c = state().current;
    const svg2ass_options &o = state().options;
    state().line.clear();
    emitFormat("Dialogue: %d,%s,%s,%s,%s,0,0,0,,", state().layer, o.start_time, o.end_time, "Default", "");
    // \1c and \1a set the fill, \3c and \3a the outline, all in hexadecimal. \an7 anchors the
    // drawing at its top left, and \p1 below switches to drawing mode, which endLine leaves again
    // with \p0.
    emitFormat("{\\an7\\fscx%d\\fscy%d\\1c&H%06X&\\1a&H%02X&\\3c&H%06X&\\3a&H%02X&", o.scale_x, o.scale_y,
               unsigned(c.fill_colour), unsigned(c.fill_alpha), unsigned(c.stroke_colour),
               unsigned(c.stroke_alpha));
    emitf("\\bord%f\\shad0\\pos(%f,%f)\\p1}", {c.stroke_width, o.pos_x, o.pos_y});
    state().lineOpen = true;
    // A higher layer is drawn above a lower one, so shapes cover each other in the order of the
    // file.
    ++state().layer;
}

// Draws clockwise from the left end of the top edge, with each corner as one Bezier curve. Radii
// larger than half a side are cut to that half. svg2ass_emit_ellipse builds on this: when the
// radii are exactly half the sides, the straight edges vanish and four curves remain.
int svg2ass_emit_rect(double x, double y, double w, double h, double rx, double ry)
{
    const double eps = 0.001;
    if (w / 2 < rx)
        rx = w / 2;
    if (h / 2 < ry)
        ry = h / 2;
    if (rx < eps && ry < eps) {
        if (w < eps && h < eps)
            return emitf("m %v l %v ", {x, y, x + 0.001, y});
        return emitf("m %v l %v %v %v ", {x, y, x + w, y, x + w, y + h, x, y + h});
    }
    // Control points lie k times the radius from the ends of a straight edge. For a 10 by 10
    // square at (0, 0) with radii of 2, the first corner runs from (8, 0) by way of (9.104, 0) and
    // (10, 0.896) to (10, 2).
    const double k = 0.551915024494;
    const double kx = k * rx;
    const double ky = k * ry;
    int r = 0;
    Vec p{x + rx, y};
    // emitf returns 0 or -1, so the sum is 0 only when every piece was written.
    r += emitf("m %v ", {p.x, p.y});
    if (w - 2 * rx > eps) {
        p = {x + w - rx, y};
        r += emitf("l %v ", {p.x, p.y});
    }
    Vec q = vec_add(p, {rx, ry});
    r += emitf("b %v %v %v ", {p.x + kx, p.y, q.x, q.y - ky, q.x, q.y});
    p = q;
    if (h - 2 * ry > eps) {
        p = {x + w, y + h - ry};
        r += emitf("l %v ", {p.x, p.y});
    }
    q = vec_add(p, {-rx, ry});
    r += emitf("b %v %v %v ", {p.x, p.y + ky, q.x + kx, q.y, q.x, q.y});
    p = q;
    if (w - 2 * rx > eps) {
        p = {x + rx, y + h};
        r += emitf("l %v ", {p.x, p.y});
    }
    q = vec_add(p, {-rx, -ry});
    r += emitf("b %v %v %v ", {p.x - kx, p.y, q.x, q.y + ky, q.x, q.y});
    p = q;
    if (h - 2 * ry > eps) {
        p = {x, y + ry};
        r += emitf("l %v ", {p.x, p.y});
    }
    q = vec_add(p, {rx, -ry});
    r += emitf("b %v %v %v ", {p.x, p.y - ky, q.x - kx, q.y, q.x, q.y});
    return r;
}

int svg2ass_emit_ellipse(double cx, double cy, double rx, double ry)
{
    if (rx < 0.001 && ry < 0.001)
        return emitf("m %v l %v ", {cx, cy, cx + 1, cy});
    return svg2ass_emit_rect(cx - rx, cy - ry, 2 * rx, 2 * ry, rx, ry);
}

// Draws an elliptical arc from p to e as a run of line points, since ASS drawings have no arc
// command. The centre is worked out in a frame turned by the rotation, with its origin halfway
// between p and e; the points then start at angle theta1 and run over delta.
int emitArc(Vec p, double rx, double ry, double rotation, int largeArc, int sweep, Vec e)
{
    // Equal ends draw nothing. Ends at most 0.001 apart, or a radius near zero, give a straight
    // line, which also keeps the divisions below from meeting zero.
    if (e.x == p.x && e.y == p.y)
        return 0;
    if (rx < 0.001 || ry < 0.001 || vec_eq(p, e, 0.001))
        return emitf("l %v ", {e.x, e.y});
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    const double phi = std::fmod(rotation, 360.0) * Pi / 180;
    const double cp = std::cos(phi);
    const double sp = std::sin(phi);
    const Vec d = vec_scal(vec_sub(p, e), 0.5);
    const double x1 = cp * d.x + sp * d.y;
    const double y1 = -sp * d.x + cp * d.y;
    const double rx2 = rx * rx;
    const double ry2 = ry * ry;
    // The absolute value keeps the root defined when rounding puts the difference below zero. From
    // (0, 0) to (10, 0) with radii of 5 the numerator is 625 - 625 = 0, so coef is 0 and the
    // centre is (5, 0).
    double coef = std::sqrt(std::fabs((rx2 * ry2 - rx2 * y1 * y1 - ry2 * x1 * x1) / (rx2 * y1 * y1 + ry2 * x1 * x1)));
    // In general two ellipses of this size pass through both ends, with centres on opposite sides
    // of the halfway point; the sign of coef chooses between them.
    if ((largeArc != 0) == (sweep != 0))
        coef = -coef;
    const double cx1 = coef * (rx * y1 / ry);
    const double cy1 = coef * (-ry * x1 / rx);
    const Vec c = vec_add({cp * cx1 - sp * cy1, sp * cx1 + cp * cy1}, vec_scal(vec_add(p, e), 0.5));
    const Vec u{(x1 - cx1) / rx, (y1 - cy1) / ry};
    const Vec v{(-x1 - cx1) / rx, (-y1 - cy1) / ry};
    const double theta1 = vec_ang({1, 0}, u);
    double delta = vec_ang(u, v);
    // Radii too large for doubles make the centre formulas overflow; such an
    // arc is refused rather than drawn from NaN.
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(theta1) || !std::isfinite(delta)) {
        state().notFinite = true;
        return -1;
    }
    if (emitText("l ", 2) != 0)
        return -1;
    // The angle between points shrinks as the radii grow. Radii of 5 give Pi / 3.6, or 50 degrees:
    // a half circle gets points at 0, 50, 100 and 150 degrees from its start, and then the end
    // point.
    double step = Pi / ((rx + ry) * 0.36);
    // vec_ang yields at most half a turn either way, so delta is shifted by a full turn when its
    // sign does not match the sweep: -90 degrees becomes 270 when sweep is set.
    if (sweep) {
        if (delta < 0)
            delta += 2 * Pi;
    } else if (delta > 0) {
        delta -= 2 * Pi;
    }
    // The finer the step, the more points; past the bound the arc is drawn
    // with the bound's number of points instead.
    if (std::fabs(delta) / step > SvgToAssLimits::MaxArcPoints) {
        step = std::fabs(delta) / SvgToAssLimits::MaxArcPoints;
        if (!state().arcLimited) {
            state().arcLimited = true;
            report(1,
                   said(QT_TRANSLATE_NOOP("SvgToAss", "an arc is drawn with %1 points, fewer than its radii ask for"))
                          .arg(SvgToAssLimits::MaxArcPoints));
        }
    }
    const double direction = delta < 0 ? -1 : 1;
    if (delta != 0) {
        // The count ends the loop even if rounding leaves t just short of delta at the last step.
        for (int i = 0; i <= SvgToAssLimits::MaxArcPoints; ++i) {
            const double t = direction * i * step;
            if (i > 0 && (direction > 0 ? t >= delta : t <= delta))
                break;
            const double a = rx * std::cos(theta1 + t);
            const double b = ry * std::sin(theta1 + t);
            const Vec q = vec_add(c, {cp * a - sp * b, sp * a + cp * b});
            if (emitf("%v ", {q.x, q.y}) != 0)
                return -1;
        }
    }
    return emitf("%v", {e.x, e.y});
}

// One group of numbers of a path command: 'n' a number, 'i' an integer
// (the arc flags). All or nothing; white space after it is skipped.
bool readGroup(const char *&p, const char *kinds, double *out)
{
    const char *q = p;
    for (int i = 0; kinds[i]; ++i) {
        if (kinds[i] == 'i') {
            int v = 0;
            if (!readInt(q, v))
                return false;
            out[i] = v;
        } else if (!readDouble(q, out[i])) {
            return false;
        }
    }
    // p moves only here, so after a failure the caller can read the same text as the next command.
    p = skipSpace(q);
    return true;
}

// Lists the numbers a command takes, in the form readGroup wants. The empty list of z is a valid
// command without numbers, while null means that the letter is no command.
const char *groupKinds(char command)
{
    switch (lower(command)) {
    case 'm': case 'l': case 't': return "nn";
    case 'z': return "";
    case 'h': case 'v': return "n";
    case 'c': return "nnnnnn";
    case 's': case 'q': return "nnnn";
    case 'a': return "nnniinn";
    default: return nullptr;
    }
}

// Translates path data command by command. p is the current point, s the start of the subpath, and
// cc and qc the last control points of a cubic and a quadratic curve. A command that is not the
// matching kind of curve sets cc or qc to p, so an s or t after it uses p itself as its first
// control point. What was drawn before an error stays in the line.
int svg2ass_parse_path(const char *d)
{
    if (!d || !*d)
        return 0;
    // Commas become spaces in a copy, so the skipping of white space in readDouble and readInt
    // handles both separators.
    std::string copy(d);
    for (char &c : copy) {
        if (c == ',')
            c = ' ';
    }
    Vec p{0, 0};
    Vec s{0, 0};
    Vec cc{0, 0};
    Vec qc{0, 0};
    const char *pos = copy.c_str();
    for (;;) {
        const char *at = pos;
        pos = skipSpace(pos);
        if (!*pos)
            return 0;
        const char command = *pos;
        const char *kinds = groupKinds(command);
        double v[7];
        const char *q = skipSpace(pos + 1);
        // The first group must be complete. A number left over from a broken later group also ends
        // here, as it is no command letter.
        if (!kinds || !readGroup(q, kinds, v)) {
            report(1, said(QT_TRANSLATE_NOOP("SvgToAss", "parsePath failed at \"%1\"")).arg(input(at, 120)));
            errno = EINVAL;
            return -1;
        }
        pos = q;
        const bool relative = command >= 'a' && command <= 'z';
        const char kind = lower(command);
        bool first = true;
        do {
            // Taken anew for each group, so relative groups build on each other: "l 1 0 1 0" from
            // (0, 0) draws to (1, 0) and then to (2, 0).
            const Vec base = relative ? p : Vec{0, 0};
            int r = 0;
            switch (kind) {
            case 'm':
            case 'l': {
                const Vec e = vec_add(base, {v[0], v[1]});
                // Further pairs after a move are lines: "m 1 1 2 0" writes a move to (1, 1) and a
                // line to (3, 1).
                r = emitf(kind == 'm' && first ? "m %v " : "l %v ", {e.x, e.y});
                if (kind == 'm' && first)
                    s = e;
                p = e;
                cc = qc = p;
                break;
            }
            // Writes nothing, since the renderer closes the shapes of a drawing itself. It only
            // returns to the start of the subpath, from which a following relative command counts.
            case 'z':
                p = s;
                cc = qc = p;
                break;
            case 'h':
            case 'v': {
                const Vec e = kind == 'h' ? Vec{v[0] + (relative ? p.x : 0), p.y}
                                          : Vec{p.x, v[0] + (relative ? p.y : 0)};
                // One l serves the whole run of numbers; later groups add only their points.
                if (first)
                    r = emitText("l ", 2);
                r |= emitf("%v ", {e.x, e.y});
                p = e;
                cc = qc = p;
                break;
            }
            case 'c':
            case 's': {
                Vec c1;
                Vec c2;
                Vec e;
                if (kind == 'c') {
                    c1 = vec_add(base, {v[0], v[1]});
                    c2 = vec_add(base, {v[2], v[3]});
                    e = vec_add(base, {v[4], v[5]});
                } else {
                    // The previous control point is mirrored through p: p at (10, 0) and cc at (8,
                    // 2) give (12, -2).
                    c1 = vec_sub(vec_scal(p, 2), cc);
                    c2 = vec_add(base, {v[0], v[1]});
                    e = vec_add(base, {v[2], v[3]});
                }
                r = emitf("b %v %v %v ", {c1.x, c1.y, c2.x, c2.y, e.x, e.y});
                p = e;
                cc = c2;
                qc = p;
                break;
            }
            case 'q':
            case 't': {
                const Vec c = kind == 'q' ? vec_add(base, {v[0], v[1]}) : vec_sub(vec_scal(p, 2), qc);
                const Vec e = kind == 'q' ? vec_add(base, {v[2], v[3]}) : vec_add(base, {v[0], v[1]});
                // A quadratic curve is written as the equal cubic, whose control points lie two
                // thirds of the way from each end to c. From (0, 0) by way of (3, 3) to (6, 0)
                // they are (2, 2) and (4, 2).
                const Vec c1 = vec_add(vec_scal(p, 1.0 / 3), vec_scal(c, 2.0 / 3));
                const Vec c2 = vec_add(vec_scal(c, 2.0 / 3), vec_scal(e, 1.0 / 3));
                r = emitf("b %v %v %v ", {c1.x, c1.y, c2.x, c2.y, e.x, e.y});
                p = e;
                // Keeps the quadratic control point and not c2, because a following t has to
                // mirror that one. A chain of t commands works the same way, each mirroring the
                // point its predecessor computed.
                qc = c;
                cc = p;
                break;
            }
            case 'a': {
                const Vec e = vec_add(base, {v[5], v[6]});
                r = emitArc(p, v[0], v[1], v[2], int(v[3]), int(v[4]), e);
                p = e;
                cc = qc = p;
                break;
            }
            default:
                break;
            }
            // Drawing fails only on a refused number or a full output. elementStart and endLine
            // report those, so nothing is said here.
            if (r != 0)
                return -1;
            // Reading an empty list succeeds without moving on, so the test of *kinds below is
            // what stops z from repeating for ever.
            first = false;
        } while (*kinds && readGroup(pos, kinds, v));
    }
}

// Rewrites the point list as path data for svg2ass_parse_path: "0,0 10,0 10,10" becomes "M 0,0 L
// 10,0 10,10". The first pair is read only to find where it ends; its text is copied unchanged.
int emitPolyline(const char *points)
{
    if (!points || !*points)
        return -1;
    const char *p = points;
    double x = 0;
    double y = 0;
    if (!readDouble(p, x) || !expect(p, ',') || !readDouble(p, y))
        return -1;
    p = skipSpace(p);
    std::string d = "M ";
    d.append(points, size_t(p - points));
    d += "L ";
    d += p;
    return svg2ass_parse_path(d.c_str());
}

double numberAttribute(const nxml_node *node, const char *name)
{
    double v = 0;
    leadingNumber(attribute(node, name), v);
    return v;
}

// Expects a name that isShape accepts: whatever is not tested for by name is drawn as a point
// list, which covers polyline and polygon. For shapes made of single numbers, one refused number
// leaves the whole shape undrawn, even if it was met earlier in the style or transform.
int emitShape(const char *name, const nxml_node *node)
{
    auto num = [node](const char *n) { return numberAttribute(node, n); };
    int r = 0;
    if (!stricmp_my(name, "line")) {
        const double x1 = num("x1"), y1 = num("y1"), x2 = num("x2"), y2 = num("y2");
        r = state().notFinite ? -1 : emitf("m %v l %v ", {x1, y1, x2, y2});
    } else if (!stricmp_my(name, "rect")) {
        double rx = std::fmax(0, num("rx"));
        double ry = std::fmax(0, num("ry"));
        // A radius that is missing or 0 takes the value of the other, so rx="3" alone gives
        // corners of 3 by 3.
        if (rx == 0)
            rx = ry;
        if (ry == 0)
            ry = rx;
        const double x = num("x"), y = num("y"), w = num("width"), h = num("height");
        r = state().notFinite ? -1 : svg2ass_emit_rect(x, y, w, h, rx, ry);
    } else if (!stricmp_my(name, "circle")) {
        const double cx = num("cx"), cy = num("cy"), rr = num("r");
        r = state().notFinite ? -1 : svg2ass_emit_ellipse(cx, cy, rr, rr);
    } else if (!stricmp_my(name, "ellipse")) {
        const double cx = num("cx"), cy = num("cy"), rx = num("rx"), ry = num("ry");
        r = state().notFinite ? -1 : svg2ass_emit_ellipse(cx, cy, rx, ry);
    } else if (!stricmp_my(name, "path")) {
        r = svg2ass_parse_path(attribute(node, "d"));
    } else {
        r = emitPolyline(attribute(node, "points"));
        // elementStart puts the text of errno into its message, so errno is set here unless the
        // failure is one that has a message of its own.
        if (r != 0 && !state().notFinite && !state().outputFull)
            errno = EINVAL;
    }
    return r;
}

bool isShape(const char *name)
{
    for (const char *shape : {"line", "rect", "circle", "ellipse", "path", "polyline", "polygon"}) {
        if (!stricmp_my(name, shape))
            return true;
    }
    return false;
}

// Hands the finished line to the caller; false once the output is full.
bool endLine()
{
    if (!state().lineOpen)
        return true;
    state().lineOpen = false;
    if (state().outputFull || emitText("{\\p0}\n", 6) != 0) {
        // layer starts at 1 and already counts the unfinished line: when the third line fails,
        // layer is 4 and 4 - 2 = 2 lines were finished.
        report(2,
               said(QT_TRANSLATE_NOOP("SvgToAss", "the output would pass %1 bytes: conversion stopped after %2 lines"))
                      .arg(SvgToAssLimits::MaxOutputBytes)
                      .arg(state().layer - 2));
        state().line.clear();
        return false;
    }
    // The bytes pass from line to written, and the line is emptied below. emitText adds the two,
    // so both steps are needed to count each byte once. The callback sees the text only during the
    // call, because the buffer is used again.
    state().written += (long long)state().line.size();
    if (state().options.callback)
        state().options.callback(state().line.c_str());
    state().line.clear();
    return true;
}

// Handles a start element; a result of 1 ends the parsing. Each element inside svg saves the state
// before its own style and transform are applied, so that elementEnd can undo them for the
// siblings that follow.
int elementStart(const nxml_node *node)
{
    const char *name = node->name;
    // Beyond the bound, elements are only counted, and elementEnd counts them back, so the two
    // stay in step. This comes before the svg test because a skipped svg must not change svgDepth,
    // here or at its end.
    if (state().skippedDepth > 0 || (int)state().stack.size() >= SvgToAssLimits::MaxDepth) {
        ++state().skippedDepth;
        if (!state().depthSaid) {
            state().depthSaid = true;
            report(2, said(QT_TRANSLATE_NOOP("SvgToAss", "elements nested deeper than %1 levels are left out"))
                          .arg(SvgToAssLimits::MaxDepth));
        }
        return 0;
    }
    if (!stricmp_my(name, "svg")) {
        if (state().svgDepth != 0)
            report(1, said(QT_TRANSLATE_NOOP("SvgToAss", "nested <svg> element!")));
        ++state().svgDepth;
    }
    // Tested after the count is raised, so the outermost svg is itself treated as inside and gets
    // its state saved.
    if (state().svgDepth == 0)
        return 0;
    try {
        state().stack.push_back(state().current);
    } catch (const std::bad_alloc &) {
        report(2, said(QT_TRANSLATE_NOOP("SvgToAss", "context stack push: %1")).arg(input(std::strerror(ENOMEM))));
        return 1;
    }
    int r = 0;
    // The flag belongs to one element; left over from an earlier one, it would keep this shape
    // from being drawn.
    state().notFinite = false;
    if (!stricmp_my(name, "svg") || !stricmp_my(name, "g")) {
        svg2ass_parse_style(node);
        svg2ass_parse_transform(node);
    } else if (isShape(name)) {
        svg2ass_parse_style(node);
        svg2ass_parse_transform(node);
        beginLine();
        r = emitShape(name, node);
    }
    // Remembered because the flag is cleared before the last test below, which must not report the
    // same shape a second time with an unrelated errno.
    const bool refused = state().notFinite;
    if (refused) {
        report(2, said(QT_TRANSLATE_NOOP("SvgToAss",
                                         "<%1>: a number that is not finite, or too large to draw, is refused"))
                      .arg(input(name, 40)));
        state().notFinite = false;
    }
    // For svg and g no line is open and endLine simply returns true. A false means the output is
    // full, and the conversion ends here.
    if (!endLine())
        return 1;
    if (r != 0 && !refused)
        report(2, said(QT_TRANSLATE_NOOP("SvgToAss", "svg2ass_inner: %1")).arg(input(std::strerror(errno))));
    return 0;
}

// Undoes elementStart in the same order. Skipped elements come off first, as they touched neither
// svgDepth nor the stack. Restoring the saved copy takes back style and transform in one step.
void elementEnd(const nxml_node *node)
{
    if (state().skippedDepth > 0) {
        --state().skippedDepth;
        return;
    }
    if (!stricmp_my(node->name, "svg")) {
        if (state().svgDepth == 0)
            report(1, said(QT_TRANSLATE_NOOP("SvgToAss", "excess </svg> element!")));
        --state().svgDepth;
    }
    if (!state().stack.empty()) {
        state().current = state().stack.back();
        state().stack.pop_back();
    }
}

// Lets only element nodes through to the two handlers; other kinds of node are passed over and
// parsing goes on.
int svg2ass_element_cb(int event, const nxml_node *node, void *)
{
    if (node->type != NXML_TYPE_ELEMENT && node->type != NXML_TYPE_ELEMENT_EMPTY
        && node->type != NXML_TYPE_ELEMENT_END)
        return 0;
    if (event == NXML_EVENT_ELEMENT_START)
        return elementStart(node);
    if (event == NXML_EVENT_ELEMENT_END)
        elementEnd(node);
    return 0;
}

} // namespace

void svg2ass_report(int severity, const char *format, ...)
{
    char message[1024];
    va_list args;
    va_start(args, format);
    // A message longer than 1023 bytes is cut here, whereas emitFormat refuses a text that does
    // not fit.
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    reportLine(severity, message);
}

// Returns the colour with blue in the high byte, ready for the override tags. After # the
// hexadecimal digits are read up to the first other character, so "#ff8000" gives 0x0080FF. Null
// and unknown names give 0, which is black.
int convColorBGR(const char *text)
{
    if (!text)
        return 0;
    if (*text == '#') {
        unsigned long long v = 0;
        for (const char *p = text + 1; std::isxdigit((unsigned char)*p); ++p) {
            const char c = lower(*p);
            // The mask holds v to 32 bits however many digits follow; the low 24 bits are the ones
            // used.
            v = ((v << 4) | unsigned(c <= '9' ? c - '0' : c - 'a' + 10)) & 0xFFFFFFFFULL;
        }
        return bgr(int(v & 0xFFFFFF));
    }
    for (const ColourName &c : colourNames) {
        if (!stricmp_my(text, c.name))
            return bgr(c.rgb);
    }
    return 0;
}

// Returns 0 when the whole file is in buffer, -1 when it cannot be opened or is refused, and -2
// when a read fails; svg2ass chooses its messages by this. After a failure buffer may hold old
// text or part of the file, so use it only on 0.
int svg2ass_read_file(const char *inputPath, std::string &buffer, std::string &error)
{
    const QString path = input(inputPath);
    // Opened without blocking: a FIFO with no writer would otherwise hold
    // the caller here for good.
    const int fd = ::open(inputPath, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        setError(error, said(QT_TRANSLATE_NOOP("SvgToAss", "fopen '%1': %2")).arg(path, input(std::strerror(errno))));
        return -1;
    }
    struct stat info;
    // Asks about the open descriptor and not the path, so the answer concerns the very file that
    // is read below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        setError(error, said(QT_TRANSLATE_NOOP("SvgToAss", "'%1' is not a regular file")).arg(path));
        ::close(fd);
        return -1;
    }
    if (info.st_size > SvgToAssLimits::MaxFileBytes) {
        setError(error, said(QT_TRANSLATE_NOOP("SvgToAss", "'%1' is larger than %2 bytes"))
                            .arg(path)
                            .arg(SvgToAssLimits::MaxFileBytes));
        ::close(fd);
        return -1;
    }
    buffer.clear();
    char chunk[4000];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A signal can interrupt a read before any byte has arrived; that is no failure, and the
        // read is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // errno is turned into text before the descriptor is closed, since close may change
            // it.
            setError(error, said(QT_TRANSLATE_NOOP("SvgToAss", "getFile: %1")).arg(input(std::strerror(errno))));
            ::close(fd);
            return -2;
        }
        if (n == 0)
            break;
        // The file may grow while it is read.
        if ((long long)(buffer.size() + size_t(n)) > SvgToAssLimits::MaxFileBytes) {
            setError(error, said(QT_TRANSLATE_NOOP("SvgToAss", "'%1' is larger than %2 bytes"))
                            .arg(path)
                            .arg(SvgToAssLimits::MaxFileBytes));
            ::close(fd);
            return -1;
        }
        buffer.append(chunk, size_t(n));
    }
    ::close(fd);
    return 0;
}

// Runs one conversion and returns 0, or -1 when the file could not be read. Trouble found while
// converting is told through the report function and does not change the result. Null options
// return 0 with nothing done.
int svg2ass(const char *inputPath, svg2ass_options *options)
{
    if (!options)
        return 0;
    Conversion conversion;
    conversion.options = *options;
    // Put back at the end, so a callback may run another svg2ass on the same thread and the outer
    // conversion then goes on. It also keeps running from pointing at conversion, a local object,
    // after the return.
    Conversion *outer = running;
    running = &conversion;

    std::string buffer;
    std::string error;
    int result = 0;
    const int read = svg2ass_read_file(inputPath, buffer, error);
    if (read != 0) {
        // running is already set at this point, so these messages reach the report function in the
        // options as well as stderr.
        if (read == -2) {
            reportLine(1, error.c_str());
            report(2, said(QT_TRANSLATE_NOOP("SvgToAss", "parsing file '%1'")).arg(input(inputPath)));
        } else {
            reportLine(2, error.c_str());
        }
        result = -1;
    } else {
        nxmlParse(&buffer[0], svg2ass_element_cb, nullptr);
    }
    running = outer;
    return result;
}
