#pragma once

#include "asyConMgr.h"

// The asynchronous connection manager that counts the federate's traffic for the assistant. Counting is
// not collected yet: it passes everything to the asynchronous manager.
class DtNetStatsAsyncConnMgr : public DtAsyncConnectionMgr {
 public:
  using DtAsyncConnectionMgr::DtAsyncConnectionMgr;
  ~DtNetStatsAsyncConnMgr() override;
  // Always this manager, whatever the RID parameters say; null when its init fails.
  static DtConnectionMgr* create(DtRIDParameters* params, bool forFederate, std::shared_ptr<DtStewardLrcClient> client);
};
