// A cloud task's video on the real editing page, with a real player and a
// clip made by ffmpeg, against the service's stand-in: the choice offered
// after opening and what each answer does, and the cards following the
// player across the task's parts.
#include "../PageTestMain.h"
#include "../../../RoruRidero/PlayerTestClips.h"
#include "Core/GlobalSettings.h"
#include "Core/LocalStorage.h"
#include "FakeCloudTask.h"
#include "FakeService.h"
#include "RoruRidero/MpvWidget.h"
#include "RoruRidero/RoruRidero.h"
#include "../ScriptedModalAnswers.h"
#include "SubtitleEditPage/Online/PageCloudTask.h"
#include "SubtitleEditPage/Online/SubUnitContainer.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Used to build the fake task, to open it and, in cleanup(), to drop the video attached to it.
// These must agree, or one test's attachment would still be there in the next.
constexpr int TaskId = 64;
// An upper limit, not a delay: the QTRY waits that use it go on as soon as their condition holds.
constexpr int WaitMs = 30000;
const QString VideoPath = QStringLiteral("/pc/queryVideoUrl");

} // namespace

// The service, the clips and the settings last for the whole run, while init() gives each test its
// own page and a freshly built task. A test prepares the service's answers first and then calls
// pullOnlineProject(), whose callback stores the project id. It goes on once that id is positive
// and allFetched() holds, since the parts' files arrive on their own time. Dialogs that come up
// meanwhile are answered by m_answers from a script.
class TestPageCloudVideo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void videoChoiceAfterOpening_data();
    void videoChoiceAfterOpening();
    void cardsFollowThePlayer();
    void versionNamesAndCardLinesShowWhole();

private:
    // An empty list of parts counts as not fetched. Without that check the loop would have nothing
    // to object to and the wait would end before the task's parts are known.
    bool allFetched() const
    {
        const OnlineProjectData &project = m_page->onlineProject();
        if (project.taskId == -1 || project.subUnits.isEmpty())
            return false;
        for (const OnlineSubUnit &unit : project.subUnits)
            if (unit.localFile.isEmpty())
                return false;
        return true;
    }
    // Gives the part id of the card selected in the strip, or -1 when no card is selected, so it
    // can be compared directly with ids such as 10, 11 and 12.
    int selectedPart() const
    {
        auto *strip = m_page->findChild<SubUnitContainer *>(QStringLiteral("subUnitContainer"));
        SubUnitWidget *card = strip->selectedSubUnitWidget();
        return card ? card->profile().id : -1;
    }

    FakeService m_service;
    QTemporaryDir m_dir;
    // Paths of clips that makeClips() writes into m_dir, so they hold for as long as that folder
    // does.
    PlayerTestClips::Clips m_clips;
    // Lives from init() to cleanup() and is null between tests.
    SubtitleEditPage *m_page = nullptr;
    ScriptedModalAnswers m_answers;
};

// Runs once. The service listens before its baseUrl() goes into the settings, and the settings are
// in place before init() makes the first page.
void TestPageCloudVideo::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString error = PlayerTestClips::makeClips(m_dir.path(), &m_clips);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(m_service.listen());
    GlobalSettings *settings = GlobalSettings::instance();
    settings->init();
    settings->setSetting(GlobalSettings::RequestHost, m_service.baseUrl());
    // The proposed download lands in this folder, which is why the data rows expect
    // %DIR%/data/film.mp4.
    settings->setSetting(GlobalSettings::UserDataPath, m_dir.filePath(QStringLiteral("data")));
    settings->setSetting(GlobalSettings::TaskDetailUrl, m_service.baseUrl() + "/taskDetail");
    settings->setSetting(GlobalSettings::UseAudioPts, "0");
}

void TestPageCloudVideo::init()
{
    GlobalSettings::instance()->setLoginState();
    m_service.cloudTask()->build(TaskId, 3, {-1, 3}, 2, 1);
    // A reply set by a row of videoChoiceAfterOpening() would otherwise still be served to the
    // tests after it.
    m_service.clearRouteReply(VideoPath);
    m_page = new SubtitleEditPage;
    // mpv's null output discards the sound, so playing needs no audio device.
    m_page->player()->mpv()->SetOption(QStringLiteral("ao"), QStringLiteral("null"));
    m_page->player()->setHwDecEnabled(false);
    m_page->resize(1280, 800);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
}

// The script stops first, so that no leftover answer reaches a dialog shown while closing. An open
// task is then closed through the page's own way before the page is deleted.
void TestPageCloudVideo::cleanup()
{
    m_answers.stop();
    if (m_page->onlineTaskId() != -1)
        QVERIFY(m_page->tryCloseCloudTask());
    delete m_page;
    m_page = nullptr;
    // Rows with rememberClip leave an attachment in the store, which outlives the page. If it
    // stayed, "the proposed download" would start with a remembered clip instead of none.
    GlobalSettings::instance()->storage()->deleteAttachVideoItemByTaskId(TaskId);
    GlobalSettings::instance()->setLogoutState();
}

