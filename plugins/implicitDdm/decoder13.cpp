/*
 * Finds entity positions and weapon interaction data in HLA 1.3 handle-value sets and hands their
 * bytes to the decoder core, which checks and decodes them. Handles and format come from the
 * constructor or from initHandles, and have to be in place before anything is decoded.
 * decodeUpdate and decodeInteraction first filter by class through the ambassador, then look up
 * the wanted handle in the set. An invalid handle travels the same path as a value absent from the
 * set, so the decode returns false. The last accepted class and last decoded position stay in
 * members that print reads.
 */
#include "decoder13.h"

#include <QOR/qzutil/qzPrint.h>

#include "ambassador13.h"
#include "rangeParams.h"

// Format and handles go straight to the core, and initHandles may replace them later. The
// ambassador pointer is used without a null test by the class filters and look-ups, so it has to
// point to a live ambassador for as long as the decoder is used.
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

// Linear search that reports a miss as the set's size, an index no entry can have. With handles 5,
// 9 and 12 in slots 0 to 2, handle 9 gives 1 and handle 7 gives 3.
template <typename Set>
RTI::ULong indexOf(std::uint64_t handle, Set const& values) {
  RTI::ULong const size = values.size();
  // An unresolved handle is a miss at once, so it is never compared with the set's own handles.
  if (handle == DtDecoderCore::theInvalidHandle) return size;
  // start and next drive the walk instead of a plain count, and valid is asked before getHandle,
  // so a handle is read just from a slot the set reports as usable.
  for (RTI::ULong i = values.start(); i < size; i = values.next(i))
    if (values.valid(i) && values.getHandle(i) == handle) return i;
  return size;
}

// The value at the index, read in place; absent when the index is the set's size.
template <typename Set>
bool valueAt(Set const& values, RTI::ULong index, unsigned char const*& bytes, std::size_t& length) {
  bytes = nullptr;
  length = 0;
  // The outputs were cleared above, so a caller that gets false holds a null pointer and length 0.
  if (index >= values.size()) return false;
  RTI::ULong size = 0;
  char const* data = values.getValuePointer(index, size);
  bytes = reinterpret_cast<unsigned char const*>(data);
  // A null pointer forces the length to 0, whatever size was reported. The result is still true:
  // the value is present but empty, which the core judges apart from an absent one.
  length = data ? size : 0;
  return true;
}

}  // namespace

bool DtUpdateInteractionDecoder::objectClassCanBeDecoded(std::uint64_t objectClass) const {
  return myAmbassador->isImplicitDdmObjectClass(objectClass);
}

bool DtUpdateInteractionDecoder::interactionClassCanBeDecoded(std::uint64_t interactionClass) const {
  return myAmbassador->isImplicitDdmInteractionClass(interactionClass);
}

namespace {
// A name from the RTI's look-up (the caller owns the text), or the number where the look-up fails.
template <typename Lookup>
std::string nameOr(std::uint64_t handle, Lookup const& lookup) {
  try {
    char* const text = lookup();
    // The text is copied into the string before the array is freed; a null result becomes an empty
    // name.
    std::string const name = text ? text : "";
    delete[] text;
    return name;
  } catch (RTI::Exception const&) {
    return std::to_string(static_cast<unsigned long>(handle));
  }
}
}  // namespace

std::string DtUpdateInteractionDecoder::objectClassLabel(std::uint64_t objectClass) const {
  return nameOr(objectClass, [&] {
    // The qualified call skips virtual dispatch and runs the DtRtiAmbassadorImplementor version,
    // not an override in the plug-in's ambassador. The other look-ups here do the same.
    return myAmbassador->DtRtiAmbassadorImplementor::getObjectClassName(static_cast<RTI::ObjectClassHandle>(objectClass));
  });
}

std::string DtUpdateInteractionDecoder::interactionClassLabel(std::uint64_t interactionClass) const {
  return nameOr(interactionClass, [&] {
    return myAmbassador->DtRtiAmbassadorImplementor::getInteractionClassName(
        static_cast<RTI::InteractionClassHandle>(interactionClass));
  });
}

