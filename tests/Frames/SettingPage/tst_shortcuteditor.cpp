/*
 * Follows a shortcut from the key press to the command it runs: the capture edit turns a press
 * into text, the settings page checks it against the other operations and stores it, and the
 * editing page takes it over. Every test gets a new SettingPage over reset settings, and the usual
 * order is to set keys in the store, select an operation in the tree, press keys in the capture
 * edit and click a button. An operation's sequences are stored as one text, separated by
 * semicolons. Writes are recognised by the shortcutsApply signal, and refusals by toasts, which
 * are looked up among the application's top-level windows.
 */
#include "SettingPage/KeyPressEdit.h"
#include "SettingPage/SettingPage.h"
#include "SettingPage/ShortcutGroups.h"
#include "SubtitleEditPage/Shell/PageActionTable.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "../SubtitleEditPage/ModalAnswerer.h"
#include "../SubtitleEditPage/PageTestMain.h"

#include "Core/GlobalSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using K = GlobalSettings;
// The modifier set is a column type in two of the data tables, and QVariant has to know it for
// that.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// A toast is a window of one label.
bool isToast(QWidget *window)
{
    // Visibility is part of the test, since a toast that was hidden may still exist as a window.
    // The label search covers nested children too, so a dialog with more than one label does not
    // count.
    return qobject_cast<QDialog *>(window) && window->isVisible() && window->findChildren<QLabel *>().size() == 1;
}

// The texts of the toasts on screen.
QStringList toastTexts()
{
    // The order follows the application's window list and has no meaning, so the tests expect one
    // toast at most.
    QStringList texts;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (isToast(top))
            texts << top->findChild<QLabel *>()->text();
    return texts;
}

// Hides the toasts without deleting them, as they are not owned here. That is enough for isToast()
// to pass over them.
void closeToasts()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (isToast(top))
            top->hide();
}

} // namespace

// The helpers look widgets up in the current page on every call instead of keeping pointers,
// because init() builds a new page for each test and each data row.
class TestShortcutEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void captureText_data();
    void captureText();
    void textForms_data();
    void textForms();
    void treeListsTheCommandRowsInOrder();
    void capturesAgainstTheStore_data();
    void capturesAgainstTheStore();
    void conflictToastNamesTheLastGroupsHit();
    void assignRemoveAndReset();
    void halfCaptureIsNeverStored();
    void newKeyRunsTheCommandOnThePage();

private:
    // Makes the operation with this key the current one in the tree. Keys set in the store
    // beforehand are then what the key box lists.
    void select(K::SettingKey key);
    QComboBox *keyList() const { return m_page->findChild<QComboBox *>(QStringLiteral("keyboardList")); }
    KeyPressEdit *capture() const { return m_page->findChild<KeyPressEdit *>(); }
    QPushButton *button(const char *name) const { return m_page->findChild<QPushButton *>(QLatin1String(name)); }

    // Owned by this class from init() to cleanup(), and null in between.
    SettingPage *m_page = nullptr;
};

void TestShortcutEditor::init()
{
    // The store is a singleton that outlives each test, so keys assigned by the previous one are
    // dropped before the page reads them.
    K::instance()->resetSettings();
    m_page = new SettingPage;
    m_page->resize(900, 600);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    // The capture is the key box's own line edit, which makes it editable.
    QVERIFY(keyList()->isEditable());
    // QCOMPARE needs both sides to have the same type, hence the cast to the base class.
    QCOMPARE(static_cast<QLineEdit *>(capture()), keyList()->lineEdit());
}

// Runs after a failed test as well, so a leftover toast cannot be counted by the next one.
void TestShortcutEditor::cleanup()
{
    closeToasts();
    delete m_page;
    m_page = nullptr;
}

