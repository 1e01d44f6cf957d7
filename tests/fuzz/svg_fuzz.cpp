// Any bytes as an SVG file through the XML reader, the SVG-to-ASS converter
// and the declared-size reader. Besides not crashing or hanging, the output
// stays within its bound and is made of whole event lines only.
#include "Picture/MinimalXmlReader.h"
#include "Picture/SvgDeclaredSize.h"
#include "Picture/SvgToAss.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string output;

int collect(const char *piece)
{
    output += piece;
    return 0;
}

int countEvents(int, const nxml_node *node, void *user)
{
    ++*static_cast<long *>(user);
    for (int i = 0; i < node->attribute_count; ++i) {
        if (!node->attributes[i].name || !node->attributes[i].value)
            std::abort();
    }
    return 0;
}

void quiet(int, const char *, void *)
{
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.svg"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }

    std::string text(reinterpret_cast<const char *>(data), size);
    long events = 0;
    nxmlParse(&text[0], countEvents, &events);

    // Diagnostics are single lines on standard error; fuzz with
    // -close_fd_mask=2 to keep them off the screen.
    for (int precision : {0, 1, 5}) {
        output.clear();
        svg2ass_options options;
        options.precision = precision;
        options.start_time = "0:00:00.00";
        options.end_time = "0:00:01.00";
        options.callback = collect;
        options.report = quiet;
        if (svg2ass(QFile::encodeName(path).constData(), &options) != 0)
            std::abort();
        if ((long long)output.size() > SvgToAssLimits::MaxOutputBytes)
            std::abort();
        size_t from = 0;
        while (from < output.size()) {
            const size_t end = output.find('\n', from);
            if (end == std::string::npos || output.compare(from, 10, "Dialogue: ") != 0
                || output.compare(end - 5, 5, "{\\p0}") != 0)
                std::abort();
            from = end + 1;
        }
    }
    svgDeclaredSize(path);
    return 0;
}
