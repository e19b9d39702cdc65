// Construction of a parameter set: members, Lisp definitions, RID file search and loading.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/fixedGridConfiguration.h>
#include <QOR/rtisupport/popupHelper.h>
#include <QOR/wix/wixEnvironment.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "RIDparamsPrivate.h"

using QORRti::DtFilename;
using QORRti::DtInetAddr;
using QORRti::DtString;

namespace {

// The vocabulary RID files use beside their setqb forms.
char const* const theLispDefinitions[] = {
    "(setq destAddrStringList nil)",
    "(define (RTI-addDestAddrString addr) (set! destAddrStringList (append destAddrStringList (list addr))))",
    "(setq updateRateList nil)",
    "(define (RTI-addUpdateRate name rate) (set! updateRateList (append updateRateList (list (list name rate)))))",
    "(setq updateRateSubscriptions nil)",
    "(define (RTI-addUpdateRateSubscription class rate nesting) (set! updateRateSubscriptions (append "
    "updateRateSubscriptions (list (list class rate nesting)))))",
    "(setq dmObjectMulticastAddrs nil)",
    "(define (RTI-addDMObjectMulticastAddr class addr nesting interface) (set! dmObjectMulticastAddrs (append "
    "dmObjectMulticastAddrs (list (list class addr nesting interface)))))",
    "(setq dmInteractionMulticastAddrs nil)",
    "(define (RTI-addDMInteractionMulticastAddr class addr nesting interface) (set! dmInteractionMulticastAddrs "
    "(append dmInteractionMulticastAddrs (list (list class addr nesting interface)))))",
    "(define (remove item1 stringlist) (cond ((null? stringlist) nil) ((equal item1 (car stringlist)) (remove "
    "item1 (cdr stringlist))) (t (cons (car stringlist) (remove item1 (cdr stringlist))))))",
    "(define (removeList stringlist list2) (cond ((null? list2) stringlist) (t (removeList (remove (car list2) "
    "stringlist) (cdr list2)))))",
    "(setq RTI_ridParametersToOverride '(\"RTI_destAddrString\" \"RTI_fomDataTransportTypeControl\" "
    "\"RTI_mcastDiscoveryEnabled\" \"RTI_mcastDiscoveryPort\" \"RTI_mcastDiscoveryAddrString\" "
    "\"RTI_execMcastDiscoveryDelay\" \"RTI_lrcMcastDiscoveryDelay\" \"RTI_mcastDiscoveryTries\" "
    "\"RTI_momServiceAvailable\" \"RTI_timeMgmt\" \"RTI_dataDistMgmt\" \"RTI_fomModuleMerging\" "
    "\"RTI_extend13and1516interop\" \"RTI_responseInterval\" \"RTI_enableHlaObjectNamePrefix\" "
    "\"RTI_processUnknownUpdatesForDiscovery\" \"RTI_sendDiscoveredClass\" \"RTI_strictFomChecking\" "
    "\"RTI_defaultTimeImplementation\" \"RTI_enableFomBackwardsCompatibility\" \"RTI_reuseReleasedObjectHandles\" "
    "\"RTI_distributeFedFile\" \"RTI_enableNetworkTesting\" \"RTI_enableNameReservation\" "
    "\"RTI_strictNameReservation\" \"RTI_enableFederateHeartbeat\" \"RTI_deleteOrphans\" "
    "\"RTI_federateHeartbeatInterval\" \"RTI_federateTimeoutInterval\" \"RTI_reconnectEnabled\" "
    "\"RTI_federateReconnectPause\" \"RTI_dorAzadReconnectPause\" \"RTI_mcastTtl\" \"RTI_tcpNoDelay\" "
    "\"RTI_maxUdpPacketSize\" \"RTI_enableTcpCompression\" \"RTI_enableUdpCompression\" "
    "\"RTI_enablePacketBundling\" \"RTI_tcpPacketBundlingSize\" \"RTI_udpPacketBundlingSize\" "
    "\"RTI_smartForwardingLevel\" \"RTI_maxNumFederates\" \"RTI_forwardingDelay\" \"RTI_routeToAllByDefault\" "
    "\"RTI_addressDelay\" \"RTI_conveyRegions\" \"RTI_crcCheckFedFile\" \"RTI_conveyOnlyAvailableDimensions\" "
    "\"RTI_ddmFixedGrid\" \"RTI_momFederateUpdateInterval\" \"RTI_saveRestoreTimeout\" "
    "\"RTI_saveTransientMessages\" \"RTI_distributedUdpForwarderMode\" \"RTI_use32BitsForValueSize\" "
    "\"RTI_fullFedFileDistribution\"))",
    "(define (RTI-removeRidParametersToOverride paramlist) (set! RTI_ridParametersToOverride (removeList "
    "RTI_ridParametersToOverride paramlist)))",
    "(define (RTI-addRidParametersToOverride paramlist) (set! RTI_ridParametersToOverride (append "
    "RTI_ridParametersToOverride paramlist)))",
    "(setq createFomModulesList nil)",
    "(define (RTI-addCreateFomModule param) (set! createFomModulesList (append createFomModulesList (list param))))",
    "(setq joinFomModulesList nil)",
    "(define (RTI-addJoinFomModule param) (set! joinFomModulesList (append joinFomModulesList (list param))))",
    "(setq forwarderGroupAddrStringList nil)",
    "(define (RTI-addForwarderGroupAddrString addr) (set! forwarderGroupAddrStringList (append "
    "forwarderGroupAddrStringList (list addr))))",
};

// The variables the vocabulary above builds.
char const* const theListVariables[] = {
    "destAddrStringList",           "updateRateList",
    "updateRateSubscriptions",      "dmObjectMulticastAddrs",
    "dmInteractionMulticastAddrs",  "RTI_ridParametersToOverride",
    "createFomModulesList",         "joinFomModulesList",
    "forwarderGroupAddrStringList",
};

char const* const theRemoveForwarderFromOverrides = "(RTI-removeRidParametersToOverride '(\"RTI_tcpForwarderAddr\"))";

// The name itself when absolute, else dir, a '/' unless dir ends in one, and the name.
DtString joinPath(DtString const& dir, DtString const& name) {
  if (DtFilename(name).absolute()) return name;
  DtString joined(dir);
  if (joined.isEmpty() || joined[joined.length() - 1] != '/') joined += "/";
  joined += name;
  return joined;
}

DtString envText(char const* name) {
  char const* value = DtRidGetEnv(name);
  return value == nullptr ? DtString() : DtString(value);
}

bool isLoopbackText(DtString const& text) { return text == "127.0.0.1" || text == "localhost"; }

// Keeps the process-wide notify level for the life of a scope.
class DtNotifyLevelGuard {
 public:
  DtNotifyLevelGuard() : mySaved(QORRti::DtLoadNotifyLevel()) {}
  ~DtNotifyLevelGuard() { QORRti::DtStoreNotifyLevel(mySaved); }
  DtNotifyLevelGuard(DtNotifyLevelGuard const&) = delete;
  DtNotifyLevelGuard& operator=(DtNotifyLevelGuard const&) = delete;

