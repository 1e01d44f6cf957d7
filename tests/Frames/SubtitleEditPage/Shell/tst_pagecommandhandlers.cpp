/*
 * Runs the page's commands by handler name and checks a row count, one field of one row and the
 * undo history. Before each data row init writes a three-line SRT file, parses the same text into
 * the table of a new page and empties the undo stack; cleanup deletes that page. commands then
 * sets the current row and the selection, invokes the handler and compares the written document
 * before and after undo and redo. filterCombo uses the same start to check which rows a filter
 * hides.
 */
#include "../PageTestMain.h"
#include "Core/GlobalSettings.h"
#include "SubtitleEditPage/Shell/PageActionTable.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"
#include "../PageTestSupport.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

// The commands as the page runs them: by their handler names, on a real SRT
// file opened into the page's table; each one undoes to the same bytes.
class TestPageCommandHandlers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void commands_data();
    void commands();
    void filterCombo();

private:
    QString document() const;

    QTemporaryDir m_dir;
    SubtitleEditPage *m_page = nullptr;
};

namespace {

// Chinese stands above English in each entry, and the first English text begins with an override
// code, which the "clear ass code" row needs.
const char *const Srt = "1\n00:00:01,000 --> 00:00:02,000\n你好\n{\\an8}Hello\n\n"
                        "2\n00:00:03,000 --> 00:00:04,500\n世界\nWorld\n\n"
                        "3\n00:00:05,000 --> 00:00:06,000\n再见\nBye\n\n";

} // namespace

