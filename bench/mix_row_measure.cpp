// The program's side of bench/compare.d/mix.sh: compare-and-mix with two
// 100,000-line sides (the right one shifted and reworded, so every row has a
// difference to show), in advanced mode.
//
//   mix_row_measure [LINES]   "load_ms insert_ms undo_ms redo_ms remove_ms
//                             max_ms stall_ms": reading both sides in the
//                             background until both are shown, then each row
//                             operation at the top of the left side, each to
//                             its next paint, the median of REPEATS (default
//                             5); last the longest the window's event loop
//                             was held while the sides were read
#include "MixSubtitleModel.h"
#include "VideoToolPage/SubtitleTools/MixSubtitleDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <vector>
#include <cstdio>
#include <cstdlib>

namespace {

QString writeSide(const QString &path, int lines, int shiftMs, const char *words)
{
    QByteArray bytes;
    for (int i = 0; i < lines; ++i) {
        const QString start = SubCtx::msecsToTimeString(i * 2000 + shiftMs, QStringLiteral(","));
        const QString end = SubCtx::msecsToTimeString(i * 2000 + 1500 + shiftMs, QStringLiteral(","));
        bytes += QStringLiteral("%1\n%2 --> %3\nLine %1, %4\n\n").arg(i + 1).arg(start, end, QLatin1String(words)).toUtf8();
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Milliseconds of one step and the paint that follows it.
template <typename Step>
qint64 timed(Step step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    QCoreApplication::processEvents();
    return timer.elapsed();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString left = writeSide(dir.filePath("left.srt"), lines, 0, "where were you last night?");
    const QString right = writeSide(dir.filePath("right.srt"), lines, 700, "where have you been all night?");
    SubtitleCompare::ReadChoice choice;
    choice.translation.translationLanguage = -1;

    MixSubtitleDialog dialog;
    dialog.findChild<QCheckBox *>(QStringLiteral("advancedCheck"))->setChecked(true);
    dialog.show();
    QCoreApplication::processEvents();
    // Both sides read in the thread pool, as the window reads them; the
    // longest the window's loop went without turning meanwhile is the stall.
    QElapsedTimer clock;
    qint64 lastTurn = 0;
    qint64 stall = 0;
    QTimer turns;
    turns.setInterval(0);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        stall = std::max(stall, now - lastTurn);
        lastTurn = now;
    });
    int sidesRead = 0;
    QObject::connect(&dialog, &MixSubtitleDialog::sideRead,
                     [&](MixSubtitleDialog::Side, int, bool ok, const QString &) {
                         if (!ok)
                             qFatal("cannot read the sides");
                         ++sidesRead;
                     });
    clock.start();
    turns.start();
    dialog.readSide(MixSubtitleDialog::LeftSide, left, choice);
    dialog.readSide(MixSubtitleDialog::RightSide, right, choice);
    while (sidesRead < 2)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    const qint64 load = clock.elapsed();
    turns.stop();
    stall = std::max(stall, clock.elapsed() - lastTurn);
    QTableView *view = dialog.table(MixSubtitleDialog::LeftSide);
    auto button = [&](const char *name) { return dialog.findChild<QPushButton *>(QLatin1String(name)); };
    // Each operation REPEATS times; its median counts.
    const int repeats = qEnvironmentVariableIntValue("REPEATS") > 0 ? qEnvironmentVariableIntValue("REPEATS") : 5;
    std::vector<qint64> insert, undo, redo, remove;
    for (int i = 0; i < repeats; ++i) {
        view->selectRow(0);
        QCoreApplication::processEvents();
        insert.push_back(timed([&] { button("leftInsertBeforeButton")->click(); }));
        undo.push_back(timed([&] { button("undoButton")->click(); }));
        redo.push_back(timed([&] { button("redoButton")->click(); }));
        button("undoButton")->click();
        view->selectRow(0);
        QCoreApplication::processEvents();
        remove.push_back(timed([&] { button("leftRemoveButton")->click(); }));
        button("undoButton")->click();
        QCoreApplication::processEvents();
    }
    if (dialog.model(MixSubtitleDialog::LeftSide)->rowCount() != lines)
        qFatal("the row operations did not run");
    auto median = [](std::vector<qint64> values) {
        std::sort(values.begin(), values.end());
        return values.at(values.size() / 2);
    };
    const qint64 medians[] = {median(insert), median(undo), median(redo), median(remove)};
    std::printf("%lld %lld %lld %lld %lld %lld %lld\n", load, medians[0], medians[1], medians[2], medians[3],
                *std::max_element(std::begin(medians), std::end(medians)), stall);
    return 0;
}
