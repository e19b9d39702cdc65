// Writes the hand-made seeds of the hubrelayMessages and dorazadMessages corpora: realistic sequences of
// messages built with the message classes (a dorazad's hand-shake, creates, joins, declarations, updates, time
// requests, resigns, disconnects), in the record layout each target's file describes.
//   seed_messages <corpus-dir>   (writes <corpus-dir>/hubrelayMessages/seed-* and dorazadMessages/seed-*)

#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "createRequestTail.h"
#include "destroyRequestTail.h"
#include "msgFactory.h"
#include "msgValueBlock.h"
#include "rtiMsgs.h"
#include "valueMsgs.h"

namespace {

DtDfltMsgFactory const theFactory;

template <class Msg>
std::unique_ptr<Msg> make(DtRtiMsgKind kind, unsigned long fedex = 0, unsigned long federate = 0) {
  std::unique_ptr<Msg> m(static_cast<Msg*>(theFactory.create(kind, nullptr)));
  if (fedex != 0) m->setFedEx(static_cast<int>(fedex));
  if (federate != 0) m->setFederateHandle(federate);
  return m;
}

// One input: the mode byte, then records of a control byte, a two-byte length and the message from its byte 4.
class Seed {
 public:
  explicit Seed(std::uint8_t mode) : myBytes{mode} {}
  Seed& add(unsigned control, DtRtiMsg const& m) {
    std::size_t n = m.length() - 4;
    myBytes.push_back(static_cast<std::uint8_t>(control));
    myBytes.push_back(static_cast<std::uint8_t>(n >> 8));
    myBytes.push_back(static_cast<std::uint8_t>(n));
    myBytes.insert(myBytes.end(), m.bytes() + 4, m.bytes() + m.length());
    return *this;
  }
  bool write(std::string const& path) const {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<char const*>(myBytes.data()), static_cast<std::streamsize>(myBytes.size()));
    return static_cast<bool>(out);
  }

 private:
  std::vector<std::uint8_t> myBytes;
};

unsigned long connection(unsigned i) {
  return DtConnectMsg::encodeConnectionHandle(1, static_cast<unsigned short>(i + 1));
}

// A dorazad names itself twice in its request: as source and as destination.
std::unique_ptr<DtRtiMsg> handshake(unsigned long source, unsigned long destination, unsigned long status) {
  auto m = make<DtDorAzadHandshakeMsg>(DtDorAzadHandshakeMsgKind);
  m->set(source, destination, status, "exec-host", 0);
  return m;
}

std::unique_ptr<DtRtiMsg> create(unsigned long source, char const* name) {
  auto m = make<DtCreateMsg>(DtCreateMsgKind);
  m->set(source, 0, name, {0x5eed}, 3, {"vehicles.xml"}, "", "HLAfloat64Time");
  return m;
}

// A create numbered by its requester, as the federate sends it.
std::unique_ptr<DtRtiMsg> numberedCreate(unsigned long source, char const* name, unsigned int request) {
  auto m = make<DtCreateMsg>(DtCreateMsgKind);
  m->set(source, 0, name, {0x5eed}, 3, {"vehicles.xml"}, "", "HLAfloat64Time");
  DtCreateRequestTail::append(*m, static_cast<unsigned int>(source), request);
  return m;
}

std::unique_ptr<DtRtiMsg> createResponse(unsigned long destination) {
  auto m = make<DtCreateResponseMsg>(DtCreateResponseMsgKind);
  m->set(destination, DtFedExCreated, "");
  return m;
}

std::unique_ptr<DtRtiMsg> join(unsigned long source, char const* fed, char const* federate) {
  auto m = make<DtJoinMsg>(DtJoinMsgKind);
  m->set(source, 1, "Vehicle", fed, federate, "host", {"vehicles.xml"}, 4, 0, {0x5eed});
  return m;
}

std::unique_ptr<DtRtiMsg> joinResponse(unsigned long destination, unsigned long fedex, unsigned long federate) {
  auto m = make<DtJoinResponseMsg>(DtJoinResponseMsgKind, fedex);
  m->setDestinationID(destination);
  m->setFedexHandleToUse(fedex);
  m->setFederateHandleToUse(federate);
  m->setRequestID(1);
  return m;
}

std::unique_ptr<DtRtiMsg> joinConfirm(unsigned long source, unsigned long fedex, unsigned long federate) {
  auto m = make<DtJoinConfirmMsg>(DtJoinConfirmMsgKind, fedex, federate);
  m->set(source, 0);
  return m;
}

std::unique_ptr<DtRtiMsg> publish(unsigned long fedex, unsigned long federate) {
  auto m = make<DtPubObjMsg>(DtPubObjMsgKind, fedex, federate);
  m->setObjectClassHandle(2);
  return m;
}

