#pragma once

// Media and files the transfer tests share: clips made by the real ffmpeg,
// hashes, and the program's settings pointed at a fake service.

#include "Core/GlobalSettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

inline QString fileMd5Hex(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

inline QString bytesMd5Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// A clip of test pattern and tone; width 0 makes audio only (FLAC unless the
// name says otherwise). Stops the test run when ffmpeg fails: every case
// needs its input.
inline QString makeClip(const QString &dir, const QString &name, int width, int height, int seconds,
                        const QString &videoBitRate = QStringLiteral("200k"))
{
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(name);
    QStringList arguments{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")};
    if (width > 0)
        arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                  << QStringLiteral("testsrc=size=%1x%2:rate=15:duration=%3").arg(width).arg(height).arg(seconds);
    arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
              << QStringLiteral("sine=frequency=440:duration=%1").arg(seconds);
    if (width > 0)
        arguments << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-preset")
                  << QStringLiteral("ultrafast") << QStringLiteral("-b:v") << videoBitRate << QStringLiteral("-pix_fmt")
                  << QStringLiteral("yuv420p");
    arguments << QStringLiteral("-shortest") << path;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
        qFatal("ffmpeg could not make %s: %s", qPrintable(path), ffmpeg.readAllStandardError().constData());
    return path;
}

// Random bytes, the same for the same seed.
inline QByteArray seededBytes(int size, quint32 seed)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(seed);
    for (int i = 0; i + 4 <= size; i += 4) {
        const quint32 value = generator.generate();
        memcpy(bytes.data() + i, &value, 4);
    }
    return bytes;
}

// The service addresses of this run point at the fake service.
inline void useFakeService(const QString &baseUrl)
{
    qputenv("KESTRANE_SERVICE_URL", baseUrl.toUtf8());
    GlobalSettings *settings = GlobalSettings::instance();
    settings->setSetting(GlobalSettings::RequestHost, baseUrl);
    settings->setSetting(GlobalSettings::MainHost, baseUrl);
    settings->setSetting(GlobalSettings::WorkHost, baseUrl);
}
