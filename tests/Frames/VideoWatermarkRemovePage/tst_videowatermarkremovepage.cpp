/*
 * Drives a real VideoWatermarkRemovePage with clips that ffmpeg makes on the spot, and checks what
 * the page shows against what its mask manager stores. initTestCase makes the media once in a
 * shared temporary folder; each test then builds its own Page, which opens a file and waits until
 * the page reports that file as applied. From there mouse events and spin box values go in, and
 * rectangles, time slices, list rows and files come out. The coordinate checks depend on the
 * editor's fixed size against the clip's frame size, because rectangles are kept in video pixels
 * as well as in editor pixels. The tests share the clips, the settings object and the screenshot
 * folder, so their order can matter.
 */
#include "../../RoruRidero/PlayerTestClips.h"
#include "TestSupport.h"
#include "WatermarkTestClips.h"

#include "Core/GlobalSettings.h"
#include "MainWindow/StartUp.h"
#include "RoruRidero/Player.h"
#include "RoruRidero/RoruRidero.h"
#include "VideoWatermarkRemovePage/VideoWatermarkMaskEditWidget.h"
#include "VideoWatermarkRemovePage/VideoWatermarkRemovePage.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTest>
#include <QWindow>

#include "Widgets/SubtitleTimeEdit.h"

namespace {

// One page under test with short ways to its widgets. The children are looked up by object name,
// so renaming a widget in the page breaks these tests at run time and not at compile time.
struct Page
{
    VideoWatermarkRemovePage page;
    // Declared after page because it is built from page's address; members are made in the order
    // of declaration and destroyed in reverse.
    QSignalSpy applied{&page, &VideoWatermarkRemovePage::mediaInfoApplied};

    template <typename T> T *child(const char *name) const { return requireChild<T>(&page, name); }
    QSpinBox *spin(const char *name) const { return child<QSpinBox>(name); }
    QListWidget *list() const { return child<QListWidget>("partTimeList"); }
    VideoWatermarkMaskEditWidget *editor() const { return page.maskEditor(); }
    WatermarkMaskEditManager *manager() const { return editor()->getWatermarkMaskMaskEditManager(); }
    void click(const char *button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    // Returns true only when the last report names this very path. The spy's wait counts only
    // signals emitted after it starts, so the report must come through the event loop, not from
    // inside setVideoPath. A window that is never exposed or 30 seconds without a report give
    // false.
    bool open(const QString &path)
    {
        page.show();
        if (!QTest::qWaitForWindowExposed(&page))
            return false;
        page.setVideoPath(path);
        return applied.wait(30000) && applied.last().at(0).toString() == path;
    }
    // Always in the order left, top, width, height, the same order in which QRect takes its four
    // numbers.
    QList<int> spins() const
    {
        return {spin("leftSpin")->value(), spin("topSpin")->value(), spin("widthSpin")->value(),
                spin("heightSpin")->value()};
    }
    // A left drag over the editor as a user makes it.
    void drawOnEditor(const QPoint &from, const QPoint &to)
    {
        // The events go to the native window, which finds the widget under the pointer itself.
        // Hence the editor must be visible at these points, and its coordinates must first be
        // mapped to those of the window.
        QWidget *editorWidget = editor();
        QWindow *window = editorWidget->window()->windowHandle();
        const QPoint a = editorWidget->mapTo(editorWidget->window(), from);
        const QPoint b = editorWidget->mapTo(editorWidget->window(), to);
        QTest::mouseMove(window, a);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, a);
        // A stop halfway makes the drag more than one jump, so the editor has to follow a moving
        // pointer before it reaches the end point.
        QTest::mouseMove(window, (a + b) / 2);
        QTest::mouseMove(window, b);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, b);
    }
};

} // namespace

// Qt Test runs the private slots in the order in which they are declared, with initTestCase before
// them all. Keep hintsSayHowToDraw at the end, since what it installs would change the texts seen
// by tests after it.
class TestVideoWatermarkRemovePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openingResetsRectAndListsTheWholeVideo();
    void geometryBothWaysAndThroughResize();
    void clickOnARectangleKeepsIt();
    void firstDrawingReplacesAnUntouchedRect_data();
    void firstDrawingReplacesAnUntouchedRect();
    void dragOverTheVideoPlaysNothing();
    void spinBoxesRefusedPastTheFrame();
    void audioFirstGetsTheRealFrameSize();
    void lateReportOfAnEarlierFileIsDropped();
    void timeSlicesFollowTheList();
    void deleteKeyInTheInputs();
    void pictureRectanglesHaveNoSlices();
    void refusedFilesChangeNothing();
    void closeKeepsTheState();
    void shortcutsTakeTheLastSequence();
    void screenshotsLeaveOtherFilesAlone();
    void hintsSayHowToDraw();

