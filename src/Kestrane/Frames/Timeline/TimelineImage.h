#pragma once

#include <QCache>
#include <QImage>
#include <QVector>

// A wide picture of the timeline (waveform or spectrogram) kept compactly: it
// is cut into column tiles, each stored zlib-compressed (as 8-bit indices when
// the picture has a palette, as 32-bit pixels otherwise), and only the tiles
// that painting asks for are unpacked, into a small cache. A two-hour film at
// 50 px per second is 360,000 columns; unpacked in four copies it would hold
// about 740 MB, this way a few megabytes.
class TimelineImage
{
public:
    TimelineImage();

    // Takes the picture over; a null image clears. Packing runs the tiles in
    // the thread pool and returns when all are packed.
    void setImage(const QImage &image);
    void clear();

    bool isNull() const { return m_width <= 0 || m_height <= 0; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // The pixels of rect as ARGB32 (not premultiplied); the parts of rect
    // outside the picture come out transparent.
    QImage copy(const QRect &rect) const;

    // Bytes held: the packed tiles and the unpacked tiles in the cache.
    qint64 bytesUsed() const;

    static constexpr int kTileWidth = 512;

private:
    const QImage *unpackedTile(int index) const;

    int m_width = 0;
    int m_height = 0;
    bool m_indexed = false;
    QVector<QRgb> m_colorTable;
    QVector<QByteArray> m_tiles;
    qint64 m_packedBytes = 0;
    mutable QCache<int, QImage> m_cache;
};
