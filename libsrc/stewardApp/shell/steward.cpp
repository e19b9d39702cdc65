#include "steward.h"

#include <QOR/assistant/assistantConnectionInfo.h>
#include <QOR/assistant/assistantPorts.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/assistant/stewardToAssistantClient.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/hostInterfaces.h>

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "assistantLogFileMgr.h"
#include "assistantPopupMsgMgr.h"
#include "assistantPreferencesInfoMgr.h"
#include "assistantPreferencesViewMgr.h"
#include "assistantTrayIconMgr.h"
#include "componentMgr.h"
#include "componentOwners.h"
#include "connInfoMgr.h"
#include "connQueryMgr.h"
#include "federateViewMgr.h"
#include "latencyTestMgr.h"
#include "fomViewMgr.h"
#include "federationsInfoMgr.h"
#include "federationsViewMgr.h"
#include "iconAndTextureManager.h"
#include "networkCompInfoMgr.h"
#include "remoteAssistantInfoMgr.h"
#include "remoteAssistantViewMgr.h"
#include "ridConfigInfoMgr.h"
#include "ridConfigViewMgr.h"
#include "signalToCallbackMapper.h"
#include "stewardHost.h"

using QORRti::DtFilename;
using QORRti::DtString;

namespace {

char const* const theVersion = QOR_VERSION_TEXT;

// The runtime takes a port variable only when it is a number from 1 to 65535 and quietly uses its default
// otherwise: the operator's setting would be lost without a word (bad input silently lost), so the port used is
// named.
void reportPortVariable(char const* variable, int used) {
  char const* text = std::getenv(variable);
  if (!text) return;
  errno = 0;
  char* end = nullptr;
  unsigned long const value = std::strtoul(text, &end, 0);
  bool const taken = errno == 0 && value > 0 && value <= 65535;
  if (!taken) {
    QORRti::DtWarn << "The environment variable " << variable << " = \"" << text
                   << "\" is no port from 1 to 65535; port " << used << " is used instead.\n";
  } else if (end == text || *end != '\0') {
    QORRti::DtWarn << "The environment variable " << variable << " = \"" << text << "\" is read as port " << used
                   << ".\n";
  }
}

}  // namespace

