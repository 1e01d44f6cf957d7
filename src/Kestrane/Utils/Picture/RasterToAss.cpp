#include "Picture/RasterToAss.h"

#include "Base/SubCtx.h"

#include <QFileInfo>
#include <QImageReader>

#include <cmath>
#include <cstring>

namespace RasterToAss {

namespace {

double fitFactor(const QSize &source)
{
    if (source.width() <= MaxWidth && source.height() <= MaxHeight)
        return 1.0;
    return std::fmax(double(source.width()) / MaxWidth, double(source.height()) / MaxHeight);
}

} // namespace

QSize workingSize(const QSize &source)
{
    const double f = fitFactor(source);
    // A sliver (1 x 1000) would truncate to no column at all and so give no
    // events; it keeps one.
    return QSize(int(source.width() / f), int(source.height() / f)).expandedTo(QSize(1, 1));
}

QSizeF fittedSize(const QSize &source)
{
    const double f = fitFactor(source);
    return QSizeF(source.width() / f, source.height() / f);
}

QImage workingImage(const QImage &source)
{
    if (source.isNull())
        return QImage();
    const QSize size = workingSize(source.size());
    const QImage fitted =
        size == source.size() ? source : source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return fitted.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage readPicture(const QString &path, const QSize &fitInto, ReadError *error, QString *detail, QSize *declared)
{
    auto fail = [&](ReadError why, const QString &text) {
        if (error)
            *error = why;
        if (detail)
            *detail = text;
        return QImage();
    };
    if (error)
        *error = ReadError::None;
    if (declared)
        *declared = QSize();
    // A FIFO would hold the reader for good; only plain files are read.
    const QFileInfo info(path);
    if (!info.isFile())
        return fail(ReadError::NotAFile, QString());
    QImageReader reader(path);
    const QByteArray format = reader.format().toLower();
    if (format == "svg" || format == "svgz")
        return fail(ReadError::Vector, QString());
    const QSize size = reader.size();
    if (declared)
        *declared = size;
    if (!size.isValid() || size.isEmpty())
        return fail(ReadError::Unreadable, reader.errorString());
    if (qint64(size.width()) * size.height() > MaxSourcePixels)
        return fail(ReadError::TooLarge, QString());
    if (fitInto.isValid() && (size.width() > fitInto.width() || size.height() > fitInto.height()))
        reader.setScaledSize(size.scaled(fitInto, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    if (image.isNull())
        return fail(ReadError::Unreadable, reader.errorString());
    return image;
}

QString eventTime(qint64 ms)
{
    const qint64 magnitude = ms < 0 ? -ms : ms;
    return SubCtx::msecsToTimeString(int(qMin<qint64>(magnitude, 0x7FFFFFFF)), QStringLiteral("."));
}

QString pictureText(const QImage &working, const RasterToAssParams &params, bool complete)
{
    if (working.isNull())
        return QString();
    const QImage image = working.format() == QImage::Format_ARGB32_Premultiplied
        ? working
        : working.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qint64 pixels = qint64(image.width()) * image.height();
    const qint64 events = complete ? pixels : qMin<qint64>(pixels, LimitedEvents);

    // Everything but the layer, the colour, the alpha and the square is the
    // same on every line: written once, copied per pixel. A complete text
    // has tens of thousands of lines, and a formatting call per line would
    // cost more than the rest of the conversion.
    const QByteArray afterLayer = ',' + eventTime(params.startMs).toLatin1() + ',' + eventTime(params.endMs).toLatin1()
        + ",Default,,0,0,0,,{\\an7\\fscx" + QByteArray::number(params.scaleX) + "\\fscy"
        + QByteArray::number(params.scaleY) + "\\1c&H";
    const QByteArray afterAlpha = "&\\bord0\\shad0\\pos(" + QByteArray::number(params.left) + ", "
        + QByteArray::number(params.top) + ")\\p1}m ";
    static const char hex[] = "0123456789ABCDEF";

    QByteArray text;
    text.reserve(int(qMin<qint64>(events * (afterLayer.size() + afterAlpha.size() + 80), 64LL * 1024 * 1024)));
    char line[512];
    auto put = [](char *&out, qint64 v) {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = char('0' + v % 10);
            v /= 10;
        } while (v > 0);
        while (n > 0)
            *out++ = digits[--n];
    };
    auto putText = [](char *&out, const QByteArray &bytes) {
        std::memcpy(out, bytes.constData(), size_t(bytes.size()));
        out += bytes.size();
    };
    auto putHex = [](char *&out, unsigned v) {
        *out++ = hex[(v >> 4) & 0xF];
        *out++ = hex[v & 0xF];
    };
    // Parameters far out of range would not fit the line buffer.
    const bool fits = afterLayer.size() + afterAlpha.size() + 160 < int(sizeof line);
    qint64 n = 0;
    for (int y = 0; fits && y < image.height() && n < events; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width() && n < events; ++x) {
            const QRgb pixel = qUnpremultiply(row[x]);
            char *out = line;
            putText(out, QByteArrayLiteral("Dialogue:"));
            put(out, n + 1);
            putText(out, afterLayer);
            putHex(out, unsigned(qBlue(pixel)));
            putHex(out, unsigned(qGreen(pixel)));
            putHex(out, unsigned(qRed(pixel)));
            putText(out, QByteArrayLiteral("&\\1a&H"));
            putHex(out, unsigned(255 - qAlpha(pixel)));
            putText(out, afterAlpha);
            // m x y l x y+1.5 x+1.5 y+1.5 x+1.5 y: the half values are whole
            // numbers and a half, so no number formatting is needed.
            put(out, x);
            *out++ = ' ';
            put(out, y);
            putText(out, QByteArrayLiteral(" l "));
            put(out, x);
            *out++ = ' ';
            put(out, y + 1);
            putText(out, QByteArrayLiteral(".5 "));
            put(out, x + 1);
            putText(out, QByteArrayLiteral(".5 "));
            put(out, y + 1);
            putText(out, QByteArrayLiteral(".5 "));
            put(out, x + 1);
            putText(out, QByteArrayLiteral(".5 "));
            put(out, y);
            putText(out, QByteArrayLiteral("{\\p0}\r\n"));
            text.append(line, int(out - line));
            ++n;
        }
    }
    return QString::fromLatin1(text);
}

} // namespace RasterToAss
