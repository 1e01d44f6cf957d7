// kestrane_walkthrough OUTPUT_FOLDER — the main window driven as a user
// drives it, against the service's stand-in on loopback: log in through the
// login page, open a subtitle, machine-translate one line and then the rest,
// load a video and make it an AI task that uploads, waits and opens, bring
// in cloud term bases, add a term that conflicts and settle it on the
// conflict page, open the spelling window and log out. Each step clicks the
// real widgets (menus and dialogs included) and leaves a picture in
// OUTPUT_FOLDER; what went wrong is printed as "FAILED step: reason".
// tools/walkthrough.sh runs it under Xvfb with a throw-away HOME.
#include "FakeCloudTask.h"
#include "FakePushSocket.h"
#include "FakeService.h"

#include "Core/GlobalSettings.h"
#include "LoginDialog/LoginDialog.h"
#include "MainWindow.h"
#include "QualityCheck/TypoCheckDialog.h"
#include "StartUp.h"
#include "SubtitleEditPage/LanguageTools/PageCloudTermBases.h"
#include "SubtitleEditPage/Online/PageLoginState.h"
#include "SubtitleEditPage/LanguageTools/PageTermBases.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "TermBase/ConflictTermsDialog.h"
#include "TermBase/TermBaseItemWidget.h"
#include "TermBase/TermConflictProcessDialog.h"
#include "TermBase/TermEditDialog.h"
#include "TextEdits/DialogTextEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cstdio>
#include <functional>

namespace {

// Set from the command line before the first picture is taken; shoot() builds its paths from it.
QString g_folder;
// Raised only by fail(); the last lines of main turn it into the summary and the exit code.
int g_failures = 0;
int g_shot = 0;

// Flushed line by line, so that the log is complete up to the last step even if the program ends
// abruptly while its output goes to a file or pipe.
void say(const QString &text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

// Records the failure and returns, so the walk goes on and later steps still leave their pictures.
// One broken step can therefore bring further failures after it.
void fail(const QString &step, const QString &reason)
{
    ++g_failures;
    say(QStringLiteral("FAILED %1: %2").arg(step, reason));
}

void shoot(QWidget *widget, const QString &name)
{
    // The wait runs the event loop, which lets pending layout and painting happen before the grab.
    // Timers fire meanwhile too, the modal driver's among them.
    QTest::qWait(300);
    // The number is padded to two digits so that the files sort in the order of the walk: the
    // first picture, "start", becomes 01_start.png. A picture that cannot be written still uses up
    // its number.
    const QString path = QStringLiteral("%1/%2_%3.png").arg(g_folder).arg(++g_shot, 2, 10, QLatin1Char('0')).arg(name);
    if (!widget->grab().save(path))
        fail(name, QStringLiteral("could not write ") + path);
    else
        say(QStringLiteral("picture %1").arg(path));
}

// Events are handled while waiting, so replies from the service, timers and modal windows go on.
// `ms` is an upper limit: the call returns as soon as the condition holds, and false means it
// never did.
bool waitFor(const std::function<bool()> &condition, int ms)
{
    return QTest::qWaitFor(condition, ms);
}

// runJavaScript() delivers its result later through a callback, so the event loop runs here until
// it comes. Without an answer in 10 s the result is an invalid QVariant, which toBool() reads as
// false; a handler testing it that way then tries again at the next poll.
QVariant evaluate(QWebEnginePage *page, const QString &script)
{
    QVariant result;
    bool answered = false;
    page->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        answered = true;
    });
    if (!QTest::qWaitFor([&answered] { return answered; }, 10000))
        return {};
    return result;
}

// Answers the modal windows as they come up. A handler queued for a class
// gets the window first and says whether it is done with it; message boxes
// nobody waits for are printed and answered with their default (or Yes),
// anything else unexpected is printed and closed.
class ModalDriver : public QObject
{
public:
    using Handler = std::function<bool(QWidget *)>;