 private:
  int mySaved;
};

// A load changes process-wide state: the notify level, which the notify-level pre-pass sets to 0 so that its
// own assignments stay quiet, and the Lisp load paths. Parameter sets are therefore built (and torn down) one at a
// time in a process, whichever thread builds them: ambassadors made at once on several threads otherwise saw
// their parameters unbound and ran at a notify level no RID asked for (issue 71). Never destroyed, so that a set
// destroyed late at exit still finds it.
std::recursive_mutex& ridLoadMutex() {
  static std::recursive_mutex* const mutex = new std::recursive_mutex;
  return *mutex;
}

}  // namespace

char const* DtRidGetEnv(char const* name) { return std::getenv(name); }

std::set<std::string> DtRidPeerWritableNames(QORRti::DtWixEnvironment& env) {
  std::set<std::string> names = QORRti::DtcRegisteredNames(env.env()->params());
  for (char const* name : theListVariables) names.insert(name);
  return names;
}

namespace {

// The notify level outside the load of a component's own RID while one runs on this thread, else -1.
thread_local int theLevelOutsideLoad = -1;

// Marks a load for its scope; a load that fails gives back the level it found, and its pop-ups go out at the level
// outside the load, so the assistant link prints no protocol dumps beside a start-up error (issue 99).
class DtOwnRidLoad {
 public:
  DtOwnRidLoad() : myOuter(theLevelOutsideLoad), myLevel(QORRti::DtLoadNotifyLevel()) { theLevelOutsideLoad = myLevel; }
  ~DtOwnRidLoad() {
    theLevelOutsideLoad = myOuter;
    if (!myDone) QORRti::DtStoreNotifyLevel(myLevel);
  }
  DtOwnRidLoad(DtOwnRidLoad const&) = delete;
  DtOwnRidLoad& operator=(DtOwnRidLoad const&) = delete;
  void done() { myDone = true; }

