// styles_run FILE: reads a subtitle file as the editing page does and shows a
// small stand-in for the page's window; F2 opens the style manager on the
// file's styles, as the page's style manager button does. The styles
// comparison (bench/compare.d/styles.sh) drives this from outside with
// xdotool, as it drives Aegisub, so both sides are timed the same way.
#include "AssStyles/AssStyleManagerDialog.h"
#include "StartUp.h"

#include "Subtitle/SubtitleFileIO.h"

#include <QApplication>
#include <QShortcut>
#include <QWidget>

#include <cstdio>

int main(int argc, char **argv)
{
    // Raster-only windows, as the program starts its own (no OpenGL driver).
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: styles_run FILE\n");
        return 2;
    }
    StartUp::installTranslations(app);
    StartUp::installLook(app);
    SubtitleFileIO::ReadResult read;
    QString error;
    if (!SubtitleFileIO::readSubtitle(arguments.at(1), QString(), nullptr, read, &error)) {
        std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(arguments.at(1)), qPrintable(error));
        return 1;
    }
    const SubCtx::SubtitleData document = read.document;

    QWidget window;
    window.setWindowTitle(QStringLiteral("styles_run"));
    window.resize(800, 600);
    // Opened without a nested loop; the window owns it and it goes at close.
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_F2), &window);
    QObject::connect(shortcut, &QShortcut::activated, &window, [&window, &document] {
        auto *dialog = new AssStyleManagerDialog(document, &window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
    window.show();
    return app.exec();
}
