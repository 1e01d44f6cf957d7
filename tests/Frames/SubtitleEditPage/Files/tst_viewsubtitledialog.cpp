/*
 * Checks the window that lists the lines of a subtitle file. A file comes in through
 * loadSubtitleFile(), the browse button or a drop, and the viewer puts its preview and file name
 * questions to a scripted object instead of opening dialogs. The tests then read the table model,
 * the path field and the counts kept by that object. The copy tests go on to the system clipboard,
 * and one of them pastes from there into an editing page. init() builds folder, questions and
 * viewer anew for each test and data row, and cleanup() takes them down in the reverse order.
 */
#include "../DialogTestSupport.h"
#include "../PageFilesTestSupport.h"
#include "../PageTestSupport.h"
#include "SubtitleEditPage/Files/ViewSubtitleDialog.h"
#include "SubtitleEditPage/Editing/LineClipboard.h"
#include "SubtitleEditPage/Editing/PageClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// The preview as if OK were pressed with a chosen language pair; it counts
// how often it was shown and answers the file choice from a queue.
class ViewerQuestions : public ScriptedQuestions
{
public:
    // Written into the answer of each accepted preview, so a test sets it before loading a file.
    SubCtx::SubtitleTranslation pair;
    // Counts cancelled previews too, since it goes up before the answer is known. Tests use it to
    // show that a refused file never got as far as the preview.
    int previews = 0;
    // Names are taken from the front. An empty queue answers with an empty string, which stands
    // for a cancelled file dialog.
    QStringList openNames;

    // One language and no translation is the default, so the single text line of a plain test file
    // ends up in text.original. The copy tests read it from there.
    ViewerQuestions()
    {
        pair.originalLanguage = Common::English;
        pair.translationLanguage = Common::NoLanguage;
        pair.translationFirst = true;
    }
    // The base class answers first, and its refusal is passed on with the translation left alone.
    // The pair is set after that call so that it wins over whatever language choice the base class
    // filled in.
    bool preview(const QString &path, bool disabled, Preview &out) override
    {
        ++previews;
        if (!ScriptedQuestions::preview(path, disabled, out))
            return false;
        out.translation = pair;
        return true;
    }
    QString openFileName(const QString &, const QString &) override
    {
        return openNames.isEmpty() ? QString() : openNames.takeFirst();
    }
};

QByteArray srt(int count, const char *prefix = "line")
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += QByteArray::number(i + 1) + "\n00:00:" + QByteArray::number(10 + i) + ",250 --> 00:00:"
                 + QByteArray::number(10 + i) + ",900\n" + prefix + " " + QByteArray::number(i) + "\n\n";
    return bytes;
}

// Reads the display text, that is what the user sees in the table, and not the stored line; use
// dialogData() for the latter.
QString cell(ViewSubtitleDialog &viewer, int row, int column)
{
    return viewer.model()->index(row, column).data().toString();
}

// sendEvent() returns after the handlers have run. That is why the mime data and both events can
// live on the stack, although the events hold no more than a pointer to the mime data.
void drop(QWidget *target, const QList<QUrl> &urls)
{
    // As the toolkit delivers a drop: entered first, then dropped.
    QMimeData mime;
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

class ViewSubtitleDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void formAndColumns();
    void listsTheFile();
    void bilingualOrder_data();
    void bilingualOrder();
    void cancelledOrUnreadableLeavesTheViewer_data();
    void cancelledOrUnreadableLeavesTheViewer();
    void chosenEncodingIsUsed();
    void browseWithAnyName();
    void drops_data();
    void drops();
    void copiesSelectedRowsInRowOrder();
    void copyByKeyAndMenu();
    void nothingSelectedLeavesTheClipboard();
    void rowsFitTheirLines();

private:
    // Held by pointer so that init() can replace them between tests. The viewer is declared last
    // and so would also be destroyed first.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ViewerQuestions> m_questions;
    std::unique_ptr<ViewSubtitleDialog> m_viewer;
};

void ViewSubtitleDialogTest::init()
{
    m_dir.reset(new QTemporaryDir);
    m_questions.reset(new ViewerQuestions);
    m_viewer.reset(new ViewSubtitleDialog);
    // The viewer is handed a plain pointer, so the questions object must outlive it.
    m_viewer->setQuestions(m_questions.get());
}

// The viewer goes before the questions object it points to, and the folder last, after everything
// that may have used its files.
void ViewSubtitleDialogTest::cleanup()
{
    m_viewer.reset();
    m_questions.reset();
    m_dir.reset();
}

