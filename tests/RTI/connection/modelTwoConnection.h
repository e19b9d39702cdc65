#pragma once

// The asynchronous connection manager of processing model 2, made through the creator function as the LRC makes
// it, with no peer to talk to (loopback, the discard port, no bundling), joined to federation 7 and wired to the
// test's federate manager and ambassador. Null when it could not be made.
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/FederateAmbassador.h>

#include <memory>

#include "asyConMgr.h"
#include "fakeFederateMgr.h"

namespace QorTest {

inline std::unique_ptr<DtAsyncConnectionMgr> modelTwoConnection(DtRIDParameters& params, float ioPeriod,
                                                                DtLogicalTimeFactory* factory,
                                                                FakeFederateMgr& federateMgr,
                                                                rti1516e::FederateAmbassador& federate) {
  params.setUseDorAzad(false);
  params.setDestAddrString(QORRti::DtString("127.0.0.1"));
  params.setUdpPort(9);
  params.setEnablePacketBundling(false);
  params.setNotifyLevel(1);
  params.setProcessingModel(static_cast<DtRIDParameters::DtAsynchronousIOModeEnum>(2));
  params.setIOPeriod(ioPeriod);
  DtConnectionMgr::setCreatorFunction(&DtAsyncConnectionMgr::create);
  std::unique_ptr<DtAsyncConnectionMgr> mgr(
      static_cast<DtAsyncConnectionMgr*>(DtConnectionMgr::create(&params, true, nullptr)));
  DtConnectionMgr::setCreatorFunction(nullptr);
  if (!mgr) return mgr;
  mgr->connectFederation(factory, QORRti::DtString("fedex"), 1, 7);
  federateMgr.manager = mgr.get();
  federateMgr.fedEx = 7;
  mgr->setFederateMgr(&federateMgr);
  mgr->setFederateAmbassador(&federate);
  return mgr;
}

}  // namespace QorTest
