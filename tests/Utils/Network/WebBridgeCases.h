/*
 * Pairs JSON messages for WebBridge with the signal and arguments each one has to produce, and
 * gives a test the means to see what was emitted. A test fills its table from the rows, sets up
 * the spies before it delivers a message, then compares the recorded emission with the row's. A
 * message the bridge must ignore is written as an empty signal name, which is also what the spies
 * report when nothing fired, so both kinds of row go through one comparison.
 */
#pragma once

// The bridge's action table as test rows, shared by the test that calls the
// bridge directly and the one that sends the same texts from a real page.
#include "Network/WebBridge.h"

#include <QList>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QString>
#include <QTest>
#include <QVariant>

#include <memory>
#include <vector>

struct BridgeEmission
{
    QString signal; // empty: nothing emitted
    QVariantList arguments;
};
// Lets the struct be stored in a QVariant, which is how QTest keeps the cells of a data column.
Q_DECLARE_METATYPE(BridgeEmission)

inline void addBridgeCases()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<BridgeEmission>("expected");
    // The message is read as UTF-8 because it stands for page text; the signal name is Latin-1,
    // the same decoding the spies apply to method names.
    auto row = [](const char *name, const char *message, const char *signal, QVariantList arguments = {}) {
        QTest::newRow(name) << QString::fromUtf8(message)
                            << BridgeEmission{QString::fromLatin1(signal), arguments};
    };
    row("logOut", R"({"action":"logOut"})", "logout");
    row("logout with a small o", R"({"action":"logout"})", "");
    row("upload", R"({"action":"uploadVideo","taskId":7,"createType":2})", "uploadVideo", {7, 2});
    row("upload without createType", R"({"action":"uploadVideo","taskId":7})", "uploadVideo", {7, -1});
    // Missing members do not suppress the signal: taskId falls back to 0 and createType to -1.
    row("upload without members", R"({"action":"uploadVideo"})", "uploadVideo", {0, -1});
    // Text is not converted to a number, so "7" counts as missing and gives 0.
    row("upload with a text id", R"({"action":"uploadVideo","taskId":"7"})", "uploadVideo", {0, -1});
    row("download", R"({"action":"notifyDownload","url":"http://h/a.srt","filename":"a.srt"})",
        "downloadRequsted", {QStringLiteral("http://h/a.srt"), QStringLiteral("a.srt")});
    row("download with a number name", R"({"action":"notifyDownload","url":"u","filename":5})",
        "downloadRequsted", {QStringLiteral("u"), QString()});
    row("begin translate", R"({"action":"begin2TranslateDetail","taskId":9})", "beginTranslate", {9});
    row("begin translate without id", R"({"action":"begin2TranslateDetail"})", "beginTranslate", {0});
    row("login resize", R"({"action":"loginResize","width":480,"height":380})", "loginPageResize", {480, 380});
    row("login resize without sizes", R"({"action":"loginResize"})", "loginPageResize", {0, 0});
    row("no unread messages", R"({"action":"noUnreadSystemMsgNotify"})", "noUnreadSystemMsg");
    row("term conflict loaded", R"({"action":"termConflictLoadNotify"})", "termConflictPageLoaded");
    row("term conflict resized", R"({"action":"termConflictPageResize","width":3,"height":4})",
        "termConflictPageResized", {3, 4});
    row("term conflict done", R"({"action":"termConflictProcessDone","done":true})", "termConflictProcessDone",
        {true});
    // The text "true" is not the JSON value true, so the flag arrives as false.
    row("term conflict done as text", R"({"action":"termConflictProcessDone","done":"true"})",
        "termConflictProcessDone", {false});
    row("action of another case", R"({"action":"LOGINRESIZE"})", "");
    row("action that is a number", R"({"action":5})", "");
    row("no action", R"({"taskId":7})", "");
    row("an array", R"([{"action":"logOut"}])", "");
    row("not JSON", "logOut", "");
    row("empty text", "", "");
}

// Spies on every signal of the bridge.
class BridgeSpies
{
public:
    explicit BridgeSpies(WebBridge *bridge)
    {
        const QMetaObject *meta = bridge->metaObject();
        // Starting at methodOffset() leaves out inherited methods, so QObject's own signals such
        // as destroyed() cannot add to the count.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal)
                m_spies.emplace_back(QString::fromLatin1(method.name()),
                                     std::make_unique<QSignalSpy>(bridge, method));
        }
    }

    int total() const
    {
        int count = 0;
        for (const auto &spy : m_spies)
            count += spy.second->count();
        return count;
    }

    // The one emission seen, or an empty signal name when there was none.
    BridgeEmission only() const
    {
        // Takes the first spy in declaration order that fired, and its first call. Further
        // emissions do not show here, so check total() as well.
        for (const auto &spy : m_spies) {
            if (spy.second->count() > 0)
                return {spy.first, spy.second->first()};
        }
        return {};
    }

private:
    // QSignalSpy can be neither copied nor moved, so each is held by pointer to let the vector
    // grow.
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> m_spies;
};
