#include "Media/OutputGuard.h"

#include "TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

// The output rules: refusals before anything runs, the hidden name ffmpeg
// writes to, and what commit and discard leave behind.
class TestOutputGuard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refusals_data();
    void refusals();
    void temporaryNames_data();
    void temporaryNames();
    void commitAndDiscard();
    void missingOutputFailsCommit();

private:
    QTemporaryDir m_dir;
    QString m_input;
};

void TestOutputGuard::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_input = writeTestFile(m_dir.path(), QStringLiteral("same.mp4"), "input bytes");
    QVERIFY(QFile::link(m_input, m_dir.filePath(QStringLiteral("link.mp4"))));
    writeTestFile(m_dir.path(), QStringLiteral("other.mp4"), "other");
}

void TestOutputGuard::refusals_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("reasonPart");
    const QString dir = m_dir.path();
    QTest::newRow("relative") << "same.mp4" << false << "not an absolute path";
    QTest::newRow("option-like") << "-x.mp4" << false << "not an absolute path";
    QTest::newRow("protocol-like") << "a:b.mp4" << false << "not an absolute path";
    QTest::newRow("same spelling") << dir + "/same.mp4" << false << "is the input";
    QTest::newRow("through ./") << dir + "/./same.mp4" << false << "is the input";
    QTest::newRow("through ../") << dir + "/../" + QFileInfo(dir).fileName() + "/same.mp4" << false << "is the input";
    QTest::newRow("a link to the input") << dir + "/link.mp4" << false << "is the input";
    QTest::newRow("missing folder") << dir + "/nowhere/out.mp4" << false << "does not exist";
    QTest::newRow("another file") << dir + "/other.mp4" << true << "";
    QTest::newRow("a new file") << dir + "/new.mkv" << true << "";
    QTest::newRow("null output") << "/dev/null" << true << "";
}

void TestOutputGuard::refusals()
{
    QFETCH(QString, output);
    QFETCH(bool, allowed);
    QFETCH(QString, reasonPart);
    OutputGuard guard;
    QString error;
    const QStringList arguments{"-f", "lavfi", "-i", "testsrc", "-i", m_input, "-c", "copy", "-y", output};
    QCOMPARE(guard.prepare(arguments, &error), allowed);
    if (!allowed) {
        QVERIFY2(error.contains(reasonPart), qPrintable(error));
        QVERIFY(error.contains(output));
        QVERIFY(guard.arguments().isEmpty());
        return;
    }
    QVERIFY(error.isEmpty());
    const QStringList run = guard.arguments();
    QCOMPARE(run.mid(0, 9), arguments.mid(0, 9));
    if (output == QLatin1String("/dev/null"))
        QCOMPARE(run.last(), output);
    else
        QVERIFY(run.last() != output);
}

void TestOutputGuard::temporaryNames_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("mp4") << "/a/b/movie.mp4" << ".mp4";
    QTest::newRow("two dots") << "/a/b/movie.part.1.MKV" << ".MKV";
    QTest::newRow("no suffix") << "/a/b/movie" << "";
}

void TestOutputGuard::temporaryNames()
{
    QFETCH(QString, output);
    QFETCH(QString, suffix);
    const QString first = OutputGuard::temporaryPathFor(output);
    const QFileInfo info(first);
    QCOMPARE(info.absolutePath(), QFileInfo(output).absolutePath());
    QVERIFY(info.fileName().startsWith(QLatin1Char('.')));
    QVERIFY(first.endsWith(suffix));
    QVERIFY(first != output);
    QVERIFY(OutputGuard::temporaryPathFor(output) != first);
}

void TestOutputGuard::commitAndDiscard()
{
    const QString kept = writeTestFile(m_dir.path(), QStringLiteral("kept.mp4"), "earlier file");
    const QString fresh = m_dir.filePath(QStringLiteral("fresh.mp4"));
    QStringList temporaries;
    {
        // A run that did not end cleanly: the earlier file is untouched.
        OutputGuard guard;
        QString error;
        QVERIFY(guard.prepare({"-i", m_input, "-y", kept}, &error));
        temporaries << guard.arguments().last();
        writeTestFile(m_dir.path(), QFileInfo(temporaries.last()).fileName(), "partial");
        guard.discard();
        QVERIFY(!QFile::exists(temporaries.last()));
        QVERIFY(guard.prepare({"-i", m_input, "-y", kept}, &error));
        temporaries << guard.arguments().last();
        writeTestFile(m_dir.path(), QFileInfo(temporaries.last()).fileName(), "partial");
    } // destroyed without commit
    QVERIFY(!QFile::exists(temporaries.last()));
    QFile earlier(kept);
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("earlier file"));
    earlier.close();

    OutputGuard guard;
    QString error;
    QVERIFY(guard.prepare({"-i", m_input, "-y", kept, "-y", fresh}, &error));
    const QStringList run = guard.arguments();
    writeTestFile(m_dir.path(), QFileInfo(run.at(3)).fileName(), "new kept");
    writeTestFile(m_dir.path(), QFileInfo(run.at(5)).fileName(), "new fresh");
    QVERIFY2(guard.commit(&error), qPrintable(error));
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("new kept"));
    QVERIFY(!QFile::exists(run.at(3)));
    QVERIFY(QFileInfo(fresh).isFile());
}

void TestOutputGuard::missingOutputFailsCommit()
{
    OutputGuard guard;
    QString error;
    const QString output = m_dir.filePath(QStringLiteral("never.mp4"));
    QVERIFY(guard.prepare({"-i", m_input, "-y", output}, &error));
    QVERIFY(!guard.commit(&error));
    QVERIFY(error.contains(output));
    QVERIFY(!QFile::exists(output));
}

QTEST_GUILESS_MAIN(TestOutputGuard)
#include "tst_outputguard.moc"
