#pragma once

#include <QString>

// The hidden files that running jobs write, kept in "unfinished_outputs.json"
// in the data folder so that a program killed mid-job does not leave them for
// good: each entry names the program (its pid and start time, so a reused pid
// is not taken for it), the output and the hidden file. Entries of a program
// that no longer runs are stale; removing them deletes only the hidden files
// they name, and only names of the hidden form (".NAME.part-XXXXXXXX…").
// The file is read and written under a lock (flock) on a file beside it, so several
// copies of the program share it. Any thread. Without a data folder nothing
// is recorded.
class OutputGuardRecord
{
public:
    static QString recordPath();
    // Records a hidden file of this program before ffmpeg writes it.
    static void add(const QString &output, const QString &hidden);
    // Strikes a hidden file that was committed or discarded.
    static void strike(const QString &hidden);
    // Deletes the hidden files of stale entries (of the given output only,
    // when one is given) and strikes them; returns how many files went.
    static int removeStale(const QString &output = QString());
    // Whether a file name has the form of a hidden output name.
    static bool hasHiddenForm(const QString &fileName);
};
