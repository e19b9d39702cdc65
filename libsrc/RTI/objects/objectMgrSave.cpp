// The object manager's share of the save file: its advisory switches, handle counter and instance names, the
// instance records (MOM instances excepted, their publishers keep them) and an end packet. A restore reads
// and checks all of it before the current records are replaced, so a damaged file leaves them as they were.

#include <QOR/qzutil/qzPrint.h>
#include <RTI/LogicalTime.h>

#include <cstring>

#include "fomClassMgr.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "rtiMsgQueue.h"
#include "rtiObject.h"
#include "rtiSaveFile.h"
#include "savePacket.h"

namespace {
constexpr unsigned int theKind = 4;
constexpr unsigned int theObjectKind = 5;
constexpr unsigned int theEndKind = 998;
constexpr std::size_t theFixedLength = 28;

void traceObject(DtRtiObject const& object) {
  QORRti::DtDebug << "Object ID = " << object.objHandle() << "\n"
                  << "name = " << (object.objName() ? object.objName() : "") << "\n"
                  << "classDesc = " << (object.actualClass() ? object.actualClass()->name().c_str() : "") << "\n";
}

bool refuse() {
  QORRti::DtWarn << "ObjMgr received an incorrect save packet, restore aborted\n";
  return false;
}
}  // namespace

std::uint32_t DtObjectMgr::savePacketLength() const {
#if defined(QOR_LRC_13)
  // HLA 1.3 saves no names: its packet keeps their place reserved.
  return theFixedLength;
#else
  std::size_t length = theFixedLength;
  for (auto const* names : {&myReservedNames, &myUsedNames, &myExtraNames})
    for (std::string const& name : *names) length += name.size() + 1;
  return static_cast<std::uint32_t>(length);
#endif
}

bool DtObjectMgr::save(DtRtiSaveFile& file) {
  if (QORRti::DtDebug.okToPrint())
    QORRti::DtDebug << "DtObjectMgr::save"
                    << "\n";
  DtSavePacketWriter out(theKind);
  out.putBool(myClassRelevance);
  out.putBool(myAttributeRelevance);
  out.putBool(myAttributeScope);
  out.putU8(0);
  out.putU32(static_cast<unsigned int>(myNextObjectNumber));
#if defined(QOR_LRC_13)
  for (int reserved = 0; reserved < 3; ++reserved) out.putU32(0);
#else
  out.putU32(static_cast<unsigned int>(myReservedNames.size()));
  out.putU32(static_cast<unsigned int>(myUsedNames.size()));
  out.putU32(static_cast<unsigned int>(myExtraNames.size()));
  for (auto const* names : {&myReservedNames, &myUsedNames, &myExtraNames})
    for (std::string const& name : *names) out.putCString(name);
#endif
  if (!out.writeTo(file)) return false;
  return saveObjectList(file);
}

bool DtObjectMgr::saveObjectList(DtRtiSaveFile& file) {
  bool const debug = QORRti::DtDebug.okToPrint();
  std::vector<char> buffer;
  for (auto const& entry : myAll.byHandle) {
    DtRtiObject const& object = *entry.second;
    if (debug) traceObject(object);
    if (object.rtiOwned(0)) continue;
    std::size_t const length = object.encodedLength();
    if (buffer.size() < length) buffer.resize(length);
    object.encode(buffer.data());
    if (!file.writePacket(buffer.data(), length)) return false;
  }
  DtSavePacketWriter end(theEndKind);
  return end.writeTo(file);
}

// Nothing is torn down here: restore replaces the records once the whole file has been read and checked
// (issue 22: a restore never half-applies). Torn down before the file is read, a restore refused for a damaged
// file would lose every object the federate had, and the federation goes on from its state of before the refused
// restore.
void DtObjectMgr::prepareToRestore() {}

bool DtObjectMgr::restore(DtRtiSaveFile& file) {
  if (QORRti::DtDebug.okToPrint())
    QORRti::DtDebug << "DtObjectMgr::restore"
                    << "\n";
  DtSavePacketReader in(file.readNextPacket());
  if (!in.ok() || in.kind() != theKind) return refuse();
  bool const classRelevance = in.getBool();
  bool const attributeRelevance = in.getBool();
  bool const attributeScope = in.getBool();
  in.skip(1);
  std::uint64_t const nextNumber = in.getU32();
#if defined(QOR_LRC_13)
  in.skip(12);
  if (!in.ok()) return refuse();
#else
  unsigned int const counts[3] = {in.getU32(), in.getU32(), in.getU32()};
  std::set<std::string> names[3];
  for (int i = 0; i < 3; ++i) {
    // Each name takes at least its NUL.
    if (!in.canHold(counts[i], 1)) return refuse();
    for (unsigned int n = 0; n < counts[i] && in.ok(); ++n) names[i].insert(in.getCString());
  }
  if (!in.atEnd()) return refuse();
#endif

  std::vector<std::unique_ptr<DtRtiObject>> records;
  if (!restoreObjectList(file, records)) return false;

  // The file is good: the current records give way to the saved ones.
  destroyObjectLists();
  if (myRemovalQueue) myRemovalQueue->deleteAll();
  myPendingTsoDeletions.clear();
  myClassRelevance = classRelevance;
  myAttributeRelevance = attributeRelevance;
  myAttributeScope = attributeScope;
  myNextObjectNumber = nextNumber;
#if !defined(QOR_LRC_13)
  myReservedNames = std::move(names[0]);
  myUsedNames = std::move(names[1]);
  myExtraNames = std::move(names[2]);
#endif
  bool const debug = QORRti::DtDebug.okToPrint();
  for (auto& record : records) {
    DtRtiObject* object = record.release();
    if (debug) traceObject(*object);
    add(myAll, object);
    if (object->isKnown()) add(myKnown, object);
    if (!object->ownedAttrs().isEmpty()) add(myOwned, object);
    if (!object->lrcManagedAttrs().isEmpty()) add(myLrcManaged, object);
  }
  return true;
}

bool DtObjectMgr::restoreObjectList(DtRtiSaveFile& file, std::vector<std::unique_ptr<DtRtiObject>>& records) {
  records.clear();
  std::set<std::uint64_t> handles;
  for (;;) {
    unsigned char const* packet = file.readNextPacket();
    if (!packet) return refuse();
    DtSavePacketReader in(packet);
    if (in.kind() == theEndKind) return true;
    if (in.kind() != theObjectKind) {
      QORRti::DtWarn << "Bad packet type found when restoring objects\n";
      records.clear();
      return false;
    }
    std::unique_ptr<DtRtiObject> object(DtRtiObject::createEmptyObject());
    // A second record of one handle would replace the first in the lists and leave it owned by nobody.
    if (!object->decode(packet, fom()) || !handles.insert(object->objHandle()).second) {
      if (QORRti::DtVerbose.okToPrint()) {
        std::size_t const length = in.length();
        std::size_t shown = 0;
        while (shown < length && packet[shown] != 0) ++shown;
        QORRti::DtVerbose << "Bad Object decoded from " << std::string(reinterpret_cast<char const*>(packet), shown)
                          << "\n";
      }
      records.clear();
      return false;
    }
    records.push_back(std::move(object));
  }
}
