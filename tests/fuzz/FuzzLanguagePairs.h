#pragma once

#include "Base/SubCtx.h"

#include <cstdint>

// The language pairs a reader fuzzer runs under: an input's first byte picks
// one, so every linguist sees input.
inline const SubCtx::SubtitleTranslation &fuzzLanguagePair(uint8_t first)
{
    static const SubCtx::SubtitleTranslation pairs[] = {
        {0, 16, true}, {16, 0, false}, {0, -1, true}, {4, 4, true}, {8, 16, true}, {0, 4, false}, {-1, -1, true},
    };
    return pairs[first % (sizeof(pairs) / sizeof(pairs[0]))];
}
