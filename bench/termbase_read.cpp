// One whole read of a term-base file through the parser factory, linked to
// the core alone, as bench/compare.d/terms.sh times it beside ssconvert.
// Prints "terms peak_growth_MB utf16_MB" (the file's size in UTF-16).
//
//   termbase_read FILE
#include "TermBase/TermBaseParserBase.h"
#include "TermBase/TermBaseParserFactory.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

qint64 peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: termbase_read FILE\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const qint64 before = peakKb();
    std::unique_ptr<TermBaseParserBase> parser = TermBaseParserFactory::create(TBCtx::guessTermBaseType(path));
    TBCtx::TermBase base;
    if (!parser->parse(path, base)) {
        std::fprintf(stderr, "%s\n", qPrintable(parser->errorString()));
        return 1;
    }
    std::printf("%d %.1f %.1f\n", base.termList().size(), (peakKb() - before) / 1024.0,
                QFileInfo(path).size() * 2 / 1048576.0);
    return 0;
}
