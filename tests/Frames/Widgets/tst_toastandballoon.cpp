#include "Widgets/CustomBalloonTip.h"
#include "Widgets/MessageWidget.h"
#include "Widgets/QuestionButton.h"

#include <QElapsedTimer>
#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

// Timings are checked against the clock with wide upper bounds: the machine
// may be loaded, but a timer never fires early.
class TestToastAndBalloon : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { CustomBalloonTip::hideBalloon(); }

    void toastFadesAfterItsTime();
    void toastSizeIsAMinimum();
    void toastWithoutParentStaysOnTop();
    void toastGoesWithItsParent();
    void childMessageIsCentredInItsParent();

    void balloonClosesAfterItsTime();
    void balloonZeroTimeStays();
    void onlyOneBalloon();
    void emptyBalloonShowsNothing();
    void balloonNearTheBottomPointsDown();
    void helpButtonsShareOneNotifier();
};

static Common::MessageWidget<QDialog> *findToast(QWidget *parent)
{
    return static_cast<Common::MessageWidget<QDialog> *>(parent->findChild<QDialog *>());
}

void TestToastAndBalloon::toastFadesAfterItsTime()
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QElapsedTimer clock;
    clock.start();
    showToastMessage(&window, QStringLiteral("Export completed."), QSize(200, 80), 400);
    QPointer<QDialog> toast = findToast(&window);
    QVERIFY(toast);
    QVERIFY(toast->isVisible());
    QVERIFY(!toast->graphicsEffect());
    QTRY_VERIFY_WITH_TIMEOUT(toast && toast->graphicsEffect(), 10000);
    QVERIFY(clock.elapsed() >= 400);
    QVERIFY(toast->isVisible()); // fading, not gone
    QTRY_VERIFY_WITH_TIMEOUT(!toast || !toast->isVisible(), 10000);
    // Display time plus the 350 ms fade.
    QVERIFY2(clock.elapsed() >= 400 + 300, qPrintable(QString::number(clock.elapsed())));
}

void TestToastAndBalloon::toastSizeIsAMinimum()
{
    QWidget window;
    window.resize(800, 300);
    window.show();
    Common::MessageWidget<QDialog> empty(&window, QString(), QSize(200, 80), 60000);
    empty.show();
    QVERIFY(empty.width() >= 200 && empty.height() >= 80);
    QCOMPARE(empty.minimumSize(), QSize(200, 80));
    const QString longText(120, QLatin1Char('x'));
    Common::MessageWidget<QDialog> wide(&window, longText, QSize(200, 80), 60000);
    wide.show();
    QVERIFY(wide.width() > 200);
    QVERIFY((wide.windowFlags() & Qt::FramelessWindowHint));
    QVERIFY(wide.testAttribute(Qt::WA_TranslucentBackground));
}

void TestToastAndBalloon::toastWithoutParentStaysOnTop()
{
    Common::MessageWidget<QDialog> toast(nullptr, QStringLiteral("Project has deleted."), QSize(200, 80), 60000);
    const Qt::WindowFlags flags = toast.windowFlags();
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QCOMPARE(flags & Qt::Tool, Qt::Tool);
    QVERIFY(flags & Qt::FramelessWindowHint);
}

void TestToastAndBalloon::toastGoesWithItsParent()
{
    auto *window = new QWidget;
    window->show();
    showToastMessage(window, QStringLiteral("gone"), QSize(200, 80), 200);
    QPointer<QDialog> toast = findToast(window);
    QVERIFY(toast);
    delete window;
    QVERIFY(!toast);
    QTest::qWait(400); // the display timer was dropped with the toast
}

void TestToastAndBalloon::childMessageIsCentredInItsParent()
{
    QWidget window;
    window.resize(600, 400);
    auto *video = new QWidget(&window);
    video->setGeometry(100, 50, 400, 300);
    window.show();
    Common::MessageWidget<QWidget> message(video, QStringLiteral("Screenshot saved"), QSize(200, 80), 60000);
    message.show();
    QCOMPARE(message.geometry(), QRect(100, 110, 200, 80));
}

void TestToastAndBalloon::balloonClosesAfterItsTime()
{
    QElapsedTimer clock;
    clock.start();
    CustomBalloonTip::showBalloon(QIcon(), QString(), QStringLiteral("Description"), nullptr,
                                  QPoint(100, 100), 300, true);
    QPointer<CustomBalloonTip> tip = CustomBalloonTip::current();
    QVERIFY(tip);
    QVERIFY(tip->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!tip, 10000);
    QVERIFY(clock.elapsed() >= 300);
    QVERIFY(!CustomBalloonTip::current());
}

