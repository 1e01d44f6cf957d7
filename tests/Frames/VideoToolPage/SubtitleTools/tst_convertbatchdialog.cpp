/*
 * Drives the batch subtitle conversion window as a user would: fills its list, sets the output
 * folder, clicks buttons found by object name, then checks the message boxes, the files written
 * and the running state. The tests share nothing but one constant text, so each can run alone. A
 * conversion goes on after the click on Start has returned, so a test first sets up whatever will
 * answer the boxes, then clicks, then lets the event loop turn until runFinished or the expected
 * answer has come. A plain QCOMPARE right after a click checks what must already hold when the
 * click returns.
 */
#include "../../SubtitleEditPage/ModalAnswerer.h"

#include "VideoToolPage/SubtitleTools/SubtitleConvertBatchDialog.h"
#include "VideoToolPage/VideoToolPage.h"

#include "TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QAbstractButton>
#include <QtTest>

namespace {

// One cue with a Chinese line above an English one; the blank line at the end closes the cue. The
// tests write it unchanged under .srt names and, to provoke failures, under .ass names.
const QByteArray kSrt = "1\n00:00:01,000 --> 00:00:02,000\n你好\nHello\n\n";

} // namespace

class TestConvertBatchDialog : public QObject
{
    Q_OBJECT

private slots:
    // A run locks the list and its buttons and ends with the failures named.
    void runLocksAndReports()
    {
        // Both folders are declared before the dialog, so they are deleted only after the dialog
        // has been destroyed.
        QTemporaryDir in;
        QTemporaryDir out;
        SubtitleConvertBatchDialog dialog;
        for (int i = 0; i < 40; ++i) {
            QFile file(in.filePath(QStringLiteral("f%1.ass").arg(i)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The file is flushed and closed when it goes out of scope at the end of each turn, so
            // its content is on disk before addDir looks at the folder.
            file.write(i == 3 ? QByteArray("nothing") : kSrt);
        }
        dialog.addDir(in.path());
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("subFileList"));
        QCOMPARE(list->count(), 40);
        dialog.findChild<QLineEdit *>(QStringLiteral("outputDirEdit"))->setText(out.path());
        dialog.show();
        // Must exist before the click: the box at the end of the run is modal and would otherwise
        // wait for a user.
        ModalAnswerer answers(ModalAnswerer::Accept);
        QSignalSpy finished(&dialog, &SubtitleConvertBatchDialog::runFinished);
        dialog.findChild<QPushButton *>(QStringLiteral("startButton"))->click();
        // Checked without turning the event loop, so the run must already count as started, and
        // the list be locked, when click() returns.
        QVERIFY(dialog.isRunning());
        QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("clearButton"))->isEnabled());
        // No such file was written; the point is that addFile leaves the list at 40 while a run is
        // going on.
        dialog.addFile(in.filePath("late.ass"));
        QCOMPARE(list->count(), 40);
        // The macro turns the event loop while it waits, which lets the run go on; it gives up
        // after 20 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        QTRY_COMPARE(answers.answered(), QStringList{"QMessageBox"});
        QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("clearButton"))->isEnabled());
        // Every ASS input is read as ASS; these SRT texts hold no ASS events.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 0);
    }

    // The done box carries the window's title and is wide enough for it.
    void doneBoxShowsItsTitle()
    {
        QTemporaryDir in;
        QTemporaryDir out;
        QFile file(in.filePath(QStringLiteral("one.srt")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kSrt) == kSrt.size());
        file.close();
        SubtitleConvertBatchDialog dialog;
        dialog.addFile(file.fileName());
        dialog.findChild<QLineEdit *>(QStringLiteral("outputDirEdit"))->setText(out.path());
        dialog.show();
        QString title;
        int width = 0;
        QTimer watch;
        watch.setInterval(10);
        // A timer stands in for ModalAnswerer here because the title and width have to be read
        // while the box is still open. It looks every 10 ms, and accept() then closes the box so
        // that the run's end is not held up.
        connect(&watch, &QTimer::timeout, this, [&title, &width] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // With no modal widget the cast gives null. A box that is not visible yet is skipped
            // as well, since its width is not settled before it is shown.
            if (!box || !box->isVisible())
                return;
            title = box->windowTitle();
            width = box->width();
            box->accept();
        });
        watch.start();
        QSignalSpy finished(&dialog, &SubtitleConvertBatchDialog::runFinished);
        dialog.findChild<QPushButton *>(QStringLiteral("startButton"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!title.isEmpty(), 20000);
        QCOMPARE(title, dialog.windowTitle());
        // The title's own text width plus 100 pixels leaves room for the frame and buttons of the
        // title bar; on failure the measured width is printed.
        QVERIFY2(width >= dialog.fontMetrics().horizontalAdvance(title) + 100, qPrintable(QString::number(width)));
    }

    // A file of the user's with an output's name: one question before the
    // run; No leaves it and starts nothing, Yes replaces it.
    void asksOnceBeforeReplacing()
    {
        QTemporaryDir in;
        QTemporaryDir out;
        const QByteArray ass = "[Script Info]\nScriptType: v4.00+\n\n[Events]\n"
                               "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                               "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,你好\\NHello\n";
        writeTestFile(in.path(), "a.ass", ass);
        writeTestFile(in.path(), "b.ass", ass);
        // The outputs take the base name of their input, so a.ass and b.ass would be written as
        // a.srt and b.srt, the two names already taken here.
        const QString own = writeTestFile(out.path(), "a.srt", "the user's");
        writeTestFile(out.path(), "b.srt", "the user's");
        SubtitleConvertBatchDialog dialog;
        dialog.addDir(in.path());
        dialog.findChild<QLineEdit *>(QStringLiteral("outputDirEdit"))->setText(out.path());
        dialog.show();
        // Counts across both clicks: the refused one starts no run, so the accepted one is
        // expected to bring the count to 1.
        QSignalSpy finished(&dialog, &SubtitleConvertBatchDialog::runFinished);
        {
            ModalAnswerer answers(ModalAnswerer::Refuse);
            dialog.findChild<QPushButton *>(QStringLiteral("startButton"))->click();
            // Compared without waiting, because this question is asked and answered inside
            // click(). One box has to name both files, not one box per file.
            QCOMPARE(answers.answered(), QStringList{"QMessageBox"});
            QVERIFY(answers.texts().first().contains(QDir::toNativeSeparators(own)));
            QVERIFY(answers.texts().first().contains(QDir::toNativeSeparators(out.filePath("b.srt"))));
        }
        QVERIFY(!dialog.isRunning());
        QFile file(own);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("the user's"));
        // QFile refuses to open while it is already open, and the same object reads the replaced
        // file further down.
        file.close();

        // Lives to the end of the test, so it answers Yes to the replace question and also closes
        // the done box.
        ModalAnswerer answers(ModalAnswerer::Accept);
        dialog.findChild<QPushButton *>(QStringLiteral("startButton"))->click();
        QVERIFY(dialog.isRunning());
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("Hello"));
    }

    // In EUC-KR, what it lacks is counted over the whole run and asked about
    // once, with the count, before anything is written: No leaves the
    // folder as it was, Yes writes with "?" in their place.
    void unencodableAskedOnceWithTheCount()
    {
        QTemporaryDir in;
        QTemporaryDir out;
        SubtitleConvertBatchDialog dialog;
        // The escapes are the UTF-8 bytes of two Chinese characters, three bytes each, followed by
        // plain ASCII.
        const QByteArray ass = "[Script Info]\nScriptType: v4.00+\n\n[Events]\n"
                               "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                               "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,\xe8\xbf\x99\xe6\x98\xaf z\n";
        for (const char *name : {"a.ass", "b.ass", "c.ass"})
            dialog.addFile(writeTestFile(in.path(), name, ass));
        dialog.findChild<QComboBox *>(QStringLiteral("textCodecCombo"))->setCurrentText(QStringLiteral("EUC-KR"));
        dialog.findChild<QLineEdit *>(QStringLiteral("outputDirEdit"))->setText(out.path());
        dialog.show();
        QSignalSpy finished(&dialog, &SubtitleConvertBatchDialog::runFinished);
        {
            ModalAnswerer answers(ModalAnswerer::Refuse);
            dialog.findChild<QPushButton *>(QStringLiteral("startButton"))->click();
            // Waits, unlike the replace question: this one comes only after the inputs have been
            // read and counted, when the click has long returned.
            QTRY_COMPARE_WITH_TIMEOUT(answers.answered(), QStringList{"QMessageBox"}, 20000);
            // "这" is not in EUC-KR, "是" is: one character a file.
            QVERIFY2(answers.texts().first().startsWith(QStringLiteral("3 ")), qPrintable(answers.texts().first()));
            QVERIFY(answers.texts().first().contains(QStringLiteral("EUC-KR")));
            // Gives a second question, or a done box, time to appear; the list of answers must
            // still hold the one entry afterwards.
            QTest::qWait(100);
            QCOMPARE(answers.answered(), QStringList{"QMessageBox"});
        }
        // The refused run also ends with runFinished, so a listener is told of the end although
        // nothing was written.
        QCOMPARE(finished.size(), 1);
        QVERIFY(!dialog.isRunning());
        // Hidden entries are listed too, so a temporary file left behind would fail the test.
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

        ModalAnswerer answers(ModalAnswerer::Accept);
        dialog.findChild<QPushButton *>(QStringLiteral("startButton"))->click();
        // The spy still holds the signal of the refused run, so the accepted click adds two: 1 + 2
        // = 3. Waiting for 2 would return before the files are complete.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 3, 20000);
        // The question, then the done box; no second question.
        QTRY_COMPARE(answers.answered(), (QStringList{"QMessageBox", "QMessageBox"}));
        QVERIFY(answers.texts().at(1).startsWith(QStringLiteral("Conversion completed!")));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), (QStringList{"a.srt", "b.srt", "c.srt"}));
        QFile file(out.filePath("a.srt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The missing character became "?", the other one is the EUC-KR byte pair E3 C0, and " z"
        // is the same in both encodings.
        QVERIFY(file.readAll().contains("?\xe3\xc0 z"));
    }

    // Start with no file in the list gives a message box and no run. The answer is awaited because
    // the box may still be open when the click returns.
    void refusalShown()
    {
        SubtitleConvertBatchDialog dialog;
        ModalAnswerer answers(ModalAnswerer::Accept);
        dialog.findChild<QPushButton *>(QStringLiteral("startButton"))->click();
        QTRY_COMPARE(answers.answered(), QStringList{"QMessageBox"});
        QVERIFY(!dialog.isRunning());
    }

    // Remove and Clear ask first; the question is open once the click has
    // returned, and only its Yes changes the list.
    void removeAndClearAsk()
    {
        QTemporaryDir in;
        SubtitleConvertBatchDialog dialog;
        for (const char *name : {"a.srt", "b.srt", "c.srt"})
            dialog.addFile(writeTestFile(in.path(), name, kSrt));
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("subFileList"));
        dialog.show();
        // Row 1 is b.srt, the middle one, so the check after the removal can tell that the right
        // row went.
        list->item(1)->setSelected(true);
        auto *remove = dialog.findChild<QPushButton *>(QStringLiteral("removeButton"));
        {
            ModalAnswerer answers(ModalAnswerer::Refuse);
            remove->click();
            // The box is found as a child of the dialog right after the click, which shows that
            // the click did not block until the answer.
            QVERIFY(dialog.findChild<QMessageBox *>());
            QTRY_COMPARE(answers.texts(), QStringList{"Are you sure to remove?"});
        }
        QCOMPARE(list->count(), 3);
        {
            ModalAnswerer answers(ModalAnswerer::Accept);
            remove->click();
            // Still 3 here, since the Yes is given only once the event loop turns; the next line
            // waits for it.
            QCOMPARE(list->count(), 3);
            QTRY_COMPARE(list->count(), 2);
        }
        // The row of c.srt has moved up from 2 to 1, so b.srt is the one removed.
        QCOMPARE(list->item(1)->text(), QDir::toNativeSeparators(in.filePath("c.srt")));
        ModalAnswerer answers(ModalAnswerer::Accept);
        dialog.findChild<QPushButton *>(QStringLiteral("clearButton"))->click();
        QTRY_COMPARE(list->count(), 0);
        QCOMPARE(answers.texts(), QStringList{"Are you sure to clear?"});
    }

    // The page keeps its dialog: a second click on the tile shows the same object again, with
    // whatever it held, and makes no second window.
    void tileOpensOneWindow()
    {
        VideoToolPage page;
        auto *tile = page.findChild<QAbstractButton *>(QStringLiteral("convertBatchTile"));
        tile->click();
        SubtitleConvertBatchDialog *first = page.convertBatchDialog();
        QVERIFY(first && first->isVisible());
        first->hide();
        tile->click();
        QCOMPARE(page.convertBatchDialog(), first);
        QVERIFY(first->isVisible());
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file; without
// it the class's meta-object code would be missing at link time.
QTEST_MAIN(TestConvertBatchDialog)
#include "tst_convertbatchdialog.moc"
