// The cloud term bases of the editing page against the service's stand-in:
// loading, the status check, attaching and detaching, and the service's
// side of term changes.
#include "../PageTestMain.h"
#include "FakeService.h"
#include "WebPageScript.h"
#include "../ModalAnswerer.h"

#include "Core/GlobalSettings.h"
#include "SubtitleEditPage/LanguageTools/PageCloudTermBases.h"
#include "SubtitleEditPage/LanguageTools/PageTermBases.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "TermBase/ConflictTermsDialog.h"
#include "TermBase/TbxTermBaseParser.h"
#include "TermBase/TermBaseItemWidget.h"
#include "TermBase/TermBasesDialog.h"
#include "TermBase/TermConflictProcessDialog.h"
#include "TermBase/TermEditDialog.h"
#include "TextEdits/DialogTextEdit.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

namespace {

// The request that fetches terms. Counting it shows whether a step asked the service for terms or
// left it alone.
const QString kTerms = QStringLiteral("/pc/queryTermDetail");

// A term in the service's JSON form. The declension field joins the original and its plural with a
// line break, "court\ncourts" for "court". A card built from it lists "courts" alone, without
// repeating the original.
QJsonObject serviceTerm(int id, const QString &original, const QString &translation)
{
    return {{"termId", id}, {"originalText", original}, {"translateText", translation}, {"status", 1},
            {"declension", QString(original + QStringLiteral("\n") + original + QStringLiteral("s"))}};
}

// A term as typed by the user, with no id set. addTerm() later checks that the card's copy carries
// the id the service gave it.
TBCtx::Term enteredTerm(const QString &original, const QString &translation)
{
    TBCtx::Term term;
    term.original = original;
    term.translation = translation;
    return term;
}

// Writes terms as "original=translation" in list order. The overload below does the same for the
// service's JSON, so card and service can be compared with one expected list.
QStringList texts(const TermBaseItemWidget *card)
{
    QStringList all;
    for (const TBCtx::Term &term : card->termBase().termList())
        all << term.original + QStringLiteral("=") + term.translation;
    return all;
}

QStringList texts(const QJsonArray &serviceTerms)
{
    QStringList all;
    for (const QJsonValue &term : serviceTerms)
        all << term.toObject().value("originalText").toString() + QStringLiteral("=")
                   + term.toObject().value("translateText").toString();
    return all;
}

// A toast is a dialog window holding one label.
QStringList toastTexts()
{
    QStringList shown;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        // The single label tells a toast from the other dialogs, and hidden toasts are left out,
        // so closeToasts() is enough to start afresh.
        if (qobject_cast<QDialog *>(top) && top->isVisible() && top->findChildren<QLabel *>().size() == 1)
            shown << top->findChild<QLabel *>()->text();
    }
    // topLevelWidgets() promises no order. Sorted, the texts can be compared with a fixed list,
    // which must then be in sorted order too: "base 5" before "base 7".
    shown.sort();
    return shown;
}

// Hides toasts and doesn't delete them, as they aren't this function's to destroy. toastTexts()
// skips them from then on.
void closeToasts()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog *>(top) && top->findChildren<QLabel *>().size() == 1)
            top->hide();
    }
}

QStringList originals(const TermBaseItemWidget *card)
{
    QStringList texts;
    for (const TBCtx::Term &term : card->termBase().termList())
        texts << term.original;
    return texts;
}

} // namespace

// The service runs for the whole test run, while the page is rebuilt for each test. Request counts
// therefore carry over from one test to the next, and a test takes the count before a step and
// compares the difference.
class TestPageCloudTermBases : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadingSkipsPresentBasesAndKeepsOrder();
    void loadingWithEveryBasePresentSendsNothing();
    void takenOverTermsAreHighlighted();
    void removalDuringTakeOverKeepsTheCard();
    void statusAnswerReloadsNewerBases();
    void attachAndDetachSendTheWholeList();
    void attachedBasesReplaceTheWorkArea();
    void lateAttachedBasesOfAnEarlierTaskAreDropped();
    void addTerm_data();
    void addTerm();
    void modifyTerm_data();
    void modifyTerm();
    void failedRemovalReloadsTheBase();
    void cardClosedWhileAnswerPending();
    void addToTermLibrary_data();
    void addToTermLibrary();
    void listedConflictSettledOnTheConflictPage();

private:
    int requestsTo(const QString &path) const;
    // Null when the base has no card, which cardClosedWhileAnswerPending() uses as its check.
    TermBaseItemWidget *card(int baseId) const { return m_page->termBases()->findTermBaseItemWidgetByBaseId(baseId); }
    // Cards for the bases, terms taken over from the service.
    void loadBases(const QList<int> &ids);
    // "add to term library" as the user gives it: the line's original
    // "the verdict" with "verdict" selected, its translation "判决" selected,
    // the bases `ids` checked in the term dialog, OK pressed.
    void addSelectionToTermBases(const QList<int> &ids);
    ConflictTermsDialog *conflictList() const { return m_page->cloudTermBases()->conflictTermsDialog(); }

    // Declared before the page, so it is destroyed after it and the page never outlives the
    // service it talks to.
    FakeService m_service;
    QTemporaryDir m_data;
    std::unique_ptr<SubtitleEditPage> m_page;
    // Belongs to m_page and is good only as long as that page; init() fetches it again for each
    // new one.
    PageCloudTermBases *m_cloud = nullptr;
};

