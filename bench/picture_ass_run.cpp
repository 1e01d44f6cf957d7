// The program's side of bench/compare.d/picture-ass.sh: pictures to ASS
// drawing events, through the core functions the picture editor uses.
//
//   picture_ass_run make-png FILE   writes a 1920 x 1080 PNG of gradients
//   picture_ass_run make-large-png FILE  writes a 6000 x 6000 PNG of gradients
//   picture_ass_run make-svg FILE   writes an SVG of 5,000 paths (about 2 MB)
//   picture_ass_run raster FILE     wall ms from the file to its complete text
//                                   (read, fitted to 192 x 144, every pixel),
//                                   then the event count
//   picture_ass_run svg FILE        wall ms of the SVG converter over the file,
//                                   then the line count
#include "Picture/RasterToAss.h"
#include "Picture/SvgToAss.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include <cstdio>
#include <ctime>
#include <string>

namespace {

std::string svgText;

// The wall clock, in ms: what the user waits for, waits on the disk and
// the other threads included (the script takes medians against the turns
// other builds take on a shared machine).
double wallMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int collect(const char *piece)
{
    svgText += piece;
    return 0;
}

bool makePng(const QString &path)
{
    QImage image(1920, 1080, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgba(x * 255 / 1919, y * 255 / 1079, (x ^ y) & 0xFF, 128 + (x + y) % 128);
    }
    return image.save(path, "PNG");
}

bool makeLargePng(const QString &path)
{
    QImage image(6000, 6000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgb(x * 255 / 5999, y * 255 / 5999, (x ^ y) & 0xFF);
    }
    return image.save(path, "PNG");
}

bool makeSvg(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray out = "<?xml version=\"1.0\"?>\n<svg width=\"1920\" height=\"1080\" viewBox=\"0 0 1920 1080\">\n";
    for (int i = 0; i < 5000; ++i) {
        const int x = (i * 37) % 1900;
        const int y = (i * 53) % 1060;
        out += QByteArray("<g transform=\"translate(") + QByteArray::number(x) + "," + QByteArray::number(y)
            + ") rotate(" + QByteArray::number(i % 360) + ")\">"
            + "<path style=\"fill:#" + QByteArray::number(0x100000 + (i * 7919) % 0xEFFFFF, 16)
            + ";fill-opacity:0.75;stroke:navy;stroke-width:1.5\" d=\"M 0.5 0.25 C 10.125 -4.5 20.75 4.5 30.5 0.125 "
              "S 50.25 -8.5 60.75 0.5 Q 70.5 10.25 80.125 0.75 T 100.5 0.25 L 100.5 20.75 l -10.25 5.5 "
              "h -20.5 v 5.25 H 40.75 V 40.5 A 12.5 8.25 15 0 1 20.25 40.5 a 6.5 6.5 0 1 0 -10.5 -5.25 "
              "c -2.5 -3.25 -5.75 -8.5 -9.25 -10.125 s -1.5 -6.25 0.5 -9.75 q 2.5 -3.5 5.25 -6.75 "
              "t 4.5 -2.25 Z\"/></g>\n";
    }
    out += "</svg>\n";
    return file.write(out) == out.size();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: picture_ass_run make-png|make-large-png|make-svg|raster|svg FILE\n");
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);
    if (mode == QLatin1String("make-png"))
        return makePng(path) ? 0 : 1;
    if (mode == QLatin1String("make-large-png"))
        return makeLargePng(path) ? 0 : 1;
    if (mode == QLatin1String("make-svg"))
        return makeSvg(path) ? 0 : 1;
    if (mode == QLatin1String("raster")) {
        const double begin = wallMs();
        const QImage source = RasterToAss::readPicture(path, QSize());
        const double readMs = wallMs() - begin;
        const QImage working = RasterToAss::workingImage(source);
        const double fitMs = wallMs() - begin;
        const QString text = RasterToAss::pictureText(working, RasterToAssParams(), true);
        const double ms = wallMs() - begin;
        // The parts, for whoever looks into a slow run.
        std::fprintf(stderr, "read %.1f ms, fit %.1f ms, text %.1f ms\n", readMs, fitMs - readMs, ms - fitMs);
        std::printf("%.3f %d\n", ms, int(text.count(QLatin1String("\r\n"))));
        return text.isEmpty() ? 1 : 0;
    }
    if (mode == QLatin1String("svg")) {
        const QByteArray file = QFile::encodeName(path);
        svg2ass_options options;
        options.start_time = "00:00:00.000";
        options.end_time = "00:00:01.000";
        options.callback = collect;
        const double begin = wallMs();
        const int result = svg2ass(file.constData(), &options);
        const double ms = wallMs() - begin;
        long lines = 0;
        for (const char c : svgText)
            lines += c == '\n';
        std::printf("%.3f %ld\n", ms, lines);
        return result == 0 ? 0 : 1;
    }
    return 2;
}