 private:
  int myOuter;
  int myLevel;
  bool myDone = false;
};

}  // namespace

void DtRidPopup(DtString const& message, QORRti::DtOutputStream& stream, DtString const& detail) {
  int const load = QORRti::DtLoadNotifyLevel();
  int const outside = theLevelOutsideLoad < 0 ? load : std::max(theLevelOutsideLoad, 2);
  if (outside >= load) {
    DtPopupHelper::popupAssistantMessage(message, stream, detail);
    return;
  }
  QORRti::DtStoreNotifyLevel(outside);
  DtPopupHelper::popupAssistantMessage(message, stream, detail);
  QORRti::DtStoreNotifyLevel(load);
}

void DtRidPopupAndThrow(int code, DtString const& message, QORRti::DtOutputStream& stream, char const* function,
                        unsigned int line) {
  DtRidPopup(message, stream);
  if (code == 2) {
    DtString text("DtRtiExceptionInvalidRidExpression: ");
    text += message;
    throw QORRti::DtTemplatedException<2>(text.c_str(), function, "RIDparams", line, nullptr);
  }
  DtString text("DtRtiExceptionPopup: ");
  text += message;
  throw QORRti::DtTemplatedException<1>(text.c_str(), function, "RIDparams", line, nullptr);
}

// Filter and subscription records.

DtDMFilterStruct::DtDMFilterStruct()
    : myMulticastAddr(QORRti::DtInetUtils::DtInetAddrIPv4),
      myNetworkInterfaceAddr(QORRti::DtInetUtils::DtInetAddrIPv4),
      myInclusive(false) {}
DtDMFilterStruct::DtDMFilterStruct(DtDMFilterStruct const& other) = default;
DtDMFilterStruct& DtDMFilterStruct::operator=(DtDMFilterStruct const& other) = default;
DtDMFilterStruct::~DtDMFilterStruct() {}

DtUpdateRateSubscriptionStruct::DtUpdateRateSubscriptionStruct() : myInclusive(false) {}
DtUpdateRateSubscriptionStruct::DtUpdateRateSubscriptionStruct(DtUpdateRateSubscriptionStruct const& other) = default;
DtUpdateRateSubscriptionStruct& DtUpdateRateSubscriptionStruct::operator=(DtUpdateRateSubscriptionStruct const& other) =
    default;
DtUpdateRateSubscriptionStruct::~DtUpdateRateSubscriptionStruct() {}

// Construction.

void DtRIDParameters::initMembers() {
  myPreconfigured = true;
  myConfigurationName = theStandardPreconfiguredRidName;
  mySearchStatus = 0;
  myCreationExprsApplied = false;
  myCreationFileOverridden = false;
  myUseRoutesFile = true;
  myMaxObjectsPerFederate = 8388607;
  myTransmitLaggardLBTS = 1;
  myEnableBigMessage = 0;
  myAsynchronousIO = 0;
  myAsynchronousProcessMessage = 0;
  myAsynchronousCallbacks = 0;
  myMcastDevAddrString = "0.0.0.0";
}

// The environment goes first so that no Lisp binding outlives its native variable.
void DtRIDParameters::releaseAll() {
  myFixedGrid.reset();
  myEnvironment.reset();
  destroyAllRidParameters();
  myIntParameters.clear();
  myFloatParameters.clear();
  myStringParameters.clear();
}

