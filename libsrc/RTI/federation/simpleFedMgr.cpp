#include "simpleFedMgr.h"

#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/rtisupport/scopedNotifyLevelChange.h>
#include <QOR/wix/fomSorter.h>
#include <RTI/Exception.h>
#include <RTI/LogicalTimeFactory.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "DtToWString.h"
#include "connectMgr.h"
#include "fedTimeFactory.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "momManager.h"
#include "parsedFomCache.h"
#include "virERASupport.h"

using QORRti::DtString;

namespace {

char const* const theMimName = "HLAstandardMIM.xml";

DtString baseName(DtString const& name) { return QORRti::DtFilename::stripPath(QORRti::DtFilename(name.c_str())); }
// How many numbers above the connection's own one a join tries before it gives up.
unsigned long const theHandleProbes = 64;

// Prints the refusal and throws it; only some texts keep their newline in the exception.
[[noreturn]] void refuse(char const* service, bool keepNewline) {
  std::string const text = std::string("QOR RTI: ") + service + " can only be called when using the dorazad.\n";
  QORRti::DtWarn << text;
  std::string const carried = keepNewline ? text : text.substr(0, text.size() - 1);
  throw QORApi::RTIinternalError(QORRti::DtToWString(carried.c_str()));
}

// A stable short key for a federation name, so that any name fits a socket address.
unsigned long long nameKey(DtString const& name) {
  unsigned long long hash = 1469598103934665603ull;
  for (char c : std::string(name.c_str())) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

DtFederateMgr* DtSimpleFederateMgr::create(DtRIDParameters* params, DtAmbassadorFace* implementor,
                                           DtConnectionMgr* connectMgr, std::shared_ptr<DtStewardLrcClient> client) {
  return new DtSimpleFederateMgr(params, implementor, connectMgr, std::move(client));
}

DtSimpleFederateMgr::DtSimpleFederateMgr(DtRIDParameters* params, DtAmbassadorFace* implementor,
                                         DtConnectionMgr* connectMgr, std::shared_ptr<DtStewardLrcClient> client)
    : DtFederateMgr(params, implementor, connectMgr, std::move(client)) {}

DtSimpleFederateMgr::~DtSimpleFederateMgr() { releaseLocalNumber(); }

// The sorter knows the modules by base name; the list keeps the names as given, in the sorter's order.
void DtSimpleFederateMgr::sortByDependencies(std::vector<DtString>& names) const {
  std::vector<DtString> sorted;
  for (DtString const& name : names) sorted.push_back(baseName(name));
  mySorter->getSortedFomFileNames(sorted);
  std::vector<DtString> ordered;
  std::vector<bool> taken(names.size(), false);
  for (DtString const& key : sorted) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (taken[i] || baseName(names[i]) != key) continue;
      taken[i] = true;
      ordered.push_back(names[i]);
      break;
    }
  }
  // A name the sorter did not give back keeps its place at the end.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (!taken[i]) ordered.push_back(names[i]);
  names = ordered;
}

void DtSimpleFederateMgr::addNonDuplicateFoms(std::vector<DtString>& list, std::vector<DtString> const& additions) {
  for (DtString const& name : additions) {
    bool present = false;
    for (DtString const& have : list) present = present || have == name;
    if (!present) list.push_back(name);
  }
}

