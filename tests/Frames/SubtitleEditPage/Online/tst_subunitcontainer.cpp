/*
 * Drives a real strip of cards through simulated mouse presses and direct calls, then reads the
 * result back from child widgets, the selection and a signal spy. Each test starts with an empty
 * 200 x 60 strip from init() and adds cards built by profile(), so no selection or card carries
 * over. The checks cover card texts, single selection, clearing, and the inner width that decides
 * whether the strip scrolls.
 */
#include "SubtitleEditPage/Online/SubUnitContainer.h"

#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The id shows up in both texts, so a card made with id 7 must read "Part 7" and "Translator 7".
SubUnitWidget::Profile profile(int id, const QString &extra = {})
{
    SubUnitWidget::Profile p;
    p.id = id;
    p.versionId = 3;
    p.name = QStringLiteral("Part %1").arg(id);
    p.label = QStringLiteral("Translator %1").arg(id);
    p.extra = extra;
    return p;
}

QWidget *frameOf(SubUnitWidget *card)
{
    return card->findChild<QWidget *>("subUnitFrame");
}

} // namespace

class TestSubUnitContainer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cardTexts_data();
    void cardTexts();
    void clicksKeepOneSelection();
    void clearForgetsWithoutSignal();
    void innerWidthFollowsCards_data();
    void innerWidthFollowsCards();

private:
    SubUnitContainer *m_strip = nullptr;
};

void TestSubUnitContainer::init()
{
    m_strip = new SubUnitContainer;
    // Without a frame and a vertical scroll bar the viewport keeps the full 200 pixels, which the
    // scrolling check compares against.
    m_strip->setFrameShape(QFrame::NoFrame);
    m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strip->setWidgetResizable(true);
    m_strip->init();
    m_strip->resize(200, 60);
    m_strip->show();
}

void TestSubUnitContainer::cleanup()
{
    delete m_strip;
}

void TestSubUnitContainer::cardTexts_data()
{
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("with progress") << "12/40" << "Part 7 / 12/40";
    // With no extra text the separator must go too: "Part 7", not "Part 7 / ".
    QTest::newRow("no progress") << "" << "Part 7";
}

void TestSubUnitContainer::cardTexts()
{
    QFETCH(QString, extra);
    m_strip->addSubUnitWidget(profile(7, extra));
    SubUnitWidget *card = m_strip->subUnitWidgets().first();
    QTEST(card->findChild<QLabel *>("progressLabel")->text(), "firstLine");
    QCOMPARE(card->findChild<QLabel *>("userLabel")->text(), QStringLiteral("Translator 7"));
    QCOMPARE(card->size(), QSize(100, 50));
    QCOMPARE(card->profile().extra, extra);
}

void TestSubUnitContainer::clicksKeepOneSelection()
{
    for (int id : {1, 2, 3})
        m_strip->addSubUnitWidget(profile(id));
    // The spy starts after the cards are added, so its counts cover selection changes alone.
    QSignalSpy changed(m_strip, &SubUnitContainer::subUnitWidgetSelectionChanged);
    const QList<SubUnitWidget *> cards = m_strip->subUnitWidgets();
    QVERIFY(!m_strip->selectedSubUnitWidget());

    // The press goes to the frame inside the card, so it also proves that a press on the child
    // reaches the card's selection.
    QTest::mousePress(frameOf(cards.at(0)), Qt::LeftButton);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(m_strip->selectedSubUnitWidget(), cards.at(0));
    // The same card again: nothing new.
    QTest::mousePress(frameOf(cards.at(0)), Qt::LeftButton);
    QCOMPARE(changed.size(), 1);

    QTest::mousePress(frameOf(cards.at(1)), Qt::LeftButton);
    QCOMPARE(changed.size(), 2);
    QVERIFY(!cards.at(0)->isSelected());
    QVERIFY(cards.at(1)->isSelected());
    // The state is read by property name as well, and must agree with isSelected() on both the
    // card left and the card entered.
    QCOMPARE(cards.at(0)->property("selected").toBool(), false);
    QCOMPARE(cards.at(1)->property("selected").toBool(), true);

    // Selecting from code behaves as a click does.
    m_strip->selectSubUnitWidget(cards.at(2));
    QCOMPARE(changed.size(), 3);
    QCOMPARE(m_strip->selectedSubUnitWidget(), cards.at(2));
}

void TestSubUnitContainer::clearForgetsWithoutSignal()
{
    QVERIFY(m_strip->subUnitWidgets().isEmpty());
    m_strip->addSubUnitWidget(profile(1));
    m_strip->addSubUnitWidget(profile(2));
    m_strip->selectSubUnitWidget(m_strip->subUnitWidgets().at(1));
    QSignalSpy changed(m_strip, &SubUnitContainer::subUnitWidgetSelectionChanged);
    // A QPointer turns null when its object is destroyed. No events run between clear() and the
    // check, so the card must be deleted at once; deleteLater() would fail here.
    QPointer<SubUnitWidget> gone = m_strip->subUnitWidgets().at(0);
    m_strip->clear();
    QVERIFY(!gone);
    QVERIFY(!m_strip->selectedSubUnitWidget());
    QVERIFY(m_strip->subUnitWidgets().isEmpty());
    QCOMPARE(changed.size(), 0);
    // Refilled, the strip selects again.
    m_strip->addSubUnitWidget(profile(5));
    m_strip->selectSubUnitWidget(m_strip->subUnitWidgets().first());
    QCOMPARE(changed.size(), 1);
}

void TestSubUnitContainer::innerWidthFollowsCards_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("width");
    // Each card is 100 wide with 10 beside it, plus 10 at the other end: 3 cards give 3 * 110 + 10
    // = 340, and 20 give 2210.
    QTest::newRow("one") << 1 << 120;
    QTest::newRow("three") << 3 << 340;
    QTest::newRow("twenty") << 20 << 2210;
}

void TestSubUnitContainer::innerWidthFollowsCards()
{
    QFETCH(int, cards);
    for (int i = 0; i < cards; ++i)
        m_strip->addSubUnitWidget(profile(i));
    // Read before events are processed, so the width must already be right when addSubUnitWidget()
    // returns.
    QTEST(m_strip->widget()->width(), "width");
    // Narrower than its cards, the strip scrolls sideways.
    QCoreApplication::processEvents();
    QCOMPARE(m_strip->horizontalScrollBar()->maximum() > 0, m_strip->widget()->width() > m_strip->viewport()->width());
}

QTEST_MAIN(TestSubUnitContainer)
#include "tst_subunitcontainer.moc"
