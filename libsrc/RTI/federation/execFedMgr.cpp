#include "execFedMgr.h"

#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <QOR/rtisupport/popupHelper.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/wix/fomSorter.h>
#include <RTI/Exception.h>
#include <RTI/LogicalTimeFactory.h>
#include <RTI/NullFederateAmbassador.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>

#include "DtToWString.h"
#include "connectMgr.h"
#include "createRequestTail.h"
#include "destroyRequestTail.h"
#include "fedTimeFactory.h"
#include "fileDistributor.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "hlaVersion.h"
#include "lrcGeneration.h"
#include "momManager.h"
#include "parsedFomCache.h"
#include "ridFileTester.h"
#include "rtiMsgs.h"
#include "rtiTemplateMsg.h"
#include "testManager.h"
#include "virERASupport.h"

using QORRti::DtString;

namespace {

char const* const theMimName = "HLAstandardMIM.xml";
// Codes of the join confirmation.
enum JoinConfirm : unsigned int {
  ConfirmJoined = 0,
  ConfirmNoTimeFactory = 1,
  ConfirmFomFailed = 2,
  ConfirmNoResponse = 3,
  ConfirmConnectionFailed = 5
};

QORRti::DtInetAddr const& anyAddr() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

DtString baseName(DtString const& name) { return QORRti::DtFilename::stripPath(QORRti::DtFilename(name.c_str())); }

// The pop-up the assistant client installs writes the line on the stream itself, once.
void popup(DtString const& text, QORRti::DtOutputStream& stream, DtString const& detail = DtString()) {
  DtPopupHelper::popupAssistantMessage(text, stream, detail);
}

}  // namespace

// ---- construction --------------------------------------------------------------------------------------------

template <class Msg, void (DtDorAzadFederateMgr::*Handler)(Msg const&)>
void DtDorAzadFederateMgr::trampoline(DtRtiMsg const& message, void* self) {
  (static_cast<DtDorAzadFederateMgr*>(self)->*Handler)(static_cast<Msg const&>(message));
}

template <class Msg, void (DtDorAzadFederateMgr::*Handler)(Msg const&)>
void DtDorAzadFederateMgr::addHandler(DtRtiMsgKind kind) {
  myConnectMgr->addMsgCallback(kind, &trampoline<Msg, Handler>, this, false);
}

template <class Msg, void (DtDorAzadFederateMgr::*Handler)(Msg const&)>
void DtDorAzadFederateMgr::removeHandler(DtRtiMsgKind kind) {
  myConnectMgr->removeMsgCallback(kind, &trampoline<Msg, Handler>, this, false);
}

#define DT_EXEC_HANDLER(Msg, Member) Msg, &DtDorAzadFederateMgr::Member

DtFederateMgr* DtDorAzadFederateMgr::create(DtRIDParameters* params, DtAmbassadorFace* implementor,
                                            DtConnectionMgr* connectMgr, std::shared_ptr<DtStewardLrcClient> client) {
  return new DtDorAzadFederateMgr(params, implementor, connectMgr, std::move(client));
}

DtDorAzadFederateMgr::DtDorAzadFederateMgr(DtRIDParameters* params, DtAmbassadorFace* implementor,
                                           DtConnectionMgr* connectMgr, std::shared_ptr<DtStewardLrcClient> client)
    : DtFederateMgr(params, implementor, connectMgr, std::move(client)) {
  fullFedFileDistribution = myParams && myParams->fullFedFileDistribution();
  DtGetLocalHostName(localHostName);
}

DtDorAzadFederateMgr::~DtDorAzadFederateMgr() {
  settleUnconfirmedSave(false);
  if (!myConnectMgr) return;
  removeJoinHandlers();
  removeSaveRestoreHandlers();
  if (distributing())
    removeHandler<DT_EXEC_HANDLER(DtFomModuleRequestMsg, processFomModuleFileRequestMsg)>(DtFomModuleRequestMsgKind);
#if defined(QOR_LRC_1516E)
  removeHandler<DT_EXEC_HANDLER(DtReportFederationsMsg, processReportFederationsMsg)>(DtReportFederationsMsgKind);
#endif
  // The distributors unregister from the connection manager as they go.
  joinDistributor = nullptr;
  distributors.clear();
}

bool DtDorAzadFederateMgr::distributing() const { return myParams && myParams->distributeFedFile() != 0; }
bool DtDorAzadFederateMgr::merging() const { return myParams && myParams->fomModuleMerging() != 0; }

void DtDorAzadFederateMgr::init() {
  DtFederateMgr::init();
  if (!myConnectMgr) return;
  if (distributing())
    addHandler<DT_EXEC_HANDLER(DtFomModuleRequestMsg, processFomModuleFileRequestMsg)>(DtFomModuleRequestMsgKind);
#if defined(QOR_LRC_1516E)
  // The 1516-2000 and HLA 1.3 APIs list no federation executions: those builds take no report.
  addHandler<DT_EXEC_HANDLER(DtReportFederationsMsg, processReportFederationsMsg)>(DtReportFederationsMsgKind);
#endif
}

void DtDorAzadFederateMgr::applyRidParameters() {
  if (myParams && myConnectMgr && static_cast<int>(myParams->ridConsistencyChecking()) > 0) {
    int const level = myParams->smartForwardingLevel();
    initRidTester();
    if (myParams->smartForwardingLevel() != level)
      myConnectMgr->enableSmartForwarding(myParams->smartForwardingLevel() != 0,
                                          myParams->internalMsgSmartForwardingWhenUsingDorazad() != 0,
                                          myParams->maxNumFederates());
  }
  DtFederateMgr::applyRidParameters();
}

void DtDorAzadFederateMgr::initRidTester() {
  DtRidFileTester tester(myConnectMgr, myParams);
  tester.sendRequestForTesting(myConnectMgr->connectionId());
  // Each turn of the wait ticks this manager too (its chores: heartbeat, the assistant's ticked message), not
  // only the connection. The step reports no work, so the wait keeps its deadline.
  waitForAnswer([&tester] { return tester.receivedResponse(); }, 2.0 * myParams->responseInterval(), false, [this] {
    tick();
    return false;
  });
}

// ---- FOM modules -----------------------------------------------------------------------------------------------

bool DtDorAzadFederateMgr::findFedFileNameFromMapping(DtString const& federationName,
                                                      std::vector<DtString> const& requested,
                                                      std::vector<DtString>& result) const {
  auto mapped = fomModuleNameMap.find(federationName);
  if (mapped == fomModuleNameMap.end()) return false;
  std::size_t found = 0;
  for (DtString const& name : requested) {
    // Names come from the wire: only their base name is compared, so nothing but a file this federate named
    // itself can be served.
    DtString const wanted = baseName(name);
    for (DtString const& full : mapped->second) {
      if (baseName(full) != wanted) continue;
      result.push_back(full);
      ++found;
      break;
    }
  }
  return found == requested.size();
}

namespace {
// An exception's text without its class name: what() leads with the name and two blanks.
std::wstring messageOf(QORApi::Exception const& e) {
  std::wstring const text = e.what();
  std::size_t const at = text.find(L"  ");
  return at == std::wstring::npos ? text : text.substr(at + 2);
}
}  // namespace

void DtDorAzadFederateMgr::appendFomModule(std::vector<DtString>& list, DtString const& module) {
  list.push_back(baseName(module));
}

void DtDorAzadFederateMgr::appendFomModules(std::vector<DtString>& list, std::vector<DtString> const& modules) {
  for (DtString const& module : modules) appendFomModule(list, module);
}

