/*
 * Builds the snapshot from the global settings object and compares two snapshots field by field,
 * so a new field needs a line in both places.
 */
#include "SubtitleTextSettings.h"

#include "Core/GlobalSettings.h"

SubtitleTextSettings SubtitleTextSettings::fromGlobalSettings()
{
    GlobalSettings *settings = GlobalSettings::instance();
    SubtitleTextSettings value;
    value.translation = settings->translation;
    bool ok = false;
    const int perCount = settings->setting(GlobalSettings::NoEastAsiaCharCountAsOne).toInt(&ok);
    // A value that is no number or lies below 1 becomes 2: "abc" and 0 both give 2, while 5 stays
    // 5.
    value.otherCharsPerCount = ok && perCount >= 1 ? perCount : 2;
    return value;
}

bool operator==(const SubtitleTextSettings &a, const SubtitleTextSettings &b)
{
    return a.translation.originalLanguage == b.translation.originalLanguage
        && a.translation.translationLanguage == b.translation.translationLanguage
        && a.translation.translationFirst == b.translation.translationFirst
        && a.otherCharsPerCount == b.otherCharsPerCount;
}

bool operator!=(const SubtitleTextSettings &a, const SubtitleTextSettings &b)
{
    return !(a == b);
}
