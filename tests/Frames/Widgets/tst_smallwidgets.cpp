/*
 * Tests four small widgets one by one: an eliding label, a container that wraps its children into
 * rows, a loading frame and a ribbon button group. The label is judged by its painted pixels,
 * while the others are judged by geometry and by child widgets, some found by object name. The
 * container tests use Box children of fixed size, so that positions and heights can be worked out
 * exactly. Where the final layout matters, the window is shown and waited for before anything is
 * measured.
 */
#include "Widgets/ElidedLabel.h"
#include "Widgets/FlowContainer.h"
#include "Widgets/LoadingFrame.h"
#include "Widgets/RibbonButtonGroup.h"

#include <QLabel>
#include <QMovie>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

// A widget whose size hint is fixed, so flow layout results are exact.
class Box : public QWidget
{
public:
    explicit Box(int w, int h) : m_size(w, h) { resize(m_size); }
    QSize sizeHint() const override { return m_size; }

private:
    QSize m_size;
};

class TestSmallWidgets : public QObject
{
    Q_OBJECT

private slots:
    void elidedLabelCutsAndGrows();
    void flowContainerWraps_data();
    void flowContainerWraps();
    void flowContainerEmptyOrHidden();
    void flowContainerRelayoutTakesFormLayout();
    void loadingFrameAnimates();
    void ribbonGroupShapes();
};

// Renders the whole widget and not a single row. grab() also works for a widget that was never
// shown.
static QImage paintedRow(QWidget *widget)
{
    return widget->grab().toImage();
}

void TestSmallWidgets::elidedLabelCutsAndGrows()
{
    // The painted ink grows with the width until the whole text fits, then stops.
    ElidedLabel label;
    label.setText(QStringLiteral("A rather long file path that does not fit.ass"));
    label.resize(60, 20);
    const QImage narrow = paintedRow(&label);
    // The width in pixels that the uncut text needs in the label's font.
    const int full = label.fontMetrics().horizontalAdvance(label.text());
    label.resize(full + 40, 20);
    const QImage wide = paintedRow(&label);
    // Finds the rightmost pixel that differs from the top left one, which is taken as the
    // background. A blank image gives -1.
    auto inkRight = [](const QImage &image) {
        int right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != image.pixel(0, 0))
                    right = qMax(right, x);
        return right;
    };
    QVERIFY(inkRight(narrow) < 60);
    QVERIFY(inkRight(wide) > 60);
    // The label is 40 pixels wider than its text, and that room has to stay empty. The 2 allows
    // for glyph edges that reach slightly past the measured width.
    QVERIFY(inkRight(wide) <= full + 2);
    // With the Ignored policy a layout may make the label narrower than its text, which is what
    // gives the eliding something to do.
    QCOMPARE(label.sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    QVERIFY(!label.hoverColor().isValid());
    label.setHoverColor(QColor("#ddd"));
    QCOMPARE(label.hoverColor(), QColor("#ddd"));
}

void TestSmallWidgets::flowContainerWraps_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rows");
    // Two boxes end at 5 + 100 + 3 + 100 = 208 and fit. A third would end at 311, past 250, so it
    // starts a second row.
    QTest::newRow("three of 100 in 250: two rows") << 250 << 3 << 2;
    QTest::newRow("three of 100 in 400: one row") << 400 << 3 << 1;
    // A box that starts at 5 ends at 105 and does not fit into 100. It still gets a row of its
    // own, so three boxes make three rows.
    QTest::newRow("three of 100 in 100: three rows") << 100 << 3 << 3;
}