void DtDorAzadFederateMgr::testReadFomModules(std::vector<DtString> const& modules, DtString const& federationName,
                                              bool mim) {
  for (DtString const& module : modules) {
    // The standard MIM is carried by the library, which reads its own copy: the file beside the programs is not
    // installed there, and test-reading it would refuse every create of an installed federate as a MIM that
    // cannot be opened.
    if (mim && baseName(module) == theMimName) continue;
    // An empty name opens no file; left to the name mappings it would read the federation's FED file instead.
    if (module.isEmpty()) {
      DtString const text = "Failed to open FDD file: " + module;
      popup(text, QORRti::DtWarn);
      if (mim) throw QORApiGen::CouldNotOpenMIM(QORRti::DtToWString(text));
      throw QORApi::CouldNotOpenFDD(QORRti::DtToWString(text));
    }
    // A module that is there but may not be read is told apart from one that is missing.
    bool readable = true, exists = false;
    if (FILE* file = DtVirERASupport::openFedFile(module.c_str(), false, &readable, &exists)) {
      std::fclose(file);
    } else if (exists && !readable) {
      DtString const text =
          mim ? "Failed to open FDD file: " + module : "Error reading FDD File, no Read Permissions: " + module + ".";
      popup(text, QORRti::DtWarn);
      if (mim) throw QORApiGen::CouldNotOpenMIM(QORRti::DtToWString(text));
      throw QORApi::ErrorReadingFDD(QORRti::DtToWString(text));
    }
    try {
      myFomCache->testReadFedFile(module, federationName, mim);
    } catch (QORApi::CouldNotOpenFDD const& e) {
      if (mim) throw QORApiGen::CouldNotOpenMIM(messageOf(e));
      throw;
    } catch (QORApi::ErrorReadingFDD const& e) {
      if (mim) throw QORApiGen::ErrorReadingMIM(messageOf(e));
      throw;
    }
  }
}

void DtDorAzadFederateMgr::getCrcsOfFoms(std::vector<unsigned int>& crcs, std::vector<DtString> const& names) {
  for (DtString const& name : names) {
    DtFomClassMgr const* parsed = myFomCache->parsedFom(baseName(name));
    if (parsed && parsed->fomFileCrc() != 0) {
      crcs.push_back(static_cast<unsigned int>(parsed->fomFileCrc()));
      continue;
    }
    QORRti::DtWarn << "DtDorAzadFederateMgr::getCrcsOfFoms had an error where a testReadFom() did not occur for "
                   << name << "\n";
    crcs.push_back(0);
  }
}

bool DtDorAzadFederateMgr::isFomAvailable(DtString const& requested) {
  // The names come from the dorazad's answers: a directory part from the wire is never opened.
  DtString const name = baseName(requested);
  if (availableFomFiles.count(name) || myFomCache->parsedFom(name)) return true;
  FILE* file = DtVirERASupport::openFedFile(
      name == theMimName ? DtVirERASupport::getStandardMimPath().c_str() : name.c_str(), false, nullptr, nullptr);
  if (!file) return false;
  char* data = nullptr;
  unsigned int size = 0;
  if (!DtReadFile(file, &data, &size)) {
    std::fclose(file);
    return false;
  }
  unsigned int const blocks = (size + DtFileDistributor::theBlockSize - 1) / DtFileDistributor::theBlockSize;
  availableFomFiles[name] = std::make_unique<DtFileInformation>(name, blocks, file, data, true, size, true);
  return true;
}

void DtDorAzadFederateMgr::populateWithUnknownFoms(std::vector<DtString>& out, std::vector<DtString> const& names) {
  for (DtString const& name : names)
    if (!isFomAvailable(name)) out.push_back(baseName(name));
}

DtSynchronousFileDistributor* DtDorAzadFederateMgr::distributor(DtString const& federationName) {
  auto& slot = distributors[federationName];
  if (!slot) {
    slot = std::make_unique<DtSynchronousFileDistributor>(0, federationName, myConnectMgr);
    moduleRequestsPending.emplace(federationName, false);
  }
  return slot.get();
}

bool DtDorAzadFederateMgr::moduleRequestPending(DtString const& federationName) {
  return moduleRequestsPending.emplace(federationName, false).first->second;
}

bool DtDorAzadFederateMgr::serveModuleRequests(DtString const& federationName) {
  if (!moduleRequestPending(federationName)) return false;
  // Sending ticks the connection: a request that arrives meanwhile is kept for the next round.
  std::vector<DtString> requested;
  requested.swap(requestedModules);
  moduleRequestsPending[federationName] = false;
  std::vector<DtString> files;
  // A request from the wire for a file this federate did not name is bad input: refused, and said, where sending
  // only the names found would leave the dorazad waiting for the others with no word why.
  if (!findFedFileNameFromMapping(federationName, requested, files))
    QORRti::DtWarn << "QOR RTI: the dorazad asked for a FOM module this federate did not name.\n";
  if (!files.empty()) distributor(federationName)->sendFedFile(files);
  return true;
}

void DtDorAzadFederateMgr::processFomModuleFileRequestMsg(DtFomModuleRequestMsg const& message) {
  if (!distributing() || message.destinationID() != myConnectMgr->connectionId()) return;
  moduleRequestsPending[message.fullFedExName()] = true;
  std::vector<DtString> names;
  message.getFomModuleNames(names);
  for (DtString const& name : names) requestedModules.push_back(baseName(name));
}

// The create, the join and a module request carry the federation name, and a module request each module's file
// name, in fields of one byte: a longer name could never be created, joined or asked for, so the service is
// refused before anything is sent.
void DtDorAzadFederateMgr::checkModuleNamesTravel(DtString const& federation,
                                                  std::vector<DtString> const& modules) const {
  int const longest = 254;
  DtString text;
  if (federation.length() > longest) {
    text = "QOR RTI: the federation name " + federation + " has " + DtString(federation.length()) +
           " characters; a federation name has at most 254.";
  } else if (distributing()) {
    for (DtString const& module : modules) {
      if (baseName(module).length() <= longest) continue;
      text = "QOR RTI: the FOM module file name " + baseName(module) +
             " is longer than the 254 bytes a FOM module request carries.";
      break;
    }
  }
  if (text.isEmpty()) return;
  popup(text, QORRti::DtWarn);
  throw QORApi::RTIinternalError(QORRti::DtToWString(text));
}

// ---- create, destroy, list -------------------------------------------------------------------------------------

