#include "../PageTestMain.h"
#include "TestSupport.h"
#include "../ModalAnswerer.h"
#include "../PageTestSupport.h"
#include "SubtitleEditPage/Shell/PageActionTable.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"

#include "Core/GlobalSettings.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "TextEdits/DialogTextEdit.h"
#include "Widgets/SubtitleTimeEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <memory>

namespace {

const char kDocument[] = "1\n00:00:01,000 --> 00:00:02,000\nFirst line\n\n"
                         "2\n00:00:03,000 --> 00:00:04,000\nSecond line\n\n"
                         "3\n00:00:05,000 --> 00:00:06,000\nThird line\n\n";

// What the tests type: found again in the document or the file when kept.
const char kTyped[] = "Zq7";

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Text typed into the page's line editors, as a user types it, must reach
// the document whatever the user does next: leave the editor, go to another
// row with the mouse or a key, sort, filter, undo, redo, load, close, save
// or quit. Each case types without a commit first (no next-line key, no
// backup tick) and then does one thing through the page's own events.
class TestPageTyping : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typingIsKeptInTheDocument_data();
    void typingIsKeptInTheDocument();
    void typingIsKeptOnDisk_data();
    void typingIsKeptOnDisk();
    void timeFieldCommitsOnFocusOut();
    void oneUndoStepPerLineOfTyping();
    void wordCountsFollowTheEdits();
    void restoredBackupIsUnsaved();

private:
    void typeIntoOriginal(const QString &text);
    void clickRow(int row);
    void clickButton(const char *name);
    void pressKeys(const char *portable);
    void activate();
    QString document() const { return writtenDocument(*m_page->table()); }

    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<ModalAnswerer> m_answerer;
    std::unique_ptr<SubtitleEditPage> m_page;
};

void TestPageTyping::init()
{
    GlobalSettings *settings = GlobalSettings::instance();
    settings->resetSettings();
    settings->setSetting(GlobalSettings::UserDataPath, m_dir.filePath(QStringLiteral("user")));
    QDir().mkpath(m_dir.filePath(QStringLiteral("user")));
    QFile::remove(m_dir.filePath(QStringLiteral("lines.srt.~a~")));
    m_path = writeTestFile(m_dir.path(), QStringLiteral("lines.srt"), kDocument);
    m_page = std::make_unique<SubtitleEditPage>();
    m_page->resize(1400, 860);
    m_page->show();
    QApplication::setActiveWindow(m_page.get());
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    // Every question is answered yes, every dialog accepted.
    m_answerer = std::make_unique<ModalAnswerer>(ModalAnswerer::Accept);
    m_answerer->queueFileName(m_path);
    pressKeys("Ctrl+O");
    QCOMPARE(m_page->currentSubtitleFile(), QDir::toNativeSeparators(m_path));
    QCOMPARE(m_page->table()->subtitleModel()->rowCount(), 3);
    m_answerer->take();
    clickRow(0);
    QCOMPARE(m_page->originalDialogEdit()->toPlainText(), QStringLiteral("First line"));
    QCOMPARE(m_page->undoStack()->count(), 0);
}

void TestPageTyping::cleanup()
{
    // Whatever a case left unsaved is dropped by the answer No.
    if (m_answerer)
        m_answerer->setMode(ModalAnswerer::Refuse);
    // The offscreen window system delivers a queued activation while a
    // window's backing store goes: it must not find the page half deleted.
    if (m_page)
        m_page->hide();
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(nullptr);
    m_page.reset();
    m_answerer.reset();
}

void TestPageTyping::typeIntoOriginal(const QString &text)
{
    // The table keeps the focus, so no focus change commits on the way: the
    // keys go to the editor as typed keys.
    activate();
    m_page->table()->setFocus();
    QVERIFY(m_page->table()->hasFocus());
    DialogTextEdit *editor = m_page->originalDialogEdit();
    QTextCursor cursor = editor->textCursor();
    cursor.movePosition(QTextCursor::End);
    editor->setTextCursor(cursor);
    QTest::keyClicks(editor, text);
    QVERIFY(editor->toPlainText().endsWith(text));
}

void TestPageTyping::clickRow(int row)
{
    SubtitleTableView *table = m_page->table();
    const QRect cell = table->visualRect(table->model()->index(row, SubtitleTableModel::SubtitleColumn));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(table->currentRow(), row);
}