void TestPageCloudTermBases::initTestCase()
{
    QVERIFY(m_service.listen());
    // Both hosts lead to the fake service and the data folder to a temporary one, so nothing
    // leaves the machine or touches the user's own files. This is done before init() builds the
    // first page.
    GlobalSettings::instance()->setSetting(GlobalSettings::RequestHost, m_service.baseUrl());
    GlobalSettings::instance()->setSetting(GlobalSettings::MainHost, m_service.baseUrl());
    GlobalSettings::instance()->setSetting(GlobalSettings::UserDataPath, m_data.path());
    GlobalSettings::instance()->setLoginState();
}

void TestPageCloudTermBases::init()
{
    // The first and last names contain a slash, and the last also dots that would lead out of a
    // folder. loadingSkipsPresentBasesAndKeepsOrder() checks the file names made from them. The
    // time of 1000 is what the tests compare later modification times with.
    m_service.addTermBase(5, QStringLiteral("A/B"), QStringLiteral("en"), QStringLiteral("cn"), 1000);
    m_service.addTermBase(7, QStringLiteral("Law"), QStringLiteral("en"), QStringLiteral("cn"), 1000);
    m_service.addTermBase(9, QStringLiteral("../x"), QStringLiteral("jp"), QStringLiteral("cn"), 1000);
    m_service.setTermConflictType(0);
    m_page = std::make_unique<SubtitleEditPage>();
    m_cloud = m_page->cloudTermBases();
}

void TestPageCloudTermBases::cleanup()
{
    // Held answers are let go and faults cleared first, so that they don't reach into the next
    // test. The short wait lets late answers arrive while the page still exists; the page is
    // dropped last.
    m_service.releaseHeld(QStringLiteral("/pc/saveTerm"));
    m_service.setFault(QStringLiteral("/pc/saveTerm"), FakeFault::None);
    m_service.setFault(QStringLiteral("/pc/removeTerms"), FakeFault::None);
    m_service.setFault(QStringLiteral("/pc/queryTerm4Orig"), FakeFault::None);
    QTest::qWait(50);
    m_page.reset();
}

int TestPageCloudTermBases::requestsTo(const QString &path) const
{
    int count = 0;
    for (const FakeRequest &request : m_service.requests())
        count += request.path == path ? 1 : 0;
    // The sum covers all requests the service has on record, so the number means little without an
    // earlier count to compare it with.
    return count;
}

// Sets up cards without the load dialog: it adds a card per header, then passes headers and terms
// in the form of a service reply. The names here are "base 5" or "base 7", not the ones given to
// the service in init(), and these show up again in toasts and file names.
void TestPageCloudTermBases::loadBases(const QList<int> &ids)
{
    QJsonArray data;
    for (int id : ids) {
        QJsonObject header{{"baseId", id}, {"tname", QStringLiteral("base %1").arg(id)}, {"sourceLang", "en"},
                           {"targetLang", "cn"}, {"lastModifyTimeNum", 1000}};
        m_cloud->addCloudTermBase(header);
        data.append(QJsonObject{{"termBase", header}, {"terms", m_service.serviceTerms(id)}});
    }
    m_cloud->updateTermsForCloudTermBases(data);
    // Taking over the terms goes on after the call returns. Without this wait a test would start
    // on cards that are still empty.
    QTRY_VERIFY(!m_cloud->isTakingOverTerms());
}