private:
    // Holds all the media and the expected output paths; the folder and its content go away with
    // the test object.
    QTemporaryDir m_dir;
    QString m_hd;
    QString m_small;
    QString m_audioFirst;
    QString m_picture;
};

// Makes the media once, as encoding is slow compared with the tests. If a step fails here, Qt Test
// runs none of the test functions, so they can rely on the files being there.
void TestVideoWatermarkRemovePage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_hd = m_dir.filePath("hd.mp4");
    // The space in the name is deliberate input: the path passes through the page and comes back
    // in the output name.
    m_small = m_dir.filePath("small clip.mp4");
    m_audioFirst = m_dir.filePath("audiofirst.mkv");
    m_picture = m_dir.filePath("logo.png");
    QString error = WatermarkTestClips::makeClip(m_hd, "1920x1080", 2);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    error = WatermarkTestClips::makeClip(m_small, "640x360", 3);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    error = WatermarkTestClips::makeAudioFirstClip(m_audioFirst, "320x240", 2);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(m_picture));
}

// Checks the state that every other test starts from: one default rectangle, one list row and one
// slice covering the clip. The 3 second clip gives a duration of 3000, so durations are in
// milliseconds.
void TestVideoWatermarkRemovePage::openingResetsRectAndListsTheWholeVideo()
{
    Page page;
    QVERIFY(page.open(m_small));
    QCOMPARE(page.page.videoSize(), QSize(640, 360));
    QCOMPARE(page.page.duration(), 3000);
    QCOMPARE(page.manager()->getCount(), 1);
    QCOMPARE(page.manager()->getCurrentMaskEdit()->getOriginRect(), QRect(1, 1, 100, 100));
    QCOMPARE(page.spins(), (QList<int>{1, 1, 100, 100}));
    QCOMPARE(page.list()->count(), 1);
    QCOMPARE(page.list()->item(0)->text(), QStringLiteral("00:00:00,000-00:00:03,000, Duration:00:00:03,000"));
    QCOMPARE(page.list()->item(0)->data(VideoWatermarkRemovePage::StartRole).toTime(), QTime(0, 0));
    QCOMPARE(page.list()->item(0)->data(VideoWatermarkRemovePage::EndRole).toTime(), QTime(0, 0, 3));
    // The list row carries QTime values under its roles, while the rectangle keeps the same slice
    // as text; both must agree.
    QCOMPARE(page.manager()->getCurrentMaskEdit()->timeSlices(),
             (QList<QPair<QString, QString>>{{"00:00:00,000", "00:00:03,000"}}));
    // The output is proposed beside the source, with the suffix put between the base name and the
    // extension.
    QCOMPARE(page.child<QLineEdit>("outputPathEdit")->text(), m_dir.filePath("small clip_removewatermark.mp4"));
    QVERIFY(page.child<QPushButton>("switchModeButton")->isEnabled());
}

