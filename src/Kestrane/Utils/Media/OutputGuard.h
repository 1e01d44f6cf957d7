#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

// The output rules of an ffmpeg run. Each output (the argument after each
// "-y"; "/dev/null" and a pipe aside) must be an absolute path and must not be the file
// of an input (the argument after each "-i"), however it is spelled: a
// "./" or a link reaching the same device and inode counts as the same file.
// ffmpeg writes each output under a hidden temporary name beside it that
// keeps its suffix (so the muxer is still chosen by it); commit() renames
// them onto their names after a clean end, and anything else removes them,
// so a stopped or failed run leaves no partial file and an earlier file
// stays as it was. Not copyable: it owns the temporary files it named.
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
    // user) when the run must not start. Discards an earlier preparation.
    bool prepare(const QStringList &arguments, QString *error);
    QStringList arguments() const { return m_arguments; }
    QStringList outputs() const;

    // Moves every temporary file onto its output; false with the reason when
    // one is missing or cannot be moved (the rest are removed then).
    bool commit(QString *error);
    // Removes the temporary files of a run that did not end cleanly.
    void discard();

    // A new hidden name beside the output, with the output's suffix.
    static QString temporaryPathFor(const QString &output);
    // Whether the two paths reach the same existing file.
    static bool isSameFile(const QString &first, const QString &second);

private:
    struct Output
    {
        QString path;
        QString temporaryPath;
    };
    QList<Output> m_outputs;
    QStringList m_arguments;
};
