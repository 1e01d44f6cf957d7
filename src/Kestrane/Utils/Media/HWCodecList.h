#pragma once

#include "Media/FFmpegContext.h"

#include <QList>
#include <QString>

// The hardware encoders found working on this machine, in the order in which
// their probes finished. The job runner fills the list at start-up and
// forwards its static members to these; the argument list reads them.
// GUI thread only, no lock.
namespace HWCodecList {

QList<FFmpegContext::HWCodec> &enabledHWCodecs();
// The encoder of the first listed entry serving the codec; empty when none.
QString availableHWCodec(int videoCodec);

} // namespace HWCodecList
