/*
 * Shows a media file's details: a short summary taken from a JSON report, followed by the full
 * text report. Browsing, typing and dropping all lead to setVideoPath, which has both reports made
 * in the thread pool and lets showReports display them if no newer file was asked for meanwhile.
 * The frame rate found in the summary step goes into the frame rate box, whose text also gives the
 * frame duration shown beside it.
 */
#include "VideoInfoPage.h"
#include "ui_VideoInfoPage.h"

#include "Core/FileHelper.h"
#include "Media/Core.h"
#include "Widgets/DragDropProxy.h"

#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QPainter>
#include <QStyleOption>
#include <QTextBrowser>
#include <QTime>
#include <QtConcurrent>

#include <cmath>

namespace {

// For the functions outside the class. It uses the class's name as context, so their texts are
// looked up together with those of the class's own tr().
QString tr(const char *text)
{
    return QCoreApplication::translate("VideoInfoPage", text);
}

} // namespace

// Takes the largest unit that fits, in steps of 1024: 1536 gives "1.5K" and 1572864 gives "1.5M".
// Below 1024 the plain number is returned. The caller adds the "B".
QString prettySize(qint64 bytes)
{
    static const struct
    {
        qint64 unit;
        const char *suffix;
    } units[] = {{qint64(1) << 30, "G"}, {qint64(1) << 20, "M"}, {qint64(1) << 10, "K"}};
    for (const auto &unit : units) {
        if (bytes >= unit.unit)
            return QString::number(float(double(bytes) / double(unit.unit)), 'f', 1) + QLatin1String(unit.suffix);
    }
    return QString::number(bytes);
}

// Steps of 1000 here, unlike the sizes. Megabits start only above ten million, so 8000000 gives
// "8000Kb/s" and 12500000 gives "12.5Mb/s"; exactly 1000 still gives "1000b/s".
QString bitRateText(qint64 bitsPerSecond)
{
    if (bitsPerSecond > 10000000)
        return QString::number(double(bitsPerSecond) / 1000000, 'f', 1) + QStringLiteral("Mb/s");
    if (bitsPerSecond > 1000)
        return QString::number(double(bitsPerSecond) / 1000, 'f', 0) + QStringLiteral("Kb/s");
    return QString::number(bitsPerSecond) + QStringLiteral("b/s");
}

// Leaves out parts that are zero: 3661.5 seconds become 1 hour, 1 minute, 1 second and 500
// milliseconds, while 60 seconds give the minute alone and 0 gives an empty text.
QString durationText(double seconds)
{
    const QTime time = QTime(0, 0).addMSecs(int(seconds * 1000));
    // QTime wraps at midnight, so 25 hours would read as 1 hour; from 24 hours on the text is
    // empty instead.
    if (seconds * 1000 >= 24.0 * 3600 * 1000 || !time.isValid())
        return QString();
    const int parts[] = {time.hour(), time.minute(), time.second(), time.msec()};
    // In the same order as parts. The macro only marks the words for translation; tr(units[i])
    // below looks them up at run time.
    const char *const units[] = {QT_TRANSLATE_NOOP("VideoInfoPage", "Hour"), QT_TRANSLATE_NOOP("VideoInfoPage", "Minute"),
                                 QT_TRANSLATE_NOOP("VideoInfoPage", "Second"),
                                 QT_TRANSLATE_NOOP("VideoInfoPage", "millisecond")};
    QString text;
    for (int i = 0; i < 4; ++i) {
        if (parts[i] > 0)
            text += QString::number(parts[i]) + tr(units[i]);
    }
    return text;
}

// Rounds to whole milliseconds: 25 gives 40, 23.976 gives 41.7 and so 42, 59.94 gives 16.7 and so
// 17. Text that is no number, or a rate outside 1 to 1000, counts as 40 ms, which also keeps a
// zero out of the division.
int frameDurationMs(const QString &frameRate)
{
    bool ok = false;
    const float rate = frameRate.toFloat(&ok);
    const double duration = ok && rate >= 1 && rate <= 1000 ? 1000.0 / double(rate) : 40.0;
    return int(std::lround(duration));
}

VideoInfoPage::VideoInfoPage(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::VideoInfoPage>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("VideoInfoPage"));
    setAcceptDrops(true);
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/video_making.qss"), QString()));

    m_hint = new QLabel(tr("Open a file or a directory, or simply drag n drop files in the window."), this);
    m_hint->setAlignment(Qt::AlignCenter);
    m_browser = new QTextBrowser(this);
    // The order matters: index 0 is the hint and index 1 the browser that setVideoPath switches
    // to, which holds only while the form itself puts no page into this stack.
    ui->mediaInfoStackedWidget->addWidget(m_hint);
    ui->mediaInfoStackedWidget->addWidget(m_browser);
    ui->mediaInfoStackedWidget->setCurrentIndex(0);

    ui->fpsCombo->setView(new QListView(ui->fpsCombo));
    ui->fpsCombo->addItems({QStringLiteral("23.976"), QStringLiteral("24"), QStringLiteral("25"), QStringLiteral("29.97"),
                            QStringLiteral("30"), QStringLiteral("59.94"), QStringLiteral("60")});
    updateFpsDescription();

    // A typed path is shown on Return, as a browsed one.
    connect(ui->videoPathEdit, &QLineEdit::returnPressed, this, [this] {
        const QString path = ui->videoPathEdit->text();
        if (!path.isEmpty())
            setVideoPath(path);
    });

    auto *drops = new DragDropProxy(this);
    drops->setProxy(this);
    connect(drops, &DragDropProxy::dropTriggered, this, [this](QDropEvent *event) {
        // Of several dropped items only the first is taken.
        const QList<QUrl> urls = event->mimeData()->urls();
        if (!urls.isEmpty())
            setVideoPath(urls.first().toLocalFile());
    });
}