void DtUpdateInteractionDecoder::print() const { printDecoded(objectClassLabel(myObjectClass)); }

RTI::ULong DtUpdateInteractionDecoder::getAttrIndex(std::uint64_t handle,
                                                    RTI::AttributeHandleValuePairSet const& values) {
  return indexOf(handle, values);
}

RTI::ULong DtUpdateInteractionDecoder::getParamIndex(std::uint64_t handle,
                                                     RTI::ParameterHandleValuePairSet const& values) {
  return indexOf(handle, values);
}

bool DtUpdateInteractionDecoder::decodeVectorAttribute(std::uint64_t attribute,
                                                       RTI::AttributeHandleValuePairSet const& values,
                                                       Dt3dVectorDbl& out) {
  unsigned char const* bytes = nullptr;
  std::size_t length = 0;
  // Absence is passed on as a flag rather than handled here, so that the core writes the message
  // and returns false. The bytes still belong to the set, which has to stay unchanged until the
  // core has read them.
  bool const present = valueAt(values, getAttrIndex(attribute, values), bytes, length);
  return entityPosition(attribute, bytes, length, present, out, " not present in update; aborting decode.\n");
}

bool DtUpdateInteractionDecoder::decodeVectorParameter(std::uint64_t parameter,
                                                       RTI::ParameterHandleValuePairSet const& values,
                                                       Dt3dVectorDbl& out) {
  unsigned char const* bytes = nullptr;
  std::size_t length = 0;
  bool const present = valueAt(values, getParamIndex(parameter, values), bytes, length);
  return locationParameter(parameter, bytes, length, present, out);
}

bool DtUpdateInteractionDecoder::decodeStringParameter(std::uint64_t parameter,
                                                       RTI::ParameterHandleValuePairSet const& values,
                                                       std::string& out) {
  unsigned char const* bytes = nullptr;
  std::size_t length = 0;
  bool const present = valueAt(values, getParamIndex(parameter, values), bytes, length);
  return stringParameter(parameter, bytes, length, present, out);
}

bool DtRprFomUpdateInteractionDecoder::decodeUpdate(std::uint64_t objectClass,
                                                    RTI::AttributeHandleValuePairSet const& values) {
  // The class filter comes before any member is touched, so a rejected update leaves the
  // remembered class and position as they were.
  if (!objectClassCanBeDecoded(objectClass)) {
    // The level is tested first because the message needs a class name from the RTI, a look-up
    // that would otherwise be made for each rejected update.
    if (QORRti::DtLoadNotifyLevel() > 3)
      QORRti::DtDebug << "DtRprFomUpdateInteractionDecoder:: " << "Update is not for BaseEntity. Type: "
                      << objectClassLabel(objectClass).c_str() << "\n";
    return false;
  }
  // Set before decoding and kept even if decoding fails. The core's range methods look up their
  // values by this class.
  myObjectClass = objectClass;
  // Decoding goes into a local, so myLocation changes only on success and a failed update keeps
  // the previous position.
  Dt3dVectorDbl v(0.0);
  if (!decodeVectorAttribute(myObjectLocation, values, v)) return false;
  myLocation = v;
  return true;
}

bool DtRprFomUpdateInteractionDecoder::decodeInteraction(std::uint64_t interactionClass,
                                                         RTI::ParameterHandleValuePairSet const& values) {
  if (!interactionClassCanBeDecoded(interactionClass)) {
    if (QORRti::DtLoadNotifyLevel() > 3)
      QORRti::DtDebug << "DtRprFomUpdateInteractionDecoder:: "
                      << "Interaction is not MunitionDetonation or WeaponFire. Type: "
                      << interactionClassLabel(interactionClass).c_str() << "\n";
    return false;
  }
  // The flag is true for a detonation; any other class the filter accepted is passed as false. The
  // callback receives the location and firing object handles to read.
  return decodeInteractionWith(interactionClass == myAmbassador->munitionDetonationHandle(),
                               [&](std::uint64_t location, std::uint64_t firing, Dt3dVectorDbl& v, std::string& id) {
                                 // Both values are required. The && stops at a failed location, so
                                 // the firing object is then not read.
                                 return decodeVectorParameter(location, values, v) &&
                                        decodeStringParameter(firing, values, id);
                               });
}

