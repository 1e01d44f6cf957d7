#include "NoFocusProxyStyle.h"
#include "StartUp.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <memory>
#include <QTest>

// What the program's start installs: the translations (always, whatever the
// system language), the style sheet and the proxy style.
// The lightest pixel of the area: a button's text where its fill is darker.
static int lightestInside(const QImage &image, const QRect &area)
{
    int lightest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            lightest = std::max(lightest, QColor(image.pixel(x, y)).lightness());
    return lightest;
}

class TestStartUpLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void translationsAreInstalled_data();
    void translationsAreInstalled();
    void styleSheetAndStyle();
    void disabledTextsDrawnOnce_data();
    void disabledTextsDrawnOnce();
    void focusedButtonIsFramed();
    void hoveredButtonLooksEnabled();
};

void TestStartUpLook::initTestCase()
{
    StartUp::installTranslations(*qApp);
    StartUp::installLook(*qApp);
}

void TestStartUpLook::translationsAreInstalled_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");
    QTest::newRow("tab text") << "MainWindowClass" << "subtitle edit" << QString::fromUtf8("字幕编辑");
    QTest::newRow("quit question") << "MainWindow" << "Are you sure to close?" << QString::fromUtf8("确定要关闭吗？");
    QTest::newRow("message box button") << "QPlatformTheme" << "&Yes" << QString::fromUtf8("是(&Y)");
    QTest::newRow("web menu") << "RenderViewContextMenuQt" << "Reload" << QString::fromUtf8("重新加载");
    // Spelled as the web engine asks for them.
    QTest::newRow("web menu, select") << "RenderViewContextMenuQt" << "Select all" << QString::fromUtf8("全选");
    QTest::newRow("web menu, paste") << "RenderViewContextMenuQt" << "Paste and match style"
                                     << QString::fromUtf8("粘贴并匹配样式");
    QTest::newRow("web menu, media") << "RenderViewContextMenuQt" << "Save media" << QString::fromUtf8("保存媒体");
}

void TestStartUpLook::translationsAreInstalled()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, expected);
    QCOMPARE(QCoreApplication::translate(context.toLatin1().constData(), source.toUtf8().constData()),
             expected);
}

void TestStartUpLook::styleSheetAndStyle()
{
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("#3988fb")));
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("padding-right: 8px")));

    // No focus frame is ever drawn, where the plain base style draws one.
    auto focusInk = [](QStyle *style) {
        QImage image(40, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            QStyleOptionFocusRect option;
            option.rect = image.rect();
            option.palette = qApp->palette();
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter);
        }
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += image.pixel(x, y) != QColor(Qt::white).rgb();
        return ink;
    };
    QCOMPARE(focusInk(QApplication::style()), 0);
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("windows")));
    QVERIFY(focusInk(plain.get()) > 0);
}

void TestStartUpLook::disabledTextsDrawnOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("check box") << QStringLiteral("check");
    QTest::newRow("radio button") << QStringLiteral("radio");
}

void TestStartUpLook::disabledTextsDrawnOnce()
{
    QFETCH(QString, kind);
    // A disabled label on the dark look: the text in its grey only, never a
    // light copy beside it (the ink never gets lighter than that grey).
    QFrame frame;
    frame.setStyleSheet(QStringLiteral("QFrame { background: #333; }"));
    auto *layout = new QHBoxLayout(&frame);
    QAbstractButton *button = kind == QLatin1String("check") ? static_cast<QAbstractButton *>(new QCheckBox)
                                                              : new QRadioButton;
    button->setText(QString::fromUtf8("划词翻译 Selection"));
    button->setEnabled(false);
    layout->addWidget(button);
    frame.resize(240, 40);
    const QImage image = frame.grab().toImage();
    const int grey = QColor(QStringLiteral("#989898")).lightness();
    int lightest = 0;
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int lightness = QColor(image.pixel(x, y)).lightness();
            lightest = std::max(lightest, lightness);
            inked += lightness > QColor(QStringLiteral("#333")).lightness() + 16;
        }
    QVERIFY(inked > 20); // the text was drawn
    QVERIFY2(lightest <= grey + 8, qPrintable(QString::number(lightest)));
}

