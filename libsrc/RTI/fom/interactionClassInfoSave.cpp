// An interaction class's share of the save file: one packet with its declarations, relevance, tallies and
// the federates subscribed actively without regions. Region subscriptions come back with the DDM managers.

#include <QOR/qzutil/qzPrint.h>

#include "interactionClassInfo.h"
#include "rtiSaveFile.h"
#include "savePacket.h"

namespace {
constexpr unsigned int theClassKind = 8;
}  // namespace

bool DtInteractionClassInfo::save(DtRtiSaveFile& file) const {
  DtSavePacketWriter out(theClassKind);
  out.putU32(static_cast<unsigned int>(myHandle));
  out.putU8(mySubscribed);
  out.putU8(myPublished);
  out.putU8(static_cast<unsigned int>(myTransport));
  out.putU8(static_cast<unsigned int>(myOrder));
  out.putBool(myRelevant);
  out.putZeros(3);
  out.putU32(static_cast<unsigned int>(mySentBestEffort));
  out.putU32(static_cast<unsigned int>(mySentReliable));
  out.putU32(static_cast<unsigned int>(myReceivedBestEffort));
  out.putU32(static_cast<unsigned int>(myReceivedReliable));
  out.putU32(static_cast<unsigned int>(myRemoteSubscribers.size()));
  for (auto const& e : myRemoteSubscribers) out.putU32(static_cast<unsigned int>(e.second));
  return out.writeTo(file);
}

// A packet of another kind, or one whose count does not fit its length, is refused: a damaged file must not
// make the restore read past the packet.
bool DtInteractionClassInfo::readSaved(unsigned char const* packet, DtInteractionClassSaved& out) {
  DtSavePacketReader in(packet);
  if (in.kind() != theClassKind) return false;
  out.handle = in.getU32();
  out.subscribed = in.getU8();
  out.published = in.getU8();
  out.transport = static_cast<QORRti::DtTransportType>(in.getU8());
  out.order = static_cast<QORRti::DtOrderType>(in.getU8());
  out.relevant = in.getBool();
  in.skip(3);
  out.sentBestEffort = in.getU32();
  out.sentReliable = in.getU32();
  out.receivedBestEffort = in.getU32();
  out.receivedReliable = in.getU32();
  unsigned int const count = in.getU32();
  if (!in.canHold(count, 4) || in.remaining() != 4ull * count) return false;
  out.subscribers.clear();
  out.subscribers.reserve(count);
  for (unsigned int i = 0; i < count; ++i) out.subscribers.push_back(in.getU32());
  return in.atEnd();
}

void DtInteractionClassInfo::applySaved(DtInteractionClassSaved const& saved) {
  if (saved.handle != static_cast<std::uint32_t>(myHandle))
    QORRti::DtWarn << "Error restoring fom class, handle mismatch.\n";
  myRemoteSubscribers.clear();
  myRegionSubscribers.clear();
  myDestinations.reset(false);
  myRegionDestinations.reset(false);
  myAllDestinations.reset(false);
  mySubscribed = saved.subscribed;
  myPublished = saved.published;
  myRelevant = saved.relevant;
  myOrder = saved.order;
  myTransport = saved.transport;
  for (unsigned long federate : saved.subscribers) addRemoteSubscription(federate);
  // The passive subscribers stay; their destination bits must stay with them.
  for (auto const& e : myRemotePassiveSubscribers) addRemotePassiveSubscription(e.second);
  setSentTally(saved.sentBestEffort, 0);
  setSentTally(saved.sentReliable, 1);
  setReceiveTally(saved.receivedBestEffort, 0);
  setReceiveTally(saved.receivedReliable, 1);
}

bool DtInteractionClassInfo::restore(unsigned char const* packet) {
  DtInteractionClassSaved saved;
  if (!readSaved(packet, saved)) return false;
  applySaved(saved);
  return true;
}
