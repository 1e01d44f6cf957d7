/*
 * Drives the single-file and multi-language export dialogs through their own widgets, then checks
 * the files written to a temporary folder, the dialog's result and the stored settings. Each
 * dialog test loads a document into a PageFixture, builds the dialog on its model, finds the
 * controls by object name and clicks the export or OK button. A ModalAnswerer has to exist before
 * a click that opens a file dialog or message box, because it answers them and records their
 * order. Settings are shared by the whole process, so init() resets them before each test.
 */
#include "../ModalAnswerer.h"
#include "../PageTestSupport.h"

#include "AssStyles/StyleTemplateComboBox.h"
#include "SubtitleEditPage/Dialogs/ExportMultiLangsDialog.h"
#include "SubtitleEditPage/Dialogs/SubtitleExportDialog.h"
#include "SubtitleEditPage/PageExportCommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Three cues cannot be split evenly in two, which the split test uses to tell the parts apart by
// size. The {\i1} code in the first cue is there to be looked for after the export.
const QString kSrt = QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\n{\\i1}你好\nHello\n\n"
                                    "2\n00:00:03,000 --> 00:00:04,000\n头发\nHair\n\n"
                                    "3\n00:00:05,000 --> 00:00:06,000\n再见\nBye\n\n");

// A file that cannot be opened reads as "<missing>", so a failed check tells an absent file from
// an empty one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Both the type and the object name must match. A renamed control ends the whole run through
// qFatal with its name instead of crashing later on a null pointer.
template <typename T>
T *child(QWidget *dialog, const char *name)
{
    T *widget = dialog->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

// Puts an executable script named bsdtar ahead of any other on the PATH for the lifetime of the
// object. The destructor body runs before the members are destroyed, so PATH is restored before
// the temporary folder goes.
struct PathFront
{
    QTemporaryDir dir;
    // Read by a member initializer, so it holds the old value before the constructor body changes
    // PATH.
    QByteArray oldPath = qgetenv("PATH");
    explicit PathFront(const QByteArray &script)
    {
        const QString path = dir.filePath(QStringLiteral("bsdtar"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\n" + script);
        file.close();
        // Without the execute bit the PATH lookup would not accept the script.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        qputenv("PATH", dir.path().toLocal8Bit() + ':' + oldPath);
    }
    ~PathFront() { qputenv("PATH", oldPath); }
};

} // namespace

class TestExportDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test slot. The split test relies on the reset leaving UTF-8
    // as the stored encoding.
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
        child<QComboBox>(&dialog, "codecCombo")->setCurrentText(QStringLiteral("UTF-16LE"));
        ModalAnswerer answers(ModalAnswerer::Accept);
        // The folder "nowhere" is never created, so opening the file for writing fails.
        answers.queueFileName(out.filePath("nowhere/clip.en.srt"));
        QSignalSpy finished(&dialog, &QDialog::finished);
        child<QPushButton>(&dialog, "exportButton")->click();
        QTRY_COMPARE(answers.answered(), (QStringList{"QFileDialog", "QMessageBox"}));
        QVERIFY(dialog.isVisible());
        QCOMPARE(finished.size(), 0);
        QVERIFY(dialog.exportedFile().isEmpty());
        // UTF-8 is the value after the reset. The UTF-16LE picked above must not have reached the
        // settings.
        QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::LastExportEncoding), QStringLiteral("UTF-8"));

        child<QCheckBox>(&dialog, "splitCheckBox")->setChecked(true);
        child<QSpinBox>(&dialog, "splitSpinBox")->setValue(2);
        answers.queueFileName(out.filePath("clip.en.srt"));
        child<QPushButton>(&dialog, "exportButton")->click();
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // With a split, the dialog reports the first part. The suffix goes before the last
        // extension only: clip.en.srt becomes clip.en_part1.srt.
        QCOMPARE(dialog.exportedFile(), out.filePath("clip.en_part1.srt"));
        QVERIFY(!QFile::exists(out.filePath("clip.en.srt")));
        const QByteArray first = readFile(out.filePath("clip.en_part1.srt"));
        QVERIFY(first.startsWith("\xFF\xFE"));
        // Skips the two bytes of the byte order mark and halves the rest to get the count of
        // 16-bit units. The italic code must be gone from the text.
        QVERIFY(!QString::fromUtf16(reinterpret_cast<const char16_t *>(first.constData() + 2), (first.size() - 2) / 2)
                     .contains(QLatin1String("\\i1")));
        // Three cues in two parts fall as one and two, so the second file is the larger.
        QVERIFY(readFile(out.filePath("clip.en_part2.srt")).size() > first.size());
        QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::LastExportEncoding), QStringLiteral("UTF-16LE"));
        QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::LastExportPath), QDir::toNativeSeparators(out.path()));
    }

    // For an ASS document the template choice is disabled and reads as empty, so no template can
    // replace the document's own styles.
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
        auto *combo = child<StyleTemplateComboBox>(&dialog, "styleTemplateCombo");
        QVERIFY(!combo->isEnabled());
        QVERIFY(combo->currentStyleTemplate().isEmpty());
    }

    // The video decides folder and name first, then the subtitle, then the fallback folder with
    // "untitled". Only the last extension is cut, so sub.en.srt gives sub.en.
    void suggestedPaths()
    {
        QString folder, base;
        PageExportCommands::suggestedPath("/v/film.mkv", "/s/sub.srt", "/u", folder, base);
        QCOMPARE(folder + "|" + base, QStringLiteral("/v|film"));
        PageExportCommands::suggestedPath("", "/s/sub.en.srt", "/u", folder, base);
        QCOMPARE(folder + "|" + base, QStringLiteral("/s|sub.en"));
        PageExportCommands::suggestedPath("", "", "/u", folder, base);
        QCOMPARE(folder + "|" + base, QStringLiteral("/u|untitled"));
    }

    // Versions packed into a zip: only the archive stays, then the dialog ends.
    void multiExportPacks()
    {
        PageFixture page;
        page.load(kSrt);
        QTemporaryDir out;
        ExportMultiLangsDialog dialog(page.view.subtitleModel());
        // The base name starts with a dash, which a command-line tool could take for an option,
        // and holds non-ASCII characters.
        dialog.setSuggestedPath(QDir::toNativeSeparators(out.path()), QStringLiteral("-电影"));
        dialog.show();
        QCOMPARE(child<QTableWidget>(&dialog, "formatTableWidget")->rowCount(), 6);
        child<QCheckBox>(&dialog, "compressCheckBox")->click();
        child<QComboBox>(&dialog, "compressComboBox")->setCurrentIndex(0);
        QSignalSpy finished(&dialog, &QDialog::finished);
        child<QPushButton>(&dialog, "okButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Hidden files are listed too, so a leftover temporary file would also fail the check.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"-电影.zip"});
    }

    // A failing archiver: the message, the exports kept, OK usable again.
    void multiExportArchiverFails()
    {
        // Declared first and so destroyed last: the failing script stays on the PATH until the
        // dialog is gone.
        PathFront fake("exit 3\n");
        PageFixture page;
        page.load(kSrt);
        QTemporaryDir out;
        ExportMultiLangsDialog dialog(page.view.subtitleModel());
        dialog.setSuggestedPath(out.path(), QStringLiteral("movie"));
        dialog.show();
        child<QCheckBox>(&dialog, "compressCheckBox")->click();
        ModalAnswerer answers(ModalAnswerer::Accept);
        child<QPushButton>(&dialog, "okButton")->click();
        // Checked straight after the click, which shows that the work goes on after click() has
        // returned.
        QVERIFY(!child<QPushButton>(&dialog, "okButton")->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(answers.answered(), QStringList{"QMessageBox"}, 20000);
        QVERIFY(child<QPushButton>(&dialog, "okButton")->isEnabled());
        QVERIFY(dialog.isVisible());
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 6);
        QVERIFY(!QFile::exists(out.filePath("movie.zip")));
    }

    void multiExportRarAbsent()
    {
        PageFixture page;
        page.load(kSrt);
        QTemporaryDir out;
        ExportMultiLangsDialog dialog(page.view.subtitleModel());
        dialog.setSuggestedPath(out.path(), QStringLiteral("movie"));
        dialog.show();
        child<QCheckBox>(&dialog, "compressCheckBox")->click();
        child<QComboBox>(&dialog, "compressComboBox")->setCurrentIndex(1);
        ModalAnswerer answers(ModalAnswerer::Accept);
        child<QPushButton>(&dialog, "okButton")->click();
        // No waiting here: the message must come within click() itself, before a version is
        // written.
        QCOMPARE(answers.answered(), QStringList{"QMessageBox"});
        QVERIFY(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
};

QTEST_MAIN(TestExportDialogs)
#include "tst_exportdialogs.moc"
