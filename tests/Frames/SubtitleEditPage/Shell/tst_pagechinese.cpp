// The editing page as the user meets it, with the program's catalogues
// installed: every text it shows is Chinese. A text whose translation sits
// under another context than the one the code asks (the catalogue check
// cannot see that) stays English here.
#include "../PageTestMain.h"
#include "MainWindow.h"
#include "TestSupport.h"
#include "ModifySubtitleCommand.h"
#include "RoruRidero/ListenRecordDialog.h"
#include "StartUp.h"
#include "Export/BatchConversion.h"
#include "SubtitleEditPage/Files/ExportMultiLangsDialog.h"
#include "SubtitleEditPage/Editing/ExtendTimeDialog.h"
#include "SubtitleEditPage/Editing/FindReplaceDialog.h"
#include "SubtitleEditPage/Editing/InsertMultiLinesDialog.h"
#include "SubtitleEditPage/Editing/OffsetTimeDialog.h"
#include "SubtitleEditPage/Player/PlayerControlDialog.h"
#include "SubtitleEditPage/Editing/PrependAppendDialog.h"
#include "SubtitleEditPage/AssTools/RowSpacingAdjustDialog.h"
#include "SubtitleEditPage/Editing/SplitSubtitleDialog.h"
#include "SubtitleEditPage/Files/ViewSubtitleDialog.h"
#include "SubtitleEditPage/Files/ImportTypeDialog.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "SubtitleEditPage/Files/TextFilePreviewDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QCheckBox>
#include <QTableView>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <QToolButton>
#include <QtTest>

namespace {

// Latin letters without any Chinese character: an English text. Times,
// numbers, paths and marks have no letters; names such as "AI" or "SRT"
// stand inside Chinese texts.
bool looksEnglish(const QString &text)
{
    // A single character from this block makes a text count as Chinese, so "导入 SRT" passes
    // although it holds three Latin letters.
    static const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    // Two letters in a row are needed, so a lone "X" beside a number is no finding, while "OK" and
    // "ms" are.
    static const QRegularExpression letters(QStringLiteral("[A-Za-z]{2,}"));
    return text.contains(letters) && !text.contains(chinese);
}

// The English-looking texts a window shows: its title, every button, label,
// group, tab, combo box entry and tool tip.
QStringList englishTexts(const QWidget *window)
{
    // Findings are gathered instead of failing at the first one, so a single run names the texts
    // that still need a translation. The object name in front tells which widget to look for.
    QStringList english;
    auto check = [&english](const QWidget *widget, const QString &what, const QString &text) {
        if (looksEnglish(text))
            english << widget->objectName() + QLatin1Char(' ') + what + QStringLiteral(": ") + text;
    };
    // The window is asked for its title on its own, because findChildren returns descendants and
    // not the widget it is called on.
    check(window, QStringLiteral("title"), window->windowTitle());
    // The search is recursive and also returns hidden widgets, so a tab page that is not in front
    // is checked like the visible one.
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        check(widget, QStringLiteral("tip"), widget->toolTip());
        // A widget belongs to at most one of these classes, so the chain stops at the first that
        // fits. The tool tip stands before it because a widget of any class can have one.
        if (auto *button = qobject_cast<const QAbstractButton *>(widget))
            check(widget, QStringLiteral("text"), button->text());
        else if (auto *label = qobject_cast<const QLabel *>(widget))
            check(widget, QStringLiteral("text"), label->text());
        else if (auto *group = qobject_cast<const QGroupBox *>(widget))
            check(widget, QStringLiteral("title"), group->title());
        else if (auto *tabs = qobject_cast<const QTabWidget *>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                check(widget, QStringLiteral("tab"), tabs->tabText(i));
        // Character set names are names in every language.
        else if (auto *combo = qobject_cast<const QComboBox *>(widget); combo && widget->objectName() != QLatin1String("codecCombo"))
            for (int i = 0; i < combo->count(); ++i) {
                // A style template's name is the user's, not a text of ours.
                if (widget->inherits("StyleTemplateComboBox") && combo->itemData(i).toString() == combo->itemText(i))
                    continue;
                check(widget, QStringLiteral("entry"), combo->itemText(i));
            }
    }
    return english;
}

// A small document for the windows that need rows. Its three lines last 900 ms with gaps of 100
// ms: 0 to 900, 1000 to 1900 and 2000 to 2900.
SubCtx::SubtitleData document()
{
    SubCtx::SubtitleData data;
    data.type = SubCtx::Srt;
    for (int i = 0; i < 3; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 1000;
        line.end = i * 1000 + 900;
        // English on purpose and still no finding, since englishTexts reads neither table cells
        // nor the contents of text editors.
        line.text.original = QStringLiteral("Line");
        line.text.translation = QString::fromUtf8("行");
        data.dialogs << line;
    }
    return data;
}

} // namespace

