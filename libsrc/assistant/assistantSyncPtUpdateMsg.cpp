/*
 * Reads and edits a message body that holds a fixed part, then pending and achieved federate
 * handles in one run, then the federation name and the sync point name. The counts and sizes in
 * the fixed part determine where the later pieces lie. The setters for the handles and names
 * therefore resize their region by the old sizes first and store the new ones afterwards. Readers
 * of the variable part ask fits() first and yield nothing when it fails.
 */
#include <QOR/assistant/assistantSyncPtUpdateMsg.h>
#include <QOR/qzutil/qzPrintUtil.h>

#include <cstring>

namespace W = DtAssistantStateWire;

// Gives 0 without a buffer or when the message is shorter than the fixed part, so loops over such
// a count do not run.
unsigned int DtAssistantSyncPtUpdateMsg::field(int offset) const {
  return bytes() && length() >= theFixedSize ? W::u16(bytes() + offset) : 0;
}

// A count or size written alone that its 16 bits cannot hold is refused (DtException naming the field), not cut
// to another count (issue 35).
void DtAssistantSyncPtUpdateMsg::setField(int offset, unsigned int value, char const* what) {
  // Checked before the buffer is, so a value too wide throws even where nothing would be written.
  value = W::fit16(value, what);
  if (bytes() && length() >= theFixedSize) W::setU16(bytes() + offset, value);
}

// With 2 pending, 1 achieved and name sizes 5 and 4, the names start at 28 + 12 = 40 and the body
// must reach 49.
bool DtAssistantSyncPtUpdateMsg::fits() const {
  return bytes() && W::bodyEnd(*this) >= theFixedSize &&
         nameAt() + static_cast<long>(federationNameSize()) + syncPtNameSize() <= W::bodyEnd(*this);
}

// Any nonzero word counts as a removal, while setIsRemoval() writes only 1 or 0.
bool DtAssistantSyncPtUpdateMsg::isRemoval() const {
  return bytes() && length() >= theFixedSize && W::u32(bytes() + 16) != 0;
}

void DtAssistantSyncPtUpdateMsg::setIsRemoval(bool removal) {
  if (bytes() && length() >= theFixedSize) W::setU32(bytes() + 16, removal ? 1 : 0);
}

// Adds to the caller's sets without clearing them; a handle repeated in the message appears once.
void DtAssistantSyncPtUpdateMsg::getPendingAndAchieved(std::pair<std::set<int>, std::set<int>>& out) const {
  if (!fits()) return;
  for (unsigned int i = 0; i < numPending(); ++i) out.first.insert(static_cast<int>(W::u32(pendingPtr() + 4 * i)));
  for (unsigned int i = 0; i < numAchieved(); ++i) out.second.insert(static_cast<int>(W::u32(achievedPtr() + 4 * i)));
}

void DtAssistantSyncPtUpdateMsg::setPendingAndAchieved(std::pair<std::set<int>, std::set<int>> const& sets) {
  // Both counts are checked before a byte moves, so a set that is too large throws with the
  // message unchanged.
  unsigned int np = W::fit16(sets.first.size(), "NumPending");
  unsigned int na = W::fit16(sets.second.size(), "NumAchieved");
  // Both lists are resized as one region, with the stored counts still the old ones: going from 1
  // + 1 to 3 + 0 handles turns 8 bytes into 12.
  W::resizeRegion(*this, theFixedSize, 4L * (numPending() + numAchieved()), 4L * (np + na));
  char* p = at(theFixedSize);
  for (int h : sets.first) W::setU32(p, static_cast<unsigned int>(h)), p += 4;
  setNumPending(np);
  // p runs on from the last pending handle, so the two lists stay adjacent.
  for (int h : sets.second) W::setU32(p, static_cast<unsigned int>(h)), p += 4;
  setNumAchieved(na);
}

QORRti::DtString DtAssistantSyncPtUpdateMsg::federationName() const {
  return fits() ? W::text(federationNamePtr(), federationNameSize()) : QORRti::DtString();
}

QORRti::DtString DtAssistantSyncPtUpdateMsg::syncPtName() const {
  return fits() ? W::text(syncPtNamePtr(), syncPtNameSize()) : QORRti::DtString();
}

void DtAssistantSyncPtUpdateMsg::setFederationName(QORRti::DtString const& name) {
  // The size includes the NUL: "abc" is stored as 4, an empty name as 1.
  unsigned int newSize = W::fit16(static_cast<unsigned long>(name.length()) + 1, "FederationNameSize");
  W::resizeRegion(*this, nameAt(), federationNameSize(), newSize);
  setFederationNameSize(newSize);
  if (newSize > 1) std::memcpy(federationNamePtr(), name.c_str(), newSize);
}

void DtAssistantSyncPtUpdateMsg::setSyncPtName(QORRti::DtString const& name) {
  unsigned int newSize = W::fit16(static_cast<unsigned long>(name.length()) + 1, "SyncPtNameSize");
  // This name starts where the federation name ends, so that size must already be right.
  W::resizeRegion(*this, nameAt() + federationNameSize(), syncPtNameSize(), newSize);
  setSyncPtNameSize(newSize);
  if (newSize > 1) std::memcpy(syncPtNamePtr(), name.c_str(), newSize);
}

bool DtAssistantSyncPtUpdateMsg::wellFormed(QORRti::DtString& why) const {
  if (!DtAssistantMsg::wellFormed(why)) return false;
  if (W::bodyEnd(*this) < theFixedSize) {
    why = "AssistantSyncPtUpdateMsg: fewer bytes than its fixed size 28";
    return false;
  }
  if (!fits()) {
    why = QORRti::DtString("AssistantSyncPtUpdateMsg: ") + QORRti::DtString(static_cast<int>(numPending())) +
          " pending and " + QORRti::DtString(static_cast<int>(numAchieved())) +
          " achieved federates and the names run past the end of the message body";
    return false;
  }
  return true;
}

void DtAssistantSyncPtUpdateMsg::printData() const {
  QORRti::DtDumpString("Federation Name:", federationName());
  QORRti::DtDumpString("Sync Point Name:", syncPtName());
  QORRti::DtDumpBoolean("Is Removal:", isRemoval(), 0);
  if (!fits()) return;
  for (unsigned int i = 0; i < numPending(); ++i)
    QORRti::DtDumpInteger((QORRti::DtString("Pending Federate ") + QORRti::DtString(static_cast<int>(i + 1))).c_str(),
                          static_cast<int>(W::u32(pendingPtr() + 4 * i)));
  for (unsigned int i = 0; i < numAchieved(); ++i)
    QORRti::DtDumpInteger((QORRti::DtString("Achieved Federate ") + QORRti::DtString(static_cast<int>(i + 1))).c_str(),
                          static_cast<int>(W::u32(achievedPtr() + 4 * i)));
}
