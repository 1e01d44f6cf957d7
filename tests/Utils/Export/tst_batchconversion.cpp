/*
 * Converts subtitle files between formats in real temporary folders and checks the returned
 * Result, the bytes of the inputs afterwards and the outputs read back. A test takes a Job from
 * baseJob, sets inputs, types and options, may ask refusal or existingOutputs about it, and passes
 * it to run, which reports progress through a callback and has finished when it returns. The rules
 * held throughout are that a listed input is not written over, that two inputs do not share one
 * output, and that nothing is written while characters missing from the encoding have not been
 * accepted.
 */
#include "Export/BatchConversion.h"
#include "Styles/AssStyleManager.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"
#include "TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace BatchConversion;

namespace {

// One cue with a Chinese and an English line, so a test can tell which language version it reads
// by looking for one of the two.
const QByteArray kSrt = "1\n00:00:01,000 --> 00:00:02,000\n你好\nHello\n\n";
// The same cue as ASS, with an italic code in front. \N is the ASS line break and parts the two
// languages; tree() looks for \i1 to see that the code is dropped in SRT.
const QByteArray kAss =
    "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\n"
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, "
    "Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, "
    "MarginR, MarginV, Encoding\n"
    "Style: Default,Arial,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,2,2,10,10,10,1\n\n"
    "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
    "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,{\\i1}你好\\NHello\n";

// Must stay above the constants built from it: globals of one source file are initialised from top
// to bottom, and those below join this text at run time.
const QByteArray kStyleFormat =
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, "
    "Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, "
    "MarginR, MarginV, Encoding\n";

// An ordinary ASS file, as a user imports it into the style manager: no
// custom info naming the styles of the original and the translation.
const QByteArray kPlainTemplate =
    "[Script Info]\nScriptType: v4.00+\nPlayResX: 1920\nPlayResY: 1080\n\n[V4+ Styles]\n" + kStyleFormat
    + "Style: Top,Arial,60,&H0000FFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,0,8,10,10,10,1\n"
      "Style: Default,Template Sans,50,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,0,2,"
      "10,10,10,1\n";

// Two lines shown at the same time in different styles. Default also exists in kPlainTemplate and
// Sign does not, which covers both cases of merging styles.
const QByteArray kSignedAss =
    "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\n" + kStyleFormat
    + "Style: Default,Arial,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,2,2,10,10,10,1\n"
      "Style: Sign,Arial,20,&H0000FFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,2,8,10,10,10,1\n\n"
      "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
      "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,你好\\NHello\n"
      "Dialogue: 0,0:00:01.00,0:00:02.00,Sign,,0,0,0,,{\\i1}路标\\NSign\n";

// Maps each path below the folder to its bytes. QDir::System is needed to list links whose target
// is missing; they are recorded as "<unreadable>". QMap sorts its keys, so the paths can be
// compared with a fixed list.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files.insert(path, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}

// The tests count on Job's defaults for the rest. refusals() shows them: turning dualVersion off
// leaves no version selected, and an ASS destination equals the source type.
Job baseJob(const QString &folder)
{
    Job job;
    job.outputFolder = folder;
    job.firstLanguage = QStringLiteral("chs");
    job.secondLanguage = QStringLiteral("English");
    return job;
}

} // namespace

class TestBatchConversion : public QObject
{
    Q_OBJECT

private slots:
    // A tree of mixed inputs converted into the input folder itself: every
    // input byte for byte as it was, the refusals and failures named.
    void tree()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        writeTestFile(root + "/a.ass", kAss);
        writeTestFile(root + "/a.srt", kSrt);          // listed, beside a.ass: a.ass must not write over it
        writeTestFile(root + "/b.ssa", kAss);
        writeTestFile(root + "/sub/b.ass", kAss);      // same base name as b.ssa
        writeTestFile(root + "/c.vtt", "WEBVTT\n\n");  // not the source type
        // The length is given because the data holds zero bytes, at which a plain literal would
        // end. Six bytes, the seven letters, one zero byte and the literal's own terminator make
        // 15.
        writeTestFile(root + "/binary.ass", QByteArray("\x00\x01\x02\xff\xfe\x00garbage\x00", 15));
        QFile::link(root + "/gone.ass", root + "/dangling.ass");
        // Taken before the run, and with the dangling link in it, so that the link too must be
        // unchanged afterwards.
        const QMap<QString, QByteArray> before = snapshot(root);

