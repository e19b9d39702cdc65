/*
 * Defines one writable global, which starts out as DtByteOrderNetwork.
 */
#include <QOR/qzutil/qzNetTypes.h>

namespace QORRti {

int DtNetworkByteOrder = DtByteOrderNetwork;

}  // namespace QORRti