void TestVideoWatermarkRemovePage::geometryBothWaysAndThroughResize()
{
    Page page;
    // Exactly half of 1920 x 1080, so one editor pixel is two video pixels and the expected
    // numbers need no rounding. It is set before opening, so the scale is known from the start.
    page.editor()->setFixedSize(960, 540);
    QVERIFY(page.open(m_hd));
    page.click("screenShotButton");
    QVERIFY(page.editor()->isVisible());
    QCOMPARE(page.editor()->size(), QSize(960, 540));

    // Widget to video: 100 .. 199 in a 960 editor over 1920 pixels.
    page.drawOnEditor({100, 50}, {199, 149});
    // Still one: the drawn rectangle took the place of the untouched one the file started with.
    QCOMPARE(page.manager()->getCount(), 1);
    WatermarkMaskEdit *drawn = page.manager()->getCurrentMaskEdit();
    QCOMPARE(drawn->getEditRect(), QRect(QPoint(100, 50), QPoint(199, 149)));
    // The left edge is 100 * 2 = 200, the top 50 * 2 = 100, and the 100 editor pixels from 100 to
    // 199 become 200 video pixels.
    QCOMPARE(page.spins(), (QList<int>{200, 100, 200, 200}));
    QCOMPARE(drawn->getOriginRect(), QRect(200, 100, 200, 200));
    // A rectangle drawn over a video frame covers the whole video.
    QCOMPARE(drawn->getTimeSliceCount(), 1);

    // Video to widget through the spin boxes.
    page.spin("widthSpin")->setValue(301);
    QCOMPARE(drawn->getOriginRect(), QRect(200, 100, 301, 200));
    // Half of 301 is 150.5, and the editor's rectangle drops the fraction. The video rectangle
    // keeps the 301 that was typed.
    QCOMPARE(drawn->getEditRect(), QRect(100, 50, 150, 100));

    // Through a resize every rectangle follows its origin.
    page.drawOnEditor({600, 300}, {699, 399});
    QCOMPARE(page.manager()->getCount(), 2);
    page.editor()->setFixedSize(480, 270);
    // A resize may reach the widget only after events are processed, so the size is polled before
    // any rectangle is compared.
    QTRY_COMPARE(page.editor()->size(), QSize(480, 270));
    // At 480 the factor is 4: 200 / 4 = 50, 100 / 4 = 25, 301 / 4 = 75.25 shown as 75, and 200 / 4
    // = 50. The numbers come from the stored video rectangle, so rounding does not add up over
    // several resizes.
    QCOMPARE(drawn->getEditRect(), QRect(50, 25, 75, 50));
    // Drawn at 600, 300 it was stored as 1200, 600 with sides of 200; a quarter of that gives
    // these numbers.
    QCOMPARE(page.manager()->edits().last()->getEditRect(), QRect(300, 150, 50, 50));
}

// Selecting a rectangle by a click shows it as stored; read back from an
// editor of another scale it would lose a pixel or two.
void TestVideoWatermarkRemovePage::clickOnARectangleKeepsIt()
{
    Page page;
    // A scale that is not whole, 1920 / 700 or about 2.74. A width of 200 is about 72.9 editor
    // pixels; taken as 72 and turned back it would be about 197, which the comparisons below would
    // catch.
    page.editor()->setFixedSize(700, 394);
    QVERIFY(page.open(m_hd));
    page.click("screenShotButton");
    QVERIFY(page.editor()->isVisible());
    WatermarkMaskEdit *first = page.manager()->getCurrentMaskEdit();
    page.spin("leftSpin")->setValue(1040);
    page.spin("topSpin")->setValue(40);
    page.spin("widthSpin")->setValue(200);
    page.spin("heightSpin")->setValue(80);
    QCOMPARE(first->getOriginRect(), QRect(1040, 40, 200, 80));
    page.drawOnEditor({40, 200}, {160, 300});
    // The spin boxes touched the first rectangle, so the drawn one is added and does not replace
    // it.
    QCOMPARE(page.manager()->getCount(), 2);
    WatermarkMaskEdit *second = page.manager()->getCurrentMaskEdit();
    QVERIFY(second != first);
    const QRect secondOrigin = second->getOriginRect();

    QWindow *window = page.page.windowHandle();
    // Taken after the drawing, from where the first rectangle lies in the editor now. The centre
    // keeps the click off the resize handles.
    const QPoint inFirst = page.editor()->mapTo(&page.page, first->getEditRect().center());
    for (int click = 0; click < 2; ++click) { // selecting it, then clicking it as the current one
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inFirst);
        QCOMPARE(page.manager()->getCurrentMaskEdit(), first);
        QCOMPARE(first->getOriginRect(), QRect(1040, 40, 200, 80));
        QCOMPARE(page.spins(), (QList<int>{1040, 40, 200, 80}));
    }
    // Making another rectangle current must not write the spin boxes' new values into the one that
    // was current before.
    QCOMPARE(second->getOriginRect(), secondOrigin);
}

void TestVideoWatermarkRemovePage::firstDrawingReplacesAnUntouchedRect_data()
{
    QTest::addColumn<QString>("touch"); // what the user did to the rectangle a file starts with
    QTest::addColumn<int>("count");     // rectangles after one drawn
    QTest::newRow("nothing") << "" << 1;
    QTest::newRow("a spin box") << "spin" << 2;
    QTest::newRow("a time appended") << "time" << 2;
}