void ViewSubtitleDialogTest::formAndColumns()
{
    QCOMPARE(m_viewer->windowTitle(), QString("View subtitle"));
    QCOMPARE(m_viewer->size(), QSize(800, 576));
    const Qt::WindowFlags flags = m_viewer->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(m_viewer->acceptDrops());
    auto *table = requireChild<QTableView>(m_viewer.get(), "subtitleTable");
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(table->selectionMode(), QAbstractItemView::ExtendedSelection);
    QVERIFY(table->alternatingRowColors());
    QVERIFY(!table->showGrid());
    QCOMPARE(table->contextMenuPolicy(), Qt::CustomContextMenu);
    QCOMPARE(table->verticalHeader()->defaultSectionSize(), 40);
    const QStringList labels = {"Index", "Start time", "End time", "Dialog text"};
    // Widths for the first three columns. The fourth stretches over what is left, so its width
    // depends on the window and isn't compared.
    const int widths[] = {80, 120, 120};
    int shown = 0;
    // The model may hold more columns than the table shows. Those visible must be exactly the
    // first four: labels.value() gives an empty string past the end of the list, and the count
    // after the loop catches a missing or an extra column.
    for (int column = 0; column < table->model()->columnCount(); ++column) {
        if (table->isColumnHidden(column))
            continue;
        QCOMPARE(table->model()->headerData(column, Qt::Horizontal).toString(), labels.value(column));
        if (column < 3)
            QCOMPARE(table->columnWidth(column), widths[column]);
        ++shown;
    }
    QCOMPARE(shown, 4);
    QVERIFY(table->horizontalHeader()->stretchLastSection());
    // Return in the list opens no file dialog and closes nothing.
    QVERIFY(!requireChild<QPushButton>(m_viewer.get(), "browseButton")->autoDefault());
    QVERIFY(!requireChild<QPushButton>(m_viewer.get(), "closeButton")->autoDefault());
}

void ViewSubtitleDialogTest::listsTheFile()
{
    const QString path = writeTestFile(m_dir->path(), "a file.srt", srt(12));
    QVERIFY(m_viewer->loadSubtitleFile(path));
    QCOMPARE(m_viewer->model()->rowCount(), 12);
    // The path field uses the platform's separators, so the expected text has to be converted as
    // well.
    QCOMPARE(requireChild<QLineEdit>(m_viewer.get(), "fileEdit")->text(), QDir::toNativeSeparators(path));
    QCOMPARE(cell(*m_viewer, 0, 0), QString("1"));
    QCOMPARE(cell(*m_viewer, 11, 0), QString("12"));
    // Row 3 starts at second 10 + 3, with the 250 milliseconds that srt() gives all its entries.
    QCOMPARE(cell(*m_viewer, 3, 1), QString("00:00:13,250"));
    QCOMPARE(cell(*m_viewer, 3, 2), QString("00:00:13,900"));
    QCOMPARE(cell(*m_viewer, 3, 3), QString("line 3"));
    const int centred = Qt::AlignHCenter | Qt::AlignVCenter;
    for (int column = 0; column < 3; ++column)
        QCOMPARE(m_viewer->model()->index(0, column).data(Qt::TextAlignmentRole).toInt(), centred);

    // Another file replaces the list.
    QVERIFY(m_viewer->loadSubtitleFile(writeTestFile(m_dir->path(), "b.srt", srt(2, "other"))));
    // Two rows and not fourteen: loading replaces the earlier list and doesn't append to it.
    QCOMPARE(m_viewer->model()->rowCount(), 2);
    QCOMPARE(cell(*m_viewer, 1, 3), QString("other 1"));
}

void ViewSubtitleDialogTest::bilingualOrder_data()
{
    QTest::addColumn<bool>("translationFirst");
    QTest::addColumn<QString>("shown");
    QTest::newRow("translation first") << true << QString::fromUtf8("你好\nHello there");
    QTest::newRow("original first") << false << QString::fromUtf8("Hello there\n你好");
}

