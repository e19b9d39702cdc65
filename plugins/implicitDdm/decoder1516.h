#pragma once

// Reads the entity position out of the updates a 1516-2000 federate sends, and the location and firing object
// out of its weapon interactions (RPR FOM 1.0 or 2.0 draft 17, found at join).

#include <RTI/Typedefs.h>

#include <cstdint>
#include <string>

#include "decoderCore.h"

// The RPR FOM names the plug-in reads by.
inline constexpr wchar_t const baseEntityName[] = L"BaseEntity";
inline constexpr wchar_t const attrSpatial[] = L"Spatial";
inline constexpr wchar_t const attrLocation[] = L"WorldLocation";
inline constexpr wchar_t const detonationName[] = L"MunitionDetonation";
inline constexpr wchar_t const paramDetonationLocation[] = L"DetonationLocation";
inline constexpr wchar_t const weaponFireName[] = L"WeaponFire";
inline constexpr wchar_t const paramFireLocation[] = L"FiringLocation";
inline constexpr wchar_t const paramFiringObjectId[] = L"FiringObjectIdentifier";

class DtImplicitDdmRtiAmbassador;
class DtImplicitDdmRangeParams;

class DtUpdateInteractionDecoder : public DtDecoderCore {
 public:
  DtUpdateInteractionDecoder(DtImplicitDdmRtiAmbassador* ambassador, DtImplicitDdmRangeParams* params,
                             DtRprFomFormat_e format, std::uint64_t objectLocation, std::uint64_t detonationLocation,
                             std::uint64_t fireLocation, std::uint64_t mdFiringObjectId,
                             std::uint64_t wfFiringObjectId);

  virtual bool decodeUpdate(std::uint64_t objectClass, rti1516::AttributeHandleValueMap const& values) = 0;
  virtual bool decodeInteraction(std::uint64_t interactionClass, rti1516::ParameterHandleValueMap const& values) = 0;
  virtual void initHandles() = 0;
  // Writes the last decoded position and the remembered class to the information stream.
  virtual void print() const;
  virtual bool objectClassCanBeDecoded(std::uint64_t objectClass) const;
  virtual bool interactionClassCanBeDecoded(std::uint64_t interactionClass) const;

 protected:
  std::string attributeLabel(std::uint64_t attribute) const override;
  std::string parameterLabel(std::uint64_t parameter) const override;
  std::string objectClassLabel(std::uint64_t objectClass) const;
  std::string interactionClassLabel(std::uint64_t interactionClass) const;

  bool decodeVectorAttribute(std::uint64_t attribute, rti1516::AttributeHandleValueMap const& values,
                             Dt3dVectorDbl& out);
  bool decodeVectorParameter(std::uint64_t parameter, rti1516::ParameterHandleValueMap const& values,
                             Dt3dVectorDbl& out);
  bool decodeStringParameter(std::uint64_t parameter, rti1516::ParameterHandleValueMap const& values,
                             std::string& out);

  DtImplicitDdmRtiAmbassador* myAmbassador;
  // The class of the interaction being read, for the names in its messages.
  std::uint64_t myInteractionClass = theInvalidHandle;
};

class DtRprFomUpdateInteractionDecoder : public DtUpdateInteractionDecoder {
 public:
  using DtUpdateInteractionDecoder::DtUpdateInteractionDecoder;
  bool decodeUpdate(std::uint64_t objectClass, rti1516::AttributeHandleValueMap const& values) override;
  bool decodeInteraction(std::uint64_t interactionClass, rti1516::ParameterHandleValueMap const& values) override;
  void initHandles() override;
};
