/*
 * The four stamped sends transmit nothing: each passes its message to one private step, which
 * copies the fields into a record, appends it to a list and lets the send return 0. Tests then
 * read the list directly or filter it by message kind. Group membership is worked out separately,
 * from the base class's listen and drop counts.
 */
#pragma once

// A connection manager for the interaction DDM managers' tests that keeps what each message says and where it
// went, and a federate manager that hands out the test's interaction and DDM managers.
#include <QOR/rtisupport/RIDparams.h>

#include <string>
#include <vector>

#include "ddmTestUtil.h"
#include "interactionGate.h"
#include "rtiMsgs.h"
#include "valueMsgs.h"

namespace ddmtest {

using QORRti::DtInetAddr;

// Federate 3 as the capture says; keeps what each message says that the tests look at.
class Capture : public ddmtest::CaptureConnectionMgr {
 public:
  // Fields that a message doesn't carry stay 0 or empty. The member order matters because keep()
  // fills the struct by position.
  struct Msg {
    int kind;
    unsigned type;
    unsigned long handle;
    unsigned long cls;
    std::string address;
    std::vector<unsigned int> regions;
    std::string destination;
    bool anonymous;
    int transport;
    unsigned long channel;
    bool destinations;  // a destination list rides with the message
  };
  DtRIDParameters* params() override { return rid; }
  int sendStamped(DtRtiMsg& m, QORRti::DtTransportType t, DtInetAddr const& a) override {
    keep(m, t, a, false);
    return 0;
  }
  // Takes ownership: the fields are copied before the delete, so the caller must not touch the
  // message afterwards.
  int sendStampedAndDelete(DtRtiMsg* m, QORRti::DtTransportType t, DtInetAddr const& a) override {
    keep(*m, t, a, false);
    delete m;
    return 0;
  }
  int sendStampedAnonymous(DtRtiMsg& m, QORRti::DtTransportType t, DtInetAddr const& a) override {
    keep(m, t, a, true);
    return 0;
  }
  int sendStampedAnonymousAndDelete(DtRtiMsg* m, QORRti::DtTransportType t, DtInetAddr const& a) override {
    keep(*m, t, a, true);
    delete m;
    return 0;
  }
  std::vector<Msg> of(int kind) const {
    std::vector<Msg> out;
    for (Msg const& m : all)
      if (m.kind == kind) out.push_back(m);
    return out;
  }
  // Listens minus drops, so 2 listens and 1 drop give 1; a group found in neither map gives 0.
  int joined(std::string const& group) const {
    auto in = listens.find(group);
    auto out = drops.find(group);
    return (in == listens.end() ? 0 : in->second) - (out == drops.end() ? 0 : out->second);
  }
  DtRIDParameters* rid = nullptr;
  std::vector<Msg> all;

 private:
  void keep(DtRtiMsg const& message, QORRti::DtTransportType t, DtInetAddr const& a, bool anonymous) {
    Msg m{static_cast<int>(message.msgKind()),
          0,
          0,
          0,
          "",
          {},
          a.toDtString(false).c_str(),
          anonymous,
          static_cast<int>(t),
          0,
          message.isMetadataPresent()};
    // The kind check is what makes the static_cast valid.
    if (message.msgKind() == DtInterRegSetMsgKind) {
      auto const& r = static_cast<DtInterRegSetMsg const&>(message);
      m.type = r.regionSetType();
      m.handle = r.regionSetHandle();
      m.cls = r.classHandle();
      m.address = r.address().toDtString(false).c_str();
      r.regions(m.regions);
    }
    // Chosen by C++ type, not by kind; the cast gives null for other messages, leaving channel 0.
    if (auto const* i = dynamic_cast<DtInteractionMsg const*>(&message)) {
      m.cls = i->handle();
      m.channel = i->channel();
    }
    all.push_back(m);
  }
};

// The pointers are not owned and stay null until a test sets them.
class Federate : public ddmtest::FomFederateMgr {
 public:
  DtInteractionMgr* interMgr() const override { return inter; }
  DtDataDistMgr* ddmMgr() const override { return ddm; }
  DtInteractionGate const* interactionGate() const override { return gate; }
  DtInteractionMgr* inter = nullptr;
  DtDataDistMgr* ddm = nullptr;
  DtInteractionGate const* gate = nullptr;
};

}  // namespace ddmtest
