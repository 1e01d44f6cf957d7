/*
 * Exercises the window that holds two subtitle files side by side, compares them row by row and
 * mixes them into one. Most tests write generated SRT files to a temporary folder, load them with
 * the blocking loadSide, act through buttons or signals, and compare the two models, the shared
 * undo stack and the bytes on disk. The tests of browsing, dropping and long files go through the
 * background read instead, which ends with the sideRead signal, so they wait on the event loop.
 * Dialogs that open on the way are answered by a ModalAnswerer, which has to exist before the
 * click that opens them.
 */
#include "../../SubtitleEditPage/ModalAnswerer.h"
#include "TestSupport.h"

#include "MixSubtitleModel.h"
#include "UIHelper.h"
#include "VideoToolPage/SubtitleTools/MixSubtitleDialog.h"
#include "VideoToolPage/SubtitleTools/MixSubtitleTextEditDialog.h"
#include "VideoToolPage/VideoToolPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QAbstractButton>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

#include <utility>

namespace {

QByteArray srtOf(int rows, int shiftMs = 0, const char *prefix = "Line")
{
    QByteArray bytes;
    for (int i = 0; i < rows; ++i) {
        const QString start = SubCtx::msecsToTimeString(i * 2000 + shiftMs, QStringLiteral(","));
        const QString end = SubCtx::msecsToTimeString(i * 2000 + 1500 + shiftMs, QStringLiteral(","));
        // %1 stands twice, as cue number and in the text, and the first arg() fills both. The
        // second call then fills %2, %3 and %4 in one pass.
        bytes += QStringLiteral("%1\n%2 --> %3\n%4 %1\n\n").arg(i + 1).arg(start, end, QLatin1String(prefix)).toUtf8();
    }
    return bytes;
}

// Stops the whole test program when the file cannot be read: QVERIFY contains a plain return and
// so cannot be used in a function that returns a value.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// The read choice for the direct loads. With it a row's text is found in text.original, where the
// tests compare it.
SubtitleCompare::ReadChoice monolingual()
{
    SubtitleCompare::ReadChoice choice;
    choice.translation.translationLanguage = -1;
    return choice;
}

} // namespace

// Qt Test runs the private slots in the order declared here, not in the order of their definitions
// below. Each builds its own window and files, so none depends on an earlier one.
class TestMixSubtitleDialog : public QObject
{
    Q_OBJECT

private slots:
    void inputsStayUntouchedUntilSaved();
    void differencesFollowEveryChange();
    void differencesFollowTheLeftSide();
    void mixRefusals();
    void browseAskAndLoad();
    void sidesReadInTheBackground();
    void longSideArrivesInBlocks();
    void failedSaveIsReported();
    void sideReadInPartIsSavedElsewhereOnly();
    void doubleClicks();
    void copyAcrossAndUndo();
    void dropsLoadSubtitleFilesOnly();
    void taggedRowsPaintInCyan();
    void textEditorRoundTrip();
    void toolboxTileOpensTheWindow();
};

void TestMixSubtitleDialog::inputsStayUntouchedUntilSaved()
{
    QTemporaryDir dir;
    const QString leftPath = writeTestFile(dir.path(), "left.srt", srtOf(5));
    const QString rightPath = writeTestFile(dir.path(), "right.srt", srtOf(6, 0, "Zeile"));
    const QByteArray leftBytes = readAll(leftPath);
    const QByteArray rightBytes = readAll(rightPath);

    MixSubtitleDialog dialog;
    dialog.show();
    QString warning;
    QVERIFY(dialog.loadSide(MixSubtitleDialog::LeftSide, leftPath, monolingual(), &warning));
    QVERIFY(dialog.loadSide(MixSubtitleDialog::RightSide, rightPath, monolingual(), &warning));
    QCOMPARE(warning, QString());

    QTableView *left = dialog.table(MixSubtitleDialog::LeftSide);
    QTableView *right = dialog.table(MixSubtitleDialog::RightSide);
    left->selectRow(2);
    // Inserting before row 2 puts the new row at index 2 and moves the old one to 3. The new row
    // is tagged, has no text and takes the start of the row it was inserted before: 2 * 2000 =
    // 4000.
    requireChild<QPushButton>(&dialog, "leftInsertBeforeButton")->click();
    QCOMPARE(dialog.model(MixSubtitleDialog::LeftSide)->rowCount(), 6);
    const SubCtx::SubtitleDialog inserted = dialog.model(MixSubtitleDialog::LeftSide)->dialogData(2);
    QCOMPARE(inserted.tag, 1);
    QCOMPARE(inserted.text.original, QString());
    QCOMPARE(inserted.start, 4000); // the copied row's times
    right->selectRow(0);
    requireChild<QPushButton>(&dialog, "rightRemoveButton")->click();
    QCOMPARE(dialog.model(MixSubtitleDialog::RightSide)->rowCount(), 5);
    // Both sides push to one stack: the left insertion first, then the right removal. The single
    // undo below therefore brings back the right row and leaves the left insertion in place.
    QCOMPARE(dialog.undoStack()->count(), 2);
    requireChild<QPushButton>(&dialog, "undoButton")->click();
    QCOMPARE(dialog.model(MixSubtitleDialog::RightSide)->rowCount(), 6);

    ModalAnswerer answers(ModalAnswerer::Accept);
    requireChild<QPushButton>(&dialog, "previewButton")->click();
    // The preview is modal and is over when click() returns, so no waiting is needed.
    QCOMPARE(answers.take(), QStringList{"QDialog"});

    const QString mixPath = QDir(dir.path()).filePath("mix.srt");
    QString error;
    QVERIFY2(dialog.mixTo(mixPath, &error), qPrintable(error));
    // In a mixed cue the left text stands above the right one, with CRLF between. The first pair
    // matches only because the undo restored the right side's first row.
    QVERIFY(readAll(mixPath).contains("Line 1\r\nZeile 1"));
    QCOMPARE(readAll(leftPath), leftBytes);
    QCOMPARE(readAll(rightPath), rightBytes);

    // Only "Save file" writes, and only its own side.
    QVERIFY2(dialog.saveSide(MixSubtitleDialog::LeftSide, &error), qPrintable(error));
    // The saved file now holds the inserted row as well, so its bytes must differ from the copy
    // taken at the start.
    QVERIFY(readAll(leftPath) != leftBytes);
    QCOMPARE(readAll(rightPath), rightBytes);
    QString reread;
    QVERIFY(dialog.loadSide(MixSubtitleDialog::LeftSide, leftPath, monolingual(), &reread));
    // 5 rows plus the inserted one: a row with empty text survives being saved and read again.
    QCOMPARE(dialog.model(MixSubtitleDialog::LeftSide)->rowCount(), 6);
    QCOMPARE(dialog.undoStack()->count(), 0); // a load clears both sides' history
}