void TestPageCloudTermBases::addSelectionToTermBases(const QList<int> &ids)
{
    SubCtx::SubtitleData data;
    data.type = SubCtx::Srt;
    SubCtx::SubtitleDialog line;
    line.start = 0;
    line.end = 2000;
    line.text.original = QStringLiteral("the verdict");
    line.text.translation = QString::fromUtf8("判决");
    data.dialogs << line;
    m_page->table()->loadSubtitle(data);
    m_page->table()->selectSingleRow(0);
    // Selects by setting the anchor at `from` and moving the cursor on with KeepAnchor. In "the
    // verdict", position 4 and length 7 give "verdict".
    const auto select = [](DialogTextEdit *edit, int from, int length) {
        QTextCursor cursor(edit->document());
        cursor.setPosition(from);
        cursor.setPosition(from + length, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    };
    // The edit follows the table's selection, possibly with a delay. Cursor positions set before
    // the text is there would lie outside the document.
    QTRY_COMPARE(m_page->originalDialogEdit()->toPlainText(), QStringLiteral("the verdict"));
    select(m_page->originalDialogEdit(), 4, 7);
    select(m_page->translationDialogEdit(), 0, 2);

    bool answered = false;
    // The click further down opens a modal dialog and doesn't return until it is closed. The
    // answer must come from a timer that fires inside the dialog's own event loop, so it is
    // started before the click.
    QTimer driver;
    connect(&driver, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<TermEditDialog *>(QApplication::activeModalWidget());
        // Ticks can come before the dialog is up or while it is closing after OK; both must do
        // nothing.
        if (!dialog || answered)
            return;
        answered = true;
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("termBaseList"));
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem *item = list->item(i);
            // All entries are set, checked or not, so the result doesn't depend on what the dialog
            // had checked beforehand.
            const bool wanted = ids.contains(item->data(TermEditDialog::TermBaseIdRole).toInt());
            item->setCheckState(wanted ? Qt::Checked : Qt::Unchecked);
        }
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
    });
    driver.start(20);
    auto *button = m_page->findChild<QPushButton *>(QStringLiteral("addToTermsButton"));
    QVERIFY(button->isEnabled());
    button->click();
    // Without this check a button that opens no dialog would go unnoticed here.
    QVERIFY(answered);
}

void TestPageCloudTermBases::loadingSkipsPresentBasesAndKeepsOrder()
{
    m_service.addServiceTerm(5, serviceTerm(501, QStringLiteral("court"), QStringLiteral("法院")));
    m_service.addServiceTerm(9, serviceTerm(901, QStringLiteral("judge"), QStringLiteral("法官")));
    // Base 7 already has its card before the dialog opens, so of the three bases chosen below two
    // are left to fetch.
    loadBases({7});
    ModalAnswerer answerer(ModalAnswerer::Accept);
    // The answerer would otherwise accept the dialog at once. It is left to the single shot below,
    // which has to be queued before the button's slot opens the dialog.
    answerer.leaveAlone("TermBasesDialog");
    QTimer::singleShot(0, this, [this] {
        auto *dialog = m_page->findChild<TermBasesDialog *>();
        QVERIFY(dialog);
        auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("termBasesTable"));
        // The list comes from the service after the dialog has opened, so its rows must be waited
        // for before all are selected.
        QTRY_COMPARE(table->rowCount(), 3);
        dialog->findChild<QCheckBox *>(QStringLiteral("selectAllCheck"))->click();
        QCOMPARE(dialog->selectedTermBaseIds(), (QList<int>{5, 7, 9}));
        dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    });
    const int before = requestsTo(kTerms);
    m_cloud->on_loadCloudTermBasesButton_clicked();
    QTRY_COMPARE(m_page->termBases()->termBaseCount(), 3);
    QTRY_VERIFY(!m_cloud->isTakingOverTerms());
    // One request covers both missing bases, not one request for each.
    QCOMPARE(requestsTo(kTerms), before + 1);
    QJsonArray asked;
    // Later matches overwrite earlier ones, so after the loop `asked` holds the ids of the most
    // recent request.
    for (const FakeRequest &request : m_service.requests())
        if (request.path == kTerms)
            asked = QJsonDocument::fromJson(request.body).object().value("baseIds").toArray();
    QCOMPARE(asked, (QJsonArray{5, 9}));
    // The card that was there keeps its place, and the new ones follow in the order of the dialog.
    // The last of them becomes the current one.
    QCOMPARE(m_cloud->cloudTermBaseIds(), (QList<int>{7, 5, 9}));
    QCOMPARE(m_page->termBases()->currentTermBaseItemWidget(), card(9));
    QCOMPARE(card(9)->lastModifiedTime(), qint64(1000));
    QCOMPARE(card(9)->termBase().originalLanguage, Common::Japanese);
    // The copies are written inside "term_base" under safe names.
    const QString folder = QDir(m_data.path()).filePath(QStringLiteral("term_base"));
    // The id stands in front and slashes become underscores: "A/B" of base 5 gives "5_A_B.tbx",
    // and "../x" stays inside the folder as "9_.._x.tbx". Base 7 carries the name that loadBases()
    // gave it.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             (QStringList{"5_A_B.tbx", "7_base 7.tbx", "9_.._x.tbx"}));
    TbxTermBaseParser reader;
    TBCtx::TermBase copy;
    // The file is read back with the parser, which shows that the terms reached the disk and not
    // just the card.
    QVERIFY(reader.parse(QDir(folder).filePath(QStringLiteral("5_A_B.tbx")), copy));
    QCOMPARE(copy.termList().value(0).translation, QStringLiteral("法院"));
    QCOMPARE(card(5)->termBase().termList().value(0).declension, QStringList{"courts"});
}

