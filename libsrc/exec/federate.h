/*
 * Holds what identifies a federate, how it is reached, and how far it has come with
 * synchronization, save and restore. Type, name and handle are fixed at construction, while
 * connection, host, heartbeat, statuses and version can be replaced through setters. New records
 * come from create(), which hands the work to a creator function when one is set. The record owns
 * its synchronization points, which are reached by label.
 */
#pragma once

#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/hlaVersionId.h>

#include <cstdint>
#include <string>

#include "syncPoint.h"

// The executive's record of one joined federate of a federation execution.
// A federate's save and restore status as the federation execution records them (0: none under way).
using DtSaveStatus = std::int32_t;
using DtRestoreStatus = std::int32_t;

class DtFederate {
 public:
  using Creator = DtFederate* (*)(char const* type, char const* name, unsigned long handle, unsigned long connection,
                                  int assistantCompId, char const* hostName, QORRti::DtInetAddr const& address,
                                  DtSyncHashlist const& syncPoints, DtHlaVersionId version);

  static DtFederate* create(char const* type, char const* name, unsigned long handle, unsigned long connection,
                            int assistantCompId, char const* hostName, QORRti::DtInetAddr const& address,
                            DtSyncHashlist const& syncPoints, DtHlaVersionId version);
  // Applies to later create() calls in the whole process; records already made stay as they are.
  static void setCreatorFunction(Creator creator);

  DtFederate(char const* type, char const* name, unsigned long handle, unsigned long connection, int assistantCompId,
             char const* hostName, QORRti::DtInetAddr const& address, DtSyncHashlist const& syncPoints,
             DtHlaVersionId version);
  // Virtual, so that a derived record supplied by a creator function can be deleted through
  // DtFederate.
  virtual ~DtFederate();
  DtFederate(DtFederate const&) = delete;
  DtFederate& operator=(DtFederate const&) = delete;

  virtual void setFederateSyncPtAchieved(char const* label, bool successful);
  // False for an unknown label too, so the answer alone does not tell a pending point from a
  // missing one.
  virtual bool federateSyncPtAchieved(char const* label) const;
  virtual bool federateSyncPtAchievedSuccessfully(char const* label) const;
  // Hands the point to the record's list, which deletes it at once if the label is taken, so the
  // pointer must not be used afterwards.
  virtual void addFederateSyncPt(char const* label, DtSyncPt* point);
  // The point passes to the caller, who must delete it. An unknown label gives null, without the
  // warning that the achieved queries print.
  virtual DtSyncPt* removeFederateSyncPt(char const* label);
  virtual char const* getType() const { return myType.c_str(); }
  virtual char const* getName() const { return myName.c_str(); }
  virtual bool isNamed() const { return myNamed; }
  virtual unsigned long getHandle() const { return myHandle; }
  virtual char const* getDescription() const { return myDescription; }
  virtual unsigned long getConnectionHandle() const { return myConnection; }
  virtual void setConnectionHandle(unsigned long connection) { myConnection = connection; }
  virtual QORRti::DtInetAddr getFederateHost() const { return myAddress; }
  virtual void setFederateHost(QORRti::DtInetAddr const& address) { myAddress = address; }
  // The pointer holds only until the next setFederateHostName().
  virtual char const* getFederateHostName() const { return myHostName.c_str(); }
  // Takes ownership of the array (allocated with new[]).
  virtual void setFederateHostName(char* name);
  virtual DtSyncHashlist const& syncPtList() const { return mySyncPoints; }
  virtual double federateHeartbeat() const { return myHeartbeat; }
  virtual void setFederateHeartbeat(double time) { myHeartbeat = time; }
  virtual void setSaveStatus(DtSaveStatus status) { mySaveStatus = status; }
  virtual DtSaveStatus saveStatus() const { return mySaveStatus; }
  virtual void setRestoreStatus(DtRestoreStatus status) { myRestoreStatus = status; }
  virtual DtRestoreStatus restoreStatus() const { return myRestoreStatus; }
  virtual void setHlaVersion(DtHlaVersionId version) { myHlaVersion = version; }
  virtual DtHlaVersionId hlaVersion() const { return myHlaVersion; }
  virtual void setAssistantCompId(int id) { myAssistantCompId = id; }
  virtual int assistantCompId() const { return myAssistantCompId; }

 private:
  // The federate's own record of the point; warns when it has none.
  DtSyncPt* ownPoint(char const* label) const;

  std::string myType;
  std::string myName;
  // Tells a given name from a generated one: without a name, or with an empty one, myName is still
  // filled but this is false.
  bool myNamed;
  std::string myHostName;
  // -1 until setFederateHeartbeat() is first called.
  double myHeartbeat;
  unsigned long myHandle;
  DtSaveStatus mySaveStatus;
  DtRestoreStatus myRestoreStatus;
  unsigned long myConnection;
  DtSyncHashlist mySyncPoints;
  QORRti::DtInetAddr myAddress;
  // Built once in the constructor; name, type and handle have no setters, so it cannot go stale.
  QORRti::DtString myDescription;
  DtHlaVersionId myHlaVersion;
  int myAssistantCompId;

  static Creator theCreator;
};