void DtSimpleFederateMgr::mergeFomModules(std::vector<DtString> const& names) {
  bool const quiet = (!myParams || myParams->dumpFed() == 0) && QORRti::DtLoadNotifyLevel() > 1;
  std::optional<DtScopedNotifyLevelChange> level;
  if (quiet) level.emplace(1);
  bool const crcCheck = myParams && myParams->crcCheckFedFile();
  myFom.reset();
  int result = QORRti::DtFomMergeSuccess;
  for (DtString const& name : names) {
    bool const isMim = name == theMimName;
    DtString const key = isMim ? DtString(theMimName) : baseName(name);
    DtString const file = isMim ? DtString(DtVirERASupport::getStandardMimPath().c_str()) : name;
    DtFomClassMgr const* module = myFomCache->parsedFom(key);
    // The check reads the file the module's name leads to: the base name alone may find another file or none,
    // and an unchanged module named with its directory would be refused.
    if (module && crcCheck && module->fomFileCrc() != DtVirERASupport::crcOfRTIFedFileContents(file.c_str()))
      module = nullptr;
    DtString error;
    if (!module) {
      error = "Error merging FOM " + name + ". ";
    } else if (!myFom) {
      myFom.reset(module->clone());
    } else {
      if (level) level->restoreNotifyLevel();
      QORRti::DtVerbose("Merging module %s\n", file.c_str());
      if (level) level->changeNotifyLevel(1);
      result = myFom->mergeTarget(*module);
      if (result != QORRti::DtFomMergeSuccess && result != QORRti::DtFomMergeAlreadyPresent)
        error = "Error merging FOM " + name + DtParsedFomCache::mergeFailureReason(result) + myFom->lastError();
    }
    if (!error.isEmpty()) {
      myFom.reset();
      if (result == QORRti::DtFomMergeSuccess) throw QORApi::ErrorReadingFDD(QORRti::DtToWString(error));
      throw QORApiGen::InconsistentFDD(QORRti::DtToWString(error));
    }
    // The MOM reports the federation's modules with their contents.
    myFomCache->addParsedFomModule(key);
  }
  DtString text;
  int const check = myFom ? myFom->postMergeCheckTarget(text) : QORRti::DtFomMergeClassErrors;
  if (check == QORRti::DtFomMergeSuccess) return;
  myFom.reset();
  if (check == QORRti::DtFomMergeClassErrors) throw QORApi::ErrorReadingFDD(QORRti::DtToWString(text));
  throw QORApiGen::InconsistentFDD(QORRti::DtToWString(text));
}

void DtSimpleFederateMgr::createFederationExecution(char const* name, char const* timeName,
                                                    std::vector<DtString> const& modules, char const* mimModule) {
  DtString const federation = name ? name : "";
  // Refused as the dorazad's manager refuses it: a nameless federation is never found again by a resign.
  if (federation.isEmpty()) throw QORApi::RTIinternalError(QORRti::DtToWString(theEmptyFederationNameText));
  DtString const time = timeName ? timeName : "";
  // A second create of a federation this federate knows is refused with the standard's
  // FederationExecutionAlreadyExists: replacing the record and returning would report a create that made nothing.
  if (knowsFederation(federation)) throw QORApi::FederationExecutionAlreadyExists(QORRti::DtToWString(federation));
  createModules[federation] = modules;
  if (!modules.empty() && !modules.front().isEmpty()) {
    addFomModuleNameMapping(federation, modules.front());
#if defined(QOR_LRC_1516)
    // A 1516-2000 create records the execution's FDD before it reads it.
    myFomCache->addFedExNameMapping(federation, time, modules.front());
    testReadFedFile(modules.front(), federation);
#else
    testReadFedFile(modules.front(), federation);
    myFomCache->addFedExNameMapping(federation, time, modules.front());
#endif
  } else {
    // Also without modules the federation keeps the time it was created with: its joins must not run another.
    myFomCache->addFedExNameMapping(federation, time, "");
  }
  DtString const mim = (mimModule && *mimModule) ? DtString(mimModule) : DtString(theMimName);
#if defined(QOR_LRC_1516E)
  DtString const mimFile = mim == theMimName ? DtString(DtVirERASupport::getStandardMimPath().c_str()) : mim;
  testReadFedFile(mimFile, federation);
  addFomModuleNameMapping(federation, mimFile);
#else
  // A 1516-2000 or HLA 1.3 federation has no standard MIM: only the MOM module the settings name is read.
  if (mim != theMimName) testReadFedFile(mim, federation);
  addFomModuleNameMapping(federation, mim);
#endif
  myFomCache->setMimName(mim);
  std::vector<DtString> others;
  for (std::size_t i = 1; i < modules.size(); ++i) {
    if (modules[i].isEmpty()) continue;
    others.push_back(modules[i]);
    testReadFedFile(modules[i], federation);
  }
  if (modules.size() > 1) addFomModuleNameMapping(federation, others);
  checkObjectModel(modules, mim);
  myKnownFederations.insert(federation);
}

