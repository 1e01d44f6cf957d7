/*
 * Looks up, replaces, removes and scales styles in a document's style list, and supplies new
 * styles and names. The functions keep no state between calls: they work on what is passed in, and
 * the edits by name share one exact lookup that runs in list order. A style's name is just its
 * "Name" attribute, so nothing here stops two styles from having the same one.
 */
#include "Styles/AssStyleEdits.h"

#include "Subtitle/SubCtxAssStyle.h"

namespace AssStyleEdits {

namespace {

const QString kName = QStringLiteral("Name");

int findExact(const SubCtx::SubtitleData &document, const QString &name)
{
    for (int i = 0; i < document.styles.size(); ++i)
        if (document.styles.at(i).attributes.value(kName).toString() == name)
            return i;
    return -1;
}

// A missing or non-numeric "PlayResY" converts to 0 and so also counts as 288, which keeps the
// divisor in scaleStyleToDocument from being 0.
int heightOf(const SubCtx::SubtitleData &document)
{
    const int height = document.scriptInfo.value(QStringLiteral("PlayResY")).toInt();
    return height == 0 ? 288 : height;
}

} // namespace

bool findStyleByName(const SubCtx::SubtitleData &document, const QString &name, SubCtx::SubtitleStyle &style)
{
    const int index = findExact(document, name);
    if (index < 0)
        return false;
    style = document.styles.at(index);
    return true;
}

bool replaceStyleByName(SubCtx::SubtitleData &document, const QString &name, const SubCtx::SubtitleStyle &style)
{
    const int index = findExact(document, name);
    if (index < 0)
        return false;
    // The whole style is swapped, its "Name" included, so the entry can carry another name
    // afterwards; its place in the list stays.
    document.styles[index] = style;
    return true;
}

bool removeStyleByName(SubCtx::SubtitleData &document, const QString &name)
{
    const int index = findExact(document, name);
    if (index < 0)
        return false;
    document.styles.removeAt(index);
    return true;
}

int findStyleNoCase(const SubCtx::SubtitleData &document, const QString &name)
{
    for (int i = 0; i < document.styles.size(); ++i)
        if (document.styles.at(i).attributes.value(kName).toString().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void scaleStyleToDocument(SubCtx::SubtitleStyle &style, const SubCtx::SubtitleData &source,
                          const SubCtx::SubtitleData &target)
{
    // From a source of 288 to a target of 720 the factor is 2.5; dividing the two ints would give
    // 2.
    SubCtx::adjustStyleByScale(style, float(double(heightOf(target)) / heightOf(source)));
}

// Numeric fields are stored as ints, colours as ASS text in the order alpha, blue, green, red, so
// "&H000000FF" is opaque red.
SubCtx::SubtitleStyle defaultNewStyle()
{
    SubCtx::SubtitleStyle style;
    auto &a = style.attributes;
    a.insert(kName, QStringLiteral("Default"));
    a.insert(QStringLiteral("Fontname"), QStringLiteral("Arial"));
    a.insert(QStringLiteral("Fontsize"), 20);
    a.insert(QStringLiteral("PrimaryColour"), QStringLiteral("&H00FFFFFF"));
    a.insert(QStringLiteral("SecondaryColour"), QStringLiteral("&H000000FF"));
    a.insert(QStringLiteral("OutlineColour"), QStringLiteral("&H00000000"));
    a.insert(QStringLiteral("BackColour"), QStringLiteral("&H00000000"));
    for (const char *field : {"Bold", "Italic", "Underline", "StrikeOut", "Spacing", "Angle"})
        a.insert(QLatin1String(field), 0);
    a.insert(QStringLiteral("ScaleX"), 100);
    a.insert(QStringLiteral("ScaleY"), 100);
    a.insert(QStringLiteral("BorderStyle"), 1);
    a.insert(QStringLiteral("Outline"), 2);
    a.insert(QStringLiteral("Shadow"), 2);
    a.insert(QStringLiteral("Alignment"), 2);
    a.insert(QStringLiteral("MarginL"), 10);
    a.insert(QStringLiteral("MarginR"), 10);
    a.insert(QStringLiteral("MarginV"), 10);
    a.insert(QStringLiteral("Encoding"), 1);
    return style;
}

QStringList styleNames(const SubCtx::SubtitleData &document)
{
    QStringList names;
    for (const SubCtx::SubtitleStyle &style : document.styles)
        names.append(style.attributes.value(kName).toString());
    return names;
}

QString proposeCopyName(const QString &base, const QStringList &taken)
{
    // If `taken` holds "A (1)" and "A (3)", base "A" gives "A (2)". The base is not parsed: "A
    // (1)" as base can give "A (1) (1)".
    for (int n = 1;; ++n) {
        const QString name = base + QStringLiteral(" (%1)").arg(n);
        if (!taken.contains(name))
            return name;
    }
}

} // namespace AssStyleEdits
