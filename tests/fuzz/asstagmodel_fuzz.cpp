// Any line through the visual editor's tag model: parsed, edited at every
// kind of tag and written back. Besides not crashing, a written line must be
// a fixed point: writing it once more changes nothing.
#include "Subtitle/AssTagModel.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
// The editor works on one line; very long lines are not what it is for.
constexpr int kMaxLine = 2048;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString line = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size)).left(kMaxLine);
    const QString written = AssTagModel::apply(line, 0, QString(), QString()).text;
    const QString again = AssTagModel::apply(written, 0, QString(), QString()).text;
    if (again != written) {
        std::fprintf(stderr, "not a fixed point:\n%s\n%s\n", qPrintable(written), qPrintable(again));
        std::abort();
    }
    const QJsonArray parsed = AssTagModel::parse(written);
    AssTagModel::overlayCalls(parsed, 1920, 1080);
    AssTagModel::isMoved(parsed);
    static const char *const edits[][2] = {{"b", ""}, {"pos", "10.5:20.0"}, {"c1", "0000FF"}, {"fn", "Arial"},
                                           {"bord", "2.5"}, {"an", "7"}, {"frz", "-12.5"}, {"fscx", "150"}};
    const int cursors[] = {0, int(written.size()) / 2, int(written.size()), int(written.size()) + 5};
    for (const auto &edit : edits) {
        for (const int cursor : cursors)
            AssTagModel::apply(written, cursor, QLatin1String(edit[0]), QLatin1String(edit[1]));
    }
    return 0;
}