// The standard refuses an inconsistent object model at the create (InconsistentFDD, ErrorReadingFDD), and the
// dorazad does so: the same model is refused here as it is there, not reported as created and refused at the join.
void DtSimpleFederateMgr::checkObjectModel(std::vector<DtString> const& modules, DtString const& mim) {
  if (modules.empty() || modules.front().isEmpty()) return;
  DtFomClassMgr const* first = myFomCache->parsedFom(baseName(modules.front()));
  if (!first) return;
  QORRti::DtFomType const type = const_cast<DtFomClassMgr*>(first)->fomType();
  if (type != QORRti::DtFomType1516 && type != QORRti::DtFomType1516e) return;
  std::vector<DtString> names;
  // A 1516-2000 FDD is a whole object model; 1516-2010 modules complete the MIM.
  if (type == QORRti::DtFomType1516e) names.push_back(baseName(mim));
  for (DtString const& module : modules)
    if (!module.isEmpty()) names.push_back(baseName(module));
  myFomCache->checkMergedModules(names);
}

bool DtSimpleFederateMgr::knowsFederation(DtString const& federation) const {
  return myKnownFederations.count(federation) != 0 || (isJoined() && fedExName() == federation);
}

// Without an executive a federate knows only the federations it created or joined itself; those of other
// federates cannot be told apart from ones that do not exist. Refused as the dorazad refuses them: a destroy
// that destroyed nothing must not report success.
void DtSimpleFederateMgr::destroyFederationExecution(char const* name) {
  DtString const federation = name ? name : "";
  if (isJoined() && fedExName() == federation) throw QORApi::FederatesCurrentlyJoined(QORRti::DtToWString(federation));
  if (myKnownFederations.erase(federation) == 0)
    throw QORApi::FederationExecutionDoesNotExist(QORRti::DtToWString(federation));
  myJoinModules.erase(federation);
}

void DtSimpleFederateMgr::listFederationExecutions() { refuse("listFederationExecutions", true); }

bool DtSimpleFederateMgr::claimLocalNumber(DtString const& federationName, unsigned long number) {
  int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return true;  // No way to coordinate: keep the derived number, as without the check.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  char name[sizeof(address.sun_path) - 1];
  int const length = std::snprintf(name, sizeof(name), "qor-rti-federate/%016llx/%lu", nameKey(federationName), number);
  std::memcpy(address.sun_path + 1, name, static_cast<std::size_t>(length));
  socklen_t const size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0) {
    int const error = errno;
    ::close(fd);
    return error != EADDRINUSE;
  }
  releaseLocalNumber();
  myClaimSocket = fd;
  return true;
}

void DtSimpleFederateMgr::releaseLocalNumber() {
  if (myClaimSocket >= 0) ::close(myClaimSocket);
  myClaimSocket = -1;
}

