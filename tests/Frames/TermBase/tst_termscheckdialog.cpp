/*
 * Checks TermsCheckDialog against a four-line subtitle that is loaded anew before each test. A
 * test writes a term base file into a temporary directory, opens it with openAndWait, starts the
 * check with runCheck and reads the result table. Both the reading and the check end later than
 * the call that starts them, so the helpers wait for a signal. A bad file can be refused at once
 * by openTermBaseFile or only when its read ends.
 */
#include "../SubtitleEditPage/DialogTestSupport.h"
#include "../SubtitleEditPage/ModalAnswerer.h"

#include "Core/GlobalSettings.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "TermBase/TbxTermBaseParser.h"
#include "TermBase/TermsCheckDialog.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Each line lasts 900, so the lines of init, which start 1000 apart, do not overlap.
SubCtx::SubtitleDialog line(int start, const QString &original, const QString &translation)
{
    SubCtx::SubtitleDialog dialog;
    dialog.start = start;
    dialog.end = start + 900;
    dialog.text.original = original;
    dialog.text.translation = translation;
    return dialog;
}

// Returns the full path. The file is closed by its destructor on return, so the bytes are written
// out before a caller opens it.
QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture");
    return file.fileName();
}

} // namespace

class TestTermsCheckDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void checkListsAndSelects();
    void cancelledLanguagesKeepResults();
    void unreadableFileIsNamed();
    void aLargeBaseShowsThroughAModel();

private:
    bool runCheck(TermsCheckDialog &dialog);
    // Opens the file and waits for its read: whether the terms came.
    bool openAndWait(TermsCheckDialog &dialog, const QString &path);

    QTemporaryDir m_dir;
    std::unique_ptr<SubtitleTableView> m_view;
};

void TestTermsCheckDialog::init()
{
    GlobalSettings::instance()->translation = {Common::English, 4, true};
    m_view = std::make_unique<SubtitleTableView>();
    SubCtx::SubtitleData data;
    data.type = SubCtx::Srt;
    // The first original puts a formatting tag and a capital before the word, so finding the term
    // cloud there means seeing past both.
    data.dialogs = {line(0, "A {\\b1}Cloud", "un ciel"), line(1000, "the cloud", "un"), line(2000, "x", "Nuage"),
                    line(3000, "sky", "bleu")};
    m_view->loadSubtitle(data);
}

// False covers three cases: the file was refused at once, no read was running or none ended within
// 10 s, or the read reported a failure. The last is taken from the signal's second argument, not
// from its arrival.
bool TestTermsCheckDialog::openAndWait(TermsCheckDialog &dialog, const QString &path)
{
    QSignalSpy read(&dialog, &TermsCheckDialog::termBaseRead);
    if (!dialog.openTermBaseFile(path))
        return false;
    // Read in the pool: the window answers meanwhile.
    if (!dialog.isReading() || !read.wait(10000))
        return false;
    return read.first().at(1).toBool();
}

bool TestTermsCheckDialog::runCheck(TermsCheckDialog &dialog)
{
    QSignalSpy finished(&dialog, &TermsCheckDialog::checkFinished);
    click(&dialog, "checkButton");
    // QSignalSpy::wait counts only a signal that comes after it is called, so this relies on the
    // check finishing after the click has returned.
    return finished.wait(5000);
}

void TestTermsCheckDialog::checkListsAndSelects()
{
    const QString path = write(m_dir, "terms.tbx",
                               "<martif xml:lang=\"en\"><text><body>"
                               "<termEntry><langSet xml:lang=\"en\"><tig><term>cloud</term></tig></langSet>"
                               "<langSet xml:lang=\"fr\"><tig><term>nuage</term></tig></langSet></termEntry>"
                               "</body></text></martif>");
    TermsCheckDialog dialog(m_view->subtitleModel());
    dialog.show();
    QVERIFY(openAndWait(dialog, path));
    auto *terms = requireChild<QTableView>(&dialog, "termbaseTable");
    auto *results = requireChild<QTableWidget>(&dialog, "resultTable");
    QCOMPARE(terms->model()->rowCount(), 1);
    QVERIFY(runCheck(dialog));
    // Line 2 is covered by the next line's "Nuage"; line 1 lacks it.
    QCOMPARE(results->rowCount(), 1);
    QCOMPARE(results->item(0, 2)->text(), QStringLiteral("cloud : nuage"));
    QSignalSpy selected(&dialog, &TermsCheckDialog::dialogRowSelected);
    results->setCurrentCell(0, 2);
    QCOMPARE(selected.takeFirst().first().toInt(), 0);

    dialog.reset();
    QCOMPARE(terms->model()->rowCount(), 0);
    QCOMPARE(results->rowCount(), 0);
    // The file is not opened again, yet the same result comes back: reset() empties both tables
    // but keeps what a check needs.
    QVERIFY(runCheck(dialog));
    QCOMPARE(results->rowCount(), 1);

    // The result follows its line, not a row number: after two lines come
    // in above it, it is row 2; once it is gone, nothing is selected.
    SubtitleTableModel *model = m_view->subtitleModel();
    QVERIFY(model->insertDialogs(0, {line(0, "new", "nouveau"), line(0, "newer", "plus")}));
    results->setCurrentCell(0, 0);
    QCOMPARE(selected.takeFirst().first().toInt(), 2);
    QVERIFY(model->removeDialogs(2, 1));
    // Another column than before, so the current cell does change and the empty spy is not simply
    // the lack of a change.
    results->setCurrentCell(0, 2);
    QVERIFY(selected.isEmpty());
}

