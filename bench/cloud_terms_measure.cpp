// cloud_terms_measure WHAT — one figure in milliseconds on standard output:
//   load     20,000 cloud terms in 10 bases from their reply, through the
//            editing page (shown offscreen over 2,000 lines, a row current):
//            "total_ms stall_ms", until the cards are filled, the TBX copies
//            written, the last card's terms listed and the table's highlighting
//            rebuilt and painted; the stall is the longest gap between ticks
//            of a 1 ms timer on the GUI thread meanwhile
//   status   a status answer with nothing new for 10 bases
//   add      one added term: the base of 2,000 terms rewritten to its copy
//   tick     the longest batch-translation tick over 100,000 lines, every
//            1,000th without a translation (each tick goes on where it
//            stopped), as the thread's processor time of the tick
#include "Core/GlobalSettings.h"
#include "PacedRowRequests.h"
#include "StartUp.h"
#include "SubtitleEditPage/LanguageTools/PageCloudTermBases.h"
#include "SubtitleEditPage/LanguageTools/PageTermBases.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "TermBase/TermBaseItemWidget.h"
#include "TermBase/CloudTermBaseFiles.h"
#include "TermBase/CloudTermBaseReply.h"
#include "TermBase/TermBaseParserBase.h"
#include "TermBase/TermBaseParserFactory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QListWidget>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>

namespace {

QJsonArray reply(int bases, int termsPerBase)
{
    QJsonArray data;
    for (int b = 0; b < bases; ++b) {
        QJsonArray terms;
        for (int t = 0; t < termsPerBase; ++t)
            terms.append(QJsonObject{{"termId", b * 100000 + t},
                                     {"originalText", QStringLiteral("term %1 of base %2").arg(t).arg(b)},
                                     {"translateText", QStringLiteral("术语 %1").arg(t)},
                                     {"category", "Phrase"},
                                     // Each term's own forms, as a real base has them.
                                     {"declension", QStringLiteral("term %1 of base %2\nterms %1 of base %2").arg(t).arg(b)}});
        data.append(QJsonObject{{"termBase", QJsonObject{{"baseId", b + 1}, {"tname", QStringLiteral("base/%1").arg(b)},
                                                         {"sourceLang", "en"}, {"targetLang", "cn"},
                                                         {"lastModifyTimeNum", 1766800000000.0}}},
                                {"terms", terms}});
    }
    return data;
}

// The reply's terms taken over by the page, as a reply handler does.
QString pageLoad(const QString &folder)
{
    GlobalSettings::instance()->setSetting(GlobalSettings::UserDataPath, folder);
    SubtitleEditPage page;
    page.resize(1600, 1000);
    page.show();
    SubCtx::SubtitleData document;
    document.type = SubCtx::Srt;
    for (int i = 0; i < 2000; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 2000;
        line.end = line.start + 1500;
        line.text.original = QStringLiteral("Here term %1 of base %2 stands, and terms go on").arg(i % 2000).arg(i % 10);
        line.text.translation = QStringLiteral("这里是术语 %1 的译文").arg(i % 2000);
        document.dialogs << line;
    }
    page.table()->loadSubtitle(document);
    page.table()->selectRow(5);
    auto *stack = page.findChild<QStackedWidget *>(QStringLiteral("workStack"));
    stack->setCurrentWidget(page.findChild<QWidget *>(QStringLiteral("termBasePage")));
    auto *list = page.findChild<QListWidget *>(QStringLiteral("termBaseList"));
    auto *termsTable = page.findChild<QTableView *>(QStringLiteral("termsTable"));
    const QJsonArray data = reply(10, 2000);
    PageCloudTermBases *cloud = page.cloudTermBases();
    for (const QJsonValue &element : data)
        cloud->addCloudTermBase(element.toObject().value("termBase").toObject());
    list->setCurrentRow(9);
    QCoreApplication::processEvents();

    const auto done = [&page, list, termsTable]() {
        for (int i = 0; i < list->count(); ++i) {
            auto *card = qobject_cast<TermBaseItemWidget *>(list->itemWidget(list->item(i)));
            if (!card || card->termBase().termList().size() != 2000)
                return false;
        }
        int keywords = 0;
        for (const HighlightHelper::HighlightCondition &condition : page.table()->highlightConditions())
            keywords += condition.keywords.size();
        return keywords >= 20000 && !page.table()->isHighlightPending() && termsTable->model()->rowCount() == 2000;
    };
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QElapsedTimer gap;
    qint64 stall = 0;
    QElapsedTimer since;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 g = gap.restart();
        if (qEnvironmentVariableIsSet("GAPS") && g > 10)
            fprintf(stderr, "gap %lld at %lld\n", g, since.elapsed());
        stall = std::max(stall, g);
    });
    QElapsedTimer clock;
    clock.start();
    gap.start();
    since.start();
    ticker.start();
    cloud->updateTermsForCloudTermBases(data);
    while (!done() && clock.elapsed() < 60000) {
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!done())
        return QStringLiteral("-1 -1");
    // The highlighting counts once the table shows it.
    page.table()->viewport()->repaint();
    const double total = clock.nsecsElapsed() / 1e6;
    stall = std::max(stall, gap.elapsed());
    ticker.stop();
    return QStringLiteral("%1 %2").arg(total).arg(stall);
}

