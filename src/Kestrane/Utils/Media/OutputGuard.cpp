/*
 * Sends the outputs of an ffmpeg argument list to hidden files first, and later moves these into
 * place or removes them. prepare() checks the outputs, records their hidden names and stores the
 * rewritten list; the caller runs that list and then ends with commit() or discard(). m_outputs
 * holds what is still pending: commit() takes entries off one by one, while discard(), which the
 * destructor and a new prepare() also call, drops the rest. The record on disk follows the same
 * steps, so a later prepare() can find what a killed run left.
 */
#include "Media/OutputGuard.h"

#include "Media/OutputGuardRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString NullOutput = QStringLiteral("/dev/null");
// The kernel follows at most this many links in one path.
constexpr int MaxLinkDepth = 40;
// The longest file name most file systems take, in bytes.
constexpr int MaxNameBytes = 255;

bool isUnguarded(const QString &path)
{
    return path == NullOutput || path == QLatin1String("-") || path.startsWith(QLatin1String("pipe:"));
}

// The path's folder with its links resolved, when the folder exists.
QString withRealFolder(const QString &path)
{
    const QFileInfo info(path);
    // Only the folder is resolved, because the last name may itself be a link, which
    // resolvedPath() reads step by step. canonicalFilePath() is empty for a folder that does not
    // exist; the path is then merely tidied.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(path) : QDir(folder).filePath(info.fileName());
}

// The first `count` characters of text, never splitting a surrogate pair.
QString leftCharacters(const QString &text, int count)
{
    // at(count) is the first character cut off. When it is the second half of a pair, the first
    // half has to go as well.
    if (count > 0 && count < text.size() && text.at(count).isLowSurrogate())
        --count;
    return text.left(qMax(0, count));
}

} // namespace

OutputGuard::~OutputGuard()
{
    // After commit() the list is empty, so this touches only the files of a run that was never
    // committed.
    discard();
}

QStringList OutputGuard::outputs() const
{
    QStringList paths;
    for (const Output &output : m_outputs)
        paths.append(output.path);
    return paths;
}

bool OutputGuard::isSameFile(const QString &first, const QString &second)
{
    // stat() follows links, so a link equals its target. A path that does not exist gives false,
    // which is why a new output never matches an input.
    struct stat a;
    struct stat b;
    if (::stat(QFile::encodeName(first).constData(), &a) != 0
        || ::stat(QFile::encodeName(second).constData(), &b) != 0)
        return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QString OutputGuard::temporaryPathFor(const QString &output)
{
    const QFileInfo info(output);
    // Eight lower-case hex digits, padded with zeros (255 gives "000000ff").
    // OutputGuardRecord::hasHiddenForm() expects exactly this form and removeStale() deletes no
    // other, so the two must change together.
    const QString token = QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const QString suffix = info.suffix();
    QString base = suffix.isEmpty() ? info.fileName() : info.completeBaseName();
    const auto nameFor = [&](const QString &stem) {
        return suffix.isEmpty() ? QStringLiteral(".%1.part-%2").arg(stem, token)
                                : QStringLiteral(".%1.part-%2.%3").arg(stem, token, suffix);
    };
    // ffmpeg takes an output name up to the file system's limit, so the
    // hidden one must fit where the output itself fits.
    int keep = base.size();
    // The limit counts encoded bytes, not characters, so the whole name is encoded again after
    // each cut. For "mp4" the additions take 19 bytes: an ASCII base of 251 characters shrinks to
    // 236.
    while (keep > 0 && QFile::encodeName(nameFor(leftCharacters(base, keep))).size() > MaxNameBytes)
        keep = leftCharacters(base, keep - 1).size();
    return QDir(info.absolutePath()).filePath(nameFor(leftCharacters(base, keep)));
}

QString OutputGuard::resolvedPath(const QString &path, QString *error)
{
    QString current = withRealFolder(QFileInfo(path).absoluteFilePath());
    // Forty links take forty passes, and one more finds that the last name is no link. A link to
    // itself uses up all passes and ends in the error below.
    for (int depth = 0; depth <= MaxLinkDepth; ++depth) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(QFile::encodeName(current).constData(), target, sizeof target - 1);
        if (length < 0)
            return current; // no link (or nothing yet): this is the file
        // readlink() writes no closing zero, so the length it returned marks the end of the
        // target. A relative target counts from the folder of the link, not from the working
        // folder: "../b/y.mp4" read in /a leads to /b/y.mp4.
        const QString next = QFile::decodeName(QByteArray(target, int(length)));
        current = withRealFolder(QFileInfo(next).isAbsolute() ? next
                                                              : QFileInfo(current).absolutePath() + QLatin1Char('/') + next);
    }
    // isConfirmed() and existingFiles() pass no error pointer and take the empty result alone as
    // the answer.
    if (error)
        *error = tr("The output \"%1\" leads through too many links; nothing was run.").arg(path);
    return QString();
}

QStringList OutputGuard::outputsOf(const QStringList &arguments)
{
    QStringList outputs;
    // Stopping one short of the end keeps at(i + 1) valid; a closing "-y" with nothing after it
    // names no output.
    for (int i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("-y") && !isUnguarded(arguments.at(i + 1)))
            outputs.append(arguments.at(i + 1));
    }
    return outputs;
}

QStringList OutputGuard::existingOutputs(const QStringList &arguments)
{
    QStringList inputs;
    for (int i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("-i"))
            inputs.append(arguments.at(i + 1));
    }
    return existingFiles(outputsOf(arguments), inputs);
}

