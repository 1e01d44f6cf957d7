#pragma once

#include <QByteArray>

// The request-signing keys of the web API announcements, the machine
// translation and the upload servers. They are deployment configuration given
// when configuring the build (never in the sources or a setting), fixed for the
// run, and only ever sent inside a hash. Never write them to a log.
namespace ServiceSecrets {
QByteArray pushKey();        // upload announcements ("sign")
QByteArray translateKey();   // machine translation ("sk")
QByteArray uploaderKey();    // upload parts and the flash check ("s")
} // namespace ServiceSecrets