void TestToastAndBalloon::balloonZeroTimeStays()
{
    CustomBalloonTip::showBalloon(QIcon(), QString(), QStringLiteral("Stays"), nullptr, QPoint(50, 50), 0);
    QPointer<CustomBalloonTip> tip = CustomBalloonTip::current();
    QTest::qWait(600);
    QVERIFY(tip);
    QVERIFY(tip->isVisible());
    // A click closes it and tells the notifier.
    QSystemTrayIcon notifier;
    CustomBalloonTip::showBalloon(QIcon(), QString(), QStringLiteral("Click me"), &notifier, QPoint(50, 50), 0);
    QVERIFY(!tip); // the first one went
    tip = CustomBalloonTip::current();
    QSignalSpy clicked(&notifier, &QSystemTrayIcon::messageClicked);
    QTest::mouseClick(tip.data(), Qt::LeftButton, {}, QPoint(20, 30));
    QCOMPARE(clicked.count(), 1);
    QTRY_VERIFY(!tip);
}

void TestToastAndBalloon::onlyOneBalloon()
{
    CustomBalloonTip::showBalloon(QIcon(), QString(), QStringLiteral("one"), nullptr, QPoint(10, 10), 5000);
    QPointer<CustomBalloonTip> first = CustomBalloonTip::current();
    CustomBalloonTip::showBalloon(QIcon(), QString(), QStringLiteral("two"), nullptr, QPoint(10, 10), 5000);
    QVERIFY(!first);
    QVERIFY(CustomBalloonTip::current());
    int shown = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        shown += qobject_cast<CustomBalloonTip *>(widget) && widget->isVisible();
    QCOMPARE(shown, 1);
}

void TestToastAndBalloon::emptyBalloonShowsNothing()
{
    CustomBalloonTip::showBalloon(QIcon(), QString(), QStringLiteral("one"), nullptr, QPoint(10, 10), 5000);
    QPointer<CustomBalloonTip> first = CustomBalloonTip::current();
    CustomBalloonTip::showBalloon(QIcon(), QString(), QString(), nullptr, QPoint(10, 10), 5000);
    QVERIFY(!first);
    QVERIFY(!CustomBalloonTip::current());
}

void TestToastAndBalloon::balloonNearTheBottomPointsDown()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint nearBottomRight(screen.right() - 10, screen.bottom() - 10);
    CustomBalloonTip::showBalloon(QIcon(), QString(), QStringLiteral("near the corner"), nullptr,
                                  nearBottomRight, 5000);
    CustomBalloonTip *tip = CustomBalloonTip::current();
    QVERIFY(tip);
    // Above the click and extending to its left.
    QCOMPARE(tip->geometry().bottom() + 1, nearBottomRight.y());
    QVERIFY(tip->geometry().right() < nearBottomRight.x() + 18);
    QVERIFY(tip->geometry().left() < nearBottomRight.x() - 18);

    const QPoint nearTopLeft(screen.left() + 40, screen.top() + 40);
    CustomBalloonTip::showBalloon(QIcon(), QString(), QStringLiteral("near the top"), nullptr, nearTopLeft, 5000);
    tip = CustomBalloonTip::current();
    QCOMPARE(tip->geometry().top(), nearTopLeft.y());
    QCOMPARE(tip->geometry().left(), nearTopLeft.x() - 18);

    // A long text wraps at a third of the screen.
    CustomBalloonTip::showBalloon(QIcon(), QString(), QString(400, QLatin1Char('w')).replace(QStringLiteral("ww"), QStringLiteral("w ")),
                                  nullptr, nearTopLeft, 5000);
    tip = CustomBalloonTip::current();
    const int limit = QGuiApplication::primaryScreen()->availableGeometry().width() / 3;
    QVERIFY(tip->width() >= limit);
    QVERIFY(tip->width() <= limit + 30); // the label's width plus the balloon's margins
}

void TestToastAndBalloon::helpButtonsShareOneNotifier()
{
    QuestionButton first;
    first.setDescription(QStringLiteral("What this option does."));
    QuestionButton second;
    second.setDescription(QStringLiteral("And this one."));
    QCOMPARE(first.timeout(), 5000);
    for (int i = 0; i < 3; ++i) {
        first.click();
        second.click();
    }
    QVERIFY(CustomBalloonTip::current());
    QCOMPARE(qApp->findChildren<QSystemTrayIcon *>().size(), 1);

    QuestionButton silent;
    silent.click(); // empty description: the open balloon goes, nothing new
    QVERIFY(!CustomBalloonTip::current());
}

QTEST_MAIN(TestToastAndBalloon)
#include "tst_toastandballoon.moc"