QORApi::FederateHandle DtSimpleFederateMgr::joinFederationExecution(char const* federateName, char const* federateType,
                                                                    char const* federationName,
                                                                    std::vector<DtString> const& requested) {
#if defined(QOR_LRC_13) || defined(QOR_LRC_1516)
  // Without the dorazad an HLA 1.3 federation is one FED file, a 1516-2000 one its FDD: the join reads that file
  // and merges no modules, also those the settings name.
  static std::vector<DtString> const theNoModules;
  std::vector<DtString> const& modules = theNoModules;
  (void)requested;
#else
  std::vector<DtString> const& modules = requested;
#endif
  DtString const federation = federationName ? federationName : "";
  // The number derived from the connection repeats for processes whose ids are equal modulo the range; a
  // second federate with the same handle would have its traffic taken for our own and dropped, so the number
  // is claimed on this host and the next free one taken when it is held.
  unsigned long const derived = myConnectMgr->connectionId() % theMaxLocalNumber + 1;
  unsigned long number = 0;
  for (unsigned long probe = 0; probe < theHandleProbes && number == 0; ++probe) {
    unsigned long const candidate = (derived - 1 + probe) % theMaxLocalNumber + 1;
    if (claimLocalNumber(federation, candidate)) number = candidate;
  }
  if (number == 0) {
    std::string const text = "QOR RTI: federate handle " + std::to_string(derived) + " and the next " +
                             std::to_string(theHandleProbes - 1) + " are held by other federates of federation " +
                             federation.c_str() + " on this host; the join is refused.";
    QORRti::DtWarn << text << "\n";
    throw QORApi::RTIinternalError(QORRti::DtToWString(text.c_str()));
  }
  if (number != derived)
    QORRti::DtInfo << "QOR RTI: federate handle " << derived << " is held by another federate of federation "
                   << federation << " on this host; using " << number << ".\n";
  std::vector<DtString> joinedNames;
  // The file the federation's object model came from, which the MOM reports: the one read, else the execution's.
  DtString currentFile = myFomCache->fedFileName(federation);
  // The modules earlier joins of this federate added stay in the federation's object model, as the standard keeps
  // a joined module for the federation's life: a join without modules of its own merges them again, or it would
  // lose their classes and renumber the others.
  auto const earlier = myJoinModules.find(federation);
  bool const rejoin = modules.empty() && earlier != myJoinModules.end() && !earlier->second.empty();
  try {
    // The modules of this join alone are sorted by their dependencies.
    if (mySorter) mySorter->clear();
    if (!modules.empty() || rejoin) {
      std::vector<DtString> list;
      if (!myParams->createFomModules().empty()) {
        list = myParams->createFomModules();
      } else {
        auto recorded = createModules.find(federation);
        if (recorded != createModules.end()) list = recorded->second;
      }
      std::vector<DtString> const& joined = rejoin                               ? earlier->second
                                            : myParams->joinFomModules().empty() ? modules
                                                                                 : myParams->joinFomModules();
      addNonDuplicateFoms(list, joined);
      // The modules this federate joined with, by the names the federation's module list holds them under.
      if (!rejoin)
        for (DtString const& module : joined)
          if (!module.isEmpty()) joinedNames.push_back(baseName(module));
      // The MIM comes first: modules alone leave out the MOM classes and the MIM's types, and the join failed. It
      // is parsed here too, for a federate that did not create the federation.
      DtString const mim = myFomCache->mimName().isEmpty() ? DtString(theMimName) : myFomCache->mimName();
      myFomCache->testReadFedFile(mim == theMimName ? DtString(DtVirERASupport::getStandardMimPath().c_str()) : mim,
                                  federation, true);
      std::vector<DtString> merged{mim};
      std::vector<DtString> read;
      // No execution mapping is recorded per module: the first mapping of a name wins, so one recorded here would
      // give a later create of the federation in this process the join's module as its file and no time.
      for (DtString const& name : list) {
        if (name.isEmpty()) continue;
        addFomModuleNameMapping(federation, name);
        testReadFedFile(name, federation);
        read.push_back(name);
      }
      if (mySorter) sortByDependencies(read);
      merged.insert(merged.end(), read.begin(), read.end());
      mergeFomModules(merged);
    } else {
      // A federate that only joins reads the federation's file: the first module of a create here, else the one
      // named after the execution ("<execution>.fed"); the settings' default file instead when they name one.
      DtString fedFile = myParams->defaultFedFile().isEmpty() ? myFomCache->fedFileName(federation)
                                                              : myFomCache->fedFileName(myParams->defaultFedFile());
      if (fedFile.isEmpty() && !myParams->defaultFedFile().isEmpty()) fedFile = myParams->defaultFedFile();
#if defined(QOR_LRC_1516E) || defined(QOR_LRC_1516)
      // A 1516 join reads no file of the execution that is not there: the standard's answer to a join of an
      // execution that does not exist is FederationExecutionDoesNotExist, not the failed read of its FDD. The
      // HLA 1.3 join tries it and fails as the read fails.
      QORRti::DtFilename located;
      if (myParams->defaultFedFile().isEmpty() && !DtLocateConfigFile(QORRti::DtFilename(fedFile.c_str()), located))
        fedFile = "";
#endif
      // No file to read: this federate knows no federation of that name.
      if (fedFile.isEmpty()) throw QORApi::FederationExecutionDoesNotExist(QORRti::DtToWString(federation));
      myFomCache->readFedFile(fedFile, federation);
      myFom = myFomCache->takeFom();
      currentFile = fedFile;
    }
    if (!myFom) throw QORApi::ErrorReadingFDD(L"Error merging FOM: no object model.");
    myAutomaticResignDirective = myFom->automaticResignAction();
    myFomCache->setCurrentFedFileName(currentFile);

    DtString timeName = myFomCache->timeImplName(federation);
    if (timeName.isEmpty()) timeName = myParams->defaultTimeImplementation();
    if (timeName.isEmpty()) timeName = "HLAfloat64Time";
    // A federate without a time factory could not decode a time stamp it receives: refuse it here.
    bool const adopted = adoptTimeFactory(timeName);
    if (!timeRefusal().empty()) {
      DtString const text =
          DtString("Federate could not join federation ") + federation + ": " + timeRefusal().c_str() + ".";
      QORRti::DtWarn << text << "\n";
      throw QORApi::RTIinternalError(QORRti::DtToWString(text));
    }
    if (!adopted && !myTimeFactory)
      throw QORApi::RTIinternalError(QORRti::DtToWString(
          DtString("QOR RTI: no logical time factory for the time implementation ") + timeName + "."));
  } catch (...) {
    myFom.reset();
    releaseLocalNumber();
    throw;
  }
  myFomCache->addJoinFomModuleNames(joinedNames);
  if (!rejoin && !modules.empty())
    addNonDuplicateFoms(myJoinModules[federation],
                        myParams->joinFomModules().empty() ? modules : myParams->joinFomModules());
  myKnownFederations.insert(federation);
  myFederateHandle = number;
  myFedExHandle = myConnectMgr->fedExHandle();
  std::string const name =
      (federateName && *federateName) ? std::string(federateName) : "Federate" + std::to_string(number);
  // No executive grants or withholds network testing here: the federate's own setting decides.
  myNetworkTestingEnabled = myParams && myParams->enableNetworkTesting();
  postJoinInit(federateType, federation.c_str(), name.c_str());
  // Without a federation executive nothing confirms the join, and a MOM set up only at a confirmation would never
  // run: no member would see the MOM objects, reports or request answers the standard gives every federation.
  // It is set up at once, and announces the federate, whose Alive the others answer, as they do a confirmed join.
  postJoinMom();
  if (momMgr()) momMgr()->sendAlive();
  return QORApi::makeFederateHandle(number | (myConnectMgr->fedExHandle() << 16));
}

