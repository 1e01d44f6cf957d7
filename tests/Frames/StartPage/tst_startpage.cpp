/*
 * Runs the start page against a FakeService and checks its navigation, its task, notice, tutorial
 * and project lists, and the signals it sends when an entry is clicked. Each test gets a new,
 * visible page, logged out, with the three routes answering empty lists; it then sets its own
 * replies before choosing a navigation entry. Requests go out over HTTP and come back through the
 * event loop, so the tests wait for the request log to grow or for replied, then pause briefly for
 * the page to catch up. Recent projects come from the storage of the shared settings and need no
 * request.
 */
#include "StartPage/StartPageDialog.h"
#include "FakeService.h"
#include "StartPageTestSupport.h"

#include "Core/GlobalSettings.h"
#include "Core/LocalStorage.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

using K = GlobalSettings;

namespace {

QJsonObject task(const QString &title, int taskId, int transType)
{
    return {{"title", title}, {"taskId", taskId}, {"transType", transType}};
}

// Wraps the entries as the task and notice routes send them, in an object under "list". The
// tutorial route sends a bare array and does not use this.
QJsonObject listData(const QJsonArray &list)
{
    return {{"list", list}};
}

// The texts in row order, so that one comparison checks number, content and order.
QStringList texts(QListWidget *list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result << list->item(row)->text();
    return result;
}

} // namespace

class TestStartPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layoutFollowsLogin();
    void taskPagesSendTheirFields();
    void onlyVideoTasksOpen();
    void noNextPageKeepsPageAndList();
    void tutorialsAndTheirAddresses();
    void noticesOpenOnlyWebPages();
    void faultsLeaveTheListsAsTheyWere_data();
    void faultsLeaveTheListsAsTheyWere();
    void replyAfterTheWindowIsGone();
    void recentProjectsNewestFirst();
    void checkBoxFollowsTheSetting();

private:
    // Widgets are found by object name, so renaming one in the page means changing the name here
    // too.
    QListWidget *list(const char *name) const { return m_page->findChild<QListWidget *>(QLatin1String(name)); }
    QPushButton *button(const char *name) const { return m_page->findChild<QPushButton *>(QLatin1String(name)); }
    // Chooses a navigation entry by its text and waits for `path` to be
    // answered (none when empty).
    void choose(const QString &entry, const QString &path);
    bool waitForReply(int before);
    int requestsTo(const QString &path) const;

    FakeService m_service;
    // Created in init() and deleted in cleanup(); a test may replace it, as long as it leaves
    // either a live page or null here.
    StartPageDialog *m_page = nullptr;
};

void TestStartPage::initTestCase()
{
    QVERIFY(m_service.listen());
    // The storage that the project tests write to exists only after init(), hence the check right
    // after it.
    K::instance()->init();
    QVERIFY(K::instance()->storage());
    // From here on the page's requests reach the local service. MainHost is the start of the
    // built-in tutorial addresses, which one test checks.
    K::instance()->setSetting(K::RequestHost, m_service.baseUrl());
    K::instance()->setSetting(K::MainHost, QStringLiteral("https://www.example.com"));
}

// Runs before every test and every data row. Faults and replies are reset here, so those left by
// the test before, even one that stopped halfway, do not reach the next.
void TestStartPage::init()
{
    for (const char *path : {"/pc/queryMineTaskList", "/mainpage/queryTechInfo", "/mainpage/queryNotice"}) {
        m_service.setFault(QLatin1String(path), FakeFault::None);
        // The empty reply has to keep the shape of its route: a bare array for the tutorials, an
        // object with an empty list for the other two.
        m_service.setRouteReply(QLatin1String(path), 200,
                                qstrcmp(path, "/mainpage/queryTechInfo") == 0 ? QJsonValue(QJsonArray())
                                                                              : QJsonValue(listData({})));
    }
    // Comes before the page is built, so that the page starts from a logged-out state.
    K::instance()->setLogoutState();
    m_page = new StartPageDialog;
    m_page->show();
    // Clicks by position and isVisible() need a window that is really shown.
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
}

void TestStartPage::cleanup()
{
    delete m_page;
    m_page = nullptr;
}

// Counts over the whole run, as the log is not cleared between tests; compare two counts instead
// of expecting a fixed number.
int TestStartPage::requestsTo(const QString &path) const
{
    int count = 0;
    for (const FakeRequest &request : m_service.requests())
        count += request.path == path ? 1 : 0;
    return count;
}