void DtDorAzadFederateMgr::createFederationExecution(char const* name, char const* timeName,
                                                     std::vector<DtString> const& modules, char const* mimModule) {
  if (!name) {
    DtString const text("Passed NULL executionName string to createFederationExecution");
    popup(text, QORRti::DtWarn);
    throw QORApi::RTIinternalError(QORRti::DtToWString(text));
  }
  DtString const federation(name);
  // A federation without a name could be created and joined, but no resign or destroy would find it again: it
  // would stay for the dorazad's life.
  if (federation.isEmpty()) {
    DtString const text(theEmptyFederationNameText);
    popup(text, QORRti::DtWarn);
    throw QORApi::RTIinternalError(QORRti::DtToWString(text));
  }
  DtString const time(timeName ? timeName : "");
  // The exceptions name the federation, as the dorazad-less manager's do: an empty text leaves the user guessing
  // which name was refused (asked for by issue 99; the dorazad's refusals themselves carry no text).
  if (!myFedExName.isEmpty() && myFedExName == federation)
    throw QORApi::FederationExecutionAlreadyExists(QORRti::DtToWString(federation));
  if (modules.empty() && !merging()) throw QORApi::CouldNotOpenFDD(L"");
  checkModuleNamesTravel(federation, modules);
  if (mimModule && *mimModule) checkModuleNamesTravel(federation, {DtString(mimModule)});
  if (mySorter) mySorter->clear();
  bool const hasMim = mimModule && *mimModule;
  if ((modules.size() >= 2 || hasMim) && !(distributing() && merging())) {
    std::string text = std::string("Cannot specify ") + (modules.size() >= 2 ? "multiple FOM modules" : "MIM module") +
                       " when " + (merging() ? "RTI_distributeFedFile" : "RTI_fomModuleMerging") + "is disabled";
    throw QORApi::RTIinternalError(QORRti::DtToWString(text.c_str()));
  }
  std::vector<DtString> toSend;
  if (!modules.empty() && !modules.front().isEmpty()) {
    addFomModuleNameMapping(federation, modules.front());
    testReadFedFile(modules.front(), federation);
    appendFomModule(toSend, modules.front());
    myFomCache->addFedExNameMapping(federation, time, modules.front());
  }
#if defined(QOR_LRC_13)
  // An HLA 1.3 federation's object model is its FED file alone, as it is without the dorazad: the 1516-2010
  // MIM would make its roots HLAobjectRoot and HLAinteractionRoot. An XML module written for 1516-2010 names
  // those roots, the MIM's transportations and datatypes itself: it gets the MIM, as its 1516-2010 creator
  // would give it.
  DtFomClassMgr const* fdd = toSend.empty() ? nullptr : myFomCache->parsedFom(toSend.front());
  DtString mim = hasMim ? DtString(mimModule) : DtString();
  if (!hasMim && fdd && const_cast<DtFomClassMgr*>(fdd)->fomType() == QORRti::DtFomType1516e)
    mim = DtString(DtVirERASupport::getStandardMimPath().c_str());
#elif defined(QOR_LRC_1516)
  // A 1516-2000 FDD carries its own MOM: its federation is its own files (with the RID's modules and the MOM module
  // extension where one is named), without the 1516-2010 MIM. A 1516-2010 module, whose roots the MIM defines,
  // still gets the MIM.
  DtFomClassMgr* fdd = toSend.empty() ? nullptr : const_cast<DtFomClassMgr*>(myFomCache->parsedFom(toSend.front()));
  bool const ownMom = fdd && fdd->fomType() == QORRti::DtFomType1516;
  DtString const mim =
      hasMim || ownMom ? DtString(hasMim ? mimModule : "") : DtString(DtVirERASupport::getStandardMimPath().c_str());
#else
  DtString const mim = hasMim ? DtString(mimModule) : DtString(DtVirERASupport::getStandardMimPath().c_str());
#endif
  if (!mim.isEmpty()) {
    testReadFomModules({mim}, federation, true);
    addFomModuleNameMapping(federation, mim);
  }
  DtString const mimFile = mim.isEmpty() ? DtString() : baseName(mim);
  myFomCache->setMimName(mimFile);
  if (modules.size() > 1) {
    std::vector<DtString> others;
    for (std::size_t i = 1; i < modules.size(); ++i)
      if (!modules[i].isEmpty()) others.push_back(modules[i]);
    testReadFomModules(others, federation, false);
    addFomModuleNameMapping(federation, others);
    appendFomModules(toSend, others);
  }
  if (distributing()) distributor(federation);
  if (mySorter) mySorter->getSortedFomFileNames(toSend);
  std::vector<unsigned int> crcs;
  getCrcsOfFoms(crcs, toSend);
  DtFomClassMgr const* parsedMim = myFomCache->parsedFom(mimFile);
  unsigned int const mimCrc = parsedMim ? static_cast<unsigned int>(parsedMim->fomFileCrc()) : 0;
  // The built-in standard MIM is never read here: its zero CRC would end every compliant creator's process.
  if (mimCrc == 0 && myParams->forceFullCompliance() != 0 && !mimFile.isEmpty() && mimFile != theMimName)
    QORRti::DtFatalError("DtDorAzadFederateMgr::sendCreateMsg MIM file %s has CRC of zero or was not fully read",
                         mimFile.c_str());
  addHandler<DT_EXEC_HANDLER(DtCreateResponseMsg, processCreateResponseMsg)>(DtCreateResponseMsgKind);
  createState = 4;
  // Numbered process-wide, as the destroys: ambassadors of one process may share a connection id.
  static std::atomic<unsigned int> theCreateRequests{0};
  myCreateRequest = ++theCreateRequests;
  myCreateConnection = static_cast<unsigned int>(myConnectMgr->connectionId());
  // The FOM type is the FED file's, the first module's: the reader's last type is that of whatever file it parsed
  // last, the MIM or, where this create's modules come from the cache, a module of an earlier service, and the
  // dorazad would take a 1516-2000 FDD for a 1516-2010 module and merge the 1516-2010 MIM into it.
  DtFomClassMgr const* first = toSend.empty() ? nullptr : myFomCache->parsedFom(toSend.front());
  unsigned int const fomType = first ? static_cast<unsigned int>(const_cast<DtFomClassMgr*>(first)->fomType()) : 3u;
  sendCreateMsg(federation, time, crcs, fomType, mimFile, toSend, mimCrc);
  waitForCreateResponse(federation);
}

#if defined(QOR_LRC_1516)
void DtDorAzadFederateMgr::createFederationExecution(char const* name, char const* timeName, char const* fddFile) {
  if (!name || !fddFile) {
    DtString const text =
        DtString("Passed NULL ") + (name ? "fedFileName" : "executionName") + " string to createFederationExecution";
    popup(text, QORRti::DtWarn);
    throw QORApi::RTIinternalError(QORRti::DtToWString(text));
  }
  DtFederateMgr::createFederationExecution(name, timeName, fddFile);
}
#endif

void DtDorAzadFederateMgr::sendCreateMsg(DtString const& federation, DtString const& timeName,
                                         std::vector<unsigned int> const& crcs, unsigned int fomType,
                                         DtString const& mimFile, std::vector<DtString> const& modules,
                                         unsigned int mimCrc) {
  auto* message = static_cast<DtCreateMsg*>(myConnectMgr->create(DtCreateMsgKind));
  if (!message) return;
  message->set(myConnectMgr->connectionId(), mimCrc, federation, crcs, fomType, modules, mimFile, timeName);
  DtCreateRequestTail::append(*message, myCreateConnection, myCreateRequest);
  myConnectMgr->sendAndDelete(message, myConnectMgr->internalTransportType(), anyAddr());
}

void DtDorAzadFederateMgr::waitForCreateResponse(DtString const& federation) {
  try {
    if (QORRti::DtNotifyLevel > 2) {
      if (distributing()) QORRti::DtVerbose << "Waiting for create FOM Module Requests\n";
      if (createState == 4) QORRti::DtVerbose << "Waiting for create response\n";
    }
    DtSynchronousFileDistributor* distributed = distributing() ? distributor(federation) : nullptr;
    // Serving the dorazad's module requests, and requests still being served, count as progress.
    waitForAnswer([this] { return createState != 4; }, 2.0 * myParams->responseInterval(), true,
                  [&] {
                    if (!distributed) return false;
                    if (moduleRequestPending(federation)) {
                      distributed->tick();
                      serveModuleRequests(federation);
                      return true;
                    }
                    return distributed->requestsPending();
                  });
  } catch (...) {
    removeHandler<DT_EXEC_HANDLER(DtCreateResponseMsg, processCreateResponseMsg)>(DtCreateResponseMsgKind);
    throw;
  }
  removeHandler<DT_EXEC_HANDLER(DtCreateResponseMsg, processCreateResponseMsg)>(DtCreateResponseMsgKind);
  int const state = createState;
  switch (state) {
    case 0:
      return;
    case 1:
      // Named, as above (issue 99).
      throw QORApi::FederationExecutionAlreadyExists(QORRti::DtToWString(federation));
    case 2:
    case 6:
      popup("Fedex failed to read FOM", QORRti::DtWarn, createErrorText);
      throw QORApi::ErrorReadingFDD(QORRti::DtToWString(createErrorText));
    case 5:
      popup("Fedex failed to merge FOM", QORRti::DtWarn, createErrorText);
      throw QORApiGen::InconsistentFDD(QORRti::DtToWString(createErrorText));
    case 7: {
      DtString const text(
          "Could not create federation because maximum number of federations created.  Try restarting dorazad.");
      popup(text, QORRti::DtWarn, createErrorText);
      throw QORApi::RTIinternalError(QORRti::DtToWString(text));
    }
    case 3: {
      DtString const text = "Could not create federation " + federation + ":  Could not create time factory.";
      popup(text, QORRti::DtInfo);
      throw QORApi::CouldNotCreateLogicalTimeFactory(QORRti::DtToWString(text));
    }
    default: {
      DtString const text = "Could not create federation " + federation + ":  no response from dorazad.";
      popup(text, QORRti::DtInfo);
      throw QORApi::RTIinternalError(QORRti::DtToWString(text));
    }
  }
}

