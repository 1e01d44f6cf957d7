#include "Media/OutputGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

const QString NullOutput = QStringLiteral("/dev/null");

} // namespace

OutputGuard::~OutputGuard()
{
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
    const QString token = QString::number(QRandomGenerator::global()->generate(), 16);
    const QString suffix = info.suffix();
    const QString name = suffix.isEmpty()
                             ? QStringLiteral(".%1.part-%2").arg(info.fileName(), token)
                             : QStringLiteral(".%1.part-%2.%3").arg(info.completeBaseName(), token, suffix);
    return QDir(info.absolutePath()).filePath(name);
}

bool OutputGuard::prepare(const QStringList &arguments, QString *error)
{
    discard();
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
        if (path == NullOutput || path == QLatin1String("-") || path.startsWith(QLatin1String("pipe:")))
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
        if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) {
            *error = tr("The folder of the output \"%1\" does not exist; nothing was run.").arg(path);
            return false;
        }
        Output output{path, temporaryPathFor(path)};
        rewritten[i + 1] = output.temporaryPath;
        outputs.append(output);
    }
    m_outputs = outputs;
    m_arguments = rewritten;
    return true;
}

bool OutputGuard::commit(QString *error)
{
    bool ok = true;
    while (!m_outputs.isEmpty()) {
        const Output output = m_outputs.takeFirst();
        if (!ok) {
            QFile::remove(output.temporaryPath);
            continue;
        }
        // A link as the output is followed: the file it names is replaced,
        // the link stays.
        const QFileInfo target(output.path);
        const QString finalPath = target.isSymLink() ? target.symLinkTarget() : output.path;
        if (!QFileInfo(output.temporaryPath).isFile()) {
            *error = tr("ffmpeg ended without writing the output \"%1\".").arg(output.path);
            ok = false;
            continue;
        }
        // rename() replaces an earlier file in one step.
        if (std::rename(QFile::encodeName(output.temporaryPath).constData(), QFile::encodeName(finalPath).constData())
            != 0) {
            *error = tr("The output \"%1\" could not be put in place: %2")
                         .arg(output.path, QString::fromLocal8Bit(std::strerror(errno)));
            QFile::remove(output.temporaryPath);
            ok = false;
        }
    }
    return ok;
}

void OutputGuard::discard()
{
    for (const Output &output : qAsConst(m_outputs))
        QFile::remove(output.temporaryPath);
    m_outputs.clear();
}