        Job job = baseJob(root);
        job.inputs = QStringList{root + "/a.ass", root + "/a.srt", root + "/b.ssa", root + "/sub/b.ass",
                                 root + "/c.vtt", root + "/binary.ass", root + "/dangling.ass"};
        // Adds a version with the first language alone, written as b.chs.srt beside the bilingual
        // b.srt.
        job.firstVersion = true;
        QVector<int> progress;
        const Result result = run(job, nullptr, [&](int done, int total) {
            QCOMPARE(total, 7);
            progress.append(done);
        });
        // Progress moves on for skipped and failed inputs too, so the last call reaches the total.
        QCOMPARE(progress, (QVector<int>{1, 2, 3, 4, 5, 6, 7}));
        // The skipped ones are a.srt and c.vtt, which are not of the source type. An .ssa file
        // counts as ASS and is converted.
        QCOMPARE(result.skipped, 2);
        // Inputs are counted here, not files: b.ssa alone gives two outputs. With 2 skipped and 4
        // failed this adds up to the 7 inputs.
        QCOMPARE(result.converted, 1);
        QCOMPARE(result.written, (QStringList{QDir::toNativeSeparators(root + "/b.srt"),
                                              QDir::toNativeSeparators(root + "/b.chs.srt")}));
        QStringList failed;
        for (const Failure &failure : result.failures)
            failed.append(QFileInfo(failure.path).fileName());
        // Failures keep the order of the inputs, which the indexes below rely on.
        QCOMPARE(failed, (QStringList{"a.ass", "b.ass", "binary.ass", "dangling.ass"}));
        QCOMPARE(result.failures.at(2).reason, QStringLiteral("No subtitle line could be read from the file."));
        // The output of a.ass would be a.srt. That file is protected because it is listed, even
        // though the run skips it as an input.
        QVERIFY(result.failures.at(0).reason.endsWith("would replace a listed file."));
        // sub/b.ass would also become b.srt, which b.ssa has already claimed.
        QVERIFY(result.failures.at(1).reason.endsWith("would replace another output of this run."));
        QVERIFY(!result.failures.at(3).reason.isEmpty());
        QMap<QString, QByteArray> after = snapshot(root);
        // take() removes each input from the second snapshot while comparing it, so what remains
        // in after is exactly what the run created.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(after.take(it.key()), it.value());
        QCOMPARE(after.keys(), (QStringList{root + "/b.chs.srt", root + "/b.srt"}));
        const QString dual = QString::fromUtf8(after.value(root + "/b.srt"));
        QVERIFY(dual.contains(QStringLiteral("你好")));
        QVERIFY(dual.contains(QStringLiteral("Hello")));
        QVERIFY(!dual.contains(QStringLiteral("\\i1")));
        QVERIFY(!QString::fromUtf8(after.value(root + "/b.chs.srt")).contains(QStringLiteral("Hello")));
    }

    // Through an output folder reached by a symbolic link, the second input
    // of one base name is refused instead of writing over the first's output.
    void linkedOutputFolderKeepsTheFirstOutput()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        writeTestFile(root + "/x/a.ass", kAss);
        // The second input has a different text, so the surviving output shows which of the two
        // wrote it.
        writeTestFile(root + "/y/a.ass", QByteArray(kAss).replace("Hello", "Second"));
        QVERIFY(QDir().mkpath(root + "/real"));
        QVERIFY(QFile::link(root + "/real", root + "/link"));
        // The output folder is given by its link, and the result is read through the real folder
        // further down.
        Job job = baseJob(root + "/link");
        job.inputs = QStringList{root + "/x/a.ass", root + "/y/a.ass"};
        const Result result = run(job);
        QCOMPARE(result.converted, 1);
        QCOMPARE(result.failures.size(), 1);
        QVERIFY(result.failures.at(0).reason.endsWith("would replace another output of this run."));
        QFile output(root + "/real/a.srt");
        QVERIFY(output.open(QIODevice::ReadOnly));
        QVERIFY(output.readAll().contains("Hello"));
    }

    // An output name that is a link to a listed input (directly or through
    // a second link) is refused as the input itself would be: the input keeps
    // its bytes, the link is not offered for replacing, the other input runs.
    void outputLinkedToListedInputRefused_data()
    {
        QTest::addColumn<QStringList>("links"); // pairs: link name, target
        QTest::newRow("link to a listed input") << QStringList{"out/a.srt", "in/b.ass"};
        // Here a.srt points to hop and hop points to the input, so following a single link is not
        // enough to find the listed file.
        QTest::newRow("link to a link to a listed input")
            << QStringList{"out/hop", "in/b.ass", "out/a.srt", "out/hop"};
    }
    void outputLinkedToListedInputRefused()
    {
        QFETCH(QStringList, links);
        QTemporaryDir dir;
        const QString root = dir.path();
        writeTestFile(root + "/in/a.ass", kAss);
        writeTestFile(root + "/in/b.ass", QByteArray(kAss).replace("Hello", "Second"));
        QVERIFY(QDir().mkpath(root + "/out"));
        // QFile::link takes the target first and the link name second, while the pairs hold the
        // name first, hence the swapped indexes. Pairs are made in order, so hop exists before
        // a.srt points to it.
        for (int i = 0; i + 1 < links.size(); i += 2)
            QVERIFY(QFile::link(root + '/' + links.at(i + 1), root + '/' + links.at(i)));
        const QMap<QString, QByteArray> before = snapshot(root + "/in");
        Job job = baseJob(root + "/out");
        job.inputs = QStringList{root + "/in/a.ass", root + "/in/b.ass"};
        // a.srt exists in the output folder but is not reported, since the run will refuse it and
        // there is nothing for the user to agree to.
        QCOMPARE(existingOutputs(job), QStringList());
        const Result result = run(job);
        QCOMPARE(result.failures.size(), 1);
        // The failure belongs to a.ass, whose output name leads to b.ass. b.ass itself is
        // converted to out/b.srt without trouble.
        QCOMPARE(result.failures.at(0).path, QDir::toNativeSeparators(root + "/in/a.ass"));
        QVERIFY2(result.failures.at(0).reason.endsWith("would replace a listed file."),
                 qPrintable(result.failures.at(0).reason));
        QCOMPARE(result.converted, 1);
        QCOMPARE(snapshot(root + "/in"), before);
        QFile output(root + "/out/b.srt");
        QVERIFY(output.open(QIODevice::ReadOnly));
        QVERIFY(output.readAll().contains("Second"));
    }

    // In an encoding that lacks some of the text's characters, the run
    // counts them over every file and writes nothing until the user agrees;
    // once agreed, they become "?".
    void unencodableCountedBeforeWriting()
    {
        QTemporaryDir in;
        QTemporaryDir out;
        Job job = baseJob(out.path());
        job.sourceType = SubCtx::Srt;
        job.destinationType = SubCtx::Ass;
        job.codec = QStringLiteral("EUC-KR");
        job.firstVersion = true;
        for (const char *name : {"a.srt", "b.srt"})
            job.inputs.append(writeTestFile(in.path(), name,
                                            "1\n00:00:01,000 --> 00:00:02,000\n\xf0\x9f\x98\x80 \xec\x84\xb8\n"
                                            "Hello \xf0\x9f\x98\x80\n\n"));
        QVector<int> progress;
        Result result = run(job, nullptr, [&](int done, int) { progress.append(done); });
        // Without a language pair both lines are the original: two emoji in
        // the bilingual version, none in the translation-only one, per file.
        QCOMPARE(result.unencodable, 4);
        // The pass that only counts still reports each file as done.
        QCOMPARE(progress, (QVector<int>{1, 2}));
        QCOMPARE(result.written, QStringList());
        QCOMPARE(result.converted, 0);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());

        // The same job is run again with nothing changed but the user's consent.
        job.unencodableAccepted = true;
        result = run(job);
        // Zero after consent: the count stands for characters that still need an answer, not for
        // those replaced.
        QCOMPARE(result.unencodable, 0);
        QCOMPARE(result.converted, 2);
        // Two inputs with two versions each, the bilingual and the first language.
        QCOMPARE(result.written.size(), 4);
        QFile file(out.filePath("a.ass"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The emoji has become "?", while the character after the space exists in EUC-KR and keeps
        // its two bytes.
        QVERIFY(bytes.contains("? \xbc\xbc"));
        QVERIFY(bytes.contains("Hello ?"));
    }

    // Files that carry an output's name and are not listed are named, once
    // each, through the folder's link as through its real path; listed ones
    // and the outputs of skipped inputs are not.
    void existingOutputsListed()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        QVERIFY(QDir().mkpath(root + "/real"));
        QVERIFY(QFile::link(root + "/real", root + "/link"));
        writeTestFile(root + "/in/a.ass", kAss);
        writeTestFile(root + "/in/b.ass", kAss);
        writeTestFile(root + "/in/c.srt", kSrt);
        writeTestFile(root + "/real/a.srt", "the user's");
        writeTestFile(root + "/real/a.chs.srt", "the user's");
        // Not to be reported: the input c.srt is not of the source type, is skipped, and so would
        // not write this name.
        writeTestFile(root + "/real/c.srt", "the user's");
        writeTestFile(root + "/real/b.ass", kAss);
        Job job = baseJob(root + "/link");
        job.firstVersion = true;
        job.inputs = QStringList{root + "/in/a.ass", root + "/in/b.ass", root + "/in/c.srt", root + "/link/b.ass"};
        // The paths are given through the link, as the job names its folder, and each once. b.srt
        // is absent because no such file exists yet.
        QCOMPARE(existingOutputs(job), (QStringList{QDir::toNativeSeparators(root + "/link/a.srt"),
                                                    QDir::toNativeSeparators(root + "/link/a.chs.srt")}));
    }

    void cancelStopsAfterCurrentFile()
    {
        QTemporaryDir in;
        QTemporaryDir out;
        Job job = baseJob(out.path());
        for (int i = 0; i < 5; ++i) {
            writeTestFile(in.filePath(QStringLiteral("f%1.ass").arg(i)), kAss);
            job.inputs.append(in.filePath(QStringLiteral("f%1.ass").arg(i)));
        }
        std::atomic_bool cancel{false};
        // The flag is set while the second file is being reported, and run looks at it before it
        // takes up another input, so exactly two of the five are converted.
        const Result result = run(job, &cancel, [&](int done, int) {
            if (done == 2)
                cancel = true;
        });
        QVERIFY(result.cancelled);
        QCOMPARE(result.converted, 2);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 2);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("folder") << "folder" << "Output dir is empty!";
        QTest::newRow("versions") << "versions" << "Please select a language version at least!";
        QTest::newRow("languages") << "languages" << "Two languages are same!";
        QTest::newRow("types") << "types" << "Source subtitle type and destination are same!";
        QTest::newRow("missing folder") << "missing" << "The output folder does not exist.";
        // An empty message means that the job may run.
        QTest::newRow("fine") << "" << "";
    }
    void refusals()
    {
        QFETCH(QString, field);
        QFETCH(QString, message);
        QTemporaryDir out;
        // Each row starts from a job that would be accepted and spoils one field, so the message
        // can only come from that field.
        Job job = baseJob(out.path());
        if (field == "folder")
            job.outputFolder.clear();
        else if (field == "versions")
            job.dualVersion = false;
        else if (field == "languages")
            job.secondLanguage = job.firstLanguage;
        else if (field == "types")
            job.destinationType = SubCtx::Ass;
        else if (field == "missing")
            job.outputFolder = out.filePath("nowhere");
        QCOMPARE(refusal(job), message);
    }

    // A template made from an ordinary ASS file: each line keeps its style,
    // the input's own styles stay beside the template's, and no original
    // gets a reset code to no style.
    void plainAssTemplate_data()
    {
        // lineStyles holds the style of each dialogue line in order, styleNames the styles section
        // of the output in order.
        QTest::addColumn<int>("sourceType");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QStringList>("lineStyles");
        QTest::addColumn<QStringList>("styleNames");
        QTest::newRow("srt") << int(SubCtx::Srt) << "m.srt" << kSrt << QStringList{"Default"}
                             << QStringList{"Top", "Default"};
        // The template's styles come first, followed by those that only the input has. Default is
        // in both and appears once; Sign is added at the end.
        QTest::newRow("ass") << int(SubCtx::Ass) << "m.ass" << kSignedAss << QStringList{"Default", "Sign"}
                             << QStringList{"Top", "Default", "Sign"};
    }
    void plainAssTemplate()
    {
        QFETCH(int, sourceType);
        QFETCH(QString, name);
        QFETCH(QByteArray, input);
        QFETCH(QStringList, lineStyles);
        QFETCH(QStringList, styleNames);
        QTemporaryDir in;
        QTemporaryDir out;
        Job job = baseJob(out.path());
        // Fills job.assTemplate from the file, so it has to come before run.
        QCOMPARE(AssStyleManager::readStyleTemplate(writeTestFile(in.path(), "plain.ass", kPlainTemplate),
                                                    job.assTemplate),
                 AssStyleManager::ReadOk);
        job.inputs = QStringList{writeTestFile(in.path(), name, input)};
        job.sourceType = sourceType;
        job.destinationType = SubCtx::Ass;
        QCOMPARE(run(job).converted, 1);

        QFile file(out.filePath("m.ass"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The ASS code \r resets a line to a style. With no style named for original or
        // translation, none may be written.
        QVERIFY2(!text.contains("{\\r"), qPrintable(text));
        // The output is read back with the program's own ASS parser, so styles and lines are
        // compared as values and not as text. The pointer owns the parser.
        std::unique_ptr<SubtitleParserBase> reader(SubtitleParserFactory::create(SubCtx::Ass));
        SubCtx::SubtitleData back;
        reader->parse(text, back);
        QStringList styles;
        for (const SubCtx::SubtitleDialog &dialog : qAsConst(back.dialogs))
            styles << dialog.attributes.value("Style").toString();
        QCOMPARE(styles, lineStyles);
        QStringList names;
        for (const SubCtx::SubtitleStyle &style : qAsConst(back.styles))
            names << style.attributes.value("Name").toString();
        // Also guards the index below: a mismatch ends the test here, so style 1 is known to be
        // Default.
        QCOMPARE(names, styleNames);
        // Where both have a style of one name, the template's is written.
        QCOMPARE(back.styles.at(1).attributes.value("Fontname").toString(), QString("Template Sans"));
        // Neither input sets PlayResX, so the 1920 can only have come from the template.
        QCOMPARE(back.scriptInfo.value("PlayResX").toString(), QString("1920"));
    }

    // Covers SRT to WebVTT without a template: even with keepAssCode set, the italic tags of the
    // input must not reach the output.
    void assTemplateAndVtt()
    {
        QTemporaryDir in;
        QTemporaryDir out;
        writeTestFile(in.filePath("m.srt"), "1\n00:00:01,000 --> 00:00:02,000\n<i>你好</i>\nHello\n\n");
        Job job = baseJob(out.path());
        job.inputs = QStringList{in.filePath("m.srt")};
        job.sourceType = SubCtx::Srt;
        job.destinationType = SubCtx::Vtt;
        job.keepAssCode = true;
        QCOMPARE(run(job).converted, 1);
        QFile vtt(out.filePath("m.vtt"));
        QVERIFY(vtt.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(vtt.readAll());
        QVERIFY(text.contains("WEBVTT"));
        QVERIFY(!text.contains("<i>"));
    }
};

QTEST_GUILESS_MAIN(TestBatchConversion)
#include "tst_batchconversion.moc"
