/*
 * Drives the single-file and multi-language export dialogs through their own widgets and checks
 * the files, the signals, the messages and the stored settings. Each dialog test loads a document
 * into a PageFixture, builds a dialog on its model, sets the controls by object name and clicks. A
 * ModalAnswerer must exist before the click that opens a file dialog or message box. The
 * multi-language export goes on after the click returns, so its tests wait for signals, and two of
 * them compare with MultiLangExport::run called directly on a job built by jobOf(). Settings are
 * shared by the process and reset by init().
 */
#include "../ModalAnswerer.h"
#include "../PageTestSupport.h"

#include "AssStyles/StyleTemplateComboBox.h"
#include "SubtitleEditPage/Files/ExportMultiLangsDialog.h"
#include "SubtitleEditPage/Files/SubtitleExportDialog.h"
#include "SubtitleEditPage/Files/PageExportCommands.h"
#include "Core/FileHelper.h"
#include "Export/MultiLangExport.h"
#include "Styles/AssStyleManager.h"
#include "Text/OpenCCWrapper.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The odd number of cues makes the two split parts differ in size, and the {\i1} code shows
// whether ASS codes are removed from an SRT export.
const QString kSrt = QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\n{\\i1}你好\nHello\n\n"
                                    "2\n00:00:03,000 --> 00:00:04,000\n头发\nHair\n\n"
                                    "3\n00:00:05,000 --> 00:00:06,000\n再见\nBye\n\n");

// Gives "<missing>" instead of empty bytes when the file cannot be opened, so a byte comparison
// does not pass for two files that are both absent from one side or the other unnoticed in the
// message.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Makes a script named bsdtar the first one found on the PATH while the object lives. The old PATH
// is saved by a member initializer before the constructor body runs, and restored before the
// folder holding the script is removed.
struct PathFront
{
    QTemporaryDir dir;
    QByteArray oldPath = qgetenv("PATH");
    explicit PathFront(const QByteArray &script)
    {
        const QString path = dir.filePath(QStringLiteral("bsdtar"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // The caller passes only the body: "exit 3\n" gives a script of two lines that fails with
        // code 3 whatever its arguments are.
        file.write("#!/bin/sh\n" + script);
        file.close();
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        // The old entries stay behind the new one, so other programs are still found.
        qputenv("PATH", dir.path().toLocal8Bit() + ':' + oldPath);
    }
    ~PathFront() { qputenv("PATH", oldPath); }
};

// A bilingual document of `count` lines with a Chinese side and ASS codes.
QList<SubCtx::SubtitleDialog> bigDocument(int count)
{
    QList<SubCtx::SubtitleDialog> lines;
    for (int i = 0; i < count; ++i)
        lines << testLine(i * 2000, i * 2000 + 1500, QStringLiteral("Hair and growth %1").arg(i),
                          QStringLiteral("{\\an8}头发和发展 %1").arg(i));
    return lines;
}

// The job the dialog's OK takes from its current choices, for a run of the
// core on the GUI thread to compare with.
MultiLangExport::Job jobOf(QWidget *dialog, SubtitleModelBase *model, const QString &folder, const QString &base)
{
    // Reads the controls as they stand at the call, so a test must make its choices first. Folder
    // and base name are passed in, which lets the comparison run write elsewhere under the same
    // names.
    MultiLangExport::Job job;
    // The cast is unchecked: the model passed in must really be a SubtitleTableModel.
    static_cast<SubtitleTableModel *>(model)->output(job.document);
    job.folder = folder;
    job.baseName = base;
    job.codec = requireChild<QComboBox>(dialog, "codecCombo")->currentText();
    job.keepAssCode = requireChild<QCheckBox>(dialog, "keepAssCodeCheck")->isChecked();
    job.translation = GlobalSettings::instance()->translation;
    const QString templateName = requireChild<StyleTemplateComboBox>(dialog, "styleTemplateCombo")->currentStyleTemplate();
    // With no template chosen, the job keeps its default-constructed template.
    if (!templateName.isEmpty())
        AssStyleManager::instance()->getStyleTemplate(templateName, job.assTemplate);
    auto *table = requireChild<QTableWidget>(dialog, "formatTableWidget");
    for (int i = 0; i < table->rowCount(); ++i) {
        // The item in column 0 carries the whole row: the version's name as its text, and type,
        // content and suffix under the dialog's own roles.
        const QTableWidgetItem *item = table->item(i, 0);
        job.rows.append({item->text(), item->data(ExportMultiLangsDialog::TypeRole).toInt(),
                         MultiLangExport::ContentType(item->data(ExportMultiLangsDialog::ContentRole).toInt()),
                         item->data(ExportMultiLangsDialog::SuffixRole).toString()});
    }
    return job;
}

} // namespace

class TestExportDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test slot. multiExportAsksBeforeReplacing() changes the translation, so
    // without this the tests after it would start with a single language.
    void init()
    {
        GlobalSettings::instance()->translation = {Common::English, Common::Chinese, true};
        GlobalSettings::instance()->resetSettings();
    }

