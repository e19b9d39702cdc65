/*
 * Cuts the object DDM manager's traffic at the connection, so that a test can feed it messages and
 * read its answers as plain records. Messages in federate 5's name enter through processMsg, while
 * this federate's own regions are made and moved through the DDM manager. A directed send notes
 * its destination before it goes on to the base, and the next message recorded takes that note and
 * resets it. Group joins and leaves are only counted, and discoveries are collected by the
 * ambassador.
 */
#pragma once

// The object DDM manager over a connection manager that captures what it sends, in a federate 3 with the
// region test model: the fixture of the manager tests, with helpers that play federate 5's region messages.
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/NullFederateAmbassador.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "ddmManagers.h"
#include "ddmTestUtil.h"
#include "distributedDdmMgr.h"
#include "fakeFederateMgr.h"
#include "fomClassMgr.h"
#include "funnelConnectionMgr.h"
#include "handleHelper.h"
#include "metadataDestList.h"
#include "objDdmMgr1516e.h"
#include "objectClassInfo.h"
#include "objectModelTestUtil.h"
#include "parsedFomCache.h"
#include "rtiMsgs.h"
#include "tempDir.h"

namespace ddmobjtest {

using ddmtest::whatOf;
using omtest::setOf;

inline QORRti::DtInetAddr address(char const* text) {
  return QORRti::DtInetAddr(QORRti::DtString(text), QORRti::DtString());
}

// What the manager sends, by kind, with the fields the tests read.
class SendCapture : public FunnelConnectionMgr {
 public:
  using FunnelConnectionMgr::FunnelConnectionMgr;
  // Fields that a message's kind does not fill keep their defaults, so a 0 in set or object can
  // also mean that the kind has none. The kind stands first because record() starts an entry from
  // it alone.
  struct Sent {
    int kind;
    std::uint64_t set = 0;
    unsigned type = 0;
    std::string address{};
    std::vector<unsigned long> attributes{};
    std::uint64_t object = 0;
    bool remove = false;
    // Where a directed send went: "all", or the federates of its mask or the one federate ("5 6").
    std::string to = "all";
    // The destination list the message carries: "none", "all", or its federates ("5 6").
    std::string listed = "none";
  };
  // The destination is noted before the base is called, since the message may be recorded and
  // deleted during that call. A null mask reads "all", a mask without federates an empty text.
  int sendDirectedStampedAndDelete(DtRtiMsg* m, QORRti::DtTransportType t, DtBitMask* mask,
                                   QORRti::DtInetAddr const& a) override {
    myTo = "all";
    if (mask) {
      myTo.clear();
      for (unsigned long f = 1; f < DtRtiMtdDestinationList::getMaxDestinations(); ++f)
        if (mask->getBit(static_cast<unsigned>(DtRtiMtdDestinationList::destinationIndex(f))))
          myTo += (myTo.empty() ? "" : " ") + std::to_string(f);
    }
    return FunnelConnectionMgr::sendDirectedStampedAndDelete(m, t, mask, a);
  }
  int sendDirectedStampedAndDelete(DtRtiMsg* m, QORRti::DtTransportType t, unsigned long federate,
                                   QORRti::DtInetAddr const& a) override {
    myTo = federate == 0 ? "all" : std::to_string(federate);
    return FunnelConnectionMgr::sendDirectedStampedAndDelete(m, t, federate, a);
  }
  // The message is passed by reference and stays the caller's, so it is recorded but not deleted,
  // unlike in taken().
  int sendStamped(DtRtiMsg& m, QORRti::DtTransportType, QORRti::DtInetAddr const&) override {
    record(m);
    return 1;
  }
  bool delayTransmit() override { return delaying; }
  void activateTransmitDelay() override {}
  // No group is joined. Joins and leaves are counted apart for each address, so a group is still
  // held when its listens exceed its drops.
  void listenToMulticastGroup(QORRti::DtInetAddr const& group, QORRti::DtInetAddr const&) override {
    ++listens[group.toDtString(false).c_str()];
  }
  void dropMulticastGroup(QORRti::DtInetAddr const& group, QORRti::DtInetAddr const&) override {
    ++drops[group.toDtString(false).c_str()];
  }
  // Gives copies in the order of sending, which stay valid when more is sent.
  std::vector<Sent> of(int kind) const {
    std::vector<Sent> out;
    for (Sent const& s : sent)
      if (s.kind == kind) out.push_back(s);
    return out;
  }
  std::vector<Sent> sent;
  std::map<std::string, int> listens, drops;
  bool delaying = false;

