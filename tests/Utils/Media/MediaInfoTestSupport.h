#pragma once

#include "Core/ProgramLocator.h"
#include "Media/Core.h"

#include <QProcess>
#include <QStringList>
#include <QTest>

#include <clocale>
#include <cstring>
#include <langinfo.h>

namespace MediaInfoTest {

// Writes PATH with ffmpeg from lavfi sources: the arguments are ffmpeg's
// between "-y" and the output.
inline bool makeClip(const QString &path, const QStringList &arguments)
{
    QProcess ffmpeg;
    ffmpeg.start(ProgramLocator::find(QStringLiteral("ffmpeg")),
                 QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} + arguments
                     + QStringList{path});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

inline QStringList lavfi(const QString &source)
{
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), source};
}

// Whether the character-type locale was UTF-8 before the test's main made
// it so (the tests run under LANG=C, so it was not).
inline bool &startedUtf8()
{
    static bool utf8 = false;
    return utf8;
}

// A test's main under LANG=C, as a user without a UTF-8 locale starts the
// program, with the character types made UTF-8 as the program's main does.
template <typename TestObject, typename ApplicationClass>
int runUnderCLocale(int argc, char **argv)
{
    qputenv("LANG", "C");
    qunsetenv("LC_ALL");
    qunsetenv("LC_CTYPE");
    ApplicationClass app(argc, argv);
    startedUtf8() = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    MediaInfoLibrary::useUtf8CharacterTypes();
    TestObject test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace MediaInfoTest
