#pragma once

#include <QOR/assistant/assistantConnectionInfo.h>
#include <QOR/assistant/assistantInfo.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>

#include <set>
#include <utility>

// The assistant's bookkeeping of one connection.
class DtRtiAssociatedConnectionData {
 public:
  enum DtConnectionState {
    DtConnectionUndetermined = 0,
    DtConnectionConflicting = 1,
    DtConnectionActive = 2,    // its forwarder runs
    DtConnectionVerified = 3,  // active with its dorazad
  };

  virtual bool operator==(DtRtiAssociatedConnectionData const& other) const;
  virtual bool operator!=(DtRtiAssociatedConnectionData const& other) const { return !(*this == other); }

  // With the owner: name + " (" + owner + ")" for a named connection; otherwise the name alone.
  QORRti::DtString name(bool withOwner) const;
  void setName(QORRti::DtString const& name) { myName = name; }
  bool isNamed() const { return myName.length() > 0; }
  QORRti::DtString ownerHost() const { return myOwnerHost; }
  void setOwnerHost(QORRti::DtString const& host) { myOwnerHost = host; }
  DtConnectionState connectionState() const { return myState; }
  void setConnectionState(DtConnectionState state) { myState = state; }
  QORRti::DtString conflictReason() const { return myConflictReason; }
  void setConflictReason(QORRti::DtString const& reason) { myConflictReason = reason; }
  bool isSaved() const { return myIsSaved; }
  void setIsSaved(bool on) { myIsSaved = on; }
  bool isChosen() const { return myIsChosen; }
  void setIsChosen(bool on) { myIsChosen = on; }
  bool isPredefined() const { return myIsPredefined; }
  void setIsPredefined(bool on) { myIsPredefined = on; }
  QORRti::DtInetAddr optionalForwarderToConnectTo() const { return myOptionalForwarder; }
  void setOptionalForwarderToConnectTo(QORRti::DtInetAddr const& address) { myOptionalForwarder = address; }
  std::set<int> const& localFederates() const { return myLocalFederates; }
  void addLocalFederate(int id) { myLocalFederates.insert(id); }
  void removeLocalFederate(int id) { myLocalFederates.erase(id); }
  void clearLocalFederates() { myLocalFederates.clear(); }
  int numLocalFederates() const { return static_cast<int>(myLocalFederates.size()); }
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
  bool isStateActive() const { return myState == DtConnectionActive || myState == DtConnectionVerified; }
  bool isStateVerified() const { return myState == DtConnectionVerified; }

 private:
  QORRti::DtString myName;
  QORRti::DtString myOwnerHost;
  DtConnectionState myState = DtConnectionUndetermined;
  QORRti::DtString myConflictReason;
  bool myIsSaved = false;
  bool myIsChosen = false;
  bool myIsPredefined = false;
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

// How the assistant lists a connection: a named one by its name (with the owner, and the UDP interface in
// brackets, when asked), an unnamed one by its default name and any additional forwarder.
QORRti::DtString DtAssistantConnNameForDisplay(std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData> const& pair,
                                               bool withOwner, bool withInterface);
