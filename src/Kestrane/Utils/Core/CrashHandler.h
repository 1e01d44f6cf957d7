#pragma once

#include <QString>
#include <QStringList>

// Writes one dump file when the process dies of a fatal signal (SIGSEGV,
// SIGBUS, SIGILL, SIGFPE, SIGABRT) and then starts the crash-report program.
//
// The handler runs on an alternate signal stack, so a stack overflow is caught
// too, and it calls only async-signal-safe functions: everything it needs (the
// dump folder, the reporter's argument list) is prepared here beforehand. The
// dump is plain text: signal, faulting address, registers, a raw backtrace
// (code addresses found on the stack) and the executable mappings to resolve
// them. The reporter is started by its absolute path, never through PATH.
//
// Configure from the GUI thread; the handler may fire on any thread.
class CrashHandler
{
public:
    static CrashHandler *instance();

    // Creates the folder (a relative path goes under the executable's folder)
    // and installs the handler. False, with a debug line, when the folder
    // cannot be created; the process then runs without crash dumps.
    bool setDumpPath(const QString &path);
    QString dumpPath() const { return m_dumpPath; }

    // The program to start after a dump, with its arguments; the dump file's
    // path is inserted at dumpFileIndex (0 = first argument). A program path
    // that is not absolute is refused (false) and no reporter is started.
    bool setReporter(const QString &program, const QStringList &arguments, int dumpFileIndex);
    // The text written at the top of every dump.
    void setVersion(const QString &version);

    // The dump files ("*.dmp") in the folder, oldest first.
    static QStringList dumpFiles(const QString &folder);

private:
    CrashHandler() = default;
    void publish();

    QString m_dumpPath;
    QString m_program;
    QStringList m_arguments;
    int m_dumpFileIndex = 0;
    QString m_version;
    bool m_installed = false;
};
