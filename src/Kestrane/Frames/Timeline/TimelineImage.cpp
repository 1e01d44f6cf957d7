/*
 * Cuts a picture into compressed column tiles on pool threads and serves rectangles of it as
 * ARGB32. setImage keeps the source and starts the packing; copy, isPacked and bytesUsed first
 * call takePacked, which swaps the source for the tiles once the future has finished. Whether
 * m_source is null tells which of the two forms is read. These const calls change mutable members
 * without a lock, so one object must not be used from several threads at once.
 */
#include "Timeline/TimelineImage.h"

#include <QtConcurrent>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <numeric>

namespace {

constexpr qint64 kCacheBytes = 16 * 1024 * 1024;

bool hasPalette(const QImage &image)
{
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
        return true;
    default:
        return false;
    }
}

} // namespace

TimelineImage::TimelineImage()
{
    m_cache.setMaxCost(static_cast<int>(kCacheBytes));
}

void TimelineImage::clear()
{
    m_width = 0;
    m_height = 0;
    // A packing still running finishes unread.
    m_source = QImage();
    // The running job holds its own QImage copy, so dropping the source and the future here takes
    // no pixels away from it.
    m_packing = QFuture<Packed>();
    m_indexed = false;
    m_colorTable.clear();
    m_tiles.clear();
    m_packedBytes = 0;
    m_cache.clear();
}

void TimelineImage::setImage(const QImage &image)
{
    clear();
    if (image.isNull())
        return;
    m_width = image.width();
    m_height = image.height();
    m_source = image;
    // A very tall picture must still fit a few unpacked tiles at once.
    const qint64 tileBytes = qint64(kTileWidth) * m_height * 4;
    // Four ARGB32 tiles fill 16 MiB at a height of 2048; only taller pictures raise the limit,
    // which is capped to fit an int.
    m_cache.setMaxCost(static_cast<int>(std::min<qint64>(std::max(kCacheBytes, 4 * tileBytes), INT_MAX)));
    m_packing = QtConcurrent::run([image] { return pack(image); });
}

TimelineImage::Packed TimelineImage::pack(const QImage &image)
{
    Packed packed;
    packed.indexed = hasPalette(image);
    const bool indexed = packed.indexed;
    const int width = image.width();
    const int height = image.height();
    // Rounds up: a width of 1000 gives two tiles, of 512 and 488 columns.
    const int count = (width + kTileWidth - 1) / kTileWidth;
    QVector<int> indices(count);
    std::iota(indices.begin(), indices.end(), 0);

    // Each tile is cut, converted and compressed on its own; the source is
    // only read, which QImage allows from several threads at once.
    const std::function<QByteArray(int)> packTile = [&image, indexed, width, height](int index) {
        const int x = index * kTileWidth;
        const int w = std::min(kTileWidth, width - x);
        const QImage tile = image.copy(x, 0, w, height)
                                .convertToFormat(indexed ? QImage::Format_Indexed8 : QImage::Format_ARGB32);
        // Rows are stored without the padding QImage adds to its scan lines, hence the copying row
        // by row.
        const int rowBytes = indexed ? w : w * 4;
        QByteArray raw(rowBytes * height, Qt::Uninitialized);
        for (int y = 0; y < height; ++y)
            std::memcpy(raw.data() + y * rowBytes, tile.constScanLine(y), static_cast<size_t>(rowBytes));
        return qCompress(raw, 1);
    };
    packed.tiles = QtConcurrent::blockingMapped<QVector<QByteArray>>(indices, packTile);
    if (indexed)
        packed.colorTable = image.copy(0, 0, 1, 1).convertToFormat(QImage::Format_Indexed8).colorTable();
    for (const QByteArray &tile : qAsConst(packed.tiles))
        packed.bytes += tile.size();
    return packed;
}

void TimelineImage::takePacked() const
{
    // A default-made QFuture also counts as finished, so the source is tested first; otherwise
    // result() would be called on an empty future.
    if (m_source.isNull() || !m_packing.isFinished())
        return;
    Packed packed = m_packing.result();
    m_packing = QFuture<Packed>();
    m_indexed = packed.indexed;
    m_colorTable = std::move(packed.colorTable);
    m_tiles = std::move(packed.tiles);
    m_packedBytes = packed.bytes;
    m_source = QImage();
}

bool TimelineImage::isPacked() const
{
    takePacked();
    return m_source.isNull();
}

// The cache owns the returned tile and a later insert may delete it, so use it before asking for
// the next one.
const QImage *TimelineImage::unpackedTile(int index) const
{
    if (QImage *cached = m_cache.object(index))
        return cached;
    const int x = index * kTileWidth;
    const int w = std::min(kTileWidth, m_width - x);
    const QByteArray raw = qUncompress(m_tiles.at(index));
    const int rowBytes = m_indexed ? w : w * 4;
    // A failed unpacking gives an empty array. Returning null keeps the copying within bounds, and
    // copy leaves that tile's columns transparent.
    if (raw.size() != rowBytes * m_height)
        return nullptr;
    QImage tile(w, m_height, m_indexed ? QImage::Format_Indexed8 : QImage::Format_ARGB32);
    for (int y = 0; y < m_height; ++y)
        std::memcpy(tile.scanLine(y), raw.constData() + y * rowBytes, static_cast<size_t>(rowBytes));
    if (m_indexed) {
        tile.setColorTable(m_colorTable);
        tile = tile.convertToFormat(QImage::Format_ARGB32);
    }
    auto *stored = new QImage(std::move(tile));
    const int cost = static_cast<int>(stored->sizeInBytes());
    m_cache.insert(index, stored, cost); // the cache owns it from here
    // Looked up again because insert deletes at once an object that costs more than the limit; the
    // answer is then null.
    return m_cache.object(index);
}

QImage TimelineImage::copy(const QRect &rect) const
{
    QImage part(rect.size(), QImage::Format_ARGB32);
    if (part.isNull())
        return part;
    part.fill(Qt::transparent);
    const QRect inside = rect.intersected(QRect(0, 0, m_width, m_height));
    if (inside.isEmpty())
        return part;
    takePacked();
    if (!m_source.isNull()) {
        const QImage source = m_source.copy(inside).convertToFormat(QImage::Format_ARGB32);
        const size_t bytes = static_cast<size_t>(inside.width()) * 4;
        for (int y = 0; y < inside.height(); ++y)
            std::memcpy(part.scanLine(inside.top() - rect.top() + y) + (inside.left() - rect.left()) * 4,
                        source.constScanLine(y), bytes);
        return part;
    }
    // Columns 500 to 1100 touch tiles 0 to 2 and take 12, 512 and 77 pixels per row from them.
    for (int index = inside.left() / kTileWidth; index <= inside.right() / kTileWidth; ++index) {
        const QImage *tile = unpackedTile(index);
        if (!tile)
            continue;
        const int tileX = index * kTileWidth;
        const int from = std::max(inside.left(), tileX);
        const int to = std::min(inside.right(), tileX + tile->width() - 1);
        const size_t bytes = static_cast<size_t>(to - from + 1) * 4;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            const uchar *source = tile->constScanLine(y) + (from - tileX) * 4;
            uchar *target = part.scanLine(y - rect.top()) + (from - rect.left()) * 4;
            std::memcpy(target, source, bytes);
        }
    }
    return part;
}

qint64 TimelineImage::bytesUsed() const
{
    takePacked();
    return m_packedBytes + m_cache.totalCost() + (m_source.isNull() ? 0 : m_source.sizeInBytes());
}
