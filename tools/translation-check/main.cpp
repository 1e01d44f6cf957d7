// kestrane-translation-check: runs lupdate over the given source folders and
// fails when a text it finds has no finished translation in any catalogue
// (every *_zh*.ts file of the catalogue folder), or when a translation has
// other %-markers than its source, or when two catalogues hold the same text
// (context, source and comment): each text belongs in one catalogue, or when
// two catalogues hold messages of one context: each context belongs in one
// catalogue, or when a catalogue holds a text nothing shows: neither the sources nor, for the
// catalogue of a library's own windows, that library (--library names the
// catalogue and a library file it translates, once per library).
//
//   kestrane-translation-check --lupdate PATH --catalogues DIR
//                              [--library CATALOGUE=LIBRARY]... SOURCE...

#include "TranslationCatalogue.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// The stream is built on the first call and shared by later ones. Messages sent to it end in
// Qt::endl, which flushes, so each is written out before main returns its code.
QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

QString describe(const TranslationKey &key)
{
    // The two-value arg() fills both markers in one pass, so a %2 inside the context is left as it
    // stands and does not swallow the source text.
    QString text = QStringLiteral("context \"%1\", source \"%2\"").arg(key.context, key.source);
    // The comment is formatted apart and appended. A further arg() on the whole text would replace
    // markers inside the quoted source, such as the %1 of "Line %1".
    if (!key.comment.isEmpty())
        text += QStringLiteral(", comment \"%1\"").arg(key.comment);
    return text;
}

// The texts lupdate extracts from the sources, in a temporary .ts file.
bool extractTexts(const QString &lupdate, const QStringList &sources, QList<TranslationEntry> *entries)
{
    // The folder is deleted when the function returns, on each path, so the extracted file has to
    // be read before that. The process is declared after it and is therefore destroyed first.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        err() << "no temporary folder: " << dir.errorString() << Qt::endl;
        return false;
    }
    const QString output = dir.filePath(QStringLiteral("extracted.ts"));
    QProcess process;
    // With both channels merged, the readAll() of the failure message below also carries what
    // lupdate wrote to stderr.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The arguments go as a list, without a shell, so a path with spaces stays one argument. For
    // the source "src" the call is: -silent -no-obsolete -locations none src -ts DIR/extracted.ts.
    process.start(lupdate, QStringList{QStringLiteral("-silent"), QStringLiteral("-no-obsolete"),
                                       QStringLiteral("-locations"), QStringLiteral("none")}
                               + sources + QStringList{QStringLiteral("-ts"), output});
    // Starting is checked apart from finishing, so that a wrong --lupdate path is reported with
    // the system's reason and not as an exit code.
    if (!process.waitForStarted(10000)) {
        err() << lupdate << " could not be started: " << process.errorString() << Qt::endl;
        return false;
    }
    // The order matters: exit status and exit code mean something only once the process has
    // finished. A run longer than 120 s counts as a failure too.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        err() << lupdate << " failed (exit code " << process.exitCode() << "):\n"
              << QString::fromLocal8Bit(process.readAll()) << Qt::endl;
        return false;
    }
    QString error;
    if (!readTranslationFile(output, entries, &error)) {
        err() << "lupdate's output cannot be read: " << error << Qt::endl;
        return false;
    }
    return true;
}

} // namespace