bool TestStartPage::waitForReply(int before)
{
    QSignalSpy replied(&m_service, &FakeService::replied);
    if (m_service.requests().size() == before && !replied.wait(30000))
        return false;
    if (replied.isEmpty() && !replied.wait(30000))
        return false;
    QTest::qWait(100);
    return true;
}

void TestStartPage::choose(const QString &entry, const QString &path)
{
    QListWidget *navigation = list("listWidget");
    // Taken before the entry is chosen, because choosing it is what sends the request.
    const int before = m_service.requests().size();
    // The entry is matched by its full translated text, so callers pass it through the page's
    // tr(). "Task" is there only after login().
    const QList<QListWidgetItem *> found = navigation->findItems(entry, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(entry));
    navigation->setCurrentItem(found.first());
    if (!path.isEmpty())
        QVERIFY(QTest::qWaitFor([&] { return m_service.requests().size() > before; }, 30000));
    // The log grows when the request arrives, which is before the page has its reply. This pause
    // lets the reply come in and fill the list; without a path it is the only wait.
    QTest::qWait(200);
}

void TestStartPage::layoutFollowsLogin()
{
    QCOMPARE(texts(list("listWidget")), (QStringList{m_page->tr("Project"), m_page->tr("Tutorial"), m_page->tr("Notice")}));
    QVERIFY(!button("logoutButton")->isVisible());
    // Until the program can log in, the login button stays hidden.
    QVERIFY(!button("loginButton")->isVisible());
    // With no entry chosen the page shows none of the lists.
    QCOMPARE(m_page->findChild<QStackedWidget *>()->currentWidget()->objectName(), QStringLiteral("blankPage"));
    m_page->setLoginAvailable(true);
    QVERIFY(button("loginButton")->isVisible());
    QSignalSpy loginAsked(m_page, &StartPageDialog::tryLogin);
    QTest::mouseClick(button("loginButton"), Qt::LeftButton);
    QCOMPARE(loginAsked.count(), 1);
    // The page's own login() is enough to change the layout; this test does not call
    // setLoginState().
    m_page->login(QStringLiteral("Ann"));
    QVERIFY(!button("loginButton")->isVisible());
    QCOMPARE(texts(list("listWidget")),
             (QStringList{m_page->tr("Project"), m_page->tr("Task"), m_page->tr("Tutorial"), m_page->tr("Notice")}));
    QVERIFY(button("logoutButton")->isVisible());
    QCOMPARE(m_page->findChild<QLabel *>(QStringLiteral("nameLabel"))->text(), QStringLiteral("Ann"));
    // The entries change from three to four, and after that none is current. A test that logs in
    // therefore has to choose its entry again.
    QVERIFY(!list("listWidget")->currentItem());
    m_page->logout();
    QCOMPARE(list("listWidget")->count(), 3);
    // The button comes back because setLoginAvailable(true) still holds after logging in and out.
    QVERIFY(button("loginButton")->isVisible());
    QVERIFY(!button("logoutButton")->isVisible());
}

void TestStartPage::taskPagesSendTheirFields()
{
    // Tests of the tasks set both the shared login state and the page's own; the first is undone
    // by init(), the second goes with the page.
    K::instance()->setLoginState();
    m_page->login(QStringLiteral("Ann"));
    m_service.setRouteReply(QStringLiteral("/pc/queryMineTaskList"), 200,
                            listData({task("a", 1, 2), task("b", 2, 1)}));
    choose(m_page->tr("Task"), QStringLiteral("/pc/queryMineTaskList"));
    // The body is compared as a whole, so the order of the fields counts as well as their values.
    QCOMPARE(m_service.requests().last().body, QByteArray("pageNo=1&pageSize=10&createMethod=4&joinType=4"));
    QCOMPARE(list("taskListWidget")->count(), 2);

    // Taken again, since the request for page 1 is already in the log; the wait must end on the
    // one for page 2.
    const int before = m_service.requests().size();
    button("nextTaskButton")->click();
    QVERIFY(QTest::qWaitFor([&] { return m_service.requests().size() > before; }, 30000));
    QTest::qWait(200);
    // The service gives the same two tasks for page 2. As that list is not empty, the page accepts
    // it and the number and label move to 2.
    QCOMPARE(m_service.requests().last().body, QByteArray("pageNo=2&pageSize=10&createMethod=4&joinType=4"));
    QCOMPARE(m_page->taskPageNo(), 2);
    QCOMPARE(m_page->findChild<QLabel *>(QStringLiteral("taskPageLabel"))->text(), m_page->tr("%1th page").arg(2));

    // "prev" back to 1 asks; below 1 nothing is sent.
    button("prevTaskButton")->click();
    QVERIFY(QTest::qWaitFor([&] { return m_page->taskPageNo() == 1; }, 30000));
    // Counted once page 1 is back, so that its request is included and a further one would show.
    const int atOne = requestsTo(QStringLiteral("/pc/queryMineTaskList"));
    button("prevTaskButton")->click();
    // There is no signal for a request that is not sent, so the test waits a fixed time and then
    // compares the counts.
    QTest::qWait(300);
    QCOMPARE(requestsTo(QStringLiteral("/pc/queryMineTaskList")), atOne);
    QCOMPARE(m_page->taskPageNo(), 1);
}