void ViewSubtitleDialogTest::bilingualOrder()
{
    QFETCH(bool, translationFirst);
    QFETCH(QString, shown);
    // The two lines of the entry are written in the order the flag announces. Both rows must
    // therefore end with the same translation and the same original, and differ only in the order
    // in which the cell shows them.
    const QString path = writeTestFile(m_dir->path(), "pair.srt",
                                   translationFirst ? "1\n00:00:01,000 --> 00:00:02,000\n你好\nHello there\n\n"
                                                    : "1\n00:00:01,000 --> 00:00:02,000\nHello there\n你好\n\n");
    m_questions->pair.originalLanguage = Common::English;
    m_questions->pair.translationLanguage = Common::Chinese;
    m_questions->pair.translationFirst = translationFirst;
    QVERIFY(m_viewer->loadSubtitleFile(path));
    const SubCtx::SubtitleDialog line = m_viewer->model()->dialogData(0);
    QCOMPARE(line.text.translation, QString::fromUtf8("你好"));
    QCOMPARE(line.text.original, QString("Hello there"));
    // The flag works twice: it tells which line is which while reading, and which comes first in
    // the cell. The cell thus repeats the order of the file.
    QCOMPARE(cell(*m_viewer, 0, 3), shown);
}

void ViewSubtitleDialogTest::cancelledOrUnreadableLeavesTheViewer_data()
{
    // Empty bytes mean that the file isn't created at all. "told" says whether the user gets a
    // message: a cancelled preview is the user's own choice and stays silent.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("acceptPreview");
    QTest::addColumn<bool>("told");
    QTest::newRow("preview cancelled") << srt(3, "new") << false << false;
    // The length is passed because the data contains zero bytes. Without it the array would end at
    // the first zero, after two of the twelve bytes.
    QTest::newRow("binary file") << QByteArray("\x01\x02\x00\x00PK\x03\x04\x00\xff\xfe\x00", 12) << true << true;
    QTest::newRow("missing file") << QByteArray() << true << true;
}

void ViewSubtitleDialogTest::cancelledOrUnreadableLeavesTheViewer()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, acceptPreview);
    QFETCH(bool, told);
    const QString first = writeTestFile(m_dir->path(), "first.srt", srt(5));
    // This load gives the viewer a known state of five rows, which the failed second load must
    // leave in place. It has to come before acceptPreview is set, or the row with a cancelled
    // preview would refuse this file too.
    QVERIFY(m_viewer->loadSubtitleFile(first));
    const QString second = m_dir->filePath("second.srt");
    if (!bytes.isEmpty())
        writeTestFile(m_dir->path(), "second.srt", bytes);
    m_questions->acceptPreview = acceptPreview;
    QVERIFY(!m_viewer->loadSubtitleFile(second));
    QCOMPARE(m_questions->told.size(), told ? 1 : 0);
    // Either wording will do: a message naming the file, or one saying that it is not a text file.
    if (told)
        QVERIFY2(m_questions->told.first().contains(QDir::toNativeSeparators(second))
                     || m_questions->told.first().contains("not a text file"),
                 qPrintable(m_questions->told.first()));
    QCOMPARE(m_viewer->model()->rowCount(), 5);
    QCOMPARE(cell(*m_viewer, 4, 3), QString("line 4"));
    // List and path field must change together or not at all; a new path above old rows would
    // mislabel them.
    QCOMPARE(requireChild<QLineEdit>(m_viewer.get(), "fileEdit")->text(), QDir::toNativeSeparators(first));
}

void ViewSubtitleDialogTest::chosenEncodingIsUsed()
{
    // UTF-8 bytes read as the encoding the user picked in the preview: the
    // list shows what that encoding gives, not the detector's guess.
    const QString path = writeTestFile(m_dir->path(), "accents.srt",
                                   "1\n00:00:01,000 --> 00:00:02,000\ncaf\xc3\xa9\n\n");
    m_questions->codecOverride = "WINDOWS-1252";
    QVERIFY(m_viewer->loadSubtitleFile(path));
    // The two UTF-8 bytes of "é" are two separate characters in WINDOWS-1252, "Ã" and "©". The
    // expected string spells these in UTF-8, which takes four bytes.
    QCOMPARE(cell(*m_viewer, 0, 3), QString::fromUtf8("caf\xc3\x83\xc2\xa9"));
    m_questions->codecOverride.clear();
    QVERIFY(m_viewer->loadSubtitleFile(path));
    // With the override cleared the same file gives "é" again, so the earlier choice doesn't stick
    // to the viewer or to the path.
    QCOMPARE(cell(*m_viewer, 0, 3), QString::fromUtf8("caf\xc3\xa9"));
}