std::unique_ptr<DtRtiMsg> timeMsg(DtRtiMsgKind kind, unsigned long fedex, unsigned long federate, double at) {
  auto m = make<DtTimeLookaheadMsg>(kind, fedex, federate);
  m->setTime(rti1516e::HLAfloat64Time(at));
  m->setLookahead(rti1516e::HLAfloat64Interval(1.0));
  return m;
}

// An attribute update of object 1 of class 2: a position of eight bytes.
std::unique_ptr<DtRtiMsg> update(unsigned long fedex, unsigned long federate) {
  auto m = make<DtUpdateRoMsg>(DtUpdateRoMsgKind, fedex, federate);
  static char const position[8] = {0, 0, 0, 0, 0, 0, 0x24, 0x40};
  DtMsgValueList values;
  values.add(3, position, sizeof position);
  m->set(1, "V1", 2, values, DtRtiMsg::theDefaultTag);
  return m;
}

std::unique_ptr<DtRtiMsg> plain(DtRtiMsgKind kind, unsigned long fedex, unsigned long federate) {
  return make<DtRtiMsg>(kind, fedex, federate);
}

std::unique_ptr<DtRtiMsg> resign(unsigned long fedex, unsigned long federate) {
  auto m = make<DtResignMsg>(DtResignMsgKind, fedex, federate);
  m->setResignAction(3);
  return m;
}

// A destroy numbered by its requester, with the whole name behind the fixed field; a tail naming another
// federation (whole says so) is taken for none.
std::unique_ptr<DtRtiMsg> destroy(unsigned long source, std::string const& name, std::string const& whole) {
  auto m = make<DtDestroyMsg>(DtDestroyMsgKind);
  m->set(name.c_str());
  DtDestroyRequestTail::append(*m, DtDestroyRequestTail::theRequestAt,
                               {static_cast<unsigned int>(source), 1, whole.c_str()});
  return m;
}

std::unique_ptr<DtRtiMsg> disconnect(unsigned long handle) {
  auto m = make<DtDisconnectMsg>(DtDisconnectMsgKind);
  m->set(handle);
  return m;
}

std::unique_ptr<DtRtiMsg> queueFull(unsigned long fedex, unsigned long federate, unsigned long handle) {
  auto m = make<DtQueueFullMsg>(DtQueueFullMsgKind, fedex, federate);
  m->setConnectionHandle(handle);
  return m;
}

// A federate's whole life in a federation of one dorazad, through the hub: client 0 is the dorazad.
void hubrelaySeeds(std::string const& dir) {
  unsigned long const exec = connection(0), a = connection(1), b = connection(2);
  Seed one(0x02);  // three clients
  one.add(0, *handshake(exec, exec, 0))
      .add(1, *create(a, "Demo"))
      .add(0, *createResponse(a))
      .add(1, *join(a, "Demo", "A"))
      .add(0, *joinResponse(a, 1, 1))
      .add(1, *joinConfirm(a, 1, 1))
      .add(1, *publish(1, 1))
      .add(1, *timeMsg(DtEnableRegulationMsgKind, 1, 1, 0.0))
      .add(1, *timeMsg(DtTimeAdvanceRequestMsgKind, 1, 1, 1.0))
      .add(1, *update(1, 1))
      .add(1, *resign(1, 1))
      .add(0, *disconnect(a));
  one.write(dir + "/seed-one-federate");

  Seed two(0x02 | 0x04);  // three clients, smart forwarding
  two.add(0, *handshake(exec, exec, 0))
      .add(1, *create(a, "Demo"))
      .add(0, *createResponse(a))
      .add(1, *join(a, "Demo", "A"))
      .add(2, *join(b, "Demo", "B"))
      .add(0, *joinResponse(a, 1, 1))
      .add(0, *joinResponse(b, 1, 2))
      .add(1, *joinConfirm(a, 1, 1))
      .add(2, *joinConfirm(b, 1, 2))
      .add(1, *publish(1, 1))
      .add(2, *plain(DtSubObjMsgKind, 1, 2))
      .add(1, *update(1, 1))
      .add(2, *timeMsg(DtTimeAdvanceRequestMsgKind, 1, 2, 2.0))
      .add(4 | 2, *plain(DtAliveMsgKind, 1, 2))  // B hangs up
      .add(1, *resign(1, 1))
      .add(0, *plain(DtDorAzadShutdownForwarderMsgKind, 0, 0));
  two.write(dir + "/seed-two-federates");

  // A second process claims the dorazad's role and speaks for the first federate.
  Seed rival(0x02 | 0x08);  // three clients, reconnects enabled
  rival.add(0, *handshake(exec, exec, 0))
      .add(1, *create(a, "Demo"))
      .add(0, *createResponse(a))
      .add(2, *handshake(b, b, 0))
      .add(2, *resign(1, 1))
      .add(2, *disconnect(exec))
      .add(2, *queueFull(1, 1, a))
      .add(4 | 1, *plain(DtAliveMsgKind, 0, 0))
      .add(1, *join(a, "Demo", "A"));
  rival.write(dir + "/seed-rival-dorazad");
}

