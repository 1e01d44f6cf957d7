// The term-base side of bench/compare.d/terms.sh: generated term bases and
// documents, read, matched and checked as the program does.
//
//   termbase_measure generate DIR     terms_50000.xlsx and terms_50000.tbx
//   termbase_measure generate-large DIR  terms_large.tbx, about 200 MB
//   termbase_measure row              ms per row change, 20,000 terms in ten bases
//   termbase_measure rebuild          ms to build one base's matcher (20,000 terms)
//   termbase_measure check            the terms check of 100,000 lines against
//                                     10,000 terms in its dialog: "total_ms stall_ms hits"
//   termbase_measure checkload [N]    a TBX of N terms (1,270,000) opened in the
//                                     terms check: the longest stall of the
//                                     window until it lists them: "stall_ms rows"
//   termbase_measure page             a local base of 50,000 terms in the editing
//                                     page (offscreen, 2,000 lines): the longest
//                                     stall of the window while it is loaded,
//                                     searched, the search reset and one term
//                                     removed: "load_ms search_ms reset_ms remove_ms"
#include "StallMeter.h"
#include "SubtitleEditPage/LanguageTools/PageTermBases.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "TermBase/TbxTermBaseParser.h"
#include "TermBase/TermBaseParserFactory.h"
#include "TermBase/TermMatcher.h"
#include "TermBase/TermsCheckDialog.h"
#include "TermBase/XlsxTermBaseParser.h"
#include "Core/GlobalSettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTimer>

#include <cstdio>

