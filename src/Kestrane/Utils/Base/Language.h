#pragma once

namespace Common {

// A language as the CLD2 detector numbers languages; -1 is "none or unknown".
using Language = int;

constexpr Language NoLanguage = -1;
constexpr Language English = 0;
constexpr Language Japanese = 8;
constexpr Language Korean = 9;
constexpr Language Chinese = 16;

} // namespace Common
