/*
 * Each row pairs an argument list with its text, and the one test checks both directions: join
 * must give the text, and split must give back the list.
 */
#include "Media/ArgumentText.h"

#include <QtTest>

// The text form of extra arguments: split and join, and a list joined then
// split is itself again.
class TestArgumentText : public QObject
{
    Q_OBJECT

private slots:
    void joinThenSplit_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain words") << QStringList{"-an", "-sn"} << QStringLiteral("-an -sn");
        QTest::newRow("a blank") << QStringList{"-vf", "scale=2:2, hflip"}
                                 << QStringLiteral("-vf \"scale=2:2, hflip\"");
        // Without the quotes the empty argument would be lost between two blanks.
        QTest::newRow("empty") << QStringList{"-metadata", "", "-an"} << QStringLiteral("-metadata \"\" -an");
        QTest::newRow("line break, no blank") << QStringList{"a\nb"} << QStringLiteral("a\nb");
        // Nothing is escaped: an argument that holds a quote gets another pair around it, so "y
        // turns into ""y", and split has to keep the inner quote.
        QTest::newRow("quotes") << QStringList{"x", "\"y", "z\"", "t=\"q\""}
                                << QStringLiteral("x \"\"y\" \"z\"\" \"t=\"q\"\"");
        QTest::newRow("negative numbers") << QStringList{"-itsoffset", "-1.5"} << QStringLiteral("-itsoffset -1.5");
        QTest::newRow("nothing") << QStringList{} << QString();
    }
    void joinThenSplit()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, text);
        QCOMPARE(ArgumentText::join(arguments), text);
        QCOMPARE(ArgumentText::split(text), arguments);
    }
};

QTEST_APPLESS_MAIN(TestArgumentText)
#include "tst_argumenttext.moc"
