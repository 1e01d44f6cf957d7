/*
 * Wraps one OpenCC handle. open turns a mode into a configuration file in the chosen folder and
 * loads it, convert passes text through the handle as UTF-8, and close releases it. The handle is
 * non-null exactly while a configuration is open, and the other methods test that.
 */
#include "Text/OpenCCWrapper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <opencc/opencc.h>

namespace {

// Where Debian's libopencc-data installs the configurations and dictionaries.
const char SystemConfigFolder[] = "/usr/share/opencc";

// opencc_open reports failure with this value rather than null, so a null test alone would take a
// failed open for a good one.
const opencc_t FailedHandle = reinterpret_cast<opencc_t>(-1);

} // namespace

OpenCCWrapper::OpenCCWrapper(QObject *parent)
    : OpenCCWrapper(defaultConfigFolder(), parent)
{
}

OpenCCWrapper::OpenCCWrapper(const QString &configFolder, QObject *parent)
    : QObject(parent)
    , m_configFolder(configFolder)
{
}

OpenCCWrapper::~OpenCCWrapper()
{
    close();
}

QString OpenCCWrapper::defaultConfigFolder()
{
    const QString besideProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/OpenCC/config");
    // Without an application object there is no program folder to look beside, so the system
    // folder is used.
    if (QCoreApplication::instance() && QFileInfo(besideProgram).isDir())
        return besideProgram;
    return QString::fromLatin1(SystemConfigFolder);
}

QString OpenCCWrapper::configFileName(Mode mode)
{
    switch (mode) {
    case S2T: return QStringLiteral("s2t.json");
    case T2S: return QStringLiteral("t2s.json");
    case S2TW: return QStringLiteral("s2tw.json");
    case TW2S: return QStringLiteral("tw2s.json");
    case S2HK: return QStringLiteral("s2hk.json");
    case HK2S: return QStringLiteral("hk2s.json");
    case S2TWP: return QStringLiteral("s2twp.json");
    case TW2SP: return QStringLiteral("tw2sp.json");
    case T2TW: return QStringLiteral("t2tw.json");
    case T2HK: return QStringLiteral("t2hk.json");
    }
    // Reached by a number outside the enum, such as a stale stored value; open then fails.
    return QString();
}

bool OpenCCWrapper::open(Mode mode)
{
    close();
    const QString name = configFileName(mode);
    if (name.isEmpty())
        return false;
    const QString path = QDir::toNativeSeparators(m_configFolder + QLatin1Char('/') + name);
    if (!QFileInfo(path).isFile())
        return false;

    // A configuration may name its dictionaries relative to the program's
    // folder; the working directory is put back at once.
    const QString previous = QDir::currentPath();
    if (QCoreApplication::instance())
        QDir::setCurrent(QCoreApplication::applicationDirPath());
    const opencc_t handle = opencc_open(path.toLocal8Bit().constData());
    // Restored before the handle is checked, so a failed open also leaves the working directory as
    // it was.
    QDir::setCurrent(previous);

    if (handle == FailedHandle || handle == nullptr)
        return false;
    m_handle = handle;
    return true;
}

QString OpenCCWrapper::convert(const QString &text) const
{
    if (!m_handle)
        return QString();
    const QByteArray utf8 = text.toUtf8();
    char *converted = opencc_convert_utf8(m_handle, utf8.constData(), size_t(utf8.size()));
    // An empty result can thus mean a failed conversion as well as empty input.
    if (!converted)
        return QString();
    const QString result = QString::fromUtf8(converted);
    // OpenCC allocated the buffer, so its own function must free it, after the copy into the
    // QString.
    opencc_convert_utf8_free(converted);
    return result;
}

void OpenCCWrapper::close()
{
    if (!m_handle)
        return;
    opencc_close(m_handle);
    // Makes a second close harmless; open and the destructor both call it unconditionally.
    m_handle = nullptr;
}

bool OpenCCWrapper::isOpen() const
{
    return m_handle != nullptr;
}
