// The save packet of one object instance record (kind 5).

#include <QOR/qzutil/qzPrint.h>

#include <cstring>
#include <memory>

#include "fomClassMgr.h"
#include "objectClassInfo.h"
#include "rtiObject.h"
#include "savePacket.h"

namespace {
// decode() refuses a packet of another kind before it reads a field.
constexpr unsigned int theKind = 5;
// Ten 32-bit words give one bit to each of attributes 0 to 319.
constexpr unsigned int theBitWords = 10;
// The bytes that do not vary between records; encodedLength() adds the pairs and the name to them.
constexpr std::size_t theFixedLength = 608;

// Two 32-bit words, 8 bytes in the packet: federate and class for a discovered class, attribute
// and federate for a request or confirmation.
struct Pair {
  unsigned int first;
  unsigned int second;
};
}  // namespace

// Must count what encode() writes, since the caller sizes the buffer by it. Two discovered
// classes, one pending request and the name "tank" give 608 + 8 * 3 + 4 + 1 = 637.
std::uint32_t DtRtiObject::encodedLength() const {
  std::size_t pairs = myDiscoveredClasses.size();
  for (std::size_t a = 0; a < myAttrs.size(); ++a) {
    if (myRequests.pendingRemoteRequest(a) != 0) ++pairs;
    if (myRequests.pendingConfirm(a) != 0) ++pairs;
  }
  return static_cast<std::uint32_t>(theFixedLength + 8 * pairs + myName.size() + 1);
}

void DtRtiObject::encode(char* buffer) const {
  DtSavePacketWriter out(theKind);
  out.putU32(static_cast<unsigned int>(myHandle));
  out.putU32(static_cast<unsigned int>(myOwnerHandle));
  out.putU32(static_cast<unsigned int>(myActualClassHandle));
  out.putU32(static_cast<unsigned int>(myKnownClassHandle));
  out.putU32(myKnown ? 1u : 0u);
  out.putU32(static_cast<unsigned int>(myName.size() + 1));
  std::uint32_t order[theBitWords] = {};
  std::uint32_t transport[theBitWords] = {};
  // Order and transport shrink to one bit each, zero or non-zero. Attribute 37 is bit 5 of word 1;
  // attributes from 320 up get no bit and come back as 0.
  for (std::size_t a = 0; a < myAttrs.size() && a < 32 * theBitWords; ++a) {
    if (myAttrs[a].order != 0) order[a / 32] |= 1u << (a % 32);
    if (myAttrs[a].transport != 0) transport[a / 32] |= 1u << (a % 32);
  }
  for (std::uint32_t word : order) out.putU32(word);
  for (std::uint32_t word : transport) out.putU32(word);
  // The sets carry no label, so this order is the format: decode() picks them by index, 0 to 9
  // here and 10 for the canceled requests.
  for (DtAttributeHandleSet const* set : {&myOwned, &myRtiOwned, &myUnowned, &myLrcManaged, &myDivesting, &myDivested,
                                          &myInScope, &myUpdateOn, &myUncondRequested, &myIfAvailRequested})
    putHandleSet(out, *set);
  putHandleSet(out, myRequests.canceledRequestSet());
  std::vector<Pair> requests, confirms;
  for (std::size_t a = 0; a < myAttrs.size(); ++a) {
    // A federate of 0 means no request, so only attributes with a requester make a pair.
    if (std::uint64_t f = myRequests.pendingRemoteRequest(a))
      requests.push_back({static_cast<unsigned int>(a), static_cast<unsigned int>(f)});
    if (std::uint64_t f = myRequests.pendingConfirm(a))
      confirms.push_back({static_cast<unsigned int>(a), static_cast<unsigned int>(f)});
  }
  // The three counts go ahead of the pairs so that decode() can check them against the packet
  // before it makes its lists.
  out.putU32(static_cast<unsigned int>(myDiscoveredClasses.size()));
  out.putU32(static_cast<unsigned int>(requests.size()));
  out.putU32(static_cast<unsigned int>(confirms.size()));
  for (auto const& e : myDiscoveredClasses) {
    out.putU32(static_cast<unsigned int>(e.first));
    out.putU32(static_cast<unsigned int>(e.second));
  }
  for (auto const* list : {&requests, &confirms}) {
    for (Pair const& p : *list) {
      out.putU32(p.first);
      out.putU32(p.second);
    }
  }
  out.putCString(myName);
  auto const& bytes = out.bytes();
  std::memcpy(buffer, bytes.data(), bytes.size());
}

