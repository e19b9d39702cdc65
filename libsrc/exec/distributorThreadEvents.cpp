/*
 * Implements the messages that pass between the federation execution and its module distributor
 * thread. A command's call operator runs on the distributor thread and forwards the stored
 * arguments to the runnable. An event starts as a registered prototype: a clone is filled through
 * its call operator, then processResults() passes it, or what it holds, to the federation
 * execution. Event clones carry over only the federation execution pointer, while command clones
 * keep their data.
 */
#include "distributorThreadEvents.h"

#include <QOR/qzutil/qzPrint.h>

#include <typeinfo>

#include "asynchronousFileDistributor.h"
#include "connectMgr.h"
#include "fedExec.h"

namespace {
// Gives the caller its own message, so a queued command or event does not depend on the lifetime
// of the one passed in. The downcast is unchecked and relies on clone() returning the type it was
// called on.
template <class Msg>
std::unique_ptr<Msg> copyOf(Msg const& msg) {
  return std::unique_ptr<Msg>(static_cast<Msg*>(msg.clone(true)));
}
}  // namespace

bool DtDistributorThreadEvent::operator==(DtDistributorThreadEvent const& other) const {
  // typeid of a polymorphic reference yields the dynamic type, so collected data plays no part:
  // two file request events with different names are equal, while a push to one federate differs
  // from a push to all.
  return typeid(*this) == typeid(other);
}

// The request owns a clone, so the caller's prototype may go away once this returns.
DtDistribFunctorChangeRequest::DtDistribFunctorChangeRequest(int type, DtDistributorThreadEvent const& prototype,
                                                             bool add, int kind, bool flag)
    : myType(type), myAdd(add), myPrototype(prototype.clone()), myKind(kind), myFlag(flag) {}

// Written out because the owned prototype cannot be copied by default. Declaring it also
// suppresses the implicit move, so even a std::move of a request copies and leaves the source's
// prototype in place for prototype() to dereference.
DtDistribFunctorChangeRequest::DtDistribFunctorChangeRequest(DtDistribFunctorChangeRequest const& other)
    : DtDistributorThreadEvent(other),
      myType(other.myType),
      myAdd(other.myAdd),
      myPrototype(other.myPrototype->clone()),
      myKind(other.myKind),
      myFlag(other.myFlag) {}

DtDistribFunctorChangeRequest& DtDistribFunctorChangeRequest::operator=(DtDistribFunctorChangeRequest const& other) {
  if (this == &other) return *this;
  myType = other.myType;
  myAdd = other.myAdd;
  myPrototype = other.myPrototype->clone();
  myKind = other.myKind;
  myFlag = other.myFlag;
  return *this;
}

std::unique_ptr<DtDistributorThreadEvent> DtDistribFunctorChangeRequest::clone() const {
  return std::make_unique<DtDistribFunctorChangeRequest>(*this);
}

// --- Events.

std::unique_ptr<DtDistributorThreadEvent> DtFedFileRequestMsgEvent::clone() const {
  return std::make_unique<DtFedFileRequestMsgEvent>(myFedExec);
}
void DtFedFileRequestMsgEvent::operator()(std::vector<QORRti::DtString> const& names, unsigned long federateHandle) {
  // Names accumulate over calls while the handle is replaced: {A} for 3, then {B} for 5, leaves A
  // and B with handle 5.
  myNames.insert(myNames.end(), names.begin(), names.end());
  myFederateHandle = federateHandle;
}
void DtFedFileRequestMsgEvent::processResults() {
  if (myFedExec) myFedExec->processFedFileRequestMsg(*this);
}

std::unique_ptr<DtDistributorThreadEvent> DtRequestedModulesArrivedEvent::clone() const {
  return std::make_unique<DtRequestedModulesArrivedEvent>(myFedExec);
}
void DtRequestedModulesArrivedEvent::operator()(std::vector<QORRti::DtString> const& names) {
  myNames.insert(myNames.end(), names.begin(), names.end());
}
void DtRequestedModulesArrivedEvent::processResults() {
  if (myFedExec) myFedExec->processRequestedModulesArrived(*this);
}

std::unique_ptr<DtDistributorThreadEvent> DtFileRequestedEvent::clone() const {
  return std::make_unique<DtFileRequestedEvent>(myFedExec);
}
void DtFileRequestedEvent::operator()(std::vector<QORRti::DtString> const& names) {
  myNames.insert(myNames.end(), names.begin(), names.end());
}

std::unique_ptr<DtDistributorThreadEvent> DtFileReceivedEvent::clone() const {
  return std::make_unique<DtFileReceivedEvent>(myFedExec);
}
void DtFileReceivedEvent::operator()(DtFomModuleDistributionMsg const& msg) { myMsg = copyOf(msg); }
void DtFileReceivedEvent::processResults() {
  if (myFedExec && myMsg) myFedExec->multFileReceivedCb(*myMsg);
}

std::unique_ptr<DtDistributorThreadEvent> DtFedExTakeFileEvent::clone() const {
  return std::make_unique<DtFedExTakeFileEvent>(myFedExec);
}
void DtFedExTakeFileEvent::operator()(Files const& files) {
  // insert() keeps the record already held under a name, even a null one; a later record for the
  // same name is ignored.
  for (auto const& entry : files) myFiles.insert(entry);
}
void DtFedExTakeFileEvent::processResults() {
  if (myFedExec) myFedExec->processFileTransfer(*this);
}

