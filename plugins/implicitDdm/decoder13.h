#pragma once

// Reads the entity position out of the updates an HLA 1.3 federate sends, and the location and firing object
// out of its weapon interactions (RPR FOM 1.0 or 2.0 draft 17, found at join).

#include <RTI.hh>

#include <cstdint>
#include <string>

#include "decoderCore.h"

// The RPR FOM names the plug-in reads by.
inline constexpr char const baseEntityName[] = "BaseEntity";
inline constexpr char const attrSpatial[] = "Spatial";
inline constexpr char const attrLocation[] = "WorldLocation";
inline constexpr char const detonationName[] = "MunitionDetonation";
inline constexpr char const paramDetonationLocation[] = "DetonationLocation";
inline constexpr char const weaponFireName[] = "WeaponFire";
inline constexpr char const paramFireLocation[] = "FiringLocation";
inline constexpr char const paramFiringObjectId[] = "FiringObjectIdentifier";

class DtImplicitDdmRtiAmbassador;
class DtImplicitDdmRangeParams;

class DtUpdateInteractionDecoder : public DtDecoderCore {
 public:
  DtUpdateInteractionDecoder(DtImplicitDdmRtiAmbassador* ambassador, DtImplicitDdmRangeParams* params,
                             DtRprFomFormat_e format, std::uint64_t objectLocation, std::uint64_t detonationLocation,
                             std::uint64_t fireLocation, std::uint64_t mdFiringObjectId,
                             std::uint64_t wfFiringObjectId);

  virtual bool decodeUpdate(std::uint64_t objectClass, RTI::AttributeHandleValuePairSet const& values) = 0;
  virtual bool decodeInteraction(std::uint64_t interactionClass, RTI::ParameterHandleValuePairSet const& values) = 0;
  virtual void initHandles() = 0;
  // Writes the last decoded position and the remembered class to the information stream.
  virtual void print() const;
  virtual bool objectClassCanBeDecoded(std::uint64_t objectClass) const;
  virtual bool interactionClassCanBeDecoded(std::uint64_t interactionClass) const;

  // The index of the handle's value in the set, or its size when the set has none.
  static RTI::ULong getAttrIndex(std::uint64_t handle, RTI::AttributeHandleValuePairSet const& values);
  static RTI::ULong getParamIndex(std::uint64_t handle, RTI::ParameterHandleValuePairSet const& values);

 protected:
  // Classes go by name in the messages; attributes and parameters by number.
  std::string objectClassLabel(std::uint64_t objectClass) const;
  std::string interactionClassLabel(std::uint64_t interactionClass) const;
  bool decodeVectorAttribute(std::uint64_t attribute, RTI::AttributeHandleValuePairSet const& values,
                             Dt3dVectorDbl& out);
  bool decodeVectorParameter(std::uint64_t parameter, RTI::ParameterHandleValuePairSet const& values,
                             Dt3dVectorDbl& out);
  bool decodeStringParameter(std::uint64_t parameter, RTI::ParameterHandleValuePairSet const& values,
                             std::string& out);

  DtImplicitDdmRtiAmbassador* myAmbassador;
};

class DtRprFomUpdateInteractionDecoder : public DtUpdateInteractionDecoder {
 public:
  using DtUpdateInteractionDecoder::DtUpdateInteractionDecoder;
  bool decodeUpdate(std::uint64_t objectClass, RTI::AttributeHandleValuePairSet const& values) override;
  bool decodeInteraction(std::uint64_t interactionClass, RTI::ParameterHandleValuePairSet const& values) override;
  void initHandles() override;
};
