// Starts like the program (GlobalSettings::init arms the crash handler), then
// dies in the way its argument names, or ends normally with "start".
#include "Core/GlobalSettings.h"

#include <QCoreApplication>

#include <cstdlib>
#include <cstring>

namespace {

volatile int *volatile nowhere = nullptr;
volatile int bottom = -1; // never reached: the stack runs out first

int recurse(int depth)
{
    if (depth == bottom)
        return 0;
    volatile char frame[512];
    frame[0] = char(depth);
    return recurse(depth + 1) + frame[0];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    GlobalSettings *settings = GlobalSettings::instance();
    settings->init();
    const char *mode = argc > 1 ? argv[1] : "start";
    if (std::strcmp(mode, "host") == 0 && argc > 2) {
        // The reporter learns the service address as it is at the crash.
        settings->setSetting(GlobalSettings::RequestHost, QString::fromUtf8(argv[2]));
        mode = "segv";
    }
    if (std::strcmp(mode, "segv") == 0)
        *nowhere = 1;
    else if (std::strcmp(mode, "overflow") == 0)
        return recurse(0);
    else if (std::strcmp(mode, "abort") == 0)
        std::abort();
    settings->uninit();
    return 0;
}