// Requests as the hubrelay hands them to the dorazad, from three federates.
void dorazadSeeds(std::string const& dir) {
  unsigned long const a = connection(1), b = connection(2), c = connection(3);
  Seed life(0x02);  // three federates
  life.add(0, *create(a, "Demo"))
      .add(0, *join(a, "Demo", "A"))
      .add(0, *joinConfirm(a, 1, 1))
      .add(1, *join(b, "Demo", "B"))
      .add(1, *joinConfirm(b, 1, 2))
      .add(0, *publish(1, 1))
      .add(0, *timeMsg(DtEnableRegulationMsgKind, 1, 1, 0.0))
      .add(1, *timeMsg(DtEnableConstrainedMsgKind, 1, 2, 0.0))
      .add(0, *timeMsg(DtTimeAdvanceRequestMsgKind, 1, 1, 1.0))
      .add(1, *timeMsg(DtTimeAdvanceRequestMsgKind, 1, 2, 1.0))
      .add(0, *update(1, 1))
      .add(1, *timeMsg(DtNextEventRequestMsgKind, 1, 2, 3.0))
      .add(0, *resign(1, 1))
      .add(1, *resign(1, 2))
      .add(0, *plain(DtDestroyMsgKind, 0, 0));
  life.write(dir + "/seed-federation-life");

  Seed save(0x02 | 0x08);  // three federates, the forwarder's hand-shake first
  save.add(0, *create(a, "Demo"))
      .add(0, *join(a, "Demo", "A"))
      .add(0, *joinConfirm(a, 1, 1))
      .add(1, *join(b, "Demo", "B"))
      .add(1, *joinConfirm(b, 1, 2))
      .add(2, *join(c, "Demo", "C"))
      .add(2, *joinConfirm(c, 1, 3))
      .add(0, *plain(DtSyncPointMsgKind, 1, 1))
      .add(1, *plain(DtSaveRequestMsgKind, 1, 2))
      .add(2, *plain(DtSaveInitiateMsgKind, 1, 3))
      .add(0, *timeMsg(DtConstrainedSyncMsgKind, 1, 1, 5.0))
      .add(1, *disconnect(b))
      .add(2, *queueFull(1, 3, c))
      .add(0, *plain(DtListFederationsMsgKind, 0, 0))
      .add(0, *resign(1, 1));
  save.write(dir + "/seed-save-and-losses");

  // Names longer than the destroy's fixed field, sharing their first 63 characters.
  std::string const shorter(63, 's'), longer = shorter + std::string(137, 'l');
  std::string const longest = shorter + std::string(191, 'x');
  Seed names(0x01 | 0x08);  // two federates, the forwarder's hand-shake first
  names.add(0, *create(a, longer.c_str()))
      .add(1, *create(b, shorter.c_str()))
      .add(0, *join(a, longer.c_str(), "A"))
      .add(0, *joinConfirm(a, 1, 1))
      .add(1, *destroy(b, longer, longer))
      .add(0, *resign(1, 1))
      .add(1, *destroy(b, longer, longest))
      .add(1, *destroy(b, longer, std::string(70, 'o')))
      .add(0, *destroy(a, longer, longer))
      .add(1, *destroy(b, shorter, shorter));
  names.write(dir + "/seed-long-names");

  // Numbered creates: one created, the same name again, another name, and one numbered by another connection.
  Seed numbered(0x01);  // two federates
  numbered.add(0, *numberedCreate(a, "Demo", 1))
      .add(0, *numberedCreate(a, "Demo", 2))
      .add(1, *numberedCreate(b, "Other", 1))
      .add(1, *numberedCreate(a, "Third", 7));
  numbered.write(dir + "/seed-numbered-creates");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus-dir>\n", argv[0]);
    return 2;
  }
  std::string root = argv[1];
  ::mkdir((root + "/hubrelayMessages").c_str(), 0755);
  ::mkdir((root + "/dorazadMessages").c_str(), 0755);
  hubrelaySeeds(root + "/hubrelayMessages");
  dorazadSeeds(root + "/dorazadMessages");
  return 0;
}