void TestShortcutEditor::select(K::SettingKey key)
{
    auto *tree = m_page->findChild<QTreeWidget *>(QStringLiteral("shortcutsTree"));
    // Visits group headings and entries alike. The headings carry no key and are skipped by the
    // check below.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // The validity check comes first because missing data converts to 0, which could be
        // mistaken for the operation numbered 0.
        if ((*it)->data(0, 5001).isValid() && (*it)->data(0, 5001).toInt() == key) {
            tree->setCurrentItem(*it);
            return;
        }
    }
    // Marks the test as failed but returns only from this helper, so the calling test carries on
    // with its next line.
    QFAIL("operation not in the tree");
}

// Each row is one key event and the text it has to produce. A modifier by itself gives a text
// ending in "+", the half-finished form that must not be stored later on.
void TestShortcutEditor::captureText_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");

    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "Shift+";
    QTest::newRow("Shift+Right") << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "Shift+Right";
    QTest::newRow("Ctrl alone") << int(Qt::Key_Control) << Qt::KeyboardModifiers(Qt::ControlModifier) << "Ctrl+";
    QTest::newRow("plain key") << int(Qt::Key_T) << Qt::KeyboardModifiers() << "T";
    // The capture edit reports the keypad as a "Num+" prefix. Dropping it is left to the
    // conversions tested in textForms().
    QTest::newRow("keypad 1") << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "Num+1";
    QTest::newRow("Ctrl+Shift+T") << int(Qt::Key_T) << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)
                                  << "Ctrl+Shift+T";
}

void TestShortcutEditor::captureText()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    KeyPressEdit edit;
    QSignalSpy captured(&edit, &KeyPressEdit::keyPressText);
    // One press of the key itself, as the modifiers were already held.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    // Delivers the event directly and synchronously, so the edit needs neither a window nor the
    // focus.
    QApplication::sendEvent(&edit, &press);
    QCOMPARE(captured.count(), 1);
    QCOMPARE(captured.first().at(0).toString(), text);
    // The edit reports the text by signal and does not enter it itself. What it displays is up to
    // the receiver, which may refuse the sequence.
    QVERIFY(edit.text().isEmpty());
}

// "stored" is turned into the displayed form, and that form is turned back into "storedAgain". The
// two stored texts differ only where the keypad prefix is dropped.
void TestShortcutEditor::textForms_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("storedAgain");

    QTest::newRow("two sequences") << "Ctrl+T;T" << "Ctrl+T;T" << "Ctrl+T;T";
    // The prefix goes whatever its case and even in front of another modifier: "num+1" gives "1",
    // "Num+Ctrl+2" gives "Ctrl+2".
    QTest::newRow("keypad modifier dropped") << "num+1;Num+Ctrl+2" << "1;Ctrl+2" << "1;Ctrl+2";
    // Splits into an empty part, "Alt+," and another empty part. The comma is a key here, not a
    // separator, and the empty parts keep their semicolons.
    QTest::newRow("empty parts kept") << ";Alt+,;" << ";Alt+,;" << ";Alt+,;";
    QTest::newRow("empty") << "" << "" << "";
}

void TestShortcutEditor::textForms()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, storedAgain);
    QCOMPARE(ShortcutGroups::toNativeShortcutText(stored), shown);
    QCOMPARE(ShortcutGroups::toPortableShortcutText(shown), storedAgain);
}

