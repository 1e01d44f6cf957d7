#include "Renderer/CsriWrapper.h"

#include <QCoreApplication>
#include <QDebug>

#include <climits>
#include <cstring>
#include <vector>

CsriWrapper::CsriWrapper(RenderMode mode)
{
    Q_UNUSED(mode)
    // The loader appends CSRI_PATH to its search path and scans it on the
    // first renderer request of the process, so the plug-in beside the
    // program is registered last and becomes the default renderer.
    qputenv("CSRI_PATH", QString(QCoreApplication::applicationDirPath() + "/csri").toUtf8());
    m_renderer = csri_renderer_default();
}

CsriWrapper::~CsriWrapper()
{
    if (m_instance)
        csri_close(m_instance);
}

bool CsriWrapper::openMemory(const QString &script)
{
    if (script.isEmpty())
        return false;
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += script.toUtf8();
    if (m_instance) {
        csri_close(m_instance);
        m_instance = nullptr;
    }
    m_instance = csri_open_mem(m_renderer, bytes.constData(), size_t(bytes.size()), nullptr);
    if (!m_instance) {
        qDebug() << "csri_open_mem error:";
        return false;
    }
    return true;
}

bool CsriWrapper::setFrameSize(int width, int height)
{
    // The frame is 4 bytes a pixel; beyond INT_MAX bytes its size no longer
    // fits the int that rows and images are measured in.
    if (width <= 0 || height <= 0 || qint64(width) * qint64(height) > qint64(INT_MAX) / 4) {
        qWarning() << "CsriWrapper: refusing frame size" << width << "x" << height;
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

void CsriWrapper::fillCheckerboard()
{
    // 32-pixel squares, the top-left one dark; two row patterns serve all rows.
    const quint32 dark = 0xFF808080u;
    const quint32 light = 0xFFC0C0C0u;
    std::vector<quint32> rows(size_t(m_width) * 2);
    for (int x = 0; x < m_width; ++x) {
        const bool oddColumn = (x >> 5) & 1;
        rows[size_t(x)] = oddColumn ? light : dark;
        rows[size_t(m_width + x)] = oddColumn ? dark : light;
    }
    const size_t rowBytes = size_t(m_width) * 4;
    for (int y = 0; y < m_height; ++y)
        std::memcpy(m_image.scanLine(y), rows.data() + ((y >> 5) & 1) * size_t(m_width), rowBytes);
}

const QImage &CsriWrapper::requestFrame(double seconds, const QImage &background)
{
    if (background.isNull()) {
        // Reuse our own buffer unless a caller still shares it.
        if (m_image.width() != m_width || m_image.height() != m_height
            || m_image.format() != QImage::Format_ARGB32 || !m_image.isDetached())
            m_image = QImage(m_width, m_height, QImage::Format_ARGB32);
        if (m_image.isNull()) {
            qWarning() << "CsriWrapper: cannot allocate a frame of" << m_width << "x" << m_height;
            return m_image;
        }
        fillCheckerboard();
    } else {
        m_image = background.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_ARGB32);
        if (m_image.isNull()) {
            qWarning() << "CsriWrapper: cannot scale the background to" << m_width << "x" << m_height;
            return m_image;
        }
    }
    const bool startsOpaque = background.isNull() || !background.hasAlphaChannel();
    if (!m_instance)
        return m_image;

    csri_fmt format;
    format.pixfmt = CSRI_PIXFMT_BGRX;
    format.width = uint32_t(m_width);
    format.height = uint32_t(m_height);
    csri_request_fmt(m_instance, &format);

    csri_frame frame;
    std::memset(&frame, 0, sizeof frame);
    frame.pixfmt = CSRI_PIXFMT_BGRX;
    frame.planes[0] = m_image.bits();
    frame.strides[0] = m_image.bytesPerLine();
    csri_render(m_instance, &frame, seconds);

    // The preview is opaque. A renderer never writes the filler byte of this
    // format, so a picture that started opaque still is.
    if (startsOpaque)
        return m_image;
    for (int y = 0; y < m_height; ++y) {
        auto *line = reinterpret_cast<quint32 *>(m_image.scanLine(y));
        for (int x = 0; x < m_width; ++x)
            line[x] |= 0xFF000000u;
    }
    return m_image;
}
