/*
 * Wraps one Lisp frame and the list of variables registered in it, and passes them to the Dtc
 * functions that bind names, register C variables and load Lisp text. The default constructor
 * fills the frame with the global bindings first and takes the registered list from it afterwards,
 * and registering and loading both rely on that list. Without a frame, lookups, setters and
 * loaders answer with an empty result or zero. The destructor empties the frame instead of merely
 * letting go of it, because env() lets others hold it longer.
 */
#include <QOR/qzutil/qzList.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/wix/dtcParam.h>
#include <QOR/wix/dtlBuiltins.h>
#include <QOR/wix/dtlEval.h>
#include <QOR/wix/wixEnvironment.h>

#include <utility>

namespace QORRti {

DtWixEnvironment::DtWixEnvironment() : myFrame(DtlFrameTag), myRegistered(nullptr) {
  initEnv();
  // Read only after initEnv has worked on the frame, and before the first registerVar, which hands
  // this list to DtcRegister.
  myRegistered = myFrame->params();
  registerVar("DtNotifyLevel", &DtNotifyLevel);
}

// Takes nothing from its source: the new object has a default-constructed frame and no registered
// list, so the two share no bindings.
DtWixEnvironment::DtWixEnvironment(const DtWixEnvironment&) : myRegistered(nullptr) {
  DtWarn << "WARNING: Copy constructor not implemented for DtWixEnvironment\n";
}

// This object keeps its own frame and bindings; assigning an environment to itself does not even
// warn.
DtWixEnvironment& DtWixEnvironment::operator=(const DtWixEnvironment& other) {
  if (this != &other) DtWarn << "WARNING: Assignment operator not implemented for DtWixEnvironment\n";
  return *this;
}

DtWixEnvironment::~DtWixEnvironment() {
  if (myFrame.isNull()) return;
  // The local pointer keeps the frame alive to the end of the function, even when deleting the
  // bindings drops the last closure that refers to it.
  DtlObjPtr frame = std::move(myFrame);
  // Asked for by issue 4 (the frame must not be freed under its other holders): bindings and registered
  // records go now, which also breaks the cycles through the frame's own closures; anyone still holding the
  // frame keeps a valid, empty one.
  DtList* params = nullptr;
  if (frame->tag() == DtlFrameTag) {
    params = frame->params();
    DtlHashTable* table = frame->frameBindings();
    // The fresh table goes in before the old one is torn down, so whatever reaches the frame while
    // the old values are released finds an empty table and not a half-deleted one.
    frame->setFrameBindings(new DtlHashTable);
    DtcEmptyParamList(params);
    delete table;
  }
  myRegistered = nullptr;
}

void DtWixEnvironment::initEnv() {
  DtcGlobalEnvInit(myFrame);
  DtcInternPtr("DEBUG", DtlObjPtr(1), myFrame);
  DtcInternPtr("OS", DtlObjPtr(DtOperatingSystem()), myFrame);
}

DtlObjPtr DtWixEnvironment::lookup(const DtString& name) {
  if (myFrame.isNull()) return DtlObjPtr();
  return myFrame->frameBindings()->lookup(name.string());
}

// The overloads differ only in the pointer type, which selects the matching DtcRegister; 0 is the
// answer without a frame.
int DtWixEnvironment::registerVar(const char* name, float* variable) {
  return myFrame.isNull() ? 0 : DtcRegister(name, variable, myFrame, myRegistered);
}
int DtWixEnvironment::registerVar(const char* name, double* variable) {
  return myFrame.isNull() ? 0 : DtcRegister(name, variable, myFrame, myRegistered);
}
int DtWixEnvironment::registerVar(const char* name, int* variable) {
  return myFrame.isNull() ? 0 : DtcRegister(name, variable, myFrame, myRegistered);
}
int DtWixEnvironment::registerVar(const char* name, unsigned long* variable) {
  return myFrame.isNull() ? 0 : DtcRegister(name, variable, myFrame, myRegistered);
}
int DtWixEnvironment::registerVar(const char* name, char** variable) {
  return myFrame.isNull() ? 0 : DtcRegister(name, variable, myFrame, myRegistered);
}
int DtWixEnvironment::registerVar(const char* name, DtString* variable) {
  return myFrame.isNull() ? 0 : DtcRegister(name, variable, myFrame, myRegistered);
}
int DtWixEnvironment::registerVar(const char* name, long* variable) {
  return myFrame.isNull() ? 0 : DtcRegister(name, variable, myFrame, myRegistered);
}
int DtWixEnvironment::registerVar(const char* name, short* variable) {
  return myFrame.isNull() ? 0 : DtcRegister(name, variable, myFrame, myRegistered);
}
int DtWixEnvironment::registerVar(const char* name, unsigned short* variable) {
  return myFrame.isNull() ? 0 : DtcRegister(name, variable, myFrame, myRegistered);
}
int DtWixEnvironment::registerVar(const char* name, unsigned int* variable) {
  return myFrame.isNull() ? 0 : DtcRegister(name, variable, myFrame, myRegistered);
}

DtlObjPtr DtWixEnvironment::loadLispFile(const char* name, int warn) {
  if (myFrame.isNull()) return DtlObjPtr();
  return DtcLoadLispFile(name, myFrame, myRegistered, warn);
}

DtlObjPtr DtWixEnvironment::loadBoundedLispFile(const char* name, int warn, const DtlFileLoadBounds& bounds) {
  if (myFrame.isNull()) return DtlObjPtr();
  return DtcLoadBoundedLispFile(name, myFrame, myRegistered, warn, bounds);
}

DtlObjPtr DtWixEnvironment::loadBoundedLispExpr(const char* text, int warn, const DtlFileLoadBounds& bounds) {
  if (myFrame.isNull()) return DtlObjPtr();
  return DtcLoadBoundedLispExpr(text, myFrame, myRegistered, warn, bounds);
}

DtlObjPtr DtWixEnvironment::loadLispFile(const DtlObjPtr& directories, const char* name, int warn) {
  if (myFrame.isNull()) return DtlObjPtr();
  return DtcLoadLispFile(directories, name, myFrame, myRegistered, warn);
}

DtlObjPtr DtWixEnvironment::loadLispFileOrExpr(char* text, int warn) {
  if (myFrame.isNull()) return DtlObjPtr();
  return DtcLoadLispFileOrExpr(text, myFrame, myRegistered, warn);
}

DtlObjPtr DtWixEnvironment::loadLispExpr(const char* text, int warn) {
  if (myFrame.isNull()) return DtlObjPtr();
  return DtcLoadLispExpr(text, myFrame, myRegistered, warn);
}

// Binds in the same frame as initEnv, so the name "DEBUG" here addresses the name that was bound
// to 1 there.
DtlObjPtr DtWixEnvironment::setParameter(const DtString& name, const DtlObjPtr& value) {
  if (myFrame.isNull()) return DtlObjPtr();
  return DtcInternPtr(name.string(), value, myFrame);
}

DtlObjPtr DtWixEnvironment::setFunction(const DtString& name, DtlFcnType function) {
  if (myFrame.isNull()) return DtlObjPtr();
  return DtcInternCompiledC(name.string(), function, myFrame);
}

// The reference is to the member itself and ends with this object; copy the pointer to hold the
// frame longer.
const DtlObjPtr& DtWixEnvironment::env() { return myFrame; }

DtlObjPtr DtWixEnvironment::setSpecialForm(const DtString& name, DtlFcnType function) {
  if (myFrame.isNull()) return DtlObjPtr();
  return DtcInternSpecialForm(name.string(), function, myFrame);
}

// Restriction goes one way: after setRestricted(true), a call with false prints the warning and
// restricted() still answers true.
void DtWixEnvironment::setRestricted(bool on) {
  if (myFrame.isNull()) return;
  if (!on && myFrame->restricted()) {
    DtWarn << "WARNING: restricted evaluation cannot be lifted from an environment\n";
    return;
  }
  myFrame->setRestricted(on);
}

bool DtWixEnvironment::restricted() const { return !myFrame.isNull() && myFrame->restricted(); }

}  // namespace QORRti
