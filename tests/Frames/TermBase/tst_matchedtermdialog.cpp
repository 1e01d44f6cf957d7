/*
 * Drives a MatchedTermDialog through its table, checkbox, action menu and window position, and
 * checks what reaches the clipboard and the emitted signals. Terms made by the term helper go in
 * through setTerms or straight into buildActionMenu, and the action helper then finds a menu entry
 * by its visible text. Each test builds its own dialog, but the clipboard is shared, so a known
 * text is written to it before a check that nothing was copied.
 */
#include "../SubtitleEditPage/DialogTestSupport.h"

#include "TermBase/MatchedTermDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

namespace {

TBCtx::Term term(int id, const QString &original, const QString &translation)
{
    TBCtx::Term t;
    t.id = id;
    t.original = original;
    t.translation = translation;
    t.status4TransStr = "ok";
    return t;
}

// Matches the exact visible text. A label that is renamed or translated ends the whole run through
// qFatal, so a caller never gets a null pointer and no return is needed after the loop.
QAction *action(QMenu *menu, const QString &text)
{
    for (QAction *entry : menu->actions()) {
        if (entry->text() == text)
            return entry;
    }
    qFatal("no menu entry %s", qPrintable(text));
}

} // namespace

class TestMatchedTermDialog : public QObject
{
    Q_OBJECT

private slots:
    void rowsAndAutoCopy();
    void menuActions();
    void placement();
};

void TestMatchedTermDialog::rowsAndAutoCopy()
{
    MatchedTermDialog dialog;
    auto *table = requireChild<QTableWidget>(&dialog, "termsTable");
    QApplication::clipboard()->setText("before");
    dialog.setTerms({});
    // Ticked while the list is empty, so it is the missing first term, not the option, that keeps
    // "before" on the clipboard.
    requireChild<QCheckBox>(&dialog, "autoCopyTermTransCheck")->setChecked(true);
    dialog.copyFirstTermTranslationIfNeeded();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));

    // Same texts, different ids: each term keeps its own row, nothing is merged.
    dialog.setTerms({term(1, "cat", "猫"), term(2, "cat", "猫")});
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("ok"));
    QVERIFY(table->cellWidget(0, 3)->findChild<QPushButton *>());
    table->selectRow(1);
    dialog.setTerms({term(3, "dog", "狗"), term(4, "cow", "牛")});
    QCOMPARE(table->rowCount(), 2);
    // Row 1 holds 牛, yet 狗 from row 0 must be copied: the selection has no say.
    table->selectRow(1);
    dialog.copyFirstTermTranslationIfNeeded();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("狗"));

    requireChild<QCheckBox>(&dialog, "autoCopyTermTransCheck")->setChecked(false);
    QApplication::clipboard()->setText("kept");
    dialog.copyFirstTermTranslationIfNeeded();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
}

void TestMatchedTermDialog::menuActions()
{
    MatchedTermDialog dialog;
    QSignalSpy append(&dialog, &MatchedTermDialog::appendToTranslationRequested);
    QSignalSpy insert(&dialog, &MatchedTermDialog::insertToCursorRequested);
    QSignalSpy target(&dialog, &MatchedTermDialog::targetTerm);
    const TBCtx::Term cat = term(5, "cat", "猫");
    QMenu *menu = dialog.buildActionMenu(cat);
    // The map current when the entry is chosen counts.
    dialog.setTermIdMap({{5, 50000007}});
    action(menu, "Target term")->trigger();
    action(menu, "Append to translation")->trigger();
    action(menu, "Insert to cursor")->trigger();
    action(menu, "Copy original")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("cat"));
    action(menu, "Copy translation")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("猫"));
    // The id found in the map comes first, the term's own id second: 5 is looked up and gives
    // 50000007.
    QCOMPARE(target.takeFirst(), (QVariantList{50000007, 5}));
    QCOMPARE(append.takeFirst().first().toString(), QStringLiteral("猫"));
    QCOMPARE(insert.takeFirst().first().toString(), QStringLiteral("猫"));
    dialog.setTermIdMap({});
    action(menu, "Target term")->trigger();
    // Without an entry for 5 the signal still goes out, with 0 in place of the mapped id.
    QCOMPARE(target.takeFirst(), (QVariantList{0, 5}));
    delete menu;

    // The row's button opens the menu on its own copy of the term.
    dialog.setTerms({cat});
    auto *table = requireChild<QTableWidget>(&dialog, "termsTable");
    // The click has to return with the menu still open; a menu run by exec would hold the test
    // here.
    QTest::mouseClick(table->cellWidget(0, 3)->findChild<QPushButton *>(), Qt::LeftButton);
    auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(popup);
    QCOMPARE(popup->actions().size(), 5);
    popup->close();
}

void TestMatchedTermDialog::placement()
{
    MatchedTermDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // With an available area 1920 wide starting at 0 and a dialog 400 wide, x is 0 + 1920 - 400 -
    // 50 = 1470. The sum left + width is used because QRect::right() is one less.
    QCOMPARE(dialog.x(), screen.left() + screen.width() - dialog.width() - 50);
    QCOMPARE(dialog.y(), screen.top() + screen.height() - dialog.height() - 50);
    // Only the first show places the dialog; a geometry set later must survive hiding and showing
    // again.
    dialog.setGeometry(40, 60, 500, 200);
    dialog.hide();
    dialog.show();
    QCOMPARE(dialog.geometry(), QRect(40, 60, 500, 200));
}

QTEST_MAIN(TestMatchedTermDialog)
#include "tst_matchedtermdialog.moc"