void DtSimpleFederateMgr::resignFederationExecution(QORApi::ResignAction action) {
  try {
    DtFederateMgr::resignFederationExecution(action);
  } catch (...) {
    // A refused resignation keeps the number; one that failed on the way has still resigned.
    if (!isJoined()) releaseLocalNumber();
    throw;
  }
  releaseLocalNumber();
}

void DtSimpleFederateMgr::registerFederationSynchronizationPoint(char const*, QORApi::VariableLengthData const&) {
  refuse("registerFederationSynchronizationPoint", true);
}
void DtSimpleFederateMgr::registerFederationSynchronizationPoint(char const*, QORApi::VariableLengthData const&,
                                                                 DtFederateHandleSet const&) {
  refuse("registerFederationSynchronizationPoint", true);
}
void DtSimpleFederateMgr::synchronizationPointAchieved(char const*, bool) {
  refuse("synchronizationPointAcheived", false);
}
void DtSimpleFederateMgr::requestFederationSave(char const*, QORApi::LogicalTime const*) {
  refuse("requestFederationSave", false);
}
void DtSimpleFederateMgr::queryFederationSaveStatus() { refuse("queryFederationSaveStatus", true); }
void DtSimpleFederateMgr::queryFederationRestoreStatus() { refuse("queryFederationRestoreStatus", false); }
void DtSimpleFederateMgr::abortFederationSave() { refuse("abortFederationSave", false); }
void DtSimpleFederateMgr::abortFederationRestore() { refuse("abortFederationRestore", false); }
void DtSimpleFederateMgr::federateSaveBegun() { refuse("federateSaveBegun", false); }
void DtSimpleFederateMgr::federateSaveComplete() { refuse("federateSaveComplete", false); }
void DtSimpleFederateMgr::federateSaveNotComplete() { refuse("federateSaveNotComplete", false); }
void DtSimpleFederateMgr::requestFederationRestore(char const*) { refuse("requestFederationRestore", false); }
void DtSimpleFederateMgr::federateRestoreComplete() { refuse("federateRestoreComplete", false); }
void DtSimpleFederateMgr::federateRestoreNotComplete() { refuse("federateRestoreNotComplete", false); }
