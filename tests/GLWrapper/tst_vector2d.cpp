/*
 * Checks Vector2D's arithmetic, length, angle, per-component maximum, inequality and construction
 * from a QPointF. Table-driven slots take their rows from the _data slot of the same name, and Qt
 * Test calls the test once per row. Where NaN or exact values matter, results go through same();
 * elsewhere QCOMPARE is used, which is fuzzy for floats.
 */
#include "Vector2D.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Exact float equality: the overlay's handles must land on the same pixel
// wherever the vector is computed, so near enough is not enough here.
bool same(const Vector2D &a, float x, float y)
{
    // NaN never equals itself, so two NaNs are matched by hand here; a NaN against a number still
    // fails. By == the zeros 0 and -0 count as equal.
    const auto eq = [](float u, float v) { return (std::isnan(u) && std::isnan(v)) || u == v; };
    return eq(a.X(), x) && eq(a.Y(), y);
}
} // namespace

class TestVector2D : public QObject
{
    Q_OBJECT
private slots:
    void arithmetic_data();
    void arithmetic();
    void lengthAndAngle();
    void maxKeepsOwnOnTiesAndNaN_data();
    void maxKeepsOwnOnTiesAndNaN();
    void differenceAndNaN();
    void fromPointRoundsToNearestFloat();
};

void TestVector2D::arithmetic_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::newRow("plus") << 0 << 3.5f << -2.f;
    QTest::newRow("minus") << 1 << 0.5f << -10.f;
    QTest::newRow("times vector") << 2 << 1.f << 6.f;
    QTest::newRow("times scalar") << 3 << 4.f << -12.f;
    QTest::newRow("divide") << 4 << 1.f << -3.f;
    QTest::newRow("divide by zero") << 5 << kInf << -kInf;
    QTest::newRow("zero by zero") << 6 << kNaN << kNaN;
}

void TestVector2D::arithmetic()
{
    QFETCH(int, op);
    QFETCH(float, x);
    QFETCH(float, y);
    const Vector2D a(2, -6);
    const Vector2D b(1.5f, 4);
    Vector2D r(0, 0);
    // The op numbers tie this switch to the rows of the _data slot; 6, zero by zero, lands in
    // default.
    switch (op) {
    case 0: r = a + b; break;
    case 1: r = a - b; break;
    case 2: r = a * Vector2D(0.5f, -1); break;
    case 3: r = a * 2.f; break;
    case 4: r = a / 2.f; break;
    case 5: r = a / 0.f; break;
    default: r = Vector2D(0, 0) / 0.f; break;
    }
    QVERIFY2(same(r, x, y), qPrintable(QStringLiteral("%1 %2").arg(double(r.X())).arg(double(r.Y()))));
}

void TestVector2D::lengthAndAngle()
{
    QCOMPARE(Vector2D(3, 4).Len(), 5.f);
    QCOMPARE(Vector2D(0, 1).Angle(), float(M_PI / 2));
    QCOMPARE(Vector2D(-1, 0).Angle(), float(M_PI));
    QCOMPARE(Vector2D(0, 0).Len(), 0.f);
    Vector2D v(1, 1);
    v.setX(-3);
    v.setY(-4);
    // Both coordinates have changed since construction, so a length kept from (1, 1) would fail
    // here: sqrt(9 + 16) = 5.
    QCOMPARE(v.Len(), 5.f);
    QVERIFY(same(v, -3, -4));
}

void TestVector2D::maxKeepsOwnOnTiesAndNaN_data()
{
    QTest::addColumn<float>("ax");
    QTest::addColumn<float>("ay");
    QTest::addColumn<float>("bx");
    QTest::addColumn<float>("by");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    // The larger value is picked per component: x from the second vector, y from the first, so (2,
    // 5) is neither input.
    QTest::newRow("mixed") << 1.f << 5.f << 2.f << 3.f << 2.f << 5.f;
    QTest::newRow("equal") << 2.f << 3.f << 2.f << 3.f << 2.f << 3.f;
    QTest::newRow("other NaN") << 1.f << 5.f << kNaN << kNaN << 1.f << 5.f;
    // Comparisons with NaN are false, so a NaN in the first vector's x survives while its y still
    // rises from 5 to 9.
    QTest::newRow("own NaN") << kNaN << 5.f << 9.f << 9.f << kNaN << 9.f;
    QTest::newRow("clamp at zero") << -0.5f << 0.25f << 0.f << 0.f << 0.f << 0.25f;
}

void TestVector2D::maxKeepsOwnOnTiesAndNaN()
{
    QFETCH(float, ax);
    QFETCH(float, ay);
    QFETCH(float, bx);
    QFETCH(float, by);
    QFETCH(float, x);
    QFETCH(float, y);
    QVERIFY(same(Vector2D(ax, ay).Max(Vector2D(bx, by)), x, y));
}

void TestVector2D::differenceAndNaN()
{
    QVERIFY(!(Vector2D(1, 2) != Vector2D(1, 2)));
    QVERIFY(Vector2D(1, 2) != Vector2D(1, 3));
    QVERIFY(Vector2D(1, 2) != Vector2D(0, 2));
    const Vector2D nan(kNaN, 0);
    QVERIFY(nan != nan);
    QVERIFY(Vector2D(0, kNaN) != Vector2D(0, 0));
}

void TestVector2D::fromPointRoundsToNearestFloat()
{
    const Vector2D v(QPointF(0.1, 0.2));
    QCOMPARE(v.X(), 0.1f);
    QCOMPARE(v.Y(), 0.2f);
    // As a double, 0.1f is about 0.1000000015, which shows that the value really was narrowed.
    QVERIFY(double(v.X()) != 0.1);
}

QTEST_APPLESS_MAIN(TestVector2D)
#include "tst_vector2d.moc"
