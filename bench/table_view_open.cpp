// table_view_open FILE [--screenshot PNG]: opens a subtitle file into the
// table model and a shown 1920 x 1080 table view with the program's look,
// runs the event loop until it first goes idle with the rows painted, prints
// where the time and the memory went (resident MB after each step, and the
// peak) and exits; with --screenshot it saves the window then.
// The table comparison times and measures this whole process beside the
// peers opening the same file.
#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "StartUp.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// A field of /proc/self/status in MB ("VmRSS", "VmHWM"); 0 where unknown.
double statusMB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Quits at the first moment the loop would sleep after the rows were painted.
class IdleWatcher : public QObject
{
public:
    explicit IdleWatcher(QWidget *viewport) : m_viewport(viewport) { viewport->installEventFilter(this); }
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == m_viewport && event->type() == QEvent::Paint)
            m_painted = true;
        return false;
    }

private:
    QWidget *m_viewport;
    bool m_painted = false;
};

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer clock;
    clock.start();
    // Raster-only windows, as the program starts its own (no OpenGL driver).
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2 && !(arguments.size() == 4 && arguments.at(2) == QLatin1String("--screenshot"))) {
        std::fprintf(stderr, "usage: table_view_open FILE [--screenshot PNG]\n");
        return 2;
    }
    const QString screenshot = arguments.size() == 4 ? arguments.at(3) : QString();
    StartUp::installLook(app);
    const double startMB = statusMB("VmRSS");
    const QString path = QString::fromLocal8Bit(argv[1]);
    SubCtx::SubtitleData data;
    {
        // The file's bytes and text live only while the reader needs them.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot open %s\n", argv[1]);
            return 1;
        }
        const QString text = QString::fromUtf8(file.readAll());
        std::unique_ptr<SubtitleParserBase> parser(SubtitleParserFactory::createFromFile(path));
        parser->setSubtitleTranslation(GlobalSettings::instance()->translation);
        if (!parser->parse(text, data)) {
            std::fprintf(stderr, "cannot read %s\n", argv[1]);
            return 1;
        }
    }
    const qint64 readMs = clock.elapsed();
    const double readMB = statusMB("VmRSS");
    const double readPeakMB = statusMB("VmHWM");

    SubtitleTableView view;
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setAlternatingRowColors(true);
    view.setShowGrid(false);
    view.verticalHeader()->hide();
    view.verticalHeader()->setDefaultSectionSize(50);
    // The editing page's sheet, which the table inherits in the program.
    view.setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/subtitle_edit.qss")));
    view.resize(1920, 1080);
    view.loadSubtitle(data);
    data = SubCtx::SubtitleData(); // the model holds the lines now
    const qint64 loadMs = clock.elapsed();
    const double loadMB = statusMB("VmRSS");
    view.show();

    IdleWatcher watcher(view.viewport());
    qint64 idleMs = 0;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &app, [&] {
        if (watcher.painted() && idleMs == 0) {
            idleMs = clock.elapsed();
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
        }
    });
    app.exec();
    if (!screenshot.isEmpty() && !view.grab().save(screenshot)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(screenshot));
        return 1;
    }
    std::printf("rows=%d read_ms=%lld load_ms=%lld idle_ms=%lld start_MB=%.1f read_MB=%.1f "
                "read_peak_MB=%.1f load_MB=%.1f idle_MB=%.1f peak_MB=%.1f\n",
                view.subtitleModel()->rowCount(), static_cast<long long>(readMs),
                static_cast<long long>(loadMs - readMs), static_cast<long long>(idleMs), startMB, readMB,
                readPeakMB, loadMB, statusMB("VmRSS"), statusMB("VmHWM"));
    return 0;
}