// Builds the expected tree from the groups and the page's action table, and compares it with the
// real one as a flat list of lines. Order, headings, labels and key texts are thus checked
// together.
void TestShortcutEditor::treeListsTheCommandRowsInOrder()
{
    int all = 0;
    for (const ShortcutGroups::Group &group : ShortcutGroups::allGroups())
        all += group.entries.size();
    // A fixed total makes an entry lost from the groups show up. Adding or removing an entry means
    // changing this number.
    QCOMPARE(all, 82);

    QSet<int> present;
    // Entries whose key has no row in the action table are left out of the expected tree, so these
    // keys act as the filter below.
    for (const PageActionTable::Row &row : PageActionTable::allRows())
        present.insert(row.key);
    QStringList expected;
    for (const ShortcutGroups::Group &group : ShortcutGroups::allGroups()) {
        expected << QStringLiteral("# ") + m_page->tr(group.title);
        for (const ShortcutGroups::Entry &entry : group.entries)
            if (present.contains(entry.key))
                expected << m_page->tr(entry.label) + QLatin1Char('=')
                                + ShortcutGroups::toNativeShortcutText(K::instance()->setting(entry.key));
    }
    QStringList inTree;
    auto *tree = m_page->findChild<QTreeWidget *>(QStringLiteral("shortcutsTree"));
    // The iterator goes depth first, so each heading comes right before its entries, as in the
    // expected list. An item without a parent is a heading.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        inTree << ((*it)->parent() ? QString((*it)->text(0) + QLatin1Char('=') + (*it)->text(1))
                                   : QString(QStringLiteral("# ") + (*it)->text(0)));
    QCOMPARE(inTree, expected);
    // Every command row is offered, the visual line editor's among them.
    QVERIFY(inTree.contains(m_page->tr("Ass effect edit") + QLatin1Char('=')
                            + ShortcutGroups::toNativeShortcutText(K::instance()->setting(K::AssEffectEdit))));
    // Works from the other side: without the 4 headings, the tree has one line for each key of the
    // action table, less NameList and AssProperty where the table has them. A command row missing
    // from the groups would break the sum.
    QCOMPARE(inTree.size() - 4, present.size() - int(present.contains(K::NameList)) - int(present.contains(K::AssProperty)));
}

// In every row the edit shows "Ctrl+T" before the press. A free sequence takes its place, while a
// conflicting one leaves "Ctrl+T" there and raises a toast.
void TestShortcutEditor::capturesAgainstTheStore_data()
{
    QTest::addColumn<QString>("tagKeys");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("editShows");
    QTest::addColumn<QString>("toast"); // "sequence=label source" or empty

    const Qt::KeyboardModifiers none;
    QTest::newRow("Shift alone") << "Ctrl+T;T" << int(Qt::Key_Shift) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "Shift+" << QString();
    QTest::newRow("Shift+Right is the frame step's") << "Ctrl+T;T" << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "Ctrl+T" << "Shift+Right=ForwardOneFrame";
    QTest::newRow("Alt+Right is the frames step's") << "Ctrl+T;T" << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::AltModifier) << "Ctrl+T" << "Alt+Right=ForwardFrames";
    QTest::newRow("Meta+Right free") << "Ctrl+T;T" << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::MetaModifier) << "Meta+Right" << QString();
    // The keypad prefix that the edit reports is gone by the time the page shows the text.
    QTest::newRow("keypad 1 as 1") << "Ctrl+T;T" << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "1" << QString();
    // T is already the second sequence of the selected operation, yet it counts as a conflict,
    // because the edit shows the first one at that moment.
    QTest::newRow("own key T conflicts") << "Ctrl+T;T" << int(Qt::Key_T) << none << "Ctrl+T" << "T=Tag";
    QTest::newRow("Ctrl+Shift+T free") << "Ctrl+T;T" << int(Qt::Key_T)
                                      << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << "Ctrl+Shift+T" << QString();
}

void TestShortcutEditor::capturesAgainstTheStore()
{
    QFETCH(QString, tagKeys);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, editShows);
    QFETCH(QString, toast);

    // The cancel-tag default holds Ctrl+Shift+T; here it is free.
    K::instance()->setSetting(K::CancelTag, QStringLiteral("Y"));
    // Set before the selection, since selecting is what fills the key box from the store.
    K::instance()->setSetting(K::Tag, tagKeys);
    select(K::Tag);
    // "Ctrl+T;T" makes two entries, and the first of them appears in the edit.
    QCOMPARE(keyList()->count(), 2);
    QCOMPARE(capture()->text(), QStringLiteral("Ctrl+T"));
    capture()->setFocus();
    // With modifiers given, keyClick presses the modifier keys first. The edit therefore sees
    // "Shift+" before "Shift+Right", as it would from a real keyboard.
    QTest::keyClick(capture(), Qt::Key(key), modifiers);
    QCOMPARE(capture()->text(), editShows);
    const QStringList toasts = toastTexts();
    QCOMPARE(toasts.size(), toast.isEmpty() ? 0 : 1);
    // The column packs two values: "T=Tag" splits into the sequence "T" and the label "Tag". The
    // label is translated through the page before it is compared.
    if (!toast.isEmpty())
        QCOMPARE(toasts.first(), m_page->tr("KeyPress [%1] Conflict with [%2].")
                                     .arg(toast.section('=', 0, 0), m_page->tr(toast.section('=', 1).toLatin1().constData())));
}