void TestStartPage::onlyVideoTasksOpen()
{
    K::instance()->setLoginState();
    m_page->login(QStringLiteral("Ann"));
    // Of the types 2, 1 and 3, the first two are listed and the third is left out. Only type 2
    // reacts to a click.
    m_service.setRouteReply(QStringLiteral("/pc/queryMineTaskList"), 200,
                            listData({task("video", 15, 2), task("document", 16, 1), task("other", 17, 3)}));
    choose(m_page->tr("Task"), QStringLiteral("/pc/queryMineTaskList"));
    QCOMPARE(texts(list("taskListWidget")), (QStringList{"video", "document"}));
    QSignalSpy opened(m_page, &StartPageDialog::tryOpenTask);
    QListWidget *tasks = list("taskListWidget");
    // The document is clicked first, while the count is still 0, so a signal from it could not be
    // mistaken for the video's.
    QTest::mouseClick(tasks->viewport(), Qt::LeftButton, {}, tasks->visualItemRect(tasks->item(1)).center());
    QCOMPARE(opened.count(), 0);
    QTest::mouseClick(tasks->viewport(), Qt::LeftButton, {}, tasks->visualItemRect(tasks->item(0)).center());
    QCOMPARE(opened.count(), 1);
    // The id goes into the reply as the number 15 and comes out of the signal as text.
    QCOMPARE(opened.first().at(0).toString(), QStringLiteral("15"));
}

void TestStartPage::noNextPageKeepsPageAndList()
{
    m_service.setRouteReply(QStringLiteral("/mainpage/queryNotice"), 200,
                            listData({QJsonObject{{"title", "n1"}, {"actionType", 1}}}));
    choose(m_page->tr("Notice"), QStringLiteral("/mainpage/queryNotice"));
    QCOMPARE(texts(list("noticeListWidget")), QStringList{"n1"});
    // From now on the route has no entries, which is how the page learns that there is no page
    // after the first.
    m_service.setRouteReply(QStringLiteral("/mainpage/queryNotice"), 200, listData({}));
    const int before = m_service.requests().size();
    button("nextNoticeButton")->click();
    QVERIFY(QTest::qWaitFor([&] { return m_service.requests().size() > before; }, 30000));
    QTest::qWait(300);
    // Page 2 was really asked for, but the empty reply must not be taken over: number, label and
    // list stay those of page 1. The fields stand in the other order than in the task query.
    QCOMPARE(m_service.requests().last().body, QByteArray("pageSize=10&pageNo=2"));
    QCOMPARE(m_page->noticePageNo(), 1);
    QCOMPARE(texts(list("noticeListWidget")), QStringList{"n1"});
    QCOMPARE(m_page->findChild<QLabel *>(QStringLiteral("noticePageLabel"))->text(), m_page->tr("%1th page").arg(1));
}

