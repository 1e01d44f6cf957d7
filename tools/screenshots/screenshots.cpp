// kestrane_screenshots OUTPUT_FOLDER [FAMILY...] — grabs the main window and
// each shared widget, with the program's own style sheets, into
// OUTPUT_FOLDER/*.png; with FAMILY names (main, page, checks, compare, ...)
// only those families.
#include "Application/Application.h"
#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "FakeService.h"
#include "onlinewindows.h"
#include "translatewindows.h"
#include "servicewindows.h"
#include "cloudwindows.h"
#include "comparewindows.h"
#include "toolboxwindows.h"
#include "joboptionwindows.h"
#include "queuewindows.h"
#include "concatwindows.h"
#include "mediainfowindows.h"
#include "smalltoolwindows.h"
#include "audiotoolwindows.h"
#include "videomakingwindows.h"
#include "statisticswindows.h"
#include "cutwindows.h"
#include "overlaywindows.h"
#include "assshowwindows.h"
#include "maskwindows.h"
#include "pictureeditwindows.h"
#include "watermarkwindows.h"
#include "transferwindows.h"
#include "clouddialogs.h"
#include "MainWindow.h"
#include "Media/TimelineImageMaker.h"
#include "RoruRidero/RoruRidero.h"
#include "SubtitleEditPage/Files/ViewSubtitleDialog.h"
#include "SubtitleEditPage/Files/PageFileCommands.h"
#include "SubtitleEditPage/Files/PageFileQuestions.h"
#include "SubtitleEditPage/Shell/PagePaneWiring.h"
#include "SubtitleEditPage/Files/PageSubtitleFiles.h"
#include "SubtitleEditPage/Files/PageToolCommands.h"
#include "SubtitleEditPage/Player/PageVideoFile.h"
#include "Subtitle/SubtitleFileIO.h"
#include "Subtitle/SubtitleSafetyFiles.h"
#include "StartUp.h"
#include "Timeline/AxisContainer.h"
#include "Timeline/AxisPanel.h"
#include "languagewindows.h"
#include "checkdialogs.h"
#include "pagedialogs.h"
#include "assstyledialogs.h"
#include "termdialogs.h"
#include "settingshots.h"
#include "shots.h"
#include "exportwindows.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "Widgets/CustomBalloonTip.h"
#include "Widgets/CustomBrowser.h"
#include "Widgets/CustomTabBar.h"
#include "Widgets/ElidedLabel.h"
#include "Widgets/FlowContainer.h"
#include "Widgets/LoadingFrame.h"
#include "Widgets/MessageWidget.h"
#include "Widgets/QuestionButton.h"
#include "Widgets/RibbonButtonGroup.h"
#include "Widgets/TabButton.h"
#include "Widgets/TrackSlider.h"
#include "Widgets/VolumeWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QJsonObject>
#include <QMessageBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSplashScreen>
#include <QTableView>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace {

// Set once by main() before the first family runs. save() and the family lambdas read it, so
// nothing may be drawn earlier.
QString g_folder;

using Shots::settle;

// Adds the output folder, so the functions below pass only a name without path or extension. False
// means the picture was not written, and they hand that on as their own result.
bool save(const QPixmap &pixmap, const QString &name)
{
    return Shots::save(pixmap, g_folder, name);
}

// A dark panel to put a floating widget on, as it would sit over a page.
QPixmap onPanel(const QSize &size, const QPixmap &floating, const QPoint &at)
{
    QPixmap panel(size);
    panel.fill(QColor(0x53, 0x53, 0x53));
    QPainter painter(&panel);
    painter.drawPixmap(at, floating);
    return panel;
}

// Reads a style sheet built into the program as a Qt resource: "browser.qss" becomes
// ":/qss/browser.qss". The widgets that are shown here without their usual window get their look
// this way.
QString sheet(const char *name)
{
    return FileHelper::readFromFile(QStringLiteral(":/qss/") + QLatin1String(name));
}

// The message mark is set before settle(), so the repaint it causes is done by the time the window
// is grabbed.
bool mainWindow()
{
    MainWindow window;
    window.resize(1350, 823);
    window.show();
    window.markSystemMessageUnread(true);
    settle();
    return save(window.grab(), QStringLiteral("main_window"));
}