void ViewSubtitleDialogTest::browseWithAnyName()
{
    // The all-files entry of the filter lets any name through; an unknown
    // suffix is read as SRT.
    const QString path = writeTestFile(m_dir->path(), "export.subs", srt(4));
    // One name for two clicks: the first takes it, and the second finds the queue empty and gets
    // the answer of a cancelled dialog. The preview count of 1 below shows that the second click
    // stopped there.
    m_questions->openNames = QStringList{path};
    click(m_viewer.get(), "browseButton");
    QCOMPARE(m_viewer->model()->rowCount(), 4);
    QCOMPARE(cell(*m_viewer, 2, 3), QString("line 2"));
    // No file chosen: nothing happens.
    click(m_viewer.get(), "browseButton");
    QCOMPARE(m_questions->previews, 1);
    QCOMPARE(m_viewer->model()->rowCount(), 4);
}

void ViewSubtitleDialogTest::drops_data()
{
    // Names are local files unless they contain "://". In this table 0 rows means that the drop is
    // refused.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("rows");
    QTest::newRow("srt") << QStringList{"one.srt"} << 3;
    QTest::newRow("ass") << QStringList{"one.ass"} << 1;
    // two.srt holds 2 lines and one.srt 3, so the row count tells which was loaded; 5 would mean
    // both.
    QTest::newRow("two files, the first counts") << QStringList{"two.srt", "one.srt"} << 2;
    QTest::newRow("vtt") << QStringList{"one.vtt"} << 0;
    QTest::newRow("ttml") << QStringList{"one.ttml"} << 0;
    QTest::newRow("text") << QStringList{"notes.txt"} << 0;
    QTest::newRow("remote") << QStringList{"https://example.invalid/one.srt"} << 0;
}

void ViewSubtitleDialogTest::drops()
{
    QFETCH(QStringList, names);
    QFETCH(int, rows);
    // All local files are written for each row. A refused drop is thus refused for its kind and
    // not because the file is missing.
    writeTestFile(m_dir->path(), "one.srt", srt(3));
    writeTestFile(m_dir->path(), "two.srt", srt(2));
    writeTestFile(m_dir->path(), "one.vtt", "WEBVTT\n\n00:01.000 --> 00:02.000\nvtt line\n\n");
    writeTestFile(m_dir->path(), "one.ttml", "<tt><body><div><p begin=\"00:00:01.000\" end=\"00:00:02.000\">t</p></div></body></tt>");
    writeTestFile(m_dir->path(), "notes.txt", "some notes\n");
    writeTestFile(m_dir->path(), "one.ass",
              "[Script Info]\nScriptType: v4.00+\n\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, "
              "MarginR, MarginV, Effect, Text\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,ass line\n");
    QList<QUrl> urls;
    for (const QString &name : names)
        urls << (name.contains("://") ? QUrl(name) : QUrl::fromLocalFile(m_dir->filePath(name)));
    drop(m_viewer.get(), urls);
    QCOMPARE(m_viewer->model()->rowCount(), rows);
    // Accepted drops ask for one preview, also when two files are dropped. Refused ones must be
    // turned away before the preview.
    QCOMPARE(m_questions->previews, rows > 0 ? 1 : 0);
}