void TestPageCloudTermBases::loadingWithEveryBasePresentSendsNothing()
{
    loadBases({5, 7, 9});
    ModalAnswerer answerer(ModalAnswerer::Accept);
    answerer.leaveAlone("TermBasesDialog");
    QTimer::singleShot(0, this, [this] {
        auto *dialog = m_page->findChild<TermBasesDialog *>();
        QTRY_COMPARE(dialog->findChild<QTableWidget *>(QStringLiteral("termBasesTable"))->rowCount(), 3);
        dialog->findChild<QCheckBox *>(QStringLiteral("selectAllCheck"))->click();
        dialog->accept();
    });
    const int before = requestsTo(kTerms);
    m_cloud->on_loadCloudTermBasesButton_clicked();
    // There is no signal for a request that isn't sent, so the test gives a wrong one time to
    // arrive before it compares the counts.
    QTest::qWait(200);
    QCOMPARE(requestsTo(kTerms), before);
    QCOMPARE(m_page->termBases()->termBaseCount(), 3);
}

void TestPageCloudTermBases::takenOverTermsAreHighlighted()
{
    m_service.addServiceTerm(5, serviceTerm(501, QStringLiteral("court"), QStringLiteral("法院")));
    loadBases({5, 7});
    const auto keywords = [this]() {
        // Joins the keywords of all conditions, so the check doesn't depend on how they are
        // grouped.
        QStringList all;
        for (const HighlightHelper::HighlightCondition &condition : m_page->table()->highlightConditions())
            all += condition.keywords;
        return all;
    };
    // The term of base 5 gives its original, its declined form and its translation. Base 7 is
    // empty and adds nothing.
    QCOMPARE(keywords(), (QStringList{"court", "courts", "法院"}));
    // A reply that empties the base takes its marks away.
    m_cloud->updateTermsForCloudTermBases(QJsonArray{QJsonObject{
        {"termBase", QJsonObject{{"baseId", 5}, {"lastModifyTimeNum", 2000}}}, {"terms", QJsonArray()}}});
    // The new terms are taken over after the call returns, so the marks disappear a little later.
    QTRY_COMPARE(keywords(), QStringList());
}

void TestPageCloudTermBases::removalDuringTakeOverKeepsTheCard()
{
    m_service.addServiceTerm(7, serviceTerm(701, QStringLiteral("fine"), QStringLiteral("罚款")));
    m_service.addServiceTerm(7, serviceTerm(702, QStringLiteral("fee"), QStringLiteral("费用")));
    loadBases({7});
    QCOMPARE(originals(card(7)), (QStringList{"fine", "fee"}));
    // A reply still holding "fee" is being read when the user removes it.
    m_cloud->updateTermsForCloudTermBases(QJsonArray{QJsonObject{
        {"termBase", QJsonObject{{"baseId", 7}, {"lastModifyTimeNum", 1000}}}, {"terms", m_service.serviceTerms(7)}}});
    // The user's removal lands while the old reply is still being taken over. That reply must not
    // bring term 702 back, neither on the card nor in the file read below.
    card(7)->termBase().removeTerm(702);
    m_cloud->removeTerms(7, {702});
    QTRY_VERIFY(!m_cloud->isTakingOverTerms());
    QCOMPARE(originals(card(7)), QStringList{"fine"});
    TbxTermBaseParser reader;
    TBCtx::TermBase copy;
    QVERIFY(reader.parse(card(7)->localFile(), copy));
    QCOMPARE(copy.termList().size(), 1);
    QCOMPARE(copy.termList().value(0).original, QStringLiteral("fine"));
    QTRY_COMPARE(m_service.serviceTerms(7).size(), 1);
}

void TestPageCloudTermBases::statusAnswerReloadsNewerBases()
{
    loadBases({5, 7});
    // Added after loading, so the card doesn't know this term. Its appearance on the card is the
    // proof that base 7 was fetched again.
    m_service.addServiceTerm(7, serviceTerm(701, QStringLiteral("fine"), QStringLiteral("罚款")));
    const int before = requestsTo(kTerms);
    // Nothing newer: nothing asked.
    m_cloud->onTermBasesStatusResponsed({{5, 1000}, {7, 999}});
    QTest::qWait(200);
    QCOMPARE(requestsTo(kTerms), before);
    m_cloud->onTermBasesStatusResponsed({{5, 1000}, {7, 2000}});
    QTRY_COMPARE(originals(card(7)), QStringList{"fine"});
    QCOMPARE(requestsTo(kTerms), before + 1);
}