// The rectangle a file starts with marks nothing until the user moves,
// resizes or times it: only then does a drawn one come beside it. (A drag
// of it is tried with the editor alone.)
void TestVideoWatermarkRemovePage::firstDrawingReplacesAnUntouchedRect()
{
    QFETCH(QString, touch);
    QFETCH(int, count);
    Page page;
    // The same size as the clip's frame, so editor and video coordinates are equal and the drawn
    // numbers can be compared directly.
    page.editor()->setFixedSize(640, 360);
    QVERIFY(page.open(m_small));
    page.click("screenShotButton");
    QVERIFY(page.editor()->isVisible());
    WatermarkMaskEdit *first = page.manager()->getCurrentMaskEdit();
    if (touch == QLatin1String("spin")) {
        page.spin("widthSpin")->setValue(120);
    } else if (touch == QLatin1String("time")) {
        page.child<SubtitleTimeEdit>("startTimeLineEdit")->setValue(500);
        page.child<SubtitleTimeEdit>("endTimeLineEdit")->setValue(1500);
        page.click("timeAppendButton");
    }
    // Remembered after the touch, so that the later comparison includes a change made through the
    // spin box.
    const QRect firstOrigin = first->getOriginRect();
    page.drawOnEditor({400, 200}, {499, 279});
    QCOMPARE(page.manager()->getCount(), count);
    WatermarkMaskEdit *drawn = page.manager()->getCurrentMaskEdit();
    // Both ends count: 400 to 499 is 100 wide and 200 to 279 is 80 high.
    QCOMPARE(drawn->getOriginRect(), QRect(400, 200, 100, 80));
    // The drawn rectangle's list shows its own slice, the whole video.
    QCOMPARE(page.list()->count(), 1);
    // In the row with an appended time the first rectangle has two slices, so a single row also
    // shows that the list has switched to the new rectangle.
    QCOMPARE(drawn->timeSlices(), (QList<QPair<QString, QString>>{{"00:00:00,000", "00:00:03,000"}}));
    if (count == 2) {
        QCOMPARE(page.manager()->edits().first(), first);
        QCOMPARE(first->getOriginRect(), firstOrigin);
    }
    // A second drawing comes beside the first drawn one whatever happened before.
    page.drawOnEditor({100, 200}, {199, 279});
    QCOMPARE(page.manager()->getCount(), count + 1);
}

// In play mode a click on the video plays or pauses; a drag (a user trying
// to draw there) does neither.
void TestVideoWatermarkRemovePage::dragOverTheVideoPlaysNothing()
{
    Page page;
    QVERIFY(page.open(m_small));
    auto *ridero = page.child<RoruRidero>("videoPlayer");
    QVERIFY(ridero->isVisible());
    Player *player = ridero->player();
    QSignalSpy clicked(ridero, &RoruRidero::clicked);
    const QPoint a(player->width() / 3, player->height() / 3);
    QTest::mousePress(player, Qt::LeftButton, Qt::NoModifier, a);
    QTest::mouseRelease(player, Qt::LeftButton, Qt::NoModifier, a + QPoint(120, 60));
    // Waits past the double click interval, so that a click reported only after that time would
    // still be counted as an error.
    QTest::qWait(QApplication::doubleClickInterval() + 300);
    QCOMPARE(clicked.count(), 0);
    QTest::mousePress(player, Qt::LeftButton, Qt::NoModifier, a);
    // A release one pixel away is still a click, as a hand rarely holds the mouse perfectly still.
    QTest::mouseRelease(player, Qt::LeftButton, Qt::NoModifier, a + QPoint(1, 1));
    QVERIFY(clicked.wait(QApplication::doubleClickInterval() + 2000));
    // Together with the zero above, this shows that the spy does see real clicks, so the silent
    // drag was no accident.
    QCOMPARE(clicked.count(), 1);
}

// A new user finds how to draw in the buttons' hints (the catalogue's
// Chinese, as the window shows it). Last: the translations stay installed.
void TestVideoWatermarkRemovePage::hintsSayHowToDraw()
{
    // Comes before the page is built, so that texts translated during its construction already
    // find the catalogue.
    StartUp::installTranslations(*qApp);
    Page shown;
    QVERIFY(shown.open(m_small));
    QCOMPARE(shown.child<QPushButton>("screenShotButton")->toolTip(), QStringLiteral("截取当前画面，框选水印区域"));
    QVERIFY2(shown.child<QPushButton>("switchModeButton")->toolTip().contains(QStringLiteral("截取当前画面，框选水印区域")),
             qPrintable(shown.child<QPushButton>("switchModeButton")->toolTip()));
}