// A button with the keyboard focus keeps the look of an enabled one and
// gains a lighter frame: its lightest ink is lighter than an unfocused
// button's (whose lightest is its text), never darker.
void TestStartUpLook::focusedButtonIsFramed()
{
    QFrame frame;
    frame.setStyleSheet(QStringLiteral("QFrame { background: #535353; }"));
    auto *layout = new QHBoxLayout(&frame);
    auto *plain = new QPushButton(QString::fromUtf8("添加"));
    auto *focused = new QPushButton(QString::fromUtf8("添加"));
    layout->addWidget(plain);
    layout->addWidget(focused);
    frame.resize(240, 50);
    frame.show();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    focused->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(focused->hasFocus());
    const QImage image = frame.grab().toImage();
    const auto lightestIn = [&image](const QWidget *button) { return lightestInside(image, button->geometry()); };
    const int plainInk = lightestIn(plain);
    const int focusedInk = lightestIn(focused);
    QVERIFY2(plainInk >= QColor(QStringLiteral("#ddd")).lightness() - 8, qPrintable(QString::number(plainInk)));
    QVERIFY2(focusedInk > plainInk + 10, qPrintable(QStringLiteral("%1 against %2").arg(focusedInk).arg(plainInk)));
}

// The button under the mouse (the one just clicked is) stays plainly
// enabled: its text keeps its light colour, its frame stays, and only its
// fill gets lighter, so it never takes the look of a disabled one.
void TestStartUpLook::hoveredButtonLooksEnabled()
{
    QFrame frame;
    frame.setStyleSheet(QStringLiteral("QFrame { background: #535353; }"));
    auto *layout = new QHBoxLayout(&frame);
    auto *plain = new QPushButton(QString::fromUtf8("开始"));
    auto *hovered = new QPushButton(QString::fromUtf8("开始"));
    auto *disabled = new QPushButton(QString::fromUtf8("开始"));
    disabled->setEnabled(false);
    for (QPushButton *button : {plain, hovered, disabled}) {
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
    }
    frame.resize(360, 50);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QTest::mouseMove(hovered);
    QTRY_VERIFY(hovered->underMouse());
    QVERIFY(!plain->underMouse());
    const QImage image = frame.grab().toImage();
    const auto lightestIn = [&image](const QWidget *button) { return lightestInside(image, button->geometry()); };
    // Left of the text, inside the frame: the fill.
    const auto fillOf = [&image](const QWidget *button) {
        const QRect area = button->geometry();
        return QColor(image.pixel(area.left() + 6, area.center().y())).lightness();
    };
    // The frame's left side where the rounded corners are far.
    const auto frameOf = [&image](const QWidget *button) {
        const QRect area = button->geometry();
        return QColor(image.pixel(area.left(), area.center().y())).lightness();
    };
    const auto numbers = [&](const QWidget *button) {
        return QStringLiteral("ink %1 fill %2 frame %3")
            .arg(lightestIn(button))
            .arg(fillOf(button))
            .arg(frameOf(button));
    };
    const QString seen = numbers(plain) + QStringLiteral("; hovered ") + numbers(hovered);
    QVERIFY2(lightestIn(hovered) >= QColor(QStringLiteral("#ddd")).lightness() - 8, qPrintable(seen));
    QVERIFY2(lightestIn(hovered) > lightestIn(disabled) + 30, qPrintable(seen));
    QVERIFY2(fillOf(hovered) > fillOf(plain) + 8, qPrintable(seen));
    QVERIFY2(frameOf(hovered) > fillOf(hovered) + 8, qPrintable(seen));
    QVERIFY2(qAbs(frameOf(hovered) - frameOf(plain)) <= 16, qPrintable(seen));
}

QTEST_MAIN(TestStartUpLook)
#include "tst_startuplook.moc"
