#pragma once

#include <QString>

class QFileDevice;

// Why the system refused a file operation, for the user: a sentence of ours
// for the common causes, with the system's own words after it in
// parentheses ("You may not open this file. (Permission denied)"); the
// system's words alone where we have no sentence. Any thread.
namespace SystemReason {

// For an errno value.
QString ofErrno(int error);
// For a file that failed: its error text matched against the system's
// texts of the common causes.
QString ofFile(const QFileDevice &file);
// For a system text as it came, e.g. a file's errorString().
QString ofText(const QString &systemText);

} // namespace SystemReason