void TestPageCommandHandlers::init()
{
    // Settings are program-wide, so this one is fixed before each page is built and does not
    // depend on what was stored before.
    GlobalSettings::instance()->setSetting(GlobalSettings::AutoNextDialogWhenEndTime, "0");
    m_page = new SubtitleEditPage;
    const QString path = m_dir.filePath("lines.srt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Srt);
    file.close();
    std::unique_ptr<SubtitleParserBase> parser(SubtitleParserFactory::createFromFile(path));
    // Set before parsing, because an entry's two text lines have to be told apart as translation
    // and original.
    parser->setSubtitleTranslation(GlobalSettings::instance()->translation);
    SubCtx::SubtitleData data;
    // The text is parsed from memory; the file serves to choose the parser and to give the page a
    // current path.
    QVERIFY(parser->parse(QString::fromUtf8(Srt), data));
    m_page->table()->loadSubtitle(data);
    m_page->setCurrentSubtitleFile(path);
    // Starts the history at zero, so the counts of 1 or 0 in commands belong to the command alone.
    m_page->undoStack()->clear();
}

void TestPageCommandHandlers::cleanup()
{
    delete m_page;
    m_page = nullptr;
}

QString TestPageCommandHandlers::document() const
{
    return writtenDocument(*m_page->table());
}

void TestPageCommandHandlers::commands_data()
{
    QTest::addColumn<QByteArray>("handler");
    QTest::addColumn<QList<int>>("selected"); // first is current; empty: no current row
    QTest::addColumn<int>("rows");            // row count after
    QTest::addColumn<QString>("check");       // "row:field=value"
    // Row 2 ends at 6000 and the new row 3 starts there.
    QTest::newRow("new line after") << QByteArray("on_newLineAfter") << QList<int>{2} << 4 << "3:start=6000";
    QTest::newRow("new line before first") << QByteArray("onNewLineBefore") << QList<int>{0} << 4 << "0:end=1000";
    QTest::newRow("merge with next") << QByteArray("mergeWithNextDialog") << QList<int>{1} << 2 << "1:end=6000";
    // An empty check states that nothing may happen: the first row has no previous one.
    QTest::newRow("merge with previous, first row") << QByteArray("mergeWithPrevDialog") << QList<int>{0} << 3 << "";
    // The rows are selected last first with row 1 left out between them; the result stands in row
    // 0 and runs to row 2's end, 6000.
    QTest::newRow("merge selected") << QByteArray("on_mergeSingleButton_clicked") << QList<int>{2, 0} << 2
                                    << "0:end=6000";
    // Works without a selection: 5000 * 23.976 / 25 = 4795.2, stored as 4795.
    QTest::newRow("23.976 to 25") << QByteArray("onFps23d976To25Action") << QList<int>{} << 3 << "2:start=4795";
    QTest::newRow("tag") << QByteArray("on_tagButton_clicked") << QList<int>{1} << 3 << "1:tag=1";
    QTest::newRow("swap") << QByteArray("on_swapLinesButton_clicked") << QList<int>{1} << 3 << "1:original=世界";
    QTest::newRow("clear ass code") << QByteArray("on_clearAssCodeButton_clicked") << QList<int>{0} << 3
                                    << "0:original=Hello";
    QTest::newRow("clear time") << QByteArray("clearTime") << QList<int>{2} << 3 << "2:end=0";
    QTest::newRow("remove line breaks, none") << QByteArray("on_removeLineBreaksButton_clicked") << QList<int>{}
                                              << 3 << "";
}

void TestPageCommandHandlers::commands()
{
    QFETCH(QByteArray, handler);
    QFETCH(QList<int>, selected);
    QFETCH(int, rows);
    QFETCH(QString, check);
    SubtitleTableView *table = m_page->table();
    table->clearSelection();
    // Clearing the selection leaves the current index as it was, so it is reset separately for the
    // rows that need no current row.
    table->setCurrentIndex(QModelIndex());
    for (int i = 0; i < selected.size(); ++i) {
        const QModelIndex index = table->model()->index(selected.at(i), 0);
        // NoUpdate moves the current index without selecting, so the selection is built by the
        // select call below alone.
        if (i == 0)
            table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        table->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    const QString before = document();
    QVERIFY(m_page->actions()->invoke(handler.constData()));
    QCOMPARE(table->model()->rowCount(), rows);
    if (!check.isEmpty()) {
        // "2:start=4795" is taken apart into row 2, field "start" and value "4795".
        const int row = check.section(':', 0, 0).toInt();
        const QString field = check.section(':', 1).section('=', 0, 0);
        const QString value = check.section('=', 1);
        const SubCtx::SubtitleDialog line = table->subtitleModel()->dialogData(row);
        // An unknown field gives an empty string, which fails against a value that is not empty.
        const QString got = field == "start"      ? QString::number(line.start)
                            : field == "end"      ? QString::number(line.end)
                            : field == "tag"      ? QString::number(line.tag)
                            : field == "original" ? line.text.original
                                                  : QString();
        QCOMPARE(got, value);
        // However many rows it touches, a command must be one step for the user to undo.
        QCOMPARE(m_page->undoStack()->count(), 1);
        const QString after = document();
        m_page->undoStack()->undo();
        QCOMPARE(document(), before);
        m_page->undoStack()->redo();
        QCOMPARE(document(), after);
    } else {
        QCOMPARE(m_page->undoStack()->count(), 0);
        QCOMPARE(document(), before);
    }
}

void TestPageCommandHandlers::filterCombo()
{
    SubtitleTableView *table = m_page->table();
    // Tags the middle row straight in the model, so the tag filter has one row to keep and a row
    // on either side to hide.
    table->subtitleModel()->setTag(1, 1);
    QComboBox *filters = m_page->findChild<QComboBox *>(QStringLiteral("filterCombo"));
    // The entries are picked by index below, so a changed list should be noticed here first.
    QCOMPARE(filters->count(), 6);
    filters->setCurrentIndex(1);
    QVERIFY(table->isRowHidden(0) && !table->isRowHidden(1) && table->isRowHidden(2));
    filters->setCurrentIndex(0);
    QVERIFY(!table->isRowHidden(0) && !table->isRowHidden(2));
}

KESTRANE_PAGE_TEST_MAIN(TestPageCommandHandlers)
#include "tst_pagecommandhandlers.moc"
