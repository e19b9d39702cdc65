/*
 * Lays out one message as a 28-byte fixed part followed by four back-to-back regions: pending
 * handles, achieved handles, federation name and synchronization point name. No region offset is
 * stored; the pointer accessors work each one out from the counts and sizes in the fixed part. A
 * change to one count or size therefore shifts the computed start of every region behind it.
 */
#pragma once

// Kind 24: a dorazad reports one synchronization point of a federation, with the federates that have yet to
// achieve it and those that have.

#include <QOR/assistant/assistantStateWire.h>

#include <set>
#include <utility>

// After the 16-byte header and the u32, the four u16 fields lie at 20, 22, 24 and 26. The class
// passes these offsets as literals, so a change here must be repeated there.
struct DtNetAssistantSyncPtUpdateMsg {
  DtNetAssistantMsgHeader header;
  QORRti::DtNetU32 isRemoval;
  QORRti::DtNetU16 numPending;
  QORRti::DtNetU16 numAchieved;
  QORRti::DtNetU16 federationNameSize;
  QORRti::DtNetU16 syncPtNameSize;
};

class DtAssistantSyncPtUpdateMsg : public DtAssistantMsg {
 public:
  static constexpr int theFixedSize = 28;
  DT_ASSISTANT_STATE_HAND_MSG(DtAssistantSyncPtUpdateMsg, DtAssistantSyncPtUpdateMsgKind)

  virtual bool isRemoval() const;
  virtual void setIsRemoval(bool removal);
  // Inserts the pending handles into the first set and the achieved into the second; nothing when the counts
  // do not fit the message's bytes.
  virtual void getPendingAndAchieved(std::pair<std::set<int>, std::set<int>>& out) const;
  // More than 65535 federates in either set are refused (QORRti::DtException) before anything changes.
  virtual void setPendingAndAchieved(std::pair<std::set<int>, std::set<int>> const& sets);
  virtual QORRti::DtString federationName() const;
  virtual void setFederationName(QORRti::DtString const& name);
  virtual QORRti::DtString syncPtName() const;
  virtual void setSyncPtName(QORRti::DtString const& name);
  DtNetAssistantSyncPtUpdateMsg* netAssistantSyncPtUpdateMsg() {
    return reinterpret_cast<DtNetAssistantSyncPtUpdateMsg*>(bytes());
  }
  DtNetAssistantSyncPtUpdateMsg const* netAssistantSyncPtUpdateMsg() const {
    return reinterpret_cast<DtNetAssistantSyncPtUpdateMsg const*>(bytes());
  }
  virtual int minSize() const { return theFixedSize; }
  virtual void setNumPending(unsigned int n) { setField(20, n, "NumPending"); }
  virtual unsigned int numPending() const { return field(20); }
  virtual char const* pendingPtr() const { return at(theFixedSize); }
  virtual char* pendingPtr() { return at(theFixedSize); }
  virtual void setNumAchieved(unsigned int n) { setField(22, n, "NumAchieved"); }
  virtual unsigned int numAchieved() const { return field(22); }
  // Handles take 4 bytes each: with 2 pending, the achieved ones start at 28 + 8 = 36. A pointer
  // fetched before numPending changes no longer marks this region.
  virtual char const* achievedPtr() const { return at(theFixedSize + 4L * numPending()); }
  virtual char* achievedPtr() { return at(theFixedSize + 4L * numPending()); }
  virtual void setFederationNameSize(unsigned int n) { setField(24, n, "FederationNameSize"); }
  virtual unsigned int federationNameSize() const { return field(24); }
  virtual char const* federationNamePtr() const { return at(nameAt()); }
  virtual char* federationNamePtr() { return at(nameAt()); }
  virtual void setSyncPtNameSize(unsigned int n) { setField(26, n, "SyncPtNameSize"); }
  virtual unsigned int syncPtNameSize() const { return field(26); }
  // With 2 pending, 3 achieved and a federation name size of 5, this is 28 + 20 + 5 = 53.
  virtual char const* syncPtNamePtr() const { return at(nameAt() + federationNameSize()); }
  virtual char* syncPtNamePtr() { return at(nameAt() + federationNameSize()); }

  bool wellFormed(QORRti::DtString& why) const override;
  void printData() const override;

 private:
  // Null without message bytes; the offset is not compared with the message length, so the counts
  // must already fit.
  char* at(long offset) const { return bytes() ? bytes() + offset : nullptr; }
  // Both handle arrays precede the names, so their counts are summed.
  long nameAt() const { return theFixedSize + 4L * (numPending() + numAchieved()); }
  unsigned int field(int offset) const;
  void setField(int offset, unsigned int value, char const* what);
  bool fits() const;
};
