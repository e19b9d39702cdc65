// The MOM manager's part of the federate's save file: its own 56-byte record (switches, counters, regions),
// then the packets of its MOM object publishers.
#include <QOR/qzutil/qzPrint.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "ddmMgr.h"
#include "federatePub.h"
#include "federationPub.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "lrcGeneration.h"
#include "managerHost.h"
#include "momManager.h"
#include "momPublisher.h"
#include "rtiSaveFile.h"
#include "savePacket.h"

namespace {

// The kind of a MOM object's packet.
unsigned int const theObjectPacketKind = 5;

// The manager's own record: its switches, the object model's two switches, its counters and, but in the HLA 1.3
// build, whose MOM has no regions, the handle numbers of its regions.
struct DtMomMgrPacket {
  DtSaveDataHeader header;
  unsigned char serviceReporting = 0;
  unsigned char exceptionLogging = 0;
  unsigned char exceptionReporting = 0;
  unsigned char conveyRegionDesignatorSets = 0;
  unsigned char autoProvide = 0;
  unsigned char padding = 0;
  QORRti::DtNetU16 reserved{0u};
  QORRti::DtNetU32 nextAlertId{0u};
  QORRti::DtNetU32 serialNumber{0u};
#if !defined(QOR_LRC_13)
  QORRti::DtNetU32 federateRegion{0u};
  QORRti::DtNetU32 serviceGroupRegions[DtMomMgr::theServiceGroupCount];
#endif
};
#if defined(QOR_LRC_13)
static_assert(sizeof(DtMomMgrPacket) == 24, "the HLA 1.3 MOM manager's record is 24 bytes");
#else
static_assert(sizeof(DtMomMgrPacket) == 56, "the MOM manager's record is 56 bytes");
#endif

// A publisher's object as the next packet; a publisher without object writes a header alone, so that the
// packets still follow each other in their order.
bool writePublisher(DtMomPublisher const* publisher, DtRtiSaveFile& file, std::vector<char>& buffer) {
  std::uint32_t const length = publisher ? publisher->encodedLength() : 0;
  if (length < sizeof(DtSaveDataHeader)) {
    DtSavePacketWriter empty(theObjectPacketKind);
    return empty.writeTo(file);
  }
  if (buffer.size() < length) buffer.resize(length);
  publisher->encode(buffer.data());
  return file.writePacket(buffer.data(), length);
}

// The next packet for a publisher: false (with the warning) when it is not a MOM object's.
bool readPublisher(DtMomPublisher* publisher, DtRtiSaveFile& file, char const* warning) {
  unsigned char const* packet = file.readNextPacket();
  if (!packet || DtRtiSaveFile::packetKind(packet) != theObjectPacketKind) {
    QORRti::DtWarn << warning;
    return false;
  }
  if (DtRtiSaveFile::packetLength(packet) <= sizeof(DtSaveDataHeader) || !publisher) return true;
  if (publisher->decode(reinterpret_cast<char const*>(packet))) return true;
  QORRti::DtWarn << warning;
  return false;
}

}  // namespace

std::uint32_t DtMomMgr::regionNumber(std::set<QORApi::RegionHandle> const& regions) {
  if (regions.empty()) return 0;
  return static_cast<std::uint32_t>(QORApi::makeRegionHandleImpl(*regions.begin()) & 0xFFFFFFFFul);
}

void DtMomMgr::setRegion(std::set<QORApi::RegionHandle>& regions, std::uint32_t number) {
  regions.clear();
  // Region handles are never 0: 0 is what a save writes for an empty set.
  if (number != 0) regions.insert(QORApi::makeRegionHandle(number));
}

bool DtMomMgr::save(DtRtiSaveFile& file) {
  DtFomClassMgr* classes = fom();
  DtMomMgrPacket record;
  record.header.length = static_cast<unsigned int>(sizeof record);
  record.header.kind = theSavePacketKind;
  record.serviceReporting = myServiceReporting ? 1 : 0;
  record.exceptionLogging = myExceptionLogging ? 1 : 0;
  record.exceptionReporting = myExceptionReporting ? 1 : 0;
  record.conveyRegionDesignatorSets = classes && classes->conveyRegionDesignatorSets() ? 1 : 0;
  record.autoProvide = classes && classes->autoProvide() ? 1 : 0;
  record.nextAlertId = static_cast<unsigned int>(myNextAlertId & 0xFFFFFFFFul);
  record.serialNumber = static_cast<unsigned int>(mySerialNumber & 0xFFFFFFFFul);
#if !defined(QOR_LRC_13)
  record.federateRegion = regionNumber(myFederateRegion);
  for (int group = 0; group < theServiceGroupCount; ++group)
    record.serviceGroupRegions[group] = regionNumber(federateServiceRegions[static_cast<std::size_t>(group)]);
#endif
  // A packet that could not be written fails the save: a file missing it would restore another state.
  if (!file.writePacket(&record, sizeof record)) return false;
  std::vector<char> buffer;
  return writePublisher(myFederationPublisher.get(), file, buffer) &&
         writePublisher(myFederatePublisher.get(), file, buffer);
}

bool DtMomMgr::restore(DtRtiSaveFile& file) {
  unsigned char const* packet = file.readNextPacket();
  DtMomMgrPacket record;
  // A record of another kind, or one that does not hold the record's fields, is not the manager's: nothing of
  // the manager changes.
  if (!packet || DtRtiSaveFile::packetKind(packet) != theSavePacketKind ||
      DtRtiSaveFile::packetLength(packet) < sizeof record) {
    QORRti::DtWarn << "MomMgr received an incorrect save packet, restore aborted\n";
    return false;
  }
  std::memcpy(static_cast<void*>(&record), packet, sizeof record);
  myServiceReporting = record.serviceReporting != 0;
  myExceptionLogging = record.exceptionLogging != 0;
  myExceptionReporting = record.exceptionReporting != 0;
  myNextAlertId = record.nextAlertId;
  mySerialNumber = record.serialNumber;
  if (DtFomClassMgr* classes = fom()) {
    classes->setConveyRegionDesignatorSets(record.conveyRegionDesignatorSets != 0);
    classes->setAutoProvide(record.autoProvide != 0);
  }
#if !defined(QOR_LRC_13)
  setRegion(myFederateRegion, record.federateRegion);
  for (int group = 0; group < theServiceGroupCount; ++group)
    setRegion(federateServiceRegions[static_cast<std::size_t>(group)], record.serviceGroupRegions[group]);
#endif
  // It fills again from the Alive messages of the restored federation.
  myFederateList.removeAll();
  if (!readPublisher(myFederationPublisher.get(), file, "Bad packet type found when restoring MOM Federation object\n"))
    return false;
  if (!readPublisher(myFederatePublisher.get(), file, "Bad packet type found when restoring MOM Federate object\n"))
    return false;
  if (myFederatePublisher && !myFederateRegion.empty())
    if (DtDataDistMgr* ddm = myFederateMgr ? myFederateMgr->ddmMgr() : nullptr)
      myFederatePublisher->setRegion(ddm->localRegion(QORApi::makeRegionHandleImpl(*myFederateRegion.begin())));
  if (myFederationPublisher) myFederationPublisher->resendRegister();
  if (myFederatePublisher) myFederatePublisher->resendRegister();
  return true;
}
