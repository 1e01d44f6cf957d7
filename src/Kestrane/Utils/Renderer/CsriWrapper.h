#pragma once

#include <QImage>
#include <QString>

#include "csri/csri.h"

// Renders an ASS script at a time into an image, through the default renderer
// of the CSRI loader (the plug-in in the "csri" folder beside the program).
// Every call is synchronous; the program makes and uses its wrappers on the
// render thread only (PreviewRenderer), as the loader is not thread-safe.
class CsriWrapper
{
public:
    // Offered by the render-mode choosers; both modes render alike.
    enum RenderMode {
        LibAss = 0,
        Avisynth = 1
    };

    explicit CsriWrapper(RenderMode mode = LibAss);
    ~CsriWrapper();
    CsriWrapper(const CsriWrapper &) = delete;
    CsriWrapper &operator=(const CsriWrapper &) = delete;

    // Replaces the open script. An empty script changes nothing and gives
    // false; a script the renderer cannot read leaves no script open.
    bool openMemory(const QString &script);

    // Size in pixels of the frames rendered from now on. Sizes of 0 or less,
    // and sizes whose 32-bit frame would not fit in memory addressable by an
    // image, are refused (false) and the size stays as it was.
    bool setFrameSize(int width, int height);
    int frameWidth() const { return m_width; }
    int frameHeight() const { return m_height; }

    // The open script drawn at `seconds` over the background stretched to the
    // frame size (a grey checkerboard for a null image), as 32-bit ARGB. The
    // reference stays valid until the next request; copy it to keep it.
    const QImage &requestFrame(double seconds, const QImage &background = QImage());

private:
    void fillCheckerboard();

    csri_rend *m_renderer = nullptr;
    csri_inst *m_instance = nullptr;
    int m_width = 1280;
    int m_height = 720;
    QImage m_image;
};
