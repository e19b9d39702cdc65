/*
 * Declares the latency-test interaction class in a FOM and converts one test interaction between
 * plain fields and a parameter set. The class has to be in the FOM before an interaction object is
 * built, because the constructor looks up the handles once and both directions depend on them. For
 * sending, the fields are encoded into the object's own set; for receiving, each value is matched
 * by handle and decoded into its field.
 */
#include "testInteraction.h"

#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzPrint.h>

#include <cstring>
#include <string>
#include <vector>

#include "fomClassMgr.h"
#include "interactionClassInfo.h"
#include "pHandValSet.h"

QORRti::DtString const DtTestInteraction::theNameTargetFederate = "HLAtargetFederate";
QORRti::DtString const DtTestInteraction::theNameTestId = "HLAtestId";
QORRti::DtString const DtTestInteraction::theNamePayload = "HLATestInteractionPayload";
QORRti::DtString const DtLatencyTestInteraction::theInteractionName = "---testLatency";

bool addTestToFom(DtFomClassMgr& fom) {
  DtInteractionClassInfo* root = fom.interactionRootClass();
  // True here does not mean that the class exists; DtTestManager::postJoinInit asks for the root
  // again before it counts the class as added.
  if (!root) return true;
  std::string const rootName = root->name().c_str();
  std::string const shortName = DtLatencyTestInteraction::theInteractionName.c_str();
  std::string const full = rootName + "." + shortName;
  // The class is added by its full name but looked up by the short one: under a root named "R" it
  // is added as "R.---testLatency" and found as "---testLatency".
  fom.addInterClass(full.c_str(), rootName.c_str(), QORRti::DtBestEffort, QORRti::DtReceive, nullptr);
  DtInteractionClassInfo* interClass = fom.interactionByName(shortName.c_str());
  // A FOM that refuses the class leaves the federate without latency tests; it must not end the process.
  if (!interClass) {
    QORRti::DtWarn << "DtException: the latency-test interaction class " << full.c_str()
                   << " could not be added to the FOM; latency tests are not available\n";
    return false;
  }
  std::string const name = interClass->name().c_str();
  for (QORRti::DtString const* parameter : {&DtTestInteraction::theNameTargetFederate,
                                            &DtTestInteraction::theNameTestId, &DtTestInteraction::theNamePayload})
    fom.addParameter(name.c_str(), parameter->c_str());
  return true;
}

DtTestInteraction::DtTestInteraction(DtFomClassMgr* fom, QORRti::DtString className)
    : myFom(fom), myClassName(std::move(className)) {
  DtInteractionClassInfo* record = myFom ? myFom->interactionByName(myClassName.c_str()) : nullptr;
  if (!record) return;
  myClassHandle = static_cast<unsigned long>(record->handle());
  myTargetHandle = record->paramHandle(theNameTargetFederate.c_str());
  myTestIdHandle = record->paramHandle(theNameTestId.c_str());
  myPayloadHandle = record->paramHandle(theNamePayload.c_str());
  // The set is built over the map, so the map has to exist first and outlive it.
  myMap = std::make_unique<DtPhvps::Map>();
  myParameters = std::make_unique<DtPhvps>(myMap.get());
}

DtTestInteraction::~DtTestInteraction() {
  // The set goes before the map it points into.
  myParameters.reset();
  myMap.reset();
}

void DtTestInteraction::setTransportType(QORRti::DtTransportType transport) {
  if (myParameters) myParameters->setTransportType(static_cast<unsigned long>(transport));
}

void DtTestInteraction::encodeTargetFederate() {
  if (!myParameters) return;
  // Only the low 32 bits travel: 0x100000005 is sent as 5.
  QORRti::DtNetU32 value = static_cast<unsigned int>(myTargetFederate & 0xFFFFFFFFul);
  myParameters->add(myTargetHandle, &value, sizeof value);
}

void DtTestInteraction::encodeTestId() {
  if (!myParameters) return;
  QORRti::DtNetU32 value = myTestId;
  myParameters->add(myTestIdHandle, &value, sizeof value);
}

void DtTestInteraction::encodePayload() {
  if (!myParameters) return;
  std::vector<char> filler(myPayloadSize, 'x');
  myParameters->add(myPayloadHandle, filler.data(), myPayloadSize);
}

bool DtTestInteraction::decodeU32(DtPhvps const& set, int index, unsigned int& out) {
  unsigned int length = 0;
  char const* value = set.getValuePointer(static_cast<unsigned int>(index), length);
  if (!value || length != sizeof(QORRti::DtNetU32)) return false;
  QORRti::DtNetU32 wire;
  // Copied bytewise, since the value may lie at an address not aligned for a DtNetU32.
  std::memcpy(static_cast<void*>(&wire), value, sizeof wire);
  out = wire;
  return true;
}

bool DtTestInteraction::decodeU64(DtPhvps const& set, int index, std::uint64_t& out) {
  unsigned int length = 0;
  char const* value = set.getValuePointer(static_cast<unsigned int>(index), length);
  if (!value || length != sizeof(QORRti::DtNetU64)) return false;
  QORRti::DtNetU64 wire;
  std::memcpy(static_cast<void*>(&wire), value, sizeof wire);
  out = wire;
  return true;
}

bool DtTestInteraction::decodeTargetFederate(DtPhvps const& set, int index) {
  // Decoded through a local because the field is an unsigned long, while decodeU32 writes an
  // unsigned int.
  unsigned int value = 0;
  if (!decodeU32(set, index, value)) return false;
  myTargetFederate = value;
  return true;
}

bool DtTestInteraction::decodeTestId(DtPhvps const& set, int index) { return decodeU32(set, index, myTestId); }

// Only the length is kept, never the content, and a payload cannot make the decoding fail. A reply
// built from this object therefore carries filler of the size received.
bool DtTestInteraction::decodePayload(DtPhvps const& set, int index) {
  unsigned int length = 0;
  set.getValuePointer(static_cast<unsigned int>(index), length);
  myPayloadSize = length;
  return true;
}

DtLatencyTestInteraction::DtLatencyTestInteraction(DtFomClassMgr* fom) : DtTestInteraction(fom, theInteractionName) {}

DtPhvps* DtLatencyTestInteraction::parameters() {
  if (!myParameters) return nullptr;
  // Values from an earlier call are cleared first. The pointer returned is the same each time, so
  // another call replaces what an earlier caller still holds.
  myParameters->empty();
  encodeTargetFederate();
  encodeTestId();
  encodePayload();
  return myParameters.get();
}

// Parameters may come in any order, and handles that match none of the three are skipped. If one
// is repeated, the last value that decodes stays.
bool DtLatencyTestInteraction::setFromParameters(DtPhvps const& set) {
  bool ok = true;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const handle = set.getHandle(i);
    int const index = static_cast<int>(i);
    // Each decode stands to the left of "&& ok" so that it runs even after a failure: with a
    // 3-byte target and a 4-byte test id the result is false, yet the test id is stored.
    if (handle == myTargetHandle)
      ok = decodeTargetFederate(set, index) && ok;
    else if (handle == myTestIdHandle)
      ok = decodeTestId(set, index) && ok;
    else if (handle == myPayloadHandle)
      ok = decodePayload(set, index) && ok;
  }
  return ok;
}
