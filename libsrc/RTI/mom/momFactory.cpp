/*
 * Maps interaction class handles to functions that create the matching MOM interaction.
 * Registration by name finds the class in the FOM, overrides its destinations, then enters the
 * creator for it and, recursively, for its subclasses. create() later finds the creator through
 * the same key, so mapping must come first.
 */
#include "momFactory.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/bitMask.h>

#include "fomClassMgr.h"
#include "interactionClassInfo.h"

namespace {

// The hash list holds untyped values; the creators travel through them as such.
void* valueOf(DtMomInteractionFactory::Creator creator) { return reinterpret_cast<void*>(creator); }
DtMomInteractionFactory::Creator creatorOf(void* value) {
  return reinterpret_cast<DtMomInteractionFactory::Creator>(value);
}

// Keeps the low 32 bits: on a 64-bit unsigned long, 0x100000005 and 5 share one key.
QORRti::DtIntHashKey keyOf(unsigned long classHandle) {
  return QORRti::DtIntHashKey(static_cast<unsigned int>(classHandle & 0xFFFFFFFFul));
}

}  // namespace

DtMomInteractionFactory::DtMomInteractionFactory(DtFomClassMgr* fom)
    : myCreators(QORRti::DtHashlist::theDfltNumBuckets), myFom(fom) {}

DtMomInteractionFactory::~DtMomInteractionFactory() {}

DtMomInteraction* DtMomInteractionFactory::create(unsigned long classHandle) const {
  Creator const creator = creatorOf(myCreators.lookup(keyOf(classHandle)));
  // Callers must be ready for nullptr when no creator is found.
  return creator ? creator() : nullptr;
}

bool DtMomInteractionFactory::map(char const* className, Creator creator) {
  DtInteractionClassInfo* cls = myFom ? myFom->interactionByName(className) : nullptr;
  if (!cls) {
    QORRti::DtVerbose("MOM class \"%s\" is missing from FOM\n", className ? className : "");
    return false;
  }
  // Works on a copy, which reaches the class only through overrideDestinations().
  DtBitMask everyone = cls->getDestinations(true);
  everyone.reset(true);
  cls->overrideDestinations(everyone);
  map(cls, creator);
  return true;
}

void DtMomInteractionFactory::map(DtInteractionClassInfo* cls, Creator creator) {
  if (!cls) return;
  map(static_cast<unsigned long>(cls->handle()), creator);
  for (DtInteractionClassInfo* subclass : cls->subclasses()) map(subclass, creator);
}

void DtMomInteractionFactory::map(unsigned long classHandle, Creator creator) {
  myCreators.add(keyOf(classHandle), valueOf(creator));
}