void TestPageTyping::clickButton(const char *name)
{
    auto *button = m_page->findChild<QAbstractButton *>(QLatin1String(name));
    QVERIFY2(button && button->isEnabled(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestPageTyping::activate()
{
    // A dialog that just closed may have taken the activation with it.
    QApplication::setActiveWindow(m_page.get());
    QTRY_VERIFY(QApplication::activeWindow() == m_page.get());
}

void TestPageTyping::pressKeys(const char *portable)
{
    activate();
    QTest::keySequence(m_page.get(), QKeySequence::fromString(QLatin1String(portable), QKeySequence::PortableText));
}

void TestPageTyping::typingIsKeptInTheDocument_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("focus leaves the editor") << "focus out";
    QTest::newRow("click on another row") << "click row";
    QTest::newRow("key to another row") << "key down";
    QTest::newRow("next-line key") << "next key";
    QTest::newRow("header click sorts") << "sort";
    QTest::newRow("row filter") << "filter";
    QTest::newRow("undo button, then redo") << "undo button";
    QTest::newRow("undo key, then redo key") << "undo key";
    QTest::newRow("undo in the editor, then redo") << "undo in editor";
}

void TestPageTyping::typingIsKeptInTheDocument()
{
    QFETCH(QString, action);
    SubtitleTableView *table = m_page->table();
    QUndoStack *stack = m_page->undoStack();
    if (action.startsWith(QLatin1String("undo"))) {
        // An earlier edit of another line, so that there is something to undo.
        clickRow(2);
        typeIntoOriginal(QStringLiteral(" before"));
        clickRow(0);
        QCOMPARE(stack->count(), 1);
    }
    typeIntoOriginal(QLatin1String(kTyped));
    const int before = stack->count();

    if (action == QLatin1String("focus out")) {
        m_page->originalDialogEdit()->setFocus();
        QVERIFY(m_page->originalDialogEdit()->hasFocus());
        table->setFocus();
    } else if (action == QLatin1String("click row")) {
        clickRow(1);
    } else if (action == QLatin1String("key down")) {
        QTest::keyClick(table, Qt::Key_Down);
        QCOMPARE(table->currentRow(), 1);
    } else if (action == QLatin1String("next key")) {
        pressKeys("Alt+]");
        QCOMPARE(table->currentRow(), 1);
    } else if (action == QLatin1String("sort")) {
        QHeaderView *header = table->horizontalHeader();
        const int column = SubtitleTableModel::ToColumn;
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // The typing, then the sort.
        QCOMPARE(stack->count(), before + 2);
    } else if (action == QLatin1String("filter")) {
        auto *filters = m_page->findChild<QComboBox *>(QStringLiteral("filterCombo"));
        filters->setFocus();
        QTest::keyClick(filters, Qt::Key_Down);
        QVERIFY(filters->currentIndex() != 0);
    } else if (action == QLatin1String("undo button")) {
        clickButton("undoToolButton");
        // The typing was the newest step: undone, and the earlier edit kept.
        QVERIFY(!document().contains(QLatin1String(kTyped)));
        QVERIFY(document().contains(QLatin1String("Third line before")));
        QCOMPARE(m_page->originalDialogEdit()->toPlainText(), QStringLiteral("First line"));
        clickButton("redoToolButton");
    } else if (action == QLatin1String("undo key")) {
        pressKeys("Ctrl+Z");
        QVERIFY(!document().contains(QLatin1String(kTyped)));
        pressKeys("Ctrl+Y");
    } else if (action == QLatin1String("undo in editor")) {
        QTest::keyClick(m_page->originalDialogEdit(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!document().contains(QLatin1String(kTyped)));
        QTest::keyClick(m_page->originalDialogEdit(), Qt::Key_Y, Qt::ControlModifier);
    }
    QVERIFY2(document().contains(QStringLiteral("First line") + QLatin1String(kTyped)), qPrintable(document()));
    QVERIFY(stack->count() > before || action.startsWith(QLatin1String("undo")));
}

void TestPageTyping::typingIsKeptOnDisk_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("save key") << "save";
    QTest::newRow("closing the subtitle") << "close";
    QTest::newRow("loading another file") << "load";
    QTest::newRow("quitting") << "quit";
}

void TestPageTyping::typingIsKeptOnDisk()
{
    QFETCH(QString, action);
    typeIntoOriginal(QLatin1String(kTyped));
    const QString other = m_dir.filePath(QStringLiteral("other.srt"));
    if (action == QLatin1String("save")) {
        pressKeys("Ctrl+S");
    } else if (action == QLatin1String("close")) {
        clickButton("unloadSubtitleFileButton");
        QCOMPARE(m_page->currentSubtitleFile(), QString());
    } else if (action == QLatin1String("load")) {
        writeTestFile(m_dir.path(), QStringLiteral("other.srt"), "1\n00:00:01,000 --> 00:00:02,000\nOther\n\n");
        m_answerer->queueFileName(other);
        pressKeys("Ctrl+O");
        QCOMPARE(m_page->currentSubtitleFile(), QDir::toNativeSeparators(other));
    } else if (action == QLatin1String("quit")) {
        QVERIFY(m_page->close());
    }
    // Yes to "save?" for all but the save key, which asks nothing.
    QCOMPARE(m_answerer->answered().contains(QStringLiteral("QMessageBox")), action != QLatin1String("save"));
    QVERIFY2(readAll(m_path).contains(QByteArray("First line") + kTyped), readAll(m_path).constData());
}

void TestPageTyping::timeFieldCommitsOnFocusOut()
{
    auto *from = m_page->findChild<SubtitleTimeEdit *>(QStringLiteral("fromEdit"));
    activate();
    from->setFocus();
    QVERIFY(from->hasFocus());
    from->setCursorPosition(7); // in the seconds of "00:00:01,000"
    QTest::keyClick(from, Qt::Key_Up);
    const int typed = from->value();
    QVERIFY(typed != 1000);
    m_page->table()->setFocus();
    QCOMPARE(m_page->undoStack()->count(), 1);
    QCOMPARE(m_page->table()->subtitleModel()->dialogData(0).start, typed);
}

void TestPageTyping::oneUndoStepPerLineOfTyping()
{
    QUndoStack *stack = m_page->undoStack();
    SubtitleModelBase *model = m_page->table()->subtitleModel();
    const auto tick = [this] { QVERIFY(m_page->actions()->invoke("onBufferSubTimeout")); };
    // The backup tick commits while the user types: each commit of the same
    // line joins the one before.
    typeIntoOriginal(QStringLiteral(" one"));
    tick();
    typeIntoOriginal(QStringLiteral(" two"));
    tick();
    typeIntoOriginal(QStringLiteral(" three"));
    clickRow(1);
    QCOMPARE(stack->count(), 1);
    QCOMPARE(model->dialogData(0).text.original, QStringLiteral("First line one two three"));

    // Another line is another step, and so is coming back to the first.
    typeIntoOriginal(QStringLiteral(" b"));
    tick();
    clickRow(0);
    typeIntoOriginal(QStringLiteral(" four"));
    tick();
    QCOMPARE(stack->count(), 3);
    // Another command between two commits of one line ends the merging too.
    pressKeys("Ctrl+T");
    typeIntoOriginal(QStringLiteral(" five"));
    tick();
    QCOMPARE(stack->count(), 5);

    pressKeys("Ctrl+Z");
    QCOMPARE(model->dialogData(0).text.original, QStringLiteral("First line one two three four"));
    pressKeys("Ctrl+Z");
    pressKeys("Ctrl+Z");
    QCOMPARE(model->dialogData(0).text.original, QStringLiteral("First line one two three"));
    QCOMPARE(model->dialogData(1).text.original, QStringLiteral("Second line b"));
    pressKeys("Ctrl+Z");
    QCOMPARE(model->dialogData(1).text.original, QStringLiteral("Second line"));
    // One undo gives back the whole first typing, not a part of it.
    pressKeys("Ctrl+Z");
    QCOMPARE(model->dialogData(0).text.original, QStringLiteral("First line"));
    QCOMPARE(m_page->originalDialogEdit()->toPlainText(), QStringLiteral("First line"));
    QCOMPARE(stack->index(), 0);
    // And redo the whole of it again.
    pressKeys("Ctrl+Y");
    QCOMPARE(model->dialogData(0).text.original, QStringLiteral("First line one two three"));
}

void TestPageTyping::wordCountsFollowTheEdits()
{
    auto *counts = m_page->findChild<QLabel *>(QStringLiteral("wordsCountLabel"));
    QTRY_VERIFY(counts->text().startsWith(QStringLiteral("Total original: 6 /")));
    typeIntoOriginal(QStringLiteral(" and two more"));
    QVERIFY(m_page->actions()->invoke("onBufferSubTimeout"));
    QTRY_VERIFY2(counts->text().startsWith(QStringLiteral("Total original: 9 /")), qPrintable(counts->text()));
    // An idle tick counts nothing again.
    QVERIFY(m_page->actions()->invoke("onBufferSubTimeout"));
    QVERIFY(counts->text().startsWith(QStringLiteral("Total original: 9 /")));
}

void TestPageTyping::restoredBackupIsUnsaved()
{
    writeTestFile(m_dir.path(), QStringLiteral("lines.srt.~a~"),
                  "1\n00:00:01,000 --> 00:00:02,000\nWork of the lost session\n\n");
    QSignalSpy shown(m_page.get(), &SubtitleEditPage::documentModifiedChanged);
    m_answerer->queueFileName(m_path);
    pressKeys("Ctrl+O");
    QVERIFY(document().contains(QStringLiteral("Work of the lost session")));
    // Nothing to undo, yet unsaved: the window must say so until it is saved.
    QVERIFY(m_page->projectModified());
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.last().at(0).toBool(), true);
    pressKeys("Ctrl+S");
    QVERIFY(!m_page->projectModified());
    QCOMPARE(shown.last().at(0).toBool(), false);
    QVERIFY(readAll(m_path).contains("Work of the lost session"));
    QVERIFY(!QFile::exists(m_path + QStringLiteral(".~a~")));
}

KESTRANE_PAGE_TEST_MAIN(TestPageTyping)
#include "tst_pagetyping.moc"
