/*
 * Hands out the version text fixed at compile time by QOR_VERSION_STRING.
 */
#include <QOR/qzutil/qzVersion.h>

namespace QORRti {

char const* DtVersionString() { return QOR_VERSION_STRING; }

}  // namespace QORRti
