#pragma once

#include <RTI/Exception.h>

#include <map>
#include <string>
#include <vector>

#include "connectMgr.h"
#include "fakeFederateMgr.h"
#include "rtiMsgs.h"

namespace ddmtest {

// The text of the standard exception the call throws ("Class  message"), or "no exception".
template <typename F>
std::wstring whatOf(F const& f) {
  try {
    f();
  } catch (rti1516e::Exception const& e) {
    return e.what();
  }
  return L"no exception";
}

// Keeps the kind and region handle of everything sent and counts joins and leaves; federate 3 unless set.
class CaptureConnectionMgr : public DtConnectionMgr {
 public:
  CaptureConnectionMgr() : DtConnectionMgr(nullptr, true, nullptr) {}
  int sendStamped(DtRtiMsg& message, QORRti::DtTransportType transport, QORRti::DtInetAddr const&) override {
    record(message, transport);
    return 0;
  }
  int sendStampedAndDelete(DtRtiMsg* message, QORRti::DtTransportType transport, QORRti::DtInetAddr const&) override {
    record(*message, transport);
    delete message;
    return 0;
  }
  unsigned long fedHandle() override { return federate; }
  bool delayTransmit() override { return delaying; }
  void listenToMulticastGroup(QORRti::DtInetAddr const& group, QORRti::DtInetAddr const&) override {
    ++listens[group.toDtString(false).c_str()];
  }
  void dropMulticastGroup(QORRti::DtInetAddr const& group, QORRti::DtInetAddr const&) override {
    ++drops[group.toDtString(false).c_str()];
  }

  unsigned long federate = 3;
  struct Sent {
    int kind;
    unsigned long handle;
  };
  std::vector<Sent> sent;
  // Joins and leaves by group address.
  std::map<std::string, int> listens, drops;
  bool delaying = false;

 private:
  void record(DtRtiMsg const& message, QORRti::DtTransportType) {
    unsigned long handle = 0;
    if (message.msgKind() == DtNotifyRegMsgKind) handle = static_cast<DtNotifyRegMsg const&>(message).regionHandle();
    if (message.msgKind() == DtDeleteRegMsgKind) handle = static_cast<DtDeleteRegMsg const&>(message).regionHandle();
    if (message.msgKind() == DtRegionRealizationMsgKind)
      handle = static_cast<DtRegionRealizationMsg const&>(message).regionRealizationHandle();
    sent.push_back({static_cast<int>(message.msgKind()), handle});
  }
};

// A federate manager that hands out the test's FOM.
class FomFederateMgr : public FakeFederateMgr {
 public:
  DtFomClassMgr* fom() const override { return theFom; }
  void setParams(DtRIDParameters* params) { myParams = params; }
  DtFomClassMgr* theFom = nullptr;
};

}  // namespace ddmtest
