#pragma once

#include "Base/SubCtx.h"

#include <QMetaType>

// The settings a subtitle model's texts depend on, handed to the model as a
// value (SubtitleModelBase::setTextSettings) whenever one of them changes, so
// that no text of a row is ever computed from a setting read behind its back.
struct SubtitleTextSettings
{
    // The open document's language pair and which side is shown first.
    SubCtx::SubtitleTranslation translation;
    // In Chinese, Japanese and Korean text, how many other characters count
    // as one (the setting NoEastAsiaCharCountAsOne, 1 to 10).
    int otherCharsPerCount = 2;

    // The values as the program's settings hold them now. For the page that
    // owns a model; a model never calls it.
    static SubtitleTextSettings fromGlobalSettings();
};

bool operator==(const SubtitleTextSettings &a, const SubtitleTextSettings &b);
bool operator!=(const SubtitleTextSettings &a, const SubtitleTextSettings &b);

Q_DECLARE_METATYPE(SubtitleTextSettings)
