#pragma once

#include "objDdmMgr1516e.h"

// The object manager a 1516-2000 federate gets with the distributed DDM. The region services are those of the
// 1516 manager; the plain subscription has no update rate and enters the default region, and the plain
// unsubscription leaves it and takes the dropped attributes out of scope without an advisory.
class DtObjectDataDistMgr1516 : public DtObjectDataDistMgr1516e {
 public:
  static DtObjectMgr* create(DtManagerHost* manager);
  explicit DtObjectDataDistMgr1516(DtManagerHost* manager) : DtObjectDataDistMgr1516e(manager) {}

  void subscribe(std::uint64_t classHandle, DtAttributeHandleSet const& set, bool active) override;
  void unsubscribeAttributes(std::uint64_t classHandle, DtAttributeHandleSet const& set) override;
};
