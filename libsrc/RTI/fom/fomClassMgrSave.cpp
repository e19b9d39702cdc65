// The FOM's share of the save file: the declaration state of every object class, then of every interaction
// class, in handle order. The classes themselves are not written: the restoring federate has the same FOM,
// and packets are matched to classes by position.

#include <QOR/qzutil/qzPrint.h>

#include "fomClassMgr.h"
#include "rtiSaveFile.h"

// A class whose packets could not all be written fails the save: a short save file must not be reported as made.
bool DtFomClassMgr::save(DtRtiSaveFile& file) {
  bool const debug = QORRti::DtDebug.okToPrint();
  if (debug)
    QORRti::DtDebug << "DtFomClassMgr::save"
                    << "\n";
  for (DtObjectClassInfo* c : myObjectClasses) {
    if (!c) continue;
    if (!c->save(file)) return false;
    if (debug) c->print();
  }
  for (DtInteractionClassInfo* c : myInteractionClasses) {
    if (!c) continue;
    if (!c->save(file)) return false;
    if (debug) c->print();
  }
  return true;
}

void DtFomClassMgr::prepareToRestore() {}

// Every packet is read and checked before any class changes, so a damaged file leaves the FOM's
// declarations as they were: restored class by class, a restore that fails part-way would leave the federate
// with the declarations of two states mixed (corrupted state), which the failed restore then keeps.
bool DtFomClassMgr::restore(DtRtiSaveFile& file) {
  bool const debug = QORRti::DtDebug.okToPrint();
  if (debug)
    QORRti::DtDebug << "DtFomClassMgr::restore"
                    << "\n";
  std::vector<DtObjectClassSaved> objects;
  objects.reserve(myObjectClasses.size());
  for (std::size_t i = 0; i < myObjectClasses.size(); ++i) {
    DtObjectClassInfo* c = myObjectClasses[i];
    if (!c) continue;
    unsigned char const* packet = file.readNextPacket();
    if (!packet || DtRtiSaveFile::packetKind(packet) != 6) {
      QORRti::DtWarn("RtiFom received an incorrect object class save packet (%lu), restore aborted\n",
                     static_cast<unsigned long>(i));
      return false;
    }
    objects.emplace_back();
    if (!c->readSaved(packet, file, objects.back())) return false;
  }
  std::vector<DtInteractionClassSaved> interactions;
  interactions.reserve(myInteractionClasses.size());
  for (std::size_t i = 0; i < myInteractionClasses.size(); ++i) {
    if (!myInteractionClasses[i]) continue;
    unsigned char const* packet = file.readNextPacket();
    interactions.emplace_back();
    if (!packet || DtRtiSaveFile::packetKind(packet) != 8 ||
        !DtInteractionClassInfo::readSaved(reinterpret_cast<DtInteractionClassPacket const*>(packet),
                                           interactions.back())) {
      QORRti::DtWarn("RtiFom received an incorrect interaction class save packet(%lu), restore aborted\n",
                     static_cast<unsigned long>(i));
      return false;
    }
  }

  auto nextObject = objects.begin();
  for (DtObjectClassInfo* c : myObjectClasses) {
    if (!c) continue;
    c->applySaved(*nextObject++);
    if (debug) c->print();
  }
  auto nextInteraction = interactions.begin();
  for (DtInteractionClassInfo* c : myInteractionClasses) {
    if (!c) continue;
    c->applySaved(*nextInteraction++);
    if (debug) c->print();
  }
  return true;
}
