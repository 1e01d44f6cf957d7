// The task dialog of the compression queue: drops, the output name, the
// kept ranges shown and read back, a relative output resolved.

#include "QueueTestSupport.h"
#include "TestSupport.h"

#include "CompressionQueue/CompressionParamsDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using F = FFmpegContext;

// Checks the task dialog by itself, without a queue or an encoder. Each case passes in parameters
// with preset(), changes fields by hand or by drop, and then reads either the fields or, after a
// press of Ok, params(). preset() has to come first, since it fills the fields that the case then
// changes. The paths under "/v" and "/o" need not exist; only the drop cases write files.
class TestCompressionParamsDialog : public QObject
{
    Q_OBJECT

private slots:
    void droppedFiles_data();
    void droppedFiles();
    void rangesShownAndReadBack_data();
    void rangesShownAndReadBack();
    void okTakesTheFields_data();
    void okTakesTheFields();
    void otherFieldsPassThrough();

private:
    // The name must be an object name in the dialog. findChild() returns null for an unknown one,
    // and the callers use the result at once.
    static QLineEdit *edit(QDialog &dialog, const char *name) { return dialog.findChild<QLineEdit *>(name); }
    // Sends a mouse press and release, which a disabled button would ignore, unlike a direct call
    // of its slot.
    static void click(QDialog &dialog, const char *name)
    {
        QTest::mouseClick(dialog.findChild<QPushButton *>(name), Qt::LeftButton);
    }
};

void TestCompressionParamsDialog::droppedFiles_data()
{
    QTest::addColumn<QString>("subtitleBefore");
    QTest::addColumn<QStringList>("drops"); // one drop each; names joined by "+" in one drop
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("output");

    QTest::newRow("video names the output") << "" << QStringList{"Movie.mkv"} << "Movie.mkv" << "" << "Movie_compressed.mp4";
    // Both videos arrive in one drop. The last one stays, and the output is named after it, not
    // after A.mp4.
    QTest::newRow("later video replaces") << "" << QStringList{"A.mp4+Movie.mkv"} << "Movie.mkv" << "" << "Movie_compressed.mp4";
    // Within one drop an .ass file beats an .srt, whichever comes first; this row and the next
    // differ in the order alone.
    QTest::newRow("srt then ass leaves ass") << "" << QStringList{"x.srt+y.ass"} << "" << "y.ass" << "";
    QTest::newRow("ass then srt leaves ass") << "" << QStringList{"y.ass+x.srt"} << "" << "y.ass" << "";
    // The preference does not reach back: the y.ass from before the drop gives way to the new
    // .srt.
    QTest::newRow("a single srt replaces") << "y.ass" << QStringList{"x.srt"} << "" << "x.srt" << "";
    QTest::newRow("video and subtitle together") << "" << QStringList{"x.srt+Movie.mkv"} << "Movie.mkv" << "x.srt"
                                                 << "Movie_compressed.mp4";
    // Neither a video nor a subtitle, so the output set by preset() stays as it was.
    QTest::newRow("other files ignored") << "" << QStringList{"notes.txt"} << "" << "" << "typed.mp4";
}

void TestCompressionParamsDialog::droppedFiles()
{
    QFETCH(QString, subtitleBefore);
    QFETCH(QStringList, drops);
    QFETCH(QString, video);
    QFETCH(QString, subtitle);
    QFETCH(QString, output);
    QTemporaryDir dir;
    // An empty name must stay empty. With the folder put in front, an expected empty field would
    // read as the folder's path.
    const auto at = [&dir](const QString &name) { return name.isEmpty() ? QString() : dir.path() + '/' + name; };
    CompressionParamsDialog dialog;
    F::Params start;
    // An input is a pair of video and subtitle; here the subtitle alone may be set.
    start.inputs = {qMakePair(QString(), at(subtitleBefore))};
    start.outputFile = at("typed.mp4");
    dialog.preset(start);
    for (const QString &drop : drops) {
        QStringList paths;
        // "A.mp4+Movie.mkv" becomes two real files in one drop, in the order written.
        for (const QString &name : drop.split('+'))
            paths << writeTestFile(dir.path(), name, "x");
        dropFiles(&dialog, paths);
    }
    QCOMPARE(edit(dialog, "videoFileEdit")->text(), at(video));
    QCOMPARE(edit(dialog, "subFileEdit")->text(), at(subtitle));
    // An empty column means that the drop left the preset output alone.
    QCOMPARE(edit(dialog, "outputFileEdit")->text(), at(output.isEmpty() ? QString("typed.mp4") : output));
}