// A constructor that fails releases what it built: the destructor does not run for it.
template <typename Steps>
void DtRIDParameters::buildOrRelease(Steps const& steps) {
  std::lock_guard<std::recursive_mutex> const lock(ridLoadMutex());
  try {
    steps();
  } catch (...) {
    releaseAll();
    throw;
  }
}

void DtRIDParameters::loadParameters(bool forwarderMode, DtString const& lispText, DtFilename const& file) {
  myEnvironment.reset(new QORRti::DtWixEnvironment());
  registerParameters();
  initializeParameters(forwarderMode, lispText, file);
}

DtRIDParameters::DtRIDParameters() {
  initMembers();
  buildOrRelease([this] {
    loadParameters(false, DtString(" "), DtFilename());
    fillAccessorCaches();
  });
}

DtRIDParameters::DtRIDParameters(DtFilename const& file) {
  initMembers();
  buildOrRelease([this, &file] {
    loadParameters(false, DtString(), file);
    fillAccessorCaches();
  });
}

DtRIDParameters::DtRIDParameters(int notifyLevel, std::vector<DtString> const* args, bool forwarderMode) {
  initMembers();
  // The load's own level lasts only as long as the load: one that fails leaves the level it found, instead of the
  // raised one for the rest of the process (issue 99).
  DtOwnRidLoad load;
  buildOrRelease([&] {
    if (args != nullptr) extractRidExpressions(*args);
    QORRti::DtStoreNotifyLevel(notifyLevel);
    loadParameters(forwarderMode, DtString(), DtFilename());
    applyParameterOverrides();
    fillAccessorCaches();
  });
  load.done();
}

// Text from another component is evaluated quietly; the caller's notify level is restored afterwards (issue 5):
// left at 0, one peer's text would silence every later warning and error of the whole process.
DtRIDParameters::DtRIDParameters(DtString const& lispText) {
  initMembers();
  std::lock_guard<std::recursive_mutex> const lock(ridLoadMutex());
  DtNotifyLevelGuard guard;
  buildOrRelease([this, &lispText] {
    QORRti::DtStoreNotifyLevel(0);
    loadParameters(false, lispText, DtFilename());
    fillAccessorCaches();
  });
}

DtRIDParameters::DtRIDParameters(DtRIDParameters const& other) {
  initMembers();
  myMaxObjectsPerFederate = other.myMaxObjectsPerFederate;
  myTransmitLaggardLBTS = other.myTransmitLaggardLBTS;
  myEnableBigMessage = other.myEnableBigMessage;
  myAsynchronousIO = other.myAsynchronousIO;
  myAsynchronousProcessMessage = other.myAsynchronousProcessMessage;
  myAsynchronousCallbacks = other.myAsynchronousCallbacks;
  myMcastDevAddrString = other.myMcastDevAddrString;
  myRidName = other.myRidName;
  myFullPath = other.myFullPath;
  myPreconfigured = other.myPreconfigured;
  myConfigurationName = other.myConfigurationName;
  mySearchStatus = other.mySearchStatus;
  myCreationLispExprs = other.myCreationLispExprs;
  myCreationExprsApplied = other.myCreationExprsApplied;
  myCreationFileName = other.myCreationFileName;
  myCreationFileOverridden = other.myCreationFileOverridden;
  myDestinationAddrs = other.myDestinationAddrs;
  myObjectMulticastDefs = other.myObjectMulticastDefs;
  myInteractionMulticastDefs = other.myInteractionMulticastDefs;
  myCreateFomModules = other.myCreateFomModules;
  myJoinFomModules = other.myJoinFomModules;
  myUpdateRates = other.myUpdateRates;
  myUpdateRateSubscriptions = other.myUpdateRateSubscriptions;
  myUseRoutesFile = other.myUseRoutesFile;
  buildOrRelease([this, &other] {
    myEnvironment.reset(new QORRti::DtWixEnvironment());
    registerParameters();
    populateRidGroups();
    loadLispExpressions();
    if (other.myFixedGrid) myFixedGrid.reset(new DtFixedGridConfiguration(*other.myFixedGrid));
    copyRidParameters(other);
    fillAccessorCaches();
  });
}