void TestSmallWidgets::flowContainerWraps()
{
    QFETCH(int, width);
    QFETCH(int, count);
    QFETCH(int, rows);
    QWidget holder;
    auto *flow = new FlowContainer(&holder);
    flow->resize(width, 10);
    // The container starts only 10 high, so the height checked below must come from its own
    // layout.
    for (int i = 0; i < count; ++i)
        flow->addWidget(new Box(100, 30));
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    // Rows of 30 with 3 between them and 5 of margin above and below.
    QCOMPARE(flow->height(), 5 + rows * 30 + (rows - 1) * 3 + 5);
    const auto boxes = flow->findChildren<Box *>();
    QCOMPARE(boxes.first()->pos(), QPoint(5, 5));
    // The step from one row to the next is 30 + 3 = 33. With two rows the last box lies at y = 38
    // and the container is 73 high.
    QCOMPARE(boxes.last()->pos().y(), 5 + (rows - 1) * 33);
}

void TestSmallWidgets::flowContainerEmptyOrHidden()
{
    QWidget holder;
    auto *flow = new FlowContainer(&holder);
    flow->resize(200, 50);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    flow->addWidget(new Box(50, 20));
    QCOMPARE(flow->height(), 5 + 20 + 5);
    flow->hide();
    // Hiding drops the height to 0, so a hidden container leaves no gap in its parent.
    QCOMPARE(flow->height(), 0);
    FlowContainer empty(&holder);
    // A child created after its parent was shown stays hidden until show() is called on it.
    empty.show();
    QCOMPARE(empty.height(), 0);
}

void TestSmallWidgets::flowContainerRelayoutTakesFormLayout()
{
    QWidget holder;
    auto *flow = new FlowContainer(&holder);
    flow->resize(500, 10);
    flow->relayout(); // without a layout: nothing
    QVERIFY(!flow->layout());
    auto *formLayout = new QVBoxLayout(flow);
    auto *a = new Box(40, 20);
    auto *b = new Box(40, 20);
    formLayout->addWidget(a);
    formLayout->addWidget(b);
    // relayout() takes over the widgets of a layout already set on the container and removes that
    // layout. The boxes keep the container as their parent.
    flow->relayout();
    QVERIFY(!flow->layout());
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    QCOMPARE(a->pos(), QPoint(5, 5));
    // The boxes stood one below the other in the vertical layout. Now they share a row, the second
    // at 5 + 40 + 3 = 48.
    QCOMPARE(b->pos(), QPoint(5 + 40 + 3, 5));
    QCOMPARE(a->parentWidget(), flow);
}

void TestSmallWidgets::loadingFrameAnimates()
{
    LoadingFrame frame;
    frame.setText(QStringLiteral("AI translating..."));
    auto *icon = frame.findChild<QLabel *>(QStringLiteral("iconLabel"));
    auto *text = frame.findChild<QLabel *>(QStringLiteral("textLabel"));
    QVERIFY(icon && text);
    QCOMPARE(text->text(), QStringLiteral("AI translating..."));
    QVERIFY(icon->movie());
    // A movie whose image could not be loaded would be invalid, and with a single frame it would
    // run without any visible change.
    QVERIFY(icon->movie()->isValid());
    QCOMPARE(icon->movie()->state(), QMovie::Running);
    QVERIFY(icon->movie()->frameCount() > 1);
    QCOMPARE(icon->size(), QSize(30, 30));
}

void TestSmallWidgets::ribbonGroupShapes()
{
    RibbonButtonGroup group(nullptr, QStringLiteral("File"));
    QPixmap icon(24, 24);
    icon.fill(Qt::white);
    QToolButton *open = group.addToolButton(QStringLiteral("Open"), icon);
    group.addSeparator();
    group.addToolButton(QStringLiteral("Save"), icon);
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    // The button keeps this height whatever its text, with the 24 pixel icon above the text.
    QCOMPARE(open->height(), 48);
    QCOMPARE(open->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(open->iconSize(), QSize(24, 24));
    auto *line = group.findChild<QFrame *>(QStringLiteral("_ribbon_splitter"));
    QVERIFY(line);
    QCOMPARE(line->width(), 1);
    // The title is never shown.
    for (QLabel *label : group.findChildren<QLabel *>())
        QVERIFY(!label->isVisible());
}

QTEST_MAIN(TestSmallWidgets)
#include "tst_smallwidgets.moc"
