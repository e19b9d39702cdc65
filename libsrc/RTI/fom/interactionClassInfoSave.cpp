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
  DtInteractionClassPacket packet;
  packet.header.kind = theClassKind;
  packet.classHandle = static_cast<unsigned int>(myHandle);
  packet.subscribed = static_cast<unsigned char>(mySubscribed);
  packet.published = static_cast<unsigned char>(myPublished);
  packet.transport = static_cast<unsigned char>(myTransport);
  packet.order = static_cast<unsigned char>(myOrder);
  packet.relevant = myRelevant ? 1 : 0;
  packet.sentTallyBestEffort = static_cast<unsigned int>(mySentBestEffort);
  packet.sentTallyReliable = static_cast<unsigned int>(mySentReliable);
  packet.receiveTallyBestEffort = static_cast<unsigned int>(myReceivedBestEffort);
  packet.receiveTallyReliable = static_cast<unsigned int>(myReceivedReliable);
  packet.count = static_cast<unsigned int>(myRemoteSubscribers.size());
  DtSavePacketWriter out(theClassKind);
  out.putRecord(packet);
  for (auto const& e : myRemoteSubscribers) out.putU32(static_cast<unsigned int>(e.second));
  return out.writeTo(file);
}

// A packet of another kind, or one whose count does not fit its length, is refused: a damaged file must not
// make the restore read past the packet.
bool DtInteractionClassInfo::readSaved(DtInteractionClassPacket const* packet, DtInteractionClassSaved& out) {
  DtSavePacketReader in(reinterpret_cast<unsigned char const*>(packet));
  DtInteractionClassPacket fixed;
  if (in.kind() != theClassKind || !in.getRecord(fixed)) return false;
  out.handle = static_cast<unsigned int>(fixed.classHandle);
  out.subscribed = fixed.subscribed;
  out.published = fixed.published;
  out.transport = static_cast<QORRti::DtTransportType>(fixed.transport);
  out.order = static_cast<QORRti::DtOrderType>(fixed.order);
  out.relevant = fixed.relevant != 0;
  out.sentBestEffort = static_cast<unsigned int>(fixed.sentTallyBestEffort);
  out.sentReliable = static_cast<unsigned int>(fixed.sentTallyReliable);
  out.receivedBestEffort = static_cast<unsigned int>(fixed.receiveTallyBestEffort);
  out.receivedReliable = static_cast<unsigned int>(fixed.receiveTallyReliable);
  unsigned int const count = fixed.count;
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
  // The passive subscribers stay, so their destination bits come back with them: with the masks cleared alone,
  // smart forwarding would no longer send them the class's interactions (lost data).
  for (auto const& e : myRemotePassiveSubscribers) addRemotePassiveSubscription(e.second);
  setSentTally(saved.sentBestEffort, 0);
  setSentTally(saved.sentReliable, 1);
  setReceiveTally(saved.receivedBestEffort, 0);
  setReceiveTally(saved.receivedReliable, 1);
}

bool DtInteractionClassInfo::restore(DtInteractionClassPacket const* packet) {
  DtInteractionClassSaved saved;
  if (!readSaved(packet, saved)) return false;
  applySaved(saved);
  return true;
}
