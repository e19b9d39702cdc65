#pragma once

// The assistant application object. Its constructor is the program's life: it hands a dialog or shut-down request
// to the host's running assistant, or becomes the host's assistant itself (the server for local components, the
// peer for other hosts, the GUI managers) and runs the Qt event loop until shutdown. Everything runs on the one Qt
// thread; a 4 ms timer drives tick.

#include <QOR/assistant/assistantShowDialogMsg.h>
#include <QOR/assistant/assistantShutdownMsg.h>
#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>

#include <memory>
#include <string>
#include <vector>

#include "assistantSignalRouter.h"

class DtAssistantComponentMgr;
class DtAssistantConnQueryMgr;
class DtAssistantConnectionInfoMgr;
class DtAssistantLogFileMgr;
class DtAssistantFederationsInfoMgr;
class DtAssistantFederationsViewMgr;
class DtAssistantForwarderCompInfoMgr;
class DtAssistantMgr;
class DtAssistantMsg;
class DtAssistantPopupMsgMgr;
class DtAssistantTrayIconMgr;
class DtAssistantPreferencesInfoMgr;
class DtAssistantPreferencesViewMgr;
class DtComponentOwners;
class DtRemoteAssistantInfoMgr;
class DtRemoteAssistantViewMgr;
class DtAssistantFederateViewMgr;
class DtAssistantRidConfigInfoMgr;
class DtRidConfigViewMgr;
class DtAssistantLatencyTestMgr;
class DtAssistantFomViewMgr;
class DtSignalToCallbackMapper;
class DtStewardPeer;
class DtStewardServer;
class QApplication;
class QTimer;

class DtSteward {
 public:
  using ShowDialog = DtAssistantShowDialogMsg::DtAssistantShowDialogEnum;
  using Shutdown = DtAssistantShutdownMsg::DtShutdownEnum;

  static constexpr double theShutdownWait = 10.0;
  // How long the federates have to resign through the dorazad before the dorazad is told to go, and the dorazad to
  // close before its forwarders are.
  static constexpr double theResignWait = 10.0;
  static constexpr int theTickIntervalMs = 4;

  DtSteward(int& argc, char** argv, bool autoExit, ShowDialog showDialog, Shutdown shutdown, bool disableMulticast);
  virtual ~DtSteward();
  DtSteward(DtSteward const&) = delete;
  DtSteward& operator=(DtSteward const&) = delete;

  virtual void initializeAssistantServer(int& argc, char** argv, ShowDialog showDialog);
  virtual bool processCommands(ShowDialog showDialog, Shutdown shutdown);
  virtual bool showDialogOnConnectedAssistant(ShowDialog value);
  virtual void sendShutdownToConnectedAssistant(Shutdown value);
  virtual bool connectToAssistant();
  virtual void processAssistantShutdownMsg(DtAssistantShutdownMsg const& msg);
  virtual void processShutdown(bool prompt);

  static void tick(void* self);
  static void processShutdown(void* self);
  static void processAssistantShutdownMsg(DtAssistantMsg const& msg, void* self);

  // The configuration directory: RTI_ASSISTANT_HOME or the user's configuration directory and "/RTI/", then the
  // version folder ("4.6").
  static QORRti::DtFilename configurationDirectory();
  // The multicast groups and TTL from RTI_ASSISTANT_ADDRESS, _IPV4_ADDRESS, _IPV6_ADDRESS and _TTL; a value that is
  // no address is reported and ignored.
  // The group a variable names (found: the debug line's text before the value).
  static QORRti::DtInetAddr groupFromEnvironment(char const* variable, char const* found,
                                                 QORRti::DtInetAddr const& fallback);
  static int ttlFromEnvironment();

 private:
  void tick();
  void tellTheNextComponentsToGo();

  std::shared_ptr<DtStewardServer> myServer;
  std::shared_ptr<DtStewardPeer> myPeer;
  std::unique_ptr<QApplication> myApplication;
  std::unique_ptr<DtComponentOwners> myOwners;
  std::shared_ptr<DtAssistantPreferencesInfoMgr> myPreferencesInfoMgr;
  std::shared_ptr<DtAssistantComponentMgr> myComponentMgr;
  std::shared_ptr<DtAssistantConnectionInfoMgr> myConnectionInfoMgr;
  std::shared_ptr<DtRemoteAssistantInfoMgr> myRemoteAssistantInfoMgr;
  std::shared_ptr<DtAssistantConnQueryMgr> myConnQueryMgr;
  std::shared_ptr<DtAssistantForwarderCompInfoMgr> myForwarderCompInfoMgr;
  std::shared_ptr<DtAssistantFederationsInfoMgr> myFederationsInfoMgr;
  std::shared_ptr<DtAssistantTrayIconMgr> myTrayIconMgr;
  std::shared_ptr<DtAssistantLogFileMgr> myLogFileMgr;
  std::shared_ptr<DtAssistantPopupMsgMgr> myPopupMsgMgr;
  std::shared_ptr<DtAssistantPreferencesViewMgr> myPreferencesViewMgr;
  std::shared_ptr<DtRemoteAssistantViewMgr> myRemoteAssistantViewMgr;
  // The federate statistics windows (router 100 opens one).
  std::shared_ptr<DtAssistantFederateViewMgr> myFederateViewMgr;
  std::shared_ptr<DtAssistantRidConfigInfoMgr> myRidConfigInfoMgr;
  std::shared_ptr<DtRidConfigViewMgr> myRidConfigViewMgr;
  std::shared_ptr<DtAssistantFederationsViewMgr> myFederationsViewMgr;
  std::shared_ptr<DtAssistantLatencyTestMgr> myLatencyTestMgr;
  std::shared_ptr<DtAssistantFomViewMgr> myFomViewMgr;
  std::vector<DtAssistantMgr*> myManagers;
  std::unique_ptr<DtSignalToCallbackMapper> myShutdownMapper;
  std::unique_ptr<DtSignalToCallbackMapper> myTickMapper;
  std::unique_ptr<QTimer> myTimer;
  int myServerPort = 0;
  int myClientPort = 0;
  bool myAutoExit;
  bool myShuttingDown = false;
  double myShutdownDeadline = 0;
  // Who is told to go while shutting down: the LRCs first (they resign), then the dorazads, then everyone.
  enum class Leaving { Federates, Dorazads, All };
  Leaving myLeaving = Leaving::Federates;
  double myLeavingDeadline = 0;
  QORRti::DtClock myClock;
  QORRti::DtString myLogFileName;
  DtAssistantSignalRouter myRouter;
};
