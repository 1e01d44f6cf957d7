/*
 * Checks shared helpers for text formatting, URL building, argument lookup, running programs,
 * finding tools and rounding images. The first five groups are table driven, a _data slot
 * supplying the rows for the slot named after it. The program tests start real processes through
 * sh and cat, and the locator test changes PATH and the executable's folder and then puts both
 * back.
 */
#include "Core/Common.h"
#include "Core/ProgramLocator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using Queries = QList<QPair<QString, QString>>;
// Lets the list be a test data column. The alias is needed because the macro would take the comma
// inside QPair<QString, QString> as a separator between two arguments.
Q_DECLARE_METATYPE(Queries)

class TestCommon : public QObject
{
    Q_OBJECT

private slots:
    void prettySize_data();
    void prettySize();
    void relativeDate_data();
    void relativeDate();
    void urlQueries_data();
    void urlQueries();
    void nextString_data();
    void nextString();
    void executeCommand_data();
    void executeCommand();
    void executeCommandLeavesEventsQueued();
    void programLocatorPrefersBesideExecutable();
    void roundedPixmap();
};

// The unit is chosen before rounding: 1048575 bytes is still below a MB, so it is divided by 1024
// to 1023.999 and printed as "1024.00KB". Negative sizes stay in bytes.
void TestCommon::prettySize_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0B";
    QTest::newRow("1023") << qint64(1023) << "1023B";
    QTest::newRow("1024") << qint64(1024) << "1.00KB";
    QTest::newRow("1536") << qint64(1536) << "1.50KB";
    QTest::newRow("just under a MB") << qint64(1048575) << "1024.00KB";
    QTest::newRow("MB") << qint64(1048576) << "1.00MB";
    QTest::newRow("GB") << qint64(1073741824) << "1.00GB";
    // The shift is done in qint64, since 5 << 30 does not fit in a 32-bit int.
    QTest::newRow("5 GiB") << (qint64(5) << 30) << "5.00GB";
    QTest::newRow("negative") << qint64(-5) << "-5B";
}

void TestCommon::prettySize()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(Common::getPrettySize(bytes), text);
}

// Today shows the time, up to six days back shows a day count, and from seven days on a date
// without zero padding appears, with the year if it is not the current one. A future day gives a
// negative count.
void TestCommon::relativeDate_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("text");
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime noon(now.date(), QTime(9, 5));
    QTest::newRow("today") << noon << "09:05";
    QTest::newRow("yesterday") << noon.addDays(-1) << "1 days before";
    QTest::newRow("six days") << noon.addDays(-6) << "6 days before";
    QTest::newRow("tomorrow") << noon.addDays(1) << "-1 days before";
    const QDateTime older(QDate(now.date().year() - 1, 3, 7), QTime(1, 2));
    QTest::newRow("earlier year") << older << QStringLiteral("%1-3-7").arg(now.date().year() - 1);
    // Seven days back can fall in the previous year: on January 3 it is December 27, and the year
    // is then expected in the text. The expected format is therefore chosen at run time.
    const QDateTime weekAgo = noon.addDays(-7);
    QTest::newRow("seven days")
        << weekAgo
        << (weekAgo.date().year() == now.date().year() ? weekAgo.toString(QStringLiteral("M-d"))
                                                        : weekAgo.toString(QStringLiteral("yyyy-M-d")));
}

void TestCommon::relativeDate()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, text);
    QCOMPARE(Common::formatDataTime(time), text);
}

void TestCommon::urlQueries_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<Queries>("queries");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << "https://h/p?x=1" << Queries{} << "https://h/p?x=1";
    QTest::newRow("first") << "https://h/p" << Queries{{"a", "1"}, {"b", "2"}} << "https://h/p?a=1&b=2";
    QTest::newRow("joined with &") << "https://h/p?x=1" << Queries{{"a", "1"}} << "https://h/p?x=1&a=1";
    // Keys and values are percent-encoded as UTF-8, so a & or = inside a value cannot be read as a
    // separator. The marks - . _ ~ stay as they are.
    QTest::newRow("encoded") << "u" << Queries{{"a key", "x&y=z"}, {"t", "-._~中"}}
                             << "u?a%20key=x%26y%3Dz&t=-._~%E4%B8%AD";
}

void TestCommon::urlQueries()
{
    QFETCH(QString, url);
    QFETCH(Queries, queries);
    QFETCH(QString, expected);
    QCOMPARE(Common::generateUrlWithQueries(url, queries), expected);
}