void TestPageCloudTermBases::attachAndDetachSendTheWholeList()
{
    loadBases({5, 9});
    m_page->setOnlineTask(33, false, true);
    m_cloud->setAttachedTermBaseIds({5});
    // Fills a menu as a right click on the card would and triggers its last entry. The expected
    // text also shows that the entry depends on whether the base is attached at that moment.
    const auto choose = [this](int baseId, const QString &entry) {
        QMenu menu;
        m_cloud->extendContextMenu(&menu, baseId);
        QStringList texts;
        for (QAction *action : menu.actions())
            texts << action->text();
        QCOMPARE(texts, (QStringList{"Refresh term base", entry}));
        menu.actions().constLast()->trigger();
    };
    choose(9, QStringLiteral("Attach term base"));
    // The service gets the full list with each change: {5} becomes {5, 9} when 9 is attached, and
    // {9} once 5 is detached.
    QTRY_COMPARE(m_service.attachedTermBases(33), (QList<int>{5, 9}));
    choose(5, QStringLiteral("Detach term base"));
    QTRY_COMPARE(m_service.attachedTermBases(33), (QList<int>{9}));
    QCOMPARE(m_cloud->attachedTermBaseIds(), (QList<int>{9}));

    // Without an open task only the refresh is offered.
    m_page->setOnlineTask(-1, false, false);
    QMenu menu;
    m_cloud->extendContextMenu(&menu, 9);
    QCOMPARE(menu.actions().size(), 1);
}

void TestPageCloudTermBases::attachedBasesReplaceTheWorkArea()
{
    loadBases({7});
    m_service.setAttachedTermBases(44, {9, 5});
    m_page->setOnlineTask(44, false, true);
    m_cloud->loadAttachedTermBasesOfTask();
    // The card of base 7 is gone, and the order is that of the task, 9 before 5, not that of the
    // ids.
    QTRY_COMPARE(m_cloud->cloudTermBaseIds(), (QList<int>{9, 5}));
    QCOMPARE(m_cloud->attachedTermBaseIds(), (QList<int>{9, 5}));
    QTRY_COMPARE(card(5)->lastModifiedTime(), qint64(1000));

    // A task without attached bases empties the area and asks for no terms.
    const int before = requestsTo(kTerms);
    m_page->setOnlineTask(45, false, true);
    m_cloud->loadAttachedTermBasesOfTask();
    QTRY_COMPARE(m_page->termBases()->termBaseCount(), 0);
    // Waits for a request that must not come; an empty area alone wouldn't show that none was
    // sent.
    QTest::qWait(100);
    QCOMPARE(requestsTo(kTerms), before);
}

void TestPageCloudTermBases::lateAttachedBasesOfAnEarlierTaskAreDropped()
{
    const QString attached = QStringLiteral("/pc/queryTaskRefTermBases");
    m_service.setAttachedTermBases(44, {9, 5});
    m_service.setAttachedTermBases(45, {7});
    const int before = requestsTo(attached);
    // Holds back just the next request, the one for task 44. The one for task 45 after it is
    // answered at once, so the two answers arrive in the wrong order.
    m_service.setFaultAt(attached, before + 1, FakeFault::Held);
    m_page->setOnlineTask(44, false, true);
    m_cloud->loadAttachedTermBasesOfTask();
    // The request of task 44 must have reached the service before the task changes, or the held
    // answer could be the one for task 45.
    QTRY_COMPARE(requestsTo(attached), before + 1);
    m_page->setOnlineTask(45, false, true);
    m_cloud->loadAttachedTermBasesOfTask();
    QTRY_COMPARE(m_cloud->cloudTermBaseIds(), (QList<int>{7}));
    QTRY_COMPARE(card(7)->lastModifiedTime(), qint64(1000));
    // The spy is set up before the answer is released, so its signal can't be missed. Once it has
    // come, a short wait gives the page time to handle the late answer, which must change neither
    // the cards nor the attached list.
    QSignalSpy replied(&m_service, &FakeService::replied);
    m_service.releaseHeld(attached);
    QTRY_VERIFY(replied.contains(QVariantList{attached}));
    QTest::qWait(100);
    QCOMPARE(m_cloud->cloudTermBaseIds(), (QList<int>{7}));
    QCOMPARE(m_cloud->attachedTermBaseIds(), (QList<int>{7}));
}

void TestPageCloudTermBases::addTerm_data()
{
    // "conflictType" is what the service answers to the check made before storing. Of the four
    // rows only type 3 stores the term, and only type 2 reports a conflict. A known term and a
    // failed check both leave everything as it was.
    QTest::addColumn<int>("conflictType");
    QTest::addColumn<bool>("checkFails");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("conflict");

    QTest::newRow("new term (3)") << 3 << false << true << false;
    QTest::newRow("already there (1)") << 1 << false << false << false;
    QTest::newRow("conflict (2)") << 2 << false << false << true;
    QTest::newRow("check fails") << 0 << true << false << false;
}