namespace {

// No word here has a digit or an ideograph, and makeTerms() puts one or the other into its
// originals, so a sentence made only of these words contains no generated original.
const QStringList Words{"the", "a", "cloud", "river", "went", "over", "then", "night", "star", "road",
                        "house", "light", "we", "they", "said", "never", "again", "here", "city", "sea"};

// Each call advances the caller's generator, so adding or reordering draws changes the data
// generated after that point.
QString word(QRandomGenerator &random)
{
    return Words.at(random.bounded(Words.size()));
}

// The same seed gives the same terms, and a smaller count gives a prefix of a larger one, because
// the draws for a term depend only on those before it. pageMeasure() relies on this.
QList<TBCtx::Term> makeTerms(int count, int seed)
{
    QRandomGenerator random(seed);
    QList<TBCtx::Term> terms;
    for (int i = 0; i < count; ++i) {
        TBCtx::Term term;
        // The seed keeps ids of different runs apart as long as a run has at most 1,000,000 terms:
        // seed 2 and i = 5 give 2000005.
        term.id = seed * 1000000 + i;
        // Single words, phrases with a blank, and Chinese originals.
        if (i % 5 == 0)
            term.original = QStringLiteral("%1 t%2").arg(word(random)).arg(i);
        else if (i % 5 == 1)
            term.original = QString(QChar(0x4E00 + random.bounded(20000))) + QChar(0x4E00 + random.bounded(20000));
        else
            term.original = QStringLiteral("term%1x%2").arg(i).arg(seed);
        // The code points run from U+4E00 to U+9C1F, inside the CJK ideograph block, so a single
        // QChar holds each. The index at the end keeps translations distinct within a run even
        // when the random character repeats.
        term.translation = QString(QChar(0x4E00 + random.bounded(20000))) + QStringLiteral("译%1").arg(i);
        term.category = QStringLiteral("Phrase");
        terms << term;
    }
    return terms;
}

// The language pair is fixed at English to Chinese, the same pair that the page and checkload
// modes put into the global settings, although one original in five is Chinese.
TBCtx::TermBase baseOf(const QList<TBCtx::Term> &terms)
{
    TBCtx::TermBase base;
    base.originalLanguage = Common::English;
    base.translationLanguage = Common::Chinese;
    for (const TBCtx::Term &term : terms)
        base.addTerm(term);
    return base;
}

// Joins eight filler words, and in about one line of ten puts a term's original in as the fourth
// item, such as "the a cloud term2x1 river ...". The terms must not be empty, since one is picked
// by index.
QString line(QRandomGenerator &random, const QList<TBCtx::Term> &terms)
{
    QStringList words;
    for (int i = 0; i < 8; ++i)
        words << word(random);
    if (random.bounded(10) == 0)
        words.insert(3, terms.at(random.bounded(terms.size())).original);
    return words.join(QLatin1Char(' '));
}

// The longest stall of the window from `action` until `done` holds, the
// event loop turning meanwhile; -1 when it never holds.
qint64 stallUntil(const std::function<void()> &action, const std::function<bool()> &done)
{
    // Two clocks work together: the meter covers the time in which the event loop turns, and the
    // gap timer below covers the action itself, which runs before the loop gets its first turn.
    StallMeter meter(1);
    meter.start();
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer gap;
    gap.start();
    action();
    // The action blocks this thread until it returns, so its whole duration counts as one stall.
    // With 80 ms here and 30 ms as the meter's longest, the result is 80.
    qint64 longest = gap.elapsed();
    // The two-minute limit ends a wait for something that never happens. It is tested only between
    // turns of the loop, so one long handler can overrun it.
    while (!done() && clock.elapsed() < 120000) {
        // The short-lived loop lets timers, queued signals and paint events run for about a
        // millisecond, then returns so that the condition can be tested again.
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    meter.stop();
    // The condition is evaluated once more here, so it must give the same answer when called again
    // after it has held. If it became true on the last turn before the limit, the result still
    // counts.
    return done() ? qMax(longest, meter.longestMs()) : -1;
}

// The four steps build on each other and must stay in this order: the search needs the loaded
// base, the reset brings back its 50,000 rows, and the removal is recognised by the count falling
// to 49,999.
int pageMeasure()
{
    // The folder is deleted when this object goes out of scope. Declared first, it outlives the
    // page that reads the file in it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("terms_50000.tbx"));
    TbxTermBaseParser tbx;
    if (!tbx.output(baseOf(makeTerms(50000, 1)), path))
        return 1;
    GlobalSettings::instance()->translation = {Common::English, Common::Chinese, true};
    SubtitleEditPage page;
    page.resize(1600, 1000);
    page.show();
    SubCtx::SubtitleData document;
    document.type = SubCtx::Srt;
    QRandomGenerator random(3);
    // With the same seed as the file above, these are its first 200 terms, so the originals that
    // line() inserts also stand in the base that gets loaded.
    const QList<TBCtx::Term> someTerms = makeTerms(200, 1);
    for (int i = 0; i < 2000; ++i) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = i * 2000;
        dialog.end = dialog.start + 1500;
        dialog.text.original = line(random, someTerms);
        dialog.text.translation = QStringLiteral("译文%1").arg(i);
        document.dialogs << dialog;
    }
    page.table()->loadSubtitle(document);
    page.table()->selectRow(5);
    // The widgets are found by object name, here and below, so renaming them in the page breaks
    // this measurement without a compile error.
    page.findChild<QStackedWidget *>(QStringLiteral("workStack"))
        ->setCurrentWidget(page.findChild<QWidget *>(QStringLiteral("termBasePage")));
    auto *list = page.findChild<QListWidget *>(QStringLiteral("termBaseList"));
    auto *terms = page.findChild<QTableView *>(QStringLiteral("termsTable"));
    auto *keyword = page.findChild<QLineEdit *>(QStringLiteral("termKeywordEdit"));
    // Handles the events left over from showing and filling the page first, so that they don't
    // count towards the load's stall.
    QCoreApplication::processEvents();
    // Builds a condition for stallUntil(): no highlighting pending, no term-base work running and
    // exactly the expected number of rows. The row count is captured by value because the returned
    // lambda outlives this call.
    const auto settled = [&page, terms](int rows) {
        return [&page, terms, rows] {
            if (page.table()->isHighlightPending() || page.termBases()->isBusy() || terms->model()->rowCount() != rows)
                return false;
            // Repainting at once puts the drawing of the new rows before the condition reports
            // true, instead of leaving it to a later paint event.
            terms->viewport()->repaint();
            return true;
        };
    };

    // As the load button does: the card becomes current once it is read.
    QObject::connect(page.termBases(), &PageTermBases::termBaseLoaded, list, [list] { list->setCurrentRow(0); });
    const qint64 load = stallUntil([&] { page.termBases()->loadTermBaseFile(path); }, settled(50000));
    // "term1" stands in 1 + 10 + 100 + 1,000 + 10,000 originals' "term1x".
    keyword->setText(QStringLiteral("term1x"));
    // The slot is invoked by name and, being on the same thread, runs to its end before the call
    // returns. The condition below is true at its first test, so the event loop is not turned for
    // this step.
    const qint64 search = stallUntil([&] { QMetaObject::invokeMethod(page.termBases(), "on_searchTermButton_clicked"); },
                                     [&] {
                                         terms->viewport()->repaint();
                                         return true;
                                     });
    const qint64 reset = stallUntil(
        [&] { QMetaObject::invokeMethod(page.termBases(), "on_resetSearchTermButton_clicked"); }, settled(50000));
    terms->selectRow(100);
    // The reset has to come first: 49,999 is one less than the full base, not one less than the
    // search result.
    const qint64 remove = stallUntil(
        [&] { QMetaObject::invokeMethod(page.termBases(), "on_removeTermButton_clicked"); }, settled(49999));
    // A step that did not settle in time prints as -1, and the exit code is still 0, so a reader
    // of these numbers has to check for it.
    std::printf("%lld %lld %lld %lld\n", load, search, reset, remove);
    return 0;
}

} // namespace

