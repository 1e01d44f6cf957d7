/*
 * Reads an SVG file through svg2ass_read_file, lets nxmlParse pass elements to rootElement until
 * the first one has been seen, and then turns the attribute texts found there into numbers. The
 * two halves share a RootSize, which holds copies of the texts so they can be worked on after
 * parsing. svgLengthInPixels converts width and height, and the viewBox stands in for whichever of
 * them gives no positive length.
 */
#include "Picture/SvgDeclaredSize.h"

#include "Picture/MinimalXmlReader.h"
#include "Picture/SvgToAss.h"

#include <QFile>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace {

struct RootSize
{
    // Stays false when the first element is not svg; the size is then empty and no error text is
    // set.
    bool found = false;
    std::string width;
    std::string height;
    std::string viewBox;
};

bool sameNoCase(const char *a, const char *b)
{
    for (; *a && *b; ++a, ++b) {
        const char x = (*a >= 'A' && *a <= 'Z') ? char(*a - 'A' + 'a') : *a;
        const char y = (*b >= 'A' && *b <= 'Z') ? char(*b - 'A' + 'a') : *b;
        if (x != y)
            return false;
    }
    // Equal only if both ended together: "p" against "px" stops with an x left over.
    return *a == *b;
}

int rootElement(int event, const nxml_node *node, void *user)
{
    if (event != NXML_EVENT_ELEMENT_START
        || (node->type != NXML_TYPE_ELEMENT && node->type != NXML_TYPE_ELEMENT_EMPTY))
        return 0;
    auto *size = static_cast<RootSize *>(user);
    if (sameNoCase(node->name, "svg")) {
        size->found = true;
        for (int i = 0; i < node->attribute_count; ++i) {
            const nxml_attribute &a = node->attributes[i];
            std::string *slot = sameNoCase(a.name, "width")     ? &size->width
                                : sameNoCase(a.name, "height")  ? &size->height
                                : sameNoCase(a.name, "viewBox") ? &size->viewBox
                                                                : nullptr;
            // When an attribute is repeated, the first text that is not empty wins.
            if (slot && slot->empty())
                *slot = a.value;
        }
    }
    // Only the first element matters: stop reading there.
    return 1;
}

const char *skipSeparators(const char *p)
{
    while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r')
        ++p;
    return p;
}

} // namespace

double svgLengthInPixels(const char *text)
{
    const char *p = skipSeparators(text);
    // from_chars accepts a leading minus but not a plus.
    if (*p == '+')
        ++p;
    double v = 0;
    const auto r = std::from_chars(p, p + std::strlen(p), v, std::chars_format::general);
    if (r.ptr == p || r.ec != std::errc() || !std::isfinite(v) || v < 0)
        return -1;
    std::string unit(skipSeparators(r.ptr));
    while (!unit.empty() && (unit.back() == ' ' || unit.back() == '\t'))
        unit.pop_back();
    struct Unit
    {
        const char *name;
        double pixels;
    };
    static const Unit units[] = {{"", 1},          {"px", 1},          {"pt", 96.0 / 72}, {"pc", 16},
                                 {"mm", 96 / 25.4}, {"cm", 96 / 2.54}, {"in", 96}};
    // "72pt" gives 72 * 96 / 72 = 96, while "50%" leaves the unit "%", which matches no entry.
    for (const Unit &u : units) {
        if (sameNoCase(unit.c_str(), u.name))
            return v * u.pixels;
    }
    return -1;
}

QSizeF svgDeclaredSize(const QString &path, QString *error)
{
    std::string buffer;
    std::string reason;
    if (svg2ass_read_file(QFile::encodeName(path).constData(), buffer, reason) != 0) {
        if (error)
            *error = QString::fromUtf8(reason.c_str());
        return QSizeF();
    }
    RootSize root;
    nxmlParse(&buffer[0], rootElement, &root);
    if (!root.found)
        return QSizeF();
    double box[4] = {0, 0, -1, -1};
    bool haveBox = !root.viewBox.empty();
    const char *p = root.viewBox.c_str();
    for (int i = 0; haveBox && i < 4; ++i) {
        p = skipSeparators(p);
        const auto r = std::from_chars(p, p + std::strlen(p), box[i], std::chars_format::general);
        haveBox = r.ptr != p && r.ec == std::errc() && std::isfinite(box[i]);
        p = r.ptr;
    }
    // Both sides of the box serve as divisors below, so neither may be zero.
    haveBox = haveBox && box[2] > 0 && box[3] > 0;
    const double w = root.width.empty() ? -1 : svgLengthInPixels(root.width.c_str());
    const double h = root.height.empty() ? -1 : svgLengthInPixels(root.height.c_str());
    if (w > 0 && h > 0)
        return QSizeF(w, h);
    // The missing side follows the box's proportions: width 200 with viewBox "0 0 100 50" gives
    // 200 by 100.
    if (haveBox && w > 0)
        return QSizeF(w, w * box[3] / box[2]);
    if (haveBox && h > 0)
        return QSizeF(h * box[2] / box[3], h);
    if (haveBox)
        return QSizeF(box[2], box[3]);
    return QSizeF();
}
