LoadPlugin("C:\ProgramData\Quorvel\avs_plugins\ffms2.dll")
LoadPlugin("C:\ProgramData\Quorvel\avs_plugins\LSMASHSource.dll")
LoadPlugin("C:\ProgramData\Quorvel\avs_plugins\VSFilterMod.dll")
LoadPlugin("C:\ProgramData\Quorvel\avs_plugins\ImageSeq.dll")
LoadPlugin("C:\ProgramData\Quorvel\avs_plugins\ConvertStacked.dll")
LoadPlugin("C:\ProgramData\Quorvel\avs_plugins\DirectShowSource.dll")
LoadPlugin("C:\ProgramData\Quorvel\avs_plugins\Shibatch.dll")
LoadPlugin("C:\ProgramData\Quorvel\avs_plugins\TimeStretch.dll")
LoadPlugin("C:\ProgramData\Quorvel\avs_plugins\VDubFilter.dll")

%CONTENT_PLACEHOLDER%

return final

# Fits the clip inside outputWidth x outputHeight keeping its shape (ar, or
# the frame's own when ar is 0), with borders of 10 pixels or more.
function getResize(clip video, float ar)
{
    h = video.Height()
    w = video.Width()
    rw = outputWidth
    rh = outputHeight
    ar = (ar > 0) ? ar : Float(w) / Float(h)
    ow = Min(w, rw)
    oh = mod2(ow / ar)
    oh = Min(oh, rh)
    ow = (oh == rh) ? mod2(oh * ar) : ow
    left = trunc((rw - ow) / 2.0)
    top = trunc((rh - oh) / 2.0)
    right = trunc((rw - ow) - left)
    bottom = trunc((rh - oh) - top)
    return (w * rh == rw * h) ? video.LanczosResize(rw, rh) \
        : video.LanczosResize(ow, oh).AddBorders(left, top, right, bottom).LanczosResize(rw, rh)
}

# The same size steps without borders: the picture fills the output frame.
function getResizeWithoutBorder(clip video, float ar)
{
    h = video.Height()
    w = video.Width()
    rw = outputWidth
    rh = outputHeight
    ar = (ar > 0) ? ar : Float(w) / Float(h)
    ow = Min(w, rw)
    oh = mod2(ow / ar)
    oh = Min(oh, rh)
    ow = (oh == rh) ? mod2(oh * ar) : ow
    return (w * rh == rw * h) ? video.LanczosResize(rw, rh) : video.LanczosResize(ow, oh).LanczosResize(rw, rh)
}

# The even number at or just above x.
function mod2(float x)
{
    f = Floor(x)
    return (f % 2 == 0) ? f : f + 1
}

# Borders narrower than 10 pixels are not worth drawing.
function trunc(float x)
{
    m = mod2(x)
    return (m >= 10) ? m : 0
}
