/*
 * Builds and keeps the record of one federate, made either directly or through a replaceable
 * creator function. The constructor derives the name and description from its arguments and gives
 * the record its own copies of the federation-wide synchronization points. Later calls mark, add
 * or take out those copies by label, so the progress of one federate is kept apart from the list
 * it was built from.
 */
#include "federate.h"

#include <QOR/qzutil/qzPrint.h>

#include <memory>

DtFederate::Creator DtFederate::theCreator = nullptr;

DtFederate* DtFederate::create(char const* type, char const* name, unsigned long handle, unsigned long connection,
                               int assistantCompId, char const* hostName, QORRti::DtInetAddr const& address,
                               DtSyncHashlist const& syncPoints, DtHlaVersionId version) {
  if (theCreator)
    return theCreator(type, name, handle, connection, assistantCompId, hostName, address, syncPoints, version);
  return new DtFederate(type, name, handle, connection, assistantCompId, hostName, address, syncPoints, version);
}

void DtFederate::setCreatorFunction(Creator creator) {
  // create() itself is refused, because it would then call itself without end. Null goes through
  // and brings back direct construction.
  if (creator != &DtFederate::create) theCreator = creator;
}

DtFederate::DtFederate(char const* type, char const* name, unsigned long handle, unsigned long connection,
                       int assistantCompId, char const* hostName, QORRti::DtInetAddr const& address,
                       DtSyncHashlist const& syncPoints, DtHlaVersionId version)
    : myType(type ? type : ""),
      myNamed(name && *name),
      myHostName(hostName ? hostName : ""),
      myHeartbeat(-1),
      myHandle(handle),
      mySaveStatus(0),
      myRestoreStatus(0),
      myConnection(connection),
      myAddress(address),
      myHlaVersion(version),
      myAssistantCompId(assistantCompId) {
  std::string number = std::to_string(handle);
  if (myNamed) {
    myName = name;
    myDescription = (myName + " (\"" + myType + "\" " + number + ")").c_str();
  } else {
    // With type "Tank" and handle 3, a federate without a name becomes Federate3, described as
    // "Tank" (3); one named Alpha is described as Alpha ("Tank" 3).
    myName = "Federate" + number;
    myDescription = ("\"" + myType + "\" (" + number + ")").c_str();
  }
  // Only federation-wide points are copied; restricted points concern their own federates.
  for (auto const& entry : syncPoints.list()) {
    DtSyncPt const* point = entry.second;
    // The test is for a set, not for its members: a point whose set is empty is left out as well.
    if (point->federates()) continue;
    mySyncPoints.addSyncPoint(point->name(), new DtSyncPt(point->name(), point->tag(), false));
  }
}

DtFederate::~DtFederate() = default;

void DtFederate::setFederateSyncPtAchieved(char const* label, bool successful) {
  DtSyncPt* point = ownPoint(label);
  if (!point) return;
  // An unsuccessful attempt counts as achieved too; only the second flag tells the outcome.
  point->setAchieved(true);
  point->setSuccessful(successful);
}

DtSyncPt* DtFederate::ownPoint(char const* label) const {
  DtSyncPt* point = mySyncPoints.lookupSyncPoint(label);
  if (!point) QORRti::DtWarn("SyncPoint %s not found.\n", label);
  return point;
}

bool DtFederate::federateSyncPtAchieved(char const* label) const {
  DtSyncPt* point = ownPoint(label);
  return point && point->achieved();
}

bool DtFederate::federateSyncPtAchievedSuccessfully(char const* label) const {
  DtSyncPt* point = ownPoint(label);
  return point && point->successful();
}

void DtFederate::addFederateSyncPt(char const* label, DtSyncPt* point) { mySyncPoints.addSyncPoint(label, point); }

DtSyncPt* DtFederate::removeFederateSyncPt(char const* label) { return mySyncPoints.remove(label); }

void DtFederate::setFederateHostName(char* name) {
  // Frees the array on return, after its text is copied; null leaves an empty host name.
  std::unique_ptr<char[]> owned(name);
  myHostName = owned ? owned.get() : "";
}
