// Feeds every file of the given folders (or single files) once through the
// fuzz entry point, so CI replays the saved corpus without libFuzzer.
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>

// Only declared here: the program links only together with one file that defines it, and replays
// that target.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

static bool replayFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    const QByteArray bytes = file.readAll();
    // The result is ignored. A failed check in the target ends the whole process, so the files
    // after it are not replayed.
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()),
                           size_t(bytes.size()));
    return true;
}

int main(int argc, char **argv)
{
    // Since an instance exists from here on, the local store target neither creates its own nor
    // installs its silent message handler.
    QCoreApplication app(argc, argv);
    int count = 0;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(arg).isDir()) {
            QDirIterator it(arg, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                // The call stands left of && so that it still runs after an earlier file could not
                // be read.
                ok = replayFile(it.next()) && ok;
                ++count;
            }
        } else {
            ok = replayFile(arg) && ok;
            ++count;
        }
    }
    std::printf("replayed %d inputs\n", count);
    // An empty folder or a call without arguments must fail, or a run that tested nothing would
    // pass.
    if (count == 0) {
        std::fprintf(stderr, "no corpus inputs found\n");
        return 1;
    }
    return ok ? 0 : 1;
}