void DtDorAzadFederateMgr::processCreateResponseMsg(DtCreateResponseMsg const& message) {
  if (message.destinationID() != myConnectMgr->connectionId()) return;
  // Matched by the connection alone, the late answer of a create that timed out would be taken for this one's
  // (createRequestTail.h): an answer that names its request is this create's only when it names this one.
  DtDestroyRequestTail::Tail tail;
  if (DtCreateRequestTail::read(message, tail) &&
      (tail.connection != myCreateConnection || tail.request != myCreateRequest))
    return;
  createErrorText = message.errorString();
  createState = static_cast<int>(message.responseFlag());
}

// The request carries its connection and number, by which the dorazad's answer is matched to it.
void DtDorAzadFederateMgr::sendDestroyMsg(DtString const& federation) {
  auto* message = static_cast<DtDestroyMsg*>(myConnectMgr->create(DtDestroyMsgKind));
  if (!message) return;
  message->set(federation);
  DtDestroyRequestTail::append(*message, DtDestroyRequestTail::theRequestAt,
                               {myDestroyConnection, myDestroyRequest, federation});
  myConnectMgr->sendAndDelete(message, myConnectMgr->internalTransportType(), anyAddr());
}

void DtDorAzadFederateMgr::destroyFederationExecution(char const* name) {
  DtString const federation(name ? name : "");
  // Numbered process-wide: ambassadors of one process may share a connection id.
  static std::atomic<unsigned int> theDestroyRequests{0};
  destroyState = 3;
  destroyName = federation;
  myDestroyRequest = ++theDestroyRequests;
  myDestroyConnection = static_cast<unsigned int>(myConnectMgr->connectionId());
  addHandler<DT_EXEC_HANDLER(DtDestroyResponseMsg, processDestroyResponseMsg)>(DtDestroyResponseMsgKind);
  try {
    sendDestroyMsg(federation);
    waitForAnswer([this] { return destroyState != 3; }, myParams->responseInterval(), false);
  } catch (...) {
    removeHandler<DT_EXEC_HANDLER(DtDestroyResponseMsg, processDestroyResponseMsg)>(DtDestroyResponseMsgKind);
    throw;
  }
  removeHandler<DT_EXEC_HANDLER(DtDestroyResponseMsg, processDestroyResponseMsg)>(DtDestroyResponseMsgKind);
  int const state = destroyState;
  if (state == 0) return;
  // Named, though the dorazad's refusals have no text: a user who mistyped the name sees which one was asked for
  // (as without the dorazad), where an empty text sent them to the dorazad's log (issues 87 and 99).
  if (state == 1) throw QORApi::FederationExecutionDoesNotExist(QORRti::DtToWString(federation));
  if (state == 2) throw QORApi::FederatesCurrentlyJoined(QORRti::DtToWString(federation));
  DtString const text = "Could not destroy federation " + federation + ":  no response from dorazad.";
  popup(text, QORRti::DtInfo);
  throw QORApi::RTIinternalError(QORRti::DtToWString(text));
}

void DtDorAzadFederateMgr::processDestroyResponseMsg(DtDestroyResponseMsg const& message) {
  // An answer that names its request is this federate's only when it names this one; only a dorazad that
  // numbers no answers is matched by the name alone. By the name alone, two destroys of one name in flight take
  // each other's answers: the one refused because the federation was gone returns as if it had destroyed it, and
  // one that came after the last resign reports the federates still joined at the other's request.
  DtDestroyRequestTail::Tail tail;
  bool const numbered =
      DtDestroyRequestTail::read(message, DtDestroyRequestTail::theAnswerAt, tail, message.fullFedExName());
  if (DtDestroyRequestTail::fullName(tail, message.fullFedExName()) != destroyName) return;
  if (numbered && (tail.connection != myDestroyConnection || tail.request != myDestroyRequest)) return;
  destroyState = static_cast<int>(message.responseFlag());
}

void DtDorAzadFederateMgr::listFederationExecutions() {
  auto* message = static_cast<DtListFederationsMsg*>(myConnectMgr->create(DtListFederationsMsgKind));
  if (!message) return;
  message->setDestinationID(myConnectMgr->connectionId());
  myConnectMgr->sendStampedAndDelete(message, myConnectMgr->internalTransportType(), anyAddr());
}

#if defined(QOR_ENGINE_VALUES_1516E)
void DtDorAzadFederateMgr::processReportFederationsMsg(DtReportFederationsMsg const& message) {
  if (message.destinationID() != myConnectMgr->connectionId()) return;
  std::vector<DtString> names, times;
  message.getFederationNames(names);
  message.getTimeImplementationNames(times);
  QORApi::FederationExecutionInformationVector list;
  for (std::size_t i = 0; i < names.size() && i < times.size(); ++i)
    list.push_back(
        QORApi::FederationExecutionInformation(QORRti::DtToWString(names[i]), QORRti::DtToWString(times[i])));
  QORApi::FederateAmbassador* ambassador = myConnectMgr->fedAmb();
  if (ambassador) ambassador->reportFederationExecutions(list);
}
#endif

// ---- join --------------------------------------------------------------------------------------------------------

// The reserved fields travel as 0 whatever the caller passes: the message writes them so.
void DtDorAzadFederateMgr::sendJoinMsg(unsigned long sourceId, unsigned short requestId, char const* federateType,
                                       char const* federationName, char const* federateName,
                                       std::vector<DtString> const& modules, unsigned int /*reserved*/,
                                       std::vector<unsigned int> const& crcs) {
  joinResponse.reset();
  myEarlierJoiners.clear();
  myJoinResponseArrived = false;
  auto* message = static_cast<DtJoinMsg*>(myConnectMgr->create(DtJoinMsgKind));
  if (!message) return;
  message->set(sourceId, requestId, federateType ? federateType : "", federationName, federateName ? federateName : "",
               localHostName, modules, DtHlaVersion, myClient ? myClient->componentId() : -1, crcs);
  QORRti::DtInetAddr const address = myParams->udpNetworkInterfaceAddr();
  if (!address.isAnyAddr()) message->setIpAddress(address);
  myConnectMgr->sendAndDelete(message, myConnectMgr->internalTransportType(), anyAddr());
}

void DtDorAzadFederateMgr::sendJoinConfirmMsg(unsigned long sourceId, unsigned int code) {
  auto* message = static_cast<DtJoinConfirmMsg*>(myConnectMgr->create(DtJoinConfirmMsgKind));
  if (!message) return;
  message->set(sourceId, code);
  myConnectMgr->sendStampedAndDelete(message, myConnectMgr->internalTransportType(), anyAddr());
}

void DtDorAzadFederateMgr::removeJoinHandlers() {
  removeHandler<DT_EXEC_HANDLER(DtJoinResponseMsg, processJoinResponseMsg)>(DtJoinResponseMsgKind);
  removeHandler<DT_EXEC_HANDLER(DtDesignatedFederateMsg, processDesignatedFederateMsg)>(DtDesignatedFederateMsgKind);
  if (myNewFomClassesHandlerAdded)
    removeHandler<DT_EXEC_HANDLER(DtNewFomClassesMsg, processNewFomClassesMsg)>(DtNewFomClassesMsgKind);
  myNewFomClassesHandlerAdded = false;
  myJoinHandlersAdded = false;
  removeSyncPointHandler();
}

