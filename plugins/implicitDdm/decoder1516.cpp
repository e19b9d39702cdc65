#include "decoder1516.h"

#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>
#include <RTI/VariableLengthData.h>

#include "ambassador1516.h"
#include "handleHelper.h"
#include "rangeParams.h"

DtUpdateInteractionDecoder::DtUpdateInteractionDecoder(DtImplicitDdmRtiAmbassador* ambassador,
                                                       DtImplicitDdmRangeParams* params, DtRprFomFormat_e format,
                                                       std::uint64_t objectLocation,
                                                       std::uint64_t detonationLocation, std::uint64_t fireLocation,
                                                       std::uint64_t mdFiringObjectId,
                                                       std::uint64_t wfFiringObjectId)
    : myAmbassador(ambassador),
      myParams(params),
      myFormat(format),
      myObjectLocation(objectLocation),
      myFireLocation(fireLocation),
      myDetonationLocation(detonationLocation),
      myMdFiringObjectId(mdFiringObjectId),
      myWfFiringObjectId(wfFiringObjectId) {}

DtUpdateInteractionDecoder::Ranges const& DtUpdateInteractionDecoder::ranges() const {
  if (myRanges.objectClass != myObjectClass) {
    myRanges.update = updateRange();
    myRanges.sensor = sensorRange();
    myRanges.weapon = weaponRange();
    myRanges.objectClass = myObjectClass;
  }
  return myRanges;
}

double DtUpdateInteractionDecoder::updateRange() const { return myParams->updateRange(myObjectClass); }
double DtUpdateInteractionDecoder::sensorRange() const { return myParams->sensorRange(myObjectClass); }
double DtUpdateInteractionDecoder::weaponRange() const { return myParams->weaponRange(myObjectClass); }

namespace {
template <typename Map, typename Handle>
rti1516::VariableLengthData const* valueOf(Map const& values, Handle const& handle) {
  auto const it = values.find(handle);
  return it == values.end() ? nullptr : &it->second;
}
unsigned char const* bytesOf(rti1516::VariableLengthData const& value) {
  return static_cast<unsigned char const*>(value.data());
}
}  // namespace

bool DtUpdateInteractionDecoder::decodeVectorAttribute(std::uint64_t attribute,
                                                       rti1516::AttributeHandleValueMap const& values,
                                                       Dt3dVectorDbl& out) const {
  if (attribute == theInvalidHandle) return false;
  rti1516::VariableLengthData const* value = valueOf(values, rti1516::makeAttributeHandle(attribute));
  if (!value) {
    if (QORRti::DtLoadNotifyLevel() > 3)
      QORRti::DtDebug << "DtRprFomUpdateInteractionDecoder:: Attribute handle " << static_cast<unsigned long>(attribute)
                      << " not present; aborting decode.\n";
    return false;
  }
  switch (DtDecodeEntityPosition(myFormat, bytesOf(*value), value->size(), out)) {
    case DtPositionDecodeResult::Decoded:
      return true;
    case DtPositionDecodeResult::WrongSize:
      QORRti::DtDebug << "DtRprFomUpdateInteractionDecoder:: "
                      << (myFormat == DtRprFom1 ? "(RPR 1.0) " : "(RPR 2.0d17) ") << "Attribute handle "
                      << static_cast<unsigned long>(attribute) << " not present; aborting decode.\n";
      return false;
    case DtPositionDecodeResult::NotFinite:
      QORRti::DtWarn << "DtRprFomUpdateInteractionDecoder:: position is no finite number; regions not moved.\n";
      return false;
  }
  return false;
}

bool DtUpdateInteractionDecoder::decodeVectorParameter(std::uint64_t parameter,
                                                       rti1516::ParameterHandleValueMap const& values,
                                                       Dt3dVectorDbl& out) const {
  rti1516::VariableLengthData const* value =
      parameter == theInvalidHandle ? nullptr : valueOf(values, rti1516::makeParameterHandle(parameter));
  if (value && DtDecodeLocationParameter(bytesOf(*value), value->size(), out) == DtPositionDecodeResult::Decoded)
    return true;
  QORRti::DtDebug << "DtRprFomUpdateInteractionDecoder:: Parameter handle " << static_cast<unsigned long>(parameter)
                  << " not present; aborting decode.\n";
  return false;
}

bool DtUpdateInteractionDecoder::decodeStringParameter(std::uint64_t parameter,
                                                       rti1516::ParameterHandleValueMap const& values,
                                                       std::string& out) const {
  rti1516::VariableLengthData const* value =
      parameter == theInvalidHandle ? nullptr : valueOf(values, rti1516::makeParameterHandle(parameter));
  if (value && DtDecodeFiringObjectId(bytesOf(*value), value->size(), out)) return true;
  QORRti::DtDebug << "DtRprFomUpdateInteractionDecoder:: Parameter handle " << static_cast<unsigned long>(parameter)
                  << " not present; aborting decode.\n";
  return false;
}