DtRIDParameters::~DtRIDParameters() {
  std::lock_guard<std::recursive_mutex> const lock(ridLoadMutex());
  releaseAll();
}

void DtRIDParameters::loadLispExpressions() {
  for (char const* definition : theLispDefinitions) myEnvironment->loadLispExpr(definition, 1);
}

void DtRIDParameters::initializeParameters(bool forwarderMode, DtString const& lispText, DtFilename const& file) {
  loadLispExpressions();
  if (lispText.isEmpty()) {
    loadLispFile(file);
  } else {
    applySpecifiedRidParameters(lispText);
  }
  populateRidGroups();
  if (DtRidGetEnv("RTI_ASSISTANT_DISABLE") != nullptr) setConfigureConnectionWithRid(true);
  if (forceFullCompliance() != 0) forceParametersToCompliance();
  checkUseDorAzad(forwarderMode);
  applyAmbassadorCreationArguments();
  if (mcastDiscoveryEnabled()) myEnvironment->loadLispExpr(theRemoveForwarderFromOverrides, 1);
  if (notifyLevel() > 4) setNotifyLevel(4);
  initializeFixedGrid();
  initializeDestAddrs();
  initializeForwarderGroups();
  initializeUpdateRates();
  buildDmFilterList(true);
  buildDmFilterList(false);
  buildFomModulesList();
  verifyPortsAreUnique();
  verifyIpAddresses();
  clampSizesToRange();
  if (packetBundlingSize() > 0) {
    setTcpPacketBundlingSize(packetBundlingSize());
    setUdpPacketBundlingSize(packetBundlingSize());
  }
}

// The text may come from another component: it runs restricted (no commands, environment changes, file loads or
// exits) and apart from this set's environment, so the trusted forms evaluated here afterwards never meet anything
// it defined; only the parameters and RID lists come back (issue 5).
void DtRIDParameters::applySpecifiedRidParameters(DtString const& lispText) {
  myEnvironment->loadRestrictedExpr(lispText.c_str(), DtRidPeerWritableNames(*myEnvironment), 1);
}

// RID file search and loading.

DtFilename DtRIDParameters::findLispFile() {
  mySearchStatus = 1;
  DtString result;
  DtString config = envText("RTI_CONFIG");
  if (!myCreationFileName.empty()) {
    DtFilename named(myCreationFileName);
    if (!named.exists()) {
      mySearchStatus = 2;
      return named;
    }
    result = named;
  } else if (!envText("RTI_RID_FILE").isEmpty()) {
    DtFilename named(envText("RTI_RID_FILE"));
    if (named.exists()) {
      result = named;
    } else if (!config.isEmpty() && named.relative()) {
      DtFilename joined(joinPath(config, named));
      if (!joined.exists()) {
        mySearchStatus = 3;
        return joined;
      }
      result = joined;
    } else {
      mySearchStatus = 4;
      return named;
    }
  } else if (DtFilename("rid.wix").exists()) {
    result = "rid.wix";
  } else if (!config.isEmpty()) {
    DtFilename joined(joinPath(config, "rid.wix"));
    if (!joined.exists()) {
      mySearchStatus = 5;
      return joined;
    }
    result = joined;
  }
  if (!result.isEmpty() && DtFilename(result).relative()) {
    DtFilename absolute(joinPath(QORRti::DtGetCwd(), result));
    if (absolute.isReadable()) {
      result = absolute;
    } else {
      mySearchStatus = 6;
    }
  }
  if (result.isEmpty()) {
    mySearchStatus = 7;
    return DtFilename(result);
  }
  QORRti::DtlClearLoadPaths();
  DtString directory(result);
  int slash = directory.findLastChar('/');
  directory = slash >= 0 ? DtString(result.c_str(), slash + 1) : DtString();
  QORRti::DtlAddLoadPath(directory.c_str());
  if (!config.isEmpty() && config != directory.c_str()) QORRti::DtlAddLoadPath(config.c_str());
  return DtFilename(result);
}

