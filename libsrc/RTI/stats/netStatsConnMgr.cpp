#include "netStatsConnMgr.h"

DtNetStatsAsyncConnMgr::~DtNetStatsAsyncConnMgr() {}

DtConnectionMgr* DtNetStatsAsyncConnMgr::create(DtRIDParameters* params, bool forFederate,
                                                std::shared_ptr<DtStewardLrcClient> client) {
  return new DtNetStatsAsyncConnMgr(params, forFederate, std::move(client));
}
