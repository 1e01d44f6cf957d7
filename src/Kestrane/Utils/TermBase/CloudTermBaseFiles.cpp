/*
 * Turns names and text into forms that fit a file path or a script. copyPath() sends the name
 * through safeFileName() before joining the path, while javaScriptStringLiteral() stands apart
 * from both. Nothing here touches the disk or keeps state.
 */
#include "CloudTermBaseFiles.h"

#include <QDir>

namespace {

// Long enough for any real name, short enough for the 255-byte limit of a
// file name with the id, the "_" and the ".tbx" around it.
constexpr int kMaxNameBytes = 200;

bool unsafe(QChar c)
{
    const ushort u = c.unicode();
    if (u < 0x20 || u == 0x7f)
        return true;
    switch (u) {
    case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
        return true;
    default:
        return false;
    }
}

} // namespace

QString CloudTermBaseFiles::safeFileName(const QString &name)
{
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name)
        safe.append(unsafe(c) ? QChar('_') : c);
    safe = safe.trimmed();
    // Stays true for an empty name as well, so a name of blanks only also becomes "_".
    bool onlyDots = true;
    for (const QChar c : qAsConst(safe))
        onlyDots = onlyDots && c == QLatin1Char('.');
    if (onlyDots)
        return QStringLiteral("_");
    // Cut on a character boundary; a surrogate pair stays whole.
    while (safe.toUtf8().size() > kMaxNameBytes) {
        // The limit counts bytes but the cut counts characters, so the size is measured anew after
        // each one dropped.
        int cut = safe.size() - 1;
        if (cut > 0 && safe.at(cut).isLowSurrogate())
            --cut;
        safe.truncate(cut);
    }
    return safe;
}

QString CloudTermBaseFiles::copyPath(const QString &userDataPath, int baseId, const QString &name)
{
    // The name is filled in last: a "%1" or "%2" inside it would otherwise be taken for a
    // placeholder by the next arg().
    return QDir(userDataPath).filePath(QStringLiteral("term_base/%1_%2.tbx").arg(baseId).arg(safeFileName(name)));
}

QString CloudTermBaseFiles::javaScriptStringLiteral(const QString &text)
{
    QString literal;
    literal.reserve(text.size() + 2);
    literal.append(QLatin1Char('"'));
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        switch (u) {
        case '"': literal.append(QLatin1String("\\\"")); break;
        case '\\': literal.append(QLatin1String("\\\\")); break;
        case '\n': literal.append(QLatin1String("\\n")); break;
        case '\r': literal.append(QLatin1String("\\r")); break;
        case '\t': literal.append(QLatin1String("\\t")); break;
        case '/':
            // Only a slash right after "<" is escaped, so "a/b" stays as it is.
            literal.append(i > 0 && text.at(i - 1) == QLatin1Char('<') ? QStringLiteral("\\/") : QStringLiteral("/"));
            break;
        default:
            if (u < 0x20 || u == 0x7f || u == 0x2028 || u == 0x2029)
                literal.append(QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0')));
            else
                literal.append(c);
        }
    }
    literal.append(QLatin1Char('"'));
    return literal;
}