DtSteward::DtSteward(int& argc, char** argv, bool autoExit, ShowDialog showDialog, Shutdown shutdown,
                     bool disableMulticast)
    : myAutoExit(autoExit) {
  determineClientAndServerPorts(myServerPort, myClientPort);
  reportPortVariable("RTI_ASSISTANT_PORT", myServerPort);
  reportPortVariable("RTI_ASSISTANT_CLIENT_PORT", myClientPort);
  // LD_PRELOAD and the library path of this process are left as they are: nothing here needs them changed.
  std::string line;
  for (int i = 0; i < argc; ++i) line += std::string(argv[i]) + " ";
  QORRti::DtInfo << line.c_str() << "\n";
  if (QORRti::DtNotifyLevel > 3) QORRti::DtPrintEnvironmentVariables(QORRti::DtDebug);

  if (processCommands(showDialog, shutdown)) return;

  QORRti::DtInetAddr address;
  std::string why;
  DtStewardHost::Start start = DtStewardHost::createServer(QORRti::DtNotifyLevel, myClientPort, myServer, address, why);
  if (start == DtStewardHost::PortInUse && connectToAssistant()) {
    // The host already has its assistant.
    myServer.reset();
    return;
  }
  if (start != DtStewardHost::Listening) {
    myServer.reset();
    myApplication = std::make_unique<QApplication>(argc, argv);
    QString text = "Steward server creation failed.";
    if (start == DtStewardHost::InterfaceInvalid) {
      text += " The environment variable \"RTI_ASSISTANT_INTERFACE\" is invalid.\n";
    } else {
      text += QString(
                  " The port [ %1 ] may be in use,\neither by an Steward that is already running or another "
                  "application.\n")
                  .arg(myClientPort);
      text += "This port can be changed with the RTI_ASSISTANT_PORT environment variable.\n";
    }
    // A steward started by a component has no one in front of its box: without the line the failure is silent.
    QORRti::DtWarn << text.toUtf8().constData() << "(" << why.c_str() << ")\n";
    QMessageBox box(QMessageBox::Critical, "Error starting Steward", text, QMessageBox::Ok);
    box.exec();
    return;
  }

  DtRtiConnectionInfo::setLocalIpAddresses(false);
  QORRti::DtInetAddr ipv4Group(QORRti::DtInetUtils::DtInetAddrIPv4);
  QORRti::DtInetAddr ipv6Group(QORRti::DtInetUtils::DtInetAddrIPv6);
  if (DtRtiConnectionInfo::localSupportsIPv4(false)) {
    ipv4Group = QORRti::DtInetAddr("229.7.7.10");
    ipv4Group = groupFromEnvironment("RTI_ASSISTANT_ADDRESS", "Found environment variable RTI_ASSISTANT_ADDRESS = ",
                                     ipv4Group);
    ipv4Group = groupFromEnvironment("RTI_ASSISTANT_IPV4_ADDRESS",
                                     "Found environment variable RTI_ASSISTANT_IPV4_ADDRESS = ", ipv4Group);
  }
  if (DtRtiConnectionInfo::localSupportsIPv6(false)) {
    ipv6Group = QORRti::DtInetAddr("ff12::7:10");
    ipv6Group = groupFromEnvironment("RTI_ASSISTANT_IPV6_ADDRESS",
                                     "Found environment variable RTI_ASSISTANT_IPV6_ADDRESS = ", ipv6Group);
  }
  QORRti::DtNetU128 uuid = QORRti::DtU128(0, 4);
  myPeer = std::make_shared<DtStewardPeer>(myClientPort, myServerPort, ipv4Group, ipv6Group, ttlFromEnvironment(),
                                           disableMulticast, uuid);
  initializeAssistantServer(argc, argv, showDialog);
}

DtSteward::~DtSteward() {
  if (myServer) myServer->removeMsgCallback(DtAssistantShutdownMsgKind, &DtSteward::processAssistantShutdownMsg, this);
  if (myTickMapper) myTickMapper->removeCallback(&DtSteward::tick, this);
  myTickMapper.reset();
  myTimer.reset();
  myShutdownMapper.reset();
  myManagers.clear();
  myPreferencesInfoMgr.reset();
  myComponentMgr.reset();
  myConnectionInfoMgr.reset();
  myFederationsInfoMgr.reset();
  myForwarderCompInfoMgr.reset();
  myTrayIconMgr.reset();
  myLogFileMgr.reset();
  myPopupMsgMgr.reset();
  myConnQueryMgr.reset();
  myLatencyTestMgr.reset();
  myPreferencesViewMgr.reset();
  myFederationsViewMgr.reset();
  myFederateViewMgr.reset();
  myFomViewMgr.reset();
  myRidConfigViewMgr.reset();
  myRemoteAssistantInfoMgr.reset();
  myRemoteAssistantViewMgr.reset();
  myRidConfigInfoMgr.reset();
  myOwners.reset();
  myApplication.reset();
  myPeer.reset();
  myServer.reset();
}

QORRti::DtInetAddr DtSteward::groupFromEnvironment(char const* variable, char const* found,
                                                   QORRti::DtInetAddr const& fallback) {
  char const* value = std::getenv(variable);
  if (!value) return fallback;
  QORRti::DtDebug << found << value << "\n";
  try {
    QORRti::DtInetAddr parsed(value, nullptr);
    return parsed.isAnyAddr() ? fallback : parsed;
  } catch (QORRti::DtException const&) {
    // The parser's exception would end the start-up: a value that is no address keeps the group, and says so.
    QORRti::DtWarn << "The environment variable " << variable << " = \"" << value
                   << "\" is no address; the assistants' group " << fallback.toDtString(false) << " is used instead.\n";
    return fallback;
  }
}

