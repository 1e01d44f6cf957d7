#pragma once

// A small, non-validating XML reader that walks one NUL-terminated text in
// place. It cuts the text into runs and tags by writing terminators into it
// and hands each item to a callback. It decodes no entity or character
// reference (they stay as written), fetches nothing from outside, checks no
// nesting and keeps no state outside the call, so it is re-entrant and a
// hostile document costs time linear in its length.

enum NxmlType {
    NXML_TYPE_NONE = 0,
    NXML_TYPE_CONTENT = 1,
    NXML_TYPE_ELEMENT = 2,
    NXML_TYPE_ELEMENT_EMPTY = 3,
    NXML_TYPE_ELEMENT_END = 4,
    NXML_TYPE_COMMENT = 5,
    NXML_TYPE_CDATA = 6,
    NXML_TYPE_PI = 7,
    NXML_TYPE_DOCTYPE = 8,
};

enum NxmlEvent {
    NXML_EVENT_BEGIN = 0,
    NXML_EVENT_END = 1,
    NXML_EVENT_CONTENT = 2,
    NXML_EVENT_ELEMENT_START = 3,
    NXML_EVENT_ELEMENT_END = 4,
};

struct nxml_attribute
{
    char *name;
    char *value; // without its quotes
};

// Owned by the reader and valid only during the callback; the texts point
// into the caller's buffer.
struct nxml_node
{
    int type;
    char *name;
    nxml_attribute *attributes;
    int attribute_count;
};

// A non-zero result stops the reader and becomes its result.
using nxml_callback = int (*)(int event, const nxml_node *node, void *user);

// Returns 0 when the whole text was read, else the callback's first
// non-zero result.
int nxmlParse(char *text, nxml_callback callback, void *user);
