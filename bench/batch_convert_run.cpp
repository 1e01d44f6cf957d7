// The batch conversion as a whole process, the side of bench/compare.d/export.sh
// that stands against one ffmpeg per file:
//
//   batch_convert_run --generate DIR N   writes N bilingual ASS scripts (600
//                                        events, about 75 KB each) into DIR
//   batch_convert_run IN_DIR OUT_DIR     converts every .ass of IN_DIR to one
//                                        bilingual SRT each in OUT_DIR
//
// The conversion runs the batch core as the batch window does, on one worker
// of the thread pool, and the program waits for it.
#include "Export/BatchConversion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThreadPool>

#include <cstdio>

namespace {

QString time(int ms)
{
    return QStringLiteral("%1:%2:%3.%4")
        .arg(ms / 3600000)
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 10 % 100, 2, 10, QLatin1Char('0'));
}

bool generate(const QString &folder, int count)
{
    QString header = QStringLiteral(
        "[Script Info]\nScriptType: v4.00+\nPlayResX: 1920\nPlayResY: 1080\n\n[V4+ Styles]\n"
        "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, "
        "Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, "
        "MarginL, MarginR, MarginV, Encoding\n"
        "Style: Default,Arial,60,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,1,2,10,10,"
        "20,1\n\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n");
    for (int file = 0; file < count; ++file) {
        QString text = header;
        for (int i = 0; i < 600; ++i) {
            const int start = i * 3000 + file;
            text += QStringLiteral("Dialogue: 0,%1,%2,Default,,0,0,0,,{\\fad(100,100)}第%3行的中文字幕测试"
                                   "\\NLine %3 of file %4, as spoken\n")
                        .arg(time(start), time(start + 2500))
                        .arg(i + 1)
                        .arg(file + 1);
        }
        QFile out(QDir(folder).filePath(QStringLiteral("episode_%1.ass").arg(file + 1, 4, 10, QLatin1Char('0'))));
        if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0 || !out.flush()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out.fileName()));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--generate"))
        return generate(args.at(2), args.at(3).toInt()) ? 0 : 1;
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: batch_convert_run IN_DIR OUT_DIR | --generate DIR N\n");
        return 2;
    }
    BatchConversion::Job job;
    const QDir in(args.at(1));
    for (const QString &name : in.entryList({QStringLiteral("*.ass")}, QDir::Files, QDir::Name))
        job.inputs.append(in.filePath(name));
    job.sourceType = SubCtx::Ass;
    job.destinationType = SubCtx::Srt;
    job.outputFolder = args.at(2);
    job.dualVersion = true;
    job.firstLanguage = QStringLiteral("CHS");
    job.secondLanguage = QStringLiteral("EN");
    const QString refusal = BatchConversion::refusal(job);
    if (!refusal.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(refusal));
        return 1;
    }
    BatchConversion::Result result;
    QThreadPool::globalInstance()->start([&job, &result] { result = BatchConversion::run(job); });
    QThreadPool::globalInstance()->waitForDone();
    if (!result.failures.isEmpty() || result.converted != job.inputs.size()) {
        std::fprintf(stderr, "%d of %d converted, %d failed\n", result.converted, int(job.inputs.size()),
                     int(result.failures.size()));
        return 1;
    }
    return 0;
}