double takeOver(const QJsonArray &data, const QString &folder)
{
    QElapsedTimer clock;
    clock.start();
    for (const QJsonValue &value : data) {
        const QJsonObject element = value.toObject();
        TBCtx::TermBase base = CloudTermBaseReply::termBase(element.value("termBase").toObject());
        for (const QJsonValue &term : element.value("terms").toArray())
            base.addTerm(CloudTermBaseReply::term(term.toObject()));
        auto writer = TermBaseParserFactory::create(TBCtx::Tbx);
        writer->output(base, CloudTermBaseFiles::copyPath(folder, base.localId, base.name));
    }
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    StartUp::installLook(app);
    const QString what = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    QTextStream out(stdout);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("term_base"));
    if (what == QLatin1String("load")) {
        out << pageLoad(dir.path()) << '\n';
    } else if (what == QLatin1String("add")) {
        const QJsonArray data = reply(1, 2000);
        out << takeOver(data, dir.path()) << '\n';
    } else if (what == QLatin1String("status")) {
        QList<QPair<int, qint64>> held;
        QMap<int, qint64> times;
        for (int b = 1; b <= 10; ++b) {
            held.append({b, 1000});
            times.insert(b, 1000);
        }
        QElapsedTimer clock;
        clock.start();
        const QList<int> ids = CloudTermBaseReply::basesToRefresh(held, times);
        out << clock.nsecsElapsed() / 1e6 + ids.size() << '\n';
    } else if (what == QLatin1String("tick")) {
        SubCtx::SubtitleData document;
        document.type = SubCtx::Srt;
        for (int i = 0; i < 100000; ++i) {
            SubCtx::SubtitleDialog line;
            line.start = i * 1000;
            line.end = line.start + 900;
            line.text.original = QStringLiteral("line %1").arg(i);
            if (i % 1000 != 999)
                line.text.translation = QStringLiteral("译文 %1").arg(i);
            document.dialogs << line;
        }
        SubtitleTableModel model;
        model.load(document);
        PacedRowRequests run(&model, [](quint64, const SubCtx::SubtitleDialog &line, const PacedRowRequests::Done &done) {
            if (!line.text.translation.isEmpty())
                return false;
            done(true);
            return true;
        });
        run.setAllRows();
        // Each tick's processor time on this thread, not the wall clock: on a
        // loaded machine the longest of a hundred wall-clock ticks is the one
        // the scheduler took the processor from, which no tick's work causes.
        const auto threadMs = [] {
            timespec now{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
            return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
        };
        double longest = 0;
        while (run.position() < run.total()) {
            const double before = threadMs();
            run.tick();
            longest = std::max(longest, threadMs() - before);
        }
        out << longest << '\n';
    } else {
        QTextStream(stderr) << "usage: cloud_terms_measure load|status|add|tick\n";
        return 2;
    }
    return 0;
}
