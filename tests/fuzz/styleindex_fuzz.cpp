// Any text as the style store's index: every line after the version line is
// either a name the store may read, once without regard to case, or told as
// skipped; nothing is lost without a word.
#include "Styles/AssStyleManager.h"

#include <QSet>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const AssStyleManager::Index index = AssStyleManager::readIndex(text);
    if (!index.hasVersion) {
        if (!index.names.isEmpty() || !index.skipped.isEmpty())
            __builtin_trap();
        return 0;
    }
    QSet<QString> folded;
    for (const QString &name : index.names) {
        if (AssStyleManager::nameProblem(name) != AssStyleManager::NameOk)
            __builtin_trap();
        if (name.contains(QLatin1Char('\n')) || name.endsWith(QLatin1Char('\r')))
            __builtin_trap();
        folded.insert(name.toCaseFolded());
    }
    if (folded.size() != index.names.size())
        __builtin_trap();
    // One entry per line after the first; a last line end starts no line.
    int lines = text.count(QLatin1Char('\n')) + 1;
    if (text.endsWith(QLatin1Char('\n')))
        --lines;
    if (index.names.size() + index.skipped.size() != lines - 1)
        __builtin_trap();
    return 0;
}