// Exit codes are 0 for a finished run, 1 when a file could not be written or the check did not
// finish, and 2 for a command line that matches no mode.
int main(int argc, char **argv)
{
    const QString command = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // Only the check shows a window; the reads measure the core alone.
    std::unique_ptr<QCoreApplication> app;
    if (command == QLatin1String("check") || command == QLatin1String("checkload") || command == QLatin1String("page")) {
        // Has to be set before the QApplication is constructed, which chooses its platform plugin
        // then. It replaces a value set by the caller.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }

    // The exact argument count matters: without DIR this mode is skipped and control runs on to
    // the usage message.
    if (command == QLatin1String("generate") && argc == 3) {
        const QDir dir(QString::fromLocal8Bit(argv[2]));
        const TBCtx::TermBase base = baseOf(makeTerms(50000, 1));
        XlsxTermBaseParser xlsx;
        TbxTermBaseParser tbx;
        // Both files hold the same base. If the first cannot be written, the second is not
        // attempted.
        if (!xlsx.output(base, dir.filePath("terms_50000.xlsx")) || !tbx.output(base, dir.filePath("terms_50000.tbx")))
            return 1;
        return 0;
    }
    if (command == QLatin1String("page"))
        return pageMeasure();
    if (command == QLatin1String("generate-large") && argc == 3) {
        // Written in one piece of 50,000-term runs: the same shape as the
        // small file, seven times over (term ids differ by the seed).
        TBCtx::TermBase base;
        base.originalLanguage = Common::English;
        base.translationLanguage = Common::Chinese;
        // Seven runs of 50,000 make 350,000 terms, with ids from 1000000 to 7049999.
        for (int seed = 1; seed <= 7; ++seed)
            for (const TBCtx::Term &term : makeTerms(50000, seed))
                base.addTerm(term);
        TbxTermBaseParser tbx;
        return tbx.output(base, QDir(QString::fromLocal8Bit(argv[2])).filePath("terms_large.tbx")) ? 0 : 1;
    }
    if (command == QLatin1String("row")) {
        QVector<TermMatcher> matchers;
        QList<TBCtx::Term> all;
        for (int b = 0; b < 10; ++b) {
            const QList<TBCtx::Term> terms = makeTerms(2000, b + 1);
            all += terms;
            matchers.append(TermMatcher(terms));
        }
        // Pointers are taken only after the last matcher has been appended, because a growing
        // QVector moves its elements and would leave earlier pointers dangling.
        QVector<const TermMatcher *> pointers;
        for (const TermMatcher &matcher : qAsConst(matchers))
            pointers << &matcher;
        QRandomGenerator random(7);
        // The lines are generated before the timer starts, so only the matching is timed.
        QVector<QPair<QString, QString>> lines;
        for (int i = 0; i < 2000; ++i)
            lines.append({line(random, all), QStringLiteral("这是%1的译文").arg(i)});
        QElapsedTimer timer;
        timer.start();
        int found = 0;
        for (const auto &pair : qAsConst(lines))
            found += TermMatcher::collect(pointers, pair.first, pair.second).size();
        // Nanoseconds become milliseconds and are divided by the 2,000 lines: 500,000,000 ns in
        // total prints as 0.2500. Printing the number found also puts the results to use and lets
        // two runs be compared.
        std::printf("%.4f %d\n", timer.nsecsElapsed() / 1e6 / lines.size(), found);
        return 0;
    }
    if (command == QLatin1String("rebuild")) {
        const QList<TBCtx::Term> terms = makeTerms(20000, 3);
        QElapsedTimer timer;
        timer.start();
        const int runs = 5;
        int size = 0;
        for (int i = 0; i < runs; ++i)
            size += TermMatcher(terms).terms().size();
        // The mean of five builds: 400 ms in total prints as 80.00.
        std::printf("%.2f %d\n", timer.nsecsElapsed() / 1e6 / runs, size);
        return 0;
    }
    if (command == QLatin1String("check")) {
        const QList<TBCtx::Term> terms = makeTerms(10000, 5);
        QRandomGenerator random(11);
        SubCtx::SubtitleData data;
        data.type = SubCtx::Srt;
        for (int i = 0; i < 100000; ++i) {
            SubCtx::SubtitleDialog dialog;
            dialog.start = i * 1000;
            dialog.end = i * 1000 + 900;
            dialog.text.original = line(random, terms);
            dialog.text.translation = QStringLiteral("译文%1").arg(i);
            data.dialogs << dialog;
        }
        // Setting this variable, even to nothing, times the check without view or dialog and
        // prints its own line format instead of the usual three numbers.
        if (qEnvironmentVariableIsSet("TERMS_CHECK_CORE")) {
            QVector<TermsCheck::Line> lines;
            for (const SubCtx::SubtitleDialog &d : qAsConst(data.dialogs))
                lines.append({d.text.original, d.text.translation});
            QElapsedTimer core;
            core.start();
            const TermsCheck check(terms);
            // Building the check is timed apart from running it; the run's share is the later
            // reading minus this one.
            const qint64 built = core.elapsed();
            const int hits = check.run(lines, true, false).size();
            std::printf("core build %lld ms, run %lld ms, %d hits\n", built, core.elapsed() - built, hits);
            return 0;
        }
        SubtitleTableView view;
        view.loadSubtitle(data);
        // The dialog is given the view's model, so the view is declared first and destroyed after
        // it.
        TermsCheckDialog dialog(view.subtitleModel());
        dialog.loadTermBase(baseOf(terms));
        dialog.show();
        QElapsedTimer gap;
        qint64 stall = 0;
        QTimer ticker;
        ticker.setInterval(1);
        // A tick is due each millisecond, and the time since the previous one shows how long this
        // thread was kept from its event loop: a handler that takes 40 ms makes the next gap about
        // 40.
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            stall = qMax(stall, gap.restart());
        });
        // The spy has to be connected before the check is started, or the signal could be missed.
        QSignalSpy finished(&dialog, &TermsCheckDialog::checkFinished);
        QElapsedTimer total;
        gap.start();
        ticker.start();
        total.start();
        QMetaObject::invokeMethod(&dialog, "on_checkButton_clicked");
        // Counts the time the click handler itself took and restarts the gap, so that the first
        // tick measures only what follows.
        stall = qMax(stall, gap.restart());
        // Waiting here runs the event loop, which also lets the ticker fire. A minute without the
        // signal ends the run as failed.
        if (!finished.wait(60000))
            return 1;
        std::printf("%lld %lld %d\n", total.elapsed(), stall, finished.first().first().toInt());
        return 0;
    }
    if (command == QLatin1String("checkload")) {
        // A TBX of N terms opened in the terms check: the read runs in the
        // pool; the longest stall of the window until its terms are shown.
        const int count = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1270000;
        TBCtx::TermBase base;
        base.originalLanguage = Common::English;
        base.translationLanguage = Common::Chinese;
        // The last run is cut to what remains: 1,270,000 terms are 25 runs of 50,000 and one of
        // 20,000, with seeds 1 to 26. Changing the seed keeps the ids apart.
        for (int made = 0, seed = 1; made < count; ++seed) {
            const QList<TBCtx::Term> terms = makeTerms(qMin(50000, count - made), seed);
            for (const TBCtx::Term &term : terms)
                base.addTerm(term);
            made += terms.size();
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("terms.tbx"));
        TbxTermBaseParser tbx;
        if (!tbx.output(base, path))
            return 1;
        GlobalSettings::instance()->translation = {Common::English, Common::Chinese, true};
        SubtitleTableView view;
        TermsCheckDialog dialog(view.subtitleModel());
        dialog.resize(1000, 420);
        dialog.show();
        QSignalSpy read(&dialog, &TermsCheckDialog::termBaseRead);
        // The wait ends with the first termBaseRead signal. If none comes within two minutes the
        // stall prints as -1.
        const qint64 stall = stallUntil([&] { dialog.openTermBaseFile(path); }, [&] { return !read.isEmpty(); });
        const auto *table = dialog.findChild<QAbstractItemView *>(QStringLiteral("termbaseTable"));
        // A row count of -1 means that no table of that name was found, which keeps it apart from
        // a table with 0 rows.
        std::printf("%lld %d\n", stall, table ? table->model()->rowCount() : -1);
        return 0;
    }
    std::fprintf(stderr, "usage: termbase_measure generate DIR | generate-large DIR | row | rebuild | check | checkload [N] | page\n");
    return 2;
}
