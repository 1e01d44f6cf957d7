// kestrane-fake-service: the online service's stand-in for development runs.
//   kestrane-fake-service [--port N] [--update-url URL [--force] [--notes TEXT]]
//                         [--fault PATH=FAULT]... [--pace PATH=BYTES_PER_SECOND]...
//                         [--no-keep-alive] [--download-folder DIR] [--forget-uploads]
//                         [--cloud-task ID,PARTS,VERSIONS,LINES]
// Prints the address to give Kestrane in KESTRANE_SERVICE_URL, then serves
// until it is stopped.
#include "FakeCloudTask.h"
#include "FakeService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonObject>

#include <cstdio>

// Turns the command line into calls on one FakeService, then listens and stays in the event loop.
// All settings are made before listen(), so the first request already meets the chosen faults,
// rates and data. Returns 2 for a rule or shape that is refused, 1 when listening fails, and
// otherwise the event loop's own result.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in for Kestrane's online service on 127.0.0.1"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port (0: a free one)."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption urlOption(QStringLiteral("update-url"),
                                       QStringLiteral("Offer a newer version with this download page."),
                                       QStringLiteral("url"));
    const QCommandLineOption forceOption(QStringLiteral("force"), QStringLiteral("Make the update mandatory."));
    const QCommandLineOption notesOption(QStringLiteral("notes"), QStringLiteral("Release notes of the update."),
                                         QStringLiteral("text"));
    const QCommandLineOption faultOption(
        QStringLiteral("fault"),
        QStringLiteral("PATH=server-error|timeout|not-json|truncated|drop|ignore-range|refuse-head|no-length|chunked"),
        QStringLiteral("rule"));
    const QCommandLineOption paceOption(QStringLiteral("pace"),
                                        QStringLiteral("PATH=BYTES_PER_SECOND: bodies of that path move at this rate."),
                                        QStringLiteral("rule"));
    // Connections stay open between requests, as with any HTTP/1.1 server;
    // "--keep-alive" is still taken, for the scripts that asked for it.
    const QCommandLineOption keepAliveOption(QStringLiteral("keep-alive"),
                                             QStringLiteral("Keep connections open between requests (the default)."));
    const QCommandLineOption closeOption(QStringLiteral("no-keep-alive"),
                                         QStringLiteral("Close each connection after its reply."));
    const QCommandLineOption folderOption(QStringLiteral("download-folder"),
                                          QStringLiteral("Serve the files of this folder as /files/NAME."),
                                          QStringLiteral("dir"));
    const QCommandLineOption forgetOption(QStringLiteral("forget-uploads"),
                                          QStringLiteral("Keep only the MD5 of finished uploads (measuring runs)."));
    const QCommandLineOption cloudTaskOption(
        QStringLiteral("cloud-task"),
        QStringLiteral("ID,PARTS,VERSIONS,LINES: serve a cloud task (versions -1, 1, 2, ...; the last is current)."),
        QStringLiteral("shape"));
    // "--keep-alive" has to be registered although its value is not read anywhere: process() ends
    // the program on an option it does not know.
    parser.addOptions({portOption, urlOption, forceOption, notesOption, faultOption, paceOption, keepAliveOption,
                       closeOption, folderOption, forgetOption, cloudTaskOption});
    // Takes the arguments from the application object, which must therefore exist first. It does
    // not return for --help, an unknown option or a missing value, but ends the process itself.
    parser.process(app);

    FakeService service;
    // --force and --notes are read only inside this block, so without --update-url they change
    // nothing and no update data is set.
    if (parser.isSet(urlOption)) {
        // forceUpdate is sent as the number 1 or 0, not as a JSON boolean.
        QJsonObject data{{QStringLiteral("url"), parser.value(urlOption)},
                         {QStringLiteral("forceUpdate"), parser.isSet(forceOption) ? 1 : 0}};
        // Without --notes the updateDes key is left out altogether, rather than sent as an empty
        // string.
        if (parser.isSet(notesOption))
            data.insert(QStringLiteral("updateDes"), parser.value(notesOption));
        service.setUpdateData(data);
    }
    // The names --fault accepts. A new FakeFault can be chosen from the command line only once it
    // has an entry here, as the loop below refuses other names.
    const QMap<QString, FakeFault> faults{
        {QStringLiteral("server-error"), FakeFault::ServerError},
        {QStringLiteral("timeout"), FakeFault::Timeout},
        {QStringLiteral("not-json"), FakeFault::NotJson},
        {QStringLiteral("truncated"), FakeFault::Truncated},
        {QStringLiteral("drop"), FakeFault::Drop},
        {QStringLiteral("ignore-range"), FakeFault::IgnoreRange},
        {QStringLiteral("refuse-head"), FakeFault::RefuseHead},
        {QStringLiteral("no-length"), FakeFault::NoLength},
        {QStringLiteral("cut-no-length"), FakeFault::CutNoLength},
        {QStringLiteral("chunked"), FakeFault::Chunked},
    };
    for (const QString &rule : parser.values(faultOption)) {
        // The first '=' divides the rule: in "/a=drop" it is at index 2, which gives the path "/a"
        // and the fault "drop".
        const int equals = rule.indexOf(QLatin1Char('='));
        // Index -1 means there is no '=', and 0 means the path is empty. The name is checked with
        // contains() because value() would quietly return a default FakeFault for an unknown one.
        if (equals <= 0 || !faults.contains(rule.mid(equals + 1))) {
            std::fprintf(stderr, "Unknown fault rule: %s\n", qPrintable(rule));
            return 2;
        }
        service.setFault(rule.left(equals), faults.value(rule.mid(equals + 1)));
    }
    for (const QString &rule : parser.values(paceOption)) {
        const int equals = rule.indexOf(QLatin1Char('='));
        bool ok = false;
        // Without '=' the index is -1 and mid(0) takes the whole rule, so a bare "500" converts
        // well. Only the equals test below refuses it.
        const qint64 rate = rule.mid(equals + 1).toLongLong(&ok);
        if (equals <= 0 || !ok || rate <= 0) {
            std::fprintf(stderr, "Unknown pace rule: %s\n", qPrintable(rule));
            return 2;
        }
        service.setPace(rule.left(equals), rate);
    }
    // Only --no-keep-alive counts, so it wins when both options are given.
    service.setKeepAlive(!parser.isSet(closeOption));
    service.setKeepUploads(!parser.isSet(forgetOption));
    if (parser.isSet(folderOption))
        service.setDownloadFolder(parser.value(folderOption));
    if (parser.isSet(cloudTaskOption)) {
        const QStringList shape = parser.value(cloudTaskOption).split(QLatin1Char(','));
        QList<int> numbers;
        for (const QString &field : shape)
            numbers << field.toInt();
        // The size is tested first because at() must not go past the end of the list. toInt()
        // gives 0 for text that is no number, so such a PARTS or VERSIONS is refused here too.
        // LINES may be 0.
        if (numbers.size() != 4 || numbers.at(1) < 1 || numbers.at(2) < 1 || numbers.at(3) < 0) {
            std::fprintf(stderr, "Unknown cloud task shape: %s\n", qPrintable(parser.value(cloudTaskOption)));
            return 2;
        }
        // VERSIONS counts the whole list, the leading -1 included: "7,2,3,40" gives -1, 1, 2,
        // while a count of 1 leaves just -1.
        QList<int> versions{-1};
        for (int v = 1; v < numbers.at(2); ++v)
            versions << v;
        service.cloudTask()->build(numbers.at(0), numbers.at(1), versions, numbers.at(3));
    }
    // With port 0 the system picks a free port, so the address can be printed only after this
    // call.
    if (!service.listen(quint16(parser.value(portOption).toUInt()))) {
        std::fprintf(stderr, "Cannot listen on 127.0.0.1:%s\n", qPrintable(parser.value(portOption)));
        return 1;
    }
    std::printf("KESTRANE_SERVICE_URL=%s\n", qPrintable(service.baseUrl()));
    // Output to a pipe is buffered and exec() does not return while serving, so without the flush
    // a script waiting for the address would not get it.
    std::fflush(stdout);
    return app.exec();
}
