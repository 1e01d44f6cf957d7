# The ThreadSanitizer build (make test-tsan): the core parts that run work on
# threads of their own, the few sources they need, and their tests. Each test
# here also runs, uninstrumented, in the normal build.
set(KESTRANE_TSAN_UTILS ${PROJECT_SOURCE_DIR}/src/Kestrane/Utils)
add_library(KestraneThreadedCore STATIC
    ${KESTRANE_TSAN_UTILS}/Picture/PictureConversionWorker.cpp
    ${KESTRANE_TSAN_UTILS}/Picture/RasterToAss.cpp
    ${KESTRANE_TSAN_UTILS}/Picture/SvgToAss.cpp
    ${KESTRANE_TSAN_UTILS}/Picture/MinimalXmlReader.cpp
    ${KESTRANE_TSAN_UTILS}/Base/SubCtx.cpp)
target_include_directories(KestraneThreadedCore PUBLIC
    ${PROJECT_SOURCE_DIR}/src/Kestrane ${KESTRANE_TSAN_UTILS})
target_link_libraries(KestraneThreadedCore PUBLIC Qt5::Core Qt5::Gui)
# SubCtx.cpp also holds the subtitle-type guess, which reaches every parser;
# nothing here calls it, and the linker drops it instead of the build
# compiling the parsers too.
target_compile_options(KestraneThreadedCore PRIVATE -ffunction-sections -fdata-sections)
target_link_options(KestraneThreadedCore INTERFACE -Wl,--gc-sections)

set(KESTRANE_TEST_CORE KestraneThreadedCore)
add_custom_target(tsan_tests)
# Qt's own library is not instrumented: what it does inside itself on other
# threads (Qt Test's watchdog, the event queue) is suppressed in tsan.supp,
# and any report fails the test.
set(KESTRANE_TSAN_ENV
    "TSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/tsan/tsan.supp:halt_on_error=1:exitcode=66:second_deadlock_stack=1")
foreach(test tst_pictureconversionworker)
    kestrane_add_test(NAME ${test} SOURCES Utils/Picture/${test}.cpp TIMEOUT 300)
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${KESTRANE_TSAN_ENV}")
    add_dependencies(tsan_tests ${test})
endforeach()