void TestPageCloudVideo::videoChoiceAfterOpening_data()
{
    // In the answers, %CLIP% stands for the clip and %DIR% for the test's folder.
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("withAddress");
    QTest::addColumn<bool>("rememberClip"); // the clip was chosen for this task before
    // One entry for each box, in the order they appear: the dialog's class, a colon, field=value
    // pairs split by |, then > and the button to press. With no pairs, as in ">okButton", the
    // dialog is accepted as it was offered.
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("downloadTo"); // the queued download's file; empty: none queued
    QTest::addColumn<bool>("clipLoaded");
    QTest::addColumn<QString>("message");    // the box shown after the dialog, if any

    const QString dialog = QStringLiteral("VideoDownloadOptionDialog:");
    // Nothing is set in the dialog, so the clip can reach the player only if the dialog itself
    // proposes the remembered file.
    QTest::newRow("the clip remembered for the task")
        << 4096.0 << true << true << QStringList{dialog + ">okButton"} << QString() << true << QString();
    QTest::newRow("a local file named")
        << 4096.0 << true << false
        << QStringList{dialog + "selectedVideoRadio=1|selectedVideoCombo=%CLIP%>okButton"} << QString() << true
        << QString();
    QTest::newRow("the proposed download") << 4096.0 << true << false << QStringList{dialog + ">okButton"}
                                           << "%DIR%/data/film.mp4" << false << QString();
    QTest::newRow("a download into a typed file")
        << 4096.0 << true << false << QStringList{dialog + "downloadVideoEdit=%DIR%/mine.mp4>okButton"}
        << "%DIR%/mine.mp4" << false << QString();
    QTest::newRow("a download without an address")
        << 4096.0 << false << false << QStringList{dialog + ">okButton", "QMessageBox:>Ok"} << QString() << false
        << "The service gave no address for the task's video, so nothing is downloaded. Open the task again later.";
    // The pair ends right after the equals sign, which empties the proposed file name before OK is
    // pressed.
    QTest::newRow("a download into no file")
        << 4096.0 << true << false << QStringList{dialog + "downloadVideoEdit=>okButton", "QMessageBox:>Ok"}
        << QString() << false << "No file was given to download the task's video into, so nothing is downloaded.";
    QTest::newRow("a local file that is not there")
        << 4096.0 << true << false
        << QStringList{dialog + "selectedVideoRadio=1|selectedVideoCombo=%DIR%/gone.mp4>okButton", "QMessageBox:>Ok"}
        << QString() << false << "The video file %DIR%/gone.mp4 does not exist.";
    // A size of 0 stands for no video here: although the reply carries an address, OK queues
    // nothing and shows no message.
    QTest::newRow("no video on the service, none chosen")
        << 0.0 << true << false << QStringList{dialog + ">okButton"} << QString() << false << QString();
    // The clip is remembered here too, yet closing must not load it. The task itself still opens,
    // as the test waits for its project in this row as well.
    QTest::newRow("closed") << 4096.0 << true << true << QStringList{dialog + ">closeButton"} << QString() << false
                            << QString();
}