int DtSteward::ttlFromEnvironment() {
  char const* value = std::getenv("RTI_ASSISTANT_TTL");
  if (!value) return 1;
  QORRti::DtDebug << "Found environment variable RTI_ASSISTANT_TTL = " << value << "\n";
  int ttl = static_cast<int>(std::strtoul(value, nullptr, 0));
  return ttl > 0 ? ttl : 1;
}

DtFilename DtSteward::configurationDirectory() { return assistantConfigDir(); }

bool DtSteward::processCommands(ShowDialog showDialog, Shutdown shutdown) {
  if (shutdown != DtAssistantShutdownMsg::DtNoShutdown) {
    sendShutdownToConnectedAssistant(shutdown);
    return true;
  }
  if (showDialog != DtAssistantShowDialogMsg::DtShowNoDialog) return showDialogOnConnectedAssistant(showDialog);
  return false;
}

bool DtSteward::showDialogOnConnectedAssistant(ShowDialog value) {
  DtStewardToAssistantClient client(myClientPort);
  return client.sendShowDialogMsg(value);
}

void DtSteward::sendShutdownToConnectedAssistant(Shutdown value) {
  DtStewardToAssistantClient client(myClientPort);
  client.sendShutdownMessage(value);
  // Until the running assistant has gone. Bounded: an assistant whose user answers No never goes, and the
  // requesting process would hang for good.
  for (int i = 0; i < 600 && client.testConnectionStatus(); ++i) QORRti::DtSleep(0.1);
}

bool DtSteward::connectToAssistant() {
  DtStewardToAssistantClient client(myClientPort);
  return client.isConnected();
}

