// Stands in for the crash-report program: appends its argument vector, one
// argument per line and a line "--" after the last, to $FAKE_REPORTER_RECORD.
#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    const char *record = std::getenv("FAKE_REPORTER_RECORD");
    if (!record)
        return 2;
    std::FILE *file = std::fopen(record, "a");
    if (!file)
        return 3;
    for (int i = 0; i < argc; ++i)
        std::fprintf(file, "%s\n", argv[i]);
    std::fprintf(file, "--\n");
    std::fclose(file);
    return 0;
}