class TestPageChinese : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Has to come before the first window is built: a text fetched with tr() while a widget is
        // constructed keeps the language of that moment. QtTest runs initTestCase ahead of the
        // other slots.
        StartUp::installTranslations(*qApp);
        }
    void everyShownTextIsChinese();
    void mainWindowIsChinese();
    void tableFilterAndUndoTexts();
    void dialogsAreChinese_data();
    void dialogsAreChinese();
    void rowSpacingDialogIsChinese();
    void exportCoreTextsAreChinese();
};

void TestPageChinese::everyShownTextIsChinese()
{
    SubtitleEditPage page;
    page.resize(1400, 860);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The texts are read after the load, so a label that changes once a document is open is
    // checked in that state.
    page.table()->loadSubtitle(document());

    const QStringList english = englishTexts(&page);
    QVERIFY2(english.isEmpty(), qPrintable(english.join(QLatin1Char('\n'))));
}

void TestPageChinese::mainWindowIsChinese()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QStringList english = englishTexts(&window);
    QVERIFY2(english.isEmpty(), qPrintable(english.join(QLatin1Char('\n'))));
    // The title mixes a Latin name with Chinese, which looksEnglish accepts whatever the Latin
    // part says. The exact comparison pins the whole title.
    QCOMPARE(window.windowTitle(), QString::fromUtf8("Quorvel 字幕工作台"));
}

// Checks wordings one by one where englishTexts cannot help: column titles come from the model
// instead of a widget, and the undo text is compared after a command has been pushed.
void TestPageChinese::tableFilterAndUndoTexts()
{
    SubtitleEditPage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    SubtitleTableView *table = page.table();
    table->loadSubtitle(document());
    const QAbstractItemModel *model = table->model();
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("序号"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("开始"));
    QCOMPARE(page.findChild<QComboBox *>(QStringLiteral("filterCombo"))->itemText(0), QString::fromUtf8("全部字幕"));

    auto *undo = page.findChild<QToolButton *>(QStringLiteral("undoToolButton"));
    QVERIFY(undo);
    // A copy of row 1 with a new translation; the table changes when the command is pushed, not
    // here.
    SubCtx::SubtitleDialog changed = table->subtitleModel()->dialogData(1);
    changed.text.translation = QStringLiteral("changed");
    // The stack takes ownership of the command and runs its redo at once, so nothing is deleted
    // here and the row is changed when push returns.
    page.undoStack()->push(new ModifySubtitleCommand(table, {1}, {changed}));
    QVERIFY(undo->isEnabled());
    // The whole text is compared, so a command description added behind the word would fail as
    // well.
    QCOMPARE(undo->defaultAction()->text(), QString::fromUtf8("撤销"));
}

using DialogMaker = std::function<QWidget *(const QString &textFile)>;
// Test data columns pass through the meta type system, and this declares the function type to it.
Q_DECLARE_METATYPE(DialogMaker)