std::unique_ptr<DtDistributorThreadEvent> DtPushFedFileToFederatesEvent::clone() const {
  return std::make_unique<DtPushFedFileToFederatesEvent>(myFedExec);
}
// Stores the pointer, not the bytes, so the contents must stay valid until processResults() has
// run; keep() holds the record for that.
void DtPushFedFileToFederatesEvent::operator()(QORRti::DtString const& name, int size, char const* data) {
  myName = name;
  mySize = size;
  myData = data;
}
void DtPushFedFileToFederatesEvent::processResults() {
  if (myFedExec) myFedExec->pushFomModuleToJoinedFederates(nullptr, myName, static_cast<unsigned int>(mySize), myData);
}

std::unique_ptr<DtDistributorThreadEvent> DtPushFedFileToSingleFederateEvent::clone() const {
  return std::make_unique<DtPushFedFileToSingleFederateEvent>(myFedExec);
}
void DtPushFedFileToSingleFederateEvent::operator()(QORRti::DtString const& name, int size, char const* data,
                                                    unsigned long federateHandle) {
  DtPushFedFileToFederatesEvent::operator()(name, size, data);
  myFederateHandle = federateHandle;
}
// Replaces the base handler rather than extending it, so the file goes to the one federate only.
void DtPushFedFileToSingleFederateEvent::processResults() {
  if (myFedExec)
    myFedExec->pushFomModuleToSingleFederate(myFederateHandle, myName, static_cast<unsigned int>(mySize), myData);
}

// --- Commands.

std::unique_ptr<DtDistributorThreadEvent> DtGetFileFromDistributorCmd::clone() const {
  return std::make_unique<DtGetFileFromDistributorCmd>(*this);
}
void DtGetFileFromDistributorCmd::operator()(DtAsyncFileDistributorRunnable& runnable) {
  runnable.requestFedFileUploadToExec(myFederateHandle, &myNames);
}
void DtGetFileFromDistributorCmd::processResults() {
  for (auto const& name : myNames)
    QORRti::DtDebug << " DtGetFileFromDistributor::processResults " << name.string() << "\n";
}

DtDistributionMsgCmd::DtDistributionMsgCmd(unsigned long source, DtFomModuleDistributionMsg const& msg)
    : myMsg(copyOf(msg)), mySource(source) {}
// The owned message makes the command non-copyable, so the clone goes through the constructor,
// which copies the message again.
std::unique_ptr<DtDistributorThreadEvent> DtDistributionMsgCmd::clone() const {
  return std::make_unique<DtDistributionMsgCmd>(mySource, *myMsg);
}
void DtDistributionMsgCmd::operator()(DtAsyncFileDistributorRunnable& runnable) {
  runnable.processFileReceived(*myMsg);
}

DtFomModuleRequestMsgCmd::DtFomModuleRequestMsgCmd(unsigned long source, DtFomModuleRequestMsg const& msg)
    : myMsg(copyOf(msg)), mySource(source) {}
std::unique_ptr<DtDistributorThreadEvent> DtFomModuleRequestMsgCmd::clone() const {
  return std::make_unique<DtFomModuleRequestMsgCmd>(mySource, *myMsg);
}
void DtFomModuleRequestMsgCmd::operator()(DtAsyncFileDistributorRunnable& runnable) {
  runnable.processFileRequested(*myMsg);
}

// Builds a command from names alone, each mapped to a null record. Repeated names collapse, so {A,
// B, A} gives two entries. The connection id is 0 when there is no federation execution or no
// connection manager.
std::unique_ptr<DtFedexTakeFileCmd> DtFedexTakeFileCmd::createNamesOnlyTakeFileEvent(
    DtFedExec* exec, std::vector<QORRti::DtString> const& names) {
  Files files;
  for (auto const& name : names) files[name] = nullptr;
  unsigned long connection = exec && exec->connectMgr() ? exec->connectMgr()->connectionId() : 0;
  return std::make_unique<DtFedexTakeFileCmd>(connection, files);
}
std::unique_ptr<DtDistributorThreadEvent> DtFedexTakeFileCmd::clone() const {
  return std::make_unique<DtFedexTakeFileCmd>(*this);
}
void DtFedexTakeFileCmd::operator()(DtAsyncFileDistributorRunnable& runnable) {
  // The runnable takes the map by non-const reference; working on a copy leaves the command's own
  // entries unchanged.
  Files copy(myFiles);
  runnable.processTakeFileCmd(copy);
}

std::unique_ptr<DtDistributorThreadEvent> DtFedexRemoveFileCmd::clone() const {
  return std::make_unique<DtFedexRemoveFileCmd>(*this);
}
void DtFedexRemoveFileCmd::operator()(DtAsyncFileDistributorRunnable& runnable) { runnable.removeFiles(myNames); }

// The clone shares the data pointer with this command, so the buffer must outlive both.
std::unique_ptr<DtDistributorThreadEvent> DtPushFilesToAllFederatesCmd::clone() const {
  return std::make_unique<DtPushFilesToAllFederatesCmd>(*this);
}
void DtPushFilesToAllFederatesCmd::operator()(DtAsyncFileDistributorRunnable& runnable) {
  // The size narrows from unsigned long to int here, so it must not exceed 2147483647.
  runnable.processPushFedFileToAllFederates(myName, static_cast<int>(mySize), myData, myFederateHandle);
}
