#pragma once

#include "Media/FFmpegContext.h"

#include <QList>
#include <QString>

// The hardware encoders found working on this machine, in the order in which
// their probes finished. The job runner fills the list at start-up and
// forwards its static members to these; the argument list reads them.
//
// The argument list may be built in the thread pool while the probe still
// adds entries on the GUI thread, so the list is guarded: availableHWCodec,
// appendEnabledHWCodec, clearEnabledHWCodecs and enabledHWCodecsSnapshot may
// be called from any thread. enabledHWCodecs() hands out the list itself,
// unguarded, for the GUI thread while no job is being built (tests).
namespace HWCodecList {

QList<FFmpegContext::HWCodec> &enabledHWCodecs();
QList<FFmpegContext::HWCodec> enabledHWCodecsSnapshot();
void appendEnabledHWCodec(const FFmpegContext::HWCodec &codec);
void clearEnabledHWCodecs();
// The encoder of the first listed entry serving the codec; empty when none.
QString availableHWCodec(int videoCodec);

} // namespace HWCodecList