void DtSteward::initializeAssistantServer(int& argc, char** argv, ShowDialog showDialog) {
  myApplication = std::make_unique<QApplication>(argc, argv);
  QString locale = QLocale(QLocale::system().name()).name();
  auto translator = std::make_unique<QTranslator>();
  if (translator->load("everything_" + locale, "../../translations/")) {
    myApplication->installTranslator(translator.release());
  }
  myApplication->setQuitOnLastWindowClosed(false);
  myApplication->setEffectEnabled(Qt::UI_FadeMenu, false);

  DtFilename configDir = configurationDirectory();
  DtFilename hostDir(configDir + "/" + DtGetLocalHostName());
  // Images the user binds are saved with the user's configuration, never beside the libraries: an installed library
  // folder is not the user's to write, and a binding saved there would be lost without a word (lost data).
  DtIconAndTextureManager::setUserIconFile(DtFilename(configDir + "/networkMapIconMap.xml"));

  myOwners = std::make_unique<DtComponentOwners>(*myServer);
  // The managers in the order they register with the router (so the order in which slots of one id are called);
  // the list fixes the order of initialize, tick and startShutdown.
  myPreferencesInfoMgr = std::make_shared<DtAssistantPreferencesInfoMgr>(myServer, myPeer, myRouter, configDir);
  myManagers.push_back(myPreferencesInfoMgr.get());
  myComponentMgr = std::make_shared<DtAssistantComponentMgr>(myServer, myPeer, myRouter);
  myManagers.push_back(myComponentMgr.get());
  myRidConfigInfoMgr = std::make_shared<DtAssistantRidConfigInfoMgr>(myServer, myPeer, myRouter, configDir);
  myManagers.push_back(myRidConfigInfoMgr.get());
  myConnectionInfoMgr =
      std::make_shared<DtAssistantConnectionInfoMgr>(myServer, myPeer, myRouter, hostDir, myLogFileName);
  myManagers.push_back(myConnectionInfoMgr.get());
  myForwarderCompInfoMgr = std::make_shared<DtAssistantForwarderCompInfoMgr>(myServer, myPeer, myRouter, myComponentMgr,
                                                                             myConnectionInfoMgr);
  myManagers.push_back(myForwarderCompInfoMgr.get());
  myFederationsInfoMgr = std::make_shared<DtAssistantFederationsInfoMgr>(
      myServer, myPeer, myRouter, myComponentMgr, myRidConfigInfoMgr, myConnectionInfoMgr, myForwarderCompInfoMgr);
  myManagers.push_back(myFederationsInfoMgr.get());
  // Registered here, listed last.
  myRemoteAssistantInfoMgr =
      std::make_shared<DtRemoteAssistantInfoMgr>(myServer, myPeer, myRouter, myConnectionInfoMgr);
  // Only this user's registered components of this host, on this application's own X display, open its windows.
  myTrayIconMgr = std::make_shared<DtAssistantTrayIconMgr>(myServer, myPeer, myRouter, myComponentMgr, myOwners.get());
  myManagers.push_back(myTrayIconMgr.get());
  myLogFileMgr = std::make_shared<DtAssistantLogFileMgr>(myServer, myPeer, myRouter, myComponentMgr);
  myManagers.push_back(myLogFileMgr.get());
  myPopupMsgMgr = std::make_shared<DtAssistantPopupMsgMgr>(myServer, myPeer, myRouter, myComponentMgr);
  myManagers.push_back(myPopupMsgMgr.get());
  myConnQueryMgr = std::make_shared<DtAssistantConnQueryMgr>(myServer, myPeer, myRouter, myComponentMgr,
                                                             myRidConfigInfoMgr, myConnectionInfoMgr);
  myManagers.push_back(myConnQueryMgr.get());
  // The dorazad started for a connection asks for its connection: it is given the one it was started for.
  QObject::connect(myFederationsInfoMgr.get(), &DtAssistantFederationsInfoMgr::dorazadStarted, myConnQueryMgr.get(),
                   &DtAssistantConnQueryMgr::expectStartedDorazad);
  myLatencyTestMgr = std::make_shared<DtAssistantLatencyTestMgr>(myServer, myPeer, myRouter, myComponentMgr,
                                                                 myConnectionInfoMgr, myFederationsInfoMgr);
  myManagers.push_back(myLatencyTestMgr.get());
  myPreferencesViewMgr = std::make_shared<DtAssistantPreferencesViewMgr>(myServer, myPeer, myRouter);
  myManagers.push_back(myPreferencesViewMgr.get());
  // The "RTI Settings" page edits the store's user RID configurations.
  myRidConfigViewMgr = std::make_shared<DtRidConfigViewMgr>(myServer, myPeer, myRouter, myRidConfigInfoMgr);
  myManagers.push_back(myRidConfigViewMgr.get());
  myFederationsViewMgr =
      std::make_shared<DtAssistantFederationsViewMgr>(myServer, myPeer, myRouter, myComponentMgr, myConnectionInfoMgr,
                                                      myFederationsInfoMgr, myForwarderCompInfoMgr, configDir);
  myManagers.push_back(myFederationsViewMgr.get());
  // The remote assistants page: links to assistants beyond multicast reach are made from it.
  myRemoteAssistantViewMgr =
      std::make_shared<DtRemoteAssistantViewMgr>(myServer, myPeer, myRouter, myConnectionInfoMgr);
  myManagers.push_back(myRemoteAssistantViewMgr.get());
  // The statistics views.
  myFederateViewMgr = std::make_shared<DtAssistantFederateViewMgr>(myServer, myPeer, myRouter, configDir);
  myManagers.push_back(myFederateViewMgr.get());
  myFomViewMgr = std::make_shared<DtAssistantFomViewMgr>(myServer, myPeer, myRouter, configDir);
  myManagers.push_back(myFomViewMgr.get());

  myPreferencesViewMgr->setAssistantLogFileName(myLogFileName);
  myManagers.push_back(myRemoteAssistantInfoMgr.get());
  // The pages of other managers come first in the preferences window, in this order; "RTI Settings" is thus the
  // page that the value both it and "Remote Assistants" declare opens.
  myPreferencesViewMgr->addConfigWidgetMgr(myRidConfigViewMgr.get());
  myPreferencesViewMgr->addConfigWidgetMgr(myConnQueryMgr.get());
  myPreferencesViewMgr->addConfigWidgetMgr(myRemoteAssistantViewMgr.get());

  if (myPreferencesInfoMgr->isConfigFileVersionOld() || myConnectionInfoMgr->isCacheFileVersionOld()) {
    myTrayIconMgr->notification(DtString("Updating Steward configuration files to RTI version ") + theVersion + ".\n",
                                2, -1, false, true);
  }
  myServer->setAcceptRemoteCommands(myPreferencesInfoMgr->acceptRemoteCommands());
  // The other hosts' commands arrive through the peer, which refuses them unless told otherwise.
  if (myPeer) myPeer->setAcceptRemoteCommands(myPreferencesInfoMgr->acceptRemoteCommands());
  myServer->addMsgCallback(DtAssistantShutdownMsgKind, &DtSteward::processAssistantShutdownMsg, this);

  myTimer = std::make_unique<QTimer>();
  myTimer->setSingleShot(false);
  myTimer->start(theTickIntervalMs);
  myTickMapper = std::make_unique<DtSignalToCallbackMapper>(myTimer.get(), SIGNAL(timeout()));
  myTickMapper->addCallback(&DtSteward::tick, this);
  myShutdownMapper = std::make_unique<DtSignalToCallbackMapper>(myTrayIconMgr.get(), SIGNAL(shutdown()));
  myShutdownMapper->addCallback(&DtSteward::processShutdown, this);

  myRouter.connectSignals();
  for (DtAssistantMgr* manager : myManagers) manager->initialize();
  if (showDialog == DtAssistantShowDialogMsg::DtShowConnectionSettings) {
    myPreferencesViewMgr->showConfigDialog(static_cast<DtPreferencesPage>(0));
  } else if (showDialog == DtAssistantShowDialogMsg::DtShowNotificationHistory) {
    myTrayIconMgr->showNotifyConsole();
  } else if (showDialog == DtAssistantShowDialogMsg::DtShowFederationsView ||
             showDialog == DtAssistantShowDialogMsg::DtShowNetworkView) {
    myFederationsViewMgr->showFederationsView();
  }
  QApplication::exec();
}

