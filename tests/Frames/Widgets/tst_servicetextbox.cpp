/*
 * Checks how ServiceTextBox shows texts that come from the service: as plain text, in a message
 * box that does not block the caller and is destroyed once it is confirmed. The first test opens a
 * box directly and inspects its label. The second goes the whole way, from a form posted to a
 * FakeService through a 404 reply to the box that appears over the active window. There the host
 * setting and showNotFoundNotices() have to be in place before the request is sent.
 */
#include "FakeService.h"

#include "Core/GlobalSettings.h"
#include "Network/CustomUrlQuery.h"
#include "Network/ServerRequest.h"
#include "Network/ServiceNotices.h"
#include "Widgets/ServiceTextBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// Texts of the service are shown as they are: no markup drawn, no link
// opened, and the program goes on while the box is open.
class TestServiceTextBox : public QObject
{
    Q_OBJECT

private slots:
    void markupAndLinksStayText();
    void notFoundReplyOpensABoxOverTheFocusedWindow();

private:
    static QMessageBox *openBox();
};

// Returns the first visible message box, or null when there is none. The visibility test matters
// because a closed box can remain among the top-level widgets until it is deleted.
QMessageBox *TestServiceTextBox::openBox()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

void TestServiceTextBox::markupAndLinksStayText()
{
    const QString text = QStringLiteral("<b>Task</b> <a href='https://example.invalid/'>gone</a> & <i>moved</i>");
    // The box is deleted after it is closed. The QPointer turns null at that moment, which the
    // last check waits for, where a plain pointer would dangle.
    QPointer<QMessageBox> box = ServiceTextBox::information(nullptr, text);
    QVERIFY(box);
    // This line is reached with the box still open, so information() did not wait for an answer.
    QVERIFY(box->isVisible());
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QCOMPARE(box->text(), text);
    QVERIFY(box->windowTitle().isEmpty());
    QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    // This is the object name Qt gives to the text label inside a QMessageBox. The format is
    // checked on it too, because the label does the drawing.
    QLabel *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(!label->openExternalLinks());
    QVERIFY(!(label->textInteractionFlags() & Qt::LinksAccessibleByMouse));
    QVERIFY(!(label->textInteractionFlags() & Qt::LinksAccessibleByKeyboard));
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&box] { return box.isNull(); }, 5000));
}

void TestServiceTextBox::notFoundReplyOpensABoxOverTheFocusedWindow()
{
    FakeService service;
    QVERIFY(service.listen());
    service.addRoute("POST", QStringLiteral("/pc/gone"), [](const FakeRequest &) {
        return FakeService::serviceReply(404, QStringLiteral("<a href='https://example.invalid/'>No such task</a>"));
    });
    // The service has to be listening by now, as its address is used as the request host.
    GlobalSettings::instance()->setSetting(GlobalSettings::RequestHost, service.baseUrl());
    ServiceTextBox::showNotFoundNotices();
    ServiceTextBox::showNotFoundNotices(); // twice: still one box per notice

    QWidget window;
    auto edit = new QLineEdit(&window);
    window.show();
    // The box is expected to take the active window as its parent, so the window must be active
    // and its edit focused before the request goes out.
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    QVERIFY(QTest::qWaitFor([edit] { return edit->hasFocus(); }, 5000));

    // Starts as true, so that the check below passes only if the callback ran and saw no box.
    bool boxDuringCallback = true;
    int code = 0;
    ServerRequest::postForm(
        QStringLiteral("/pc/gone"), CustomUrlQuery(), [](const QJsonDocument &) {},
        [&](int errorCode, const QString &) {
            code = errorCode;
            boxDuringCallback = openBox() != nullptr;
        });
    // The code stays 0 until the error callback has run, so a value other than 0 marks the end of
    // the request.
    QVERIFY(QTest::qWaitFor([&code] { return code != 0; }, 30000));
    QCOMPARE(code, 404);
    QVERIFY(QTest::qWaitFor([] { return openBox() != nullptr; }, 30000));
    // The caller's error callback comes first and the box after it, so the callback never finds a
    // box already open.
    QVERIFY(!boxDuringCallback);
    QMessageBox *box = openBox();
    QCOMPARE(box->parentWidget(), &window);
    QCOMPARE(box->text(), QStringLiteral("<a href='https://example.invalid/'>No such task</a>"));
    QCOMPARE(box->textFormat(), Qt::PlainText);
    // Counts the visible boxes, because openBox() stops at the first and would hide a duplicate
    // from the second showNotFoundNotices() call.
    int boxes = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        boxes += qobject_cast<QMessageBox *>(widget) && widget->isVisible() ? 1 : 0;
    QCOMPARE(boxes, 1);
    QPointer<QMessageBox> alive(box);
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&alive] { return alive.isNull(); }, 5000));
}

QTEST_MAIN(TestServiceTextBox)
#include "tst_servicetextbox.moc"
