// The MOM manager's part of the federate's save file: its own 56-byte record (switches, counters, regions),
// then the packets of its MOM object publishers.
#include <QOR/qzutil/qzPrint.h>

#include <cstdint>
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
  DtSavePacketWriter record(theSavePacketKind);
  record.putBool(myServiceReporting);
  record.putBool(myExceptionLogging);
  record.putBool(myExceptionReporting);
  record.putBool(classes && classes->conveyRegionDesignatorSets());
  record.putBool(classes && classes->autoProvide());
  record.putU8(0);
  record.putU16(0);
  record.putU32(static_cast<unsigned int>(myNextAlertId & 0xFFFFFFFFul));
  record.putU32(static_cast<unsigned int>(mySerialNumber & 0xFFFFFFFFul));
#if !defined(QOR_LRC_13)
  // The HLA 1.3 MOM has no regions: its record ends with the counters, 24 bytes in all.
  record.putU32(regionNumber(myFederateRegion));
  for (auto const& regions : federateServiceRegions) record.putU32(regionNumber(regions));
#endif
  if (!record.writeTo(file)) return false;
  std::vector<char> buffer;
  return writePublisher(myFederationPublisher.get(), file, buffer) &&
         writePublisher(myFederatePublisher.get(), file, buffer);
}

bool DtMomMgr::restore(DtRtiSaveFile& file) {
  DtSavePacketReader in(file.readNextPacket());
  bool const serviceReporting = in.getBool();
  bool const exceptionLogging = in.getBool();
  bool const exceptionReporting = in.getBool();
  bool const conveyRegions = in.getBool();
  bool const autoProvide = in.getBool();
  in.skip(3);
  unsigned long const alertId = in.getU32();
  unsigned long const serial = in.getU32();
  std::uint32_t federateRegion = 0;
  std::uint32_t groupRegions[theServiceGroupCount] = {};
#if !defined(QOR_LRC_13)
  federateRegion = in.getU32();
  for (std::uint32_t& number : groupRegions) number = in.getU32();
#endif
  // A record of another kind or of another length is not the manager's: nothing of the manager changes.
  if (!in.atEnd() || in.kind() != theSavePacketKind) {
    QORRti::DtWarn << "MomMgr received an incorrect save packet, restore aborted\n";
    return false;
  }
  myServiceReporting = serviceReporting;
  myExceptionLogging = exceptionLogging;
  myExceptionReporting = exceptionReporting;
  myNextAlertId = alertId;
  mySerialNumber = serial;
  if (DtFomClassMgr* classes = fom()) {
    classes->setConveyRegionDesignatorSets(conveyRegions);
    classes->setAutoProvide(autoProvide);
  }
  setRegion(myFederateRegion, federateRegion);
  for (int group = 0; group < theServiceGroupCount; ++group)
    setRegion(federateServiceRegions[static_cast<std::size_t>(group)], groupRegions[group]);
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