// Sets up the service's reply and the remembered clip, opens the task, lets the script answer,
// then checks the boxes shown, the queued download, the stored project and the player against the
// row.
void TestPageCloudVideo::videoChoiceAfterOpening()
{
    QFETCH(double, size);
    QFETCH(bool, withAddress);
    QFETCH(bool, rememberClip);
    QFETCH(QStringList, answers);
    QFETCH(QString, downloadTo);
    QFETCH(bool, clipLoaded);
    QFETCH(QString, message);
    // Takes its text by value because replace() changes it in place. The same expansion serves
    // answers and expectations, so the path typed for gone.mp4 and the one expected in the message
    // come out equal.
    const auto expand = [this](QString text) {
        return text.replace(QStringLiteral("%CLIP%"), m_clips.fps25).replace(QStringLiteral("%DIR%"), m_dir.path());
    };
    for (QString &answer : answers)
        answer = expand(answer);
    downloadTo = expand(downloadTo);
    message = expand(message);

    const QString url = m_service.baseUrl() + QStringLiteral("/files/0cc175b9c0f1b6a831c399e269772661.mp4");
    QJsonObject reply{{"videoName", "film.mkv"}, {"videoSize", size}};
    // Without an address the key is left out of the reply altogether, rather than sent empty.
    if (withAddress)
        reply.insert("video", url);
    m_service.setRouteReply(VideoPath, 200, reply);
    LocalStorage *store = GlobalSettings::instance()->storage();
    if (rememberClip)
        store->attachTaskVideo(TaskId, m_clips.fps25);

    // Made before the opening, because the download is asked for while the task opens and an
    // earlier signal would be missed.
    QSignalSpy downloads(m_page, &SubtitleEditPage::addNewDownloadTask);
    // A user answers once the dialog shows the service's reply.
    QTimer replied;
    replied.setInterval(10);
    connect(&replied, &QTimer::timeout, this, [&]() {
        QWidget *modal = QApplication::activeModalWidget();
        auto *name = modal ? modal->findChild<QLabel *>(QStringLiteral("cloudVideoNameLabel")) : nullptr;
        // The name label stays empty until the reply has been shown. Answering sooner would press
        // OK on a dialog that does not yet have the video's name.
        if (!name || name->text().isEmpty())
            return;
        // The timer stops before the script starts, so later ticks cannot start the same answers
        // again.
        replied.stop();
        m_answers.start(answers);
    });
    replied.start();
    // Not a positive number, so the wait below cannot pass until the callback has delivered an id.
    int projectId = -2;
    m_page->pullOnlineProject(TaskId, true, [&projectId](int id) { projectId = id; });
    QTRY_VERIFY_WITH_TIMEOUT(projectId > 0 && allFetched(), WaitMs);
    // An answer left over means that a box the row expects never came up.
    QVERIFY2(m_answers.unused().isEmpty(), qPrintable(m_answers.unused().join("; ")));
    // Compares the whole list, so an unexpected message fails the row just as a missing one does.
    QCOMPARE(m_answers.texts(), message.isEmpty() ? QStringList() : QStringList{message});

    if (downloadTo.isEmpty()) {
        QCOMPARE(downloads.size(), 0);
    } else {
        QCOMPARE(downloads.size(), 1);
        const auto item = downloads.first().first().value<LocalStorage::DownloadTaskItem>();
        QCOMPARE(item.url, url);
        QCOMPARE(item.local_file, downloadTo);
        QCOMPARE(item.task_id, TaskId);
        // The service's size of the video, against which a short body is incomplete.
        QCOMPARE(item.total_size, qint64(size));
    }
    // The chosen clip is the new project's video, in the player.
    LocalStorage::OnlineProject record;
    QVERIFY(store->queryOnlineProject(projectId, record));
    QCOMPARE(record.video_file, clipLoaded ? m_clips.fps25 : QString());
    QCOMPARE(m_page->currentVideoFile(), clipLoaded ? m_clips.fps25 : QString());
    // The file name is set before the player knows the length, hence the wait. The clip lasts 4 s,
    // so a total above 3000 ms shows that it was really opened.
    if (clipLoaded)
        QTRY_VERIFY_WITH_TIMEOUT(m_page->player()->totalTime() > 3000, WaitMs);
}

// Gives each part two lines at known times, then seeks into the parts and checks that the selected
// card changes while tracking is on and stays put when it is off.
void TestPageCloudVideo::cardsFollowThePlayer()
{
    // Three parts of the 4 s clip: 0-1 s, 1.5-2.5 s and 3-3.8 s.
    FakeCloudTask *task = m_service.cloudTask();
    const int spans[3][2] = {{0, 1000}, {1500, 2500}, {3000, 3800}};
    for (int part = 0; part < 3; ++part) {
        const int partId = 10 + part;
        const int start = spans[part][0];
        // The two lines meet in the middle and fill the span: part 11 gets 1500-2000 and 2000-2500
        // ms.
        const int middle = (spans[part][0] + spans[part][1]) / 2;
        for (int snapId : {-1, 3})
            task->setLines(partId, snapId,
                           QJsonArray{FakeCloudTask::line(1, start, middle, "first", QString()),
                                      FakeCloudTask::line(2, middle, spans[part][1], "second", QString())});
    }
    int projectId = -2;
    m_page->pullOnlineProject(TaskId, false, [&projectId](int id) { projectId = id; });
    QTRY_VERIFY_WITH_TIMEOUT(projectId > 0 && allFetched(), WaitMs);
    // After the opening, which closes whatever video was open.
    QSignalSpy played(m_page->player(), &RoruRidero::played);
    QVERIFY(m_page->loadVideoFromFile(m_clips.fps25));
    // Both are awaited, so the seeks below start from a loaded clip standing still and the
    // position changes only by them.
    QTRY_VERIFY_WITH_TIMEOUT(!played.isEmpty() && m_page->player()->isPaused(), WaitMs);
    QCOMPARE(selectedPart(), 10);
    m_page->findChild<QAbstractButton *>(QStringLiteral("dialogTrackButton"))->setChecked(true);

    // The strip looks every 3 s; a second more for the seek and the reload.
    for (const auto &[seekMs, partId] : {std::pair<int, int>{3300, 12}, {1800, 11}, {400, 10}}) {
        QElapsedTimer waited;
        waited.start();
        // Each target lies inside one part's span: 3300 in 3000-3800 (part 12), 1800 in 1500-2500
        // (part 11) and 400 in 0-1000 (part 10). Going backwards makes each step a change of card.
        m_page->player()->seek(seekMs);
        // The wait is longer than the 4500 ms allowed below, so a late change is reported with the
        // time it took.
        QTRY_COMPARE_WITH_TIMEOUT(selectedPart(), partId, 6000);
        QVERIFY2(waited.elapsed() < 4500, qPrintable(QString::number(waited.elapsed())));
        // The part on screen is the one followed.
        QCOMPARE(m_page->onlineProject().selectedPartId, partId);
    }

    // Without tracking the card stays where it is.
    m_page->findChild<QAbstractButton *>(QStringLiteral("dialogTrackButton"))->setChecked(false);
    // This position belongs to part 12, while the loop above ended on part 10, so a card that
    // still followed would be noticed.
    m_page->player()->seek(3300);
    // Longer than the strip's 3 s interval, so at least one look falls within the wait.
    QTest::qWait(3500);
    QCOMPARE(selectedPart(), 10);
}

