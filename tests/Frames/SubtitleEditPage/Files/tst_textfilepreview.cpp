/*
 * Drives the text preview dialog and the import type dialog without a user. The preview tests put
 * bytes into a temporary folder, or name a file that isn't there, and build a dialog on that path.
 * Widgets are found by object name, clicked or set from code, and the outcome is read through
 * getters such as fileContent(), selectedCodecName() and parseMode(). The object names are
 * therefore part of what the tests depend on: findChild() gives null for a renamed widget.
 * encodings() and importType() run once per row of their _data slots.
 */
#include "SubtitleEditPage/Files/ImportTypeDialog.h"
#include "TestSupport.h"
#include "SubtitleEditPage/Files/TextFilePreviewDialog.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

class TextFilePreviewTest : public QObject
{
    Q_OBJECT

private:
    // Qt Test uses one test object for the whole run, so this folder is shared by all tests and
    // rows. The file names differ for that reason, as with "enc_" plus the codec name.
    QTemporaryDir m_dir;

private slots:
    void encodings_data();
    void encodings();
    void longFileIsShortened();
    void missingFile();
    void languageGuessAndSwap();
    void closeGivesNoCodec();
    void importType_data();
    void importType();
};

void TextFilePreviewTest::encodings_data()
{
    // "codec" encodes the bytes and "expectedDetected" is the name the combo box should show. They
    // can be spelled differently, as in the last row: Shift-JIS against Shift_JIS.
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("expectedDetected");
    QTest::newRow("utf-8") << "UTF-8" << "UTF-8";
    QTest::newRow("gb18030") << "GB18030" << "GB18030";
    QTest::newRow("utf-16le with mark") << "UTF-16LE" << "UTF-16LE";
    QTest::newRow("shift-jis") << "Shift-JIS" << "Shift_JIS";
}

