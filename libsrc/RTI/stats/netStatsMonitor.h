#pragma once

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzString.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "netStatsRecords.h"

class DtAssistantNetStatsObserveReqMsg;
class DtConnectionMgr;
class DtFomClassMgr;
class DtInteractionClassInfo;
class DtObjectClassInfo;
class DtRtiMsg;
class DtManagerHost;
// The callback link whose calls the monitor counts: the HLA 1.3 build has its own.
#if defined(QOR_LRC_13)
namespace QORHla13 {
class DtNetStatsFedAmbWrapper;
}
using DtNetStatsCallbackLink = QORHla13::DtNetStatsFedAmbWrapper;
#else
class DtNetStatsFedAmbWrapper;
using DtNetStatsCallbackLink = DtNetStatsFedAmbWrapper;
#endif

// What the monitor reaches of the implementor whose services it counts: the statistics' implementor of each
// generation, which wraps the ambassador and implements this.
class DtNetStatsImplementor {
 public:
  // The federate manager, null without one.
  virtual DtManagerHost* monitoredFedMgr() const = 0;
  // The federate manager and the connection manager, or the ambassador's refusal without them.
  virtual DtManagerHost* monitoredValidatedFedMgr() const = 0;
  virtual DtConnectionMgr* monitoredConnectMgr() const = 0;

 protected:
  ~DtNetStatsImplementor() = default;
};

class DtStewardLrcClient;

// The centre of an LRC's network statistics: the statistics connection manager reports every message, the
// statistics implementor every service and some declaration and registration events, the callback wrapper every
// callback and some discoveries and receptions. On the assistant's observe requests the post-tick reports the
// counts (observation 1) or the FOM and its publication and subscription state (observation 2).
class DtNetStatsMonitor {
 public:
  DtNetStatsMonitor(DtNetStatsImplementor* implementor, DtNetStatsCallbackLink* wrapper, DtStewardLrcClient* client);
  DtNetStatsMonitor(DtNetStatsMonitor const&) = delete;
  DtNetStatsMonitor& operator=(DtNetStatsMonitor const&) = delete;
  // Removes the post-tick hook, the connection manager's pointer to it and its observe handler.
  virtual ~DtNetStatsMonitor();

  virtual void postJoinInit(unsigned long const& federateHandle) { myOwnHandle = federateHandle; }
  // The records themselves, for a caller that holds the service-call lock (or runs on the federate's thread in
  // the models without one), as every thread that counts does.
  virtual DtTrafficStats const& getNetworkStats() const { return myTraffic; }
  virtual void reset() { myTraffic.reset(); }
  virtual void printStats(bool) const;

  virtual void recordSentMsgStats(DtRtiMsg const& message, double seconds);
  virtual void recordSentMsgStats(unsigned int federate, DtRtiMsgKind kind, unsigned int length, double seconds);
  virtual void recordSentMsgStats(unsigned int federate, DtRtiMsgKind kind, unsigned int length, double seconds,
                                  unsigned long* classHandle, unsigned long* instanceHandle);
  virtual void recordSentMsgStats(unsigned int federate, DtRtiMsgKind kind, unsigned int length, double seconds,
                                  unsigned long* interactionClass);
  virtual void recordRecvdMsgStats(DtRtiMsg const& message, double seconds, bool joined);
  virtual void recordApiStats(DtRtiAmbAPIType code, double seconds);
  virtual void recordFedAmbStats(DtFedAmbAPIType code, double seconds);
  virtual void addRegisteredObject(unsigned long instance, unsigned long classHandle, char const* name);
  virtual void addDiscoveredObject(unsigned long instance, unsigned long classHandle, char const* name);
  virtual void addSentInteraction(unsigned long classHandle);
  virtual void addRecvdInteraction(unsigned long classHandle);
  virtual void recordObjectStats(bool sent, unsigned int kind, unsigned int length, double seconds,
                                 DtRtiMsg const& message);
  virtual void recordObjectStats(unsigned long* instanceHandle, unsigned long* classHandle, bool sent,
                                 unsigned int bytes, double seconds);
  virtual void recordInteractionStats(bool sent, unsigned int kind, unsigned int length, double seconds,
                                      DtRtiMsg const& message);
  virtual void recordInteractionStats(unsigned long* classHandle, bool sent, unsigned int bytes, double seconds);
  virtual void changedPubSubTransOrder(unsigned long classHandle);
  virtual void changedInterPubSubTransOrder(unsigned long classHandle);
  virtual bool isChanged();
  virtual void processMsg(DtRtiMsg const& message);
  virtual void netStatsPostTick();
  virtual void processNetStatsObserveReqMsg(DtAssistantNetStatsObserveReqMsg const& request);
  virtual void gatherClassDataAndSend(DtFomClassMgr* fom, DtStewardLrcClient* client);
  virtual void gatherInstanceDataAndSend(DtStewardLrcClient* client);
  // The FOM observation.
  virtual void createSerializedTreesAndSend();
  virtual void recursivelyAddObjects(std::vector<DtObjectClassInfo*> const& subclasses, unsigned int parent,
                                     std::vector<unsigned int>& handles, std::vector<unsigned int>& parents,
                                     std::vector<QORRti::DtString>& names);

