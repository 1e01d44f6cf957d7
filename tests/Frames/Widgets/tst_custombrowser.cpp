/*
 * Drives a CustomBrowser against a local FakeService. It checks that a page's attempt to open a
 * window ends as one newWindowRequested signal, and that the context menu lacks the save and
 * view-source actions. The routes are set up once on the shared service, while init() and
 * cleanup() give each test row its own shown browser. A test loads its page through load(), acts
 * on it by script or a simulated click, and then waits, because the web engine answers
 * asynchronously.
 */
#include "FakeService.h"
#include "Widgets/CustomBrowser.h"

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEngineSettings>

namespace {

FakeReply page(const QByteArray &body)
{
    FakeReply reply;
    reply.contentType = "text/html";
    reply.body = "<html><body style='margin:0'>" + body + "</body></html>";
    return reply;
}

int visibleTopLevels()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += widget->isVisible() ? 1 : 0;
    return count;
}

} // namespace

class TestCustomBrowser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newWindowBecomesOneSignal_data();
    void newWindowBecomesOneSignal();
    void contextMenuLacksSaveAndSource();

private:
    bool load(const QString &path);

    FakeService m_service;
    CustomBrowser *m_browser = nullptr;
};

void TestCustomBrowser::initTestCase()
{
    QVERIFY(m_service.listen());
    // A link covering the whole page, so a click anywhere follows it.
    const QByteArray cover = "style='display:block;position:absolute;left:0;top:0;width:100%;height:100%'";
    // The handler runs later, when a request arrives, so it holds its own copy of cover, which is
    // a local of this method. It asks for baseUrl() at that time too.
    m_service.addRoute("GET", QStringLiteral("/link"), [this, cover](const FakeRequest &) {
        return page("<a id='a' target='_blank' " + cover + " href='" + m_service.baseUrl().toLatin1()
                    + "/target?x=1'>open</a>");
    });
    m_service.addRoute("GET", QStringLiteral("/script"), [this](const FakeRequest &) {
        return page("<p>script</p>");
    });
    m_service.addRoute("GET", QStringLiteral("/target"), [](const FakeRequest &) { return page("<p>target</p>"); });
    m_service.addRoute("GET", QStringLiteral("/plain"), [](const FakeRequest &) { return page("<p>plain text</p>"); });
}

void TestCustomBrowser::init()
{
    m_browser = new CustomBrowser;
    m_browser->resize(600, 400);
    m_browser->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_browser));
}

void TestCustomBrowser::cleanup()
{
    delete m_browser;
    m_browser = nullptr;
}

bool TestCustomBrowser::load(const QString &path)
{
    // The spy must exist before load() starts, or a quick finish could be missed. The result is
    // false on a timeout as well as when the engine reports a failed load, and the && keeps
    // first() off an empty list.
    QSignalSpy loaded(m_browser, &QWebEngineView::loadFinished);
    m_browser->load(QUrl(m_service.baseUrl() + path));
    return loaded.wait(30000) && loaded.first().first().toBool();
}

void TestCustomBrowser::newWindowBecomesOneSignal_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("byScript");
    QTest::newRow("link with a target") << "/link" << false;
    QTest::newRow("script opening a window") << "/script" << true;
}

void TestCustomBrowser::newWindowBecomesOneSignal()
{
    QFETCH(QString, path);
    QFETCH(bool, byScript);
    QVERIFY(load(path));
    // Taken after the browser is on screen, so that the comparison at the end shows whether the
    // request left another window open.
    const int windowsBefore = visibleTopLevels();
    QSignalSpy requested(m_browser, &CustomBrowser::newWindowRequested);
    const QString target = m_service.baseUrl() + QStringLiteral("/target?x=1");
    if (byScript) {
        // Here window.open runs without a user's click, which the engine may block as a popup
        // unless this setting is on.
        m_browser->page()->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
        m_browser->page()->runJavaScript(QStringLiteral("window.open('%1');").arg(target));
    } else {
        // The page's own widget takes the input events.
        QVERIFY(QTest::qWaitFor([this] { return m_browser->focusProxy() != nullptr; }, 30000));
        // The point is the middle of the 600 by 400 view set in init(), and the link covers the
        // page there.
        QTest::mouseClick(m_browser->focusProxy(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    }
    QVERIFY(requested.wait(30000));
    // The wait above returns at the first signal. This pause gives a second one time to arrive, so
    // that a count of 1 really means one.
    QTest::qWait(500);
    QCOMPARE(requested.count(), 1);
    QCOMPARE(requested.first().first().toString(), target);
    // The temporary view is gone and nothing new was shown.
    QVERIFY(QTest::qWaitFor([this] { return m_browser->findChildren<QWebEngineView *>().isEmpty(); }, 30000));
    QCOMPARE(visibleTopLevels(), windowsBefore);
}

void TestCustomBrowser::contextMenuLacksSaveAndSource()
{
    QVERIFY(load(QStringLiteral("/plain")));
    QVERIFY(QTest::qWaitFor([this] { return m_browser->focusProxy() != nullptr; }, 30000));
    QStringList entries;
    // Starts as true, so that nothing but an inspected menu can clear it.
    bool saveOrSource = true;
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    // The menu opens some time after the click, so a timer looks for it from whichever event loop
    // is running then. Everything the test needs is copied out while the menu is still open.
    connect(&poll, &QTimer::timeout, this, [&] {
        auto menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Stopped before the menu is read, so that a further tick does not collect the entries
        // twice.
        poll.stop();
        seen = true;
        saveOrSource = false;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            entries << action->text();
            // Compared by action and not by text, so the result does not depend on the language of
            // the menu.
            if (action == m_browser->pageAction(QWebEnginePage::SavePage)
                || action == m_browser->pageAction(QWebEnginePage::ViewSource))
                saveOrSource = true;
        }
        menu->close();
    });
    poll.start();
    QTest::mouseClick(m_browser->focusProxy(), Qt::RightButton, Qt::NoModifier, QPoint(300, 300));
    QVERIFY(QTest::qWaitFor([&seen] { return seen; }, 30000));
    // On a failure the message lists the collected entries, joined by bars.
    QVERIFY2(!saveOrSource, qPrintable(entries.join(QLatin1Char('|'))));
    // The engine's own entries for a plain spot stay.
    QVERIFY2(entries.contains(m_browser->pageAction(QWebEnginePage::Reload)->text()),
             qPrintable(entries.join(QLatin1Char('|'))));
    QVERIFY(entries.contains(m_browser->pageAction(QWebEnginePage::Back)->text()));
}

int main(int argc, char *argv[])
{
    // Qt WebEngine needs shared OpenGL contexts, and the attribute has effect only when it is set
    // before the application object is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestCustomBrowser test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_custombrowser.moc"
