#pragma once

#include "lrcGeneration.h"

#include <QOR/qzutil/qzString.h>
#include <QOR/qzutil/qzFedTargetTypes.h>
#include <RTI/Handle.h>
#include <RTI/VariableLengthData.h>

#include <cstdint>
#include <map>
#include <memory>

class DtFomClassMgr;
class DtPhvps;

// The interaction class of the RTI's own latency tests, under the interaction root of every FOM the executive
// and the federates built through it read: "<root>.---testLatency" with its three parameters. Both sides add
// it at the same point of the read, so that the class handles they give later classes agree. A FOM without an
// interaction root is left alone (true); false, with an error on the notify streams, when the class cannot be
// found once added.
bool addTestToFom(DtFomClassMgr& fom);

// The parameters of one test interaction: whom it is for, its test id and a filler payload of a chosen size.
class DtTestInteraction {
 public:
  static QORRti::DtString const theNameTargetFederate;
  static QORRti::DtString const theNameTestId;
  static QORRti::DtString const theNamePayload;

  // Looks the class up; without it the handles stay 0 and there is no parameter set.
  DtTestInteraction(DtFomClassMgr* fom, QORRti::DtString className);
  DtTestInteraction(DtTestInteraction const&) = delete;
  DtTestInteraction& operator=(DtTestInteraction const&) = delete;
  virtual ~DtTestInteraction();

  virtual QORRti::DtString const& className() const { return myClassName; }
  virtual unsigned long classHandle() const { return myClassHandle; }
  // The set, rebuilt from the fields; it belongs to this interaction. Null when the class was not found.
  virtual DtPhvps* parameters() = 0;
  // True when every parameter of the class that is present decoded; absent ones keep their fields.
  virtual bool setFromParameters(DtPhvps const& set) = 0;
  virtual unsigned long targetFederate() const { return myTargetFederate; }
  virtual void setTargetFederate(unsigned long federate) { myTargetFederate = federate; }
  virtual void setTransportType(QORRti::DtTransportType transport);
  virtual void setPayloadSize(unsigned int bytes) { myPayloadSize = bytes; }
  virtual unsigned int payloadSize() const { return myPayloadSize; }
  virtual unsigned int testId() const { return myTestId; }
  virtual void setTestId(unsigned int id) { myTestId = id; }
  virtual void encodeTargetFederate();
  virtual void encodeTestId();
  virtual void encodePayload();
  virtual bool decodeTargetFederate(DtPhvps const& set, int index);
  virtual bool decodeTestId(DtPhvps const& set, int index);
  virtual bool decodePayload(DtPhvps const& set, int index);

  // The value at the index when it is exactly 4 (8) bytes; false and out unchanged otherwise.
  static bool decodeU32(DtPhvps const& set, int index, unsigned int& out);
  static bool decodeU64(DtPhvps const& set, int index, std::uint64_t& out);

 protected:
  DtFomClassMgr* myFom;
  QORRti::DtString myClassName;
  unsigned long myClassHandle = 0;
  std::unique_ptr<std::map<QORApi::ParameterHandle, QORApi::VariableLengthData>> myMap;
  std::unique_ptr<DtPhvps> myParameters;
  unsigned long myTargetHandle = 0, myTestIdHandle = 0, myPayloadHandle = 0;
  unsigned long myTargetFederate = 0;
  unsigned int myTestId = 0;
  unsigned int myPayloadSize = 0;
};

class DtLatencyTestInteraction : public DtTestInteraction {
 public:
  static QORRti::DtString const theInteractionName;

  explicit DtLatencyTestInteraction(DtFomClassMgr* fom);
  DtPhvps* parameters() override;
  bool setFromParameters(DtPhvps const& set) override;
};