    // A write into a missing folder names it, leaves the dialog open and
    // stores none of the choices; the next try with a real folder writes
    // the parts and stores them.
    void singleExportFailsThenSplits()
    {
        PageFixture page;
        page.load(kSrt);
        QTemporaryDir out;
        SubtitleExportDialog dialog(page.view.subtitleModel(), QString(), out.filePath("movie.ass"));
        dialog.show();
        requireChild<QComboBox>(&dialog, "codecCombo")->setCurrentText(QStringLiteral("UTF-16LE"));
        ModalAnswerer answers(ModalAnswerer::Accept);
        // Nothing creates the folder "nowhere", so the write after the file dialog fails and a
        // message box follows.
        answers.queueFileName(out.filePath("nowhere/clip.en.srt"));
        QSignalSpy finished(&dialog, &QDialog::finished);
        requireChild<QPushButton>(&dialog, "exportButton")->click();
        QTRY_COMPARE(answers.answered(), (QStringList{"QFileDialog", "QMessageBox"}));
        QVERIFY(dialog.isVisible());
        QCOMPARE(finished.size(), 0);
        QVERIFY(dialog.exportedFile().isEmpty());
        // The reset left UTF-8 here. Finding it unchanged shows that the UTF-16LE chosen above was
        // not stored by the failed try.
        QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::LastExportEncoding), QStringLiteral("UTF-8"));

        requireChild<QCheckBox>(&dialog, "splitCheckBox")->setChecked(true);
        requireChild<QSpinBox>(&dialog, "splitSpinBox")->setValue(2);
        answers.queueFileName(out.filePath("clip.en.srt"));
        requireChild<QPushButton>(&dialog, "exportButton")->click();
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The part suffix stands before the last extension, and the first part is the file the
        // dialog reports. The unsplit clip.en.srt must not exist beside the parts.
        QCOMPARE(dialog.exportedFile(), out.filePath("clip.en_part1.srt"));
        QVERIFY(!QFile::exists(out.filePath("clip.en.srt")));
        const QByteArray first = readFile(out.filePath("clip.en_part1.srt"));
        QVERIFY(first.startsWith("\xFF\xFE"));
        // The first two bytes are the byte order mark checked above. The remaining bytes are
        // halved because fromUtf16 takes a count of 16-bit units.
        QVERIFY(!QString::fromUtf16(reinterpret_cast<const char16_t *>(first.constData() + 2), (first.size() - 2) / 2)
                     .contains(QLatin1String("\\i1")));
        // One cue goes to the first part and two to the second, so the second must be larger.
        QVERIFY(readFile(out.filePath("clip.en_part2.srt")).size() > first.size());
        QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::LastExportEncoding), QStringLiteral("UTF-16LE"));
        QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::LastExportPath), QDir::toNativeSeparators(out.path()));
    }

    // EUC-KR holds Hangul but neither emoji nor 头: the user hears how many
    // characters would become "?" before any file is chosen or written, and
    // No writes nothing; Yes writes.
    void singleExportCountsWhatTheEncodingLacks()
    {
        PageFixture page;
        // Three characters are lacking: the emoji in the first line, then 头 and the emoji in the
        // second. An emoji takes two UTF-16 units but must count as one character.
        page.loadLines({testLine(0, 1000, QStringLiteral("안녕 😀"), QStringLiteral("Hi")),
                        testLine(2000, 3000, QStringLiteral("头 😀 세계"), QStringLiteral("World"))});
        QTemporaryDir out;
        SubtitleExportDialog dialog(page.view.subtitleModel(), QString(), out.filePath("movie.srt"));
        dialog.show();
        requireChild<QComboBox>(&dialog, "codecCombo")->setCurrentText(QStringLiteral("EUC-KR"));
        {
            // The inner scope ends this answerer before the accepting one is made below.
            ModalAnswerer answers(ModalAnswerer::Refuse);
            answers.queueFileName(out.filePath("clip.srt"));
            requireChild<QPushButton>(&dialog, "exportButton")->click();
            // The queued file name stays unused: after a No, the file dialog must not open at all.
            QCOMPARE(answers.answered(), QStringList{"QMessageBox"});
            // The space after the digit keeps a count such as 30 from passing.
            QVERIFY2(answers.texts().first().startsWith(QStringLiteral("3 ")), qPrintable(answers.texts().first()));
        }
        QVERIFY(dialog.isVisible());
        QVERIFY(QDir(out.path()).isEmpty());

        ModalAnswerer answers(ModalAnswerer::Accept);
        answers.queueFileName(out.filePath("clip.srt"));
        requireChild<QPushButton>(&dialog, "exportButton")->click();
        QTRY_COMPARE(answers.answered(), (QStringList{"QMessageBox", "QFileDialog"}));
        // The four bytes are 안녕 in EUC-KR. The emoji after the space has become a single question
        // mark.
        QVERIFY(readFile(out.filePath("clip.srt")).contains("\xBE\xC8\xB3\xE7 ?"));

        // UTF-8 can hold the same text in full, so the count is 0.
        QCOMPARE(FileHelper::unencodableCount(QStringLiteral("头 😀 세계"), QStringLiteral("UTF-8")), 0);
    }

    // The subtitle gives both folder and base name when it is open, otherwise the video does. The
    // extension follows the chosen format, so movie.srt is proposed as movie.vtt.
    void singleExportProposesAFolder_data()
    {
        QTest::addColumn<QString>("subtitle"); // under the temporary folder; empty: none open
        QTest::addColumn<QString>("video");
        QTest::addColumn<QString>("proposed"); // "<tmp>" and "<docs>" stand for the two folders
        QTest::newRow("the document's folder") << "sub/movie.srt" << "" << "<tmp>/sub/movie.vtt";
        QTest::newRow("the video's folder") << "" << "clips/film.mkv" << "<tmp>/clips/film.vtt";
        QTest::newRow("nothing open") << "" << "" << "<docs>/untitled.vtt";
    }

    // The first export of a new home has no last export folder: the save
    // dialog opens in a folder of the user's, never at the root.
    void singleExportProposesAFolder()
    {
        QFETCH(QString, subtitle);
        QFETCH(QString, video);
        QFETCH(QString, proposed);
        QTemporaryDir out;
        // An empty name must stay empty to mean that nothing is open. filePath() would turn it
        // into the temporary folder itself.
        const auto under = [&](const QString &name) { return name.isEmpty() ? QString() : out.filePath(name); };
        // Only the parent folders are made. The subtitle and video files need not exist for the
        // proposal.
        for (const QString &name : {subtitle, video})
            if (!name.isEmpty())
                QVERIFY(QDir().mkpath(QFileInfo(under(name)).absolutePath()));
        PageFixture page;
        page.load(kSrt);
        SubtitleExportDialog dialog(page.view.subtitleModel(), under(video), under(subtitle));
        dialog.show();
        // After the reset there is no last export folder to show, which is the case under test.
        QCOMPARE(requireChild<QLineEdit>(&dialog, "outputPathEdit")->text(), QString());
        requireChild<QRadioButton>(&dialog, "vttRadio")->setChecked(true);
        // Refusing closes the file dialog without a choice, so only the proposed name is recorded
        // and the export dialog stays open.
        ModalAnswerer answers(ModalAnswerer::Refuse);
        requireChild<QPushButton>(&dialog, "exportButton")->click();
        QCOMPARE(answers.answered(), QStringList{"QFileDialog"});
        // The data rows are built before this run's temporary folder exists, so its path is filled
        // in here.
        proposed.replace("<tmp>", out.path());
        proposed.replace("<docs>", QDir::homePath() + "/Documents");
        QCOMPARE(answers.proposedFiles(), QStringList{proposed});
        QVERIFY(dialog.isVisible());
    }

    // The multi-language export counts what EUC-KR lacks over every version
    // and asks once with that count: No leaves the folder as it was and the
    // dialog open, Yes writes every version with "?".
    void multiExportCountsWhatTheEncodingLacks()
    {
        PageFixture page;
        page.loadLines({testLine(0, 1000, QStringLiteral("안녕 😀"), QStringLiteral("Hi")),
                        testLine(2000, 3000, QStringLiteral("头 😀 세계"), QStringLiteral("World"))});
        QTemporaryDir out;
        ExportMultiLangsDialog dialog(page.view.subtitleModel());
        dialog.setSuggestedPath(out.path(), QStringLiteral("movie"));
        dialog.show();
        requireChild<QComboBox>(&dialog, "codecCombo")->setCurrentText(QStringLiteral("EUC-KR"));
        // Taken after the encoding is set, so the job carries EUC-KR like the dialog's own run.
        const MultiLangExport::Job job = jobOf(&dialog, page.model(), out.path(), QStringLiteral("movie"));
        // The original, the translation and both, as SRT and as ASS; the
        // count is the core's over all of them, which writes nothing then.
        const int versions = job.rows.size();
        QCOMPARE(versions, 6);
        // No row asks for Traditional text, so the run gets no converter. Its count is what the
        // dialog's message must show.
        const int lacking = MultiLangExport::run(job, nullptr).unencodable;
        // Two contents hold the original, each as SRT and as ASS, so at least 4 × 3 = 12
        // characters are lacking.
        QVERIFY(lacking >= 4 * 3); // 头 and two emoji in each version with the original
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        // Made before the first click so that it covers both tries: no signal after No, exactly
        // one after Yes.
        QSignalSpy written(&dialog, &ExportMultiLangsDialog::filesWritten);
        {
            ModalAnswerer answers(ModalAnswerer::Refuse);
            requireChild<QPushButton>(&dialog, "okButton")->click();
            // The count is made after click() returns, so the message has to be waited for.
            QTRY_COMPARE_WITH_TIMEOUT(answers.answered(), QStringList{"QMessageBox"}, 20000);
            QVERIFY2(answers.texts().first().startsWith(QString::number(lacking) + QLatin1Char(' ')),
                     qPrintable(answers.texts().first()));
            // The dialog may still be busy just after the answer. The second click needs an
            // enabled OK button, so the test waits for the run to end.
            QTRY_VERIFY(!dialog.isBusy());
        }
        QVERIFY(dialog.isVisible());
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        QCOMPARE(written.size(), 0);

        ModalAnswerer answers(ModalAnswerer::Accept);
        QSignalSpy finished(&dialog, &QDialog::finished);
        requireChild<QPushButton>(&dialog, "okButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        // One question for all versions together, not one for each file.
        QCOMPARE(answers.answered(), QStringList{"QMessageBox"});
        QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), versions);
        QCOMPARE(written.size(), 1);
        QCOMPARE(written.first().first().toStringList().size(), versions);
        int withQuestionMarks = 0;
        // Each written file is searched for the EUC-KR bytes of the first line followed by the
        // replaced emoji. The versions with the translation alone hold only "Hi" and "World" and
        // so do not count.
        for (const QString &file : written.first().first().toStringList())
            withQuestionMarks += readFile(file).contains("\xBE\xC8\xB3\xE7 ?") ? 1 : 0;
        QCOMPARE(withQuestionMarks, 4); // the original and the bilingual versions
    }

    // An ASS document brings its own styles, so the template control is disabled and names no
    // template that could replace them.
    void assDocumentKeepsItsStyles()
    {
        PageFixture page;
        SubCtx::SubtitleData data;
        data.type = SubCtx::Ass;
        SubCtx::SubtitleDialog hi;
        hi.end = 1000;
        hi.text.original = QStringLiteral("Hi");
        data.dialogs.append(hi);
        page.view.loadSubtitle(data);
        SubtitleExportDialog dialog(page.view.subtitleModel(), QString(), QString());
        auto *combo = requireChild<StyleTemplateComboBox>(&dialog, "styleTemplateCombo");
        QVERIFY(!combo->isEnabled());
        QVERIFY(combo->currentStyleTemplate().isEmpty());
    }

    // The video decides both folder and name and even wins over a task name. Without a video, the
    // folder comes from the subtitle and the name from the task if it has a usable one, otherwise
    // from the subtitle.
    void suggestedPaths_data()
    {
        QTest::addColumn<QString>("video");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("task");
        QTest::addColumn<QString>("expected"); // folder|base
        QTest::newRow("the video's") << "/v/film.mkv" << "/s/sub.srt" << "Task" << "/v|film";
        QTest::newRow("the subtitle's") << "" << "/s/sub.en.srt" << "" << "/s|sub.en";
        QTest::newRow("the cloud task's name") << "" << "/s/sub.en.srt" << "第一集" << "/s|第一集";
        QTest::newRow("nothing open") << "" << "" << "" << "/u|untitled";
        // Only the last part of the task name is kept, so "../../escaped" cannot lead out of the
        // subtitle's folder.
        QTest::newRow("a task name with a path") << "" << "/s/sub.srt" << "../../escaped" << "/s|escaped";
        // Nothing usable is left of "..", so the name falls back to the subtitle's.
        QTest::newRow("a task name that is no name") << "" << "/s/sub.srt" << ".." << "/s|sub";
    }

    void suggestedPaths()
    {
        QFETCH(QString, video);
        QFETCH(QString, subtitle);
        QFETCH(QString, task);
        QFETCH(QString, expected);
        QString folder, base;
        PageExportCommands::suggestedPath(video, subtitle, task, "/u", folder, base);
        // Folder and base are joined with a bar so that one comparison shows both when it fails.
        QCOMPARE(folder + "|" + base, expected);
    }

    // Versions packed into a zip: only the archive stays, then the dialog ends.
    void multiExportPacks()
    {
        PageFixture page;
        page.load(kSrt);
        QTemporaryDir out;
        ExportMultiLangsDialog dialog(page.view.subtitleModel());
        // A leading dash could be read as an option by a command-line tool, and the Chinese
        // characters check that non-ASCII names survive the packing.
        dialog.setSuggestedPath(QDir::toNativeSeparators(out.path()), QStringLiteral("-电影"));
        dialog.show();
        QCOMPARE(requireChild<QTableWidget>(&dialog, "formatTableWidget")->rowCount(), 6);
        requireChild<QCheckBox>(&dialog, "compressCheckBox")->click();
        requireChild<QComboBox>(&dialog, "compressComboBox")->setCurrentIndex(0);
        QSignalSpy finished(&dialog, &QDialog::finished);
        requireChild<QPushButton>(&dialog, "okButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Listing hidden files as well means that neither a version nor a temporary file may be
        // left beside the archive.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"-电影.zip"});
    }

    // A failing archiver: the message, the exports kept, OK usable again.
    void multiExportArchiverFails()
    {
        // Outlives the dialog, being declared before it, so the failing script is in place for the
        // whole run.
        PathFront fake("exit 3\n");
        PageFixture page;
        page.load(kSrt);
        QTemporaryDir out;
        ExportMultiLangsDialog dialog(page.view.subtitleModel());
        dialog.setSuggestedPath(out.path(), QStringLiteral("movie"));
        dialog.show();
        requireChild<QCheckBox>(&dialog, "compressCheckBox")->click();
        requireChild<QComboBox>(&dialog, "compressComboBox")->setCurrentIndex(2); // 7z, through bsdtar
        ModalAnswerer answers(ModalAnswerer::Accept);
        requireChild<QPushButton>(&dialog, "okButton")->click();
        // The button is already disabled when click() returns, and it is enabled again only after
        // the failure has been told.
        QVERIFY(!requireChild<QPushButton>(&dialog, "okButton")->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(answers.answered(), QStringList{"QMessageBox"}, 20000);
        QVERIFY(requireChild<QPushButton>(&dialog, "okButton")->isEnabled());
        QVERIFY(dialog.isVisible());
        // All six versions stay as separate files when packing fails, and no partial archive is
        // left.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 6);
        QVERIFY(!QFile::exists(out.filePath("movie.7z")));
    }

    // The versions written off the GUI thread are byte for byte what the
    // core writes on it, Traditional rows included; OK stays disabled and
    // the progress arrives while the run goes on.
    void multiExportInTheBackgroundWritesTheSameBytes()
    {
        PageFixture page;
        // Many lines keep the run going long enough for the checks made right after the click.
        page.loadLines(bigDocument(3000));
        QTemporaryDir out;
        QTemporaryDir expected;
        ExportMultiLangsDialog dialog(page.view.subtitleModel());
        dialog.setSuggestedPath(out.path(), QStringLiteral("电影"));
        dialog.show();
        auto *traditional = requireChild<QCheckBox>(&dialog, "addTradVersionCheck");
        QVERIFY(traditional->isVisibleTo(&dialog));
        traditional->setChecked(true);
        // Six rows cover the original, the translation and both, in two formats. The Traditional
        // choice adds the two contents that hold Chinese, again in two formats: 6 + 4 = 10.
        QCOMPARE(requireChild<QTableWidget>(&dialog, "formatTableWidget")->rowCount(), 10);

        // Built after the Traditional rows are added and aimed at a second folder, so both runs
        // write the same file names without touching each other.
        const MultiLangExport::Job job = jobOf(&dialog, page.model(), expected.path(), QStringLiteral("电影"));
        OpenCCWrapper converter;
        QVERIFY(converter.open(OpenCCWrapper::S2T));
        // The Traditional rows need the converter opened above. This run is complete before the
        // dialog's own starts.
        const MultiLangExport::Result reference = MultiLangExport::run(job, &converter);
        QCOMPARE(reference.written.size(), 10);
        QVERIFY(reference.failures.isEmpty());

        // Both spies are connected before the click, so the first progress signal is not missed.
        QSignalSpy progress(&dialog, &ExportMultiLangsDialog::exportProgress);
        QSignalSpy finished(&dialog, &QDialog::finished);
        requireChild<QPushButton>(&dialog, "okButton")->click();
        // No event loop runs between the click and these checks, so they see the dialog in the
        // middle of its run.
        QVERIFY(dialog.isBusy());
        QVERIFY(!requireChild<QPushButton>(&dialog, "okButton")->isEnabled());
        QVERIFY(!requireChild<QTableWidget>(&dialog, "formatTableWidget")->isEnabled());
        QCOMPARE(finished.size(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Ten versions give eleven signals, one more than the versions, and the last reports 10 of
        // 10.
        QCOMPARE(progress.size(), 11);
        QCOMPARE(progress.last(), (QVariantList{10, 10}));
        QCOMPARE(dialog.exportedFiles().size(), 10);
        // Files are paired by name across the two folders, so a wrong name fails like wrong
        // content does.
        for (const QString &written : reference.written) {
            const QString name = QFileInfo(written).fileName();
            QVERIFY2(readFile(written) == readFile(out.filePath(name)), qPrintable(name));
        }
        // Both readings of 发 are converted correctly, and the position code before them is kept in
        // the ASS version.
        QVERIFY(readFile(out.filePath(QStringLiteral("电影.EN&CHT.ass"))).contains("{\\an8}頭髮和發展"));
    }

    // The button, the key and closing the window reach the dialog by different routes and must all
    // end in the same way.
    void multiExportCancelledMidRun_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel button") << "button";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("window closed") << "close";
    }

    // Cancelled while the versions are written: the run stops after the
    // versions in hand and then closes the dialog; nothing is packed and no
    // failure is told.
    void multiExportCancelledMidRun()
    {
        QFETCH(QString, how);
        PageFixture page;
        // The document is large so that the run is still going when the cancel arrives.
        page.loadLines(bigDocument(60000));
        QTemporaryDir out;
        ExportMultiLangsDialog dialog(page.view.subtitleModel());
        dialog.setSuggestedPath(out.path(), QStringLiteral("movie"));
        dialog.show();
        requireChild<QCheckBox>(&dialog, "addTradVersionCheck")->setChecked(true);
        // With packing on, the missing archive at the end shows that the cancel came before that
        // step.
        requireChild<QCheckBox>(&dialog, "compressCheckBox")->click();
        QSignalSpy progress(&dialog, &ExportMultiLangsDialog::exportProgress);
        QSignalSpy finished(&dialog, &QDialog::finished);
        ModalAnswerer answers(ModalAnswerer::Accept);
        requireChild<QPushButton>(&dialog, "okButton")->click();
        // Waiting for a second signal puts the cancel inside the run, not before its first
        // version.
        QTRY_VERIFY_WITH_TIMEOUT(progress.size() >= 2, 30000);
        if (how == QLatin1String("button"))
            requireChild<QPushButton>(&dialog, "cancelButton")->click();
        else if (how == QLatin1String("escape"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
        // The cancel only asks the run to stop. The dialog has to stay open until the writing has
        // ended, and closes itself after that.
        QCOMPARE(finished.size(), 0);
        QVERIFY(dialog.isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(answers.answered().isEmpty());
        const QStringList files = QDir(out.path()).entryList(QDir::Files | QDir::Hidden);
        // Some versions were written and kept, but fewer than the ten that a full run gives.
        QVERIFY2(!files.isEmpty() && files.size() < 10, qPrintable(files.join(QLatin1Char(' '))));
        QVERIFY(!files.contains(QStringLiteral("movie.zip")));
    }

    // For a document without a translation language the "srt" version is
    // named like the user's own subtitle beside the video. No: nothing is
    // written. Yes: it is replaced, and packing keeps it while the versions
    // this run created go.
    void multiExportAsksBeforeReplacing()
    {
        // Without a translation only one content is left, so the table has two rows, SRT and ASS.
        // init() puts the languages back for the next test.
        GlobalSettings::instance()->translation = {Common::English, Common::NoLanguage, false};
        PageFixture page;
        page.load(kSrt);
        QTemporaryDir out;
        const QString own = writeTestFile(out.path(), QStringLiteral("movie.srt"), "the user's own");
        ExportMultiLangsDialog dialog(page.view.subtitleModel());
        dialog.setSuggestedPath(out.path(), QStringLiteral("movie"));
        dialog.show();
        QCOMPARE(requireChild<QTableWidget>(&dialog, "formatTableWidget")->rowCount(), 2);
        requireChild<QCheckBox>(&dialog, "compressCheckBox")->click();
        QSignalSpy finished(&dialog, &QDialog::finished);
        {
            ModalAnswerer answers(ModalAnswerer::Refuse);
            requireChild<QPushButton>(&dialog, "okButton")->click();
            // The question comes within click(), before the run starts, so no waiting is needed.
            QCOMPARE(answers.answered(), QStringList{"QMessageBox"});
            QVERIFY(answers.texts().first().contains(QDir::toNativeSeparators(own)));
        }
        QVERIFY(!dialog.isBusy());
        QCOMPARE(readFile(own), QByteArray("the user's own"));
        // The refusal covers the whole export: the ASS version is not written either, though
        // nothing stood in its way.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"movie.srt"});

        ModalAnswerer answers(ModalAnswerer::Accept);
        requireChild<QPushButton>(&dialog, "okButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(answers.answered(), QStringList{"QMessageBox"});
        // movie.ass was new in this run and is removed once packed. movie.srt was there before, so
        // it stays beside the archive.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"movie.srt", "movie.zip"}));
        // The timing line comes from the loaded document, which shows that the old content was
        // replaced.
        QVERIFY(readFile(own).contains("00:00:01,000 --> 00:00:02,000"));
    }

    // The same language for the first and the following lines names two
    // versions alike: refused before anything is written.
    void multiExportRefusesOneNameTwice()
    {
        PageFixture page;
        page.load(kSrt);
        QTemporaryDir out;
        ExportMultiLangsDialog dialog(page.view.subtitleModel());
        dialog.setSuggestedPath(out.path(), QStringLiteral("movie"));
        dialog.show();
        requireChild<QGroupBox>(&dialog, "processByLineGroup")->setChecked(true);
        // Index 0 is the language that the first line already has, so both versions get the same
        // suffix.
        requireChild<QComboBox>(&dialog, "followingLinesCombo")->setCurrentIndex(0);
        ModalAnswerer answers(ModalAnswerer::Accept);
        requireChild<QPushButton>(&dialog, "okButton")->click();
        QCOMPARE(answers.answered(), QStringList{"QMessageBox"});
        const QString code = requireChild<QComboBox>(&dialog, "firstLineCombo")->currentData().toString();
        // The message must name the clashing file. The expected name is built from the language
        // code held in the combo's data.
        QVERIFY(answers.texts().first().contains(QStringLiteral("movie.%1.srt").arg(code)));
        QVERIFY(!dialog.isBusy());
        QVERIFY(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void multiExportRarAbsent()
    {
        PageFixture page;
        page.load(kSrt);
        QTemporaryDir out;
        ExportMultiLangsDialog dialog(page.view.subtitleModel());
        dialog.setSuggestedPath(out.path(), QStringLiteral("movie"));
        dialog.show();
        requireChild<QCheckBox>(&dialog, "compressCheckBox")->click();
        requireChild<QComboBox>(&dialog, "compressComboBox")->setCurrentIndex(1);
        ModalAnswerer answers(ModalAnswerer::Accept);
        requireChild<QPushButton>(&dialog, "okButton")->click();
        // The refusal comes within click() and before any version is written, so the folder stays
        // empty.
        QCOMPARE(answers.answered(), QStringList{"QMessageBox"});
        QVERIFY(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
};

// The macro supplies main() with the application object that widgets need. The moc file is
// included after the class because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestExportDialogs)
#include "tst_exportdialogs.moc"