void TestPageCloudTermBases::addTerm()
{
    QFETCH(int, conflictType);
    QFETCH(bool, checkFails);
    QFETCH(bool, stored);
    QFETCH(bool, conflict);

    loadBases({7});
    m_service.setTermConflictType(conflictType);
    if (checkFails)
        m_service.setFault(QStringLiteral("/pc/queryTerm4Orig"), FakeFault::ServerError);
    QSignalSpy conflicts(m_cloud, &PageCloudTermBases::termConflictFound);
    // The conflict page opens for a conflict; the user closes it.
    ModalAnswerer answerer(ModalAnswerer::Refuse);
    const int before = requestsTo(QStringLiteral("/pc/queryTerm4Orig"));
    m_cloud->addTerm(7, enteredTerm(QStringLiteral("verdict"), QStringLiteral("判决")));
    // Waits until the check has been sent, then for a fixed time. Three of the four rows store
    // nothing, so there is no result to wait for.
    QTRY_COMPARE(requestsTo(QStringLiteral("/pc/queryTerm4Orig")), before + 1);
    QTest::qWait(300);
    QCOMPARE(originals(card(7)), stored ? QStringList{"verdict"} : QStringList());
    QCOMPARE(m_service.serviceTerms(7).size(), stored ? 1 : 0);
    QCOMPARE(conflicts.count(), conflict ? 1 : 0);
    // The answerer lists the dialogs it refused, so this also shows that no dialog opens in the
    // rows without a conflict.
    QCOMPARE(answerer.answered(), conflict ? QStringList{"TermConflictProcessDialog"} : QStringList());
    if (stored) {
        const TBCtx::Term term = card(7)->termBase().termList().first();
        // The term was entered without an id, so the card must take the id from the service's
        // answer. Later changes and removals name the term by it.
        QCOMPARE(term.id, m_service.serviceTerms(7).at(0).toObject().value("termId").toInt());
        // The card takes over the service's new time as well. With the old one, the next status
        // answer would make it fetch a change it made itself.
        QCOMPARE(card(7)->lastModifiedTime(), m_service.termBaseTime(7));
        TbxTermBaseParser reader;
        TBCtx::TermBase copy;
        QVERIFY(reader.parse(card(7)->localFile(), copy));
        QCOMPARE(copy.termList().value(0).original, QStringLiteral("verdict"));
    }
}

void TestPageCloudTermBases::modifyTerm_data()
{
    QTest::addColumn<bool>("clash");
    QTest::addColumn<bool>("storeFails");
    // The translation that both the card and the service must hold at the end. Unless the change
    // goes through, that is the old one on both sides.
    QTest::addColumn<QString>("translation");

    QTest::newRow("changed") << false << false << "新译";
    QTest::newRow("clashes with another term") << true << false << "旧译";
    QTest::newRow("store fails") << false << true << "旧译";
}

void TestPageCloudTermBases::modifyTerm()
{
    QFETCH(bool, clash);
    QFETCH(bool, storeFails);
    QFETCH(QString, translation);

    m_service.addServiceTerm(7, serviceTerm(701, QStringLiteral("fine"), QStringLiteral("旧译")));
    m_service.addServiceTerm(7, serviceTerm(702, QStringLiteral("fee"), QStringLiteral("费用")));
    loadBases({7});
    if (storeFails)
        m_service.setFault(QStringLiteral("/pc/saveTerm"), FakeFault::ServerError);
    QSignalSpy conflicts(m_cloud, &PageCloudTermBases::termConflictFound);
    ModalAnswerer answerer(ModalAnswerer::Refuse);
    TBCtx::Term edited;
    // Fills a copy, so the edits below don't reach the card by themselves. The card changes only
    // if modifyTerm() puts them there.
    card(7)->termBase().term(701, edited);
    edited.translation = QStringLiteral("新译");
    // Renames term 701 to the original that term 702 already has.
    if (clash)
        edited.original = QStringLiteral("fee");
    m_cloud->modifyTerm(7, 701, edited);
    QTest::qWait(400);
    TBCtx::Term held;
    QVERIFY(card(7)->termBase().term(701, held));
    QCOMPARE(held.translation, translation);
    // Position 0 is term 701, because it was added first.
    QCOMPARE(m_service.serviceTerms(7).at(0).toObject().value("translateText").toString(), translation);
    QCOMPARE(conflicts.count(), clash ? 1 : 0);
}

void TestPageCloudTermBases::failedRemovalReloadsTheBase()
{
    m_service.addServiceTerm(7, serviceTerm(701, QStringLiteral("fine"), QStringLiteral("罚款")));
    m_service.addServiceTerm(7, serviceTerm(702, QStringLiteral("fee"), QStringLiteral("费用")));
    loadBases({7});
    // Removed here first, as the table does; then the service refuses.
    card(7)->termBase().removeTerm(701);
    m_service.setFault(QStringLiteral("/pc/removeTerms"), FakeFault::ServerError);
    m_cloud->removeTerms(7, {701});
    // Fetching the base again brings "fine" back, in its old place before "fee". The card then
    // shows what the service still holds.
    QTRY_COMPARE(originals(card(7)), (QStringList{"fine", "fee"}));

    m_service.setFault(QStringLiteral("/pc/removeTerms"), FakeFault::None);
    card(7)->termBase().removeTerm(702);
    m_cloud->removeTerms(7, {702});
    QTRY_COMPARE(m_service.serviceTerms(7).size(), 1);
    // After a removal that works, the card's time catches up with the service's, as it does after
    // an addition.
    QTRY_COMPARE(card(7)->lastModifiedTime(), m_service.termBaseTime(7));
    QCOMPARE(originals(card(7)), QStringList{"fine"});
}

