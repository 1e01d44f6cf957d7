// One upload or download through Uploader or Downloader as a whole process,
// the program's side of bench/compare.d/transfer.sh beside curl. Progress is
// printed as it goes ("pos N" for an upload: the next part's first byte;
// "got N" for a download: the bytes received as the throttled progress
// signal last told them), and "done" at the end, so that a run killed at a
// random point tells what it had.
//
// A download given KILL_AT ends itself as a crash would: once it has read
// that many bytes of the file it prints "read N", N the bytes it has read
// from the network (those still in its write buffer included, exact at that
// moment), and sends itself SIGKILL. A kill from outside can only be
// compared with the last progress signal, which lags the reads by megabytes.
//
//   transfer_run upload HOST FILE SESSION [FROM]   HOST as "127.0.0.1:PORT"
//   transfer_run download URL TARGET [KILL_AT]
// Exit 0 when the transfer completed, 1 on its error (printed).
#include "Network/Downloader.h"
#include "Network/Uploader.h"

#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int result = 2;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (args.size() >= 5 && args.at(1) == QLatin1String("upload")) {
        Uploader uploader;
        uploader.setTask(args.at(2), Uploader::Video, args.at(3), args.at(4), QString());
        if (args.size() >= 6)
            uploader.setFilePos(args.at(5).toLongLong());
        QObject::connect(&uploader, &Uploader::uploadProgress, [&uploader](qlonglong, qlonglong) {
            std::printf("pos %lld\n", static_cast<long long>(uploader.filePos()));
        });
        QObject::connect(&uploader, &Uploader::completed, [&result](bool) {
            std::printf("done\n");
            result = 0;
            QCoreApplication::quit();
        });
        QObject::connect(&uploader, &Uploader::error, [&result](int code, const QString &text) {
            std::printf("error %d %s\n", code, qPrintable(text));
            result = 1;
            QCoreApplication::quit();
        });
        uploader.start();
        app.exec();
    } else if ((args.size() == 4 || args.size() == 5) && args.at(1) == QLatin1String("download")) {
        Downloader downloader;
        // The target's own name: a resumed run must find its side file.
        downloader.attachExistedTask(args.at(2), args.at(3));
        if (downloader.url().isEmpty())
            downloader.setTask(args.at(2), args.at(3));
        QObject::connect(&downloader, &Downloader::progress, [](qlonglong received, qlonglong) {
            std::printf("got %lld\n", static_cast<long long>(received));
        });
        QObject::connect(&downloader, &Downloader::completed, [&result] {
            std::printf("done\n");
            result = 0;
            QCoreApplication::quit();
        });
        QObject::connect(&downloader, &Downloader::error, [&result](int code, const QString &text) {
            std::printf("error %d %s\n", code, qPrintable(text));
            result = 1;
            QCoreApplication::quit();
        });
        // Looked at between any two events: a read is one event, so the
        // figure printed is what the downloader held when it died.
        QTimer killer;
        if (args.size() == 5) {
            const qint64 killAt = args.at(4).toLongLong();
            killer.setInterval(0);
            QObject::connect(&killer, &QTimer::timeout, [&downloader, killAt] {
                if (downloader.finishedSize() < killAt)
                    return;
                std::printf("read %lld\n", static_cast<long long>(downloader.finishedSize()));
                std::fflush(stdout);
                std::raise(SIGKILL);
            });
            killer.start();
        }
        downloader.start();
        app.exec();
    } else {
        std::fprintf(stderr, "usage: transfer_run upload HOST FILE SESSION [FROM] | download URL TARGET [KILL_AT]\n");
    }
    return result;
}