    // A dialog run with exec() holds up the code that opened it, but its inner event loop still
    // delivers timers. That is how poll() can answer a window while main is stuck inside the click
    // that brought it up, and why expect() has to be called before that click.
    ModalDriver()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(50);
    }
    // A handler waits for the next window of its class; one left over from
    // a step whose window never came goes with the next step's start.
    void expect(const QString &className, Handler handler) { m_handlers.append({className, std::move(handler)}); }
    void forgetWaiting() { m_handlers.clear(); }
    bool pending() const { return !m_handlers.isEmpty(); }
    // The texts of the message boxes answered without a handler, in order of appearance and over
    // the whole run; forgetWaiting() does not clear them.
    QStringList boxTexts() const { return m_boxTexts; }

private:
    void poll()
    {
        // Handlers and shoot() run the event loop themselves, so the timer fires again while one
        // is at work. Without this guard the same window would be handed out a second time in the
        // middle of its handling. It also means that a further window opened meanwhile waits until
        // the handler returns.
        if (m_busy)
            return;
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        m_busy = true;
        // The exact class name is compared, so a handler queued for a base class does not get a
        // derived window that has its own meta-object.
        const QString className = QLatin1String(modal->metaObject()->className());
        int waiting = -1;
        // The first match in the queue wins: handlers for one class are served in the order they
        // were queued, while those for other classes do not stand in the way.
        for (int i = 0; i < m_handlers.size() && waiting < 0; ++i)
            waiting = m_handlers.at(i).first == className ? i : -1;
        if (waiting >= 0) {
            // A copy, so the function being run does not depend on its place in the list.
            const Handler handler = m_handlers.at(waiting).second;
            // A handler that returns false stays queued and is called again about 50 ms later, for
            // as long as the window is up. Handlers use this to wait for a page or a table to load
            // without blocking.
            if (handler(modal))
                m_handlers.removeAt(waiting);
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            m_boxTexts << box->text();
            say(QStringLiteral("message box: %1").arg(box->text()));
            // Yes is preferred even over the default: a box with Yes and No whose default is No is
            // still answered with Yes, so that a question lets the walk go on. After that come the
            // default button, the first button and, for a box without buttons, accept().
            QAbstractButton *button = box->button(QMessageBox::Yes);
            if (!button)
                button = box->defaultButton();
            if (!button && !box->buttons().isEmpty())
                button = box->buttons().first();
            if (button)
                button->click();
            else
                box->accept();
        } else if (m_leaveAlone.contains(className)) {
            // Progress windows close themselves.
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            // As the user would: its OK button, where it has one.
            say(QStringLiteral("window %1 accepted").arg(className));
            // The picture comes before the click, as accepting closes the window.
            shoot(dialog, className);
            if (auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("okButton")))
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                dialog->accept();
        } else {
            say(QStringLiteral("unexpected window %1 closed").arg(className));
            modal->close();
        }
        m_busy = false;
    }

    QTimer m_timer;
    QList<QPair<QString, Handler>> m_handlers;
    QStringList m_boxTexts;
    // Queued handlers are looked up before this list. The batch step makes use of it: its handler
    // photographs TranslateBatchDialog once and is removed, and the polls after that leave the
    // window to finish on its own.
    const QStringList m_leaveAlone{QStringLiteral("LoadFrameInfoProgressDialog"), QStringLiteral("TranslateBatchDialog"),
                                   QStringLiteral("QProgressDialog")};
    bool m_busy = false;
};

template <typename T>
T *find(QWidget *root, const char *name)
{
    T *widget = root->findChild<T *>(QLatin1String(name));
    if (!widget)
        fail(QLatin1String(name), QStringLiteral("no such widget"));
    return widget;
}