  static void netStatsPostTick(void* monitor);
  static void processNetStatsObserveReqMsg(DtAssistantNetStatsObserveReqMsg const& request, void* monitor);
  static void processMsg(DtRtiMsg const& message, void* monitor);

  bool joined() const { return myJoined; }
  void setJoined(bool joined) { myJoined = joined; }
  bool observingStatistics() const { return myObservingStats; }
  bool observingFom() const { return myObservingFom; }

 protected:
  void recursivelyAddInteractions(std::vector<DtInteractionClassInfo*> const& subclasses, unsigned int parent,
                                  std::vector<unsigned int>& handles, std::vector<unsigned int>& parents,
                                  std::vector<QORRti::DtString>& names);
  // A class's name in the trees: without its bases' names, the whole name for a root class.
  QORRti::DtString getNameFromObject(DtObjectClassInfo* objectClass) const;
  QORRti::DtString getNameFromInteraction(DtInteractionClassInfo* interactionClass) const;
  // The attribute or parameter names of a class list and their classes, and the state of each.
  struct DtNameLists;
  struct DtStateLists;
  void recursivelyAddAttributesNames(std::vector<DtObjectClassInfo*> const& subclasses, DtNameLists& lists,
                                     std::set<std::string> above, unsigned int parent);
  void recursivelyAddParametersNames(std::vector<DtInteractionClassInfo*> const& subclasses, DtNameLists& lists,
                                     std::set<std::string> above, unsigned int parent);
  void recursivelyAddAttrInitState(std::vector<DtObjectClassInfo*> const& subclasses, DtStateLists& lists);
  void recursivelyAddParamInitState(std::vector<DtInteractionClassInfo*> const& subclasses, DtStateLists& lists);
  void addObjectClassState(DtObjectClassInfo const& objectClass, DtStateLists& lists) const;
  void addInteractionClassState(DtInteractionClassInfo const& interactionClass, DtStateLists& lists) const;
  void sendCurrentAttributeAndParameterValues();
  void sendAttributeNames();
  void sendParameterNames();
  void sendInitAttrState();
  void sendInitParamState();
  void sendAttributeParameterState();
  void sendAttributeState();
  void sendParameterState();
  void statisticsReport();
  void fomReport();
  DtStewardLrcClient* reportClient() const;
  DtFomClassMgr* fom() const;

 private:
  // The update or interaction record of a counted message of the given kind, if it is either.
  void recordMsgForm(DtRtiMsg const& message, DtRtiMsgKind kind, bool sent, unsigned int length, double seconds);

  unsigned long myOwnHandle = 0;
  DtNetStatsImplementor* myImplementor;
  DtNetStatsCallbackLink* myWrapper;
  DtConnectionMgr* myConnectMgr = nullptr;
  // No lock of its own: the federate's thread (services, sends, evoked callbacks, the post-tick) and, in models 2
  // and 3, the receive thread (received messages, immediate callbacks, its post-tick) all hold the service-call
  // lock while they count or report; models 0 and 1 run all of it on the federate's thread.
  DtTrafficStats myTraffic;
  bool myChanged = false;
  bool myObservingStats = false;
  bool myClassDataSent = false;
  bool myObservingFom = false;
  bool myTreesSent = false;
  bool mySpare = false;
  double myStatsInterval = 0.0;
  double myFomInterval = 0.0;
  QORRti::DtClock myStatsClock;
  QORRti::DtClock myFomClock;
  DtStewardLrcClient* myClient;
  bool myIncludeTransports = true;
  bool myIncludeOrders = true;
  bool myJoined = false;
};

// The text after the last full stop, or the whole name.
QORRti::DtString removeBaseFromName(QORRti::DtString name);