QORApi::FederateHandle DtDorAzadFederateMgr::joinFederationExecution(char const* federateName, char const* federateType,
                                                                     char const* federationName,
                                                                     std::vector<DtString> const& modules) {
  DtString const federation(federationName ? federationName : "");
  checkModuleNamesTravel(federation, modules);
  if (mySorter) mySorter->clear();
  joinConfirmCode = ConfirmJoined;
  ++joinRequestId;
  removeJoinHandlers();
  // Class additions held by an earlier join that failed belong to that attempt.
  pendingNewFomClasses.clear();
  addHandler<DT_EXEC_HANDLER(DtJoinResponseMsg, processJoinResponseMsg)>(DtJoinResponseMsgKind);
  myJoinHandlersAdded = true;
  if (distributing() && merging()) {
    addHandler<DT_EXEC_HANDLER(DtNewFomClassesMsg, processNewFomClassesMsg)>(DtNewFomClassesMsgKind);
    myNewFomClassesHandlerAdded = true;
  }
  std::vector<DtString> names;
  try {
    if (!modules.empty()) {
      testReadFomModules(modules, federation, false);
      addFomModuleNameMapping(federation, modules);
      appendFomModules(names, modules);
#if !defined(QOR_LRC_13)
      // FED files name no dependencies and have no module data to report: the HLA 1.3 join sends them as listed.
      myFomCache->addJoinFomModuleNames(names);
      if (mySorter) mySorter->getSortedFomFileNames(names);
#endif
    }
  } catch (...) {
    removeJoinHandlers();
    throw;
  }
  joinDistributor = distributing() ? distributor(federation) : nullptr;
  myFedName = federateName ? federateName : "";
  std::vector<unsigned int> crcs;
  getCrcsOfFoms(crcs, names);
  // The answer of an earlier join must not count as this one's: a stale "still being created" would turn any
  // later refusal into a time-out.
  joinResponse.reset();
  myJoinResponseArrived = false;
  bool retried = false;
  QORRti::DtClock clock;
  double const deadline = clock.absRealTime() + myParams->responseInterval();
  do {
    if (joinResponse && joinResponse->errorValue() == DtJoinResponseMsg::JoinStillCreating) {
      retried = true;
      QORRti::DtSleep(0.5);
    }
    sendJoinMsg(myConnectMgr->connectionId(), joinRequestId, federateType, federation.c_str(), myFedName.c_str(), names,
                0, crcs);
    waitForJoinResponse(federation, names);
  } while (joinResponse && joinResponse->errorValue() == DtJoinResponseMsg::JoinStillCreating &&
           clock.absRealTime() < deadline);
  if (!joinResponse || joinResponse->errorValue() != DtJoinResponseMsg::JoinOk) {
    try {
      handleFailedJoinResponse(retried);
    } catch (QORApi::FederationExecutionDoesNotExist const&) {
      // The federate is told which federation it asked for, as without the dorazad: a mistyped name is seen at once
      // (issue 87).
      throw QORApi::FederationExecutionDoesNotExist(QORRti::DtToWString(federation));
    }
  }

  DtString const joinedName = joinResponse->federateName();
  myFederateHandle = joinResponse->federateHandleToUse() & 0xFFFFu;
  myFedExHandle = joinResponse->fedexHandleToUse() & 0xFFFFu;
  // The dorazad decides both whether this federate may test at all and whether testing is on right now: a federate
  // joining after the assistant turned testing off starts with it off.
  if (myParams) myParams->setEnableNetworkTesting(joinResponse->allowNetworkTest());
  myNetworkTestingEnabled = joinResponse->networkTestEnabled();
  if (joinDistributor) {
    joinDistributor->setFedHandle(static_cast<unsigned int>(myFederateHandle));
    joinDistributor->setFedexHandle(static_cast<unsigned int>(myFedExHandle));
  }
  initializeTimeFactory();
  initializeFOM(federation);
  // Held while the federation was not known yet: only those of the federation joined count.
  for (auto& pending : pendingNewFomClasses)
    if (pending->isForExec(federation, static_cast<int>(myFedExHandle))) processNewFomClasses(*pending);
  pendingNewFomClasses.clear();
  postJoinInit(federateType, federation.c_str(), joinedName.c_str());
  postJoinConfirmInit();
  return QORApi::makeFederateHandle(myFederateHandle | (myConnectMgr->fedExHandle() << 16));
}

void DtDorAzadFederateMgr::postJoinInit(char const* federateType, char const* federationName,
                                        char const* federateName) {
  try {
    DtFederateMgr::postJoinInit(federateType, federationName, federateName);
  } catch (QORApi::RTIinternalError const&) {
    // The federation's connections could not be made (no multicast route, say): unconfirmed, the dorazad would
    // keep the place it gave for good; it frees it, and the federate hears why.
    handleFailedJoin(myConnectMgr->connectionId(), ConfirmConnectionFailed);
    myFedExName = DtString();  // not joined
    throw;
  }
  joinConfirmCode = ConfirmJoined;
  sendJoinConfirmMsg(myConnectMgr->connectionId(), static_cast<unsigned int>(joinConfirmCode));
  if (testMgr()) testMgr()->sendStatusMessages();
  addHandler<DT_EXEC_HANDLER(DtDesignatedFederateMsg, processDesignatedFederateMsg)>(DtDesignatedFederateMsgKind);
  addSyncPointHandler();
  addSaveRestoreHandlers();
}

void DtDorAzadFederateMgr::postJoinConfirmInit() {
  if (momMgr()) momMgr()->postJoinConfirmInit();
}

void DtDorAzadFederateMgr::waitForJoinResponse(DtString const& federation, std::vector<DtString> const& modules) {
  double const interval = myParams->responseInterval();
  try {
    DtSynchronousFileDistributor* distributed = distributing() ? distributor(federation) : nullptr;
    auto const arrived = [this] { return myJoinResponseArrived.load(); };
    bool filesSent = false;
    if (distributed) {
      QORRti::DtDebug << "Waiting for join Module Requests\n";
      waitForAnswer(arrived, interval, false, [&] {
        distributed->tick();
        if (!moduleRequestPending(federation)) return false;
        serveModuleRequests(federation);
        filesSent = true;
        return true;
      });
    }
    if (!myJoinResponseArrived && QORRti::DtNotifyLevel > 2) QORRti::DtVerbose << "Waiting for join response\n";
    // With join modules named in the settings the dorazad may still ask for them after its answer: the wait goes on
    // until it has asked, or until an idle time-out.
    bool const awaitRequest = distributed && !myParams->joinFomModules().empty();
    waitForAnswer(
        [&] {
          if (!myJoinResponseArrived) return false;
          return !awaitRequest || moduleRequestPending(federation) || filesSent;
        },
        interval, true, [&] { return distributed && distributed->tick(); });
    if (distributed) {
      serveModuleRequests(federation);
      if (!myParams->preferLocalFomModules()) distributed->removeFiles(modules);
    }
  } catch (...) {
    // What failed decides the message; the known FOM failures pass on as they are, any other is an internal
    // error.
    char const* message =
        "The RTI could not complete the join. Perhaps a failure to process the .fdd/.xml (or .fed) "
        "file.";
    char const* detail =
        "This error occurred during Join in the function DtDorAzadFederateMgr::waitForJoinResponse. This error will "
        "cause the RTI to throw an exception. ";
    bool known = true;
    try {
      throw;
    } catch (QORApi::ErrorReadingFDD const&) {
#if defined(QOR_LRC_13)
      message = "The RTI could not read the .fed (or .xml) file.";
      detail =
          "This error may be caused by a corrupted file. The error occurred during Join in the function "
          "DtDorAzadFederateMgr::waitForJoinResponse. This error will cause the RTI to throw an exception. ";
#else
      message = "The RTI could not process the .fdd/.xml (or .fed) file during join.";
#endif
    } catch (QORApi::CouldNotOpenFDD const&) {
#if defined(QOR_LRC_13)
      message = "The RTI could not open the .fed (or .xml) file.";
#else
      message = "The RTI could not open the .fed (or .xml) file during join.";
#endif
    } catch (...) {
      known = false;
    }
#if defined(QOR_LRC_13)
    handleFailedJoin(myConnectMgr->connectionId(), ConfirmFomFailed);
    popup(message, QORRti::DtWarn, detail);
#else
    popup(message, QORRti::DtWarn, detail);
    handleFailedJoin(myConnectMgr->connectionId(), ConfirmFomFailed);
#endif
    if (known) throw;
#if defined(QOR_LRC_13)
    throw QORApi::RTIinternalError(L"Join failed to process FED");
#else
    throw QORApi::RTIinternalError(L"Join failed to process FDD");
#endif
  }
}

