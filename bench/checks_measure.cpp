// The program's side of bench/compare.d/checks.sh: the quality checks over a
// generated 100,000-line bilingual document.
//
//   checks_measure all      ms of all 39 checks at their defaults, to the hit list
//   checks_measure detect   ms of the language detection check alone
//   checks_measure stall    the check window over the same lines, all checks on:
//                           "total_ms stall_ms results", stall being the
//                           longest pause of the GUI thread from the click
//                           to the filled result list
//   checks_measure reverse [N] ms from opening the reverse check over N lines
//                           (default 100,000), every one reversed, to its
//                           first paint, and the lines listed
#include "Check/QualityCheckTable.h"
#include "CheckResultModel.h"
#include "Core/GlobalSettings.h"
#include "Linguist/LanguageHelper.h"
#include "QualityCheck/CheckErrorDialog.h"
#include "QualityCheck/SubtitleReverseCheckDialog.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kLines = 100000;

SubCtx::SubtitleDialog line(int i)
{
    SubCtx::SubtitleDialog dialog;
    dialog.start = i * 2000;
    dialog.end = i * 2000 + 1500 + (i % 7) * 200;
    dialog.text.original = QStringLiteral("{\\an8}Line %1, where were you last night?").arg(i);
    dialog.text.translation = QStringLiteral("第%1行，你昨晚去哪儿了？").arg(i);
    return dialog;
}

QualityCheckTable::Settings settingsFor(bool all)
{
    QualityCheckTable::Settings settings = QualityCheckTable::defaults();
    if (all)
        settings.enabled.fill(true);
    else {
        settings.enabled.fill(false);
        settings.enabled[QualityCheckTable::indexOfKey(QStringLiteral("TextMisplaced"))] = true;
    }
    return settings;
}

int coreRun(bool all)
{
    LanguageHelper::instance();
    QualityCheckTable::Input input;
    input.dialogs.reserve(kLines);
    for (int i = 0; i < kLines; ++i)
        input.dialogs.append(line(i));
    const QualityCheckTable::Settings settings = settingsFor(all);
    QElapsedTimer timer;
    timer.start();
    const int hits = QualityCheckTable::run(input, settings).size();
    std::printf("%lld %d\n", timer.elapsed(), hits);
    return 0;
}

int windowRun()
{
    SubCtx::SubtitleData data;
    data.dialogs.reserve(kLines);
    for (int i = 0; i < kLines; ++i)
        data.dialogs.append(line(i));
    SubtitleTableView view;
    view.loadSubtitle(data);
    CheckErrorDialog dialog;
    dialog.setSubtitleModel(view.subtitleModel());
    dialog.setSettings(settingsFor(true));
    dialog.show();
    LanguageHelper::instance();

    QElapsedTimer gap;
    qint64 stall = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] { stall = qMax(stall, gap.restart()); });
    QSignalSpy finished(&dialog, &CheckErrorDialog::checksFinished);
    QElapsedTimer total;
    gap.start();
    ticker.start();
    total.start();
    dialog.runChecks();
    stall = qMax(stall, gap.restart());
    if (!finished.wait(120000))
        return 1;
    // The list is filled by the time the signal is handled; one more turn
    // of the loop paints it.
    QCoreApplication::processEvents();
    stall = qMax(stall, gap.restart());
    std::printf("%lld %lld %d\n", total.elapsed(), stall, dialog.resultModel()->rowCount());
    return 0;
}

// The sides the wrong way round for an English original and a Chinese
// translation: every line is listed.
int reverseRun(int count)
{
    SubCtx::SubtitleData data;
    data.dialogs.reserve(count);
    for (int i = 0; i < count; ++i) {
        SubCtx::SubtitleDialog dialog = line(i);
        std::swap(dialog.text.original, dialog.text.translation);
        data.dialogs.append(dialog);
    }
    SubtitleTableView view;
    view.loadSubtitle(data);
    LanguageHelper::instance();
    GlobalSettings::instance()->translation.originalLanguage = Common::English;
    GlobalSettings::instance()->translation.translationLanguage = Common::Chinese;
    QElapsedTimer timer;
    timer.start();
    SubtitleReverseCheckDialog dialog(view.subtitleModel());
    dialog.show();
    QCoreApplication::processEvents();
    std::printf("%lld %d\n", timer.elapsed(), int(dialog.listedRows().size()));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("all"))
        return coreRun(true);
    if (mode == QLatin1String("detect"))
        return coreRun(false);
    if (mode == QLatin1String("stall"))
        return windowRun();
    if (mode == QLatin1String("reverse"))
        return reverseRun(argc > 2 ? std::atoi(argv[2]) : kLines);
    std::fprintf(stderr, "usage: checks_measure all | detect | stall | reverse [LINES]\n");
    return 2;
}
