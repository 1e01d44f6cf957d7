/*
 * Returns each signing key as bytes fixed at compile time; a macro that the build leaves undefined
 * falls back to an empty literal, so the code still compiles.
 */
#include "Network/ServiceSecrets.h"

#ifndef KESTRANE_PUSH_SECRET
#define KESTRANE_PUSH_SECRET ""
#endif
#ifndef KESTRANE_TRANSLATE_SECRET
#define KESTRANE_TRANSLATE_SECRET ""
#endif
#ifndef KESTRANE_UPLOADER_SECRET
#define KESTRANE_UPLOADER_SECRET ""
#endif

QByteArray ServiceSecrets::pushKey()
{
    return QByteArrayLiteral(KESTRANE_PUSH_SECRET);
}

QByteArray ServiceSecrets::translateKey()
{
    return QByteArrayLiteral(KESTRANE_TRANSLATE_SECRET);
}

QByteArray ServiceSecrets::uploaderKey()
{
    return QByteArrayLiteral(KESTRANE_UPLOADER_SECRET);
}
