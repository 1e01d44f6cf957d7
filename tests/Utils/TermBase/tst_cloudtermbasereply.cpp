/*
 * Checks how CloudTermBaseReply turns the service's JSON into terms and term bases, and how it
 * picks the held bases that are out of date. The declension and status tests run over rows from
 * their _data slots; the last test builds its JSON in place to show the values used for absent or
 * unknown entries. None of them needs a network, since the functions work on values passed in.
 */
#include "TermBase/CloudTermBaseReply.h"

#include <QJsonObject>
#include <QtTest>

using Held = QList<QPair<int, qint64>>;
using Times = QMap<int, qint64>;

class TestCloudTermBaseReply : public QObject
{
    Q_OBJECT

private slots:
    void declension_data();
    void declension();
    void statusAnswers_data();
    void statusAnswers();
    void termBaseLanguagesAndMissingKeys();
};

void TestCloudTermBaseReply::declension_data()
{
    QTest::addColumn<QString>("declension");
    QTest::addColumn<QStringList>("forms");

    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("one line") << "cat" << QStringList();
    // The first line is dropped and the rest become the forms, so a text of a single line has
    // none.
    QTest::newRow("two lines") << "a\nb" << QStringList{"b"};
    QTest::newRow("three lines") << "x\ny\nz" << QStringList{"y", "z"};
    QTest::newRow("empty lines kept") << "x\n\nz\n" << QStringList{"", "z", ""};
}

void TestCloudTermBaseReply::declension()
{
    QFETCH(QString, declension);
    QFETCH(QStringList, forms);
    QCOMPARE(CloudTermBaseReply::declensionForms(declension), forms);
    // The same text goes through a whole term object, which shows that term() splits it by the
    // same rule.
    QCOMPARE(CloudTermBaseReply::term({{"declension", declension}}).declension, forms);
}

void TestCloudTermBaseReply::statusAnswers_data()
{
    QTest::addColumn<Held>("held");
    QTest::addColumn<Times>("service");
    QTest::addColumn<QList<int>>("refresh");

    // Base 6 is known to the service alone and base 5 has no time there; neither is asked for.
    QTest::newRow("no entry") << Held{{5, 100}} << Times{{6, 900}} << QList<int>();
    QTest::newRow("equal") << Held{{5, 100}} << Times{{5, 100}} << QList<int>();
    QTest::newRow("older") << Held{{5, 100}} << Times{{5, 50}} << QList<int>();
    QTest::newRow("greater") << Held{{5, 100}} << Times{{5, 101}} << QList<int>{5};
    QTest::newRow("failed before: still time 0") << Held{{5, 0}} << Times{{5, 1}} << QList<int>{5};
    // The map would iterate 5, 7, 9; the result 9, 5 follows the held list. Base 7 has equal times
    // and drops out.
    QTest::newRow("held order kept") << Held{{9, 0}, {5, 10}, {7, 10}} << Times{{5, 20}, {7, 10}, {9, 3}}
                                     << QList<int>{9, 5};
}

void TestCloudTermBaseReply::statusAnswers()
{
    QFETCH(Held, held);
    QFETCH(Times, service);
    QFETCH(QList<int>, refresh);
    QCOMPARE(CloudTermBaseReply::basesToRefresh(held, service), refresh);
}

void TestCloudTermBaseReply::termBaseLanguagesAndMissingKeys()
{
    // Codes match in upper case as well, and an unknown one gives NoLanguage while the base is
    // still read.
    const TBCtx::TermBase base = CloudTermBaseReply::termBase(
        {{"baseId", 12}, {"tname", "Law"}, {"sourceLang", "EN"}, {"targetLang", "klingon"}});
    QCOMPARE(base.localId, 12);
    QCOMPARE(base.name, QStringLiteral("Law"));
    QCOMPARE(base.originalLanguage, Common::English);
    QCOMPARE(base.translationLanguage, Common::NoLanguage);
    // The time arrives as a JSON double; its fraction is cut off, not rounded up to 124.
    QCOMPARE(CloudTermBaseReply::lastModifiedMs({{"lastModifyTimeNum", 1700000000123.75}}), qint64(1700000000123));

    const TBCtx::Term term = CloudTermBaseReply::term({{"termId", 4}, {"originalText", "court"}});
    QCOMPARE(term.id, 4);
    QCOMPARE(term.original, QStringLiteral("court"));
    QCOMPARE(term.translation, QString());
    // An absent status reads as 0, which is not the 1 that a default TBCtx::Term starts with.
    QCOMPARE(term.status, 0);
}

QTEST_GUILESS_MAIN(TestCloudTermBaseReply)
#include "tst_cloudtermbasereply.moc"
