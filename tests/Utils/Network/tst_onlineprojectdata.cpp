/*
 * Checks the in-memory model of an online project: its parts, its versions and the sub-units that
 * tie one part to one version under a string key. Small builders make values with just the fields
 * a test needs, and each test works on an object of its own, so no state passes between them.
 * Order of calls matters: addSnapshot() makes sub-units for the parts that exist at that moment,
 * so tests call createParts() first and then add versions. Sub-units are read with findSubUnit(),
 * edited as a copy and written back with modifySubUnit().
 */
#include "Network/OnlineProjectData.h"

#include <QTest>

namespace {

OnlinePart part(int id, const QString &name = QString())
{
    OnlinePart value;
    value.partId = id;
    value.partName = name;
    return value;
}

OnlineSnapshot snapshot(int id, const QString &name = QString())
{
    OnlineSnapshot value;
    value.snapId = id;
    value.versionName = name;
    return value;
}

SubCtx::SubtitleDialog line(int start, int end, const QString &original, int subIndex = 1)
{
    SubCtx::SubtitleDialog dialog;
    dialog.start = start;
    dialog.end = end;
    dialog.subIndex = subIndex;
    dialog.text.original = original;
    return dialog;
}

// Reduces the lines to their texts in stored order, so that a single comparison covers both which
// lines are there and how they are sorted.
QStringList originals(const SubCtx::SubtitleData &data)
{
    QStringList texts;
    for (const SubCtx::SubtitleDialog &dialog : data.dialogs)
        texts << dialog.text.original;
    return texts;
}

} // namespace

// Qt Test calls a slot ending in _data first, then runs the slot of the same name once for each
// row it added.
class TestOnlineProjectData : public QObject
{
    Q_OBJECT

private slots:
    void clearedState();
    void subUnitKeys_data();
    void subUnitKeys();
    void partsComeBeforeVersions();
    void repeatedVersionIds();
    void subUnitChangesNeedAnExistingKey();
    void combineOrdersByStart();
    void workingSubUnit_data();
    void workingSubUnit();
    void spanAndFirstIndex_data();
    void spanAndFirstIndex();
};

void TestOnlineProjectData::clearedState()
{
    OnlineProjectData project;
    // Applied to a new object and again after clear(), so both must give the same state. The
    // working version is -2 here and the last condition asks for -2 as well, so only the missing
    // edit right can make isWorkingSubUnit() refuse.
    const auto check = [](const OnlineProjectData &p) {
        return p.taskId == -1 && p.isTransTask && p.workingSnapId == -2 && p.selectedPartId == -1
            && p.selectedSnapId == -1 && p.status == -1 && p.aiStatus == -1 && !p.canEdit && !p.isAdmin
            && p.name.isEmpty() && p.partList.isEmpty() && p.snapshotList.isEmpty() && p.subUnits.isEmpty()
            && p.attachedTermBaseIds.isEmpty() && !p.isWorkingSubUnit(1, -2);
    };
    QVERIFY(check(project));
    project.taskId = 4;
    project.canEdit = true;
    project.name = QStringLiteral("t");
    project.attachedTermBaseIds = {1, 2};
    // Parts go in before the version so that a sub-unit exists too, and clear() has something to
    // empty in each container.
    project.createParts({part(1)});
    project.addSnapshot(snapshot(3));
    project.clear();
    QVERIFY(check(project));
}

void TestOnlineProjectData::subUnitKeys_data()
{
    QTest::addColumn<int>("partId");
    QTest::addColumn<int>("snapId");
    QTest::addColumn<QString>("key");
    // Signs are kept as they are: part 12 and version -1 give "p12s-1".
    QTest::newRow("negative version") << 12 << -1 << "p12s-1";
    QTest::newRow("positive version") << 3 << 1 << "p3s1";
    QTest::newRow("both negative") << -4 << -2 << "p-4s-2";
}

void TestOnlineProjectData::subUnitKeys()
{
    QFETCH(int, partId);
    QFETCH(int, snapId);
    QFETCH(QString, key);
    QCOMPARE(OnlineProjectData::subUnitKey(partId, snapId), key);
}

