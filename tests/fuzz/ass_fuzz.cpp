// Any bytes through the ASS reader, the writer and the line text helpers.
// Besides not crashing, hanging or growing without bound, a script written
// once must come back unchanged from a second read and write.
#include "Subtitle/AssParser.h"
#include "Base/SubCtxAssText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The editor helpers work on one line at a time; very long lines are not
// what they are made for.
constexpr int kMaxHelperText = 4096;

void feedLineHelpers(const QString &text)
{
    const QString line = text.left(kMaxHelperText);
    QString plain = line;
    SubCtx::clearAssStyleForLine(plain);
    SubCtx::parseAssText(line);
    SubCtx::pickLeadingAssCode(line);
    QString renamed = line;
    SubCtx::modifyInlineStyleName(renamed, QStringLiteral("Alt"));
    SubCtx::modifyInlineStyleName(renamed, QString());
    SubCtx::parseInlineColorCode(line, line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));

    // The default pair runs the bilingual splitter on every event.
    AssParser bilingual;
    SubCtx::SubtitleData document;
    bilingual.parse(text, document);
    QString written;
    bilingual.output(document, written);
    QList<SubCtx::SubtitleDialog> pasted;
    bilingual.parseDialogs(text, pasted);

    // One language keeps every line of an event on one side, so the text of
    // each event is not reordered and the round trip must be exact.
    AssParser single;
    single.setSubtitleTranslation({Common::English, Common::NoLanguage, true});
    SubCtx::SubtitleData first;
    single.parse(text, first);
    QString firstText;
    single.output(first, firstText);
    SubCtx::SubtitleData second;
    single.parse(firstText, second);
    QString secondText;
    single.output(second, secondText);
    if (secondText != firstText || second.dialogs.size() != first.dialogs.size()
        || second.commentEvents.size() != first.commentEvents.size()
        || second.styles.size() != first.styles.size()) {
        std::fprintf(stderr, "round trip changed the script:\n--- first\n%s\n--- second\n%s\n",
                     qPrintable(firstText), qPrintable(secondText));
        std::abort();
    }

    int fed = 0;
    for (const SubCtx::SubtitleDialog &dialog : qAsConst(first.dialogs)) {
        if (++fed > 16)
            break;
        feedLineHelpers(dialog.text.original);
    }
    if (first.dialogs.isEmpty())
        feedLineHelpers(text);
    return 0;
}