void TestCommon::nextString_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QStringList arguments{"-i", "a.mp4", "-t", "5"};
    QTest::newRow("option value") << arguments << "-t" << "5";
    // A match in last place and no match at all both give an empty string, so the caller cannot
    // tell them apart.
    QTest::newRow("last element") << arguments << "5" << "";
    QTest::newRow("absent") << arguments << "-ss" << "";
    QTest::newRow("case-sensitive") << arguments << "-I" << "";
    QTest::newRow("first of two") << QStringList{"-i", "a", "-i", "b"} << "-i" << "a";
}

void TestCommon::nextString()
{
    QFETCH(QStringList, list);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Common::nextString(list, text), expected);
}

void TestCommon::executeCommand_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::newRow("output only") << "sh" << QStringList{"-c", "printf 'out'; printf 'err' >&2"} << "out";
    // The shell's printf turns \000 into a NUL byte; the result ends there and "cd" is lost.
    QTest::newRow("up to a NUL") << "sh" << QStringList{"-c", "printf 'ab\\000cd'"} << "ab";
    QTest::newRow("environment") << "sh" << QStringList{"-c", "printf \"$KESTRANE_PROBE\""} << "given";
    // A program that cannot be started is reported through the returned text itself.
    QTest::newRow("missing program") << "/nonexistent/tool" << QStringList{} << "Fail started";
    // Without arguments cat reads its input until the end, so this row returns only if the child
    // finds its input closed or empty. The ten-second limit in executeCommand catches a wait.
    QTest::newRow("does not wait on input") << "cat" << QStringList{} << "";
}

void TestCommon::executeCommand()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KESTRANE_PROBE"), QStringLiteral("given"));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(Common::executeCommand(program, arguments, environment), expected);
    QVERIFY(clock.elapsed() < 10000);
}

// The probes call it from the thread pool and the command-line tools from
// their only thread: either way the caller's queued work waits for the
// caller, never runs inside the call.
void TestCommon::executeCommandLeavesEventsQueued()
{
    bool ran = false;
    // Two kinds of pending work, a queued call and a zero timer, would both run if executeCommand
    // spun an event loop while waiting.
    QMetaObject::invokeMethod(this, [&ran] { ran = true; }, Qt::QueuedConnection);
    int timerFired = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, this, [&timerFired] { ++timerFired; });
    timer.start(0);
    QCOMPARE(Common::executeCommand(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf done")},
                                    QProcessEnvironment::systemEnvironment()),
             QStringLiteral("done"));
    QVERIFY(!ran);
    QCOMPARE(timerFired, 0);
    // Now the loop does run, which proves that both were really pending and not lost.
    QTRY_VERIFY(ran && timerFired > 0);
}

void TestCommon::programLocatorPrefersBesideExecutable()
{
    QTemporaryDir onPath;
    const QString fake = onPath.filePath(QStringLiteral("kestrane-probe-tool"));
    QFile file(fake);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    // Put in front of the old PATH, so sh and other tools are still found.
    qputenv("PATH", QFile::encodeName(onPath.path()) + ':' + path);
    QCOMPARE(ProgramLocator::find(QStringLiteral("kestrane-probe-tool")), fake);

    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/kestrane-probe-tool");
    QVERIFY(QFile::copy(fake, beside));
    // Both copies exist at this point, so the result shows the order of preference.
    QCOMPARE(ProgramLocator::find(QStringLiteral("kestrane-probe-tool")), beside);
    QFile::remove(beside);
    qputenv("PATH", path);
    // With neither copy reachable the bare name comes back, not an empty string.
    QCOMPARE(ProgramLocator::find(QStringLiteral("kestrane-probe-tool")), QStringLiteral("kestrane-probe-tool"));
}

void TestCommon::roundedPixmap()
{
    QImage square(40, 40, QImage::Format_ARGB32);
    square.fill(Qt::red);
    // A radius of 10 on a 20 by 20 result makes a circle: the corner pixel is fully transparent
    // and the centre keeps its colour.
    const QImage round = Common::makeRoundedPixmap(QPixmap::fromImage(square), QSize(20, 20), 10, 10).toImage();
    QCOMPARE(round.size(), QSize(20, 20));
    QCOMPARE(qAlpha(round.pixel(0, 0)), 0);
    QCOMPARE(QColor(round.pixel(10, 10)), QColor(Qt::red));
}

// QPixmap needs a QGuiApplication, so the guiless main will not do here.
QTEST_MAIN(TestCommon)
#include "tst_common.moc"