void TestPageCloudVideo::versionNamesAndCardLinesShowWhole()
{
    FakeCloudTask *task = m_service.cloudTask();
    // Replaces the three parts from init() and must come before the opening, which reads the task
    // from the service.
    task->build(TaskId, 8, {-1, 3}, 2, 1);
    int projectId = -2;
    m_page->pullOnlineProject(TaskId, false, [&projectId](int id) { projectId = id; });
    QTRY_VERIFY_WITH_TIMEOUT(projectId > 0 && allFetched(), WaitMs);
    auto *combo = m_page->findChild<QComboBox *>(QStringLiteral("snapshotCombo"));
    for (int index = 0; index < combo->count(); ++index) {
        combo->setCurrentIndex(index);
        QCoreApplication::processEvents();
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.currentText = combo->currentText();
        // Asks the style for the text field alone. The combo's full width would include the arrow
        // and frame, and a cut name could pass.
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        QVERIFY2(field.width() >= combo->fontMetrics().horizontalAdvance(combo->currentText()),
                 qPrintable(QStringLiteral("\"%1\" in %2 pixels").arg(combo->currentText()).arg(field.width())));
    }
    // Eight cards scroll sideways; both lines of each stay above the scroll bar.
    auto *strip = m_page->findChild<SubUnitContainer *>(QStringLiteral("subUnitContainer"));
    QCOMPARE(strip->subUnitWidgets().size(), 8);
    for (SubUnitWidget *card : strip->subUnitWidgets()) {
        for (const char *name : {"progressLabel", "userLabel"}) {
            auto *label = card->findChild<QLabel *>(QLatin1String(name));
            // An empty label would meet the size checks below without showing anything.
            QVERIFY(!label->text().isEmpty());
            // The label's lower edge in the viewport's coordinates. The viewport leaves out the
            // scroll bar, so a larger value than its height means the line is covered or cut.
            const int bottom = label->mapTo(strip->viewport(), QPoint(0, label->height())).y();
            QVERIFY2(bottom <= strip->viewport()->height(), name);
            // A label squeezed by its layout could end in the right place and still clip its
            // letters.
            QVERIFY2(label->height() >= label->fontMetrics().height(), name);
        }
    }
    // The translator line is light text outside the card's frame: the
    // strip's ground between the cards is the dark panel, not the palette's
    // light window colour.
    const QList<SubUnitWidget *> cards = strip->subUnitWidgets();
    const QImage shown = strip->viewport()->grab().toImage();
    const auto *user = cards.at(0)->findChild<QLabel *>(QStringLiteral("userLabel"));
    // Halfway between two neighbouring cards: edges at 199 and 210 would give 204, a column that
    // belongs to neither.
    const int gapX = (cards.at(0)->geometry().right() + cards.at(1)->geometry().left()) / 2;
    const int y = user->mapTo(strip->viewport(), user->rect().center()).y();
    // The cards' geometry is relative to the strip's content, the image to its viewport, so the
    // column is mapped across in case the strip is scrolled.
    const QPoint gap = strip->widget()->mapTo(strip->viewport(), QPoint(gapX, 0));
    // Lightness runs from 0 for black to 255 for white, so a light window colour lies far above
    // this limit.
    QVERIFY2(QColor(shown.pixel(gap.x(), y)).lightness() < 100,
             qPrintable(QColor(shown.pixel(gap.x(), y)).name()));
}

int main(int argc, char **argv)
{
    // Called before the application object exists, so that what it prepares is already in place
    // when Qt starts.
    PlayerTestClips::prepareEnvironment();
    QApplication app(argc, argv);
    TestPageCloudVideo test;
    return PageTest::run(&test, argc, argv);
}

#include "tst_pagecloudvideo.moc"