void TestOnlineProjectData::partsComeBeforeVersions()
{
    OnlineProjectData project;
    // With no parts there is nothing to pair the version with: it is listed, but no sub-unit is
    // made.
    project.addSnapshot(snapshot(1));
    QCOMPARE(project.snapshotList.size(), 1);
    QVERIFY(project.subUnits.isEmpty());

    // Setting the parts starts over: version 1, added above, is dropped from the list.
    project.createParts({part(1, "a"), part(2, "b")});
    QVERIFY(project.snapshotList.isEmpty());
    project.addSnapshot(snapshot(-1));
    QCOMPARE(project.subUnits.keys(), QStringList({"p1s-1", "p2s-1"}));
    // Even the same parts, handed back unchanged, discard the existing sub-units.
    project.createParts(project.parts());
    QVERIFY(project.subUnits.isEmpty());

    OnlinePart found;
    QVERIFY(project.findPart(2, found));
    QCOMPARE(found.partName, QStringLiteral("b"));
    // A failed lookup returns false and leaves the output argument alone, so "b" from the earlier
    // hit is still there.
    QVERIFY(!project.findPart(9, found));
    QCOMPARE(found.partName, QStringLiteral("b"));
    // The old id finds the entry and the new value replaces it, id included: part 2 is part 7 from
    // here on, and id 2 is unknown.
    QVERIFY(project.modifyPart(2, part(7, "c")));
    QVERIFY(!project.findPart(2, found));
    // This value does not fit in 32 bits, so the time has to stay 64-bit all the way through.
    QVERIFY(project.modifyPartLastModifiedTime(7, 1700000000000));
    QVERIFY(project.findPart(7, found));
    QCOMPARE(found.lastModifyTime, qint64(1700000000000));
    QVERIFY(!project.modifyPartLastModifiedTime(2, 1));
}

void TestOnlineProjectData::repeatedVersionIds()
{
    OnlineProjectData project;
    project.createParts({part(1), part(2)});
    project.addSnapshot(snapshot(5, "first"));
    OnlineSubUnit unit;
    QVERIFY(project.findSubUnit(1, 5, unit));
    // The unit is a copy; the project sees these edits only once modifySubUnit() stores them.
    unit.subtitleData.dialogs << line(0, 1000, "x");
    unit.syncState = OnlineSubUnit::Failed;
    QVERIFY(project.modifySubUnit(1, 5, unit));

    // A second entry of the same id resets its sub-units.
    project.addSnapshot(snapshot(5, "second"));
    // Both entries of id 5 stay in the list, but they share one sub-unit key for each part, here
    // "p1s5" and "p2s5".
    QCOMPARE(project.snapshotList.size(), 2);
    QVERIFY(project.findSubUnit(1, 5, unit));
    QVERIFY(unit.subtitleData.dialogs.isEmpty());
    QCOMPARE(unit.syncState, OnlineSubUnit::Normal);

    OnlineSnapshot found;
    // Lookup and removal both take the first entry with the id. Removal also drops the sub-units
    // of that id, although "second" remains listed.
    QVERIFY(project.findSnapshot(5, found));
    QCOMPARE(found.versionName, QStringLiteral("first"));
    project.removeSnapshot(5);
    QCOMPARE(project.snapshotList.size(), 1);
    QCOMPARE(project.snapshotList.first().versionName, QStringLiteral("second"));
    QVERIFY(project.subUnits.isEmpty());
    project.removeSnapshot(8); // unknown: nothing happens
    QCOMPARE(project.snapshotList.size(), 1);
}

void TestOnlineProjectData::subUnitChangesNeedAnExistingKey()
{
    OnlineProjectData project;
    project.createParts({part(3)});
    project.addSnapshot(snapshot(1));
    OnlineSubUnit unit;
    unit.partId = 3;
    unit.snapId = -1;
    // The part exists but version -1 was never added, so there is no key "p3s-1". The change is
    // refused and must not create the entry as a side effect.
    QVERIFY(!project.modifySubUnit(3, -1, unit));
    QVERIFY(!project.subUnits.contains(QStringLiteral("p3s-1")));
    QVERIFY(!project.modifySubUnitSyncState(3, -1, OnlineSubUnit::Syncing));
    QVERIFY(project.modifySubUnitSyncState(3, 1, OnlineSubUnit::Syncing));
    QVERIFY(project.findSubUnit(3, 1, unit));
    QCOMPARE(unit.syncState, OnlineSubUnit::Syncing);
}

