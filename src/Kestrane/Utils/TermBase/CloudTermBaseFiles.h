#pragma once

#include <QString>

// Where the TBX copies of cloud term bases live, and the text handed to the
// service's term-conflict page.
namespace CloudTermBaseFiles {

// The copy of a cloud base: "<userData>/term_base/<id>_<name>.tbx". The name
// comes from the service, so it is made into one plain file name first:
// separators, control characters, NUL and characters that file systems
// refuse become "_", a name of dots only becomes "_", and the whole file
// name is cut to 200 bytes of UTF-8, so the copy always lands directly
// inside "term_base".
QString copyPath(const QString &userDataPath, int baseId, const QString &name);
QString safeFileName(const QString &name);

// `text` as a JavaScript string literal in double quotes that reads back as
// exactly `text`: quotes, backslashes, control characters, U+2028 and
// U+2029 escaped (the last two end a line inside a literal for older
// engines), "</" written as "<\/" so the literal can stand inside a script
// element.
QString javaScriptStringLiteral(const QString &text);

} // namespace CloudTermBaseFiles