void TestTermsCheckDialog::cancelledLanguagesKeepResults()
{
    const QString tbx = write(m_dir, "one.tbx",
                              "<martif xml:lang=\"en\"><text><body>"
                              "<termEntry><langSet xml:lang=\"en\"><tig><term>sky</term></tig></langSet>"
                              "<langSet xml:lang=\"fr\"><tig><term>ciel</term></tig></langSet></termEntry>"
                              "</body></text></martif>");
    TermsCheckDialog dialog(m_view->subtitleModel());
    dialog.show();
    QVERIFY(openAndWait(dialog, tbx));
    QVERIFY(runCheck(dialog));
    auto *results = requireChild<QTableWidget>(&dialog, "resultTable");
    // Only the fourth line has sky, translated as bleu and not ciel, hence one result.
    QCOMPARE(results->rowCount(), 1);

    const QString text = write(m_dir, "two.txt", "sky\nbleu\n");
    {
        ModalAnswerer refuse(ModalAnswerer::Refuse);
        // A plain text file names no languages, so they are asked for, and refusing that dialog
        // gives up the opening.
        QVERIFY(!dialog.openTermBaseFile(text));
        QCOMPARE(refuse.answered(), QStringList{"TermBaseLanguagesEdit"});
    }
    // By then the old terms are gone from their table, but the results of the last check stay.
    QCOMPARE(requireChild<QTableView>(&dialog, "termbaseTable")->model()->rowCount(), 0);
    QCOMPARE(results->rowCount(), 1);

    ModalAnswerer accept(ModalAnswerer::Accept);
    QVERIFY(openAndWait(dialog, text));
    QCOMPARE(requireChild<QTableView>(&dialog, "termbaseTable")->model()->rowCount(), 1);
    QVERIFY(runCheck(dialog));
    // Now sky is paired with bleu, which the fourth line has, so the earlier result disappears.
    QCOMPARE(results->rowCount(), 0);
}

void TestTermsCheckDialog::unreadableFileIsNamed()
{
    const QString broken = write(m_dir, "broken.xlsx", "not a workbook");
    TermsCheckDialog dialog(m_view->subtitleModel());
    dialog.show();
    ModalAnswerer accept(ModalAnswerer::Accept);
    // Refused before the languages are asked.
    QVERIFY(!dialog.openTermBaseFile(broken));
    QCOMPARE(accept.answered(), QStringList{"QMessageBox"});
    QVERIFY(accept.texts().value(0).contains("broken.xlsx"));

    // A TBX that breaks half-way is told once its read in the pool ends.
    const QString cut = write(m_dir, "cut.tbx", "<martif xml:lang=\"en\"><text><body><termEntry>");
    QVERIFY(!openAndWait(dialog, cut));
    // The message can come a little after the read has ended, so it is polled for. The answerer is
    // still the one from above, which is why both boxes are in its list and the new text is at
    // index 1.
    QTRY_COMPARE(accept.answered(), (QStringList{"QMessageBox", "QMessageBox"}));
    QVERIFY(accept.texts().value(1).contains("cut.tbx"));
    // With no terms read the check still finishes, and lists nothing.
    QVERIFY(runCheck(dialog));
    QCOMPARE(requireChild<QTableWidget>(&dialog, "resultTable")->rowCount(), 0);
}


// The terms of a large base are shown through a model over one copy of the
// list, never as an item per cell, which held the window for seconds at a
// million terms; the view shows the original and the translation only.
void TestTermsCheckDialog::aLargeBaseShowsThroughAModel()
{
    TBCtx::TermBase base;
    base.originalLanguage = Common::English;
    base.translationLanguage = 4;
    for (int i = 0; i < 20000; ++i) {
        TBCtx::Term term;
        term.original = QStringLiteral("term %1").arg(i);
        term.translation = QStringLiteral("terme %1").arg(i);
        term.remark = QStringLiteral("note");
        base.addTerm(term);
    }
    const QString path = m_dir.filePath("large.tbx");
    TbxTermBaseParser parser;
    // The fixture is written by the parser's own output, so the dialog reads back 20000 terms as
    // the program would save them.
    QVERIFY(parser.output(base, path));
    TermsCheckDialog dialog(m_view->subtitleModel());
    dialog.show();
    QVERIFY(openAndWait(dialog, path));
    auto *terms = requireChild<QTableView>(&dialog, "termbaseTable");
    // QTableWidget is itself a QTableView, so the lookup above would find either; only the cast
    // tells them apart.
    QVERIFY2(!qobject_cast<QTableWidget *>(terms), "the terms are items of a table widget");
    QAbstractItemModel *model = terms->model();
    QCOMPARE(model->rowCount(), 20000);
    QCOMPARE(model->index(19999, 0).data().toString(), QStringLiteral("term 19999"));
    QCOMPARE(model->index(19999, 1).data().toString(), QStringLiteral("terme 19999"));
    // Gathers the headers of the columns not hidden. The terms carry a remark, so a remark column
    // left visible would show up here.
    QStringList shown;
    for (int column = 0; column < model->columnCount(); ++column)
        if (!terms->isColumnHidden(column))
            shown << model->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(shown, (QStringList{"Term original", "Term translation"}));
    dialog.reset();
    // Asks the model fetched before the reset, so reset() has to empty that same model and not
    // delete it or put another in its place.
    QCOMPARE(model->rowCount(), 0);
}

QTEST_MAIN(TestTermsCheckDialog)
#include "tst_termscheckdialog.moc"
