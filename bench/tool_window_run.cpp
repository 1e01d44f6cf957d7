// One run of a toolbox window as a user makes it: the window shown with a
// file, then from the click on its start button until its closing line.
// "extract CLIP FOLDER" copies every stream of CLIP into FOLDER;
// "convert CLIP OUTPUT" converts CLIP to OUTPUT with the window's defaults.
// Prints the milliseconds from the click to the end, or fails.
#include "VideoToolPage/Streams/VideoConvertPage.h"
#include "VideoToolPage/Streams/VideoExtractPage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

template <typename Page>
void timeRun(Page *page, const char *startButton, QApplication &app, QElapsedTimer &clock, int *result)
{
    QObject::connect(page, &Page::runFinished, &app, [&app, &clock, result](bool success) {
        std::printf("%lld\n", static_cast<long long>(clock.elapsed()));
        *result = success ? 0 : 1;
        app.quit();
    });
    clock.start();
    page->template findChild<QPushButton *>(QLatin1String(startButton))->click();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 4 || (std::strcmp(argv[1], "extract") != 0 && std::strcmp(argv[1], "convert") != 0)) {
        std::fprintf(stderr, "usage: tool_window_run extract|convert CLIP OUTPUT\n");
        return 2;
    }
    const QString clip = QString::fromLocal8Bit(argv[2]);
    const QString output = QString::fromLocal8Bit(argv[3]);
    QElapsedTimer clock;
    int result = 1;
    VideoExtractPage extract;
    VideoConvertPage convert;
    if (std::strcmp(argv[1], "extract") == 0) {
        extract.show();
        QObject::connect(&extract, &VideoExtractPage::streamsListed, &app, [&] {
            extract.findChild<QLineEdit *>(QStringLiteral("subtitleOutputEdit"))->setText(output);
            timeRun(&extract, "startExtractButton", app, clock, &result);
        });
        extract.setVideoPath(clip);
    } else {
        convert.show();
        convert.setVideoPath(clip);
        convert.findChild<QLineEdit *>(QStringLiteral("outputPathEdit"))->setText(output);
        QTimer::singleShot(0, &app, [&] { timeRun(&convert, "startConvertButton", app, clock, &result); });
    }
    app.exec();
    return result;
}
