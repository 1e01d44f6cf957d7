// multi_export_run FOLDER [LINES]: the multi-language export of a bilingual
// English and Chinese document (100,000 lines by default) with the
// Traditional Chinese rows and a zip, three ways, each into its own empty
// sub-folder of FOLDER; one line of results:
//   multi_ms     the export core and the packer, as the dialog chains them
//   pack_ms      the packer's part of it (bsdtar's zip)
//   single_ms    the same number of single-file exports of the document
//                (the versions written), through the single export's steps
//   dialog_ms    the dialog's OK until it closed, off the GUI thread
//   stall_ms     the longest time the dialog's event loop was held meanwhile
//   versions     how many versions each way wrote
#include "Core/GlobalSettings.h"
#include "Export/ArchivePacker.h"
#include "Export/MultiLangExport.h"
#include "Export/SubtitleExport.h"
#include "StallMeter.h"
#include "SubtitleEditPage/Files/ExportMultiLangsDialog.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "Text/OpenCCWrapper.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

SubCtx::SubtitleData makeDocument(int lines)
{
    SubCtx::SubtitleData document;
    document.type = SubCtx::Srt;
    document.dialogs.reserve(lines);
    for (int i = 0; i < lines; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 2000;
        line.end = line.start + 1800;
        line.text.original = QStringLiteral("Line %1 as it was spoken, with a {\\i1}word{\\i0} in italics").arg(i);
        line.text.translation = QStringLiteral("第%1行的中文翻译，头发和发展都要转换").arg(i);
        document.dialogs.append(line);
    }
    return document;
}

QString subFolder(const QString &folder, const char *name)
{
    const QString path = QDir(folder).filePath(QLatin1String(name));
    QDir().mkpath(path);
    return path;
}

bool pack(const QString &folder, const QStringList &files)
{
    ArchivePacker packer;
    bool ok = false;
    QEventLoop loop;
    QObject::connect(&packer, &ArchivePacker::finished, &loop, [&](bool done, const QString &message) {
        ok = done;
        if (!done)
            std::fprintf(stderr, "packing failed: %s\n", qPrintable(message));
        loop.quit();
    });
    if (!packer.start(ArchivePacker::Zip, folder, QStringLiteral("movie"), files, files))
        return false;
    if (packer.isRunning())
        loop.exec();
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: multi_export_run FOLDER [LINES]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int lines = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100000;
    const SubCtx::SubtitleTranslation pair{Common::English, Common::Chinese, true};
    GlobalSettings::instance()->translation = pair;
    const SubCtx::SubtitleData document = makeDocument(lines);

    MultiLangExport::Job job;
    job.document = document;
    job.rows = MultiLangExport::buildRows(pair, true, false, {}, {});
    job.folder = subFolder(folder, "multi");
    job.baseName = QStringLiteral("movie");
    job.codec = QStringLiteral("UTF-8");
    job.translation = pair;
    OpenCCWrapper converter;
    if (!converter.open(OpenCCWrapper::S2T)) {
        std::fprintf(stderr, "OpenCC does not open\n");
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    const MultiLangExport::Result result = MultiLangExport::run(job, &converter);
    const qint64 writeMs = clock.elapsed();
    if (!result.failures.isEmpty() || !pack(job.folder, result.written))
        return 1;
    const qint64 multiMs = clock.elapsed();
    const qint64 packMs = multiMs - writeMs;
    const int versions = result.written.size();

    const QString singleFolder = subFolder(folder, "single");
    clock.restart();
    for (int i = 0; i < versions; ++i) {
        const int type = job.rows.at(i).type;
        const SubCtx::SubtitleData adapted = SubtitleExport::adaptForFormat(document, type, true, nullptr, pair);
        SubtitleExport::WriteFailure failure;
        const QString path = QDir(singleFolder).filePath(QStringLiteral("movie_%1%2").arg(i).arg(SubtitleExport::suffixOf(type)));
        if (!SubtitleExport::writeText(path, SubtitleExport::documentText(adapted, type, pair), job.codec, &failure))
            return 1;
    }
    const qint64 singleMs = clock.elapsed();

    SubtitleTableView view;
    view.loadSubtitle(document);
    ExportMultiLangsDialog dialog(static_cast<SubtitleTableModel *>(view.subtitleModel()));
    dialog.setSuggestedPath(subFolder(folder, "dialog"), QStringLiteral("movie"));
    dialog.show();
    dialog.findChild<QCheckBox *>(QStringLiteral("addTradVersionCheck"))->setChecked(true);
    dialog.findChild<QCheckBox *>(QStringLiteral("compressCheckBox"))->click();
    dialog.findChild<QComboBox *>(QStringLiteral("compressComboBox"))->setCurrentIndex(0);
    app.processEvents();

    StallMeter stalls;
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    clock.restart();
    stalls.start();
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    });
    loop.exec();
    const qint64 dialogMs = clock.elapsed();
    stalls.stop();
    if (dialog.result() != QDialog::Accepted)
        return 1;
    std::printf("multi_ms=%lld pack_ms=%lld single_ms=%lld dialog_ms=%lld stall_ms=%lld versions=%d\n", multiMs,
                packMs, singleMs, dialogMs, stalls.longestMs(), versions);
    return 0;
}