void DtDorAzadFederateMgr::processJoinResponseMsg(DtJoinResponseMsg const& message) {
  bool const mine = message.destinationID() == myConnectMgr->connectionId() && message.requestID() == joinRequestId;
  if (!mine) {
    // A refused or unnamed answer makes no member: entered, it would map handle 0 and the empty name to each other.
    if (message.errorValue() != DtJoinResponseMsg::JoinOk || message.federateName().isEmpty()) return;
    if (!myJoinResponseArrived) {
      // Bounded: kept only while one join waits, and emptied when it starts.
      if (myEarlierJoiners.size() < 65536)
        myEarlierJoiners.push_back({message.fedexHandleToUse(), message.federateHandleToUse(), message.federateName()});
      return;
    }
    unsigned long const fedEx = joinResponse ? joinResponse->fedexHandleToUse() : myFedExHandle;
    if (message.fedexHandleToUse() == fedEx) {
      federateHandleByName[message.federateName()] = message.federateHandleToUse();
      federateNameByHandle[message.federateHandleToUse()] = message.federateName();
    }
    return;
  }
  if (message.errorValue() == DtJoinResponseMsg::JoinWarning) {
    QORRti::DtWarn << message.errorString();
    return;
  }
  // A response already taken is not replaced: the wait reads the one it was woken for.
  if (myJoinResponseArrived) return;
  if (myClient) {
    myClient->updateFederateName(message.federateName());
    myClient->sendClientInfo();
  }
  joinResponse.reset(static_cast<DtJoinResponseMsg*>(message.clone(true)));
  if (QORRti::DtNotifyLevel > 2) joinResponse->printData(nullptr);
  federateHandleByName.clear();
  federateNameByHandle.clear();
  std::map<DtString, unsigned long> known;
  message.getFederateNamesAndHandles(known);
  for (auto const& entry : known) {
    federateHandleByName[entry.first] = entry.second;
    federateNameByHandle[entry.second] = entry.first;
  }
  for (EarlierJoiner const& joiner : myEarlierJoiners) {
    if (joiner.fedEx != message.fedexHandleToUse()) continue;
    // The dorazad's list holds the current names; an earlier answer only fills what it lacks.
    if (federateHandleByName.count(joiner.name) || federateNameByHandle.count(joiner.handle)) continue;
    federateHandleByName[joiner.name] = joiner.handle;
    federateNameByHandle[joiner.handle] = joiner.name;
  }
  myEarlierJoiners.clear();
  federateHandleByName[message.federateName()] = message.federateHandleToUse();
  federateNameByHandle[message.federateHandleToUse()] = message.federateName();
  myJoinResponseArrived = true;
}

// The confirmation always names this connection, whatever id the caller holds.
void DtDorAzadFederateMgr::handleFailedJoin(unsigned long /*id*/, unsigned int code) {
  removeJoinHandlers();
  sendJoinConfirmMsg(myConnectMgr->connectionId(), code);
  myFederateHandle = 0;
  myFedExHandle = 0;
  joinDistributor = nullptr;
  QORRti::DtSleep(0.1);
}

void DtDorAzadFederateMgr::handleFailedJoinResponse(bool retried) {
  removeJoinHandlers();
  joinDistributor = nullptr;
  if (!joinResponse && !retried) {
    handleFailedJoin(myConnectMgr->connectionId(), ConfirmNoResponse);
    DtString const text("Federate could not join federation: the LRC received no response from dorazad.");
    popup(text, QORRti::DtInfo,
          DtString("This error occurred in ") + __FILE__ + " " + __PRETTY_FUNCTION__ + " at " +
              DtString(static_cast<unsigned long>(__LINE__)) + ".");
    throw QORApi::RTIinternalError(QORRti::DtToWString(text));
  }
  // A retry's own refusal is reported as what it is: only a federation still being created at the end, or no
  // answer to the retry, is the time-out of the create. Told as a time-out, a name in use or a federation that is
  // gone would be the wrong exception, one the federate cannot act on.
  unsigned int const code = !joinResponse || joinResponse->errorValue() == DtJoinResponseMsg::JoinStillCreating
                                ? static_cast<unsigned int>(DtJoinResponseMsg::JoinStillCreating)
                                : static_cast<unsigned int>(joinResponse->errorValue());
  DtString const lead("Federate could not join federation: ");
  // HLA 1.3 names no federate at the join and has no exception for a failed merge: a name in use (11) or a merge
  // refused (6) is an unrecognized answer there; so is a name in use in the 1516-2000 build.
  bool const ownCode = QORRti::DtThisLrcGeneration != QORRti::DtLrcGeneration::Hla13;
  // Only the 1516-2010 join names its federate: the 1516-2000 join leaves the name to the dorazad.
  if (code == DtJoinResponseMsg::JoinNameInUse && QORRti::DtThisLrcGeneration == QORRti::DtLrcGeneration::Hla1516e) {
    popup(lead + "The federate name \"" + myFedName + "\" is already in use.", QORRti::DtWarn,
          "The HLA Evolved Standard requires that all federates have unique names. In previous versions of HLA, "
          "the federate type field was often used to denote a federate's name. The type field is not required to "
          "be unique, but the HLA Evolved federate name field is. Please restart the federate with a different "
          "federate name.");
    throw QORApiGen::FederateNameAlreadyInUse(L"Federate name is already in use.");
  }
  if (code == DtJoinResponseMsg::JoinStillCreating) {
    DtString const text = lead + "Timed out waiting for create to complete.";
    popup(text, QORRti::DtWarn);
    throw QORApi::RTIinternalError(QORRti::DtToWString(text));
  }
  struct Refusal {
    unsigned int code;
    char const* text;
    void (*raise)();
  };
  static Refusal const refusals[] = {
    {DtJoinResponseMsg::JoinNoFederation, "FederationExecutionDoesNotExist",
     [] { throw QORApi::FederationExecutionDoesNotExist(L""); }},
    {DtJoinResponseMsg::JoinSaveInProgress, "SaveInProgress", [] { throw QORApi::SaveInProgress(L""); }},
    {DtJoinResponseMsg::JoinRestoreInProgress, "RestoreInProgress", [] { throw QORApi::RestoreInProgress(L""); }},
    {DtJoinResponseMsg::JoinBeforeDistribution, "Join before Fed file distribution complete.",
     [] { throw QORApi::RTIinternalError(L"Join before Fed. dist. complete."); }},
    {DtJoinResponseMsg::JoinTooManyFederates,
     "Maximum number of federates has been exceeded.\nIncrease maximum and restart dorazad.",
     [] {
       throw QORApi::RTIinternalError(
           L"Maximum number of federates has been exceeded. Increase maximum and restart dorazad.");
     }},
#if defined(QOR_LRC_1516)
    // The 1516-2000 join declares no InconsistentFDD.
    {DtJoinResponseMsg::JoinMergeFailed, "Error reading FOM modules.",
     [] { throw QORApi::RTIinternalError(L"Error Reading Fom Modules."); }},
#else
    {DtJoinResponseMsg::JoinMergeFailed, "Error merging FOM modules.",
     [] { throw QORApiGen::InconsistentFDD(L"Error Merging Fom Modules."); }},
#endif
  };
#if defined(QOR_LRC_1516)
  // The 1516-2000 refusals carry no detail; the dorazad reports what did not merge itself.
  bool const mergeDetail = false;
#else
  bool const mergeDetail = true;
#endif
  for (Refusal const& refusal : refusals) {
    if (refusal.code != code || (code == DtJoinResponseMsg::JoinMergeFailed && !ownCode)) continue;
    popup(lead + refusal.text, QORRti::DtWarn,
          code == DtJoinResponseMsg::JoinMergeFailed && mergeDetail ? joinResponse->errorString() : DtString());
    refusal.raise();
  }
  popup(lead + "Unknown join response error", QORRti::DtWarn);
  throw QORApi::RTIinternalError(L"Unknown join response error");
}