void DtSteward::tick(void* self) { static_cast<DtSteward*>(self)->tick(); }
void DtSteward::processShutdown(void* self) { static_cast<DtSteward*>(self)->processShutdown(true); }
void DtSteward::processAssistantShutdownMsg(DtAssistantMsg const& msg, void* self) {
  static_cast<DtSteward*>(self)->processAssistantShutdownMsg(static_cast<DtAssistantShutdownMsg const&>(msg));
}

void DtSteward::tick() {
  double now = myClock.elapsedRealTime();
  if (myShuttingDown && myLeaving != Leaving::All) {
    // The federates resign first, while the dorazad and its hubrelay still carry their resignations; the dorazad
    // closes while its hubrelay still runs.
    DtAssistantComponentMgr::Table const& waited =
        myLeaving == Leaving::Federates ? myComponentMgr->lrcComponents() : myComponentMgr->dorazadComponents();
    if (waited.empty() || now > myLeavingDeadline) tellTheNextComponentsToGo();
  } else if (myShuttingDown) {
    if (myShutdownDeadline == 0) {
      myShutdownDeadline = now + theShutdownWait;
    } else if (now > myShutdownDeadline || myServer->numConnections() == 0) {
      QCoreApplication::quit();
      return;
    }
  } else if (myAutoExit && !myPreferencesInfoMgr->keepAlive()) {
    if (myShutdownDeadline != 0 || myServer->numConnections() == 0) {
      bool busy = false;
      for (DtAssistantMgr* manager : myManagers) busy = busy || manager->dialogsVisible();
      if (myShutdownDeadline == 0) {
        if (!busy) myShutdownDeadline = now + theShutdownWait;
      } else if (myServer->numConnections() > 0 || busy) {
        myShutdownDeadline = 0;
      } else if (now > myShutdownDeadline) {
        processShutdown(true);
        return;
      }
    }
  } else {
    myShutdownDeadline = 0;
  }
  myServer->tick(1.0);
  myPeer->tick(1.0);
  for (DtAssistantMgr* manager : myManagers) manager->tick();
}

