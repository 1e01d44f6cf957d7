// Any bytes as an xlsx workbook through the term-base reader; what it reads
// is written as a workbook and read again, which must give as many terms.
#include "TermBase/XlsxTermBaseParser.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("in.xlsx"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    file.close();

    XlsxTermBaseParser parser;
    TBCtx::TermBase base;
    if (!parser.parse(path, base)) {
        if (!base.termList().isEmpty() || parser.errorString().isEmpty())
            std::abort(); // a refusal adds nothing and says why
        return 0;
    }
    const QString written = dir.filePath(QStringLiteral("out.xlsx"));
    if (!parser.output(base, written))
        std::abort();
    XlsxTermBaseParser reader;
    TBCtx::TermBase again;
    if (!reader.parse(written, again) || again.termList().size() != base.termList().size())
        std::abort();
    return 0;
}