// Two operations of different groups share Alt+Q while a third is selected. The one toast has to
// name StopVideo, not Redo.
void TestShortcutEditor::conflictToastNamesTheLastGroupsHit()
{
    K::instance()->setSetting(K::Redo, QStringLiteral("Alt+Q"));
    K::instance()->setSetting(K::StopVideo, QStringLiteral("Alt+Q"));
    select(K::Undo);
    QTest::keyClick(capture(), Qt::Key_Q, Qt::AltModifier);
    QCOMPARE(toastTexts(), QStringList{m_page->tr("KeyPress [%1] Conflict with [%2].").arg("Alt+Q", m_page->tr("StopVideo"))});
    // Cleared here so that the empty list expected further down speaks for the second press alone.
    closeToasts();

    // A sequence the edit already shows: neither a toast nor a change.
    K::instance()->setSetting(K::Tag, QStringLiteral("Ctrl+T;T"));
    select(K::Tag);
    // Entry 1 is "T", so the press below repeats what is shown. With "Ctrl+T" shown, the same
    // press would be a conflict.
    keyList()->setCurrentIndex(1);
    QCOMPARE(capture()->text(), QStringLiteral("T"));
    QTest::keyClick(capture(), Qt::Key_T);
    QCOMPARE(capture()->text(), QStringLiteral("T"));
    QVERIFY(toastTexts().isEmpty());
    // With no operation selected nothing is captured.
    m_page->findChild<QTreeWidget *>(QStringLiteral("shortcutsTree"))->clearSelection();
    // -1 stands for no operation. It has to be reported once the selection is cleared.
    QCOMPARE(m_page->currentShortcutKey(), -1);
}