void DtSteward::processAssistantShutdownMsg(DtAssistantShutdownMsg const& msg) {
  int requester = myServer->currentCompId();
  // Shutting down this host's components is for their own user alone: any process on the host can reach the
  // server's port, and taking its message would let another user's process end this user's federates (input
  // handled unsafely).
  if (!myServer->isLocalComponent(requester) || !myOwners->isSameUser(requester)) {
    QORRti::DtWarn << "A shutdown request from component " << requester
                   << ", which is not of this user on this host, was refused.\n";
    return;
  }
  // Asked from the event loop, not inside the server's tick: the question's modal loop runs the tick timer, and a
  // tick inside the server's own dispatch would read the sockets re-entrantly and could drop a connection whose
  // message is still being handled (a use after free).
  bool const prompt = !msg.isForceShutdown();
  QTimer::singleShot(0, myApplication.get(), [this, prompt] { processShutdown(prompt); });
}

void DtSteward::processShutdown(bool prompt) {
  if (myShuttingDown) return;
  // Asked only while this host has RTI components to lose.
  if (prompt && !myComponentMgr->components().empty()) {
    QString text = "This will shut down all RTI components on this machine.\n\n";
    if (!myComponentMgr->lrcComponents().empty()) text += "The active federates on this machine will be resigned.\n\n";
    if (!myComponentMgr->dorazadComponents().empty()) {
      text += "The dorazad on this machine will be closed, severing any\nconnections it has with active federates.\n\n";
    }
    text += "Do you want to shut down?";
    auto answer =
        QMessageBox::warning(myComponentMgr.get(), "Shut down RTI?", text, QMessageBox::No | QMessageBox::Yes);
    // A forced shutdown may have come while the question was open.
    if (answer == QMessageBox::No || myShuttingDown) return;
  }
  // Marked first: nothing that runs below may start a second shutdown.
  myShuttingDown = true;
  // The managers finish while the host's connections are still as they were; then the components are told to go
  // and the other assistants learn that this host's dorazads and forwarders went.
  for (DtAssistantMgr* manager : myManagers) manager->startShutdown();
  // Told all at once, the federates would lose their hubrelay and dorazad before their resignations got through,
  // and the dorazad its hubrelay before it closed: the LRCs are told first, then the dorazads, then the rest, each
  // once those before have gone or their time ran out.
  std::vector<int> lrcs;
  for (auto const& entry : myComponentMgr->lrcComponents()) lrcs.push_back(entry.first);
  for (int id : lrcs) myServer->sendExitMsg(id);
  myLeaving = Leaving::Federates;
  myLeavingDeadline = myClock.elapsedRealTime() + theResignWait;
  if (lrcs.empty()) tellTheNextComponentsToGo();
}

void DtSteward::tellTheNextComponentsToGo() {
  if (myLeaving == Leaving::Federates) {
    std::vector<int> dorazads;
    for (auto const& entry : myComponentMgr->dorazadComponents()) dorazads.push_back(entry.first);
    for (int id : dorazads) myServer->sendExitMsg(id);
    myLeaving = Leaving::Dorazads;
    myLeavingDeadline = myClock.elapsedRealTime() + theResignWait;
    if (!dorazads.empty()) return;
  }
  myLeaving = Leaving::All;
  // Every component, the ones told already included: a component that already took its exit ignores a second.
  myServer->sendExitMsg(-1);
  myConnectionInfoMgr->removeAllLocalDorazadsForwarders();
}
