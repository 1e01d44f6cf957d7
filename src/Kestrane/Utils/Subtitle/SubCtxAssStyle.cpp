#include "SubCtxAssStyle.h"

#include "Base/OrderedMap.h"

namespace SubCtx {

void fillDefaultSubtitleAttributes(SubtitleData &data)
{
    data.scriptInfo.insert(QStringLiteral("Synch Point"), 1);
    data.scriptInfo.insert(QStringLiteral("ScriptType"), QStringLiteral("v4.00+"));
    data.scriptInfo.insert(QStringLiteral("Collisions"), QStringLiteral("Normal"));
    data.scriptInfo.insert(QStringLiteral("ScaledBorderAndShadow"), QStringLiteral("no"));

    static const struct {
        const char *field;
        const char *text; // null for a number
        int number;
    } defaults[] = {
        {"Name", "Default", 0},
        {"Fontname", "Arial", 0},
        {"Fontsize", nullptr, 22},
        {"PrimaryColour", "&H00FFFFFF", 0},
        {"SecondaryColour", "&H00000000", 0},
        {"OutlineColour", "&H00000000", 0},
        {"BackColour", "&H00000000", 0},
        {"Bold", nullptr, 0},
        {"Italic", nullptr, 0},
        {"Underline", nullptr, 0},
        {"StrikeOut", nullptr, 0},
        {"ScaleX", nullptr, 100},
        {"ScaleY", nullptr, 100},
        {"Spacing", nullptr, 0},
        {"Angle", nullptr, 0},
        {"BorderStyle", nullptr, 1},
        {"Outline", nullptr, 2},
        {"Shadow", nullptr, 0},
        {"Alignment", nullptr, 2},
        {"MarginL", nullptr, 30},
        {"MarginR", nullptr, 30},
        {"MarginV", nullptr, 15},
        {"Encoding", nullptr, 1},
    };
    SubtitleStyle style;
    for (const auto &row : defaults) {
        const QString field = QString::fromLatin1(row.field);
        if (row.text)
            style.attributes.insert(field, QString::fromLatin1(row.text));
        else
            style.attributes.insert(field, row.number);
    }
    data.styles.append(style);
}

void applyAssTemplate(SubtitleData &data, const SubtitleData &assTemplate,
                      const SubtitleTranslation &translation)
{
    data.type = Ass;
    const QString translationStyle =
        assTemplate.customInfo.value(QStringLiteral("TranslationTextStyle")).toString();
    const QString originalStyle =
        assTemplate.customInfo.value(QStringLiteral("OriginalTextStyle")).toString();

    const bool singleLanguage = translation.translationLanguage == Common::NoLanguage;
    // A template made from an ordinary ASS file names no style for a kind of
    // text. Lines then keep the styles they were written with, and a line
    // that has none takes the template's first; a reset code to no style
    // would only undo the line's own.
    const QString lineStyle = singleLanguage ? originalStyle : translationStyle;
    const bool keepLineStyles = lineStyle.isEmpty();
    const QString fallbackStyle =
        assTemplate.styles.isEmpty() ? QString()
                                     : assTemplate.styles.first().attributes.value(QStringLiteral("Name")).toString();
    const QString prefix = singleLanguage || originalStyle.isEmpty()
                               ? QString()
                               : QLatin1String("{\\r") + originalStyle + QLatin1Char('}');
    // Lines that share one attribute map, as a reader leaves them, share the
    // styled map too: no map per line, and a writer that renders each map
    // once for all its lines still does so.
    QMap<QString, QVariant> lastSource;
    QMap<QString, QVariant> lastStyled;
    bool haveLast = false;
    for (SubtitleDialog &dialog : data.dialogs) {
        if (haveLast && dialog.attributes.isSharedWith(lastSource)) {
            dialog.attributes = lastStyled;
        } else {
            lastSource = dialog.attributes;
            const QString own = dialog.attributes.value(QStringLiteral("Style")).toString();
            if (!keepLineStyles)
                dialog.attributes.insert(QStringLiteral("Style"), lineStyle);
            else if (own.isEmpty())
                dialog.attributes.insert(QStringLiteral("Style"), fallbackStyle);
            lastStyled = dialog.attributes;
            haveLast = true;
        }
        QString &original = dialog.text.original;
        if (!prefix.isEmpty() && !original.isEmpty() && !original.startsWith(prefix))
            original.prepend(prefix);
    }
    data.scriptInfo = assTemplate.scriptInfo;
    data.scriptInfoLayout = assTemplate.scriptInfoLayout;
    // Styles the lines keep and the template lacks stay, after the
    // template's: a sign keeps its place and colour.
    data.styles = keepLineStyles ? appendStyles(assTemplate.styles, data.styles, false) : assTemplate.styles;
}

void adjustStyleByScale(SubtitleStyle &style, float factor)
{
    static const char *const scaled[] = {
        "Fontsize", "Spacing", "Outline", "Shadow", "MarginL", "MarginR", "MarginV",
    };
    for (const char *field : scaled) {
        const QString name = QString::fromLatin1(field);
        const float value = style.attributes.value(name).toFloat() * factor;
        style.attributes.insert(name, value);
    }
}

QList<SubtitleStyle> appendStyles(const QList<SubtitleStyle> &first,
                                  const QList<SubtitleStyle> &second, bool replace)
{
    OrderedMap<QString, SubtitleStyle> merged;
    const auto named = [](SubtitleStyle style) {
        const QString name = QStringLiteral("Name");
        if (!style.attributes.contains(name))
            style.attributes.insert(name, QString());
        return style;
    };
    for (const SubtitleStyle &style : first) {
        const SubtitleStyle withName = named(style);
        merged.insert(withName.attributes.value(QStringLiteral("Name")).toString(), withName);
    }
    for (const SubtitleStyle &style : second) {
        const SubtitleStyle withName = named(style);
        const QString name = withName.attributes.value(QStringLiteral("Name")).toString();
        if (!merged.contains(name))
            merged.insert(name, withName);
        else if (replace)
            merged[name] = withName;
    }
    return merged.values();
}

} // namespace SubCtx
