#pragma once

#include <string>

// Turns an SVG file (a subset of SVG 1.1) into ASS event lines whose text is
// a vector drawing, one line per shape element. Plain functions over plain
// records: 0 for success, -1 for failure; diagnostics are single lines on the
// standard error stream ("WARNING: ", "ERROR: ") and, when the caller asks,
// also go to its report function. Nothing here ends the program.
//
// Hostile files are bounded: the file size, the element nesting, the points
// of one arc and the whole output text have limits, numbers that are not
// finite are refused, and the lines converted before a refusal are kept.
// Each conversion keeps its state to itself, reached through a pointer of
// the calling thread, so conversions on different threads never meet.

struct svg2ass_options
{
    int precision = 1;    // decimals written in drawings, border and position, 0 to 5
    int scale_x = 100;    // \fscx of every line
    int scale_y = 100;    // \fscy of every line
    double pos_x = 0;     // first value of \pos
    double pos_y = 0;     // second value of \pos
    const char *start_time = ""; // Start field, copied verbatim
    const char *end_time = "";   // End field, copied verbatim
    // Receives the output text in pieces; here every piece is one whole
    // event line. Its result is ignored.
    int (*callback)(const char *text) = nullptr;
    // Optional: receives every diagnostic line (without its line feed) as
    // well, with its severity (1 warning, 2 error).
    void (*report)(int severity, const char *message, void *user) = nullptr;
    void *report_user = nullptr;
};

struct svg2ass_context
{
    double matrix[6] = {1, 0, 0, 0, 1, 0}; // x' = m0 x + m1 y + m2, y' = m3 x + m4 y + m5
    int fill_colour = 0;     // 0xBBGGRR
    int fill_alpha = 0;      // 0 opaque, 255 transparent
    int stroke_colour = 0;   // 0xBBGGRR
    int stroke_alpha = 0;    // 0 opaque, 255 transparent
    double stroke_width = 0; // the \bord value
};

namespace SvgToAssLimits {
// Larger files are refused before they are read.
constexpr long long MaxFileBytes = 16LL * 1024 * 1024;
// Elements nested deeper are skipped (once said).
constexpr int MaxDepth = 1000;
// An arc never writes more points than this; a finer one is drawn coarser.
constexpr int MaxArcPoints = 1000;
// The output never grows past this; the lines before the bound are kept.
constexpr long long MaxOutputBytes = 32LL * 1024 * 1024;
}

int svg2ass(const char *inputPath, svg2ass_options *options);

// One diagnostic line: "WARNING: " for severity 1, "ERROR: " for 2 and
// above, no prefix for 0.
void svg2ass_report(int severity, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// 0xBBGGRR of "#RRGGBB" (read as one hexadecimal number) or of one of SVG's
// colour keywords (any letter case); 0 (black) for anything else.
int convColorBGR(const char *text);

// Reads the file as the converter does (the same size bound; a FIFO or a
// device is refused without blocking) into `buffer`. Returns 0, or with
// the reason in `error` -1 when the file cannot be opened or is refused,
// -2 when reading it failed.
int svg2ass_read_file(const char *inputPath, std::string &buffer, std::string &error);
