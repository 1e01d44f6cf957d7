// cloud_terms_measure WHAT — one figure in milliseconds on standard output:
//   load     20,000 cloud terms in 10 bases from their reply: cards' terms
//            replaced, TBX copies written (the work the page does per reply)
//   status   a status answer with nothing new for 10 bases
//   add      one added term: the base of 2,000 terms rewritten to its copy
//   tick     the longest batch-translation tick over 100,000 lines, every
//            1,000th without a translation (each tick goes on where it stopped)
#include "PacedRowRequests.h"
#include "SubtitleTableModel.h"
#include "TermBase/CloudTermBaseFiles.h"
#include "TermBase/CloudTermBaseReply.h"
#include "TermBase/TermBaseParserBase.h"
#include "TermBase/TermBaseParserFactory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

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
                                     {"declension", QStringLiteral("term\nterms")}});
        data.append(QJsonObject{{"termBase", QJsonObject{{"baseId", b + 1}, {"tname", QStringLiteral("base/%1").arg(b)},
                                                         {"sourceLang", "en"}, {"targetLang", "cn"},
                                                         {"lastModifyTimeNum", 1766800000000.0}}},
                                {"terms", terms}});
    }
    return data;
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
    QCoreApplication app(argc, argv);
    const QString what = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    QTextStream out(stdout);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("term_base"));
    if (what == QLatin1String("load")) {
        out << takeOver(reply(10, 2000), dir.path()) << '\n';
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
        double longest = 0;
        while (run.position() < run.total()) {
            QElapsedTimer clock;
            clock.start();
            run.tick();
            longest = std::max(longest, clock.nsecsElapsed() / 1e6);
        }
        out << longest << '\n';
    } else {
        QTextStream(stderr) << "usage: cloud_terms_measure load|status|add|tick\n";
        return 2;
    }
    return 0;
}
