/*
 * Checks how AttachmentName::localPath turns a download's URL, suggested name and content type
 * into a path below a folder. Each row traces one choice: the given name first, then the last part
 * of the URL, then the fixed name "download", or an empty path when the reply is not to be saved.
 * Whatever the name holds, the result has to stay directly inside /data.
 */
#include "Network/AttachmentName.h"

#include <QTest>

class TestAttachmentName : public QObject
{
    Q_OBJECT

private slots:
    void localPath_data();
    void localPath();
};

void TestAttachmentName::localPath_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("hasName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("expected");
    const QString dir = QStringLiteral("/data");
    QTest::newRow("named, not an application type") << "http://h/get?id=1" << true << "a.srt" << "text/plain"
                                                   << dir + "/a.srt";
    QTest::newRow("named, climbing out") << "http://h/x" << true << "../x" << "text/plain" << dir + "/x";
    // Only the last segment is kept, so an absolute path cannot replace the folder.
    QTest::newRow("named with a folder") << "http://h/x" << true << "/etc/cron.d/job" << "" << dir + "/job";
    QTest::newRow("named with backslashes") << "http://h/x" << true << "..\\..\\a.txt" << "" << dir + "/a.txt";
    // The literal is split after \x01 because a hex escape would otherwise swallow the following
    // "b" as another digit.
    QTest::newRow("named with control characters") << "http://h/x" << true << QString::fromUtf8("a\r\n\x01" "b.srt")
                                                   << "" << dir + "/ab.srt";
    QTest::newRow("named '..', URL name used") << "http://h/files/v.mp4" << true << ".." << "" << dir + "/v.mp4";
    // %2E%2E decodes to "..", which is no usable name either, so the fixed one is taken.
    QTest::newRow("named empty, URL '..'") << "http://h/files/%2E%2E" << true << "" << "" << dir + "/download";
    QTest::newRow("application type in capitals, URL name")
        << "http://h/files/a%20b.zip" << false << "" << "APPLICATION/ZIP" << dir + "/a b.zip";
    QTest::newRow("application type, URL name with a slash")
        << "http://h/files/..%2F..%2Fevil" << false << "" << "application/octet-stream" << dir + "/evil";
    QTest::newRow("application type, no URL name") << "http://h/" << false << "" << "application/pdf"
                                                   << dir + "/download";
    // Without a name, only the rows with an application type give a path; here the empty string
    // means nothing is saved.
    QTest::newRow("plain text without a name is dropped") << "http://h/a.txt" << false << "" << "text/plain"
                                                          << QString();
    QTest::newRow("no type, no name is dropped") << "http://h/a.bin" << false << "" << "" << QString();
}

void TestAttachmentName::localPath()
{
    QFETCH(QString, url);
    QFETCH(bool, hasName);
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QString, expected);
    QCOMPARE(AttachmentName::localPath(QStringLiteral("/data"), QUrl(url), hasName, name, type), expected);
}

QTEST_GUILESS_MAIN(TestAttachmentName)
#include "tst_attachmentname.moc"