void TextFilePreviewTest::encodings()
{
    QFETCH(QString, codec);
    QFETCH(QString, expectedDetected);
    // All these characters must exist in all four encodings. One that a codec can't express would
    // be replaced while encoding, and the comparison with the decoded text would fail.
    const QString text = QString::fromUtf8("1\n00:00:01,000 --> 00:00:02,000\n字幕のテキストです。これは字幕のテスト。\n\n"
                                           "2\n00:00:03,000 --> 00:00:04,000\n第二行的字幕文字。日本語もあります。\n\n");
    QByteArray bytes = QTextCodec::codecForName(codec.toLatin1())->fromUnicode(text);
    if (codec == "UTF-16LE")
        bytes.prepend("\xFF\xFE");
    TextFilePreviewDialog dialog(writeTestFile(m_dir.path(), "enc_" + codec + ".srt", bytes));
    auto *combo = dialog.findChild<QComboBox *>("codecCombo");
    QVERIFY(dialog.contentDecoded());
    // Taking out U+FEFF keeps a byte order mark that survives decoding from counting as a
    // difference.
    QCOMPARE(dialog.fileContent().remove(QChar(0xFEFF)), text);
    // Either the name matches apart from case, or both names lead to the same QTextCodec object,
    // which accepts an alias of the expected encoding.
    QVERIFY(combo->currentText().compare(expectedDetected, Qt::CaseInsensitive) == 0
            || QTextCodec::codecForName(combo->currentText().toLatin1()) == QTextCodec::codecForName(codec.toLatin1()));
    QVERIFY(dialog.findChild<QLabel *>("autoDetectInfo")->text().startsWith("Detected encoding: "));

    // Choosing a wrong encoding that still decodes redraws at once; OK reports it.
    combo->setCurrentText("WINDOWS-1252");
    if (dialog.contentDecoded())
        QVERIFY(dialog.fileContent() != text);
    dialog.findChild<QPushButton *>("okButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedCodecName(), QString("WINDOWS-1252"));
}

void TextFilePreviewTest::longFileIsShortened()
{
    TextFilePreviewDialog dialog(writeTestFile(m_dir.path(), "long.txt", QByteArray(6000, 'a')));
    QCOMPARE(dialog.fileContent().size(), 6000);
    const QString shown = dialog.findChild<QPlainTextEdit *>("contentEdit")->toPlainText();
    // The view is cut to 5120 characters plus the notice, so 880 of the 6000 are left out, while
    // fileContent() still returns them all.
    QCOMPARE(shown, QString(5120, 'a') + "(omitted...)");
    // Pure ASCII is reported as latin1, appended after the fifteen fixed entries.
    auto *combo = dialog.findChild<QComboBox *>("codecCombo");
    QCOMPARE(combo->count(), 16);
    QCOMPARE(combo->currentText(), QString("latin1"));
}

void TextFilePreviewTest::missingFile()
{
    TextFilePreviewDialog dialog(m_dir.filePath("gone.srt"));
    QVERIFY(!dialog.contentDecoded());
    QVERIFY(dialog.fileContent().isEmpty());
}

void TextFilePreviewTest::languageGuessAndSwap()
{
    QByteArray srt;
    const char *const english[] = {"The weather is very nice today and we are going to the park.",
                                   "I would like a cup of coffee with some milk, please.",
                                   "Where did you put the keys of the car yesterday evening?"};
    const char *const chinese[] = {"今天天气很好，我们要去公园散步。", "请给我一杯加牛奶的咖啡。", "你昨天晚上把车钥匙放在哪里了？"};
    // Seconds run from 10 to 39, so they keep two digits and stay below 60. Entry i takes sentence
    // i % 3 in both languages, so the two lines of an entry belong together.
    for (int i = 0; i < 30; ++i) {
        srt += QByteArray::number(i + 1) + "\n00:00:" + QByteArray::number(10 + i) + ",000 --> 00:00:"
               + QByteArray::number(10 + i) + ",900\n" + chinese[i % 3] + "\n" + english[i % 3] + "\n\n";
    }
    TextFilePreviewDialog dialog(writeTestFile(m_dir.path(), "bilingual.srt", srt));
    auto *from = dialog.findChild<QComboBox *>("fromLangCombo");
    auto *to = dialog.findChild<QComboBox *>("toLangCombo");
    // Index 0 is the "Ignored" entry, so a higher index means that a second language was found.
    QVERIFY(to->currentIndex() > 0);
    QVERIFY(from->currentData().toInt() != to->currentData().toInt());
    const int original = from->currentData().toInt();
    const int translation = to->currentData().toInt();
    dialog.findChild<QPushButton *>("swapButton")->click();
    QCOMPARE(from->currentData().toInt(), translation);
    QCOMPARE(to->currentData().toInt(), original);
    QCOMPARE(dialog.selectedSubtitleTranslation().originalLanguage, translation);
    QVERIFY(dialog.selectedSubtitleTranslation().translationFirst);

    // With "Ignored" shown, Swap changes nothing.
    to->setCurrentIndex(0);
    const int before = from->currentIndex();
    dialog.findChild<QPushButton *>("swapButton")->click();
    QCOMPARE(from->currentIndex(), before);
    QCOMPARE(to->currentIndex(), 0);
    QCOMPARE(dialog.selectedSubtitleTranslation().translationLanguage, -1);

    dialog.setLanguageOptionsDisabled(true);
    // isHidden() reports the frame's own state. isVisible() would be false for any child here,
    // because the dialog was never shown.
    QVERIFY(dialog.findChild<QFrame *>("languageFrame")->isHidden());
}

void TextFilePreviewTest::closeGivesNoCodec()
{
    TextFilePreviewDialog dialog(writeTestFile(m_dir.path(), "close.srt", "1\n00:00:01,000 --> 00:00:02,000\nx\n"));
    dialog.show();
    dialog.findChild<QPushButton *>("closeButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // An empty codec name is how the caller learns that no encoding was confirmed; encodings()
    // shows the name given after OK.
    QVERIFY(dialog.selectedCodecName().isEmpty());
}

void TextFilePreviewTest::importType_data()
{
    // "radio" is the object name of the button and "mode" the number parseMode() gives for it once
    // OK is pressed.
    QTest::addColumn<QString>("radio");
    QTest::addColumn<int>("mode");
    QTest::newRow("every line") << "everyLineRadio" << 0;
    QTest::newRow("empty lines") << "emptyLineRadio" << 1;
    QTest::newRow("translation first") << "transOriginalRadio" << 2;
    QTest::newRow("original first") << "originalTransRadio" << 3;
    QTest::newRow("timestamps") << "timeCodeRadio" << 4;
}

void TextFilePreviewTest::importType()
{
    QFETCH(QString, radio);
    QFETCH(int, mode);
    ImportTypeDialog closed;
    closed.findChild<QRadioButton *>(radio)->setChecked(true);
    closed.reject();
    // A rejected dialog falls back to mode 0 whatever was checked: in the "timestamps" row this
    // gives 0, and the accepted dialog below gives 4.
    QCOMPARE(closed.parseMode(), 0);

    ImportTypeDialog dialog;
    QVERIFY(dialog.findChild<QRadioButton *>("everyLineRadio")->isChecked());
    dialog.findChild<QRadioButton *>(radio)->setChecked(true);
    dialog.findChild<QPushButton *>("okButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.parseMode(), mode);
}

QTEST_MAIN(TextFilePreviewTest)
#include "tst_textfilepreview.moc"
