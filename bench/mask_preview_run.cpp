// mask_preview_run mask-preview [STEPS]: the editing page holding a document
// of 100,000 lines opens its mask editor over a 1080p frame; each spin-box
// step of the mask's left edge is timed until the new preview is on screen.
// Prints one wall-clock time in milliseconds per step, one per line. The
// steps are spaced, so every one starts with the renderer idle, as a user's
// click does.
#include "AssShow/AssMaskEditDialog.h"
#include "StartUp.h"
#include "SubtitleEditPage/AssTools/PageAssVisual.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QSpinBox>
#include <QTimer>

#include <cstdio>

namespace {

SubCtx::SubtitleData longDocument()
{
    SubCtx::SubtitleData data;
    data.type = SubCtx::Ass;
    data.scriptInfo.insert(QStringLiteral("PlayResX"), QStringLiteral("1920"));
    data.scriptInfo.insert(QStringLiteral("PlayResY"), QStringLiteral("1080"));
    data.dialogs.reserve(100000);
    for (int i = 0; i < 100000; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 2000;
        line.end = i * 2000 + 1500;
        line.text.original = QStringLiteral("Line number %1 of the long document").arg(i);
        data.dialogs.append(line);
    }
    return data;
}

QImage frame1080()
{
    QImage image(1920, 1080, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 1920, 1080);
    sky.setColorAt(0, QColor(40, 80, 140));
    sky.setColorAt(1, QColor(200, 160, 90));
    painter.fillRect(image.rect(), sky);
    return image;
}

// Drives the steps from the event loop: one step, its preview, a pause, the next.
struct MaskPreviewRun
{
    AssMaskEditDialog *dialog = nullptr;
    QSpinBox *left = nullptr;
    int steps = 5;
    int done = 0;
    bool measuring = false;
    QElapsedTimer clock;

    void step()
    {
        measuring = true;
        clock.start();
        left->stepBy(1);
    }
    void shown()
    {
        if (!measuring || dialog->isPreviewPending())
            return;
        measuring = false;
        std::printf("%.3f\n", double(clock.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
        if (++done == steps) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            return;
        }
        QTimer::singleShot(50, qApp, [this] { step(); });
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2 || arguments.at(1) != QLatin1String("mask-preview")) {
        std::fprintf(stderr, "usage: mask_preview_run mask-preview [STEPS]\n");
        return 2;
    }
    StartUp::installTranslations(app);
    StartUp::installLook(app);
    SubtitleEditPage page;
    page.resize(1366, 768);
    page.table()->loadSubtitle(longDocument());
    page.setCurrentSubtitleFile(QStringLiteral("/nonexistent/long.ass"));
    page.show();

    MaskPreviewRun run;
    run.steps = arguments.size() > 2 ? qMax(1, arguments.at(2).toInt()) : 5;
    page.assVisual()->openAssMaskEditDialog();
    run.dialog = page.assVisual()->assMaskEditDialog();
    run.left = run.dialog->findChild<QSpinBox *>(QStringLiteral("leftSpin"));
    QObject::connect(run.dialog, &AssMaskEditDialog::previewShown, run.dialog, [&run] { run.shown(); });
    // No video here: the page's own shot answers with none first; the frame
    // is given after that answer, and the steps start once it is shown.
    QTimer::singleShot(300, run.dialog, [&run] {
        run.dialog->setVideoScreenshot(frame1080());
        QTimer::singleShot(300, run.dialog, [&run] { run.step(); });
    });
    return app.exec();
}