// Differences are kept on the right side as right minus left. With 10 left rows and 12 right rows
// shifted by 1500 ms, rows 0 to 9 show "1,500", while rows 10 and 11 have no partner.
void TestMixSubtitleDialog::differencesFollowEveryChange()
{
    QTemporaryDir dir;
    MixSubtitleDialog dialog;
    QString warning;
    QVERIFY(dialog.loadSide(MixSubtitleDialog::LeftSide, writeTestFile(dir.path(), "l.srt", srtOf(10)),
                            monolingual(), &warning));
    QVERIFY(dialog.loadSide(MixSubtitleDialog::RightSide, writeTestFile(dir.path(), "r.srt", srtOf(12, 1500)),
                            monolingual(), &warning));
    MixSubtitleModel *right = dialog.model(MixSubtitleDialog::RightSide);
    QCOMPARE(right->index(0, MixSubtitleModel::SimilarityColumn).data().toString(), QStringLiteral("100%"));
    QCOMPARE(right->index(0, MixSubtitleModel::StartDiffColumn).data().toString(), QStringLiteral("1,500"));
    QCOMPARE(right->index(9, MixSubtitleModel::EndDiffColumn).data().toString(), QStringLiteral("1,500"));
    // A right row without a left partner shows an empty cell and no colour, not a similarity of 0,
    // which would be painted as a mismatch.
    for (int row : {10, 11}) {
        QCOMPARE(right->index(row, MixSubtitleModel::SimilarityColumn).data().toString(), QString());
        QCOMPARE(right->index(row, MixSubtitleModel::SimilarityColumn).data(Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(Qt::transparent));
    }
    // Rows removed from the right listed out of order: the refresh starts at
    // the lowest, so no row between keeps a stale cell.
    QTableView *view = dialog.table(MixSubtitleDialog::RightSide);
    // Row 6 is selected before row 2, so the selection lists the rows in descending order.
    view->selectionModel()->select(right->index(6, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->selectionModel()->select(right->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    requireChild<QPushButton>(&dialog, "rightRemoveButton")->click();
    QCOMPARE(right->rowCount(), 10);
    // Rows 0 and 1 keep 1500. Rows 2 to 4 now hold the line one further on and give 2000 + 1500 =
    // 3500; rows 5 to 9 are two lines on and give 4000 + 1500 = 5500. The expected values are
    // worked out afresh from both models.
    for (int row = 0; row < 10; ++row) {
        const SubCtx::SubtitleDialog l = dialog.model(MixSubtitleDialog::LeftSide)->dialogData(row);
        const SubCtx::SubtitleDialog r = right->dialogData(row);
        QCOMPARE(right->differenceOf(row).startDiffMs, r.start - l.start);
        QCOMPARE(right->differenceOf(row).similarity, SubtitleCompare::similarity(l.text.original, r.text.original));
    }
    const QModelIndex marked = right->index(2, MixSubtitleModel::SimilarityColumn);
    QVERIFY(right->differenceOf(2).similarity < 100);
    // Ties the colour to the limit without fixing the value: the cell is painted in this red
    // exactly when the similarity is 20 or less.
    QCOMPARE(marked.data(Qt::BackgroundRole).value<QBrush>().color() == QColor("#ee8888"),
             right->differenceOf(2).similarity <= 20);
    // The difference columns show in advanced mode only; the left never shows them.
    requireChild<QCheckBox>(&dialog, "advancedCheck")->setChecked(false);
    QVERIFY(view->isColumnHidden(MixSubtitleModel::SimilarityColumn));
    // isHidden() is asked because the window is never shown in this test; isVisible() would be
    // false for the button in either mode.
    QVERIFY(requireChild<QPushButton>(&dialog, "undoButton")->isHidden());
    requireChild<QCheckBox>(&dialog, "advancedCheck")->setChecked(true);
    QVERIFY(!view->isColumnHidden(MixSubtitleModel::EndDiffColumn));
    QVERIFY(dialog.table(MixSubtitleDialog::LeftSide)->isColumnHidden(MixSubtitleModel::SimilarityColumn));
}

// Row operations on the left move every pairing below them: each right row
// then shows its difference against the left row now beside it, through
// undo and redo, and rows beyond the left's end show none.
void TestMixSubtitleDialog::differencesFollowTheLeftSide()
{
    QTemporaryDir dir;
    MixSubtitleDialog dialog;
    dialog.show();
    requireChild<QCheckBox>(&dialog, "advancedCheck")->setChecked(true);
    QString warning;
    QVERIFY(dialog.loadSide(MixSubtitleDialog::LeftSide, writeTestFile(dir.path(), "l.srt", srtOf(6)),
                            monolingual(), &warning));
    QVERIFY(dialog.loadSide(MixSubtitleDialog::RightSide, writeTestFile(dir.path(), "r.srt", srtOf(6, 300)),
                            monolingual(), &warning));
    MixSubtitleModel *left = dialog.model(MixSubtitleDialog::LeftSide);
    MixSubtitleModel *right = dialog.model(MixSubtitleDialog::RightSide);
    // Checks that the first `rows` right rows have a difference equal to one worked out from both
    // models, in the stored value and in the cell text, and that the rows after them have none. A
    // failed QCOMPARE returns from the lambda only; the test is still marked as failed.
    auto expectPairs = [&](int rows) {
        for (int row = 0; row < right->rowCount(); ++row) {
            QCOMPARE(right->hasDifference(row), row < rows);
            if (row >= rows) {
                QCOMPARE(right->index(row, MixSubtitleModel::StartDiffColumn).data().toString(), QString());
                continue;
            }
            const SubCtx::SubtitleDialog l = left->dialogData(row);
            const SubCtx::SubtitleDialog r = right->dialogData(row);
            QCOMPARE(right->differenceOf(row).startDiffMs, r.start - l.start);
            QCOMPARE(right->differenceOf(row).similarity, SubtitleCompare::similarity(l.text.original, r.text.original));
            // The cell uses English digit grouping whatever the system's locale is, so 2300 is
            // shown as "2,300".
            QCOMPARE(right->index(row, MixSubtitleModel::StartDiffColumn).data().toString(),
                     QLocale(QLocale::English).toString(r.start - l.start));
        }
    };
    expectPairs(6);
    QTableView *view = dialog.table(MixSubtitleDialog::LeftSide);
    view->selectRow(0);
    requireChild<QPushButton>(&dialog, "leftInsertBeforeButton")->click();
    QCOMPARE(left->rowCount(), 7);
    QCOMPARE(right->differenceOf(1).startDiffMs, 2000 + 300); // right line 2 beside left line 1
    // The left has 7 rows and the right still 6, so each right row has a partner and the left's
    // last row is the one without.
    expectPairs(6);
    requireChild<QPushButton>(&dialog, "undoButton")->click();
    QCOMPARE(right->differenceOf(1).startDiffMs, 300);
    expectPairs(6);
    requireChild<QPushButton>(&dialog, "redoButton")->click();
    expectPairs(6);
    view->clearSelection();
    for (int row : {0, 1, 2})
        view->selectionModel()->select(left->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    requireChild<QPushButton>(&dialog, "leftRemoveButton")->click();
    QCOMPARE(left->rowCount(), 4);
    expectPairs(4);
    requireChild<QPushButton>(&dialog, "undoButton")->click();
    // The undo returns the left to 7 rows, which again covers the 6 on the right.
    expectPairs(6);
}

void TestMixSubtitleDialog::mixRefusals()
{
    QTemporaryDir dir;
    MixSubtitleDialog dialog;
    dialog.show();
    ModalAnswerer answers(ModalAnswerer::Accept);
    // With nothing loaded Mix gives a message instead of asking for a file name.
    requireChild<QPushButton>(&dialog, "mixButton")->click();
    QTRY_COMPARE(answers.answered(), QStringList{"QMessageBox"});
    // take() empties the list of answers, so the next comparison sees only the boxes that come
    // after it.
    answers.take();

    QString warning;
    QVERIFY(dialog.loadSide(MixSubtitleDialog::LeftSide, writeTestFile(dir.path(), "l.srt", srtOf(3)),
                            monolingual(), &warning));
    QVERIFY(dialog.loadSide(MixSubtitleDialog::RightSide, writeTestFile(dir.path(), "r.srt", srtOf(3, 10)),
                            monolingual(), &warning));
    QVERIFY(!dialog.timesIdentical());
    // Outside advanced mode Mix demands equal times on both sides. The right file is shifted by 10
    // ms, so the click ends in a message.
    requireChild<QCheckBox>(&dialog, "advancedCheck")->setChecked(false);
    requireChild<QPushButton>(&dialog, "mixButton")->click();
    QTRY_COMPARE(answers.answered(), QStringList{"QMessageBox"});
    answers.take();
    // In advanced mode the times are not compared: the chooser comes (and is cancelled).
    requireChild<QCheckBox>(&dialog, "advancedCheck")->setChecked(true);
    requireChild<QPushButton>(&dialog, "mixButton")->click();
    // No file name was queued, which is why the chooser ends as cancelled and nothing is written.
    QCOMPARE(answers.take(), QStringList{"QFileDialog"});
}

void TestMixSubtitleDialog::browseAskAndLoad()
{
    QTemporaryDir dir;
    const QString path = writeTestFile(dir.path(), "plain.txt", "first\nsecond\nthird\n");
    MixSubtitleDialog dialog;
    dialog.show();
    ModalAnswerer answers(ModalAnswerer::Refuse);
    // The queued name is what the file chooser returns, even in Refuse mode; the mode then decides
    // the dialog that follows.
    answers.queueFileName(path);
    // A rejected preview changes nothing.
    requireChild<QPushButton>(&dialog, "leftBrowseButton")->click();
    QCOMPARE(answers.take(), (QStringList{"QFileDialog", "TextFilePreviewDialog"}));
    QCOMPARE(dialog.model(MixSubtitleDialog::LeftSide)->rowCount(), 0);
    QCOMPARE(requireChild<QLineEdit>(&dialog, "leftSubFileEdit")->text(), QString());
    // Accepted: a text file asks for its import mode as well.
    answers.setMode(ModalAnswerer::Accept);
    answers.queueFileName(path);
    requireChild<QPushButton>(&dialog, "leftBrowseButton")->click();
    QCOMPARE(answers.take(), (QStringList{"QFileDialog", "TextFilePreviewDialog", "ImportTypeDialog"}));
    // The dialogs are over when the click returns, but the file is read in the background, so the
    // rows have to be awaited.
    QTRY_COMPARE(dialog.model(MixSubtitleDialog::LeftSide)->rowCount(), 3);
    QCOMPARE(requireChild<QLineEdit>(&dialog, "leftSubFileEdit")->text(), QDir::toNativeSeparators(path));
    QVERIFY(requireChild<QLabel>(&dialog, "leftStatusLabel")->text() != QStringLiteral("No subtitle loaded"));
    // A file that gives no line loads, with the warning shown.
    answers.queueFileName(writeTestFile(dir.path(), "prose.srt", "No subtitle here.\n"));
    requireChild<QPushButton>(&dialog, "rightBrowseButton")->click();
    // The warning comes only after the background read has ended, so the third entry is awaited
    // before the order is compared. An .srt file is not asked for an import mode.
    QTRY_COMPARE(answers.answered().size(), 3);
    QCOMPARE(answers.take(), (QStringList{"QFileDialog", "TextFilePreviewDialog", "QMessageBox"}));
    QCOMPARE(answers.texts().last(),
             QStringLiteral("No subtitle line could be read from %1.")
                 .arg(QDir::toNativeSeparators(dir.filePath("prose.srt"))));
}

void TestMixSubtitleDialog::sidesReadInTheBackground()
{
    QTemporaryDir dir;
    // 3000 rows make the first read long enough to be still under way, as a rule, when the second
    // one is asked for.
    const QString first = writeTestFile(dir.path(), "first.srt", srtOf(3000));
    const QString second = writeTestFile(dir.path(), "second.srt", srtOf(7, 0, "Second"));
    const QString right = writeTestFile(dir.path(), "right.srt", srtOf(5, 250));
    MixSubtitleDialog dialog;
    dialog.show();
    QSignalSpy read(&dialog, &MixSubtitleDialog::sideRead);

    // The read returns at once: the window's loop runs while the file is
    // read, and the side changes only when it is done.
    bool returned = false;
    bool ranInside = false;
    // Posted before the read is asked for. Were readSide to turn the event loop inside, the lambda
    // would run while `returned` is still false and set ranInside.
    QTimer::singleShot(0, &dialog, [&] { ranInside = !returned; });
    // readSide returns a number for the read; sideRead carries the same number, so a listener can
    // tell which read has ended.
    const int superseded = dialog.readSide(MixSubtitleDialog::LeftSide, first, monolingual());
    returned = true;
    QVERIFY(!ranInside);
    QVERIFY(dialog.isReading(MixSubtitleDialog::LeftSide));
    QCOMPARE(dialog.model(MixSubtitleDialog::LeftSide)->rowCount(), 0);
    // A second read of the side wins over the first, whichever ends first.
    const int last = dialog.readSide(MixSubtitleDialog::LeftSide, second, monolingual());
    QVERIFY(last != superseded);
    // QSignalSpy::wait turns the event loop until the next signal. It is called straight after the
    // requests, so no signal can have come before it.
    QVERIFY(read.wait());
    QCOMPARE(read.count(), 1);
    // The signal's arguments are the side, the read's number, whether it succeeded, and a warning
    // or error text that is empty when all went well.
    QCOMPARE(read.first().at(0).value<MixSubtitleDialog::Side>(), MixSubtitleDialog::LeftSide);
    QCOMPARE(read.first().at(1).toInt(), last);
    QCOMPARE(read.first().at(2).toBool(), true);
    QCOMPARE(read.first().at(3).toString(), QString());
    QVERIFY(!dialog.isReading(MixSubtitleDialog::LeftSide));
    QCOMPARE(dialog.model(MixSubtitleDialog::LeftSide)->rowCount(), 7);
    QCOMPARE(requireChild<QLineEdit>(&dialog, "leftSubFileEdit")->text(), QDir::toNativeSeparators(second));
    // The first read's end, when it comes after, changes nothing.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    QTest::qWait(1);
    QCOMPARE(read.count(), 1);
    QCOMPARE(dialog.model(MixSubtitleDialog::LeftSide)->rowCount(), 7);

    // The other side measures against the rows the first one has now.
    read.clear();
    dialog.readSide(MixSubtitleDialog::RightSide, right, monolingual());
    QVERIFY(read.wait());
    QCOMPARE(dialog.model(MixSubtitleDialog::RightSide)->rowCount(), 5);
    QVERIFY(!dialog.timesIdentical());

    // A file that cannot be read leaves the side as it was, with the reason.
    read.clear();
    // The file does not exist. The read still ends with a signal, marked as failed, and both the
    // rows and the path shown stay those of the last good read.
    dialog.readSide(MixSubtitleDialog::RightSide, dir.filePath("missing.srt"), monolingual());
    QVERIFY(read.wait());
    QCOMPARE(read.first().at(2).toBool(), false);
    QVERIFY(!read.first().at(3).toString().isEmpty());
    QCOMPARE(dialog.model(MixSubtitleDialog::RightSide)->rowCount(), 5);
    QCOMPARE(requireChild<QLineEdit>(&dialog, "rightSubFileEdit")->text(), QDir::toNativeSeparators(right));
}

// A long file reaches its side in blocks, one per turn of the window's loop,
// and the side ends as a whole load leaves it. A save asked between two
// blocks writes the whole file, and a later read asked then drops the rest.
void TestMixSubtitleDialog::longSideArrivesInBlocks()
{
    const int lines = 5000;
    QTemporaryDir dir;
    QByteArray bytes = srtOf(lines);
    // Emphasis, which the side's model takes out, far past the first block.
    bytes.replace("\nLine 4000\n", "\n<em>Line</em> 4000\n");
    QVERIFY(bytes.contains("<em>"));
    const QString path = writeTestFile(dir.path(), "long.srt", bytes);
    const QString small = writeTestFile(dir.path(), "small.srt", srtOf(3, 0, "Small"));
    // Loaded in one go by loadSide, this window is the reference that the side filled block by
    // block must equal row for row.
    MixSubtitleDialog whole;
    QString warning;
    QVERIFY(whole.loadSide(MixSubtitleDialog::LeftSide, path, monolingual(), &warning));
    MixSubtitleModel *expected = whole.model(MixSubtitleDialog::LeftSide);
    QCOMPARE(expected->dialogRef(3999).text.original, QStringLiteral("Line 4000"));

    MixSubtitleDialog dialog;
    dialog.show();
    MixSubtitleModel *left = dialog.model(MixSubtitleDialog::LeftSide);
    // Connected before the read starts, so it counts the insertions from the first block on.
    QSignalSpy inserted(left, &QAbstractItemModel::rowsInserted);
    QSignalSpy read(&dialog, &MixSubtitleDialog::sideRead);
    // Posted when the first block is in, so it runs before the next one.
    int rowsAtSave = -1;
    bool saved = false;
    bool asked = false;
    QMetaObject::Connection connection = connect(left, &SubtitleModelBase::documentLoaded, &dialog, [&] {
        // std::exchange returns the old value and sets the flag, so only the first documentLoaded
        // acts and later ones are ignored.
        if (std::exchange(asked, true))
            return;
        // The save is posted, not called here, so that it starts after the code that emitted the
        // signal has returned.
        QTimer::singleShot(0, &dialog, [&] {
            rowsAtSave = left->rowCount();
            QString error;
            saved = dialog.saveSide(MixSubtitleDialog::LeftSide, &error);
        });
    });
    dialog.readSide(MixSubtitleDialog::LeftSide, path, monolingual());
    QTRY_VERIFY(saved);
    // Proves that the save really ran between two blocks: some rows were in, but fewer than 5000.
    QVERIFY(rowsAtSave > 0 && rowsAtSave < lines);
    // Each cue has one arrow, so 5000 arrows mean that the save wrote the rows that were still to
    // come as well.
    QCOMPARE(readAll(path).count("-->"), lines);
    QCOMPARE(read.count(), 1);
    QVERIFY(!dialog.isReading(MixSubtitleDialog::LeftSide));
    // Time for a late block or a second sideRead to arrive; the counts below must not change.
    QTest::qWait(20);
    QCOMPARE(read.count(), 1);
    QVERIFY(inserted.count() >= 2);
    QCOMPARE(left->rowCount(), lines);
    // The rows come in several blocks, and ids must not repeat between them. A set drops
    // duplicates, so its size equals the row count only if each id is unique.
    QSet<quint64> ids;
    for (int row = 0; row < lines; ++row) {
        ids.insert(left->rowId(row));
        QCOMPARE(left->dialogRef(row).text.original, expected->dialogRef(row).text.original);
        QCOMPARE(left->dialogRef(row).start, expected->dialogRef(row).start);
    }
    QCOMPARE(ids.size(), lines);
    // Needed before the flag is reset: the first handler would otherwise act on the next load,
    // save again and set the flag, so the new handler would never ask for the small file.
    disconnect(connection);

    // A read of another file asked between two blocks: only its end is told
    // and only its rows stay.
    read.clear();
    asked = false;
    connection = connect(left, &SubtitleModelBase::documentLoaded, &dialog, [&] {
        if (std::exchange(asked, true))
            return;
        QTimer::singleShot(0, &dialog, [&] {
            rowsAtSave = left->rowCount();
            dialog.readSide(MixSubtitleDialog::LeftSide, small, monolingual());
        });
    });
    // The path now holds the file written by the save above; it still has 5000 cues, so it again
    // arrives in blocks.
    const int first = dialog.readSide(MixSubtitleDialog::LeftSide, path, monolingual());
    QVERIFY(read.wait());
    QVERIFY(rowsAtSave > 0 && rowsAtSave < lines);
    // Numbers rise by one with each read, so first + 1 is the read of the small file. The long
    // read, dropped half way, sends no signal.
    QCOMPARE(read.first().at(1).toInt(), first + 1);
    QTest::qWait(20);
    QCOMPARE(read.count(), 1);
    QCOMPARE(left->rowCount(), 3);
    QCOMPARE(requireChild<QLineEdit>(&dialog, "leftSubFileEdit")->text(), QDir::toNativeSeparators(small));
    disconnect(connection);
}

void TestMixSubtitleDialog::failedSaveIsReported()
{
    QTemporaryDir dir;
    MixSubtitleDialog dialog;
    dialog.show();
    QString error;
    // A side with no file loaded has nowhere to save to, so saveSide returns false and gives a
    // reason. The button below shows its refusal in a message box.
    QVERIFY(!dialog.saveSide(MixSubtitleDialog::RightSide, &error));
    QVERIFY(!error.isEmpty());
    ModalAnswerer answers(ModalAnswerer::Accept);
    requireChild<QPushButton>(&dialog, "rightSaveFileButton")->click();
    QTRY_COMPARE(answers.answered(), QStringList{"QMessageBox"});
    answers.take();

    // A side whose file has become unwritable: its folder is gone.
    const QString sub = QDir(dir.path()).filePath("sub");
    QVERIFY(QDir().mkpath(sub));
    QString warning;
    QVERIFY(dialog.loadSide(MixSubtitleDialog::LeftSide, writeTestFile(sub, "l.srt", srtOf(2)), monolingual(),
                            &warning));
    // The rows stay in memory while their folder goes, so only the writing can fail here.
    QVERIFY(QDir(sub).removeRecursively());
    QVERIFY(!dialog.saveSide(MixSubtitleDialog::LeftSide, &error));
    // A failed save neither creates the folder again nor leaves a file behind.
    QVERIFY(!QFileInfo::exists(QDir(sub).filePath("l.srt")));
    QVERIFY(!dialog.mixTo(QDir(sub).filePath("mix.srt"), &error));
}

// An ASS file with a broken event reads in part: "Save file" leaves it
// byte for byte and asks for another name, which the side then keeps.
void TestMixSubtitleDialog::sideReadInPartIsSavedElsewhereOnly()
{
    QTemporaryDir dir;
    // The second event has only its first two fields, so it cannot be read, while the events
    // around it can. The load succeeds with a warning and holds One and Three.
    const QByteArray broken = "[Script Info]\nScriptType: v4.00+\n\n[Events]\n"
                              "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                              "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,One\n"
                              "Dialogue: 0,0:00:03.00\n"
                              "Dialogue: 0,0:00:05.00,0:00:06.00,Default,,0,0,0,,Three\n";
    const QString path = writeTestFile(dir.path(), "part.ass", broken);
    MixSubtitleDialog dialog;
    dialog.show();
    QString warning;
    QVERIFY(dialog.loadSide(MixSubtitleDialog::LeftSide, path, monolingual(), &warning));
    QVERIFY(!warning.isEmpty());
    QString error;
    // Writing the side back would lose the event that was not read. saveSide therefore refuses and
    // names the file, and saveSideAs refuses the same path too.
    QVERIFY(!dialog.saveSide(MixSubtitleDialog::LeftSide, &error));
    QVERIFY(error.contains(QDir::toNativeSeparators(path)));
    QVERIFY(!dialog.saveSideAs(MixSubtitleDialog::LeftSide, path, &error));
    QCOMPARE(readAll(path), broken);

    const QString copy = QDir(dir.path()).filePath("whole.ass");
    ModalAnswerer answers(ModalAnswerer::Accept);
    answers.queueFileName(copy);
    // The button goes straight to the file chooser, with no message first, and the queued name is
    // taken as the target.
    requireChild<QPushButton>(&dialog, "leftSaveFileButton")->click();
    QCOMPARE(answers.take(), QStringList{"QFileDialog"});
    QCOMPARE(readAll(path), broken);
    QVERIFY(readAll(copy).contains("Three"));
    QCOMPARE(requireChild<QLineEdit>(&dialog, "leftSubFileEdit")->text(), QDir::toNativeSeparators(copy));
    // The new file holds all the side shows: saving over it is fine now.
    QVERIFY2(dialog.saveSide(MixSubtitleDialog::LeftSide, &error), qPrintable(error));
}

void TestMixSubtitleDialog::doubleClicks()
{
    QTemporaryDir dir;
    MixSubtitleDialog dialog;
    dialog.show();
    QString warning;
    QVERIFY(dialog.loadSide(MixSubtitleDialog::LeftSide, writeTestFile(dir.path(), "l.srt", srtOf(3)),
                            monolingual(), &warning));
    QVERIFY(dialog.loadSide(MixSubtitleDialog::RightSide, writeTestFile(dir.path(), "r.srt", srtOf(3)),
                            monolingual(), &warning));
    QTableView *left = dialog.table(MixSubtitleDialog::LeftSide);
    MixSubtitleModel *model = dialog.model(MixSubtitleDialog::LeftSide);
    // The signal is emitted directly, which spares the test working out a mouse position for the
    // cell. On the index column it flips the tag from 0 to 1 and back.
    emit left->doubleClicked(model->index(1, MixSubtitleModel::IndexColumn));
    QCOMPARE(model->tag(1), 1);
    // Tags are not part of the history, so flipping one pushes no undo step.
    QCOMPARE(dialog.undoStack()->count(), 0);
    emit left->doubleClicked(model->index(1, MixSubtitleModel::IndexColumn));
    QCOMPARE(model->tag(1), 0);

    ModalAnswerer answers(ModalAnswerer::Refuse);
    // On the text column the same signal opens the editor, and rejecting the editor pushes nothing
    // to the undo stack.
    emit left->doubleClicked(model->index(0, MixSubtitleModel::SubtitleColumn));
    QCOMPARE(answers.take(), QStringList{"MixSubtitleTextEditDialog"});
    QCOMPARE(dialog.undoStack()->count(), 0);
    answers.setMode(ModalAnswerer::Accept);
    emit left->doubleClicked(model->index(0, MixSubtitleModel::SubtitleColumn));
    QCOMPARE(dialog.undoStack()->count(), 1); // pushed even when nothing changed
    QCOMPARE(model->dialogData(0).text.original, QStringLiteral("Line 1"));
}

void TestMixSubtitleDialog::taggedRowsPaintInCyan()
{
    QTemporaryDir dir;
    MixSubtitleDialog dialog;
    // A fixed size and a wait for exposure make sure that the table is laid out with visible rows
    // before its pixels are counted.
    dialog.resize(1200, 600);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QString warning;
    QVERIFY(dialog.loadSide(MixSubtitleDialog::LeftSide, writeTestFile(dir.path(), "l.srt", srtOf(2)),
                            monolingual(), &warning));
    QTableView *left = dialog.table(MixSubtitleDialog::LeftSide);
    // Renders the table's viewport to an image and counts the pixels of exactly this colour, so it
    // tests what is painted and not what the model returns.
    auto countCyan = [left] {
        const QImage image = left->viewport()->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == QColor("#4affff"))
                    ++count;
        return count;
    };
    // The count without a tag has to be 0, or a count above 0 after setTag would prove nothing.
    QCOMPARE(countCyan(), 0);
    dialog.model(MixSubtitleDialog::LeftSide)->setTag(0, 1);
    QVERIFY(countCyan() > 0);
}

void TestMixSubtitleDialog::textEditorRoundTrip()
{
    MixSubtitleTextEditDialog editor;
    // The first value is the translation, the second the original. The line break and the trailing
    // space in it are there to show that neither is trimmed or joined.
    editor.setSubtitleText({QStringLiteral("up\nper "), QString()});
    QCOMPARE(requireChild<QPlainTextEdit>(&editor, "originalEdit")->toPlainText(), QString());
    requireChild<QPlainTextEdit>(&editor, "originalEdit")->setPlainText(QStringLiteral("one\ntwo"));
    // The translation was not touched in the editor and comes back character for character, next
    // to the new original.
    QCOMPARE(editor.subtitleText().translation, QStringLiteral("up\nper "));
    QCOMPARE(editor.subtitleText().original, QStringLiteral("one\ntwo"));
    QSignalSpy rejected(&editor, &QDialog::rejected);
    requireChild<QPushButton>(&editor, "closeButton")->click();
    QCOMPARE(rejected.size(), 1);
    // The close button counts as a rejection, so a caller that checks the result does not take
    // over the edited text.
    QCOMPARE(editor.result(), int(QDialog::Rejected));
}

void TestMixSubtitleDialog::toolboxTileOpensTheWindow()
{
    VideoToolPage page;
    // The page creates the window on the first click; until then the getter returns null.
    QVERIFY(!page.mixSubtitleDialog());
    requireChild<QAbstractButton>(&page, "mixSubtitleTile")->click();
    QVERIFY(page.mixSubtitleDialog());
    QVERIFY(page.mixSubtitleDialog()->isVisible());
    MixSubtitleDialog *first = page.mixSubtitleDialog();
    // close() only hides the window here. The object stays alive, so the second click shows the
    // same one.
    first->close();
    requireChild<QAbstractButton>(&page, "mixSubtitleTile")->click();
    QCOMPARE(page.mixSubtitleDialog(), first);
    QVERIFY(first->isVisible());
}

void TestMixSubtitleDialog::copyAcrossAndUndo()
{
    QTemporaryDir dir;
    MixSubtitleDialog dialog;
    dialog.show();
    QString warning;
    QVERIFY(dialog.loadSide(MixSubtitleDialog::LeftSide, writeTestFile(dir.path(), "l.srt", srtOf(3)),
                            monolingual(), &warning));
    QVERIFY(dialog.loadSide(MixSubtitleDialog::RightSide, writeTestFile(dir.path(), "r.srt", srtOf(3, 700, "Other")),
                            monolingual(), &warning));
    MixSubtitleModel *right = dialog.model(MixSubtitleDialog::RightSide);
    // Held as a value of its own, so it keeps the row's text and times when the copy changes the
    // model.
    const SubCtx::SubtitleDialog before = right->dialogData(1);
    // Selecting a row on one side moves the current row on the other, and the copy below works on
    // this pair.
    dialog.table(MixSubtitleDialog::LeftSide)->selectRow(1); // the right table follows
    QCOMPARE(UIHelper::currentRowOfTableView(dialog.table(MixSubtitleDialog::RightSide)), 1);
    requireChild<QPushButton>(&dialog, "copyToRightButton")->click();
    QCOMPARE(right->dialogData(1).text.original, QStringLiteral("Line 2"));
    // Times are copied along with the text: similarity becomes 100 and the start difference falls
    // from 700 to 0.
    QCOMPARE(right->differenceOf(1).similarity, 100);
    QCOMPARE(right->differenceOf(1).startDiffMs, 0);
    requireChild<QPushButton>(&dialog, "undoButton")->click();
    QCOMPARE(right->dialogData(1).text.original, before.text.original);
    QCOMPARE(right->dialogData(1).start, before.start);
    // The undo restores the text and times and also brings the difference back to 700, so no stale
    // cell is left.
    QCOMPARE(right->differenceOf(1).startDiffMs, 700);
    QVERIFY(requireChild<QPushButton>(&dialog, "redoButton")->isEnabled());
}

void TestMixSubtitleDialog::dropsLoadSubtitleFilesOnly()
{
    // Without a drag in progress the toolkit delivers no drop, so the
    // window's filter gets the event as a real drop would hand it over.
    struct FilterOpen : MixSubtitleDialog
    {
        using MixSubtitleDialog::eventFilter;
    };
    QTemporaryDir dir;
    FilterOpen dialog;
    dialog.show();
    QWidget *viewport = dialog.table(MixSubtitleDialog::RightSide)->viewport();
    // Sends a drag enter and then a drop through the filter, as in a real drag. The enter must be
    // taken for any file, even the picture; what to load is decided at the drop. The mime data is
    // local and outlives both events, which only point to it.
    auto drop = [&dialog, viewport](const QString &path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QVERIFY(dialog.eventFilter(viewport, &enter));
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        dialog.eventFilter(viewport, &event);
    };
    ModalAnswerer answers(ModalAnswerer::Accept);
    // A file with an ending that is not a subtitle's is passed over silently: no preview, no
    // message and no rows.
    drop(writeTestFile(dir.path(), "picture.png", "not a subtitle"));
    QCOMPARE(answers.take(), QStringList());
    QCOMPARE(dialog.model(MixSubtitleDialog::RightSide)->rowCount(), 0);
    drop(writeTestFile(dir.path(), "r.srt", srtOf(4)));
    QCOMPARE(answers.take(), QStringList{"TextFilePreviewDialog"});
    QTRY_COMPARE(dialog.model(MixSubtitleDialog::RightSide)->rowCount(), 4);
    // The side is chosen by the viewport that receives the drop, so the left one stays empty.
    QCOMPARE(dialog.model(MixSubtitleDialog::LeftSide)->rowCount(), 0);
}

// The macro creates the application object before the tests run; no widget can be built without
// it.
QTEST_MAIN(TestMixSubtitleDialog)
#include "tst_mixsubtitledialog.moc"