// A bilingual document of `count` lines, two seconds each.
SubCtx::SubtitleData sampleDocument(int count)
{
    // The two arrays are paired by index and both are read with i % 6, so they must keep six
    // entries each in the same order.
    static const char *const originals[] = {
        "Where were you last night?", "I waited for you until the last train.",
        "You know I can't tell you that.", "Then tell me something else.",
        "The river freezes in December.", "Nobody crosses it after dark.",
    };
    static const char *const translations[] = {
        "你昨晚去哪儿了？", "我一直等你到末班车。", "你知道我不能告诉你。",
        "那就告诉我别的。", "这条河十二月就结冰。", "天黑以后没人过河。",
    };
    SubCtx::SubtitleData data;
    for (int i = 0; i < count; ++i) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = 1000 + i * 2500;
        dialog.end = dialog.start + 2000;
        dialog.text.original = QString::fromUtf8(originals[i % 6]);
        dialog.text.translation = QString::fromUtf8(translations[i % 6]);
        dialog.tag = i % 7 == 3 ? 1 : 0;
        data.dialogs.append(dialog);
    }
    return data;
}

// Puts a document straight into the table, without reading or writing a subtitle file; the path
// set below only gives the page a name to show. Two pictures come from the same window, before and
// after the switch to another tab. Returns false at once if the window holds no editing page.
bool editingPage()
{
    MainWindow window;
    window.resize(1600, 900);
    window.show();
    auto *page = window.findChild<SubtitleEditPage *>();
    if (!page)
        return false;
    const SubCtx::SubtitleData document = sampleDocument(60);
    page->table()->loadSubtitle(document);
    page->setCurrentSubtitleFile(QDir::homePath() + QStringLiteral("/Documents/river.srt"));
    page->countSubtitleWords(document);
    page->table()->selectRow(2);
    settle();
    bool ok = save(window.grab(), QStringLiteral("editing_page"));
    page->paneWiring()->showTab(3);
    settle();
    // save() stands before the && so that this picture is written even when the first one failed.
    ok = save(window.grab(), QStringLiteral("editing_page_timeline")) && ok;
    return ok;
}

// Runs a program to its end and reports whether it succeeded. The wait blocks without running the
// event loop, which suits the preparation done before any window is open. The program's error
// output goes straight to this one's, so its own message appears next to the warning below.
bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    // Three ways to fail: not started or not done within two minutes, crashed, or ended with a
    // code other than 0. The exit code means something only after a normal exit, hence the order.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s failed", qPrintable(program));
        return false;
    }
    return true;
}

// Waits up to `ms` for `done`, running the event loop.
template <typename Done>
bool waitFor(Done done, int ms)
{
    // Each round counts as 30, whatever settle() really takes, so `ms` is a nominal limit: 10000
    // allows at most 334 rounds. A condition that already holds costs no round at all, and the
    // last check after the loop decides the result.
    for (int waited = 0; waited < ms && !done(); waited += 30)
        settle();
    return done();
}