QStringList OutputGuard::existingFiles(const QStringList &paths, const QStringList &inputs)
{
    QStringList existing;
    for (const QString &path : paths) {
        if (path.isEmpty() || QFileInfo(path).isRelative())
            continue;
        // An output that is an input is refused, never offered for replacing.
        if (std::any_of(inputs.cbegin(), inputs.cend(), [&path](const QString &input) { return isSameFile(path, input); }))
            continue;
        // The end of the links is tested, so a link to a file not yet there does not count as
        // existing. The path is returned as it was spelt, since isConfirmed() resolves it again.
        const QString resolved = resolvedPath(path);
        if (!resolved.isEmpty() && QFileInfo::exists(resolved) && !existing.contains(path))
            existing.append(path);
    }
    return existing;
}

bool OutputGuard::prepare(const QStringList &arguments, QString *error, const QStringList &confirmed)
{
    discard();
    // Cleared before the checks, so that after a refusal arguments() is empty and not the list of
    // an earlier run.
    m_arguments.clear();
    QStringList inputs;
    for (int i = 0; i + 1 < arguments.size(); ++i)
        if (arguments.at(i) == QLatin1String("-i"))
            inputs.append(arguments.at(i + 1));

    QList<Output> outputs;
    QStringList rewritten = arguments;
    for (int i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) != QLatin1String("-y"))
            continue;
        const QString path = arguments.at(i + 1);
        // Nothing is left of a null or piped output to guard.
        if (isUnguarded(path))
            continue;
        // A relative name lands in whatever folder the run has, and ffmpeg
        // reads "-x.mp4" as an option and "a:b.mp4" as a protocol.
        if (path.isEmpty() || QFileInfo(path).isRelative()) {
            *error = tr("The output \"%1\" is not an absolute path; nothing was run.").arg(path);
            return false;
        }
        for (const QString &input : qAsConst(inputs)) {
            if (isSameFile(path, input)) {
                *error = tr("The output \"%1\" is the input \"%2\": ffmpeg would overwrite the file it reads; "
                            "nothing was run.")
                             .arg(path, input);
                return false;
            }
        }
        const QString finalPath = resolvedPath(path, error);
        if (finalPath.isEmpty())
            return false;
        if (!QFileInfo(QFileInfo(finalPath).absolutePath()).isDir()) {
            *error = tr("The folder of the output \"%1\" does not exist; nothing was run.").arg(path);
            return false;
        }
        // What a killed program left for this output goes before the new run.
        OutputGuardRecord::removeStale(finalPath);
        if (QFileInfo::exists(finalPath) && !isConfirmed(finalPath, confirmed)) {
            *error = tr("The output \"%1\" exists already and was not confirmed for replacing; nothing was run.")
                         .arg(path);
            return false;
        }
        QString temporary = temporaryPathFor(finalPath);
        // exists() follows links and is false for one that leads nowhere, hence the second test:
        // ffmpeg would write through such a link.
        while (QFileInfo::exists(temporary) || QFileInfo(temporary).isSymLink())
            temporary = temporaryPathFor(finalPath);
        Output output{path, finalPath, temporary};
        rewritten[i + 1] = output.temporaryPath;
        outputs.append(output);
    }
    // Recorded only after all outputs have passed, so a refusal leaves no entries, and before the
    // caller can start ffmpeg, so a hidden file does not appear ahead of its entry.
    for (const Output &output : qAsConst(outputs))
        OutputGuardRecord::add(output.finalPath, output.temporaryPath);
    m_outputs = outputs;
    m_arguments = rewritten;
    return true;
}

bool OutputGuard::isConfirmed(const QString &finalPath, const QStringList &confirmed)
{
    for (const QString &path : confirmed) {
        // finalPath already has its links followed, so the confirmed path is resolved too before
        // comparing. isSameFile() adds other names of the same inode, such as a hard link.
        if (!path.isEmpty() && !QFileInfo(path).isRelative()
            && (resolvedPath(path) == finalPath || isSameFile(path, finalPath)))
            return true;
    }
    return false;
}

bool OutputGuard::commit(QString *error)
{
    bool ok = true;
    while (!m_outputs.isEmpty()) {
        const Output output = m_outputs.takeFirst();
        // One failure gives up the outputs after it, but those already moved stay. If the second
        // of three is missing, the first is in place, the third is deleted, and the error names
        // the second.
        if (!ok) {
            QFile::remove(output.temporaryPath);
            OutputGuardRecord::strike(output.temporaryPath);
            continue;
        }
        if (!QFileInfo(output.temporaryPath).isFile()) {
            OutputGuardRecord::strike(output.temporaryPath);
            *error = tr("ffmpeg ended without writing the output \"%1\".").arg(output.path);
            ok = false;
            continue;
        }
        // rename() replaces an earlier file in one step; the links that led
        // to it stay as they were.
        const int renamed = std::rename(QFile::encodeName(output.temporaryPath).constData(),
                                        QFile::encodeName(output.finalPath).constData());
        // Saved at once, because strike() opens, locks and writes files and may change errno
        // before the message is built.
        const int renameError = errno;
        OutputGuardRecord::strike(output.temporaryPath);
        if (renamed != 0) {
            *error = tr("The output \"%1\" could not be put in place: %2")
                         .arg(output.path, QString::fromLocal8Bit(std::strerror(renameError)));
            QFile::remove(output.temporaryPath);
            ok = false;
        }
    }
    return ok;
}

void OutputGuard::discard()
{
    for (const Output &output : qAsConst(m_outputs)) {
        // The file goes before its entry: a kill in between leaves an entry without a file, which
        // removeStale() simply drops. For an output ffmpeg never began, the removal fails and the
        // result is ignored.
        QFile::remove(output.temporaryPath);
        OutputGuardRecord::strike(output.temporaryPath);
    }
    m_outputs.clear();
}
