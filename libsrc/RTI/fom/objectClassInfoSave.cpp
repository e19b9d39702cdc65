// An object class's share of the save file: its declaration state, relevance and tallies, then each
// attribute's flags and remote subscribers. Region state is not saved; the DDM managers rebuild it.

#include <QOR/qzutil/qzPrint.h>

#include <memory>

#include "objectClassInfo.h"
#include "rtiSaveFile.h"
#include "savePacket.h"

namespace {
// Writes one object class to the save file as a run of packets and reads that run back into the
// live class. The class packet comes first, then one packet for each attribute, then an end packet
// that stops the reader. On the way back, restore has readSaved collect and check the whole run in
// a plain record, and applySaved then copies that record into the class. The order of the fields
// is the file format, so save and readSaved have to change together.
constexpr unsigned int theClassKind = 6;
constexpr unsigned int theAttrKind = 7;
constexpr unsigned int theEndKind = 998;
constexpr std::size_t theClassLength = 268;

// The attribute packets and the end packet share the record; its length is set when the packet is finished.
DtAttrInfoPacket attrPacket(unsigned int kind, unsigned long handle, bool published, bool subscribed, bool relevant,
                            unsigned int count) {
  DtAttrInfoPacket packet;
  packet.header.kind = kind;
  // The record keeps the handle in 16 bits and readSaved widens it again, so attribute handles
  // have to stay below 65536.
  packet.attrHandle = static_cast<unsigned short>(handle);
  packet.published = published ? 1 : 0;
  packet.subscribed = subscribed ? 1 : 0;
  packet.relevant = relevant ? 1 : 0;
  packet.count = count;
  return packet;
}

// Gives the warning and the false result together, so that a check in readSaved can refuse in one
// statement. The handle printed is that of the class being restored, not the one found in the
// packet.
bool refuseAttributes(std::uint64_t handle) {
  QORRti::DtWarn("RtiFom received an incorrect object class(%lu) attributesave packet, restore aborted\n",
                 static_cast<unsigned long>(handle));
  return false;
}
}  // namespace

bool DtObjectClassInfo::save(DtRtiSaveFile& file) const {
  DtSavePacketWriter head(theClassKind);
  head.putU32(static_cast<unsigned int>(myHandle));
  head.putBool(myPublished);
  head.putBool(mySubscribed);
  head.putBool(myPassive);
  head.putBool(myPrivilegePublishedExplicitly);
  head.putBool(myPrivilegeUnpublishedExplicitly);
  head.putBool(myRegistrationAdvised);
  head.putU16(0);
  head.putU32(static_cast<unsigned int>(myUpdateTally));
  head.putU32(static_cast<unsigned int>(mySentAttrsTallyBestEffort));
  head.putU32(static_cast<unsigned int>(mySentAttrsTallyReliable));
  head.putU32(static_cast<unsigned int>(myReflectTallyBestEffort));
  head.putU32(static_cast<unsigned int>(myReflectAttrsTallyBestEffort));
  head.putU32(static_cast<unsigned int>(myReflectTallyReliable));
  head.putU32(static_cast<unsigned int>(myReflectAttrsTallyReliable));
  putHandleSet(head, mySubscribedAttrs);
  putHandleSet(head, myActiveAttrs);
  putHandleSet(head, myPassiveAttrs);
  putHandleSet(head, myPublishedAttrs);
  putHandleSet(head, myRelevantAttrs);
  if (!head.writeTo(file)) return false;

  // A class with three attributes gives five packets: the class packet, three attribute packets
  // and the end packet.
  for (DtAttrInfo const& a : myAttrs) {
    DtSavePacketWriter out(theAttrKind);
    // std::set keeps the subscribers ascending, the order the packet wants.
    auto const& subscribers = a.subscribedFederates();
    out.putRecord(attrPacket(theAttrKind, a.handle(), a.published(), a.subscribedWithoutRegion(), a.relevant(),
                             static_cast<unsigned int>(subscribers.size())));
    for (unsigned long federate : subscribers) out.putU32(static_cast<unsigned int>(federate));
    if (!out.writeTo(file)) return false;
  }
  DtSavePacketWriter end(theEndKind);
  end.putRecord(attrPacket(theEndKind, 0, false, false, false, 0));
  return end.writeTo(file);
}