void DtRIDParameters::loadLispFile(DtFilename const& file) {
  DtFilename target = file.isEmpty() ? findLispFile() : file;
  switch (mySearchStatus) {
    case 2: {
      DtString message("DtRIDParameters:: Failed to locate RID file specified in createRTIAmbassador: ");
      message += target;
      DtString detail(
          "The call to rti1516::createRTIambassador(std::vector< std::wstring > & args)"
          "specified a RID file through the args parameter.  That RID file was specified as \n");
      detail += target;
      detail +=
          "\nWhich the RTI cannot find.  Either remove the RID file specification from the vector\n"
          "before calling createRTIambassador and recompile the federate or move your RID file to\n"
          "that location.";
      DtRidPopup(message, QORRti::DtWarn, detail);
      DtString text("DtRtiExceptionPopup: ");
      text += message;
      throw QORRti::DtTemplatedException<1>(text.c_str(), __PRETTY_FUNCTION__, "RIDparams", __LINE__, nullptr);
    }
    case 3: {
      DtString message("The RTI couldn't find the RID file specified by RTI_RID_FILE (");
      message += envText("RTI_RID_FILE");
      message += ") or by RTI_CONFIG/RTI_RID_FILE: (";
      message += target;
      message += ")";
      DT_RID_POPUP_THROW(1, message, QORRti::DtWarn);
    }
    case 4: {
      DtString message("The RTI couldn't find the RID file specified by RTI_RID_FILE \n   (");
      message += envText("RTI_RID_FILE");
      message += ")";
      DT_RID_POPUP_THROW(1, message, QORRti::DtWarn);
    }
    case 5: {
      DtString message("The RTI couldn't find the RID file specified by RTI_CONFIG/rid.wix \n   ( ");
      message += target;
      message += " )\n\nUsing default RID Settings";
      DtRidPopup(message, QORRti::DtWarn);
      return;
    }
    case 6: {
      DtString message("Warning: Cannot generate absolute path to RID file from relative path: ");
      message += target;
      message += "\n\nUsing default RID Settings";
      DtRidPopup(message, QORRti::DtWarn);
      return;
    }
    case 7:
      if (DtRidGetEnv("RTI_ASSISTANT_DISABLE") != nullptr)
        QORRti::DtWarn << "Warning: No Rid File specified.  Using default RID parameters." << std::endl;
      myFullPath = "";
      return;
    default:
      break;
  }
  myFullPath = target.absolute() ? DtFilename(target) : DtFilename(joinPath(QORRti::DtGetCwd(), target));
  myPreconfigured = false;
  myConfigurationName = "";
  myRidName = DtFilename::stripPath(target);

  // A RID file may lower, never raise, the notify level of its own load, messages before its setting included.
  // The level is read from the file's leading settings without evaluating them, so the file runs once: evaluated a
  // second time as a probe, the commands it runs would run twice per load (a process it starts started twice, a
  // line it appends to a file written twice; issue 72 asked for one evaluation). Reading is quiet: a fault in the
  // text is the load's to report.
  int const saved = QORRti::DtLoadNotifyLevel();
  int level = saved;
  QORRti::DtStoreNotifyLevel(0);
  QORRti::DtcScanLeadingInteger(myFullPath.c_str(), "RTI_notifyLevel", &level, QORRti::DtlFileLoadBounds());
  QORRti::DtStoreNotifyLevel(level < saved ? level : saved);
  // Bounded, so that a runaway file ends with an error naming it instead of holding the component forever, and an
  // exit or abort in it fails the load instead of ending the process unannounced (issue 72).
  QORRti::DtlObjPtr result = myEnvironment->loadBoundedLispFile(myFullPath.c_str(), 1);
  if (result.isNull()) {
    DtString message("DtRIDParameters:: Error reading WIX from RID file at: ");
    message += myFullPath;
    // The line and the cause, which the load wrote on the warning stream, go with the exception to the federate
    // (issue 109).
    std::string const failure = QORRti::DtlLastLoadFailure();
    if (!failure.empty()) {
      message += "\n";
      message += failure.c_str();
    }
    DT_RID_POPUP_THROW(1, message, QORRti::DtWarn);
  }
}

// Creation arguments.

