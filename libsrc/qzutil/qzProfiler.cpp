/*
 * Statistics collection is always reported as off, and requests to change it are ignored.
 */
#include <QOR/qzutil/qzProfiler.h>

namespace QORRti {

bool DtQzProfiler::collectTracyStats() { return false; }

void DtQzProfiler::setCollectTracyStats(bool) {}

}  // namespace QORRti