bool DtRprFomUpdateInteractionDecoder::decodeUpdate(std::uint64_t objectClass,
                                                    rti1516::AttributeHandleValueMap const& values) {
  if (!myAmbassador->isImplicitDdmObjectClass(objectClass)) {
    QORRti::DtDebug << "DtRprFomUpdateInteractionDecoder:: " << "Update is not for BaseEntity. Type: "
                    << static_cast<unsigned long>(objectClass) << "\n";
    return false;
  }
  myObjectClass = objectClass;
  Dt3dVectorDbl v(0.0);
  if (!decodeVectorAttribute(myObjectLocation, values, v)) return false;
  myLocation = v;
  return true;
}

bool DtRprFomUpdateInteractionDecoder::decodeInteraction(std::uint64_t interactionClass,
                                                         rti1516::ParameterHandleValueMap const& values) {
  if (!myAmbassador->isImplicitDdmInteractionClass(interactionClass)) {
    QORRti::DtDebug << "DtRprFomUpdateInteractionDecoder:: "
                    << "Interaction is not MunitionDetonation or WeaponFire. Type: "
                    << static_cast<unsigned long>(interactionClass) << "\n";
    return false;
  }
  bool const detonation = interactionClass == myAmbassador->munitionDetonationHandle();
  std::uint64_t const location = detonation ? myDetonationLocation : myFireLocation;
  std::uint64_t const firing = detonation ? myMdFiringObjectId : myWfFiringObjectId;
  Dt3dVectorDbl v(0.0);
  if (!decodeVectorParameter(location, values, v)) return false;
  std::string id;
  if (!decodeStringParameter(firing, values, id)) return false;
  myFiringObjectId = id;
  myLocation = v;
  return true;
}

void DtRprFomUpdateInteractionDecoder::initHandles() {
  rti1516::ObjectClassHandle const entity = rti1516::makeObjectClassHandle(myAmbassador->baseEntityHandle());
  auto attribute = [&](wchar_t const* name) -> std::uint64_t {
    try {
      return rti1516::makeAttributeHandleImpl(myAmbassador->getAttributeHandle(entity, name));
    } catch (rti1516::NameNotFound const&) {
    } catch (rti1516::ObjectClassNotDefined const&) {
    } catch (rti1516::InvalidObjectClassHandle const&) {
    }
    return theInvalidHandle;
  };
  myObjectLocation = attribute(L"Spatial");
  if (myObjectLocation != theInvalidHandle) {
    myFormat = DtRprFom2d17;
  } else {
    myObjectLocation = attribute(L"WorldLocation");
    if (myObjectLocation != theInvalidHandle) myFormat = DtRprFom1;
  }
  if (myObjectLocation == theInvalidHandle) {
    QORRti::DtWarn << "ImplicitDdm:: Unrecognized FOM format or BaseEntity " << "location attribute is missing.\nOnly RPR 1.0 and "
                   << "RPR 2.0 Draft 17 are supported by this plugin." << "\n";
    throw rti1516::RTIinternalError(L"Implicit DDM plugin initialization failed");
  }
  QORRti::DtVerbose << (myFormat == DtRprFom1 ? "ImplicitDdm:: Detected RPR 1.0 format"
                                              : "ImplicitDdm:: Detected RPR 2.0d17 format")
                    << "\n";
  // The classes themselves were found at join.
  auto parameters = [&](std::uint64_t classHandle, wchar_t const* locationName, std::uint64_t& location,
                        std::uint64_t& firing, char const* message) {
    try {
      if (classHandle == theInvalidHandle) throw rti1516::NameNotFound(L"");
      rti1516::InteractionClassHandle const c = rti1516::makeInteractionClassHandle(classHandle);
      location = rti1516::makeParameterHandleImpl(myAmbassador->getParameterHandle(c, locationName));
      firing = rti1516::makeParameterHandleImpl(myAmbassador->getParameterHandle(c, L"FiringObjectIdentifier"));
    } catch (rti1516::NameNotFound const&) {
      QORRti::DtInfo << message << "No Implicit DDM processing will be applied" << "\n";
      location = theInvalidHandle;
      firing = theInvalidHandle;
    } catch (rti1516::InteractionClassNotDefined const&) {
      QORRti::DtInfo << message << "No Implicit DDM processing will be applied" << "\n";
      location = theInvalidHandle;
      firing = theInvalidHandle;
    }
  };
  parameters(myAmbassador->munitionDetonationHandle(), L"DetonationLocation", myDetonationLocation, myMdFiringObjectId,
             "ImplicitDdm:: MunitionDetonation missing parameter. ");
  parameters(myAmbassador->weaponFireHandle(), L"FiringLocation", myFireLocation, myWfFiringObjectId,
             "ImplicitDdm:: WeaponFire missing parameter. ");
}