void TestCompressionParamsDialog::rangesShownAndReadBack_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<F::TimeRange>>("ranges");
    QTest::addColumn<QString>("shown");

    // A bare 0 is accepted as a start. In milliseconds, 1:20 is 80000, 2:00,300 is 120300 and
    // 3:30,888 is 210888. The text shown later has the full form, with 0 written out.
    QTest::newRow("two ranges") << "0-00:01:20,000;00:02:00,300-00:03:30,888"
                                << QList<F::TimeRange>{{0, 80000}, {120300, 210888}}
                                << "00:00:00,000-00:01:20,000;00:02:00,300-00:03:30,888";
    // An end of -1 stands for an open range and is shown as nothing after the dash.
    QTest::newRow("open end") << "00:01:00,000-" << QList<F::TimeRange>{{60000, -1}} << "00:01:00,000-";
    QTest::newRow("empty: no cut") << "" << QList<F::TimeRange>{} << "";
}

void TestCompressionParamsDialog::rangesShownAndReadBack()
{
    QFETCH(QString, typed);
    QFETCH(QList<F::TimeRange>, ranges);
    QFETCH(QString, shown);
    CompressionParamsDialog dialog;
    F::Params start;
    start.inputs = {qMakePair(QString("/v/a.mp4"), QString())};
    start.outputFile = "/v/b.mp4";
    dialog.preset(start);
    edit(dialog, "cutTimeRangeEdit")->setText(typed);
    click(dialog, "okButton");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.params().timeRanges, ranges);

    // Shown again in the text form, and Ok without a change keeps them.
    CompressionParamsDialog again;
    again.preset(dialog.params());
    QCOMPARE(edit(again, "cutTimeRangeEdit")->text(), shown);
    click(again, "okButton");
    QCOMPARE(again.params().timeRanges, ranges);
}

void TestCompressionParamsDialog::okTakesTheFields_data()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("taken");

    // Ok accepts empty fields; an empty output must not turn into a folder's path.
    QTest::newRow("all empty") << "" << "" << "";
    QTest::newRow("absolute output") << "/v/in/a.mkv" << "/o/b.mp4" << "/o/b.mp4";
    // A relative output is taken from the video's folder, not from the program's. In the next row
    // "/v/in" and "../b.mp4" give "/v/b.mp4", with the ".." resolved.
    QTest::newRow("relative output beside the video") << "/v/in/a.mkv" << "b.mp4" << "/v/in/b.mp4";
    QTest::newRow("relative output up a folder") << "/v/in/a.mkv" << "../b.mp4" << "/v/b.mp4";
}

void TestCompressionParamsDialog::okTakesTheFields()
{
    QFETCH(QString, video);
    QFETCH(QString, output);
    QFETCH(QString, taken);
    CompressionParamsDialog dialog;
    F::Params start;
    start.inputs = {qMakePair(QString(), QString())};
    dialog.preset(start);
    edit(dialog, "videoFileEdit")->setText(video);
    edit(dialog, "outputFileEdit")->setText(output);
    click(dialog, "okButton");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The outer parentheses keep the commas of the braces from being read as further macro
    // arguments.
    QCOMPARE(dialog.params().inputs, (QList<QPair<QString, QString>>{qMakePair(video, QString())}));
    QCOMPARE(dialog.params().outputFile, taken);
    QVERIFY(dialog.params().timeRanges.isEmpty());
}

void TestCompressionParamsDialog::otherFieldsPassThrough()
{
    CompressionParamsDialog dialog;
    F::Params start;
    start.inputs = {qMakePair(QString("/v/a.mp4"), QString("/v/a.srt"))};
    start.outputFile = "/v/b.mp4";
    // The case touches no field for these two values, so they must come back just as preset() got
    // them.
    start.crf = 40;
    start.extraArguments = QStringList{"-tune", "film"};
    dialog.preset(start);
    edit(dialog, "subFileEdit")->clear();
    click(dialog, "cancelButton");
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Ok on the same dialog after Cancel: the subtitle field is still cleared, and its content is
    // taken now.
    click(dialog, "okButton");
    F::Params expected = start;
    expected.inputs = {qMakePair(QString("/v/a.mp4"), QString())};
    // Compares the whole structure, so a value lost on the way through the dialog fails here as
    // well.
    QCOMPARE(dialog.params(), expected);
}

QTEST_MAIN(TestCompressionParamsDialog)
#include "tst_compressionparamsdialog.moc"