void TestStartPage::tutorialsAndTheirAddresses()
{
    // Created before the first click. It also catches the file and quorvel schemes, so an address
    // that should be refused would appear in the list and not start something on the desktop.
    UrlCatcher urls;
    m_service.setRouteReply(QStringLiteral("/mainpage/queryTechInfo"), 200,
                            QJsonArray{QJsonObject{{"title", "local"}, {"url", "file:///etc/passwd"}},
                                       QJsonObject{{"title", "scheme"}, {"url", "quorvel://run"}},
                                       QJsonObject{{"title", "web"}, {"url", "https://help.example.com/a"}}});
    m_page->setToTutorial();
    QVERIFY(QTest::qWaitFor([&] { return list("tutorialListWidget")->count() == 3; }, 30000));
    QListWidget *tutorials = list("tutorialListWidget");
    // All three are clicked, yet only the https address may come through, so the list ends with
    // one entry and not three.
    for (int row = 0; row < 3; ++row)
        QTest::mouseClick(tutorials->viewport(), Qt::LeftButton, {}, tutorials->visualItemRect(tutorials->item(row)).center());
    QCOMPARE(urls.opened, QList<QUrl>{QUrl("https://help.example.com/a")});

    // A failed request brings the ten built-in entries, in order.
    m_service.setFault(QStringLiteral("/mainpage/queryTechInfo"), FakeFault::ServerError);
    m_page->logout();
    m_page->setToTutorial();
    // The count of 10 also tells the new list from the old one, which had 3 rows.
    QVERIFY(QTest::qWaitFor([&] { return list("tutorialListWidget")->count() == 10; }, 30000));
    QStringList expected;
    for (const auto &tutorial : StartPageDialog::builtInTutorials())
        expected << m_page->tr(tutorial.first);
    QCOMPARE(texts(tutorials), expected);
    // The two spaces belong to the text; with one, the key would not match.
    QCOMPARE(tutorials->item(4)->text(), m_page->tr("start  common task"));
    QTest::mouseClick(tutorials->viewport(), Qt::LeftButton, {}, tutorials->visualItemRect(tutorials->item(0)).center());
    // One address is left from the first part of the test, so the built-in entry makes it two.
    QCOMPARE(urls.opened.size(), 2);
    QVERIFY(urls.opened.last().toString().startsWith(QStringLiteral("https://www.example.com/")));
}

void TestStartPage::noticesOpenOnlyWebPages()
{
    // Only the second entry meets both conditions, actionType 2 and a web address. The first has
    // the right type but a file address, the third a web address but type 3.
    m_service.setRouteReply(QStringLiteral("/mainpage/queryNotice"), 200,
                            listData({QJsonObject{{"title", "file"}, {"actionType", 2}, {"forwardPage", "file:///tmp/x"}},
                                      QJsonObject{{"title", "web"}, {"actionType", 2}, {"forwardPage", "https://www.example.com/n"}},
                                      QJsonObject{{"title", "other"}, {"actionType", 3}, {"forwardPage", "https://www.example.com/o"}}}));
    choose(m_page->tr("Notice"), QStringLiteral("/mainpage/queryNotice"));
    // Notices are handed on by signal, unlike the tutorials above, which go to the desktop; so a
    // spy is used here and no UrlCatcher.
    QSignalSpy opened(m_page, &StartPageDialog::tryOpenUrl);
    QListWidget *notices = list("noticeListWidget");
    QCOMPARE(notices->count(), 3);
    for (int row = 0; row < 3; ++row)
        QTest::mouseClick(notices->viewport(), Qt::LeftButton, {}, notices->visualItemRect(notices->item(row)).center());
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first().at(0).toString(), QStringLiteral("https://www.example.com/n"));
}

// The first three rows spoil the reply in transport while its code stays 200. In the last one the
// reply arrives intact and only its code refuses.
void TestStartPage::faultsLeaveTheListsAsTheyWere_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("code");
    QTest::newRow("HTTP 500") << int(FakeFault::ServerError) << 200;
    QTest::newRow("HTML page") << int(FakeFault::NotJson) << 200;
    QTest::newRow("truncated") << int(FakeFault::Truncated) << 200;
    QTest::newRow("service code 500") << int(FakeFault::None) << 500;
}

