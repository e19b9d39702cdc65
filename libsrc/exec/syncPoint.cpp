/*
 * Implements synchronization points and the map that owns them by label. Points and lists are
 * copied deeply, tag and federate set included, so a copy can change or go away without touching
 * its source. A point enters a list by giving up its ownership and leaves through remove(), which
 * hands ownership back; a lookup only lends the pointer.
 */
#include "syncPoint.h"

DtSyncPt::DtSyncPt(char const* label, rti1516e::VariableLengthData const* tag, bool achieved)
    : myName(label ? label : ""), myAchieved(achieved) {
  setTag(tag);
}

DtSyncPt::DtSyncPt(char const* label, rti1516e::VariableLengthData const* tag, bool achieved,
                   DtFederateHandleSet const* federates)
    : DtSyncPt(label, tag, achieved) {
  // Null leaves the point without a set, so it concerns every federate; an empty set concerns
  // none.
  if (federates) myFederates = std::make_unique<DtFederateHandleSet>(*federates);
}

DtSyncPt::DtSyncPt(DtSyncPt const& other)
    : myName(other.myName), myAchieved(other.myAchieved), mySuccessful(other.mySuccessful) {
  setTag(other.myTag.get());
  if (other.myFederates) myFederates = std::make_unique<DtFederateHandleSet>(*other.myFederates);
}

DtSyncPt::~DtSyncPt() = default;

void DtSyncPt::setTag(rti1516e::VariableLengthData const* tag) {
  if (tag)
    myTag = std::make_unique<rti1516e::VariableLengthData>(*tag);
  else
    myTag.reset();
}

void DtSyncPt::setFederates(DtFederateHandleSet const* federates) {
  if (!federates) {
    if (myFederates) myFederates->empty();
    return;
  }
  DtFederateHandleSet copy(*federates);  // the argument may be our own set
  if (!myFederates) myFederates = std::make_unique<DtFederateHandleSet>();
  myFederates->empty();
  for (unsigned long i = 0; i < copy.size(); ++i) myFederates->add(copy.getHandle(i));
}

DtSyncHashlist::DtSyncHashlist(DtSyncHashlist const& other) { copyFrom(other); }

DtSyncHashlist& DtSyncHashlist::operator=(DtSyncHashlist const& other) {
  if (this == &other) return *this;
  // Must come before copyFrom(), which would leak its copy for any label still present.
  empty();
  copyFrom(other);
  return *this;
}

void DtSyncHashlist::copyFrom(DtSyncHashlist const& other) {
  for (auto const& entry : other.myPoints) myPoints.emplace(entry.first, new DtSyncPt(*entry.second));
}

bool DtSyncHashlist::addSyncPoint(char const* label, DtSyncPt* point) {
  // Ownership is let go only once the map holds the pointer; on a duplicate label, or if the
  // insertion throws, the point is deleted here.
  std::unique_ptr<DtSyncPt> owned(point);
  auto inserted = myPoints.emplace(QORRti::DtString(label ? label : ""), owned.get());
  if (!inserted.second) return false;
  owned.release();
  return true;
}

DtSyncPt* DtSyncHashlist::remove(char const* label) {
  auto it = myPoints.find(QORRti::DtString(label ? label : ""));
  if (it == myPoints.end()) return nullptr;
  DtSyncPt* point = it->second;
  // Erasing drops only the raw pointer, so the point outlives its entry.
  myPoints.erase(it);
  return point;
}

DtSyncPt* DtSyncHashlist::lookupSyncPoint(char const* label) const {
  auto it = myPoints.find(QORRti::DtString(label ? label : ""));
  return it == myPoints.end() ? nullptr : it->second;
}

void DtSyncHashlist::empty() {
  // The map holds raw pointers, so clear() alone would leak the points.
  for (auto& entry : myPoints) delete entry.second;
  myPoints.clear();
}
