#pragma once

// What the position decoders of both plug-ins hold apart from the API's value types: the RPR FOM handles found
// at join, the last decoded position and firing object, and the ranges of the class of the last accepted update.

#include <cstdint>
#include <memory>
#include <string>

#include "ddmNormalization.h"
#include "positionDecoding.h"

class DtImplicitDdmRangeParams;

class DtDecoderCore {
 public:
  static constexpr std::uint64_t theInvalidHandle = 0xFFFFFFFFull;
  // Large enough that ordinary RPR values never make the buffer grow.
  static constexpr unsigned int theDefaultBufferSize = 1000;

  DtDecoderCore(DtImplicitDdmRangeParams* params, DtRprFomFormat_e format, std::uint64_t objectLocation,
                std::uint64_t detonationLocation, std::uint64_t fireLocation, std::uint64_t mdFiringObjectId,
                std::uint64_t wfFiringObjectId);
  virtual ~DtDecoderCore() = default;

  // Each radius looks the ranges of the remembered class up again.
  Dt3dVectorDbl updateRegionRadius() const { return Dt3dVectorDbl(updateRange()); }
  Dt3dVectorDbl subscriptionRegionRadius() const { return updateRegionRadius() + Dt3dVectorDbl(sensorRange()); }
  Dt3dVectorDbl interactionRegionRadius() const { return updateRegionRadius() + Dt3dVectorDbl(weaponRange()); }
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
  // Grows the buffer to exactly the size asked when that is not less than the capacity (contents not kept);
  // smaller requests change nothing. Returns the capacity.
  virtual unsigned int resizeDecodeBuffer(unsigned int size);
  unsigned int decodeBufferCapacity() const { return myBufferCapacity; }

 protected:
  // The readers of one value, whatever API holds it; the messages name the handle by its number.
  // How the debug messages name a handle: its number here; a build with name look-ups says the name.
  virtual std::string attributeLabel(std::uint64_t attribute) const;
  virtual std::string parameterLabel(std::uint64_t parameter) const;
  // Writes the decoded position, the class named by className.
  void printDecoded(std::string const& className) const;

  // Each value of the right size is copied into the decode buffer and read from there.
  bool entityPosition(std::uint64_t attribute, unsigned char const* bytes, std::size_t length, bool present,
                      Dt3dVectorDbl& out, char const* presenceText);
  bool locationParameter(std::uint64_t parameter, unsigned char const* bytes, std::size_t length, bool present,
                         Dt3dVectorDbl& out);
  bool stringParameter(std::uint64_t parameter, unsigned char const* bytes, std::size_t length, bool present,
                       std::string& out);
  // The value's copy in the buffer; null for a value too long for the buffer's 32-bit capacity.
  unsigned char const* buffered(unsigned char const* bytes, std::size_t length);
  // The last steps of decodeInteraction: the handles for the class, then location and firing object together.
  template <typename Read>
  bool decodeInteractionWith(bool detonation, Read const& read);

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
  std::unique_ptr<unsigned char[]> myBuffer;
  unsigned int myBufferCapacity = 0;
};

// read(locationHandle, firingHandle, location, firing) reads both values; only when both are read do the
// location and the firing object change.
template <typename Read>
bool DtDecoderCore::decodeInteractionWith(bool detonation, Read const& read) {
  std::uint64_t const location = detonation ? myDetonationLocation : myFireLocation;
  std::uint64_t const firing = detonation ? myMdFiringObjectId : myWfFiringObjectId;
  Dt3dVectorDbl v(0.0);
  std::string id;
  if (!read(location, firing, v, id)) return false;
  myFiringObjectId = id;
  myLocation = v;
  return true;
}