// Resolves handles and format by asking the RTI for names. The ambassador must already hold its
// class handles, since they are read here and not looked up. A missing location attribute throws,
// while a missing interaction parameter only disables that interaction.
void DtRprFomUpdateInteractionDecoder::initHandles() {
  RTI::ObjectClassHandle const entity = static_cast<RTI::ObjectClassHandle>(myAmbassador->baseEntityHandle());
  // Turns the two expected look-up failures into theInvalidHandle, so that one attribute name can
  // be tried after another. Other exceptions pass to the caller.
  auto attribute = [&](char const* name) -> std::uint64_t {
    try {
      return myAmbassador->DtRtiAmbassadorImplementor::getAttributeHandle(name, entity);
    } catch (RTI::NameNotFound const&) {
    } catch (RTI::ObjectClassNotDefined const&) {
    }
    return theInvalidHandle;
  };
  // Spatial is tried first, so it wins if the class has both attributes. The format is set
  // together with the handle because the core picks its length test by format: a FOM with only
  // WorldLocation ends with that handle and DtRprFom1.
  myObjectLocation = attribute(attrSpatial);
  if (myObjectLocation != theInvalidHandle) {
    myFormat = DtRprFom2d17;
  } else {
    myObjectLocation = attribute(attrLocation);
    if (myObjectLocation != theInvalidHandle) myFormat = DtRprFom1;
  }
  if (myObjectLocation == theInvalidHandle) {
    QORRti::DtWarn << "ImplicitDdm:: Unrecognized FOM format or BaseEntity " << "location attribute is missing.\nOnly RPR 1.0 and RPR 2.0 Draft "
                   << "17 are supported by this plugin and must include the "
                   << "WorldLocation (RPR 1.0) or Spatial (RPR 2.0D17) attribute." << "\n";
    // Without a position attribute no update could be decoded, so initialisation stops here,
    // before the interaction parameters are looked up.
    throw RTI::RTIinternalError("Implicit DDM plugin initialization failed");
  }
  QORRti::DtVerbose << (myFormat == DtRprFom1 ? "ImplicitDdm:: Detected RPR 1.0 format"
                                              : "ImplicitDdm:: Detected RPR 2.0d17 format")
                    << "\n";
  // The classes themselves were found at join.
  auto parameters = [&](std::uint64_t classHandle, char const* locationName, std::uint64_t& location,
                        std::uint64_t& firing, char const* message) {
    try {
      // An unknown class joins the missing-name path below, so both cases give the same message
      // and the same invalid handles.
      if (classHandle == theInvalidHandle) throw RTI::NameNotFound("");
      auto const c = static_cast<RTI::InteractionClassHandle>(classHandle);
      location = myAmbassador->DtRtiAmbassadorImplementor::getParameterHandle(locationName, c);
      firing = myAmbassador->DtRtiAmbassadorImplementor::getParameterHandle(paramFiringObjectId, c);
    } catch (RTI::NameNotFound const&) {
      QORRti::DtInfo << message << "No Implicit DDM processing will be applied" << "\n";
      // Both handles are reset, since the second look-up can fail after the first has stored its
      // result. If the location resolves to 7 and the firing object is missing, 7 is replaced too,
      // and later interactions of this class fail at the location.
      location = theInvalidHandle;
      firing = theInvalidHandle;
    } catch (RTI::InteractionClassNotDefined const&) {
      QORRti::DtInfo << message << "No Implicit DDM processing will be applied" << "\n";
      location = theInvalidHandle;
      firing = theInvalidHandle;
    }
  };
  // The two interactions are resolved separately, so one with a missing parameter leaves the other
  // working.
  parameters(myAmbassador->munitionDetonationHandle(), paramDetonationLocation, myDetonationLocation, myMdFiringObjectId,
             "ImplicitDdm:: MunitionDetonation missing parameter. ");
  parameters(myAmbassador->weaponFireHandle(), paramFireLocation, myFireLocation, myWfFiringObjectId,
             "ImplicitDdm:: WeaponFire missing parameter. ");
}