VideoInfoPage::~VideoInfoPage() = default;

void VideoInfoPage::setVideoPath(const QString &path)
{
    ui->videoPathEdit->setText(path);
    // The browser is shown empty at once, so the former file's report does not stand under the new
    // path while the work runs.
    ui->mediaInfoStackedWidget->setCurrentIndex(1);
    m_browser->clear();

    // libmediainfo reads the whole file's headers; on a large file or a
    // network share that takes seconds, so the reports come later.
    const int serial = ++m_serial;
    auto *watcher = new QFutureWatcher<Core::Reports>(this);
    // The connection precedes setFuture so that a quick result is not missed.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, serial, path]() {
        watcher->deleteLater();
        // A newer call has raised m_serial, so this answer belongs to a file no longer shown; only
        // its watcher is released.
        if (serial != m_serial)
            return;
        const Core::Reports reports = watcher->result();
        showReports(path, reports.json, reports.text);
    });
    watcher->setFuture(QtConcurrent::run(&Core::reports, path));
}

void VideoInfoPage::showReports(const QString &path, const QString &json, const QString &text)
{
    // setPlainText replaces the whole content, so it has to come before the appended parts.
    // parseJson also sets the frame rate box on the way.
    m_browser->setPlainText(parseJson(json));
    m_browser->append(QStringLiteral("\n====") + tr("Detail information") + QStringLiteral("===="));
    // When the library is not loaded, the text is shown as the reason, after the message.
    if (!MediaInfoLibrary::isLoaded())
        m_browser->append(tr("The media information library could not be loaded:") + QLatin1Char(' ') + text);
    else
        m_browser->append(text);
    // Appending can leave the view scrolled down; this brings the summary back into sight.
    m_browser->moveCursor(QTextCursor::Start);

    if (text.indexOf(QLatin1String("Scan type")) > 0) {
        // "Interlaced" is tested first, so it wins when both words occur in the report.
        if (text.indexOf(QLatin1String("Interlaced")) > 0)
            ui->scanTypeLabel->setText(tr("Interlaced"));
        else if (text.indexOf(QLatin1String("Progressive")) > 0)
            ui->scanTypeLabel->setText(tr("Progressive"));
        else
            ui->scanTypeLabel->clear();
    }
    emit reportsShown(path);
}

// Returns one line per known entry, the file reference first, and an empty string when the JSON
// cannot be parsed or has no "media" object. Entries the report lacks get no line.
QString VideoInfoPage::parseJson(const QString &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    const QJsonObject media = document.object().value(QLatin1String("media")).toObject();
    if (media.isEmpty())
        return QString();
    QStringList lines{media.value(QLatin1String("@ref")).toString()};
    const QJsonArray tracks = media.value(QLatin1String("track")).toArray();
    for (const QJsonValue &value : tracks) {
        const QJsonObject track = value.toObject();
        const QString type = track.value(QLatin1String("@type")).toString();
        if (type == QLatin1String("General")) {
            if (track.contains(QLatin1String("Format")))
                lines << tr("Format:") + track.value(QLatin1String("Format")).toString();
            // The figures are read as JSON strings and then converted, here and below; toString()
            // on a real JSON number would give an empty text and so 0.
            if (track.contains(QLatin1String("OverallBitRate")))
                lines << tr("OverallBitRate:")
                             + bitRateText(track.value(QLatin1String("OverallBitRate")).toString().toLongLong());
            if (track.contains(QLatin1String("FileSize")))
                lines << tr("FileSize:") + prettySize(track.value(QLatin1String("FileSize")).toString().toLongLong())
                             + QLatin1Char('B');
            if (track.contains(QLatin1String("Duration")))
                lines << tr("Time:") + durationText(track.value(QLatin1String("Duration")).toString().toDouble());
        } else if (type == QLatin1String("Video")) {
            // With several video tracks each sets the box in turn, so the last one's rate remains.
            ui->fpsCombo->setCurrentText(track.value(QLatin1String("FrameRate")).toString());
        }
    }
    return lines.join(QLatin1Char('\n'));
}

void VideoInfoPage::updateFpsDescription()
{
    ui->fpsDescLabel->setText(tr("fps, the duration of a frame is %1 ms.").arg(frameDurationMs(ui->fpsCombo->currentText())));
}

// The new text is not needed as an argument, since updateFpsDescription reads the box itself and
// can so be called from the constructor too.
void VideoInfoPage::on_fpsCombo_currentTextChanged(const QString &)
{
    updateFpsDescription();
}

void VideoInfoPage::on_browseVideoButton_clicked()
{
    const QString start = QFileInfo(ui->videoPathEdit->text()).absolutePath();
    const QString path = QFileDialog::getOpenFileName(this, tr("video file"), start,
                                                      QCoreApplication::translate("Application", "VideoFileFilter"));
    if (!path.isEmpty())
        setVideoPath(path);
}

void VideoInfoPage::paintEvent(QPaintEvent *event)
{
    // A QWidget subclass does not draw its style sheet background by itself; drawing PE_Widget
    // through the style does it.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
