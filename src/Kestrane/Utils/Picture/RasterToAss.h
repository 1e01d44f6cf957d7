#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// A raster picture as ASS drawing events: one small filled square per pixel,
// each with its own colour and alpha, so any renderer paints the picture as
// a mosaic. Plain functions; the caller's thread runs them.

// What the conversion reads, copied at one moment so a conversion on another
// thread sees one consistent set.
struct RasterToAssParams
{
    int scaleX = 100; // percent
    int scaleY = 100; // percent
    int left = 0;     // script pixels
    int top = 0;      // script pixels
    int startMs = 0;
    int endMs = 1000;
};

namespace RasterToAss {

// The working image never exceeds this, so a complete text holds at most
// 27648 events.
constexpr int MaxWidth = 192;
constexpr int MaxHeight = 144;
// The limited (preview) form stops after this many events.
constexpr int LimitedEvents = 200;
// Pictures declaring more pixels are refused before they are decoded: a
// small file can declare a size that decodes to gigabytes.
constexpr qint64 MaxSourcePixels = 40LL * 1000 * 1000;

// Why a picture could not be read.
enum class ReadError { None = 0, NotAFile = 1, Unreadable = 2, TooLarge = 3, Vector = 4 };

// The size the working image gets: unchanged when it fits into
// 192 x 144, else scaled by one factor and truncated (never below one pixel
// a side).
QSize workingSize(const QSize &source);
// The same fit without truncation (what the placement shows).
QSizeF fittedSize(const QSize &source);

// `source` fitted into 192 x 144 with smooth scaling, as 32-bit premultiplied
// ARGB; a null image for a null one.
QImage workingImage(const QImage &source);

// Reads a raster picture. Its size is read first and a picture beyond
// MaxSourcePixels is refused; a larger one than `fitInto` (when valid) is
// decoded scaled down to fit it, keeping its aspect. A FIFO or device is
// refused without being opened, and an SVG is left to our own converter.
// On failure a null image, the reason in `error` and the reader's own text
// (if any) in `detail`; `declared` gets the size the file declares.
QImage readPicture(const QString &path, const QSize &fitInto, ReadError *error = nullptr,
                   QString *detail = nullptr, QSize *declared = nullptr);

// The events of `working` (any format; read as straight ARGB), row by row
// from the top: the complete form writes every pixel, the limited form the
// first LimitedEvents. Lines end in CR LF. Empty for a null image.
QString pictureText(const QImage &working, const RasterToAssParams &params, bool complete);

// HH:MM:SS.mmm of the absolute value of `ms`, as the events write times.
QString eventTime(qint64 ms);

} // namespace RasterToAss