// The editing page as a user sees it at work: a clip made by ffmpeg in the
// player with the line under the play mark drawn on it, the document in the
// table, and the timeline on the Axis tab with the waveform our own program
// drew of the clip's audio.
bool editingPageWithVideo()
{
    // Holds only the waveform picture and disappears on return. The clip and the subtitle go below
    // the home folder instead, so the paths seen in the window look like a user's own.
    QTemporaryDir folder;
    if (!folder.isValid())
        return false;
    // Sets the length of picture and sound as well as the width of the waveform, which must agree.
    // The tone's loudness falls to zero every 2.5 seconds, the same pace as the lines of
    // sampleDocument().
    constexpr int Seconds = 40;
    QDir().mkpath(QDir::homePath() + QStringLiteral("/Videos"));
    const QString clip = QDir::homePath() + QStringLiteral("/Videos/river_crossing.mp4");
    // Speech-like audio: a tone whose loudness rises and falls, phrase by phrase.
    if (!run(QStringLiteral("ffmpeg"),
             {"-v", "error", "-f", "lavfi", "-i",
              QStringLiteral("testsrc2=size=1280x720:rate=25:duration=%1").arg(Seconds), "-f", "lavfi", "-i",
              QStringLiteral("aevalsrc=0.8*sin(2*PI*180*t)*abs(sin(PI*t/2.5))*(0.55+0.45*sin(2*PI*t*3.1)):"
                             "s=48000:d=%1")
                  .arg(Seconds),
              "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", "-y",
              clip}))
        return false;
    const QString png = folder.filePath(QStringLiteral("waves.png"));
    // This program is taken from the folder of the running executable, while ffmpeg above is
    // searched for in PATH. At 50 pixels a second the 40 seconds need a width of 2000; a narrower
    // picture would cut off the end of the clip.
    if (!run(QCoreApplication::applicationDirPath() + QStringLiteral("/audiowaveform"),
             {"-i", clip, "-o", png, "--pixels-per-second", "50", "-w", QString::number(Seconds * 50), "-h", "128",
              "--no-axis-labels", "--waveform-color", "4af2a7", "--background-color", "00000000"}))
        return false;
    const QString subtitle = QDir::homePath() + QStringLiteral("/Documents/river.srt");
    QString error;
    // Uses the language pair from the current settings, so the file is laid out the way the
    // program is set up to handle it when it is loaded again below.
    if (!SubtitleFileIO::writeSubtitle(subtitle, sampleDocument(40), GlobalSettings::instance()->translation,
                                       &error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }

    MainWindow window;
    window.resize(1600, 900);
    window.show();
    settle();
    auto *page = window.findChild<SubtitleEditPage *>();
    auto *commands = page ? page->findChild<PageFileCommands *>() : nullptr;
    auto *axis = page ? page->findChild<AxisContainer *>() : nullptr;
    // Both lookups give null when the page itself is missing, so these two tests cover all three
    // pointers.
    if (!commands || !axis)
        return false;
    // Through the page's own functions: the video with its frame index, then
    // the subtitle, whose render copy the player draws.
    if (!commands->video()->loadVideoFromFile(clip))
        return false;
    if (!commands->files()->loadSubtitleFromFile(subtitle, QStringLiteral("UTF-8"), nullptr, &error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    // The subtitle's background writes have to be finished before the player is looked at, or the
    // picture could depend on how fast the disk is.
    commands->files()->safetyFiles()->waitForBackgroundWrites();
    RoruRidero *player = page->player();
    // Either state shows that the video has been opened. The result is not used: when the time is
    // up, the function carries on and takes whatever the window shows.
    waitFor([player]() { return player->isPlaying() || player->isPaused(); }, 10000);
    page->paneWiring()->showTab(3);
    axis->panel()->loadWavesImage(TimelineImageMaker::cropToVisibleRows(QImage(png)), 50);
    page->table()->selectRow(4);
    // A moment of playing lets the time and frame fields follow the player.
    player->seek(10400);
    // Play is confirmed first and then given five more rounds, so that the clock has moved on
    // before the pause.
    player->play();
    waitFor([player]() { return player->isPlaying(); }, 5000);
    for (int i = 0; i < 5; ++i)
        settle();
    player->pause();
    player->seek(11200);
    // A paused player draws the new position only after the seek has gone through, so it gets many
    // more rounds here than a plain widget does.
    for (int i = 0; i < 40; ++i)
        settle();
    return save(window.grab(), QStringLiteral("editing_page_video"));
}

// The preview answered as OK with a bilingual pair, without showing it.
class PreviewAccepted : public PageFileQuestions
{
public:
    // Ignores the path and the flag and answers at once, so no modal dialog stops the run. The
    // languages and the order must equal the pair viewSubtitle() writes its file with; otherwise
    // originals and translations would be taken for each other.
    bool preview(const QString &, bool, Preview &out) override
    {
        out.translation.originalLanguage = Common::English;
        out.translation.translationLanguage = Common::Chinese;
        out.translation.translationFirst = true;
        return true;
    }
};

// Writes a bilingual file, opens the viewer through the page's own command and loads the file into
// it. The preview question that loading may raise is answered by PreviewAccepted. Only the viewer
// is grabbed; the main window is there because the page that creates the viewer lives in it.
bool viewSubtitle()
{
    MainWindow window;
    window.resize(1350, 823);
    window.show();
    auto *page = window.findChild<SubtitleEditPage *>();
    if (!page)
        return false;
    SubCtx::SubtitleData document = sampleDocument(40);
    // Gives one entry a two-line original, so the table also shows a row with more text than its
    // neighbours.
    document.dialogs[4].text.original += QStringLiteral("\nAnd a second line of the original.");
    const QString path = QDir::homePath() + QStringLiteral("/Documents/river, other version.srt");
    SubCtx::SubtitleTranslation pair;
    pair.originalLanguage = Common::English;
    pair.translationLanguage = Common::Chinese;
    pair.translationFirst = true;
    if (!SubtitleFileIO::writeSubtitle(path, document, pair, nullptr))
        return false;
    page->toolCommands()->onViewSubtitleClicked();
    // Fetched after the command above, which is what opens the viewer; the two calls cannot change
    // places.
    ViewSubtitleDialog *viewer = page->toolCommands()->lastViewer();
    PreviewAccepted questions;
    viewer->setQuestions(&questions);
    if (!viewer->loadSubtitleFile(path))
        return false;
    auto *table = viewer->findChild<QTableView *>(QStringLiteral("subtitleTable"));
    // Select without Clear adds to what is already selected, so after the second call rows 2 and 3
    // are both marked. Rows extends each index from its single cell to the full row.
    table->selectionModel()->select(table->model()->index(2, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table->selectionModel()->select(table->model()->index(3, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    settle();
    const bool ok = save(viewer->grab(), QStringLiteral("view_subtitle"));
    // The viewer was not created here and may live on after the local `questions`, so it has to
    // let go of the pointer first.
    viewer->setQuestions(nullptr);
    viewer->close();
    return ok;
}

// The text is translated in the context of MainWindow, so the wording is the one the window itself
// uses.
bool quitQuestion()
{
    MainWindow window;
    window.show();
    settle();
    // The same box the quit sequence asks, shown without waiting for an answer.
    QMessageBox box(QMessageBox::Question, QString(), MainWindow::tr("Are you sure to close?"),
                    QMessageBox::Yes | QMessageBox::No, &window);
    // show() returns at once, where exec() would wait for a button that nobody presses.
    box.show();
    settle();
    return save(box.grab(), QStringLiteral("quit_question"));
}

// Grabs the splash picture through a real QSplashScreen, so it appears as the widget draws it and
// not merely as the image file.
bool splash()
{
    QSplashScreen screen(QPixmap(QStringLiteral(":/icons/splash.png")));
    screen.show();
    settle();
    return save(screen.grab(), QStringLiteral("splash"));
}

// The message is a window of its own, so a grab of the page would not contain it. It is grabbed
// separately and painted onto a panel of the page's size.
bool toast()
{
    QWidget page;
    page.setStyleSheet(QStringLiteral("background:#535353;"));
    page.resize(420, 220);
    page.show();
    settle();
    Common::MessageWidget<QDialog> message(&page, QObject::tr("Export completed."), QSize(200, 80), 60000);
    message.show();
    settle();
    const QPixmap box = message.grab();
    // Centres the box by halving what is left over: one of 200 by 80 on the 420 by 220 panel
    // starts at (110, 70).
    return save(onPanel(page.size(), box, QPoint((420 - box.width()) / 2, (220 - box.height()) / 2)),
                QStringLiteral("toast"));
}

// Shows the bar with three tabs, the second one current and carrying a long title, so that
// shortened text, the current state and the close button appear in one picture.
bool tabBar()
{
    QWidget holder;
    holder.setStyleSheet(sheet("browser.qss"));
    holder.resize(640, 34);
    auto *bar = new CustomTabBar(&holder);
    bar->setGeometry(0, 2, 640, 32);
    const QPixmap icon = QPixmap(QStringLiteral(":/icons/app.png")).scaled(16, 16, Qt::KeepAspectRatio,
                                                                           Qt::SmoothTransformation);
    bar->addTab(QString::fromUtf8("任务列表"), icon);
    bar->addTab(QString::fromUtf8("任务详情：一集标题相当长的剧集"), icon);
    bar->addTab(QString::fromUtf8("消息"), icon);
    bar->setCurrentIndex(1);
    holder.show();
    settle();
    // The close button shows on the tab under the mouse.
    QEvent enter(QEvent::Enter);
    // No real pointer is moved: the Enter event goes directly to the second tab button. It is sent
    // after the first settle(), once the bar is visible and laid out.
    QApplication::sendEvent(bar->findChildren<TabButton *>().value(1), &enter);
    settle();
    return save(holder.grab(), QStringLiteral("tab_bar"));
}

// Builds a form row with a help button, opens the balloon below that button and joins the two in
// one picture. The tip is reached through CustomBalloonTip::current(), and without one the
// function returns false.
bool balloon()
{
    QWidget page;
    page.resize(480, 200);
    page.setStyleSheet(QStringLiteral("QWidget{background:#535353;}"));
    auto *layout = new QFormLayout(&page);
    auto *row = new QWidget(&page);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(new QCheckBox(QObject::tr("Keep ASS codes"), row));
    auto *help = new QuestionButton(row);
    help->setDescription(QString::fromUtf8("{\\i1} 等特效代码会保留在导出的行中。"));
    rowLayout->addWidget(help);
    rowLayout->addStretch();
    layout->addRow(row);
    page.show();
    settle();
    // The bottom centre of the help button in screen coordinates. It is worked out after show()
    // and settle(), because the layout gives the button its place only then.
    const QPoint at = help->mapToGlobal(QPoint(help->width() / 2, help->height()));
    CustomBalloonTip::showBalloon(QIcon(), QString(),
                                  QString::fromUtf8("{\\i1} 等特效代码会保留在导出的行中。"),
                                  nullptr, at, 60000, true);
    settle();
    CustomBalloonTip *tip = CustomBalloonTip::current();
    if (!tip)
        return false;
    QPixmap shot = page.grab();
    {
        // page.grab() covers just the page and its children, so the tip is painted in afterwards,
        // its screen position turned back into page coordinates. The inner block ends the painter
        // before the pixmap is saved.
        QPainter painter(&shot);
        painter.drawPixmap(page.mapFromGlobal(tip->pos()), tip->grab());
    }
    // The tip does not belong to `page`, so it has to be put away explicitly.
    CustomBalloonTip::hideBalloon();
    return save(shot, QStringLiteral("balloon"));
}

bool volume()
{
    QWidget page;
    page.setStyleSheet(sheet("subtitle_edit.qss"));
    page.resize(120, 150);
    auto *popup = new VolumeWidget(&page);
    // Turns the popup into an ordinary child widget. As a window of its own it would be missing
    // from page.grab().
    popup->setWindowFlags(Qt::Widget);
    popup->move(40, 18);
    popup->setVolume(60);
    page.show();
    settle();
    return save(onPanel(page.size(), page.grab(), QPoint()), QStringLiteral("volume"));
}

bool ribbon()
{
    QWidget page;
    // The #page selector keeps the background to the outer widget; a plain QWidget rule would
    // reach the buttons as well. It takes effect through the object name set on the next line.
    page.setStyleSheet(QStringLiteral("QWidget#page{background:#424242;}") + sheet("subtitle_edit.qss"));
    page.setObjectName(QStringLiteral("page"));
    auto *layout = new QHBoxLayout(&page);
    auto *group = new RibbonButtonGroup(&page, QString::fromUtf8("文件"));
    const QPixmap icon = QPixmap(QStringLiteral(":/icons/browse.png"));
    group->addToolButton(QString::fromUtf8("打开"), icon);
    group->addToolButton(QString::fromUtf8("保存"), QPixmap(QStringLiteral(":/icons/checkbox_checked.png")));
    group->addSeparator();
    group->addToolButton(QString::fromUtf8("截图"), QPixmap(QStringLiteral(":/icons/screenshot.png")));
    group->addToolButton(QString::fromUtf8("帮助"), QPixmap(QStringLiteral(":/icons/question.png")));
    layout->addWidget(group);
    layout->addStretch();
    page.resize(420, 70);
    page.show();
    settle();
    return save(page.grab(), QStringLiteral("ribbon"));
}

// Stacks the small shared widgets in one column under the editing page's style sheet. The widgets
// belong to `page`, directly or through a container, so they are destroyed with it.
bool smallWidgets()
{
    QWidget page;
    page.setObjectName(QStringLiteral("page"));
    page.setStyleSheet(QStringLiteral("QWidget#page{background:#535353;}") + sheet("subtitle_edit.qss"));
    auto *layout = new QVBoxLayout(&page);
    auto *path = new ElidedLabel(&page);
    path->setObjectName(QStringLiteral("label_subtitle_path"));
    path->setText(QStringLiteral("/home/translator/Projects/Season 2/Episode 07 - The long road home.ass"));
    layout->addWidget(path);
    auto *slider = new TrackSlider(&page);
    slider->setRange(0, 1000);
    slider->setValue(380);
    layout->addWidget(slider);
    auto *flow = new FlowContainer(&page);
    // Sample labels as the Chinese interface shows them.
    const char *names[] = {"标记", "清空时间", "合并", "拆分", "对齐", "检查", "导出", "样式"};
    for (const char *name : names) {
        auto *button = new QPushButton(QString::fromUtf8(name));
        flow->addWidget(button);
    }
    layout->addWidget(flow);
    auto *edit = new QLineEdit(&page);
    edit->setText(QString::fromUtf8("译文"));
    layout->addWidget(edit);
    auto *check = new QCheckBox(QString::fromUtf8("总是显示开始页"), &page);
    check->setChecked(true);
    layout->addWidget(check);
    layout->addWidget(new QRadioButton(QString::fromUtf8("跟随视频"), &page));
    auto *loading = new LoadingFrame(&page);
    loading->setText(QString::fromUtf8("AI 翻译中..."));
    layout->addWidget(loading);
    page.resize(360, 360);
    page.show();
    settle();
    return save(page.grab(), QStringLiteral("small_widgets"));
}

} // namespace

// The update question as the automatic check asks it, against the stand-in
// service offering a version with release notes.
bool updateQuestion()
{
    FakeService service;
    if (!service.listen())
        return false;
    service.setUpdateData(QJsonObject{{QStringLiteral("url"), QStringLiteral("https://download.example.invalid/")},
                                      {QStringLiteral("updateDes"), QString::fromUtf8("启动更快，界面更暗")}});
    GlobalSettings::instance()->setSetting(GlobalSettings::WorkHost, service.baseUrl());
    MainWindow window;
    window.show();
    settle();
    bool saved = false;
    // The box is looked for from a timer because it may run an event loop of its own, in which
    // case the call that opens it does not return until it is answered. The timer keeps firing in
    // such a nested loop.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped before settle(), which runs the event loop and would otherwise let this handler
        // start again inside itself.
        poll.stop();
        settle();
        saved = save(box->grab(), QStringLiteral("update_question"));
        // Answering No closes the box, so a call that is waiting for the answer can return.
        box->button(QMessageBox::No)->click();
    });
    poll.start();
    Application::checkAppNewVersion(&window, true, nullptr);
    // Covers a box that comes only after the call has returned. The loop ends once the handler has
    // stopped the timer, or after 200 rounds; with no box found, `saved` is still false.
    for (int i = 0; i < 200 && poll.isActive(); ++i)
        settle();
    return saved;
}

bool browser()
{
    CustomBrowser view;
    view.resize(640, 300);
    QEventLoop loaded;
    // Connected before setHtml(), so the end of the load can stop the loop. The timer below stops
    // it after 30 seconds if no such signal comes.
    QObject::connect(&view, &QWebEngineView::loadFinished, &loaded, &QEventLoop::quit);
    view.setHtml(QString::fromUtf8(
        "<html><head><meta charset='utf-8'></head>"
        "<body style='background:#2b2b2b;color:#ddd;font-family:sans-serif;margin:24px'>"
        "<h3>任务列表</h3><p>服务的网页显示在这里；打开新窗口的链接会成为新的标签页。</p>"
        "<a style='color:#5aa0ff' target='_blank' href='https://example.invalid/'>"
        "打开任务详情</a></body></html>"));
    view.show();
    QTimer::singleShot(30000, &loaded, &QEventLoop::quit);
    loaded.exec();
    // A finished load does not mean a painted page, so a few more rounds pass before the grab.
    for (int i = 0; i < 10; ++i)
        settle();
    return save(view.grab(), QStringLiteral("browser"));
}

// Returns 0 when the pictures asked for were all written, 1 when one failed or the folder could
// not be made, and 2 when the folder argument is missing.
int main(int argc, char *argv[])
{
    // Qt honours this attribute only if it is set before the application object exists; the web
    // views need it.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Checked after QApplication has taken its own options out of argc and argv: with "-platform
    // offscreen out", argv[1] is "out" here.
    if (argc < 2) {
        qWarning("usage: kestrane_screenshots OUTPUT_FOLDER [FAMILY...]");
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(g_folder)) {
        qWarning("cannot create %s", argv[1]);
        return 1;
    }
    // Translations and look come before the first widget, because texts are translated while the
    // widgets are being built.
    StartUp::installTranslations(app);
    StartUp::installLook(app);
    // Each family of pictures by name, in the order they are drawn.
    const QVector<QPair<QString, std::function<bool()>>> families = {
        {QStringLiteral("main"), [] {
             // A single & evaluates both sides, so one failed picture does not skip the others as
             // && would.
             return mainWindow() & editingPage() & editingPageWithVideo() & viewSubtitle() & quitQuestion()
                    & splash() & toast() & tabBar() & balloon() & volume() & ribbon() & smallWidgets()
                    & updateQuestion() & browser();
         }},
        {QStringLiteral("page"), [] { return pageDialogs(g_folder); }},
        {QStringLiteral("language"), [] { return languageWindows(g_folder); }},
        {QStringLiteral("styles"), [] { return assStyleDialogs(g_folder); }},
        {QStringLiteral("terms"), [] { return termDialogs(g_folder); }},
        {QStringLiteral("checks"), [] { return checkDialogs(g_folder); }},
        {QStringLiteral("settings"), [] { return settingWindows(g_folder); }},
        {QStringLiteral("export"), [] { return exportWindows(g_folder); }},
        {QStringLiteral("online"), [] { return onlineWindows(g_folder); }},
        {QStringLiteral("translate"), [] { return translateWindows(g_folder); }},
        {QStringLiteral("service"), [] { return serviceWindows(g_folder); }},
        {QStringLiteral("cloud"), [] { return cloudWindows(g_folder); }},
        {QStringLiteral("compare"), [] { return compareWindows(g_folder); }},
        {QStringLiteral("mediainfo"), [] { return mediaInfoWindows(g_folder); }},
        {QStringLiteral("smalltools"), [] { return smallToolWindows(g_folder); }},
        {QStringLiteral("audiotools"), [] { return audioToolWindows(g_folder); }},
        {QStringLiteral("toolbox"), [] { return toolboxWindows(g_folder); }},
        {QStringLiteral("statistics"), [] { return statisticsWindows(g_folder); }},
        {QStringLiteral("cut"), [] { return cutWindows(g_folder); }},
        {QStringLiteral("transfer"), [] { return transferWindows(g_folder); }},
        {QStringLiteral("cloud-dialogs"), [] { return cloudDialogs(g_folder); }},
        {QStringLiteral("joboptions"), [] { return jobOptionWindows(g_folder); }},
        {QStringLiteral("queue"), [] { return queueWindows(g_folder); }},
        {QStringLiteral("concat"), [] { return concatWindows(g_folder); }},
        {QStringLiteral("watermark"), [] { return watermarkWindows(g_folder); }},
        {QStringLiteral("overlay"), [] { return overlayWindows(g_folder); }},
        {QStringLiteral("assshow"), [] { return assShowWindows(g_folder); }},
        {QStringLiteral("mask"), [] { return maskWindows(g_folder); }},
        {QStringLiteral("pictureedit"), [] { return pictureEditWindows(g_folder); }},
        {QStringLiteral("videomaking"), [] { return videoMakingWindows(g_folder); }},
    };
    // Names are compared with the table above, so their order and repetition have no effect:
    // "queue main queue" draws main and then queue, once each. A name that is not in the table
    // matches nothing.
    QStringList chosen;
    for (int i = 2; i < argc; ++i)
        chosen << QString::fromLocal8Bit(argv[i]);
    bool ok = true;
    // With no names given, all families run. A failure is remembered in `ok` but does not end the
    // loop.
    for (const auto &family : families) {
        if (chosen.isEmpty() || chosen.contains(family.first))
            ok &= family.second();
    }
    return ok ? 0 : 1;
}
