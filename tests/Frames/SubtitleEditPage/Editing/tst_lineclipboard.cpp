/*
 * Checks that subtitle lines survive the trip through clipboard data and that damaged data yields
 * no lines at all. line() builds sample dialogs, and stream() writes the binary payload by hand, a
 * count followed by the dialogs, so that the two can be made to disagree. The tests read from a
 * QMimeData of their own, except systemClipboard, which goes through the real clipboard. Each
 * method ending in _data supplies the rows for the test of the same name.
 */
#include "SubtitleEditPage/Editing/LineClipboard.h"

#include <QApplication>
#include <QDataStream>
#include <QMimeData>
#include <QtTest>

namespace {

// Times and tag all derive from start: line(5000, "five") ends at 5900 and has tag 5, so swapped
// rows or mixed-up fields show in the comparisons.
SubCtx::SubtitleDialog line(int start, const QString &text)
{
    SubCtx::SubtitleDialog dialog;
    SubCtx::fillDefaultDialogAttributes(dialog);
    dialog.start = start;
    dialog.end = start + 900;
    dialog.text.original = text;
    dialog.tag = start / 1000;
    return dialog;
}

// The count is written as given and need not match the list. A non-zero cut drops that many bytes
// from the end, which leaves the last dialog incomplete.
QByteArray stream(qint32 count, const QList<SubCtx::SubtitleDialog> &lines, int cut = 0)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << count;
    for (const SubCtx::SubtitleDialog &dialog : lines)
        out << dialog;
    if (cut)
        bytes.chop(cut);
    return bytes;
}

} // namespace

class LineClipboardTest : public QObject
{
    Q_OBJECT

private slots:
    void roundTripKeepsOrderAndFields();
    void srtTextForOtherPrograms();
    void pastedText_data();
    void pastedText();
    void malformedPayload_data();
    void malformedPayload();
    void systemClipboard();
};

void LineClipboardTest::roundTripKeepsOrderAndFields()
{
    // Rows selected as 5, 2, 9 come back in that order.
    const QList<SubCtx::SubtitleDialog> lines = {line(5000, "five"), line(2000, "two"), line(9000, "nine")};
    // The test owns the returned object, so the unique_ptr deletes it even when a comparison fails
    // and returns early.
    std::unique_ptr<QMimeData> mime(LineClipboard::mimeForLines(lines));
    const QList<SubCtx::SubtitleDialog> back = LineClipboard::linesFromMime(mime.get());
    QCOMPARE(back.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(back.at(i).start, lines.at(i).start);
        QCOMPARE(back.at(i).end, lines.at(i).end);
        QCOMPARE(back.at(i).text.original, lines.at(i).text.original);
        QCOMPARE(back.at(i).tag, lines.at(i).tag);
        QCOMPARE(back.at(i).attributes, lines.at(i).attributes);
    }
}

void LineClipboardTest::srtTextForOtherPrograms()
{
    QList<SubCtx::SubtitleDialog> lines = {line(1000, "hello"), line(3000, "world")};
    for (SubCtx::SubtitleDialog &dialog : lines)
        dialog.tag = 0; // tagged lines get the writer's high numbers
    std::unique_ptr<QMimeData> mime(LineClipboard::mimeForLines(lines));
    const QString text = mime->text();
    // The ^ ties number 1 to the very start of the text, and \r?\n accepts either line ending. The
    // end of 1,900 is the start of 1000 plus the 900 that line() adds.
    QVERIFY2(text.contains(QRegularExpression("^1\\r?\\n00:00:01,000 --> 00:00:01,900\\r?\\nhello")), qPrintable(text));
    QVERIFY(text.contains("00:00:03,000 --> 00:00:03,900"));
}

void LineClipboardTest::pastedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("firstStart");
    QTest::newRow("srt") << "1\n00:00:01,000 --> 00:00:02,000\none\n\n2\n00:00:03,000 --> 00:00:04,000\ntwo\n" << 2 << 1000;
    QTest::newRow("ass events") << "Dialogue: 0,0:00:05.00,0:00:06.00,Default,,0,0,0,,five\n"
                                   "Dialogue: 0,0:00:07.00,0:00:08.00,Default,,0,0,0,,seven"
                                << 2 << 5000;
    // With no lines expected, firstStart is not compared, so its 0 is only a filler.
    QTest::newRow("prose") << "Nothing here is a subtitle." << 0 << 0;
}

void LineClipboardTest::pastedText()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    QFETCH(int, firstStart);
    QMimeData mime;
    // Only plain text is set, without "SubtitleDialog" data, so the lines have to come from
    // parsing the text.
    mime.setText(text);
    const QList<SubCtx::SubtitleDialog> read = LineClipboard::linesFromMime(&mime);
    QCOMPARE(read.size(), lines);
    if (lines)
        QCOMPARE(read.first().start, firstStart);
}

void LineClipboardTest::malformedPayload_data()
{
    QTest::addColumn<QByteArray>("payload");
    const QList<SubCtx::SubtitleDialog> two = {line(1000, "a"), line(2000, "b")};
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("count only") << stream(3, {});
    // Two whole dialogs follow, yet a count of 0 must still give an empty list.
    QTest::newRow("zero count") << stream(0, two);
    QTest::newRow("negative count") << stream(-5, two);
    QTest::newRow("count beyond the bytes") << stream(2000000000, two);
    QTest::newRow("one line more than present") << stream(3, two);
    QTest::newRow("cut inside a line") << stream(2, two, 3);
    // The length 12 is passed because the literal contains zero bytes; without it the constructor
    // would stop at the first one.
    QTest::newRow("string length past the end") << (stream(1, {}) + QByteArray("\0\0\0\1\0\0\0\2\x7f\xff\xff\xff", 12)
                                                    + QByteArray(40, 'x'));
}

void LineClipboardTest::malformedPayload()
{
    QFETCH(QByteArray, payload);
    QMimeData mime;
    mime.setData("SubtitleDialog", payload);
    // The text beside it must not be used as a fallback either.
    mime.setText("1\n00:00:01,000 --> 00:00:02,000\nfallback\n");
    QVERIFY(LineClipboard::linesFromMime(&mime).isEmpty());
}

void LineClipboardTest::systemClipboard()
{
    LineClipboard::copyToClipboard({line(4000, "on the clipboard")});
    const QList<SubCtx::SubtitleDialog> back = LineClipboard::linesFromClipboard();
    QCOMPARE(back.size(), 1);
    QCOMPARE(back.first().text.original, QString("on the clipboard"));
    // Copying nothing leaves the clipboard alone.
    LineClipboard::copyToClipboard({});
    QCOMPARE(LineClipboard::linesFromClipboard().size(), 1);
}

QTEST_MAIN(LineClipboardTest)
#include "tst_lineclipboard.moc"
