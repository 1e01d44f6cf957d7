/*
 * Alternates between two steps over one buffer: the run up to the next '<' is cut off, tidied and
 * reported, then the tag after it is read and reported. The position only moves forward, and
 * terminators go in behind it once the characters they replace have been examined. The names and
 * values in a node point into this buffer, so no text is copied. A callback result other than zero
 * ends the loop at once, and the closing event is then not sent.
 */
#include "Picture/MinimalXmlReader.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isNameStart(char c)
{
    return isLetter(c) || c == '_' || c == ':';
}

bool isNameChar(char c)
{
    // Bytes above 127 are not name characters, so a name ends at the first non-ASCII letter.
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

char *skipSpace(char *p)
{
    while (isSpace(*p))
        ++p;
    return p;
}

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool startsWithNoCase(const char *text, const char *marker)
{
    // A text shorter than the marker stops here too: its terminator matches no marker character,
    // so nothing beyond it is read.
    for (; *marker; ++marker, ++text) {
        if (lower(*text) != lower(*marker))
            return false;
    }
    return true;
}

// Remembers where a search for a text last failed: nothing after that point
// can hold it either (the reader only ever writes terminators behind its
// position), so an unclosed comment or quote repeated many times is not
// searched for to the end again and again.
class Finder
{
public:
    char *find(char *from, const char *needle)
    {
        // Holds for one needle only, since the needle that failed is not remembered; hence one
        // Finder per end marker and per quote character.
        if (m_absentFrom && from >= m_absentFrom)
            return nullptr;
        char *hit = std::strstr(from, needle);
        if (!hit)
            m_absentFrom = from;
        return hit;
    }

private:
    char *m_absentFrom = nullptr;
};

// Drops leading white space, makes every run of it one space and drops a
// trailing one.
void normalise(char *text)
{
    // The write position never passes the read position, so the text can shrink in place: " a \n b
    // " becomes "a b". A gap is written only when another character follows, which drops the
    // trailing one.
    char *out = text;
    bool gap = false;
    for (char *in = skipSpace(text); *in; ++in) {
        if (isSpace(*in)) {
            gap = true;
            continue;
        }
        if (gap)
            *out++ = ' ';
        gap = false;
        *out++ = *in;
    }
    *out = '\0';
}

struct Marker
{
    const char *start;
    const char *end;
    int type;
};

// The index also picks the Finder. No start is a prefix of another, so the order does not matter.
// A DOCTYPE ends at its first '>', even one inside an internal subset.
const Marker markers[] = {
    {"!--", "-->", NXML_TYPE_COMMENT},
    {"![CDATA[", "]]>", NXML_TYPE_CDATA},
    {"?", "?>", NXML_TYPE_PI},
    {"!DOCTYPE", ">", NXML_TYPE_DOCTYPE},
};

constexpr int markerCount = int(sizeof(markers) / sizeof(markers[0]));

} // namespace

int nxmlParse(char *text, nxml_callback callback, void *user)
{
    char emptyName[1] = {'\0'};
    std::vector<nxml_attribute> attributes;
    Finder markerFinders[markerCount];
    Finder quoteFinders[2];
    nxml_node node{NXML_TYPE_NONE, emptyName, nullptr, 0};

    int result = callback(NXML_EVENT_BEGIN, &node, user);
    if (result != 0)
        return result;

    char *p = text;
    for (;;) {
        // Text step.
        char *open = std::strchr(p, '<');
        if (open)
            *open = '\0';
        normalise(p);
        if (*p) {
            node = nxml_node{NXML_TYPE_CONTENT, p, nullptr, 0};
            result = callback(NXML_EVENT_CONTENT, &node, user);
            if (result != 0)
                return result;
        }
        if (!open)
            break;
        p = open + 1;

        // Tag step.
        node = nxml_node{NXML_TYPE_NONE, emptyName, nullptr, 0};
        // Stays negative for a tag that is skipped without an event, such as "</>" or an unclosed
        // comment.
        int type = -1;
        char *nameEnd = nullptr;
        attributes.clear();
        if (isNameStart(*p)) {
            node.name = p;
            while (isNameChar(*p))
                ++p;
            // Only noted here: in "<a>" this is the '>' itself, which the search below still has
            // to find.
            nameEnd = p;
            for (;;) {
                p = skipSpace(p);
                if (!isNameStart(*p))
                    break;
                char *attributeName = p;
                while (isNameChar(*p))
                    ++p;
                char *attributeNameEnd = p;
                p = skipSpace(p);
                // Tested before the name is terminated, because in a="1" the name ends on the '='
                // itself. An attribute without a value ends the list; those already read are kept.
                if (*p != '=')
                    break;
                *attributeNameEnd = '\0';
                p = skipSpace(p + 1);
                if (*p != '"' && *p != '\'')
                    break;
                const char quote[2] = {*p, '\0'};
                char *value = p + 1;
                // Searching for the quote rather than the tag's end lets a value contain '>'.
                char *close = quoteFinders[*p == '"' ? 0 : 1].find(value, quote);
                if (!close)
                    break;
                *close = '\0';
                p = close + 1;
                try {
                    attributes.push_back(nxml_attribute{attributeName, value});
                } catch (const std::bad_alloc &) {
                    break;
                }
            }
            char *gt = std::strchr(p, '>');
            char *stop = gt ? gt : p + std::strlen(p);
            // In <a b="x/"> the closing quote is already a terminator, so the value's slash does
            // not make the element empty.
            type = stop[-1] == '/' ? NXML_TYPE_ELEMENT_EMPTY : NXML_TYPE_ELEMENT;
        } else if (*p == '/') {
            ++p;
            if (isNameChar(*p)) {
                type = NXML_TYPE_ELEMENT_END;
                node.name = p;
                while (isNameChar(*p))
                    ++p;
                nameEnd = p;
                p = skipSpace(p);
            }
        } else {
            for (int i = 0; i < markerCount; ++i) {
                if (!startsWithNoCase(p, markers[i].start))
                    continue;
                node.name = p + std::strlen(markers[i].start);
                char *end = markerFinders[i].find(node.name, markers[i].end);
                if (end) {
                    type = markers[i].type;
                    nameEnd = end;
                    // Leaves the position on the end marker, so that the search below finds its
                    // own '>' and not one within the body.
                    p = end;
                } else {
                    node.name = emptyName;
                }
                break;
            }
        }
        char *gt = std::strchr(p, '>');
        p = gt ? gt + 1 : p + std::strlen(p);
        // Must follow the search for '>': a DOCTYPE's end is that very character.
        if (nameEnd)
            *nameEnd = '\0';

        if (type < 0)
            continue;
        node.type = type;
        if (type == NXML_TYPE_ELEMENT || type == NXML_TYPE_ELEMENT_EMPTY) {
            node.attributes = attributes.data();
            node.attribute_count = int(attributes.size());
        }
        // An opening tag gives a start event, a closing tag an end event, and everything else
        // both, the end event without attributes.
        if (type != NXML_TYPE_ELEMENT_END) {
            result = callback(NXML_EVENT_ELEMENT_START, &node, user);
            node.attributes = nullptr;
            node.attribute_count = 0;
            if (result != 0)
                return result;
        }
        if (type != NXML_TYPE_ELEMENT) {
            result = callback(NXML_EVENT_ELEMENT_END, &node, user);
            if (result != 0)
                return result;
        }
    }

    node = nxml_node{NXML_TYPE_NONE, emptyName, nullptr, 0};
    return callback(NXML_EVENT_END, &node, user);
}