// Returns 0 when every check passes, 1 when at least one text is reported and 2 when the check
// could not be carried out. A finding does not stop the run, so one run lists the findings of all
// checks.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Fails on any text of the sources without a finished translation in the catalogues."));
    parser.addHelpOption();
    const QCommandLineOption lupdateOption(QStringLiteral("lupdate"), QStringLiteral("The lupdate program."),
                                           QStringLiteral("path"), QStringLiteral("lupdate"));
    const QCommandLineOption cataloguesOption(QStringLiteral("catalogues"),
                                              QStringLiteral("The folder of the *_zh*.ts catalogues."),
                                              QStringLiteral("folder"));
    const QCommandLineOption libraryOption(
        QStringLiteral("library"), QStringLiteral("A catalogue of a library's own windows and a file of that library."),
        QStringLiteral("catalogue=library"));
    parser.addOption(lupdateOption);
    parser.addOption(cataloguesOption);
    parser.addOption(libraryOption);
    parser.addPositionalArgument(QStringLiteral("source"), QStringLiteral("Source folders or files."));
    parser.process(app);
    const QStringList sources = parser.positionalArguments();
    if (sources.isEmpty() || !parser.isSet(cataloguesOption)) {
        err() << "usage: kestrane-translation-check --lupdate PATH --catalogues DIR SOURCE..." << Qt::endl;
        return 2;
    }

    const QDir catalogueDir(parser.value(cataloguesOption));
    // `names` and `catalogues` are parallel lists: each name read below appends one list of
    // entries, or the program ends. The checks across catalogues rely on equal indexes.
    const QStringList names = catalogueDir.entryList({QStringLiteral("*_zh*.ts")}, QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        err() << "no *_zh*.ts catalogue in " << catalogueDir.path() << Qt::endl;
        return 2;
    }
    // Findings end in a plain newline and may stay buffered until this stream is destroyed at the
    // return, so an error on stderr can appear before findings made earlier.
    QTextStream out(stdout);
    out.setCodec("UTF-8");
    QList<QList<TranslationEntry>> catalogues;
    int mismatched = 0;
    for (const QString &name : names) {
        QList<TranslationEntry> entries;
        QString error;
        if (!readTranslationFile(catalogueDir.filePath(name), &entries, &error)) {
            err() << error << Qt::endl;
            return 2;
        }
        // Markers are compared within one entry, so this check runs while reading; the checks
        // across catalogues have to wait until all are loaded.
        for (const TranslationKey &key : placeholderMismatches(entries)) {
            out << name << ": the translation of " << describe(key) << " has other %-markers than the source\n";
            ++mismatched;
        }
        catalogues.append(entries);
    }

    const QList<DuplicatedMessage> duplicated = duplicatedMessages(names, catalogues);
    for (const DuplicatedMessage &message : duplicated) {
        out << "held more than once, by " << message.catalogues.join(QStringLiteral(", ")) << ": "
            << describe(message.key) << " (keep it in the catalogue of the area that shows it)\n";
    }

    const QList<SplitContext> split = splitContexts(names, catalogues);
    for (const SplitContext &context : split) {
        out << "context \"" << context.context << "\" is translated in more than one catalogue: "
            << context.catalogues.join(QStringLiteral(", ")) << " (gather its messages in one of them)\n";
    }

    // Extracted once and used twice: to find catalogue entries without a use, and to find texts
    // without a translation.
    QList<TranslationEntry> wanted;
    if (!extractTexts(parser.value(lupdateOption), sources, &wanted))
        return 2;

    QHash<QString, QByteArray> libraryTexts;
    for (const QString &pair : parser.values(libraryOption)) {
        // Only the first '=' separates the two parts, so the library's path may hold more of them:
        // "a_zh.ts=/x=y/lib.so" gives "a_zh.ts" and "/x=y/lib.so".
        const QString catalogue = pair.section(QLatin1Char('='), 0, 0);
        QFile library(pair.section(QLatin1Char('='), 1));
        // The catalogue must be given as its bare file name, as in `names`. Under another spelling
        // the library's bytes would be stored under a key the loop below never asks for.
        if (!names.contains(catalogue) || !library.open(QIODevice::ReadOnly)) {
            err() << "--library " << pair << ": no such catalogue, or the library cannot be read" << Qt::endl;
            return 2;
        }
        // Appending lets several --library options name the same catalogue; their bytes are then
        // searched as one text.
        libraryTexts[catalogue] += library.readAll();
    }
    int unseen = 0;
    for (int i = 0; i < names.size(); ++i) {
        // value() gives an empty array for a catalogue without a --library option, so its entries
        // are measured against the sources alone.
        for (const TranslationKey &key : shownNowhere(catalogues.at(i), wanted, libraryTexts.value(names.at(i)))) {
            out << names.at(i) << ": nothing shows " << describe(key) << " (neither the sources nor its library)\n";
            ++unseen;
        }
    }

    const QList<TranslationKey> missing = missingTranslations(wanted, catalogues);
    for (const TranslationKey &key : missing) {
        out << "no finished translation: " << describe(key) << '\n';
    }
    out << wanted.size() << " texts found, " << missing.size() << " without a finished translation in "
        << names.join(QStringLiteral(", ")) << '\n';
    return missing.isEmpty() && mismatched == 0 && duplicated.isEmpty() && split.isEmpty() && unseen == 0 ? 0 : 1;
}