bool DtRIDParameters::extractRidFileName(DtString const& argument) {
  std::string text(argument.c_str());
  std::size_t start = text.find_first_not_of(" \t\r\n\f\v");
  text = start == std::string::npos ? std::string() : text.substr(start);
  if (text.compare(0, 12, "RTI_RID_FILE") != 0) return false;
  std::size_t blank = text.find(' ');
  if (blank != std::string::npos) text = text.substr(blank + 1);
  start = text.find_first_not_of(" \t\r\n\f\v");
  text = start == std::string::npos ? std::string() : text.substr(start);
  std::size_t hash = text.rfind('#');
  if (hash != std::string::npos) text = text.substr(0, hash);
  std::size_t end = text.find_last_not_of(" \t\r\n\f\v");
  text = end == std::string::npos ? std::string() : text.substr(0, end + 1);
  myCreationFileName = text;
  myCreationFileOverridden = true;
  return true;
}

void DtRIDParameters::extractRidExpressions(std::vector<DtString> const& args) {
  for (DtString const& argument : args) {
    if (argument.isEmpty()) continue;
    DtString expression;
    if (extractRidFileName(argument)) {
      int hash = argument.findChar('#');
      if (hash < 0) continue;
      expression = DtString(argument.c_str() + hash + 1);
    } else {
      expression = argument;
    }
    if (expression.isEmpty()) continue;
    myCreationLispExprs += " ";
    myCreationLispExprs += expression;
  }
}

// Creation expressions run once (issue 5), so list-building calls in them add their entries once: a second run
// would list each destination address, module or rate they add twice.
bool DtRIDParameters::evaluateCreationExpressions() {
  myCreationExprsApplied = true;
  // Within the bounds of the RID file's load: the text may not end the process or run away either.
  return !myEnvironment->loadBoundedLispExpr(myCreationLispExprs.c_str(), 1).isNull();
}

void DtRIDParameters::checkUseDorAzad(bool forwarderMode) {
  if (forwarderMode && !useDorAzad() && configureConnectionWithRid()) {
    setUseDorAzad(true);
    DtString message("Warning: ");
    if (mySearchStatus == 7) {
      message += "Before running a federate you must specify a rid file and enable the setting RTI_useDorAzad. ";
    } else {
      message += "The RID setting RTI_useDorAzad is disabled in your rid file (";
      message += myFullPath;
      message +=
          "). You should enable RTI_useDorAzad in your rid file before running your federates. Failure to correct "
          "will prevent federates from being displayed in the dorazad GUI.";
    }
    DtRidPopup(message, QORRti::DtInfo);
  }
  if (!myCreationLispExprs.isEmpty() && !myCreationExprsApplied) {
    QORRti::DtInfo("DtRIDParameters:: applying expression %s\n", myCreationLispExprs.c_str());
    if (!evaluateCreationExpressions()) {
      DtString message("DtRIDParameters: Error parsing arguments passed in: \n");
      message += myCreationLispExprs;
      DT_RID_POPUP_THROW(2, message, QORRti::DtWarn);
    }
  }
  if (forwarderMode && processingModel() != DtSynchronous) setProcessingModel(DtSynchronous);
}

void DtRIDParameters::applyAmbassadorCreationArguments() {
  if (myCreationLispExprs.isEmpty() || myCreationExprsApplied) return;
  QORRti::DtInfo("DtRIDParameters:: applying createRTIAmbassador expression %s\n", myCreationLispExprs.c_str());
  if (!evaluateCreationExpressions()) {
    DtString message("DtRIDParameters: Error parsing arguments passed into createRTIAmbassador: \n");
    message += myCreationLispExprs;
    DT_RID_POPUP_THROW(1, message, QORRti::DtWarn);
  }
}

void DtRIDParameters::clearCreationExpressions() {
  myCreationLispExprs = DtString();
  myCreationExprsApplied = false;
}

// Address, enumeration and routes-file accessors.

