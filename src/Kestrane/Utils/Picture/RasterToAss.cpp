#include "Picture/RasterToAss.h"

#include "Base/SubCtx.h"

#include <QFileInfo>
#include <QImageReader>

#include <cmath>
#include <cstdio>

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
    const QByteArray start = eventTime(params.startMs).toLatin1();
    const QByteArray end = eventTime(params.endMs).toLatin1();
    const qint64 pixels = qint64(image.width()) * image.height();
    const qint64 events = complete ? pixels : qMin<qint64>(pixels, LimitedEvents);
    QByteArray text;
    text.reserve(int(qMin<qint64>(events * 150, 64LL * 1024 * 1024)));
    char line[320];
    qint64 n = 0;
    for (int y = 0; y < image.height() && n < events; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width() && n < events; ++x) {
            const QRgb pixel = qUnpremultiply(row[x]);
            // The half values of the square are whole numbers and a half,
            // written as such: no float formatting, whatever the locale.
            const int length = std::snprintf(
                line, sizeof line,
                "Dialogue:%lld,%s,%s,Default,,0,0,0,,{\\an7\\fscx%d\\fscy%d\\1c&H%02X%02X%02X&\\1a&H%02X&"
                "\\bord0\\shad0\\pos(%d, %d)\\p1}m %d %d l %d %d.5 %d.5 %d.5 %d.5 %d{\\p0}\r\n",
                n + 1, start.constData(), end.constData(), params.scaleX, params.scaleY, unsigned(qBlue(pixel)),
                unsigned(qGreen(pixel)), unsigned(qRed(pixel)), unsigned(255 - qAlpha(pixel)), params.left,
                params.top, x, y, x, y + 1, x + 1, y + 1, x + 1, y);
            if (length > 0)
                text.append(line, qMin(length, int(sizeof line) - 1));
            ++n;
        }
    }
    return QString::fromLatin1(text);
}

} // namespace RasterToAss
