/*
 * Copies rows from one page's table and pastes them into another, through the system clipboard
 * that both PageClipboard objects share. Each PageFixture brings its own view and undo stack, so a
 * paste touches only the target document. The tests also fix what happens when there is nothing
 * usable to copy or paste: the call returns false, and the clipboard or the document stays as it
 * was.
 */
#include "../PageTestSupport.h"
#include "SubtitleEditPage/Editing/PageClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QtTest>

class PageClipboardTest : public QObject
{
    Q_OBJECT

private slots:
    void copyBetweenTwoDocuments();
    void pasteIntoEmptyTableAndUndo();
    void malformedPayloadPastesNothing();
    void nothingSelectedLeavesTheClipboard();

private:
    static QString lines(int count)
    {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QString("%1\n00:00:%2,000 --> 00:00:%2,500\nline %1\n\n").arg(i).arg(10 + i, 2, 10, QChar('0'));
        return text;
    }
};

void PageClipboardTest::copyBetweenTwoDocuments()
{
    PageFixture source;
    source.load(lines(10));
    PageClipboard from(&source.view, &source.stack);
    source.select({5, 2, 9});
    QVERIFY(from.copyDialogs());

    PageFixture target;
    target.load(lines(5));
    PageClipboard to(&target.view, &target.stack);
    target.setCurrent(3);
    // The paste goes in at the current row 3 and keeps the order of selection 5, 2, 9. The old row
    // 3 moves to row 6, and 5 + 3 gives 8 rows.
    checkUndo(target, [&]() { QVERIFY(to.pasteDialogs()); });
    QCOMPARE(target.model()->rowCount(), 8);
    QCOMPARE(target.line(3).text.original, QString("line 5"));
    QCOMPARE(target.line(4).text.original, QString("line 2"));
    QCOMPARE(target.line(5).text.original, QString("line 9"));
    QCOMPARE(target.line(6).text.original, QString("line 3"));
    // The pasted line keeps its own time from the source, 10 + 5 seconds, and is not moved to fit
    // its neighbours.
    QCOMPARE(target.line(3).start, 15000);
}

void PageClipboardTest::pasteIntoEmptyTableAndUndo()
{
    QApplication::clipboard()->setText("1\n00:00:01,000 --> 00:00:02,000\nfrom an editor\n");
    PageFixture target;
    target.load(QString());
    PageClipboard to(&target.view, &target.stack);
    QVERIFY(to.pasteDialogs());
    QCOMPARE(target.model()->rowCount(), 1);
    QCOMPARE(target.line(0).text.original, QString("from an editor"));
    // A single undo must empty the table again, so the whole paste is one step.
    target.stack.undo();
    QCOMPARE(target.model()->rowCount(), 0);
}

void PageClipboardTest::malformedPayloadPastesNothing()
{
    auto *mime = new QMimeData;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(1000000) << qint32(5);
    mime->setData("SubtitleDialog", bytes);
    // The clipboard takes ownership of the QMimeData, so the test must not delete it.
    QApplication::clipboard()->setMimeData(mime);
    PageFixture target;
    target.load(lines(2));
    PageClipboard to(&target.view, &target.stack);
    QVERIFY(!to.pasteDialogs());
    QCOMPARE(target.stack.count(), 0);
    QCOMPARE(target.model()->rowCount(), 2);
}

void PageClipboardTest::nothingSelectedLeavesTheClipboard()
{
    QApplication::clipboard()->setText("kept");
    PageFixture source;
    source.load(lines(3));
    PageClipboard from(&source.view, &source.stack);
    // Row -1 means no current row, so there is no line that copyDialogs() could fall back on.
    source.setCurrent(-1);
    QVERIFY(!from.copyDialogs());
    QCOMPARE(QApplication::clipboard()->text(), QString("kept"));
}

QTEST_MAIN(PageClipboardTest)
#include "tst_pageclipboard.moc"
