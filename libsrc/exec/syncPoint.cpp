#include "syncPoint.h"

DtSyncPt::DtSyncPt(char const* label, rti1516e::VariableLengthData const* tag, bool achieved)
    : myName(label ? label : ""), myAchieved(achieved), mySuccessful(false) {
  if (tag) myTag = *tag;
}

DtSyncPt::~DtSyncPt() = default;

void DtSyncHashlist::addSyncPoint(char const* label, DtSyncPt* point) {
  std::unique_ptr<DtSyncPt> owned(point);
  auto& slot = myPoints[label ? label : ""];
  delete slot;
  slot = owned.release();
}

DtSyncPt* DtSyncHashlist::remove(char const* label) {
  auto it = myPoints.find(label ? label : "");
  if (it == myPoints.end()) return nullptr;
  DtSyncPt* point = it->second;
  myPoints.erase(it);
  return point;
}

DtSyncPt* DtSyncHashlist::lookupSyncPoint(char const* label) const {
  auto it = myPoints.find(label ? label : "");
  return it == myPoints.end() ? nullptr : it->second;
}

void DtSyncHashlist::empty() {
  for (auto& entry : myPoints) delete entry.second;
  myPoints.clear();
}
