#pragma once

#include "TestSupport.h"

#include <QApplication>
#include <QtTest>

// How every test of the whole page runs: from its first test function on, a
// "no page handler" warning (a shortcut, button or menu entry naming a
// handler no part of the page has) fails it. A test ends with
// KESTRANE_PAGE_TEST_MAIN(Class), or a main of its own returns
// PageTest::run(); kestrane_add_page_test() (tests/CMakeLists.txt), which
// registers the page tests in every folder here, refuses a test that does
// neither, so a new one cannot go without the guard.
namespace PageTest {

inline int run(QObject *test, int argc, char **argv)
{
    QTest::qInit(test, argc, argv);
    // After qInit: QTest's own message handler is in place by then, and the
    // guard passes every message on to it.
    failOnWarning("no page handler");
    const int result = QTest::qRun();
    QTest::qCleanup();
    return result;
}

} // namespace PageTest

// QTEST_MAIN with the guard.
#define KESTRANE_PAGE_TEST_MAIN(TestObject)                                                                    \
    int main(int argc, char **argv)                                                                            \
    {                                                                                                          \
        QApplication app(argc, argv);                                                                          \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                               \
        TestObject test;                                                                                       \
        return PageTest::run(&test, argc, argv);                                                               \
    }
