#pragma once

#include <QChar>
#include <QString>
#include <QStringRef>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Searches over UTF-16 units for the readers' and the line splitter's hot
// loops. A large file passes through them several times per event, so they
// look at eight units per step where the processor allows it; the answers are
// those of the plain loops they replace. Ranges are [from, size) of s; a
// search that finds nothing returns size.
class TextScanHelper
{
public:
    static int indexOf(const QChar *s, int from, int size, QChar a)
    {
        return scan(s, from, size, [a](ushort u) { return u == a.unicode(); },
                    [a](Block v) { return equal(v, a.unicode()); });
    }

    static int indexOfAny(const QChar *s, int from, int size, QChar a, QChar b)
    {
        return scan(
            s, from, size, [a, b](ushort u) { return u == a.unicode() || u == b.unicode(); },
            [a, b](Block v) { return either(equal(v, a.unicode()), equal(v, b.unicode())); });
    }

    static int indexOfAny(const QChar *s, int from, int size, QChar a, QChar b, QChar c)
    {
        return scan(
            s, from, size,
            [a, b, c](ushort u) { return u == a.unicode() || u == b.unicode() || u == c.unicode(); },
            [a, b, c](Block v) {
                return either(either(equal(v, a.unicode()), equal(v, b.unicode())), equal(v, c.unicode()));
            });
    }

    // The first unit not below limit (limit >= 1).
    static int indexOfAtLeast(const QChar *s, int from, int size, ushort limit)
    {
        return scan(s, from, size, [limit](ushort u) { return u >= limit; },
                    [limit](Block v) { return atLeast(v, limit); });
    }

    // The last unit in [0, size) equal to a; -1 if none.
    static int lastIndexOf(const QChar *s, int size, QChar a)
    {
        const ushort *u = reinterpret_cast<const ushort *>(s);
        int end = size;
#ifdef __SSE2__
        for (; end >= 8; end -= 8) {
            const Block v = _mm_loadu_si128(reinterpret_cast<const Block *>(u + end - 8));
            const int mask = _mm_movemask_epi8(equal(v, a.unicode()));
            if (mask)
                return end - 8 + ((31 - __builtin_clz(unsigned(mask))) >> 1);
        }
#endif
        while (end > 0) {
            if (u[--end] == a.unicode())
                return end;
        }
        return -1;
    }

    // QChar::isSpace: no white space lies above U+3000, so CJK text and
    // ASCII letters skip the library's table.
    static bool isSpace(QChar c)
    {
        const ushort u = c.unicode();
        return u == ' ' || (u >= '\t' && u <= '\r') || (u >= 0x80 && u <= 0x3000 && c.isSpace());
    }

    // QStringRef::trimmed, without the call for the usual piece that has
    // nothing to trim.
    static QStringRef trimmed(const QStringRef &piece)
    {
        if (piece.isEmpty() || (!isSpace(piece.at(0)) && !isSpace(piece.at(piece.size() - 1))))
            return piece;
        return piece.trimmed();
    }

    static QString trimmed(const QString &text)
    {
        if (text.isEmpty() || (!isSpace(text.at(0)) && !isSpace(text.at(text.size() - 1))))
            return text;
        return text.trimmed();
    }

private:
#ifdef __SSE2__
    using Block = __m128i;
    static Block equal(Block v, ushort u) { return _mm_cmpeq_epi16(v, _mm_set1_epi16(short(u))); }
    static Block either(Block x, Block y) { return _mm_or_si128(x, y); }
    // Saturating subtraction leaves 0 exactly for the units below limit.
    static Block atLeast(Block v, ushort limit)
    {
        const Block below = _mm_cmpeq_epi16(_mm_subs_epu16(v, _mm_set1_epi16(short(limit - 1))),
                                            _mm_setzero_si128());
        return _mm_andnot_si128(below, _mm_set1_epi16(-1));
    }
#else
    struct Block
    {
    };
    static Block equal(Block, ushort) { return {}; }
    static Block either(Block, Block) { return {}; }
    static Block atLeast(Block, ushort) { return {}; }
#endif

    template <typename Unit, typename Wide>
    static int scan(const QChar *s, int from, int size, Unit unitMatches, Wide blockMatches)
    {
        const ushort *u = reinterpret_cast<const ushort *>(s);
        int i = from;
#ifdef __SSE2__
        for (; i + 8 <= size; i += 8) {
            const Block v = _mm_loadu_si128(reinterpret_cast<const Block *>(u + i));
            const int mask = _mm_movemask_epi8(blockMatches(v));
            if (mask)
                return i + (__builtin_ctz(unsigned(mask)) >> 1);
        }
#else
        Q_UNUSED(blockMatches);
#endif
        for (; i < size; ++i) {
            if (unitMatches(u[i]))
                return i;
        }
        return size;
    }
};