void DtDorAzadFederateMgr::initializeTimeFactory() {
  bool const adopted = adoptTimeFactory(joinResponse->timeImplName());
  if (!timeRefusal().empty()) {
    handleFailedJoin(myConnectMgr->connectionId(), ConfirmNoTimeFactory);
    DtString const text =
        "Federate could not join federation " + joinResponse->fullFedExName() + ": " + timeRefusal().c_str() + ".";
    popup(text, QORRti::DtWarn);
    throw QORApi::RTIinternalError(QORRti::DtToWString(text));
  }
  if (adopted || myTimeFactory) return;
  handleFailedJoin(myConnectMgr->connectionId(), ConfirmNoTimeFactory);
  popup("Could not create LogicalTimeFactory", QORRti::DtWarn);
#if defined(QOR_LRC_1516)
  // The 1516-2000 federate learns the cause from the exception itself: its time library made no factory.
  throw QORApi::CouldNotCreateLogicalTimeFactory(
      QORRti::DtToWString(DtString("Could not create LogicalTimeFactory for the time implementation \"") +
                          joinResponse->timeImplName() + "\""));
#else
  throw QORApi::CouldNotCreateLogicalTimeFactory(L"");
#endif
}

void DtDorAzadFederateMgr::failedFomSetup() {
#if defined(QOR_LRC_1516E)
  handleFailedJoin(myConnectMgr->connectionId(), ConfirmFomFailed);
#endif
  popup("The RTI could not open or process the .fed (or .xml) file during join.", QORRti::DtWarn,
        "This error occurred during Join in the function DtDorAzadFederateMgr::initializeFOM. This error will cause "
        "the RTI to throw an exception. ");
#if !defined(QOR_LRC_1516E)
  // The 1516-2000 and HLA 1.3 builds tell the user before they tell the dorazad.
  handleFailedJoin(myConnectMgr->connectionId(), ConfirmFomFailed);
#endif
#if defined(QOR_LRC_13)
  throw QORApi::RTIinternalError(L"Join failed to process FED");
#else
  throw QORApi::RTIinternalError(L"Join failed to process FDD");
#endif
}

void DtDorAzadFederateMgr::initializeFOM(DtString const& federation) {
  DtJoinResponseMsg const& response = *joinResponse;
  std::vector<DtString> listed;
  response.getFomModuleNames(listed);
  try {
    if (distributing()) {
      std::vector<DtString> names;
      DtString const mom = baseName(response.momModuleName());
      if (merging() && !mom.isEmpty()) names.push_back(mom);
      // Names from the wire are only ever used as base names.
      for (DtString const& name : listed) names.push_back(baseName(name));
      // A response naming no module leaves no first module to read: refused as a FOM failure, not a crash.
      if (names.empty()) throw QORApi::CouldNotOpenFDD(L"The join response names no FOM module.");
      std::vector<DtString> toMerge = merging() ? names : std::vector<DtString>{names.front()};
      std::vector<DtString> toPull;
      if (fullFedFileDistribution) {
        toPull = toMerge;
      } else {
        populateWithUnknownFoms(toPull, toMerge);
      }
      DtSynchronousFileDistributor* distributed = distributor(federation);
      // A module that did not arrive was warned about by the pull; the merge then fails on it as unreadable.
      if (!toPull.empty()) distributed->pullEntireFedFile(toPull, true);
      myFomCache->setMimName(mom);
      myFomCache->setCurrentFedFileName(toMerge.size() >= 2 && toMerge.front() == mom ? toMerge[1] : toMerge.front());
      QORRti::DtVerbose << "Reading Distributed Fed file(s): \n";
      myFomCache->addFedExNameMapping(federation, response.timeImplName(), toMerge.front());
      if (QORRti::DtNotifyLevel > 2)
        for (DtString const& name : toMerge) QORRti::DtVerbose << "\t" << name << "\n";
      // A merging federation's object model is the executive's, latency-test class included.
      myFomCache->setAddsTestClass(merging());
      mergeFomModules(toMerge);
      myFomCache->setAddsTestClass(false);
      std::vector<DtString> pushed;
      distributed->getPushedFomModules(pushed);
    } else {
      if (listed.size() != 1 || response.fullFedExName() != federation)
        throw QORApi::CouldNotOpenFDD(L"The join response does not name exactly one FED file of this federation.");
      std::vector<DtString> found;
      DtString name =
          findFedFileNameFromMapping(federation, {listed.front()}, found) ? found.front() : baseName(listed.front());
      QORRti::DtVerbose("Reading Fed file: %s\n", name.c_str());
      myFomCache->setCurrentFedFileName(name);
      // Without module merging no module contents are kept; the MOM reports the module by this text.
      static char const theNoContents[] = "fomModuleMerging must be enabled to get module contents";
      std::unique_ptr<char[]> contents(new char[sizeof theNoContents]);
      std::memcpy(contents.get(), theNoContents, sizeof theNoContents);
      myFomCache->addFomModule(name, contents.release());
      myFomCache->readFedFile(name, federation);
      DtFomClassMgr* read = myFomCache->fom();
      // A zero CRC is the creator's "file not read" (getCrcsOfFoms): compared, it would refuse every file that
      // matches.
      if (read && response.crcOfFedFile() != 0 && read->fomFileCrc() != response.crcOfFedFile()) {
        QORRti::DtWarn << "CRC of local file " << name
                       << " does not match the fed file used for creating federation.\n";
        if (myParams->crcCheckFedFile()) throw QORApi::RTIinternalError(L"CRC mismatch");
      }
    }
    myFom = myFomCache->takeFom();
    if (!myFom) throw QORApi::ErrorReadingFDD(L"Error merging FOM: no object model.");
    myAutomaticResignDirective = myFom->automaticResignAction();
    myFom->setDistributor(joinDistributor);
  } catch (QORApi::Exception const& e) {
#if defined(QOR_LRC_13)
    // An HLA 1.3 exception carries its reason alone: the engine's what() leads with a 1516 class name.
    DtString const what = QORRti::DtToString(messageOf(e)).c_str();
#else
    DtString const what = QORRti::DtToString(e.what()).c_str();
#endif
    DtString const detail =
        "This error occurred during Join in the function DtDorAzadFederateMgr::initializeFOM.\n" + what;
    char const* message = nullptr;
#if defined(QOR_LRC_13)
    // An HLA 1.3 federation's model is FED files: a merge that fails is a FED file that could not be read.
    if (dynamic_cast<QORApi::ErrorReadingFDD const*>(&e) || dynamic_cast<QORApiGen::InconsistentFDD const*>(&e))
      message = "The RTI could not process the .fed (or .xml) file during join.";
    else if (dynamic_cast<QORApi::CouldNotOpenFDD const*>(&e))
      message = "The RTI could not open the .fed (or .xml) file during join.";
#else
    if (dynamic_cast<QORApi::ErrorReadingFDD const*>(&e))
      message = "The RTI could not process the .fdd/.xml (or .fed) file during join.";
    else if (dynamic_cast<QORApi::CouldNotOpenFDD const*>(&e))
      message = "The RTI could not open the .fdd/.xml (or .fed) file during join.";
    else if (dynamic_cast<QORApiGen::InconsistentFDD const*>(&e))
      message = "The RTI could not merge the .fdd/.xml (or .fed) file during join.";
#endif
    if (message) {
#if defined(QOR_LRC_1516E)
      handleFailedJoin(myConnectMgr->connectionId(), ConfirmFomFailed);
#endif
      popup(message, QORRti::DtWarn, detail);
#if !defined(QOR_LRC_1516E)
      handleFailedJoin(myConnectMgr->connectionId(), ConfirmFomFailed);
#endif
      throw QORApi::RTIinternalError(QORRti::DtToWString("Join failed to process FDD\n" + what));
    }
    failedFomSetup();
  } catch (...) {
    // Not only the standard's exceptions fail the join: the dorazad must hear of every failure.
    failedFomSetup();
  }
}

