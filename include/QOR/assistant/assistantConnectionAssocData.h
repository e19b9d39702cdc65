#pragma once

// The assistant's bookkeeping beside a connection and a configuration: names, owner, state, conflict reason,
// flags, local federates and the assistants that run the connection's dorazad and forwarder.

#include <QOR/assistant/assistantConnectionInfo.h>
#include <QOR/assistant/assistantInfo.h>

#include <ostream>
#include <set>
#include <utility>

class DtRtiAssociatedConnectionData {
 public:
  enum DtConnectionState {
    DtConnectionUndetermined = 0,
    DtConnectionConflicting = 1,
    DtConnectionActive = 2,   // the forwarder runs; the dorazad is not confirmed
    DtConnectionVerified = 3  // active with its dorazad
  };

  DtRtiAssociatedConnectionData() = default;
  DtRtiAssociatedConnectionData(DtRtiAssociatedConnectionData const&) = default;
  DtRtiAssociatedConnectionData& operator=(DtRtiAssociatedConnectionData const&) = default;

  // The owner host and the local federates take no part.
  virtual bool operator==(DtRtiAssociatedConnectionData const& other) const;
  virtual bool operator!=(DtRtiAssociatedConnectionData const& other) const { return !(*this == other); }
  virtual void print(std::ostream& out) const;

  // With the owner: name + " (" + owner host + ")" for a named connection.
  QORRti::DtString name(bool withOwner = false) const;
  void setName(QORRti::DtString const& name) { myName = name; }
  bool isNamed() const { return !myName.isEmpty(); }
  QORRti::DtString ownerHost() const { return myOwnerHost; }
  void setOwnerHost(QORRti::DtString const& host) { myOwnerHost = host; }
  DtConnectionState connectionState() const { return myState; }
  void setConnectionState(DtConnectionState state) { myState = state; }
  QORRti::DtString conflictReason() const { return myConflictReason; }
  void setConflictReason(QORRti::DtString const& reason) { myConflictReason = reason; }
  bool isSaved() const { return mySaved; }
  void setIsSaved(bool on) { mySaved = on; }
  bool isChosen() const { return myChosen; }
  void setIsChosen(bool on) { myChosen = on; }
  bool isPredefined() const { return myPredefined; }
  void setIsPredefined(bool on) { myPredefined = on; }
  QORRti::DtInetAddr optionalForwarderToConnectTo() const { return myOptionalForwarder; }
  void setOptionalForwarderToConnectTo(QORRti::DtInetAddr const& a) { myOptionalForwarder = a; }
  bool wasDorazadRemotelyHeartbeated() const { return myDorazadHeartbeated; }
  void setWasDorazadRemotelyHeartbeated(bool on) { myDorazadHeartbeated = on; }
  bool wasRemotelyHeartbeated() const { return myHeartbeated; }
  void setWasRemotelyHeartbeated(bool on) { myHeartbeated = on; }
  DtAssistantInfo const& dorazadsAssistant() const { return myDorazadsAssistant; }
  void setDorazadsAssistant(DtAssistantInfo const& info) { myDorazadsAssistant = info; }
  DtAssistantInfo const& forwardersAssistant() const { return myForwardersAssistant; }
  void setForwardersAssistant(DtAssistantInfo const& info) { myForwardersAssistant = info; }
  int dorazadCompId() const { return myDorazadCompId; }
  void setDorazadCompId(int id) { myDorazadCompId = id; }
  int forwarderCompId() const { return myForwarderCompId; }
  void setForwarderCompId(int id) { myForwarderCompId = id; }
  void addLocalFederate(int id) { myLocalFederates.insert(id); }
  void removeLocalFederate(int id) { myLocalFederates.erase(id); }
  void clearLocalFederates() { myLocalFederates.clear(); }
  int numLocalFederates() const { return static_cast<int>(myLocalFederates.size()); }
  std::set<int> const& localFederates() const { return myLocalFederates; }
  bool isStateUnknown() const { return myState == DtConnectionUndetermined; }
  bool isStateConflicting() const { return myState == DtConnectionConflicting; }
  bool isStateForwarderVerified() const { return myState == DtConnectionActive; }
  bool isStateVerified() const { return myState == DtConnectionVerified; }
  bool isStateActive() const { return isStateForwarderVerified() || isStateVerified(); }
  bool isStateInactive() const { return isStateUnknown() || isStateConflicting(); }

 private:
  QORRti::DtString myName;
  QORRti::DtString myOwnerHost;
  DtConnectionState myState = DtConnectionUndetermined;
  QORRti::DtString myConflictReason;
  bool mySaved = false;
  bool myChosen = false;
  bool myPredefined = false;
  QORRti::DtInetAddr myOptionalForwarder;
  std::set<int> myLocalFederates;
  bool myDorazadHeartbeated = false;
  bool myHeartbeated = false;
  DtAssistantInfo myDorazadsAssistant = DtAssistantInfo::DtDefaultAssistantInfo;
  DtAssistantInfo myForwardersAssistant = DtAssistantInfo::DtDefaultAssistantInfo;
  int myDorazadCompId = -1;
  int myForwarderCompId = -1;
};

struct DtRtiAssociatedConfigurationData {
  QORRti::DtString name;
  bool isSaved = false;
  bool isChosen = false;
  bool isPredefined = false;
};

// How the assistant application lists a connection: a named one by its name (with its owner, and with the UDP
// interface in brackets on request), an unnamed one by its default name and an optional forwarder's address.
QORRti::DtString DtAssistantConnNameForDisplay(std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData> const& c,
                                               bool withOwner, bool withInterface);
