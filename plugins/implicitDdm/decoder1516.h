#pragma once

// Reads the entity position out of the updates a 1516-2000 federate sends, and the location and firing object
// out of its weapon interactions (RPR FOM 1.0 or 2.0 draft 17, found at join).

#include <RTI/Typedefs.h>

#include <cstdint>
#include <string>

#include "ddmNormalization.h"
#include "positionDecoding.h"

class DtImplicitDdmRtiAmbassador;
class DtImplicitDdmRangeParams;

class DtUpdateInteractionDecoder {
 public:
  static constexpr std::uint64_t theInvalidHandle = 0xFFFFFFFFull;

  DtUpdateInteractionDecoder(DtImplicitDdmRtiAmbassador* ambassador, DtImplicitDdmRangeParams* params,
                             DtRprFomFormat_e format, std::uint64_t objectLocation, std::uint64_t detonationLocation,
                             std::uint64_t fireLocation, std::uint64_t mdFiringObjectId,
                             std::uint64_t wfFiringObjectId);
  virtual ~DtUpdateInteractionDecoder() = default;

  virtual bool decodeUpdate(std::uint64_t objectClass, rti1516::AttributeHandleValueMap const& values) = 0;
  virtual bool decodeInteraction(std::uint64_t interactionClass, rti1516::ParameterHandleValueMap const& values) = 0;
  virtual void initHandles() = 0;

  // The ranges are fixed once the parameters are read: they are looked up once per class and kept.
  Dt3dVectorDbl updateRegionRadius() const { return Dt3dVectorDbl(ranges().update); }
  Dt3dVectorDbl subscriptionRegionRadius() const { return Dt3dVectorDbl(ranges().update + ranges().sensor); }
  Dt3dVectorDbl interactionRegionRadius() const { return Dt3dVectorDbl(ranges().update + ranges().weapon); }
  Dt3dVectorDbl location() const { return myLocation; }
  double updateRange() const;
  double sensorRange() const;
  double weaponRange() const;
  std::string const& firingObjectId() const { return myFiringObjectId; }
  DtRprFomFormat_e fomFormat() const { return myFormat; }
  std::uint64_t objectLocationHandle() const { return myObjectLocation; }
  std::uint64_t detonationLocationHandle() const { return myDetonationLocation; }
  std::uint64_t fireLocationHandle() const { return myFireLocation; }
  std::uint64_t mdFiringObjectIdHandle() const { return myMdFiringObjectId; }
  std::uint64_t wfFiringObjectIdHandle() const { return myWfFiringObjectId; }
  std::uint64_t objectClass() const { return myObjectClass; }

 protected:
  struct Ranges {
    std::uint64_t objectClass = theInvalidHandle;
    double update = 0.0, sensor = 0.0, weapon = 0.0;
  };
  Ranges const& ranges() const;
  mutable Ranges myRanges;
  bool decodeVectorAttribute(std::uint64_t attribute, rti1516::AttributeHandleValueMap const& values,
                             Dt3dVectorDbl& out) const;
  bool decodeVectorParameter(std::uint64_t parameter, rti1516::ParameterHandleValueMap const& values,
                             Dt3dVectorDbl& out) const;
  bool decodeStringParameter(std::uint64_t parameter, rti1516::ParameterHandleValueMap const& values,
                             std::string& out) const;

  DtImplicitDdmRtiAmbassador* myAmbassador;
  DtImplicitDdmRangeParams* myParams;
  DtRprFomFormat_e myFormat;
  std::uint64_t myObjectClass = theInvalidHandle;
  Dt3dVectorDbl myLocation{0.0};
  std::uint64_t myObjectLocation;
  std::uint64_t myFireLocation;
  std::uint64_t myDetonationLocation;
  std::string myFiringObjectId;
  std::uint64_t myMdFiringObjectId;
  std::uint64_t myWfFiringObjectId;
};

class DtRprFomUpdateInteractionDecoder : public DtUpdateInteractionDecoder {
 public:
  using DtUpdateInteractionDecoder::DtUpdateInteractionDecoder;
  bool decodeUpdate(std::uint64_t objectClass, rti1516::AttributeHandleValueMap const& values) override;
  bool decodeInteraction(std::uint64_t interactionClass, rti1516::ParameterHandleValueMap const& values) override;
  void initHandles() override;
};
