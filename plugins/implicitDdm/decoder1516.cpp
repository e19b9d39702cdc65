/*
 * Does the decoding work for IEEE 1516-2000 federates, where values arrive in maps keyed by typed
 * handles while the decoder keeps handles as 64-bit numbers. Each look-up therefore converts a
 * number to a typed handle, finds the value and passes its bytes, size and presence to the decoder
 * core. initHandles asks the RTI for the handles and settles the format; decodeUpdate and
 * decodeInteraction rely on both. They also record the current class before decoding, because the
 * labels in the core's messages are looked up by that class.
 */
#include "decoder1516.h"

#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>
#include <RTI/VariableLengthData.h>

#include "ambassador1516.h"
#include "handleHelper.h"
#include "rangeParams.h"

// The core receives the starting format and handles, which initHandles may overwrite. The
// ambassador is kept as a plain pointer and dereferenced unchecked, so it has to be valid whenever
// a class is tested or a name is looked up.
DtUpdateInteractionDecoder::DtUpdateInteractionDecoder(DtImplicitDdmRtiAmbassador* ambassador,
                                                       DtImplicitDdmRangeParams* params, DtRprFomFormat_e format,
                                                       std::uint64_t objectLocation,
                                                       std::uint64_t detonationLocation, std::uint64_t fireLocation,
                                                       std::uint64_t mdFiringObjectId,
                                                       std::uint64_t wfFiringObjectId)
    : DtDecoderCore(params, format, objectLocation, detonationLocation, fireLocation, mdFiringObjectId,
                    wfFiringObjectId),
      myAmbassador(ambassador) {}

namespace {
// Returns a pointer to the map's own element, or null if the handle has no entry. Nothing is
// copied, so the pointer holds only while that element stays in the map.
template <typename Map, typename Handle>
rti1516::VariableLengthData const* valueOf(Map const& values, Handle const& handle) {
  auto const it = values.find(handle);
  return it == values.end() ? nullptr : &it->second;
}
// Passes null through, so callers can hand on a failed look-up without testing it first; sizeOf
// matches it with 0.
unsigned char const* bytesOf(rti1516::VariableLengthData const* value) {
  return value ? static_cast<unsigned char const*>(value->data()) : nullptr;
}
std::size_t sizeOf(rti1516::VariableLengthData const* value) { return value ? value->size() : 0; }
// A name from the RTI's look-up, or the number where the look-up fails.
template <typename Lookup>
std::string nameOr(std::uint64_t handle, Lookup const& lookup) {
  try {
    // The conversion to a narrow string happens inside the try, along with the look-up. Only
    // rti1516 exceptions fall back to the number.
    return QORRti::DtToString(lookup());
  } catch (rti1516::Exception const&) {
    return std::to_string(static_cast<unsigned long>(handle));
  }
}
}  // namespace

bool DtUpdateInteractionDecoder::objectClassCanBeDecoded(std::uint64_t objectClass) const {
  return myAmbassador->isImplicitDdmObjectClass(objectClass);
}

bool DtUpdateInteractionDecoder::interactionClassCanBeDecoded(std::uint64_t interactionClass) const {
  return myAmbassador->isImplicitDdmInteractionClass(interactionClass);
}

std::string DtUpdateInteractionDecoder::objectClassLabel(std::uint64_t objectClass) const {
  return nameOr(objectClass, [&] { return myAmbassador->getObjectClassName(rti1516::makeObjectClassHandle(objectClass)); });
}

std::string DtUpdateInteractionDecoder::interactionClassLabel(std::uint64_t interactionClass) const {
  return nameOr(interactionClass, [&] {
    return myAmbassador->getInteractionClassName(rti1516::makeInteractionClassHandle(interactionClass));
  });
}

// An attribute name is looked up within a class, here the remembered object class, so decodeUpdate
// has to set myObjectClass before it decodes. If the look-up throws an RTI exception, the message
// shows the number.
std::string DtUpdateInteractionDecoder::attributeLabel(std::uint64_t attribute) const {
  return nameOr(attribute, [&] {
    return myAmbassador->getAttributeName(rti1516::makeObjectClassHandle(myObjectClass),
                                          rti1516::makeAttributeHandle(attribute));
  });
}