void TestOnlineProjectData::combineOrdersByStart()
{
    OnlineProjectData project;
    project.createParts({part(1), part(2), part(3)});
    project.addSnapshot(snapshot(1));
    project.addSnapshot(snapshot(2));
    OnlineSubUnit unit;
    QVERIFY(project.findSubUnit(1, 1, unit));
    // The two parts interleave in time: joining them part after part would give a, c, b, d, so the
    // expected a, b, c, d proves sorting by start.
    unit.subtitleData.dialogs = {line(0, 900, "a"), line(3000, 3500, "c")};
    // Gives one source a style, so that the empty style list of the result shows that styles are
    // not carried over.
    unit.subtitleData.styles.append(SubCtx::SubtitleStyle());
    QVERIFY(project.modifySubUnit(1, 1, unit));
    QVERIFY(project.findSubUnit(2, 1, unit));
    unit.subtitleData.dialogs = {line(1000, 2000, "b"), line(5000, 6000, "d")};
    QVERIFY(project.modifySubUnit(2, 1, unit));
    QVERIFY(project.findSubUnit(3, 2, unit));
    // Starts at 10, so it would land between "a" and "b" if lines of version 2 leaked into version
    // 1.
    unit.subtitleData.dialogs = {line(10, 20, "other version")};
    QVERIFY(project.modifySubUnit(3, 2, unit));
    // Leaves part 3 without a sub-unit for version 1; combining has to pass over the gap.
    project.subUnits.remove(OnlineProjectData::subUnitKey(3, 1));

    const SubCtx::SubtitleData combined = project.combineSubUnits(1);
    QCOMPARE(originals(combined), QStringList({"a", "b", "c", "d"}));
    QCOMPARE(combined.type, int(SubCtx::Srt));
    QVERIFY(combined.styles.isEmpty());
    QVERIFY(project.combineSubUnits(9).dialogs.isEmpty());
}

void TestOnlineProjectData::workingSubUnit_data()
{
    QTest::addColumn<bool>("canEdit");
    QTest::addColumn<int>("working");
    QTest::addColumn<int>("partId");
    QTest::addColumn<int>("snapId");
    QTest::addColumn<bool>("expected");
    // The project in this test has no parts at all, so the answer rests on the edit right and the
    // version id, not on the part.
    QTest::newRow("working version, unknown part") << true << 4 << 99 << 4 << true;
    QTest::newRow("no current version, -2 asked") << true << -2 << 1 << -2 << true;
    QTest::newRow("another version") << true << 4 << 1 << 5 << false;
    QTest::newRow("submitted") << false << 4 << 1 << 4 << false;
}

void TestOnlineProjectData::workingSubUnit()
{
    QFETCH(bool, canEdit);
    QFETCH(int, working);
    QFETCH(int, partId);
    QFETCH(int, snapId);
    QFETCH(bool, expected);
    OnlineProjectData project;
    project.canEdit = canEdit;
    project.workingSnapId = working;
    QCOMPARE(project.isWorkingSubUnit(partId, snapId), expected);
}

void TestOnlineProjectData::spanAndFirstIndex_data()
{
    QTest::addColumn<QList<SubCtx::SubtitleDialog>>("lines");
    QTest::addColumn<int>("spanStart");
    QTest::addColumn<int>("spanEnd");
    QTest::addColumn<int>("firstIndex");
    QTest::newRow("no lines") << QList<SubCtx::SubtitleDialog>() << -1 << -1 << 1;
    // The span leaves out 0-40000 as too long and 2000-2000 as empty; the other two lines,
    // unsorted, give 1000 to 4000. The first index is the smallest of all lines, 5, 3, 4 and 6, so
    // 3 comes from a line that the span ignores.
    QTest::newRow("long and empty lines left out")
        << QList<SubCtx::SubtitleDialog>{line(0, 40000, "long", 5), line(2000, 2000, "empty", 3),
                                         line(3000, 4000, "a", 4), line(1000, 1500, "b", 6)}
        << 1000 << 4000 << 3;
    // Without a line that counts, the span is -1 to -1, while the index 9 is still taken; with no
    // lines at all the index is 1.
    QTest::newRow("only unqualified lines") << QList<SubCtx::SubtitleDialog>{line(5, 5, "x", 9)} << -1 << -1 << 9;
}

void TestOnlineProjectData::spanAndFirstIndex()
{
    QFETCH(QList<SubCtx::SubtitleDialog>, lines);
    QFETCH(int, spanStart);
    QFETCH(int, spanEnd);
    QFETCH(int, firstIndex);
    OnlineSubUnit unit;
    unit.subtitleData.dialogs = lines;
    // Derives the three fields from the dialogs, so the lines must be set before this call.
    unit.updateSpanAndFirstIndex();
    QCOMPARE(unit.spanStart, spanStart);
    QCOMPARE(unit.spanEnd, spanEnd);
    QCOMPARE(unit.firstSubIndex, firstIndex);
}

QTEST_GUILESS_MAIN(TestOnlineProjectData)
#include "tst_onlineprojectdata.moc"