// Takes one operation through assigning, removing and resetting, and checks the count of
// shortcutsApply after each step, so that a click that changes nothing does not announce a change.
void TestShortcutEditor::assignRemoveAndReset()
{
    QSignalSpy applied(m_page, &SettingPage::shortcutsApply);
    // Moves the cancel-tag operation off Ctrl+Shift+T, which would otherwise conflict with the
    // capture below.
    K::instance()->setSetting(K::CancelTag, QStringLiteral("Y"));
    K::instance()->setSetting(K::Tag, QStringLiteral("Ctrl+T;T"));
    select(K::Tag);

    // Assigning a sequence the list has writes nothing.
    keyList()->setCurrentIndex(0);
    QCOMPARE(capture()->text(), QStringLiteral("Ctrl+T"));
    button("assignButton")->click();
    QCOMPARE(applied.count(), 0);

    QTest::keyClick(capture(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    button("assignButton")->click();
    // The new sequence goes to the end of the list, and the existing ones keep their order.
    QCOMPARE(K::instance()->setting(K::Tag), QStringLiteral("Ctrl+T;T;Ctrl+Shift+T"));
    QCOMPARE(applied.count(), 1);
    auto *tree = m_page->findChild<QTreeWidget *>(QStringLiteral("shortcutsTree"));
    QCOMPARE(tree->currentItem()->text(1), QStringLiteral("Ctrl+T;T;Ctrl+Shift+T"));

    // A fresh capture that is not the current entry: remove restores the edit.
    keyList()->setCurrentIndex(1);
    // Alt+Y is captured but not assigned, so the key box still has "T" as its current entry while
    // the edit shows something else.
    QTest::keyClick(capture(), Qt::Key_Y, Qt::AltModifier);
    QCOMPARE(capture()->text(), QStringLiteral("Alt+Y"));
    button("removeButton")->click();
    QCOMPARE(capture()->text(), QStringLiteral("T"));
    QCOMPARE(applied.count(), 1);
    // The edit now agrees with the current entry, so this second click does remove "T" from the
    // store.
    button("removeButton")->click();
    QCOMPARE(K::instance()->setting(K::Tag), QStringLiteral("Ctrl+T;Ctrl+Shift+T"));
    QCOMPARE(applied.count(), 2);
    // Ctrl+Shift+T has moved up into the place of the removed entry and becomes the one shown.
    QCOMPARE(capture()->text(), QStringLiteral("Ctrl+Shift+T"));

    // Reset: every shortcut but the volume keys back to its default, once.
    K::instance()->setSetting(K::VolumeUp, QStringLiteral("Alt+U"));
    K::instance()->setSetting(K::Redo, QStringLiteral("Alt+R"));
    button("resetAllButton")->click();
    // Many keys are reset, but the signal comes once for all of them: the count goes from 2 to 3.
    QCOMPARE(applied.count(), 3);
    QCOMPARE(K::instance()->setting(K::Tag), K::instance()->defaultSetting(K::Tag));
    QCOMPARE(K::instance()->setting(K::Redo), K::instance()->defaultSetting(K::Redo));
    QCOMPARE(K::instance()->setting(K::VolumeUp), QStringLiteral("Alt+U"));
    QCOMPARE(tree->currentItem()->text(1), ShortcutGroups::toNativeShortcutText(K::instance()->defaultSetting(K::Tag)));
}

// A conflicting press that began with a modifier leaves no "Shift+" to
// assign; a modifier alone is refused; the success toast is the only one
// on screen after a conflict toast.
void TestShortcutEditor::halfCaptureIsNeverStored()
{
    // Stays at zero through both refused attempts below, and so tells a refusal from a write of
    // the same text.
    QSignalSpy applied(m_page, &SettingPage::shortcutsApply);
    K::instance()->setSetting(K::CancelTag, QStringLiteral("Y"));
    K::instance()->setSetting(K::Tag, QStringLiteral("Ctrl+T;T"));
    select(K::Tag);
    // The Shift press arrives first and the edit passes through "Shift+". The conflict on
    // Shift+Right then has to bring back the stored "Ctrl+T", not the half text.
    QTest::keyClick(capture(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(toastTexts().size(), 1);
    QCOMPARE(capture()->text(), QStringLiteral("Ctrl+T"));
    // Nothing is added, since the edit is back on a sequence that the list already has.
    button("assignButton")->click();
    QCOMPARE(K::instance()->setting(K::Tag), QStringLiteral("Ctrl+T;T"));

    QTest::keyClick(capture(), Qt::Key_Shift);
    QCOMPARE(capture()->text(), QStringLiteral("Shift+"));
    button("assignButton")->click();
    QCOMPARE(K::instance()->setting(K::Tag), QStringLiteral("Ctrl+T;T"));
    QCOMPARE(applied.count(), 0);
    // Comparing the whole list shows that the earlier conflict toast is gone when the new one
    // appears.
    QCOMPARE(toastTexts(), QStringList{m_page->tr("A shortcut needs a key besides Ctrl, Shift, Alt and Meta.")});

    // Raises another conflict toast on purpose, so that the success toast has an older one to
    // replace.
    QTest::keyClick(capture(), Qt::Key_Right, Qt::AltModifier);
    QTest::keyClick(capture(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    button("assignButton")->click();
    QCOMPARE(K::instance()->setting(K::Tag), QStringLiteral("Ctrl+T;T;Ctrl+Shift+T"));
    // Polls, because the older toast may need a moment to leave the screen.
    QTRY_COMPARE(toastTexts(), QStringList{m_page->tr("assign success")});

    // The last plus is the key itself here, so a text ending in "+" is not always incomplete.
    // "Ctrl+" and "Ctrl+Shift+" below end after a modifier and have no key.
    QVERIFY(KeyPressEdit::hasMainKey(QStringLiteral("Ctrl++")));
    QVERIFY(KeyPressEdit::hasMainKey(QStringLiteral("F5")));
    QVERIFY(!KeyPressEdit::hasMainKey(QStringLiteral("Ctrl+")));
    QVERIFY(!KeyPressEdit::hasMainKey(QStringLiteral("Ctrl+Shift+")));
    QVERIFY(!KeyPressEdit::hasMainKey(QString()));
}

// Checks the whole chain with real key events: a sequence removed on the settings page stops
// working on the editing page, and the newly assigned one runs the command on the selected line.
void TestShortcutEditor::newKeyRunsTheCommandOnThePage()
{
    // Refuses any dialog that opens along the way, which would otherwise block the test.
    ModalAnswerer answerer(ModalAnswerer::Refuse);
    K::instance()->setSetting(K::Tag, QStringLiteral("Ctrl+T"));
    SubtitleEditPage page;
    // This connection is the path by which the editing page learns of changed keys. The store
    // alone is not relied on.
    connect(m_page, &SettingPage::shortcutsApply, &page, &SubtitleEditPage::onShortcutsApplied);
    page.resize(1400, 860);
    page.show();
    // Shortcuts are matched only in the active window, so the page has to become active before
    // keys are sent to it.
    QApplication::setActiveWindow(&page);
    QVERIFY(QTest::qWaitForWindowActive(&page));
    SubCtx::SubtitleData data;
    data.type = SubCtx::Srt;
    for (int i = 0; i < 3; ++i) {
        SubCtx::SubtitleDialog line;
        // Lines of 900 ms with gaps of 100 ms: 0 to 900, 1000 to 1900 and 2000 to 2900.
        line.start = i * 1000;
        line.end = i * 1000 + 900;
        line.text.original = QStringLiteral("line %1").arg(i);
        data.dialogs << line;
    }
    // Gives the page a file name to work under. The lines themselves come from the data loaded
    // next.
    page.setCurrentSubtitleFile(QDir::temp().filePath(QStringLiteral("keys.srt")));
    page.table()->loadSubtitle(data);
    // Through the selection model: the key clicks of an earlier test may
    // leave Shift or Ctrl as the application's modifier state, which would
    // turn selectRow into an extension or a toggle.
    page.table()->selectionModel()->setCurrentIndex(page.table()->model()->index(1, 0),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    page.table()->setFocus();

    // On the settings page: Ctrl+T removed, Ctrl+Alt+Y assigned.
    select(K::Tag);
    // Ctrl+T was the only sequence, so the list is empty now and the next assignment stands alone,
    // without a leading semicolon.
    button("removeButton")->click();
    QTest::keyClick(capture(), Qt::Key_Y, Qt::ControlModifier | Qt::AltModifier);
    button("assignButton")->click();
    QCOMPARE(K::instance()->setting(K::Tag), QStringLiteral("Ctrl+Alt+Y"));

    // Activated again after the work on the settings page, so that the key presses below reach
    // this page's shortcuts.
    QApplication::setActiveWindow(&page);
    QVERIFY(QTest::qWaitForWindowActive(&page));
    page.table()->setFocus();
    // Created after the keys are changed, so it counts only commands run by the two sequences
    // below.
    QSignalSpy ran(page.actions(), &PageActionTable::triggered);
    QTest::keySequence(&page, QKeySequence(QStringLiteral("Ctrl+T")));
    QCOMPARE(ran.count(), 0);
    QCOMPARE(page.table()->subtitleModel()->tag(1), 0);
    // One shortcut object means that the old one was replaced and not kept beside the new.
    QCOMPARE(page.actions()->shortcutObjects(K::Tag).size(), 1);
    QTest::keySequence(&page, QKeySequence(QStringLiteral("Ctrl+Alt+Y")));
    QCOMPARE(ran.count(), 1);
    // Row 1 is the line selected above. Its tag was 0 after the old sequence and is set by the new
    // one.
    QVERIFY(page.table()->subtitleModel()->tag(1) != 0);
}

KESTRANE_PAGE_TEST_MAIN(TestShortcutEditor)
#include "tst_shortcuteditor.moc"