void TestPageCloudTermBases::cardClosedWhileAnswerPending()
{
    loadBases({5, 7});
    m_service.setTermConflictType(3);
    m_service.setFault(QStringLiteral("/pc/saveTerm"), FakeFault::Held);
    m_cloud->addTerm(7, enteredTerm(QStringLiteral("verdict"), QStringLiteral("判决")));
    // The term has passed the conflict check and its storing is under way. Closing the card
    // earlier would test a different moment.
    QTRY_COMPARE(m_service.heldCount(QStringLiteral("/pc/saveTerm")), 1);
    m_page->termBases()->closeTermBase(7);
    m_service.releaseHeld(QStringLiteral("/pc/saveTerm"));
    QTest::qWait(200);
    QVERIFY(!card(7));
    // The late answer must not bring the closed card back, nor put the term into the base that is
    // still open.
    QCOMPARE(originals(card(5)), QStringList());
}

void TestPageCloudTermBases::addToTermLibrary_data()
{
    // The service's base 7 may already hold "verdict"; base 5 never does.
    QTest::addColumn<QString>("heldIn7"); // translation held, empty: none
    QTest::addColumn<QString>("fault");   // path that answers 500, empty: none
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<QStringList>("after5");
    QTest::addColumn<QStringList>("after7");
    QTest::addColumn<int>("listed");

    const QString added = QStringLiteral("[%1] : Add term successfully");
    const QString failed = QStringLiteral("[%1] : Add term failed");
    const QStringList none;
    const QStringList entered{QString::fromUtf8("verdict=判决")};
    QTest::newRow("new in both")
        << QString() << QString() << QStringList{added.arg("base 5"), added.arg("base 7")} << entered << entered << 0;
    // Base 5 takes the term and reports it. Base 7 keeps its own translation, shows no toast and
    // gets one row in the conflict list.
    QTest::newRow("conflicts with another translation")
        << QString::fromUtf8("裁决") << QString() << QStringList{added.arg("base 5")} << entered
        << QStringList{QString::fromUtf8("verdict=裁决")} << 1;
    // Finding the same term there counts as success for the user, but it isn't stored twice: base
    // 7 still ends with one entry.
    QTest::newRow("the same term already there")
        << QString::fromUtf8("判决") << QString() << QStringList{added.arg("base 5"), added.arg("base 7")} << entered
        << entered << 0;
    QTest::newRow("conflict check fails") << QString() << QStringLiteral("/pc/queryTerm4Orig")
                                          << QStringList{failed.arg("base 5"), failed.arg("base 7")} << none << none
                                          << 0;
    // The check succeeds here and the storing after it fails. For the user the outcome is the same
    // as a failed check: a failure toast for each base and no term on either card.
    QTest::newRow("storing fails") << QString() << QStringLiteral("/pc/saveTerm")
                                   << QStringList{failed.arg("base 5"), failed.arg("base 7")} << none << none << 0;
}

void TestPageCloudTermBases::addToTermLibrary()
{
    QFETCH(QString, heldIn7);
    QFETCH(QString, fault);
    QFETCH(QStringList, toasts);
    QFETCH(QStringList, after5);
    QFETCH(QStringList, after7);
    QFETCH(int, listed);

    if (!heldIn7.isEmpty())
        m_service.addServiceTerm(7, serviceTerm(701, QStringLiteral("verdict"), heldIn7));
    loadBases({5, 7});
    // A local base beside them keeps its own "verdict" and takes the new one too.
    TBCtx::TermBase local;
    local.name = QStringLiteral("mine");
    TBCtx::Term own = enteredTerm(QStringLiteral("verdict"), QString::fromUtf8("审判"));
    local.addTerm(own);
    const QString localFile = QDir(m_data.path()).filePath(QStringLiteral("mine.tbx"));
    TermBaseItemWidget *localCard = m_page->termBases()->addTermBaseToWorkArea(local, TermBaseItemWidget::Local, localFile);
    // A conflict left from an earlier addition goes with the new one.
    conflictList()->appendTerm(5, QStringLiteral("base 5"), enteredTerm(QStringLiteral("old"), QStringLiteral("旧")));
    if (!fault.isEmpty())
        m_service.setFault(fault, FakeFault::ServerError);
    closeToasts();
    const QStringList before7 = texts(m_service.serviceTerms(7));

    // The local base is chosen by its localId, next to the service's base ids. It raises no toast
    // of its own, as the expected lists name only bases 5 and 7.
    addSelectionToTermBases({5, 7, local.localId});
    QTRY_COMPARE(toastTexts(), toasts);
    // The toasts have come, but the wait also catches changes that arrive after them.
    QTest::qWait(200);
    QCOMPARE(texts(card(5)), after5);
    QCOMPARE(texts(card(7)), after7);
    // What the service holds is what the card shows, unless the check was
    // all that failed.
    QCOMPARE(texts(m_service.serviceTerms(5)), after5);
    QCOMPARE(texts(m_service.serviceTerms(7)), after7.isEmpty() ? before7 : after7);
    // A local base isn't checked for conflicts: both translations of "verdict" stay, the older one
    // first.
    QCOMPARE(texts(localCard), (QStringList{QString::fromUtf8("verdict=审判"), QString::fromUtf8("verdict=判决")}));
    // A local base is written in the thread pool.
    QTRY_VERIFY(!m_page->termBases()->isBusy());
    TbxTermBaseParser reader;
    TBCtx::TermBase copy;
    QVERIFY(reader.parse(localFile, copy));
    QCOMPARE(copy.termList().size(), 2);

    // The "old" row added above must be gone in all cases, which is why 0 is expected when nothing
    // conflicts.
    QCOMPARE(conflictList()->rowCount(), listed);
    QCOMPARE(conflictList()->isVisible(), listed > 0);
    if (listed > 0) {
        auto *table = conflictList()->findChild<QTableWidget *>(QStringLiteral("conflictTermsTable"));
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("base 7"));
        QCOMPARE(table->item(0, 0)->data(ConflictTermsDialog::TermBaseIdRole).toInt(), 7);
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("verdict"));
        // The list shows the translation just entered and not the one base 7 holds, since the
        // entered one is what still has to be settled.
        QCOMPARE(table->item(0, 2)->text(), QString::fromUtf8("判决"));
    }
    closeToasts();
    conflictList()->hide();
}