// A click where the user would click: on the visible button, or (for a
// button the current layout hides) through its own click.
bool press(QWidget *root, const char *name)
{
    // Forms and the toolbar may both hold a button of the name; the user
    // clicks the one on screen.
    QAbstractButton *button = nullptr;
    // The first button found is kept unless it is hidden and a visible one follows. With hidden A,
    // visible B and visible C, the choice goes from A to B and stays there; if none is visible,
    // the first one found is used.
    for (QAbstractButton *candidate : root->findChildren<QAbstractButton *>(QLatin1String(name)))
        if (!button || (candidate->isVisible() && !button->isVisible()))
            button = candidate;
    if (!button) {
        fail(QLatin1String(name), QStringLiteral("no such button"));
        return false;
    }
    // Reported here because a mouse click on a disabled button does nothing and raises no error,
    // so the step would only show up later as a timeout.
    if (!button->isEnabled()) {
        fail(QLatin1String(name), QStringLiteral("disabled"));
        return false;
    }
    if (button->isVisible())
        QTest::mouseClick(button, Qt::LeftButton);
    else
        button->click();
    return true;
}

// Returning false for a window that is no QFileDialog keeps the handler queued.
bool chooseFile(QWidget *modal, const QString &path)
{
    auto *dialog = qobject_cast<QFileDialog *>(modal);
    if (!dialog)
        return false;
    // While the dialog's file name field has the focus, selectFile() does not overwrite what
    // stands in it, so the focus is taken away first.
    if (QWidget *focused = dialog->focusWidget())
        focused->clearFocus();
    dialog->selectFile(path);
    // QFileDialog declares accept() protected, whereas in QDialog it is public. The call is
    // virtual, so the file dialog's own accept() still runs.
    static_cast<QDialog *>(dialog)->accept();
    return true;
}

void clickRow(SubtitleTableView *table, int row)
{
    const QModelIndex index = table->model()->index(row, 1);
    // Scrolling comes first because visualRect() is relative to the viewport: for a row out of
    // view the click would land outside it.
    static_cast<QAbstractItemView *>(table)->scrollTo(index);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(index).center());
}

// Reads the model and not the cell on screen, so a wait on it ends when the translation is stored,
// whether or not the row is visible.
QString translationOf(SubtitleEditPage *page, int row)
{
    return page->table()->subtitleModel()->dialogData(row).text.translation;
}

