/*
 * Replays small scripts of map steps and compares the resulting order and values with a text such
 * as "c=1 a=2 b=3". Each row of operations_data() gives the steps and the expected end state;
 * operations() runs them in turn on one fresh map, so a later step sees what earlier ones left.
 * describe() turns a map into that text for both tests. copiesAreIndependent() works without rows,
 * since it needs several maps alive at once.
 */
#include "Base/OrderedMap.h"

#include <QString>
#include <QTest>

using Map = OrderedMap<QString, int>;

namespace {

// Pairs keys and values by index, so it relies on keys() and values() answering in the same order.
// A value that did not move along with its key shows up as a wrong pair in the text.
QString describe(const Map &map)
{
    QStringList parts;
    const QList<QString> keys = map.keys();
    const QList<int> values = map.values();
    for (int i = 0; i < keys.size(); ++i)
        parts << keys.at(i) + QLatin1Char('=') + QString::number(values.at(i));
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestOrderedMap : public QObject
{
    Q_OBJECT

private slots:
    void operations_data();
    void operations();
    void copiesAreIndependent();
};

void TestOrderedMap::operations_data()
{
    // Each step: "+k=v" insert, "[k]=v" assign through operator[], "[k]" read
    // through operator[], "-k" remove (the expected result follows "?"), "clear".
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("expected");
    QTest::newRow("insertion order") << QStringList{"+c=1", "+a=2", "+b=3"} << "c=1 a=2 b=3";
    // Inserting a present key gives up its old place: "a" leaves the front and comes back last
    // with 9. Assigning through operator[], in the next row, keeps the place instead.
    QTest::newRow("re-insert moves to the end")
        << QStringList{"+a=1", "+b=2", "+c=3", "+a=9"} << "b=2 c=3 a=9";
    QTest::newRow("operator[] keeps a present key in place")
        << QStringList{"+a=1", "+b=2", "[a]=5"} << "a=5 b=2";
    QTest::newRow("operator[] appends a missing key with a default")
        << QStringList{"+a=1", "[z]", "+b=2"} << "a=1 z=0 b=2";
    // "-b?1" expects remove() to return 1 for a present key and "-x?0" expects 0 for an absent
    // one. The later "+b=4" goes to the end, as the old place of "b" is forgotten.
    QTest::newRow("remove present and absent")
        << QStringList{"+a=1", "+b=2", "+c=3", "-b?1", "-x?0", "+b=4"} << "a=1 c=3 b=4";
    QTest::newRow("clear then reuse") << QStringList{"+a=1", "clear", "+b=2"} << "b=2";
}

void TestOrderedMap::operations()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);
    Map map;
    for (const QString &step : qAsConst(steps)) {
        if (step == QLatin1String("clear")) {
            map.clear();
        } else if (step.startsWith('+')) {
            const QStringList parts = step.mid(1).split('=');
            map.insert(parts.at(0), parts.at(1).toInt());
        } else if (step.startsWith('[') && step.contains('=')) {
            // This form has to be tested before the plain "[k]" one, as both start with a bracket.
            // "[a]=5" loses its first character and splits at "]=" into "a" and "5".
            const QStringList parts = step.mid(1).split("]=");
            map[parts.at(0)] = parts.at(1).toInt();
        } else if (step.startsWith('[')) {
            // The value is dropped on purpose, as the access itself inserts a missing key with 0.
            // For "[z]" the size is 3, so mid(1, 1) gives "z".
            map[step.mid(1, step.size() - 2)];
        } else if (step.startsWith('-')) {
            const QStringList parts = step.mid(1).split('?');
            QCOMPARE(map.remove(parts.at(0)), parts.at(1).toInt());
        }
    }
    QCOMPARE(describe(map), expected);
    // Counts the entries in the expected text, which works because no row expects an empty map:
    // splitting an empty string still gives one part.
    QCOMPARE(map.size(), expected.split(' ').size());
}

void TestOrderedMap::copiesAreIndependent()
{
    Map original;
    original.insert("a", 1);
    original.insert("b", 2);
    original.insert("c", 3);

    Map copy(original);
    // Moving and removing keys of the copy must touch only the copy's list.
    copy.insert("a", 10);
    copy.remove("b");
    // "d" is missing in the copy, so operator[] appends it behind the moved "a".
    copy["d"] = 4;
    QCOMPARE(describe(copy), QString("c=3 a=10 d=4"));
    QCOMPARE(describe(original), QString("a=1 b=2 c=3"));

    Map assigned;
    assigned.insert("x", 0);
    // The target already holds "x", so the assignment has to replace the old contents, not add to
    // them.
    assigned = original;
    const Map &self = assigned; // through a reference: a self-assignment must keep the map
    assigned = self;
    // Both sides change after the assignment, so a list still shared between them would show in
    // one of the two texts below.
    original.remove("a");
    original.insert("b", 20);
    assigned.insert("c", 30);
    QCOMPARE(describe(assigned), QString("a=1 b=2 c=30"));
    QCOMPARE(describe(original), QString("c=3 b=20"));
    QVERIFY(assigned.contains("a"));
    QVERIFY(!original.contains("a"));
}

QTEST_GUILESS_MAIN(TestOrderedMap)
#include "tst_orderedmap.moc"
