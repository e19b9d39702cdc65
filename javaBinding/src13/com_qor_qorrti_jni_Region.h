#pragma once

// The regions a Java federate may name: those that createRegion and getRegion handed to Java, until deleteRegion
// or the finalizer of an owning Java region ends them. Every region value from Java is checked here before
// anything uses it, so that a stale, forged or zero value never reaches a region or a service. The lock also
// keeps a region's natives, which may run on any Java thread (the finalizer's too), apart from the services
// that use or delete it.

#include <RTI.hh>

#include <mutex>
#include <vector>

namespace jbind13 {

std::mutex& regionLock();
// With regionLock held. A region that getRegion made is one more face of the region of its token: it is
// registered with that token, and ends with the region.
bool regionLive(RTI::Region const* region);
void regionAdd(RTI::Region* region, long token = -1);
void regionRemove(RTI::Region const* region);
// Removes the other faces of the token's region and hands them back, for deletion.
std::vector<RTI::Region*> regionFacesOf(long token, RTI::Region const* except);

}  // namespace jbind13
