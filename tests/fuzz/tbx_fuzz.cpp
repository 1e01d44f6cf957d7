// Any bytes as a TBX file through the term-base reader; what it reads is
// written and read again, which must give back every term.
#include "TermBase/TbxTermBaseParser.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QString lines(QString text)
{
    // XML reads every line end as "\n".
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("in.tbx"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    file.close();

    TbxTermBaseParser parser;
    parser.setDocumentLanguages(size > 0 ? data[0] % 3 - 1 : -1, size > 1 ? data[1] % 20 - 1 : -1);
    TBCtx::TermBase base;
    if (!parser.parse(path, base)) {
        if (!base.termList().isEmpty() || parser.errorString().isEmpty())
            std::abort(); // a refusal adds nothing and says why
        return 0;
    }
    const QString written = dir.filePath(QStringLiteral("out.tbx"));
    if (!parser.output(base, written))
        std::abort();
    TbxTermBaseParser reader;
    TBCtx::TermBase again;
    if (!reader.parse(written, again) || !reader.keptOut().isEmpty())
        std::abort();
    const QList<TBCtx::Term> before = base.termList();
    const QList<TBCtx::Term> after = again.termList();
    if (before.size() != after.size())
        std::abort();
    for (int i = 0; i < before.size(); ++i) {
        if (lines(before.at(i).original) != after.at(i).original
            || lines(before.at(i).translation) != after.at(i).translation)
            std::abort();
    }
    return 0;
}
