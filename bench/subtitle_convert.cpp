// A subtitle file in, a subtitle file out, through the editing page's own
// file services: the reader and the character set are chosen as an open
// chooses them, and the output is written as a save writes it (UTF-8 with a
// byte-order mark, through a temporary file that replaces the target), so
// that bench/compare.d/formats.sh times what a user waits for, as a whole
// process beside ffmpeg. The output's format is chosen by its file name.
//
//   subtitle_convert IN OUT
#include "Base/SubCtx.h"
#include "Subtitle/SubtitleFileIO.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: subtitle_convert IN OUT\n");
        return 2;
    }
    const QString in = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);

    QString error;
    SubtitleFileIO::ReadResult read;
    if (!SubtitleFileIO::readSubtitle(in, QString(), nullptr, read, &error)) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[1], qPrintable(error));
        return 1;
    }
    const QByteArray bytes = SubtitleFileIO::subtitleBytes(read.document, SubCtx::SubtitleTranslation(),
                                                           SubCtx::guessSubtitleType(out));
    read = SubtitleFileIO::ReadResult();
    if (!SubtitleFileIO::writeBytes(out, bytes, &error)) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[2], qPrintable(error));
        return 1;
    }
    return 0;
}
