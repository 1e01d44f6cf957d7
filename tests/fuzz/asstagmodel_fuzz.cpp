// Any line through the visual editor's tag model: parsed, edited at every
// kind of tag and written back. Besides not crashing, a written line must be
// a fixed point: writing it once more changes nothing. So must a line after
// a bold click and a drag of the position handle, and such edits keep every
// tag and comment the model keeps as typed.
#include "Subtitle/AssTagModel.h"

#include <QJsonObject>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
// The editor works on one line; very long lines are not what it is for.
constexpr int kMaxLine = 2048;

void requireFixedPoint(const QString &written)
{
    const QString again = AssTagModel::apply(written, 0, QString(), QString()).text;
    if (again != written) {
        std::fprintf(stderr, "not a fixed point:\n%s\n%s\n", qPrintable(written), qPrintable(again));
        std::abort();
    }
}

// One edit as the editor makes it: a block that the model hands back for
// the text under the cursor is put there, and the line is written anew.
QString edited(const QString &line, int cursor, const char *tag, const char *value)
{
    AssTagModel::Edit edit = AssTagModel::apply(line, cursor, QLatin1String(tag), QLatin1String(value));
    if (!edit.block.isEmpty())
        edit = AssTagModel::apply(QString(line).insert(cursor, edit.block), 0, QString(), QString());
    return edit.text;
}

// The comments and tags the model keeps as typed, in the order of the line.
QStringList keptAsTyped(const QString &line)
{
    QStringList kept;
    for (const QJsonValue &piece : AssTagModel::parse(line)) {
        for (const QJsonValue &tag : piece.toObject().value(QLatin1String("tags")).toArray()) {
            if (tag.isString())
                kept.append(tag.toString());
        }
    }
    return kept;
}

// Every text kept as typed before the edit is still there after it.
void requireKept(const QString &before, const QString &after)
{
    QStringList left = keptAsTyped(after);
    for (const QString &text : keptAsTyped(before)) {
        if (!left.removeOne(text)) {
            std::fprintf(stderr, "lost \"%s\":\n%s\n%s\n", qPrintable(text), qPrintable(before), qPrintable(after));
            std::abort();
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString line = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size)).left(kMaxLine);
    const QString written = AssTagModel::apply(line, 0, QString(), QString()).text;
    requireFixedPoint(written);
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
    // The bold button with the cursor just inside the line (in its first
    // block when it starts with one), then a drag, which edits the start.
    const QString bold = edited(written, qMin(1, int(written.size())), "b", "");
    requireFixedPoint(bold);
    requireKept(written, bold);
    const QString dragged = edited(bold, 0, "pos", "10.5:20.0");
    requireFixedPoint(dragged);
    requireKept(bold, dragged);
    return 0;
}
