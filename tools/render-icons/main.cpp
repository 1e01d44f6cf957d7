// kestrane-render-icons LIST: renders each drawing named in LIST (lines of
// "SOURCE.svg<TAB>TARGET.png") to the picture the program would make of it
// when loading it, at its own size. The program's icons are drawn as SVG but
// loaded as pictures; drawn here once, the start no longer lays out and
// rasterises the glyphs of some two hundred drawings.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrane-render-icons LIST\n");
        return 2;
    }
    QFile list(QString::fromLocal8Bit(argv[1]));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QTextStream in(&list);
    int failures = 0;
    while (!in.atEnd()) {
        const QStringList pair = in.readLine().split(QLatin1Char('\t'));
        if (pair.size() != 2)
            continue;
        QImageReader reader(pair.at(0));
        const QImage image = reader.read();
        if (image.isNull() || !image.save(pair.at(1), "PNG")) {
            std::fprintf(stderr, "cannot render %s: %s\n", qPrintable(pair.at(0)), qPrintable(reader.errorString()));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