// Tries each limit from both sides. Position plus size may reach the frame's size less 2; one more
// is refused, and the rectangle keeps its last accepted place while the box keeps what was typed.
void TestVideoWatermarkRemovePage::spinBoxesRefusedPastTheFrame()
{
    Page page;
    QVERIFY(page.open(m_hd));
    WatermarkMaskEdit *edit = page.manager()->getCurrentMaskEdit();
    page.spin("leftSpin")->setValue(200);
    QCOMPARE(edit->getOriginRect(), QRect(200, 1, 100, 100));
    // 200 + 1719 passes VW - 2 = 1918: the box keeps the value, the rectangle its place.
    page.spin("widthSpin")->setValue(1719);
    QCOMPARE(page.spin("widthSpin")->value(), 1719);
    QCOMPARE(edit->getOriginRect(), QRect(200, 1, 100, 100));
    // 200 + 1718 = 1918 is exactly the limit, so this one is taken.
    page.spin("widthSpin")->setValue(1718);
    QCOMPARE(edit->getOriginRect(), QRect(200, 1, 1718, 100));
    // The same limit downwards: 979 + 100 = 1079 passes 1080 - 2 = 1078, while 978 + 100 just
    // meets it.
    page.spin("topSpin")->setValue(979);
    QCOMPARE(edit->getOriginRect(), QRect(200, 1, 1718, 100));
    page.spin("topSpin")->setValue(978);
    QCOMPARE(edit->getOriginRect(), QRect(200, 978, 1718, 100));
}

// In this clip stream 0 is audio, so a size read from the first stream instead of the first video
// stream would be wrong.
void TestVideoWatermarkRemovePage::audioFirstGetsTheRealFrameSize()
{
    Page page;
    QVERIFY(page.open(m_audioFirst));
    QCOMPARE(page.page.videoSize(), QSize(320, 240));
    page.spin("leftSpin")->setValue(20);
    // The spin boxes check against the frame size, so an accepted change (20 + 100 is well inside
    // 320) shows that the real size is in use there too.
    QCOMPARE(page.manager()->getCurrentMaskEdit()->getOriginRect(), QRect(20, 1, 100, 100));
}

void TestVideoWatermarkRemovePage::lateReportOfAnEarlierFileIsDropped()
{
    Page page;
    page.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.page));
    // The two calls follow each other with no event processing by the test in between, so the
    // second file is chosen before the first one's report can be handled here.
    page.page.setVideoPath(m_hd);
    page.page.setVideoPath(m_small);
    QVERIFY(page.applied.wait(30000));
    // Both reports are in; the earlier file's is delivered and must be dropped.
    QThreadPool::globalInstance()->waitForDone();
    // Delivers what the worker threads posted, so that the count below is final and not merely
    // early.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(page.applied.count(), 1);
    QCOMPARE(page.applied.first().at(0).toString(), m_small);
    QCOMPARE(page.page.videoSize(), QSize(640, 360));
    QCOMPARE(page.list()->count(), 1);
}

// Takes one rectangle through append, select, modify, remove and clear. After each step the list
// rows and the rectangle's slices must match, row for row.
void TestVideoWatermarkRemovePage::timeSlicesFollowTheList()
{
    Page page;
    QVERIFY(page.open(m_small));
    WatermarkMaskEdit *edit = page.manager()->getCurrentMaskEdit();
    auto *start = page.child<SubtitleTimeEdit>("startTimeLineEdit");
    auto *end = page.child<SubtitleTimeEdit>("endTimeLineEdit");

    // Equal start and end make an empty slice, which the append button refuses without changing
    // either side.
    start->setValue(1000);
    end->setValue(1000);
    page.click("timeAppendButton");
    QCOMPARE(page.list()->count(), 1);
    QCOMPARE(edit->getTimeSliceCount(), 1);

    end->setValue(2500);
    page.click("timeAppendButton");
    QCOMPARE(page.list()->count(), 2);
    // The duration is worked out from the two ends: 2500 - 1000 = 1500 milliseconds.
    QCOMPARE(page.list()->item(1)->text(), QStringLiteral("00:00:01,000-00:00:02,500, Duration:00:00:01,500"));
    QCOMPARE(edit->timeSlices().at(1), qMakePair(QStringLiteral("00:00:01,000"), QStringLiteral("00:00:02,500")));

    // Selecting shows the item's times; modify replaces that slice.
    page.list()->setCurrentRow(1);
    QCOMPARE(start->value(), 1000);
    QCOMPARE(end->value(), 2500);
    end->setValue(2000);
    page.click("timeModifyButton");
    QCOMPARE(edit->timeSlices().at(1), qMakePair(QStringLiteral("00:00:01,000"), QStringLiteral("00:00:02,000")));

    // Row 1 is still selected, so that slice goes and the one for the whole video stays.
    page.click("timeRemoveButton");
    QCOMPARE(page.list()->count(), 1);
    QCOMPARE(edit->timeSlices(), (QList<QPair<QString, QString>>{{"00:00:00,000", "00:00:03,000"}}));
    // Clearing may leave a rectangle with no slice at all; there is no last one that stays, unlike
    // with the rectangles.
    page.click("timeClearButton");
    QCOMPARE(page.list()->count(), 0);
    QCOMPARE(edit->getTimeSliceCount(), 0);
}

