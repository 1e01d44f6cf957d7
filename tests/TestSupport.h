#pragma once

// What many tests need, in one place: every test target has this folder on
// its include path, so any test includes it as "TestSupport.h".

#include "Base/SubCtx.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QMap>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

// A line of a document: times in milliseconds, the original text and, when
// given, its translation; everything else as a new line has it.
inline SubCtx::SubtitleDialog testLine(int startMs, int endMs, const QString &original,
                                       const QString &translation = {})
{
    SubCtx::SubtitleDialog line;
    line.start = startMs;
    line.end = endMs;
    line.text.original = original;
    line.text.translation = translation;
    return line;
}

// The same line with its tag (the mark a translator sets) set.
inline SubCtx::SubtitleDialog taggedLine(SubCtx::SubtitleDialog line, int tag)
{
    line.tag = tag;
    return line;
}

// Writes the bytes as dir/name (making missing folders of a relative name)
// and returns the file's path. A write that fails stops the whole test: a
// case that ran on a missing or short input file would prove nothing.
inline QString writeTestFile(const QString &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(dir).filePath(name);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        qFatal("cannot make the folder of %s", qPrintable(path));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot open %s: %s", qPrintable(path), qPrintable(file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.flush())
        qFatal("cannot write %s: %s", qPrintable(path), qPrintable(file.errorString()));
    file.close();
    return path;
}

// The same for a whole path.
inline QString writeTestFile(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    return writeTestFile(info.absolutePath(), info.fileName(), bytes);
}

// Every file below the folder (hidden ones too) with a hash of its bytes:
// two states compare equal only if no file was written, added or removed.
inline QMap<QString, QByteArray> folderState(const QString &dir)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files.insert(path, QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return files;
}

namespace TestSupportDetail {

inline QList<QByteArray> &failingWarnings()
{
    static QList<QByteArray> starts;
    return starts;
}

inline QtMessageHandler &nextHandler()
{
    static QtMessageHandler next = nullptr;
    return next;
}

inline void failOnMatchingWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg) {
        for (const QByteArray &start : failingWarnings()) {
            if (message.startsWith(QLatin1String(start))) {
                // Through qVerify rather than qFail, so that QEXPECT_FAIL applies.
                QTest::qVerify(false, "a warning that fails the test",
                               qPrintable(QStringLiteral("Unexpected warning: ") + message),
                               context.file ? context.file : "unknown", context.line);
                break;
            }
        }
    }
    if (nextHandler())
        nextHandler()(type, context, message);
}

} // namespace TestSupportDetail

// From now on the running test fails on any warning that starts with
// `start` (Qt 6 has QTest::failOnWarning; this is the same for Qt 5). Call
// it in initTestCase: QTest's own message handler is in place by then, and
// every message still reaches it afterwards.
inline void failOnWarning(const char *start)
{
    QList<QByteArray> &starts = TestSupportDetail::failingWarnings();
    if (starts.isEmpty())
        TestSupportDetail::nextHandler() = qInstallMessageHandler(TestSupportDetail::failOnMatchingWarning);
    starts.append(start);
}

// A folder of fake programs put first on PATH while the object lives, so
// ProgramLocator finds them before the real ones. Each fake is a shell
// script; a name installed without the execute bit cannot be started.
class FakeProgramFolder
{
public:
    FakeProgramFolder() : m_oldPath(qgetenv("PATH"))
    {
        if (!m_folder.isValid())
            qFatal("cannot make a folder for fake programs");
        qputenv("PATH", QFile::encodeName(m_folder.path()) + ':' + m_oldPath);
    }
    ~FakeProgramFolder() { qputenv("PATH", m_oldPath); }
    FakeProgramFolder(const FakeProgramFolder &) = delete;
    FakeProgramFolder &operator=(const FakeProgramFolder &) = delete;

    QString install(const QString &name, const QByteArray &script, bool executable = true)
    {
        const QString path = writeTestFile(m_folder.path(), name, "#!/bin/sh\n" + script);
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            permissions |= QFile::ExeOwner;
        if (!QFile::setPermissions(path, permissions))
            qFatal("cannot set the permissions of %s", qPrintable(path));
        return path;
    }
    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    QByteArray m_oldPath;
};

// An ffprobe on the fake folder's front that writes each run's arguments as a
// line of the returned file and hands the run to the real ffprobe at
// `realProbe`, so a test counts the probes of real media.
inline QString installCountingProbe(FakeProgramFolder &fakes, const QString &realProbe)
{
    fakes.install(QStringLiteral("ffprobe"), "echo \"$*\" >> \"$(dirname \"$0\")/probes.txt\"\nexec '"
                                                 + QFile::encodeName(realProbe) + "' \"$@\"\n");
    return fakes.path() + QStringLiteral("/probes.txt");
}

// The arguments of each counted probe, one a line; none when nothing ran.
inline QStringList countedProbes(const QString &log)
{
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The child of `parent` of that type and object name; stops the test when
// there is none, so a renamed widget fails loudly instead of crashing.
template <typename T>
T *requireChild(const QObject *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qFatal("no child %s", qPrintable(name));
    return found;
}

// Points fontconfig at the DejaVu fonts alone, with its cache inside `dir`,
// so that renders are the same on every machine. Call before the first
// render of the process.
inline void pinRenderFonts(const QTemporaryDir &dir)
{
    QFile conf(dir.filePath(QStringLiteral("fonts.conf")));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
               "<dir>/usr/share/fonts/truetype/dejavu</dir>\n<cachedir>"
               + QFile::encodeName(dir.filePath(QStringLiteral("cache"))) + "</cachedir>\n</fontconfig>\n");
    conf.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(conf.fileName()));
}
