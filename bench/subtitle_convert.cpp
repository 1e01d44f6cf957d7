// A subtitle file in, a subtitle file out, through the parser factory: the
// formats are chosen by the two file names, as the program chooses them. It
// reads the way the editing page reads (UTF-8, a byte-order mark dropped)
// and writes the way a save writes (UTF-8 with a byte-order mark), so that
// bench/compare.d/formats.sh can time it as a whole process beside ffmpeg.
//
//   subtitle_convert IN OUT
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: subtitle_convert IN OUT\n");
        return 2;
    }
    const QString in = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);

    QFile source(in);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    SubCtx::SubtitleData document;
    {
        const QString text = QString::fromUtf8(source.readAll());
        source.close();
        const std::unique_ptr<SubtitleParserBase> reader(SubtitleParserFactory::createFromFile(in));
        if (!reader->parse(text, document)) {
            std::fprintf(stderr, "cannot parse %s\n", argv[1]);
            return 1;
        }
    }

    QByteArray bytes;
    {
        const std::unique_ptr<SubtitleParserBase> writer(SubtitleParserFactory::createFromFile(out));
        QString text;
        writer->output(document, text);
        bytes = text.toUtf8();
    }
    // A plain file rather than the program's QSaveFile, whose commit waits
    // for the disk: ffmpeg does not sync its output either.
    QFile target(out);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate) || target.write("\xEF\xBB\xBF", 3) != 3
        || target.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