void DtDorAzadFederateMgr::mergeFomModules(std::vector<DtString> const& names) {
  DtSynchronousFileDistributor* distributed = joinDistributor;
  myFomCache->mergeFomModules(names, myFomCache->mimName(), [distributed](DtString const& key) -> FILE* {
    return distributed ? distributed->fedFilePtr(key) : nullptr;
  });
}

void DtDorAzadFederateMgr::processNewFomClassesMsg(DtNewFomClassesMsg const& message) {
  if (isJoined() && myFom) {
    processNewFomClasses(message);
    return;
  }
  pendingNewFomClasses.emplace_back(static_cast<DtNewFomClassesMsg*>(message.clone(true)));
}

void DtDorAzadFederateMgr::processNewFomClasses(DtNewFomClassesMsg const& message) {
  // Without a FOM there is nothing to add the classes to (the join keeps them until it has one).
  if (message.getJoiningFedHdl() == myFederateHandle || !myFom) return;
  std::vector<unsigned int> objects, objectParents, interactions, interactionParents;
  message.getObjectClasses(objects);
  message.getParentObjectClasses(objectParents);
  message.getInteractionClasses(interactions);
  message.getParentInteractionClasses(interactionParents);
  // A list shorter than its partner (bad input) is read no further than its end.
  for (std::size_t i = 0; i < objects.size() && i < objectParents.size(); ++i)
    myFom->addClassHdlForUnknownClass(objects[i], objectParents[i]);
  for (std::size_t i = 0; i < interactions.size() && i < interactionParents.size(); ++i)
    myFom->addInteractionHdlForUnknownClass(interactions[i], interactionParents[i]);
}

void DtDorAzadFederateMgr::processDesignatedFederateMsg(DtDesignatedFederateMsg const& message) {
  if (message.designatedFederate() != myConnectMgr->fedHandle()) return;
  setDesignatedFederate(true);
  if (momMgr()) momMgr()->designateFederationPublisher();
}

// ---- resign and name reservation -------------------------------------------------------------------------------

void DtDorAzadFederateMgr::resignFederationExecution(QORApi::ResignAction action) {
  // A resignation asked for while one waits for its answer (from a callback of that wait) would remove the
  // answer's handler and the join handlers under the outer one, which then never hears the dorazad.
  if (myResigning) return;
  resignState = 2;
  awaitingResign = true;
  addHandler<DT_EXEC_HANDLER(DtResignRespMsg, processResignResponseMsg)>(DtResignRespMsgKind);
  try {
    DtFederateMgr::resignFederationExecution(action);
  } catch (...) {
    // Left registered, the handler would outlive this manager in the connection manager's table (the destructor
    // does not remove it), and a late answer would reach a deleted manager.
    removeHandler<DT_EXEC_HANDLER(DtResignRespMsg, processResignResponseMsg)>(DtResignRespMsgKind);
    throw;
  }
  removeHandler<DT_EXEC_HANDLER(DtResignRespMsg, processResignResponseMsg)>(DtResignRespMsgKind);
  removeSaveRestoreHandlers();
  saveRequestState = 2;
  designatedFederate = false;
  if (distributing() && joinDistributor) {
    joinDistributor->setFedHandle(static_cast<unsigned int>(myConnectMgr->connectionId()));
    joinDistributor->setFedexHandle(0);
  }
  joinDistributor = nullptr;
  removeJoinHandlers();
}

void DtDorAzadFederateMgr::waitForResignResponse(bool) {
  try {
    if (awaitingResign && QORRti::DtNotifyLevel > 2) QORRti::DtVerbose << "Waiting for resign response\n";
    waitForAnswer([this] { return !awaitingResign; }, 2.0 * myParams->responseInterval(), true);
  } catch (...) {
    myResigning = false;
    throw;
  }
  int const state = resignState;
  if (state == 0) return;
  myResigning = false;
  if (state == 1) throw QORApi::RTIinternalError(L"");
  DtString const text("Could not resign federation execution:  no response from dorazad.");
  popup(text, QORRti::DtInfo);
  throw QORApi::RTIinternalError(QORRti::DtToWString(text));
}

void DtDorAzadFederateMgr::processResignResponseMsg(DtResignRespMsg const& message) {
  if (message.federateHandle() != myFederateHandle) return;
  resignState = static_cast<int>(message.getResignResponse());
  awaitingResign = false;
}

void DtDorAzadFederateMgr::waitForReserveNameResponse(bool) {
  reserveNameState = 0;
  addHandler<DT_EXEC_HANDLER(DtNameReservedMsg, processRegisterNameMsg)>(DtNameReservedMsgKind);
  try {
    if (QORRti::DtNotifyLevel > 2) QORRti::DtVerbose << "Waiting for reserve name response\n";
    waitForAnswer([this] { return reserveNameState != 0; }, 2.0 * myParams->responseInterval(), true);
  } catch (...) {
    // What a callback throws while the answer is awaited does not decide the reservation; the answer does.
  }
  removeHandler<DT_EXEC_HANDLER(DtNameReservedMsg, processRegisterNameMsg)>(DtNameReservedMsgKind);
  if (reserveNameState != 0) return;
  DtString const text("Could not register object name:  no response from dorazad.");
  popup(text, QORRti::DtInfo);
  throw QORApi::RTIinternalError(QORRti::DtToWString(text));
}

void DtDorAzadFederateMgr::processRegisterNameMsg(DtNameReservedMsg const& message) {
  if (message.requestingFederate() != myFederateHandle) return;
  reserveNameState = message.result() ? 1 : 2;
}

// ---- tick and the services of other parts --------------------------------------------------------------------

void DtDorAzadFederateMgr::posttick() {
  DtFederateMgr::posttick();
  deliverPendingLabelNotUnique();
  // With callbacks on the receive thread there is no evoke: what a service waiting inside a callback held back
  // follows once that callback has returned. The model is a look-up by name, asked only when something is held
  // (issue 110).
  if (holdsCallbacks() && myParams->processingModel() == 3)
    while (deliverHeldCallback()) {
    }
  if (distributing() && joinDistributor && merging() && joinDistributor->pushedFomModules() &&
      !joinDistributor->pullInProgress() && !fullFedFileDistribution) {
    std::vector<DtString> pushed;
    joinDistributor->getPushedFomModules(pushed);
  }
}
