#include "TextEdits/SidebarEdit.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>

class TestSidebarEdit : public QObject
{
    Q_OBJECT

private slots:
    void stripKeepsItsWidth();
    void countsPerParagraph();
    void languageChangesCounts();
    void scrollingMovesCounts();

private:
    static QImage strip(SidebarEdit &edit);
};

// The strip as painted now, without the rest of the editor.
QImage TestSidebarEdit::strip(SidebarEdit &edit)
{
    QWidget *area = edit.findChild<QWidget *>(QStringLiteral("sidebarArea"));
    return area->grab().toImage();
}

static QImage band(const QImage &image, int top, int height)
{
    return image.copy(0, top, image.width(), height);
}

void TestSidebarEdit::stripKeepsItsWidth()
{
    SidebarEdit edit;
    edit.resize(300, 200);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    auto *area = edit.findChild<QWidget *>(QStringLiteral("sidebarArea"));
    QVERIFY(area);
    QCOMPARE(edit.sidebarAreaWidth(), 30);
    QCOMPARE(edit.viewport()->geometry().left(), edit.contentsRect().left() + 30);
    QCOMPARE(area->geometry(), QRect(edit.contentsRect().topLeft(), QSize(30, edit.contentsRect().height())));

    edit.resize(500, 80);
    QCOMPARE(area->width(), 30);
    QCOMPARE(area->height(), edit.contentsRect().height());
    edit.setPlainText(QStringLiteral("a\nb\nc\nd\ne\nf\ng"));
    QCOMPARE(edit.viewport()->geometry().left(), edit.contentsRect().left() + 30);
}

// Counts are compared by their pictures: two lines of equal count paint the
// same strip band, lines of other counts paint another.
void TestSidebarEdit::countsPerParagraph()
{
    SidebarEdit edit;
    edit.setLanguage(Common::English);
    edit.resize(300, 200);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    const int line = edit.fontMetrics().height();
    const int top = int(edit.document()->documentMargin());

    edit.setPlainText(QStringLiteral("ab\n"));
    const QImage twoAndZero = strip(edit);
    edit.setPlainText(QStringLiteral("xy\n"));
    QCOMPARE(strip(edit), twoAndZero);
    edit.setPlainText(QStringLiteral("abc\n"));
    QVERIFY(band(strip(edit), top, line) != band(twoAndZero, top, line));
    // The empty second paragraph shows 0, as an empty first one does.
    edit.setPlainText(QStringLiteral("\nab"));
    const QImage zeroAndTwo = strip(edit);
    QCOMPARE(band(zeroAndTwo, top, line), band(twoAndZero, top + line, line));
    QCOMPARE(band(zeroAndTwo, top + line, line), band(twoAndZero, top, line));
    // An empty editor still shows the 0 of its one paragraph.
    edit.clear();
    QCOMPARE(band(strip(edit), top, line), band(twoAndZero, top + line, line));
}

void TestSidebarEdit::languageChangesCounts()
{
    SidebarEdit edit;
    edit.resize(300, 200);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setPlainText(QStringLiteral("你好ab"));
    edit.setLanguage(Common::English);
    QCOMPARE(edit.language(), Common::English);
    const QImage english = strip(edit);
    edit.setLanguage(Common::Chinese);
    const QImage chinese = strip(edit);
    QVERIFY(english != chinese);
    edit.setPlainText(QStringLiteral("你好abc"));
    // Chinese: two, then three Latin letters in groups of two: 4, as "abcd".
    edit.setLanguage(Common::English);
    edit.setPlainText(QStringLiteral("abcd"));
    const QImage four = strip(edit);
    edit.setLanguage(Common::Chinese);
    edit.setPlainText(QStringLiteral("你好abc"));
    QCOMPARE(strip(edit), four);
}

void TestSidebarEdit::scrollingMovesCounts()
{
    SidebarEdit edit;
    edit.setLanguage(Common::English);
    edit.resize(300, 120);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QString(i % 9 + 1, QLatin1Char('x'));
    edit.setPlainText(lines.join(QLatin1Char('\n')));
    // Counts repeat every nine lines (the strip starts lower when unscrolled,
    // by the document margin, so compare two scrolled positions).
    edit.verticalScrollBar()->setValue(9);
    QCoreApplication::processEvents();
    const QImage before = strip(edit);
    edit.verticalScrollBar()->setValue(18);
    QCoreApplication::processEvents();
    QCOMPARE(strip(edit), before);
    edit.verticalScrollBar()->setValue(13);
    QCoreApplication::processEvents();
    QVERIFY(strip(edit) != before);
}

QTEST_MAIN(TestSidebarEdit)
#include "tst_sidebaredit.moc"
