#include "Widgets/ButtonIconProxy.h"
#include "Widgets/DragDropProxy.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

class TestWidgetProxies : public QObject
{
    Q_OBJECT

private slots:
    void dropOfFiles();
    void plainTextIsNotTaken();
    void newTargetDropsOldOne();
    void buttonIconStates();
    void nullPixmapKeepsIcon();

private:
    static QPixmap filled(const QColor &colour)
    {
        QPixmap pixmap(16, 16);
        pixmap.fill(colour);
        return pixmap;
    }
    static QRgb iconColour(QAbstractButton &button)
    {
        return button.icon().pixmap(16, 16).toImage().pixel(8, 8);
    }
};

void TestWidgetProxies::dropOfFiles()
{
    QWidget target;
    DragDropProxy proxy;
    proxy.setProxy(&target);
    QVERIFY(target.acceptDrops());
    QSignalSpy enter(&proxy, &DragDropProxy::dragEnterTriggered);
    QSignalSpy move(&proxy, &DragDropProxy::dragMoveTriggered);
    QSignalSpy leave(&proxy, &DragDropProxy::dragLeaveTriggered);
    QSignalSpy drop(&proxy, &DragDropProxy::dropTriggered);
    QStringList received;
    connect(&proxy, &DragDropProxy::dropTriggered, this, [&received](QDropEvent *event) {
        for (const QUrl &url : event->mimeData()->urls())
            received << url.toLocalFile();
    });

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.srt")),
                   QUrl::fromLocalFile(QStringLiteral("/tmp/b.mkv"))});
    QDragEnterEvent dragEnter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(&target, &dragEnter);
    QVERIFY(dragEnter.isAccepted());
    QDragMoveEvent dragMove(QPoint(6, 6), Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(&target, &dragMove);
    QDragLeaveEvent dragLeave;
    QApplication::sendEvent(&target, &dragLeave);
    QDragEnterEvent again(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(&target, &again);
    QDropEvent dropEvent(QPointF(6, 6), Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(&target, &dropEvent);

    QCOMPARE(enter.count(), 2);
    QCOMPARE(move.count(), 1);
    QCOMPARE(drop.count(), 1);
    QCOMPARE(leave.count(), 1);
    QCOMPARE(received, (QStringList{QStringLiteral("/tmp/a.srt"), QStringLiteral("/tmp/b.mkv")}));
}

void TestWidgetProxies::plainTextIsNotTaken()
{
    QWidget target;
    DragDropProxy proxy;
    proxy.setProxy(&target);
    QSignalSpy enter(&proxy, &DragDropProxy::dragEnterTriggered);
    QMimeData text;
    text.setText(QStringLiteral("just words"));
    QDragEnterEvent dragEnter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, {});
    dragEnter.ignore();
    QApplication::sendEvent(&target, &dragEnter);
    QCOMPARE(enter.count(), 0);
    QVERIFY(!dragEnter.isAccepted());
}

void TestWidgetProxies::newTargetDropsOldOne()
{
    QWidget first;
    QWidget second;
    DragDropProxy proxy;
    proxy.setProxy(&first);
    proxy.setProxy(&second);
    QSignalSpy enter(&proxy, &DragDropProxy::dragEnterTriggered);
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.srt"))});
    QDragEnterEvent onFirst(QPoint(1, 1), Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(&first, &onFirst);
    QCOMPARE(enter.count(), 0);
    QDragEnterEvent onSecond(QPoint(1, 1), Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(&second, &onSecond);
    QCOMPARE(enter.count(), 1);
}

void TestWidgetProxies::buttonIconStates()
{
    QPushButton button;
    button.setGeometry(50, 50, 40, 30);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    button.setEnabled(false);
    ButtonIconProxy proxy;
    proxy.addProxy(&button, filled(Qt::red), filled(Qt::green), filled(Qt::blue), filled(Qt::gray));
    QCOMPARE(iconColour(button), QColor(Qt::gray).rgb());
    QCOMPARE(button.iconSize(), QSize(16, 16));

    // Enabled again: normal, even if the mouse were over it.
    button.setEnabled(true);
    QCOMPARE(iconColour(button), QColor(Qt::red).rgb());

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&button, &enter);
    QCOMPARE(iconColour(button), QColor(Qt::green).rgb());
    QCursor::setPos(button.mapToGlobal(QPoint(10, 10)));
    QTest::mousePress(&button, Qt::LeftButton);
    QCOMPARE(iconColour(button), QColor(Qt::blue).rgb());
    QTest::mouseRelease(&button, Qt::LeftButton);
    QCOMPARE(iconColour(button), QColor(Qt::green).rgb()); // released inside
    QTest::mousePress(&button, Qt::LeftButton);
    QCursor::setPos(button.mapToGlobal(QPoint(300, 300)));
    QTest::mouseRelease(&button, Qt::LeftButton);
    QCOMPARE(iconColour(button), QColor(Qt::red).rgb()); // released outside
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    QCOMPARE(iconColour(button), QColor(Qt::red).rgb());

    proxy.addProxy(nullptr, filled(Qt::red), {}, {}, {}); // ignored
}

void TestWidgetProxies::nullPixmapKeepsIcon()
{
    QPushButton button;
    ButtonIconProxy proxy;
    proxy.addProxy(&button, filled(Qt::red), QPixmap(), filled(Qt::blue), QPixmap());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&button, &enter);
    QCOMPARE(iconColour(button), QColor(Qt::red).rgb());
    button.setEnabled(false);
    QCOMPARE(iconColour(button), QColor(Qt::red).rgb());
}

QTEST_MAIN(TestWidgetProxies)
#include "tst_widgetproxies.moc"