// Works in two stages: the packet is read into locals and checked, and only then are members
// assigned. A new check that can fail belongs in the first stage, or a refused packet would leave
// the record half changed.
bool DtRtiObject::decode(unsigned char const* packet, DtFomClassMgr* fom) {
  DtSavePacketReader in(packet);
  if (in.ok() && in.kind() != theKind) {
    QORRti::DtWarn << "Bad packet type found when restoring object\n";
    return false;
  }
  std::uint64_t const handle = in.getU32();
  std::uint64_t const owner = in.getU32();
  std::uint64_t const actualHandle = in.getU32();
  std::uint64_t const knownHandle = in.getU32();
  bool const known = (in.getU32() & 0xffu) != 0;
  in.getU32();  // the name's length: the name is read up to its NUL
  std::uint32_t order[theBitWords], transport[theBitWords];
  for (auto& word : order) word = in.getU32();
  for (auto& word : transport) word = in.getU32();
  DtAttributeHandleSet sets[11];
  for (auto& set : sets)
    if (!getHandleSet(in, set)) return false;
  unsigned int const d = in.getU32();
  unsigned int const r = in.getU32();
  unsigned int const p = in.getU32();
  // The sum is made in 64 bits because three 32-bit counts could wrap: 0xffffffff + 1 would pass
  // as 0. The test comes before the vectors are sized by these counts.
  if (!in.canHold(std::uint64_t(d) + r + p, 8)) return false;
  std::vector<Pair> discovered(d), requests(r), confirms(p);
  for (auto* list : {&discovered, &requests, &confirms}) {
    for (Pair& e : *list) {
      e.first = in.getU32();
      e.second = in.getU32();
    }
  }
  std::string const name = in.getCString();
  // Without a FOM manager both classes stay null and the packet is refused below.
  DtObjectClassInfo* actual = fom ? fom->classByHandle(actualHandle) : nullptr;
  DtObjectClassInfo* knownClass = fom ? fom->classByHandle(knownHandle) : nullptr;
  // The record must be whole and its classes those of this FOM: the attribute entries are sized by the class.
  if (!in.atEnd() || !actual || !knownClass) return false;
  for (auto const* list : {&requests, &confirms})
    for (Pair const& e : *list)
      if (e.first >= actual->numAttributes()) return false;

  myHandle = handle;
  myKnown = known;
  myActualClassHandle = actualHandle;
  myActualClass = actual;
  myKnownClassHandle = knownHandle;
  myKnownClass = knownClass;
  setOwnerHandle(owner);
  // The old entries go with their region sets, subscribers and rate tiers, which the packet does
  // not carry.
  myAttrs.clear();
  makeEntries(actual);
  for (std::size_t a = 0; a < myAttrs.size(); ++a) {
    bool const inMask = a < 32 * theBitWords;
    // inMask is tested first, which keeps a / 32 within the ten words.
    myAttrs[a].order = inMask && (order[a / 32] >> (a % 32) & 1u) ? 1 : 0;
    myAttrs[a].transport = inMask && (transport[a / 32] >> (a % 32) & 1u) ? 1 : 0;
  }
  // Emptied first so that requests held before the restore do not mix with those of the packet.
  myRequests.clearAll();
  cancelAllRemoteRequests(sets[10]);
  myOwned = sets[0];
  myRtiOwned = sets[1];
  myUnowned = sets[2];
  myLrcManaged = sets[3];
  myDivesting = sets[4];
  myDivested = sets[5];
  myInScope = sets[6];
  myUpdateOn = sets[7];
  myUncondRequested = sets[8];
  myIfAvailRequested = sets[9];
  myDiscoveredClasses.clear();
  for (Pair const& e : discovered) {
    // A discovered class that this FOM lacks is passed over; the restore still succeeds.
    if (DtObjectClassInfo* cls = fom->classByHandle(e.second)) setDiscoveredClass(e.first, *cls);
  }
  for (Pair const& e : requests) {
    DtAttributeHandleSet one(0);
    one.add(e.first);
    addRemoteRequest(one, e.second);
  }
  for (Pair const& e : confirms) {
    DtAttributeHandleSet one(0);
    one.add(e.first);
    addPendingConfirm(one, e.second);
  }
  setObjName(name.c_str());
  return true;
}
