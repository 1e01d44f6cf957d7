#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

// The output rules of an ffmpeg run. Each output (the argument after each
// "-y"; "/dev/null" and a pipe aside) must be an absolute path and must not be the file
// of an input (the argument after each "-i"), however it is spelled: a
// "./" or a link reaching the same device and inode counts as the same file.
// An existing output is replaced only when the caller passes it as confirmed
// (the user said yes, or the file is the program's own), so a window that
// forgets to ask writes nothing. An output reached through links is followed
// to the file they end at: the hidden name is made beside that file, which
// commit() replaces, and the links stay.
// ffmpeg writes each output under a hidden temporary name beside it that
// keeps its suffix (so the muxer is still chosen by it); commit() renames
// them onto their names after a clean end, and anything else removes them,
// so a stopped or failed run leaves no partial file and an earlier file
// stays as it was. Each hidden name is recorded (OutputGuardRecord) until
// then, so one left by a killed program is removed later.
// Not copyable: it owns the temporary files it named.
class OutputGuard
{
    Q_DECLARE_TR_FUNCTIONS(OutputGuard)

public:
    OutputGuard() = default;
    ~OutputGuard();
    OutputGuard(const OutputGuard &) = delete;
    OutputGuard &operator=(const OutputGuard &) = delete;

    // Checks the list; on success arguments() is the list to run, with each
    // output replaced by its temporary name. False with the reason (for the
    // user) when the run must not start. `confirmed` lists the existing
    // outputs that may be replaced (as spelt in the list or any other way).
    // Discards an earlier preparation.
    bool prepare(const QStringList &arguments, QString *error, const QStringList &confirmed = {});
    QStringList arguments() const { return m_arguments; }
    QStringList outputs() const;

    // Moves every temporary file onto its output; false with the reason when
    // one is missing or cannot be moved (the rest are removed then).
    bool commit(QString *error);
    // Removes the temporary files of a run that did not end cleanly.
    void discard();

    // The outputs of an argument list (after each "-y"), null and piped
    // ones aside; and those of them that exist already, for the question
    // the window asks before the run (an output that is an input aside:
    // prepare() refuses it whatever the answer).
    static QStringList outputsOf(const QStringList &arguments);
    static QStringList existingOutputs(const QStringList &arguments);
    static QStringList existingFiles(const QStringList &paths, const QStringList &inputs = {});

    // A new hidden name beside the output, with the output's suffix:
    // ".NAME.part-XXXXXXXX.SUFFIX", NAME shortened by whole characters
    // so the name stays within 255 bytes.
    static QString temporaryPathFor(const QString &output);
    // The file that the path ends at through any number of links (which
    // need not exist yet); empty, with the reason, for a loop of links.
    static QString resolvedPath(const QString &path, QString *error = nullptr);
    // Whether the two paths reach the same existing file.
    static bool isSameFile(const QString &first, const QString &second);

private:
    static bool isConfirmed(const QString &finalPath, const QStringList &confirmed);

    struct Output
    {
        QString path;
        QString finalPath; // path with every link followed
        QString temporaryPath;
    };
    QList<Output> m_outputs;
    QStringList m_arguments;
};