// The class packet has already been read by the caller; the attribute packets are pulled from the
// file here. Only out is written, and a false result can leave it partly filled.
bool DtObjectClassInfo::readSaved(unsigned char const* classPacket, DtRtiSaveFile& file,
                                  DtObjectClassSaved& out) const {
  DtSavePacketReader head(classPacket);
  if (head.kind() != theClassKind || head.length() != theClassLength) return refuseAttributes(myHandle);
  out.handle = head.getU32();
  out.published = head.getBool();
  out.subscribed = head.getBool();
  out.passive = head.getBool();
  out.privilegePublishedExplicitly = head.getBool();
  out.privilegeUnpublishedExplicitly = head.getBool();
  out.registrationAdvised = head.getBool();
  head.skip(2);
  out.updateTally = head.getU32();
  out.sentAttrsBestEffort = head.getU32();
  out.sentAttrsReliable = head.getU32();
  out.reflectBestEffort = head.getU32();
  out.reflectAttrsBestEffort = head.getU32();
  out.reflectReliable = head.getU32();
  out.reflectAttrsReliable = head.getU32();
  // The five sets come in the order save wrote them, and the chain stops at the first that cannot
  // be read. Bytes left over after the last set refuse the packet too.
  if (!getHandleSet(head, out.subscribedAttrs) || !getHandleSet(head, out.activeAttrs) ||
      !getHandleSet(head, out.passiveAttrs) || !getHandleSet(head, out.publishedAttrs) ||
      !getHandleSet(head, out.relevantAttrs) || !head.atEnd())
    return refuseAttributes(myHandle);

  out.attributes.clear();
  // The packets of one class end with its end packet; a class has at most theMaxAttrs attributes, so a
  // damaged file cannot keep the loop reading.
  for (std::size_t n = 0;; ++n) {
    DtSavePacketReader in(file.readNextPacket());
    if (!in.ok()) return refuseAttributes(myHandle);
    if (in.kind() == theEndKind) {
      if (in.length() != 20) return refuseAttributes(myHandle);
      break;
    }
    // n counts the attribute packets already taken: with three attributes, n runs through 0, 1 and
    // 2, and the fourth packet has to be the end packet.
    if (in.kind() != theAttrKind || n >= numAttributes()) return refuseAttributes(myHandle);
    DtAttrInfoPacket packet;
    if (!in.getRecord(packet)) return refuseAttributes(myHandle);
    DtObjectClassSaved::Attribute a;
    a.handle = static_cast<unsigned short>(packet.attrHandle);
    a.published = packet.published != 0;
    a.subscribed = packet.subscribed != 0;
    a.relevant = packet.relevant != 0;
    unsigned int const count = packet.count;
    // The remaining bytes must match the count exactly, 12 for three subscribers. The product is
    // taken in 64 bits, since 1073741824 * 4 would wrap to 0 in 32. The handle is bounded here
    // because applySaved uses it as an index into myAttrs.
    if (!in.canHold(count, 4) || in.remaining() != 4ull * count || a.handle >= numAttributes())
      return refuseAttributes(myHandle);
    a.subscribers.reserve(count);
    for (unsigned int i = 0; i < count; ++i) a.subscribers.push_back(in.getU32());
    out.attributes.push_back(std::move(a));
  }
  return true;
}

// Cannot report failure, so it must be given only a record that readSaved accepted.
void DtObjectClassInfo::applySaved(DtObjectClassSaved const& saved) {
  if (saved.handle != static_cast<std::uint32_t>(myHandle))
    QORRti::DtWarn << "Error restoring fom class, handle mismatch.\n";
  myPublished = saved.published;
  mySubscribed = saved.subscribed;
  myPassive = saved.passive;
  myPrivilegePublishedExplicitly = saved.privilegePublishedExplicitly;
  myPrivilegeUnpublishedExplicitly = saved.privilegeUnpublishedExplicitly;
  myRegistrationAdvised = saved.registrationAdvised;
  mySubscribedAttrs = saved.subscribedAttrs;
  myActiveAttrs = saved.activeAttrs;
  myPassiveAttrs = saved.passiveAttrs;
  myPublishedAttrs = saved.publishedAttrs;
  myRelevantAttrs = saved.relevantAttrs;
  setUpdateTally(saved.updateTally);
  // In the tally setters 0 selects best effort and 1 reliable.
  setReflectTally(0, saved.reflectBestEffort);
  setReflectTally(1, saved.reflectReliable);
  setSentAttributesTally(0, saved.sentAttrsBestEffort);
  setSentAttributesTally(1, saved.sentAttrsReliable);
  setReflectAttributesTally(0, saved.reflectAttrsBestEffort);
  setReflectAttributesTally(1, saved.reflectAttrsReliable);
  // The map by federate is not in the file. It is rebuilt below from the attributes' subscriber
  // lists: federate 5 listed under attributes 1 and 2 ends as one entry holding both.
  myRemoteSubscriptions.clear();
  emptyRegionLists();
  for (auto const& s : saved.attributes) {
    DtAttrInfo& a = myAttrs[s.handle];
    a.emptyRemoteSubscription();
    a.emptyRemoteSubscriptionWithRegion();
    a.setSubRegionSet(nullptr);
    a.setPasRegionSet(nullptr);
    if (s.published)
      a.publish();
    else
      a.unpublish();
    if (s.subscribed)
      a.subscribe();
    else
      a.unsubscribe();
    a.setRelevant(s.relevant);
    for (unsigned long federate : s.subscribers) {
      addRemoteSubscription(federate, s.handle);
      a.addRemoteSubscription(federate);
    }
  }
  // Has to follow emptyRegionLists, which emptied the combined sets. With no region subscriptions
  // left, they become plain copies of mySubscribedAttrs and myActiveAttrs.
  collectSubscribedAttributes();
}

bool DtObjectClassInfo::restore(unsigned char const* classPacket, DtRtiSaveFile& file) {
  // Read whole before anything changes: a damaged file leaves the class as it was, not half restored (the saved
  // flags and sets with every remote subscription cleared: a corrupted state that the failed restore would keep;
  // issue 22).
  DtObjectClassSaved saved;
  if (!readSaved(classPacket, file, saved)) return false;
  applySaved(saved);
  return true;
}