// Uses the interaction class stored by decodeInteraction, in the same way as attributeLabel uses
// the object class.
std::string DtUpdateInteractionDecoder::parameterLabel(std::uint64_t parameter) const {
  return nameOr(parameter, [&] {
    return myAmbassador->getParameterName(rti1516::makeInteractionClassHandle(myInteractionClass),
                                          rti1516::makeParameterHandle(parameter));
  });
}

void DtUpdateInteractionDecoder::print() const { printDecoded(objectClassLabel(myObjectClass)); }

bool DtUpdateInteractionDecoder::decodeVectorAttribute(std::uint64_t attribute,
                                                       rti1516::AttributeHandleValueMap const& values,
                                                       Dt3dVectorDbl& out) {
  // An unresolved attribute ends here with no message, and no typed handle is made from the
  // invalid number.
  if (attribute == theInvalidHandle) return false;
  rti1516::VariableLengthData const* value = valueOf(values, rti1516::makeAttributeHandle(attribute));
  // Presence is passed separately from the bytes, because an entry can exist and still hold no
  // data; the core treats the two cases differently.
  return entityPosition(attribute, bytesOf(value), sizeOf(value), value != nullptr, out,
                        " not present; aborting decode.\n");
}

bool DtUpdateInteractionDecoder::decodeVectorParameter(std::uint64_t parameter,
                                                       rti1516::ParameterHandleValueMap const& values,
                                                       Dt3dVectorDbl& out) {
  // An invalid handle becomes a null value instead of an early return, so the core still writes
  // its debug message before it returns false.
  rti1516::VariableLengthData const* value =
      parameter == theInvalidHandle ? nullptr : valueOf(values, rti1516::makeParameterHandle(parameter));
  return locationParameter(parameter, bytesOf(value), sizeOf(value), value != nullptr, out);
}

bool DtUpdateInteractionDecoder::decodeStringParameter(std::uint64_t parameter,
                                                       rti1516::ParameterHandleValueMap const& values,
                                                       std::string& out) {
  // Same path as for a location: an unresolved handle and a missing entry both reach the core as
  // not present.
  rti1516::VariableLengthData const* value =
      parameter == theInvalidHandle ? nullptr : valueOf(values, rti1516::makeParameterHandle(parameter));
  return stringParameter(parameter, bytesOf(value), sizeOf(value), value != nullptr, out);
}

bool DtRprFomUpdateInteractionDecoder::decodeUpdate(std::uint64_t objectClass,
                                                    rti1516::AttributeHandleValueMap const& values) {
  // Rejected classes return before any state changes, so the last accepted class and position
  // survive them.
  if (!objectClassCanBeDecoded(objectClass)) {
    // Testing the level here avoids asking the RTI for a class name when the message would not be
    // written.
    if (QORRti::DtLoadNotifyLevel() > 3)
      QORRti::DtDebug << "DtRprFomUpdateInteractionDecoder:: " << "Update is not for BaseEntity. Type: "
                      << objectClassLabel(objectClass).c_str() << "\n";
    return false;
  }
  // Has to precede the decode, since attributeLabel reads it if the core reports a problem. It
  // stays set when the decode fails.
  myObjectClass = objectClass;
  // The local keeps a failed decode away from myLocation, which is assigned only after success.
  Dt3dVectorDbl v(0.0);
  if (!decodeVectorAttribute(myObjectLocation, values, v)) return false;
  myLocation = v;
  return true;
}

bool DtRprFomUpdateInteractionDecoder::decodeInteraction(std::uint64_t interactionClass,
                                                         rti1516::ParameterHandleValueMap const& values) {
  if (!interactionClassCanBeDecoded(interactionClass)) {
    if (QORRti::DtLoadNotifyLevel() > 3)
      QORRti::DtDebug << "DtRprFomUpdateInteractionDecoder:: "
                      << "Interaction is not MunitionDetonation or WeaponFire. Type: "
                      << interactionClassLabel(interactionClass).c_str() << "\n";
    return false;
  }
  // Stored before the parameters are read, because parameterLabel needs it to name a parameter in
  // a failure message.
  myInteractionClass = interactionClass;
  // True selects the detonation case; every other class that passed the filter is passed as false.
  return decodeInteractionWith(interactionClass == myAmbassador->munitionDetonationHandle(),
                               [&](std::uint64_t location, std::uint64_t firing, Dt3dVectorDbl& v, std::string& id) {
                                 // The location is read first, and a failure there skips the
                                 // firing object. Success needs both.
                                 return decodeVectorParameter(location, values, v) &&
                                        decodeStringParameter(firing, values, id);
                               });
}