 private:
  // Takes over the message: its fields are copied into the record before it is deleted.
  int taken(DtRtiMsg* m, QORRti::DtTransportType) override {
    record(*m);
    delete m;
    return 1;
  }
  void record(DtRtiMsg const& m) {
    Sent s{static_cast<int>(m.msgKind())};
    s.to = myTo;
    // The note serves one message; left standing, it would give a later undirected send the
    // destination of this one.
    myTo = "all";
    unsigned const max = DtRtiMtdDestinationList::getMaxDestinations();
    DtBitMask list(max);
    // The list wrapper takes a non-const message, hence the cast. With no destinations configured,
    // or no list in the message, the entry stays "none".
    if (max != 0 && DtRtiMtdDestinationList(const_cast<DtRtiMsg*>(&m)).get(list) != 0) {
      if (list.numSet() == list.length()) {
        s.listed = "all";
      } else {
        s.listed.clear();
        for (unsigned long f = 1; f < max; ++f)
          if (list.getBit(static_cast<unsigned>(DtRtiMtdDestinationList::destinationIndex(f))))
            s.listed += (s.listed.empty() ? "" : " ") + std::to_string(f);
      }
    }
    // The kind decides which cast is valid. Other kinds are still recorded, with their kind and
    // destinations alone.
    if (m.msgKind() == DtObjRegSetMsgKind) {
      auto const& r = static_cast<DtObjRegSetMsg const&>(m);
      s.set = r.regionSetHandle();
      s.type = r.regionSetType();
      s.address = r.address().toDtString(false).c_str();
    } else if (m.msgKind() == DtAssocPubRegMsgKind) {
      auto const& r = static_cast<DtAssocPubRegMsg const&>(m);
      s.set = r.regionSetHandle();
      s.object = r.objectHandle();
      s.remove = r.isRemoveAssociation() != 0;
      r.attrHandles(s.attributes);
    } else if (m.msgKind() == DtAssocSubRegMsgKind) {
      auto const& r = static_cast<DtAssocSubRegMsg const&>(m);
      s.set = r.regionSetHandle();
      r.attrHandles(s.attributes);
    } else if (m.msgKind() == DtDiscObjMsgKind) {
      auto const& r = static_cast<DtDiscObjMsg const&>(m);
      std::vector<unsigned int> handles;
      r.getObjHandles(handles);
      // Of a message that names several objects only the first is kept.
      if (!handles.empty()) s.object = handles.front();
      s.remove = r.removeDiscover() != 0;
    }
    sent.push_back(s);
  }
  std::string myTo = "all";
};

class Discoveries : public rti1516e::NullFederateAmbassador {
 public:
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle,
                              std::wstring const&) override {
    discovered.push_back(rti1516e::makeObjectInstanceHandleImpl(object));
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle cls,
                              std::wstring const& name, rti1516e::FederateHandle) override {
    // The longer form passes on to the shorter, so a discovery gives one entry whichever form is
    // called, and a repeated one shows as a second entry.
    discoverObjectInstance(object, cls, name);
  }
  std::vector<unsigned long> discovered;
};

using Pairs = rti1516e::AttributeHandleSetRegionHandleSetPairVector;

class ObjectDdm : public ddmtest::DistributedObjects<SendCapture> {
 protected:
  static constexpr unsigned long theSelf = 3, theOther = 5;

  void SetUp() override {
    build("regionObjects.xml", theSelf, &seen);
    if (HasFatalFailure()) return;
    heading = fom->attrHandle("heading", vehicle);
  }