void ViewSubtitleDialogTest::copiesSelectedRowsInRowOrder()
{
    QVERIFY(m_viewer->loadSubtitleFile(writeTestFile(m_dir->path(), "source.srt", srt(10))));
    auto *table = requireChild<QTableView>(m_viewer.get(), "subtitleTable");
    QItemSelectionModel *selection = table->selectionModel();
    // Selected out of order on purpose. The copied lines must come as rows 2, 5 and 9, so the
    // order of the clicks doesn't matter.
    for (int row : {5, 2, 9})
        selection->select(m_viewer->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_viewer->doCopy();

    const QList<SubCtx::SubtitleDialog> copied = LineClipboard::linesFromClipboard();
    QCOMPARE(copied.size(), 3);
    QCOMPARE(copied.at(0).text.original, QString("line 2"));
    QCOMPARE(copied.at(1).text.original, QString("line 5"));
    QCOMPARE(copied.at(2).text.original, QString("line 9"));
    // Times are in milliseconds: row 5 starts at second 10 + 5 plus 250, which is 15250.
    QCOMPARE(copied.at(1).start, 15250);
    QCOMPARE(copied.at(1).end, 15900);
    QVERIFY(QApplication::clipboard()->mimeData()->hasFormat(LineClipboard::MimeType));

    // The editing page's paste inserts the three lines before its current row.
    PageFixture page;
    // From here the lines pass through the clipboard alone, which checks that viewer and editing
    // page agree on its format. Four lines plus three pasted ones make seven, and the former row 1
    // moves to row 4.
    page.load(QString::fromUtf8(srt(4, "page")));
    PageClipboard clipboard(&page.view, &page.stack);
    page.setCurrent(1);
    QVERIFY(clipboard.pasteDialogs());
    QCOMPARE(page.model()->rowCount(), 7);
    QCOMPARE(page.line(0).text.original, QString("page 0"));
    QCOMPARE(page.line(1).text.original, QString("line 2"));
    QCOMPARE(page.line(2).text.original, QString("line 5"));
    QCOMPARE(page.line(3).text.original, QString("line 9"));
    QCOMPARE(page.line(4).text.original, QString("page 1"));
    // The viewer's own list is untouched.
    QCOMPARE(m_viewer->model()->rowCount(), 10);
}

void ViewSubtitleDialogTest::copyByKeyAndMenu()
{
    QVERIFY(m_viewer->loadSubtitleFile(writeTestFile(m_dir->path(), "source.srt", srt(6))));
    m_viewer->show();
    // Key events go to the focused widget of the active window, so the shortcut can't be tested
    // before the window is active.
    QVERIFY(QTest::qWaitForWindowActive(m_viewer.get()));
    auto *table = requireChild<QTableView>(m_viewer.get(), "subtitleTable");
    table->setFocus();
    const auto selectOnly = [this, table](int row) {
        table->selectionModel()->select(m_viewer->model()->index(row, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    selectOnly(4);
    // Overwriting the clipboard first means that lines found afterwards come from this copy and
    // not from an earlier step or test.
    QApplication::clipboard()->setText("unrelated");
    QTest::keySequence(table, QKeySequence::Copy);
    QList<SubCtx::SubtitleDialog> copied = LineClipboard::linesFromClipboard();
    QCOMPARE(copied.size(), 1);
    QCOMPARE(copied.first().text.original, QString("line 4"));

    selectOnly(1);
    QApplication::clipboard()->setText("unrelated");
    // The signal is emitted directly in place of a right click. The menu must exist once emit
    // returns, as the next lines look for it.
    emit table->customContextMenuRequested(QPoint(20, 20));
    QMenu *menu = m_viewer->findChild<QMenu *>();
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), QString("Copy"));
    menu->actions().first()->trigger();
    copied = LineClipboard::linesFromClipboard();
    QCOMPARE(copied.size(), 1);
    QCOMPARE(copied.first().text.original, QString("line 1"));
    menu->close();
    // A closed menu has to be destroyed, or one would pile up in the viewer with each right click.
    // The check is repeated for a while because the deletion may wait for the event loop. The menu
    // pointer must not be used from here on.
    QTRY_VERIFY(!m_viewer->findChild<QMenu *>());
}

void ViewSubtitleDialogTest::nothingSelectedLeavesTheClipboard()
{
    QVERIFY(m_viewer->loadSubtitleFile(writeTestFile(m_dir->path(), "source.srt", srt(3))));
    requireChild<QTableView>(m_viewer.get(), "subtitleTable")->clearSelection();
    QApplication::clipboard()->setText("kept");
    m_viewer->doCopy();
    // An empty selection must not replace what the user copied elsewhere, neither the text nor by
    // adding the line format.
    QCOMPARE(QApplication::clipboard()->text(), QString("kept"));
    QVERIFY(!QApplication::clipboard()->mimeData()->hasFormat(LineClipboard::MimeType));
}

void ViewSubtitleDialogTest::rowsFitTheirLines()
{
    const QString path = writeTestFile(m_dir->path(), "tall.srt",
                                   "1\n00:00:01,000 --> 00:00:02,000\none\n\n"
                                   "2\n00:00:03,000 --> 00:00:04,000\none\ntwo\nthree\nfour\n\n");
    QVERIFY(m_viewer->loadSubtitleFile(path));
    auto *table = requireChild<QTableView>(m_viewer.get(), "subtitleTable");
    // A single line fits the default height of 40, so that row isn't enlarged. For four lines
    // there is a lower bound only, since font and margins differ between platforms.
    QCOMPARE(table->rowHeight(0), 40);
    QVERIFY2(table->rowHeight(1) >= 4 * table->fontMetrics().lineSpacing(), qPrintable(QString::number(table->rowHeight(1))));
}

QTEST_MAIN(ViewSubtitleDialogTest)
#include "tst_viewsubtitledialog.moc"