void TestPageCloudTermBases::listedConflictSettledOnTheConflictPage()
{
    m_service.addServiceTerm(7, serviceTerm(701, QStringLiteral("verdict"), QString::fromUtf8("裁决")));
    m_service.addServiceTerm(5, serviceTerm(501, QStringLiteral("verdict"), QString::fromUtf8("裁定")));
    loadBases({5, 7});
    addSelectionToTermBases({5, 7});
    QTRY_COMPARE(conflictList()->rowCount(), 2);
    closeToasts();

    // "Process" on the second row opens the conflict page with its term; the
    // page settles it as the user chose there.
    auto *table = conflictList()->findChild<QTableWidget *>(QStringLiteral("conflictTermsTable"));
    // The two answers may arrive in either order, so the row of base 7 is looked up. With two
    // rows, it is 1 if it isn't 0.
    const int row7 = table->item(0, 0)->data(ConflictTermsDialog::TermBaseIdRole).toInt() == 7 ? 0 : 1;
    table->setCurrentCell(row7, 0);
    bool settled = false;
    // The page's answers wait in a nested loop, where this timer fires again.
    bool busy = false;
    QTimer driver;
    connect(&driver, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<TermConflictProcessDialog *>(QApplication::activeModalWidget());
        if (!dialog || settled || busy)
            return;
        QWebEnginePage *page = dialog->findChild<QWebEngineView *>()->page();
        busy = true;
        // The page loads by itself after the dialog has opened. Until its bridge exists and it has
        // received the term, the tick gives up and the next one asks again.
        const QVariant ready = evaluate(page, QStringLiteral("!!window.bridge && received.length > 0"));
        busy = false;
        if (!ready.toBool())
            return;
        // Set before the calls below, because they wait in nested loops too and a tick during them
        // must not start a second round.
        settled = true;
        QCOMPARE(evaluate(page, QStringLiteral("parsed.baseId")).toInt(), 7);
        QCOMPARE(evaluate(page, QStringLiteral("parsed.transText")).toString(), QString::fromUtf8("判决"));
        evaluate(page, QStringLiteral("document.getElementById('settle').click(); true"));
    });
    driver.start(100);
    // A page that never answers fails the test instead of hanging it.
    QTimer::singleShot(60000, this, [] {
        if (auto *dialog = qobject_cast<TermConflictProcessDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    // Returns once the conflict page is closed, so `settled` can be checked straight after it.
    QTest::mouseClick(conflictList()->findChild<QPushButton *>(QStringLiteral("processButton")), Qt::LeftButton);
    QVERIFY(settled);
    // The settled row goes, the other stays; base 7 comes again from the
    // service, which now holds the term as settled.
    QTRY_COMPARE(conflictList()->rowCount(), 1);
    QCOMPARE(table->item(0, 0)->data(ConflictTermsDialog::TermBaseIdRole).toInt(), 5);
    QTRY_COMPARE(texts(card(7)), QStringList{QString::fromUtf8("verdict=判决")});
    // Settling one conflict leaves the other base alone: base 5 keeps its own translation, and its
    // row stays in the list.
    QCOMPARE(texts(card(5)), QStringList{QString::fromUtf8("verdict=裁定")});
    conflictList()->hide();
}

KESTRANE_PAGE_TEST_MAIN(TestPageCloudTermBases)
#include "tst_pagecloudtermbases.moc"