// Settles the position attribute, the format and the interaction parameters for the joined
// federation. Failure to find the entity class or a position attribute leaves by exception; an
// interaction without its parameters only gets invalid handles and is not decoded later.
void DtRprFomUpdateInteractionDecoder::initHandles() {
  // A FOM without the class: the look-up's NameNotFound ends the join.
  rti1516::ObjectClassHandle const entity = myAmbassador->getObjectClassHandle(baseEntityName);
  // Returns the handle as a number, or theInvalidHandle for the three exceptions listed, which
  // lets the caller try a second name. Anything else thrown by the RTI leaves initHandles.
  auto attribute = [&](wchar_t const* name) -> std::uint64_t {
    try {
      return rti1516::makeAttributeHandleImpl(myAmbassador->getAttributeHandle(entity, name));
    } catch (rti1516::NameNotFound const&) {
    } catch (rti1516::ObjectClassNotDefined const&) {
    } catch (rti1516::InvalidObjectClassHandle const&) {
    }
    return theInvalidHandle;
  };
  // Order matters: WorldLocation is tried only if Spatial is missing. Handle and format change
  // together, as the core would otherwise test the value's length by the wrong format.
  myObjectLocation = attribute(attrSpatial);
  if (myObjectLocation != theInvalidHandle) {
    myFormat = DtRprFom2d17;
  } else {
    myObjectLocation = attribute(attrLocation);
    if (myObjectLocation != theInvalidHandle) myFormat = DtRprFom1;
  }
  if (myObjectLocation == theInvalidHandle) {
    QORRti::DtWarn << "ImplicitDdm:: Unrecognized FOM format or BaseEntity " << "location attribute is missing.\nOnly RPR 1.0 and "
                   << "RPR 2.0 Draft 17 are supported by this plugin." << "\n";
    // Reached when neither attribute was found. Throwing here means that the interaction handles
    // are not resolved either.
    throw rti1516::RTIinternalError(L"Implicit DDM plugin initialization failed");
  }
  QORRti::DtVerbose << (myFormat == DtRprFom1 ? "ImplicitDdm:: Detected RPR 1.0 format"
                                              : "ImplicitDdm:: Detected RPR 2.0d17 format")
                    << "\n";
  // The classes themselves were found at join.
  auto parameters = [&](std::uint64_t classHandle, wchar_t const* locationName, std::uint64_t& location,
                        std::uint64_t& firing, char const* message) {
    try {
      // Sends a class that was not found at join to the handler for missing names, before a typed
      // handle is made from the invalid number.
      if (classHandle == theInvalidHandle) throw rti1516::NameNotFound(L"");
      rti1516::InteractionClassHandle const c = rti1516::makeInteractionClassHandle(classHandle);
      // location is written before the second look-up, which may still throw. The handlers
      // therefore clear both references, so a class ends with two usable handles or with none.
      location = rti1516::makeParameterHandleImpl(myAmbassador->getParameterHandle(c, locationName));
      firing = rti1516::makeParameterHandleImpl(myAmbassador->getParameterHandle(c, paramFiringObjectId));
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
  // Detonation and weapon fire are handled by separate calls, each with its own handlers, so a FOM
  // that lacks one can still have the other decoded.
  parameters(myAmbassador->munitionDetonationHandle(), paramDetonationLocation, myDetonationLocation, myMdFiringObjectId,
             "ImplicitDdm:: MunitionDetonation missing parameter. ");
  parameters(myAmbassador->weaponFireHandle(), paramFireLocation, myFireLocation, myWfFiringObjectId,
             "ImplicitDdm:: WeaponFire missing parameter. ");
}