void TestStartPage::faultsLeaveTheListsAsTheyWere()
{
    QFETCH(int, fault);
    QFETCH(int, code);
    K::instance()->setLoginState();
    m_page->login(QStringLiteral("Ann"));
    // Both lists are first filled by good replies, since a list that was empty before could not
    // show that it was kept.
    m_service.setRouteReply(QStringLiteral("/mainpage/queryNotice"), 200, listData({QJsonObject{{"title", "kept"}}}));
    m_service.setRouteReply(QStringLiteral("/pc/queryMineTaskList"), 200, listData({task("kept", 1, 2)}));
    choose(m_page->tr("Notice"), QStringLiteral("/mainpage/queryNotice"));
    choose(m_page->tr("Task"), QStringLiteral("/pc/queryMineTaskList"));
    for (const char *path : {"/mainpage/queryNotice", "/pc/queryMineTaskList"}) {
        m_service.setFault(QLatin1String(path), FakeFault(fault));
        // The replies now hold an entry "new", of a type that would be listed. A page that
        // overlooked the fault would show it in place of "kept".
        m_service.setRouteReply(QLatin1String(path), code, listData({QJsonObject{{"title", "new"}, {"transType", 2}}}));
    }
    QSignalSpy replied(&m_service, &FakeService::replied);
    // The notice list is not the current page any more, but click() works on a button that is not
    // visible, so both requests can be under way together.
    button("nextNoticeButton")->click();
    button("nextTaskButton")->click();
    QVERIFY(QTest::qWaitFor([&] { return replied.count() >= 2; }, 30000));
    QTest::qWait(300);
    QCOMPARE(texts(list("noticeListWidget")), QStringList{"kept"});
    QCOMPARE(texts(list("taskListWidget")), QStringList{"kept"});
    // The number must not run ahead of the list: a failed request for page 2 leaves both at page
    // 1.
    QCOMPARE(m_page->noticePageNo(), 1);
    QCOMPARE(m_page->taskPageNo(), 1);
}

void TestStartPage::replyAfterTheWindowIsGone()
{
    m_service.setRouteReply(QStringLiteral("/mainpage/queryTechInfo"), 200, QJsonArray{QJsonObject{{"title", "t"}}});
    // Created before the request, so that the reply cannot slip past it.
    QSignalSpy replied(&m_service, &FakeService::replied);
    m_page->setToTutorial();
    // The event loop has not run since the request was started, so the page is deleted with its
    // reply still to come.
    delete m_page;
    m_page = nullptr;
    QVERIFY(replied.wait(30000));
    // Gives a handler that still refers to the deleted page the chance to run and fail here,
    // inside this test.
    QTest::qWait(200);
    // Puts a live page back for cleanup() to delete.
    m_page = new StartPageDialog;
}

void TestStartPage::recentProjectsNewestFirst()
{
    LocalStorage *storage = K::instance()->storage();
    // This storage is shared by the whole run, so the test clears it first and again at the end.
    clearProjects(storage);
    addLocalProject(storage, QStringLiteral("old"), 30);
    addCloudProject(storage, QStringLiteral("cloud of 7"), 20, 7, 100);
    addLocalProject(storage, QStringLiteral("new"), 1);
    addCloudProject(storage, QStringLiteral("cloud of 8"), 10, 8, 101);
    // Picks whose cloud projects count. It has no effect on the list until the login below: logged
    // out, only "new" and "old" appear.
    m_page->setMid(7);
    // The projects are read from the storage, so there is no request to wait for and the path
    // stays empty.
    choose(m_page->tr("Project"), QString());
    QCOMPARE(texts(list("projectListWidget")), (QStringList{"new", "old"}));
    K::instance()->setLoginState();
    m_page->login(QStringLiteral("Ann"));
    choose(m_page->tr("Project"), QString());
    // By age this is 1, 20 and 30 minutes. The project of mid 8, at 10 minutes, would come second
    // but is not listed.
    QCOMPARE(texts(list("projectListWidget")), (QStringList{"new", "cloud of 7", "old"}));
    QSignalSpy opened(m_page, &StartPageDialog::tryOpenProject);
    QListWidget *projects = list("projectListWidget");
    QTest::mouseClick(projects->viewport(), Qt::LeftButton, {}, projects->visualItemRect(projects->item(1)).center());
    QCOMPARE(opened.count(), 1);
    // The signal carries what the row holds under Qt::UserRole, so the clicked row and the project
    // reported are the same.
    QCOMPARE(opened.first().at(0).toString(), projects->item(1)->data(Qt::UserRole).toString());
    clearProjects(storage);
}

void TestStartPage::checkBoxFollowsTheSetting()
{
    auto *box = m_page->findChild<QCheckBox *>(QStringLiteral("startCheckBox"));
    K::instance()->setSetting(K::AlwaysShowStartPage, QStringLiteral("0"));
    // The page was already shown before the setting changed; hiding and showing it makes the box
    // take the new value.
    m_page->hide();
    m_page->show();
    QVERIFY(!box->isChecked());
    box->click();
    // The click is stored at once, as the text "1", without the page having to close.
    QCOMPARE(K::instance()->setting(K::AlwaysShowStartPage), QStringLiteral("1"));
}

QTEST_MAIN(TestStartPage)
#include "tst_startpage.moc"
