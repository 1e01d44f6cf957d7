/*
 * Drives the unit conversion dialog by key strokes and checks what its fields then show. The
 * data-driven cases build a fresh dialog per row, type into one field and read others by object
 * name, so the names in the tables must match those set in the dialog. Unit rows compare a single
 * target field, while time rows compare five fields at once.
 */
#include "../SubtitleEditPage/DialogTestSupport.h"

#include "TermBase/UnitConversionDialog.h"
#include "Widgets/SubtitleTimeEdit.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

class TestUnitConversionDialog : public QObject
{
    Q_OBJECT

private slots:
    void units_data();
    void units();
    void validatorRefuses();
    void times_data();
    void times();
};

void TestUnitConversionDialog::units_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("shown");

    QTest::newRow("metre to cm") << "metreEdit" << "1" << "cmEdit" << "100";
    QTest::newRow("metre to km") << "metreEdit" << "1" << "kmEdit" << "0.001";
    QTest::newRow("metre to feet") << "metreEdit" << "1" << "feetEdit" << "3.2808399";
    QTest::newRow("metre to furlong") << "metreEdit" << "1" << "furlongEdit" << "0.00497097";
    // An empty field counts as 0. The expected digits fit a factor of 0.55555556 and an offset of
    // 17.7777778: 17.7777778 / 0.55555556 = 31.99999978, and 212 * 0.55555556 - 17.7777778 =
    // 100.00000092. Changing either constant in the dialog breaks these rows.
    QTest::newRow("cleared celsius") << "celsiusEdit" << "" << "fahrenheitEdit" << "31.99999978";
    QTest::newRow("cleared fahrenheit") << "fahrenheitEdit" << "" << "celsiusEdit" << "-17.7777778";
    QTest::newRow("boiling") << "celsiusEdit" << "100" << "fahrenheitEdit" << "211.99999834";
    QTest::newRow("212 fahrenheit") << "fahrenheitEdit" << "212" << "celsiusEdit" << "100.00000092";
    QTest::newRow("exponent") << "kgEdit" << "1e3" << "gramEdit" << "1000000";
    // The field accepts the second dot, but the text is no number, so the target shows 0 and not a
    // stale result.
    QTest::newRow("not a number") << "metreEdit" << "1.2.3" << "cmEdit" << "0";
    QTest::newRow("too small") << "sqMeterEdit" << "0.000001" << "sqKmEdit" << "0";
    QTest::newRow("large, no exponent") << "kmEdit" << "1e12" << "cmEdit" << "100000000000000000";
}

void TestUnitConversionDialog::units()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, other);
    QFETCH(QString, shown);
    UnitConversionDialog dialog;
    dialog.show();
    QCOMPARE(requireChild<QTabWidget>(&dialog, "unitTab")->currentIndex(), 0);
    auto *source = requireChild<QLineEdit>(&dialog, qPrintable(edit));
    // Backspace needs something to delete: on an empty field it would change nothing and start no
    // conversion. Typed text replaces the selected 5.
    source->setText("5");
    source->selectAll();
    if (typed.isEmpty())
        QTest::keyClick(source, Qt::Key_Backspace);
    else
        QTest::keyClicks(source, typed);
    QCOMPARE(source->text(), typed);
    QCOMPARE(requireChild<QLineEdit>(&dialog, qPrintable(other))->text(), shown);
}

void TestUnitConversionDialog::validatorRefuses()
{
    UnitConversionDialog dialog;
    auto *metre = requireChild<QLineEdit>(&dialog, "metreEdit");
    QTest::keyClicks(metre, "1a, 2");
    QCOMPARE(metre->text(), QStringLiteral("12"));
    auto *seconds = requireChild<QLineEdit>(&dialog, "totalSecsEdit");
    // A full day in seconds must not be enterable, with or without the sign.
    QTest::keyClicks(seconds, "-86400");
    QVERIFY(seconds->text() != QLatin1String("-86400") && seconds->text() != QLatin1String("86400"));
}

void TestUnitConversionDialog::times_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown"); // seconds, ms, hms, srt, ass

    QTest::newRow("5 seconds") << "totalSecsEdit" << "5"
                               << QStringList{"5", "5000", "00:00:05", "00:00:05,000", "00:00:05.00"};
    QTest::newRow("1500 ms") << "totalMsecsEdit" << "1500"
                             << QStringList{"1.5", "1500", "00:00:01", "00:00:01,500", "00:00:01.50"};
    // The seconds field rounds 86399.999 up to 86400, while the clock fields cut off: 999 ms
    // becomes .99 in the last one.
    QTest::newRow("a day less 1 ms") << "totalMsecsEdit" << "86399999"
                                     << QStringList{"86400", "86399999", "23:59:59", "23:59:59,999", "23:59:59.99"};
}

void TestUnitConversionDialog::times()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    UnitConversionDialog dialog;
    dialog.show();
    QTest::keyClicks(requireChild<QLineEdit>(&dialog, qPrintable(edit)), typed);
    // Same order as the strings in the "shown" column. The typed field is among them, so an update
    // that rewrote it would fail too.
    const char *names[] = {"totalSecsEdit", "totalMsecsEdit", "hmsEdit", "srtTimeEdit", "assTimeEdit"};
    QStringList texts;
    for (const char *name : names)
        texts << requireChild<QLineEdit>(&dialog, name)->text();
    QCOMPARE(texts, shown);
    // A time field feeds the others too.
    requireChild<SubtitleTimeEdit>(&dialog, "srtTimeEdit")->setValue(2500);
    QCOMPARE(requireChild<QLineEdit>(&dialog, "totalMsecsEdit")->text(), QStringLiteral("2500"));
}

QTEST_MAIN(TestUnitConversionDialog)
#include "tst_unitconversiondialog.moc"
