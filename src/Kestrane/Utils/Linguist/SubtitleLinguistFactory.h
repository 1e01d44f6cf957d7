#pragma once

#include "Base/SubCtx.h"

class SubtitleLinguistBase;

class SubtitleLinguistFactory
{
public:
    // The linguist for a language pair; never null, owned by the caller.
    static SubtitleLinguistBase *create(const SubCtx::SubtitleTranslation &translation);
};