// The Delete key means two things. With the video showing it belongs to the focused input; with
// the editor showing it removes the current rectangle even though a spin box has the focus.
void TestVideoWatermarkRemovePage::deleteKeyInTheInputs()
{
    Page page;
    QVERIFY(page.open(m_small));
    // Added through the manager directly, so that there are two rectangles and a wrong delete
    // would be noticed.
    page.manager()->createWatermarkMaskEdit(QRect(10, 10, 40, 40));
    QSpinBox *width = page.spin("widthSpin");
    width->setFocus();
    // Play mode: the key edits the box.
    QTest::keyClick(width, Qt::Key_Delete);
    QCOMPARE(page.manager()->getCount(), 2);
    page.click("screenShotButton");
    QVERIFY(page.editor()->isVisible());
    width->setFocus();
    QTest::keyClick(width, Qt::Key_Delete);
    QCOMPARE(page.manager()->getCount(), 1);
    // The last rectangle stays, however often the key is pressed.
    QTest::keyClick(width, Qt::Key_Delete);
    QCOMPARE(page.manager()->getCount(), 1);
}

// A picture has no time, so its list is empty and disabled and its rectangles carry no slices.
void TestVideoWatermarkRemovePage::pictureRectanglesHaveNoSlices()
{
    Page page;
    QVERIFY(page.open(m_picture));
    QVERIFY(page.manager()->isPicture());
    QCOMPARE(page.page.videoSize(), QSize(800, 600));
    QCOMPARE(page.list()->count(), 0);
    QVERIFY(!page.list()->isEnabled());
    // The picture itself is the editor's background, so it is there before any screenshot button
    // is pressed.
    QVERIFY(!page.editor()->image().isNull());
    page.click("switchModeButton");
    QVERIFY(page.editor()->isVisible());
    // The starting rectangle covers only the top left 100 pixels of the 800 x 600 picture, so a
    // drag from the middle begins on free space and draws instead of moving.
    const QPoint middle(page.editor()->width() / 2, page.editor()->height() / 2);
    page.drawOnEditor(middle, middle + QPoint(60, 40));
    // The picture's first rectangle was never touched: the drawn one took its place.
    QCOMPARE(page.manager()->getCount(), 1);
    QCOMPARE(page.manager()->getCurrentMaskEdit()->getTimeSliceCount(), 0);
    QCOMPARE(page.child<QLineEdit>("outputPathEdit")->text(), m_dir.filePath("logo_removewatermark.png"));
}

// Paths of other types are turned down, and the clip opened before must stay in the path box and
// the list.
void TestVideoWatermarkRemovePage::refusedFilesChangeNothing()
{
    Page page;
    QVERIFY(page.open(m_small));
    const QString text = m_dir.filePath("notes.txt");
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a video");
    file.close();
    page.page.setVideoPath(text);
    page.page.setVideoPath(m_dir.filePath("tone.wav"));
    QCOMPARE(page.child<QLineEdit>("videoPathEdit")->text(), m_small);
    QCOMPARE(page.list()->count(), 1);
}

// Closing only hides the page: the same object is shown again with its file, its rectangles and
// its list.
void TestVideoWatermarkRemovePage::closeKeepsTheState()
{
    Page page;
    QVERIFY(page.open(m_small));
    page.manager()->createWatermarkMaskEdit(QRect(10, 10, 40, 40));
    page.page.close();
    QVERIFY(page.page.isHidden());
    page.page.show();
    QCOMPARE(page.child<QLineEdit>("videoPathEdit")->text(), m_small);
    QCOMPARE(page.manager()->getCount(), 2);
    QCOMPARE(page.list()->count(), 1);
}