  // A committed region of this federate over both dimensions.
  unsigned long region(std::uint64_t lower, std::uint64_t upper) {
    unsigned long const r = ddm->createRegion({range, height});
    ddm->setRangeBounds(r, 0, range, lower, upper);
    // Height is the same [0, 50) as in receiveRegion, so Range alone decides an overlap: region(0,
    // 10) meets a received [5, 15) but not [20, 30).
    ddm->setRangeBounds(r, 0, height, 0, 50);
    ddm->notifyAboutRegionModification(r);
    return r;
  }
  void move(unsigned long r, std::uint64_t lower, std::uint64_t upper) {
    ddm->setRangeBounds(r, 0, range, lower, upper);
    ddm->notifyAboutRegionModification(r);
  }
  DtRegionRealization& realization(unsigned long r) {
    return *ddm->getRegionRealization(ddm->localDistributedRegion(r), nullptr);
  }
  // Makes a single pair in which all the attributes go with all the regions; the sets drop
  // duplicates and the order given.
  Pairs pairs(std::vector<unsigned long> const& attributes, std::vector<unsigned long> const& regions) {
    std::set<rti1516e::AttributeHandle> a;
    for (unsigned long h : attributes) a.insert(rti1516e::makeAttributeHandle(h));
    std::set<rti1516e::RegionHandle> r;
    for (unsigned long h : regions) r.insert(rti1516e::makeRegionHandle(h));
    return Pairs{{a, r}};
  }
  void publishVehicle() { objects->publish(vehicle, setOf({0, speed, position, heading})); }

  // Another federate's region over Range [lower, upper) with its realization (same handle).
  void receiveRegion(unsigned long r, std::uint64_t lower, std::uint64_t upper) {
    ddmtest::receiveRegion(*connection, theOther, r, {DtMsgExtent{{range, lower, upper}, {height, 0, 50}}});
  }
  void receiveRegionSet(unsigned type, std::uint64_t set, char const* channel, std::vector<unsigned long> regions) {
    DtObjRegSetMsg message;
    ddmtest::fillRegionSet(message, theOther, type, set, address(channel), regions);
    connection->processMsg(message);
  }
  void receivePubAssociation(std::uint64_t set, std::uint64_t object, std::vector<unsigned long> attributes,
                             bool remove = false) {
    // The low 16 bits name the object: theObject gives "far42".
    std::string const name = "far" + std::to_string(object & 0xFFFF);
    DtAssocPubRegMsg message;
    message.setFederateHandle(theOther);
    message.setRegionSetHandle(set);
    message.setObjectHandle(object);
    message.setObjName(name.c_str());
    message.setClassHandle(vehicle);
    message.setRemoveAssociation(remove ? 1 : 0);
    message.setAttrHandles(setOf(attributes));
    connection->processMsg(message);
  }
  // The federate (5 unless named) subscribes the attributes of Vehicle through its set.
  void subscribes(std::uint64_t set, std::vector<unsigned long> const& attributes, unsigned long federate = theOther) {
    DtAssocSubRegMsg message;
    message.setFederateHandle(federate);
    message.setRegionSetHandle(set);
    message.setClassHandle(vehicle);
    message.setAttrHandles(setOf(attributes));
    connection->processMsg(message);
  }
  // Federate 5 publishes position of its object 42 through set 500002 on 239.1.2.3 over Range [lower, upper).
  void remotePublisher(std::uint64_t lower, std::uint64_t upper) {
    // Each message names what the one before it set up: the set holds the region, and the
    // association refers to the set.
    receiveRegion(500001, lower, upper);
    receiveRegionSet(0, 500002, "239.1.2.3", {500001});
    receivePubAssociation(500002, theObject, {position});
  }
  // The federate's handle sits above the low 23 bits: 5 * 8388608 + 42 = 41943082.
  static constexpr std::uint64_t theObject = (theOther << 23) | 42;

  // The connection is handed its address; the base's TearDown drops the connection before this
  // member goes.
  Discoveries seen;
  unsigned long heading = 0;
};

}  // namespace ddmobjtest
