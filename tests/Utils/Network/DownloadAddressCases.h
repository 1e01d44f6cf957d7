#pragma once

#include <QString>
#include <QTest>

// Download addresses a page or a stored task may name, one row each: only
// the web's are fetched. `webAddress` is a file the test's service holds.
inline void addDownloadAddressRows(const QString &webAddress)
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("onTheWeb");
    QTest::newRow("local file") << QStringLiteral("file:///etc/hostname") << false;
    QTest::newRow("local file after a blank") << QStringLiteral(" file:///etc/hostname") << false;
    QTest::newRow("data") << QStringLiteral("data:text/plain,hello") << false;
    QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/x") << false;
    QTest::newRow("program resource") << QStringLiteral("qrc:/x") << false;
    QTest::newRow("a program's own scheme") << QStringLiteral("kestranetest://x") << false;
    QTest::newRow("http") << webAddress << true;
}