void TestVideoWatermarkRemovePage::shortcutsTakeTheLastSequence()
{
    GlobalSettings *settings = GlobalSettings::instance();
    // Set before the page is built, since it takes the keys at that time. Of the sequences
    // separated by a semicolon only the last becomes the shortcut, here Ctrl+K.
    settings->setSetting(GlobalSettings::PlayPause, QStringLiteral("Ctrl+P;Ctrl+K"));
    settings->setSetting(GlobalSettings::ForwardOneSecond, QStringLiteral("Alt+Right"));
    Page page;
    QStringList keys;
    for (const QShortcut *shortcut : page.page.findChildren<QShortcut *>())
        keys << shortcut->key().toString(QKeySequence::PortableText);
    QVERIFY2(keys.contains(QStringLiteral("Ctrl+K")), qPrintable(keys.join(QLatin1Char(' '))));
    QVERIFY(!keys.contains(QStringLiteral("Ctrl+P")));
    QVERIFY(keys.contains(QStringLiteral("Alt+Right")));
    // Both sides go through the portable text, so the comparison holds whatever key the platform
    // uses for Delete.
    QVERIFY(keys.contains(QKeySequence(QKeySequence::Delete).toString(QKeySequence::PortableText)));
    // A change made while the window lives reaches it only at the next start.
    settings->setSetting(GlobalSettings::PlayPause, QStringLiteral("Ctrl+J"));
    QStringList after;
    for (const QShortcut *shortcut : page.page.findChildren<QShortcut *>())
        after << shortcut->key().toString(QKeySequence::PortableText);
    QCOMPARE(after, keys);
}

void TestVideoWatermarkRemovePage::screenshotsLeaveOtherFilesAlone()
{
    const QString folder = VideoWatermarkRemovePage::screenShotFolder();
    // Begins with an empty folder, so that a shot left by an earlier test or run cannot satisfy
    // the checks below.
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    // Two files the page does not own: one with a similar name and one unrelated. Both must
    // outlive every shot.
    const QString background = writeTestFile(folder, QStringLiteral("screenshot.jpg"), "the editing page's shot");
    const QString stranger = writeTestFile(folder, QStringLiteral("stranger.txt"), "someone's");
    Page page;
    QVERIFY(page.open(m_small));
    page.click("screenShotButton");
    // The player writes the shot in its own time, so the file is polled for up to 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(folder + QStringLiteral("/watermark_screenshot.jpg")), 10000);
    QVERIFY(!page.editor()->image().isNull());
    // A second shot replaces ours, because the player writes over nothing.
    const QDateTime first = QFileInfo(folder + QStringLiteral("/watermark_screenshot.jpg")).lastModified();
    // The first click goes back to the video and the second returns to the editor with a new shot.
    page.click("switchModeButton");
    page.click("switchModeButton");
    QVERIFY(page.editor()->isVisible());
    QVERIFY(!page.editor()->image().isNull());
    // Not strictly later, because two quick shots may carry the same time on a file system with
    // coarse time stamps.
    QVERIFY(QFileInfo(folder + QStringLiteral("/watermark_screenshot.jpg")).lastModified() >= first);
    QVERIFY(QFileInfo::exists(background));
    QVERIFY(QFileInfo::exists(stranger));

    // A link in place of the folder: its target's files stay.
    QTemporaryDir elsewhere;
    // Has the very name the page uses for its shot, so replacing the old shot through the link
    // would destroy it.
    const QString theirs = writeTestFile(elsewhere.path(), QStringLiteral("watermark_screenshot.jpg"), "theirs");
    // The link needs the folder's name, so the real folder has to go first.
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(QFile::link(elsewhere.path(), folder));
    page.click("screenShotButton");
    QFile file(theirs);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("theirs"));
    // Removes the link itself and not the folder it points to, so that later code can make a real
    // folder there again.
    QFile::remove(folder);
}

// Written out instead of using QTEST_MAIN because the environment has to be prepared before
// QApplication is constructed, which reads it at that point.
int main(int argc, char **argv)
{
    PlayerTestClips::prepareEnvironment();
    QApplication app(argc, argv);
    TestVideoWatermarkRemovePage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_videowatermarkremovepage.moc"
