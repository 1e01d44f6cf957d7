#pragma once

#include <QCache>
#include <QFuture>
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

    // Takes the picture over; a null image clears. The tiles are packed in
    // the thread pool while this returns at once: until they are all packed
    // the picture is read from the image itself, then the image is let go.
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

    // Whether the tiles are packed and the image let go (null pictures are).
    bool isPacked() const;

private:
    struct Packed
    {
        bool indexed = false;
        QVector<QRgb> colorTable;
        QVector<QByteArray> tiles;
        qint64 bytes = 0;
    };

    static Packed pack(const QImage &image);
    // Takes the packed tiles once the pool has them.
    void takePacked() const;
    const QImage *unpackedTile(int index) const;

    int m_width = 0;
    int m_height = 0;
    // The picture as given, read while the tiles are being packed.
    mutable QImage m_source;
    mutable QFuture<Packed> m_packing;
    mutable bool m_indexed = false;
    mutable QVector<QRgb> m_colorTable;
    mutable QVector<QByteArray> m_tiles;
    mutable qint64 m_packedBytes = 0;
    mutable QCache<int, QImage> m_cache;
};