void TestPageChinese::dialogsAreChinese_data()
{
    // The rows carry functions instead of finished dialogs, so a dialog is built when its own row
    // runs and is gone before the next. The lambdas are wrapped in DialogMaker because a streamed
    // value must have exactly the column's type.
    QTest::addColumn<DialogMaker>("make");
    QTest::newRow("listen and type") << DialogMaker([](const QString &) { return new ListenRecordDialog; });
    // The one row that uses the file path it is given; the other makers ignore it.
    QTest::newRow("text preview") << DialogMaker([](const QString &file) { return new TextFilePreviewDialog(file); });
    QTest::newRow("import type") << DialogMaker([](const QString &) { return new ImportTypeDialog; });
    QTest::newRow("offset time") << DialogMaker([](const QString &) { return new OffsetTimeDialog(1000); });
    QTest::newRow("extend time") << DialogMaker([](const QString &) { return new ExtendTimeDialog(0); });
    QTest::newRow("insert lines") << DialogMaker([](const QString &) { return new InsertMultiLinesDialog; });
    QTest::newRow("split") << DialogMaker([](const QString &) { return new SplitSubtitleDialog; });
    QTest::newRow("prepend append") << DialogMaker([](const QString &) { return new PrependAppendDialog; });
    QTest::newRow("player control") << DialogMaker([](const QString &) { return new PlayerControlDialog; });
    QTest::newRow("find and replace") << DialogMaker([](const QString &) { return new FindReplaceDialog; });
    QTest::newRow("view subtitle") << DialogMaker([](const QString &) { return new ViewSubtitleDialog; });
}

void TestPageChinese::dialogsAreChinese()
{
    QFETCH(DialogMaker, make);
    // Declared before the dialog, so it is destroyed after it and the file outlives the dialog
    // that may be showing it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile text(dir.filePath(QStringLiteral("lines.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    QVERIFY(text.write("Where were you?\n") > 0);
    // Closing flushes the buffered text to disk before the dialog opens the file by name.
    text.close();
    // The pointer deletes the dialog even when one of the checks below leaves the function early.
    const std::unique_ptr<QWidget> dialog(make(text.fileName()));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const QStringList english = englishTexts(dialog.get());
    QVERIFY2(english.isEmpty(), qPrintable(english.join(QLatin1Char('\n'))));
}

// Needs its own test because the dialog takes a subtitle model. The table is declared first and
// therefore outlives the dialog working on its model.
void TestPageChinese::rowSpacingDialogIsChinese()
{
    SubtitleTableView table;
    table.loadSubtitle(document());
    RowSpacingAdjustDialog dialog(table.subtitleModel());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QStringList english = englishTexts(&dialog);
    // Column titles belong to the inner table's model, out of reach of englishTexts, so they are
    // added to the same list and reported together with the widget texts.
    for (int column = 0; column < dialog.findChild<QTableView *>()->model()->columnCount(); ++column) {
        const QString title = dialog.findChild<QTableView *>()->model()->headerData(column, Qt::Horizontal).toString();
        if (looksEnglish(title))
            english << QStringLiteral("column: ") + title;
    }
    QVERIFY2(english.isEmpty(), qPrintable(english.join(QLatin1Char('\n'))));
}

KESTRANE_PAGE_TEST_MAIN(TestPageChinese)
// Texts the export core makes for the dialogs: the version rows' language
// names and the batch run's refusals, under the core's own contexts.
void TestPageChinese::exportCoreTextsAreChinese()
{
    // The language pair must be in place before the dialog is built, since the labels checked
    // below name it. It is a program-wide value that is not put back; this is the last slot
    // declared, so no later test of the class runs with it.
    GlobalSettings::instance()->translation = {Common::English, Common::Chinese, true};
    SubtitleTableView table;
    ExportMultiLangsDialog dialog(table.subtitleModel());
    // Ticked before the labels are collected, because they are read once and one of the expected
    // labels is the Traditional Chinese version.
    dialog.findChild<QCheckBox *>(QStringLiteral("addTradVersionCheck"))->setChecked(true);
    auto *rows = dialog.findChild<QTableWidget *>(QStringLiteral("formatTableWidget"));
    QStringList labels;
    for (int i = 0; i < rows->rowCount(); ++i)
        labels << rows->item(i, 0)->text();
    // The labels are looked up instead of comparing the whole list, so further formats or another
    // order do not fail the test.
    QVERIFY2(labels.contains(QString::fromUtf8("srt_繁体中文")), qPrintable(labels.join(QLatin1Char(' '))));
    QVERIFY2(labels.contains(QString::fromUtf8("ass_英语_简体中文")), qPrintable(labels.join(QLatin1Char(' '))));
    // A default job has no output directory, and the refusal expected is the one that says so.
    QCOMPARE(BatchConversion::refusal(BatchConversion::Job()), QString::fromUtf8("输出目录为空！"));
}

#include "tst_pagechinese.moc"