DtInetAddr DtRIDParameters::destAddr() const { return DtInetAddr(destAddrString(), DtString()); }
DtInetAddr DtRIDParameters::udpNetworkInterfaceAddr() const {
  return DtInetAddr(udpNetworkInterfaceAddrString(), DtString());
}
DtInetAddr DtRIDParameters::tcpNetworkInterfaceAddr() const {
  return DtInetAddr(tcpNetworkInterfaceAddrString(), DtString());
}
DtInetAddr DtRIDParameters::tcpForwarderAddr() const { return DtInetAddr(tcpForwarderAddrString(), DtString()); }
DtInetAddr DtRIDParameters::mcastDiscoveryAddr() const { return DtInetAddr(mcastDiscoveryAddrString(), DtString()); }
DtInetAddr DtRIDParameters::minChannel() const { return DtInetAddr(minChannelAddr(), DtString()); }
DtInetAddr DtRIDParameters::maxChannel() const { return DtInetAddr(maxChannelAddr(), DtString()); }

DtString DtRIDParameters::udpNetworkInterfaceAddrString() const {
  DtString text;
  getParameter(theUdpNetworkInterfaceAddrRidName, text);
  return text;
}

DtString DtRIDParameters::tcpNetworkInterfaceAddrString() const {
  DtString text;
  getParameter(theTcpNetworkInterfaceAddrRidName, text);
  return text;
}

DtString DtRIDParameters::tcpForwarderAddrString() const {
  DtString text;
  getParameter(theTcpForwarderAddrRidName, text);
  return text;
}

void DtRIDParameters::setUdpNetworkInterfaceAddr(DtString const& address) {
  setParameter(theUdpNetworkInterfaceAddrRidName, address);
  if (address != "0.0.0.0" && isLoopbackText(tcpForwarderAddrString())) setTcpForwarderAddr(address);
}

// A loopback forwarder while a specific TCP interface is set makes the interface loopback too, as
// setTcpNetworkInterfaceAddr does; the forwarder takes the given text so callers read back what they set.
void DtRIDParameters::setTcpForwarderAddr(DtString const& address) {
  if (isLoopbackText(address) && tcpNetworkInterfaceAddrString() != "0.0.0.0")
    setParameter(theTcpNetworkInterfaceAddrRidName, address);
  setParameter(theTcpForwarderAddrRidName, address);
}

void DtRIDParameters::setTcpNetworkInterfaceAddr(DtString const& address) {
  if (address == "0.0.0.0") return;
  DtString forwarder = tcpForwarderAddrString();
  setParameter(theTcpNetworkInterfaceAddrRidName, isLoopbackText(forwarder) ? forwarder : address);
}

int DtRIDParameters::uncachedInt(DtString const& name) const {
  int value = 0;
  if (!getParameter(name, value)) accessorError(name.c_str());
  return value;
}

DtRIDParameters::DtAsynchronousIOModeEnum DtRIDParameters::processingModel() const {
  return static_cast<DtAsynchronousIOModeEnum>(uncachedInt(theProcessingModelRidName));
}

void DtRIDParameters::setProcessingModel(DtAsynchronousIOModeEnum mode) {
  if (!setParameter(theProcessingModelRidName, static_cast<int>(mode))) mutatorError(theProcessingModelRidName.c_str());
}

DtRIDParameters::DtInconsistentRidReaction DtRIDParameters::ridConsistencyChecking() const {
  return static_cast<DtInconsistentRidReaction>(uncachedInt(theRidConsistencyCheckingRidName));
}

void DtRIDParameters::setRidConsistencyChecking(DtInconsistentRidReaction reaction) {
  if (!setParameter(theRidConsistencyCheckingRidName, static_cast<int>(reaction)))
    mutatorError(theRidConsistencyCheckingRidName.c_str());
}

DtFilename DtRIDParameters::forwarderRoutesFile() const {
  DtString text;
  if (!getParameter(theForwarderRoutesFileRidName, text)) {
    accessorError(theForwarderRoutesFileRidName.c_str());
    return DtFilename();
  }
  return DtFilename(text);
}

void DtRIDParameters::setForwarderRoutesFile(DtFilename const& file) {
  if (!setParameter(theForwarderRoutesFileRidName, DtString(file.c_str())))
    mutatorError(theForwarderRoutesFileRidName.c_str());
}

void DtOverrideRidParameters(std::map<std::string, std::string> const& overrides) {
  DtRIDParameters::overrideRidParameters(overrides);
}
