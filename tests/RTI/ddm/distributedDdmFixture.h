#pragma once

// A distributed DDM manager over a model of two dimensions, x (upper bound 100) and y (50), with a connection
// manager that captures what is sent, and the steps its tests take alike: a committed region of this federate
// and another federate's region, realization and deletion as they arrive.
#include <gtest/gtest.h>

#include <memory>

#include "ddmTestUtil.h"
#include "distributedDdmMgr.h"
#include "fomClassMgr.h"
#include "rtiMsgs.h"

namespace ddmtest {

// Federate from's region over one dimension of space 1, as its notification arrives.
inline void receiveRegionOver(DtDistributedDataDistMgr& ddm, unsigned long from, unsigned long region,
                              unsigned long dimension, unsigned long lower, unsigned long upper) {
  DtNotifyRegMsg message;
  message.setFederateHandle(from);
  message.setRegionHandle(region);
  message.setSpaceHandle(1);
  message.setExtents({DtMsgExtent{{dimension, lower, upper}}});
  ddm.processNotifyRegion(message);
}

// Federate from's realization of its region, as it arrives.
inline void receiveRealization(DtDistributedDataDistMgr& ddm, unsigned long from, unsigned long realization,
                               unsigned long region) {
  DtRegionRealizationMsg message;
  message.setFederateHandle(from);
  message.setRegionRealizationHandle(realization);
  message.setRegionHandle(region);
  ddm.processRegionRealization(message);
}

// Federate from's deletion of its region, as it arrives.
inline void receiveDeletion(DtDistributedDataDistMgr& ddm, unsigned long from, unsigned long region) {
  DtDeleteRegMsg message;
  message.setFederateHandle(from);
  message.setRegionHandle(region);
  ddm.processDeleteRegion(message);
}

class DistributedDdmFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    fom.addDimension("x", 100, 0, 10, false, "");
    fom.addDimension("y", 50, 0, 10, false, "");
    x = fom.dimHandle("x", 1);
    y = fom.dimHandle("y", 1);
    federate.manager = &connection;
    federate.theFom = &fom;
    make();
  }
  // A fresh manager in place of the one there.
  void make() {
    ddm.reset();
    ddm = std::make_unique<DtDistributedDataDistMgr>(&federate);
  }
  // A region over x [0, 20) and y [5, 6), committed.
  unsigned long committedRegion() {
    unsigned long const region = ddm->createRegion({x, y});
    ddm->setRangeBounds(region, 0, x, 0, 20);
    ddm->setRangeBounds(region, 0, y, 5, 6);
    ddm->notifyAboutRegionModification(region);
    return region;
  }
  // Another federate's notification of a region over x.
  void receiveRegion(unsigned long from, unsigned long region, unsigned long lower, unsigned long upper) {
    receiveRegionOver(*ddm, from, region, x, lower, upper);
  }
  void receiveRealization(unsigned long from, unsigned long realization, unsigned long region) {
    ddmtest::receiveRealization(*ddm, from, realization, region);
  }
  void receiveDeletion(unsigned long from, unsigned long region) { ddmtest::receiveDeletion(*ddm, from, region); }

  DtFomClassMgr fom;
  CaptureConnectionMgr connection;
  FomFederateMgr federate;
  std::unique_ptr<DtDistributedDataDistMgr> ddm;
  unsigned long x = 0, y = 0;
};

}  // namespace ddmtest
