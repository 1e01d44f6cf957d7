/*
 * Turns an errno value or a system error text into a sentence for the user by searching one table
 * of causes. ofErrno compares numbers, while ofFile hands the file's error text to ofText, which
 * compares it with the system's wording for each entry. A hit goes through withSystemText; a miss
 * returns the system's text alone.
 */
#include "Core/SystemReason.h"

#include <QCoreApplication>
#include <QFileDevice>

#include <cerrno>
#include <cstring>

namespace SystemReason {

namespace {

struct Cause
{
    int error;
    // Kept untranslated, since QT_TRANSLATE_NOOP only marks the literal; withSystemText translates
    // it at each call, so a translator installed later still takes effect.
    const char *sentence;
};

// The causes a user can do something about, in the words a user knows.
const Cause kCauses[] = {
    {EACCES, QT_TRANSLATE_NOOP("SystemReason", "You may not open this file or its folder.")},
    {EPERM, QT_TRANSLATE_NOOP("SystemReason", "The system does not allow this.")},
    {ENOENT, QT_TRANSLATE_NOOP("SystemReason", "The file or its folder does not exist.")},
    {ENOTDIR, QT_TRANSLATE_NOOP("SystemReason", "A part of the path is not a folder.")},
    {EISDIR, QT_TRANSLATE_NOOP("SystemReason", "This is a folder, not a file.")},
    {EROFS, QT_TRANSLATE_NOOP("SystemReason", "The disk can only be read.")},
    {ENOSPC, QT_TRANSLATE_NOOP("SystemReason", "The disk is full.")},
    {EDQUOT, QT_TRANSLATE_NOOP("SystemReason", "Your disk quota is used up.")},
    {EIO, QT_TRANSLATE_NOOP("SystemReason", "The disk could not be read or written.")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("SystemReason", "The file name is too long.")},
    {ELOOP, QT_TRANSLATE_NOOP("SystemReason", "The path has too many symbolic links.")},
    {EMFILE, QT_TRANSLATE_NOOP("SystemReason", "Too many files are open.")},
    {ENFILE, QT_TRANSLATE_NOOP("SystemReason", "Too many files are open.")},
    {EBUSY, QT_TRANSLATE_NOOP("SystemReason", "The file is in use.")},
    {ETXTBSY, QT_TRANSLATE_NOOP("SystemReason", "The file is in use.")},
    {EFBIG, QT_TRANSLATE_NOOP("SystemReason", "The file is too large.")},
};

QString withSystemText(const char *sentence, const QString &systemText)
{
    // The context must equal the one in the table's entries, or the translation is not found.
    const QString ours = QCoreApplication::translate("SystemReason", sentence);
    return systemText.isEmpty() ? ours : ours + QStringLiteral(" (") + systemText + QLatin1Char(')');
}

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString ofErrno(int error)
{
    for (const Cause &cause : kCauses) {
        if (cause.error == error)
            return withSystemText(cause.sentence, systemText(error));
    }
    return systemText(error);
}

QString ofText(const QString &text)
{
    // Qt words a file's failure as the system's own text for the errno.
    for (const Cause &cause : kCauses) {
        // Only an exact match counts, in the same language: a text with a path or prefix added
        // falls through and is returned as it came.
        if (text == systemText(cause.error))
            return withSystemText(cause.sentence, text);
    }
    return text;
}

QString ofFile(const QFileDevice &file)
{
    return ofText(file.errorString());
}

} // namespace SystemReason