// The word under a double click in an editor, selected as the user selects it.
void selectWord(DialogTextEdit *edit, int position)
{
    // A separate cursor on the same document serves only to work out the place; the editor's own
    // cursor moves through the double click alone. The two pixels to the right put the click on
    // the character after `position` and not on the boundary between two characters.
    QTextCursor cursor(edit->document());
    cursor.setPosition(position);
    const QPoint at = edit->cursorRect(cursor).center() + QPoint(2, 0);
    QTest::mouseDClick(edit->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// The language pair's dialogs: English into Chinese, then OK.
bool chooseEnglishToChinese(QWidget *modal)
{
    // Serves both the preview of an opened subtitle and the machine translation's properties. A
    // combo box that is missing or has no matching entry is left as it is; passing findText()'s -1
    // on to setCurrentIndex() would clear the selection.
    auto *from = modal->findChild<QComboBox *>(QStringLiteral("fromLangCombo"));
    auto *to = modal->findChild<QComboBox *>(QStringLiteral("toLangCombo"));
    if (from) {
        const int english = from->findText(QString::fromUtf8("英"), Qt::MatchContains);
        if (english >= 0)
            from->setCurrentIndex(english);
    }
    if (to) {
        const int chinese = to->findText(QString::fromUtf8("中"), Qt::MatchContains);
        if (chinese >= 0)
            to->setCurrentIndex(chinese);
    }
    // Named after the window's class, so the two dialogs that share this function leave pictures
    // that can be told apart.
    shoot(modal, QLatin1String(modal->metaObject()->className()));
    QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
    return true;
}

// The terms added in main differ only in id and texts; the status fields are the same for each.
QJsonObject serviceTerm(int id, const QString &original, const QString &translation)
{
    return {{"termId", id}, {"originalText", original}, {"translateText", translation}, {"status", 1},
            {"statusStr", QString::fromUtf8("已审核")}};
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt WebEngine needs shared OpenGL contexts, and the attribute has effect only when set before
    // the application object is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: kestrane_walkthrough OUTPUT_FOLDER\n");
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(g_folder))
        return 1;
    const QString work = QDir(g_folder).filePath(QStringLiteral("files"));
    QDir().mkpath(work);

    // The program's hosts are settings; the variable points every one of
    // them at the stand-in for this run, as `make run` is told to.
    FakeService service;
    if (!service.listen())
        return 1;
    // Set before the settings object is first asked for, so that the address is in place whenever
    // the settings read the environment.
    qputenv("KESTRANE_SERVICE_URL", service.baseUrl().toUtf8());
    GlobalSettings *settings = GlobalSettings::instance();
    StartUp::installTranslations(app);
    StartUp::installLook(app);
    // Problems at start-up are printed but not counted as failures.
    for (const QString &problem : settings->init())
        say(QStringLiteral("start-up: ") + problem);
    settings->setSetting(GlobalSettings::LoginUrl, service.baseUrl() + QStringLiteral("/pc-html/login/login.html"));
    settings->setSetting(GlobalSettings::WebSocketUrl,
                         QStringLiteral("ws://127.0.0.1:%1/webSocketHandler").arg(service.port()));

    ModalDriver driver;
    MainWindow window;
    window.resize(1600, 1000);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        fail(QStringLiteral("start"), QStringLiteral("the window was not shown"));
    // Every later step works through these two, so without them the walk ends here instead of
    // recording a failure.
    auto *page = window.findChild<SubtitleEditPage *>(QStringLiteral("subtitleEditPage"));
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("mainTabPanel"));
    if (!page || !tabs)
        return 1;
    QTest::qWait(1000);
    shoot(&window, QStringLiteral("start"));

    // 1. Log in through the login page in the login dialog.
    driver.expect(QStringLiteral("LoginDialog"), [](QWidget *modal) {
        auto *dialog = static_cast<LoginDialog *>(modal);
        if (!dialog->view())
            return false;
        // The script returns false, touching nothing, until the document is complete and the
        // bridge exists; the driver then asks again at its next poll. Once it has filled in the
        // fields and called login() it returns true, which removes the handler, so the form is
        // sent once.
        const QVariant pressed = evaluate(
            dialog->view()->page(),
            QStringLiteral("(function () { if (document.readyState !== 'complete' || !window.bridge) return false;"
                           " document.getElementById('name').value = '李华';"
                           " document.getElementById('phone').value = '13800000000';"
                           " document.getElementById('role').value = '0';"
                           " document.getElementById('pic').value = '/face.png';"
                           " login(); return true; })()"));
        return pressed.toBool();
    });
    press(page, "loginOutButton");
    // Waits on the settings and not on the dialog, as a closed dialog alone would not prove that
    // the login went through.
    if (!waitFor([settings] { return settings->hasLogin(); }, 30000))
        fail(QStringLiteral("login"), QStringLiteral("not logged in after 30 s"));
    QTest::qWait(1500);
    shoot(&window, QStringLiteral("logged_in"));

    driver.forgetWaiting();
    // 2. Open a subtitle through the toolbar's file dialog.
    const QString srt = QDir(work).filePath(QStringLiteral("night_train.srt"));
    {
        // The inner block closes the file, and so writes out its buffer, before the file dialog
        // opens it.
        QFile file(srt);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        const char *lines[] = {"The night train leaves at nine.", "Keep your ticket with you.",
                               "The court will hear the case tomorrow.", "Nobody saw the driver.",
                               "We will arrive before dawn.", "Wake me up at the border."};
        // Line i starts at 2i seconds and lasts 1.5 s: the first runs from 00:00:00,000 to
        // 00:00:01,500, the sixth from 00:00:10,000 to 00:00:11,500. The lines never overlap, and
        // all fit into the 12 s video made in step 4.
        for (int i = 0; i < 6; ++i)
            file.write(QStringLiteral("%1\n00:00:%2,000 --> 00:00:%3,500\n%4\n\n")
                           .arg(i + 1)
                           .arg(i * 2, 2, 10, QLatin1Char('0'))
                           .arg(i * 2 + 1, 2, 10, QLatin1Char('0'))
                           .arg(QLatin1String(lines[i]))
                           .toUtf8());
    }
    // Both handlers are queued before the click, since the click may not return until the windows
    // it opens are closed.
    driver.expect(QStringLiteral("QFileDialog"), [srt](QWidget *modal) { return chooseFile(modal, srt); });
    driver.expect(QStringLiteral("TextFilePreviewDialog"), chooseEnglishToChinese);
    press(page, "openSubtitleToolButton");
    // Six rows, one for each line written above.
    if (!waitFor([page] { return page->table()->subtitleModel()->rowCount() == 6; }, 15000))
        fail(QStringLiteral("open subtitle"), QStringLiteral("the table has %1 rows").arg(page->table()->subtitleModel()->rowCount()));
    shoot(&window, QStringLiteral("subtitle_open"));

    driver.forgetWaiting();
    // 3. Machine translation: the current line, then the rest in a batch.
    driver.expect(QStringLiteral("TranslationPropertyDialog"), chooseEnglishToChinese);
    // Makes the first line the current one, which is the line the button translates.
    clickRow(page->table(), 0);
    press(page, "machineTransButton");
    if (!waitFor([page] { return !translationOf(page, 0).isEmpty(); }, 15000))
        fail(QStringLiteral("machine translate"), QStringLiteral("line 1 has no translation"));
    shoot(&window, QStringLiteral("machine_translate_line"));
    // This handler only takes a picture and leaves the window open. The short wait gives the batch
    // time to show some progress.
    driver.expect(QStringLiteral("TranslateBatchDialog"), [&window](QWidget *modal) {
        QTest::qWait(700);
        shoot(modal, QStringLiteral("machine_translate_batch_dialog"));
        Q_UNUSED(window);
        return true;
    });
    press(page, "machineTransBatchButton");
    // Row 5 is the last of the six, so its translation stands for the end of the batch.
    if (!waitFor([page] { return !translationOf(page, 5).isEmpty(); }, 30000))
        fail(QStringLiteral("batch translate"), QStringLiteral("line 6 has no translation"));
    waitFor([&driver] { return driver.boxTexts().size() > 0; }, 15000);
    QTest::qWait(500);
    shoot(&window, QStringLiteral("machine_translate_batch_done"));

    driver.forgetWaiting();
    // 4. AI translation of a video made by ffmpeg.
    const QString video = QDir(work).filePath(QStringLiteral("night_train.mp4"));
    {
        QProcess ffmpeg;
        // ffmpeg generates picture and sound itself, so no media file has to be supplied; -y
        // replaces the video of an earlier run in the same folder.
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=12", "-f",
                      "lavfi", "-i", "sine=frequency=440:duration=12", "-c:v", "libx264", "-pix_fmt", "yuv420p",
                      "-c:a", "aac", "-shortest", video});
        // waitForFinished() also returns false when ffmpeg could not be started. The walk goes on,
        // and opening the video then fails in its turn.
        if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
            fail(QStringLiteral("video"), QString::fromLocal8Bit(ffmpeg.readAllStandardError()));
    }
    driver.expect(QStringLiteral("QFileDialog"), [video](QWidget *modal) { return chooseFile(modal, video); });
    press(page, "openVideoToolButton");
    if (!waitFor([page, video] { return page->currentVideoFile() == video; }, 20000))
        fail(QStringLiteral("open video"), QStringLiteral("no video in the page"));
    QTest::qWait(1500);
    shoot(&window, QStringLiteral("video_open"));

    const int aiTask = 321;
    // The replies and the cloud task are in place before the button is pressed, because the dialog
    // and the creation of the task may ask for them straight away.
    service.setRouteReply(QStringLiteral("/pc/queryMemberAiResult"), 200, QJsonValue::Undefined);
    service.setRouteReply(QStringLiteral("/pc/synctask/createAiTask"), 200, aiTask);
    service.setRouteReply(QStringLiteral("/pc/queryLanguageCode"), 200,
                          QJsonArray{QJsonObject{{"key", "en-US"}, {"value", QString::fromUtf8("美式英语")}},
                                     QJsonObject{{"key", "en-GB"}, {"value", QString::fromUtf8("英式英语")}}});
    service.cloudTask()->build(aiTask, 1, {-1}, 8, 1);
    service.cloudTask()->setField(QStringLiteral("taskName"), QString::fromUtf8("夜行列车"));
    driver.expect(QStringLiteral("PrepareAITransDialog"), [](QWidget *modal) {
        auto *name = modal->findChild<QLineEdit *>(QStringLiteral("taskNameEdit"));
        // Chinese comes through the input method, which inserts the text.
        name->selectAll();
        // insert() puts the text in as a whole and replaces the selection made just before, so a
        // suggested name does not remain in front of it.
        name->insert(QString::fromUtf8("夜行列车"));
        auto *from = modal->findChild<QComboBox *>(QStringLiteral("fromLanguageCombo"));
        const int english = from->findText(QString::fromUtf8("英语"), Qt::MatchStartsWith);
        if (english >= 0)
            from->setCurrentIndex(english);
        auto *to = modal->findChild<QComboBox *>(QStringLiteral("toLanguageCombo"));
        const int chinese = to->findText(QString::fromUtf8("中文"), Qt::MatchContains);
        if (chinese >= 0)
            to->setCurrentIndex(chinese);
        QTest::qWait(800);
        shoot(modal, QStringLiteral("ai_task_dialog"));
        QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("createTaskButton")), Qt::LeftButton);
        return true;
    });
    press(page, "aiTransButton");
    // The page must be waiting for this very task before its status is pushed below; otherwise the
    // opening could not be put down to the push.
    if (!waitFor([page, aiTask] { return page->aiMonitorTaskId() == aiTask; }, 20000))
        fail(QStringLiteral("AI task"), QStringLiteral("no task awaited (boxes: %1)").arg(driver.boxTexts().join(" | ")));
    QTest::qWait(800);
    shoot(&window, QStringLiteral("ai_waiting"));
    // The upload is photographed on another tab. The first tab is brought back before the task is
    // finished, so that the next picture shows the opened task.
    tabs->setCurrentIndex(2);
    QTest::qWait(4000);
    shoot(&window, QStringLiteral("ai_upload"));
    tabs->setCurrentIndex(0);
    // The service finishes the task; the monitor hears it and opens it.
    service.pushSocket()->setAiStatus(aiTask, 2);
    // The limit is longer here because it covers both the monitor hearing of the new status and
    // the loading of the task.
    if (!waitFor([page, aiTask] { return page->onlineTaskId() == aiTask; }, 40000))
        fail(QStringLiteral("AI task"), QStringLiteral("the finished task did not open"));
    QTest::qWait(2500);
    shoot(&window, QStringLiteral("ai_task_opened"));

    driver.forgetWaiting();
    // 5. Cloud term bases, and a term that conflicts with one of them.
    service.addTermBase(5, QString::fromUtf8("铁路术语"), "en", "cn", 1766800000000);
    service.addTermBase(7, QString::fromUtf8("通用词汇"), "en", "cn", 1766700000000);
    // This entry prepares the conflict. Base 5 already translates "line" as "线路", while the walk
    // will add "行"; base 7 holds only "train" and can take the new term. Hence one conflict is
    // expected below, and two terms in base 7.
    service.addServiceTerm(5, serviceTerm(501, QStringLiteral("line"), QString::fromUtf8("线路")));
    service.addServiceTerm(5, serviceTerm(502, QStringLiteral("ticket"), QString::fromUtf8("车票")));
    service.addServiceTerm(7, serviceTerm(701, QStringLiteral("train"), QString::fromUtf8("列车")));
    press(page, "smartBaseButton");
    // The table is filled after the window opens. Until both bases are listed the handler returns
    // false, since ticking "select all" earlier would miss the rows still to come.
    driver.expect(QStringLiteral("TermBasesDialog"), [](QWidget *modal) {
        auto *table = modal->findChild<QTableWidget *>(QStringLiteral("termBasesTable"));
        if (!table || table->rowCount() < 2)
            return false;
        QTest::mouseClick(modal->findChild<QCheckBox *>(QStringLiteral("selectAllCheck")), Qt::LeftButton);
        shoot(modal, QStringLiteral("term_bases_chooser"));
        QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
        return true;
    });
    press(page, "loadCloudTermBasesButton");
    if (!waitFor([page] { return page->termBases()->termBaseCount() == 2; }, 15000))
        fail(QStringLiteral("cloud term bases"), QStringLiteral("%1 cards").arg(page->termBases()->termBaseCount()));
    shoot(&window, QStringLiteral("cloud_term_bases"));

    // "line" from the current line's original, "行" typed as its translation.
    clickRow(page->table(), 0);
    DialogTextEdit *original = page->originalDialogEdit();
    const int at = original->toPlainText().indexOf(QStringLiteral("line"));
    if (at < 0)
        fail(QStringLiteral("add to term library"), QStringLiteral("no \"line\" in ") + original->toPlainText());
    // One past the start lies between "l" and "i", inside the word, so the double click selects
    // the whole of "line" and not a neighbour.
    selectWord(original, at + 1);
    // Checked before the dialog opens: another selected word would be added without a conflict,
    // and the failure would then show up far from its cause.
    if (original->textCursor().selectedText() != QLatin1String("line"))
        fail(QStringLiteral("add to term library"), QStringLiteral("selected \"%1\"").arg(original->textCursor().selectedText()));
    driver.expect(QStringLiteral("TermEditDialog"), [](QWidget *modal) {
        auto *translation = modal->findChild<QLineEdit *>(QStringLiteral("translationEdit"));
        // A translation the dialog has already filled in is kept; typing into it would join the
        // two texts.
        if (translation->text().isEmpty())
            translation->insert(QString::fromUtf8("行"));
        auto *list = modal->findChild<QListWidget *>(QStringLiteral("termBaseList"));
        // Every base listed is ticked, so the one addition meets both cases: a base that already
        // has the word and a base that does not.
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(Qt::Checked);
        shoot(modal, QStringLiteral("add_to_term_library"));
        QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
        return true;
    });
    press(page, "addToTermsButton");
    // This window is worked by main itself and not through a queued handler, as it stays open
    // across several steps.
    auto *conflicts = page->findChild<ConflictTermsDialog *>();
    if (!conflicts || !waitFor([conflicts] { return conflicts->isVisible() && conflicts->rowCount() == 1; }, 15000))
        fail(QStringLiteral("add to term library"), QStringLiteral("no conflict listed"));
    auto *termOf7 = page->termBases()->findTermBaseItemWidgetByBaseId(7);
    // Base 7 started with one term, so a size of two shows that the new term was stored there even
    // though base 5 refused it. The null test lets a missing card end in a reported failure.
    if (!waitFor([termOf7] { return termOf7 && termOf7->termBase().termList().size() == 2; }, 15000))
        fail(QStringLiteral("add to term library"), QStringLiteral("the term did not reach base 7"));
    QTest::qWait(400);
    shoot(&window, QStringLiteral("conflict_listed"));
    if (conflicts)
        shoot(conflicts, QStringLiteral("conflict_list"));

    // "Process" on the listed conflict: the service's page settles it.
    driver.expect(QStringLiteral("TermConflictProcessDialog"), [](QWidget *modal) {
        QWebEnginePage *web = modal->findChild<QWebEngineView *>()->page();
        // The page is ready only when its bridge exists and it has received something to show; a
        // click on "settle" before that would have nothing to settle.
        if (!evaluate(web, QStringLiteral("!!window.bridge && received.length > 0")).toBool())
            return false;
        shoot(modal, QStringLiteral("conflict_page"));
        // The trailing "true" gives the script a plain value to return. The picture is taken
        // before this click because settling may close the window.
        evaluate(web, QStringLiteral("document.getElementById('settle').click(); true"));
        return true;
    });
    if (conflicts) {
        auto *table = conflicts->findChild<QTableWidget *>(QStringLiteral("conflictTermsTable"));
        // Selects the listed conflict first, as the process button needs a row to work on. The
        // rectangle is relative to the viewport, which is why the click goes there and not to the
        // table.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(table->item(0, 1)).center());
        QTest::mouseClick(conflicts->findChild<QPushButton *>(QStringLiteral("processButton")), Qt::LeftButton);
        if (!waitFor([conflicts] { return conflicts->rowCount() == 0; }, 20000))
            fail(QStringLiteral("conflict page"), QStringLiteral("the conflict is still listed"));
    }
    auto *termOf5 = page->termBases()->findTermBaseItemWidgetByBaseId(5);
    // Looks for the pair "line" and "行" and not just for "line", because base 5 has held that word
    // with "线路" from the start. The list is read afresh on each call, so the wait notices the
    // replacement.
    const auto settled = [termOf5] {
        if (!termOf5)
            return false;
        for (const TBCtx::Term &term : termOf5->termBase().termList())
            if (term.original == QLatin1String("line") && term.translation == QString::fromUtf8("行"))
                return true;
        return false;
    };
    if (!waitFor(settled, 15000))
        fail(QStringLiteral("conflict page"), QStringLiteral("base 5 does not hold the settled term"));
    // Selects the first card so that the picture below shows a term base opened at its terms.
    if (auto *cards = page->findChild<QListWidget *>(QStringLiteral("termBaseList")))
        cards->setCurrentRow(0);
    if (conflicts)
        conflicts->hide();
    shoot(&window, QStringLiteral("conflict_settled"));

    driver.forgetWaiting();
    // 6. The spelling window, then a logout, which closes it.
    press(page, "smartCorrectButton");
    press(page, "spellingCheckButton");
    auto *typo = page->findChild<TypoCheckDialog *>();
    // The window may exist hidden before it is asked for, so finding it is not enough; it has to
    // become visible.
    if (!typo || !waitFor([typo] { return typo->isVisible(); }, 5000))
        fail(QStringLiteral("spelling"), QStringLiteral("the window did not open"));
    QTest::qWait(800);
    if (typo)
        shoot(typo, QStringLiteral("spelling_window"));
    // The same button that opened the login in step 1; with a user logged in it logs out. Should a
    // message box ask for confirmation, the driver answers it.
    press(page, "loginOutButton");
    if (!waitFor([settings] { return !settings->hasLogin(); }, 20000))
        fail(QStringLiteral("logout"), QStringLiteral("still logged in"));
    // Looked at only after the logout has gone through, while the spelling window was left open on
    // purpose to see that it closes.
    if (typo && typo->isVisible())
        fail(QStringLiteral("logout"), QStringLiteral("the spelling window stayed open"));
    QTest::qWait(800);
    shoot(&window, QStringLiteral("logged_out"));

    // Lists the boxes that no step was waiting for, so that an unexpected warning can be spotted
    // even in a walk that passed.
    say(QStringLiteral("message boxes: %1").arg(driver.boxTexts().join(QStringLiteral(" | "))));
    say(g_failures == 0 ? QStringLiteral("walk-through passed") : QStringLiteral("%1 steps failed").arg(g_failures));
    // Comes after the last step, since the steps and their waits read the settings up to the
    // logout.
    settings->uninit();
    return g_failures == 0 ? 0 : 1;
}
