/*
 * Checks and decodes position, location and firing object values without depending on an RTI
 * version. The version-specific decoders find the bytes and pass them in with a presence flag;
 * each value is tested for length, copied into one shared buffer and decoded from there. Failures
 * come back as false, with a message, and class-dependent ranges are read from the parameters for
 * the last remembered object class.
 */
#include "decoderCore.h"

#include <QOR/qzutil/qzPrint.h>

#include <cstring>
#include <limits>

#include "rangeParams.h"

DtDecoderCore::DtDecoderCore(DtImplicitDdmRangeParams* params, DtRprFomFormat_e format, std::uint64_t objectLocation,
                             std::uint64_t detonationLocation, std::uint64_t fireLocation,
                             std::uint64_t mdFiringObjectId, std::uint64_t wfFiringObjectId)
    : myParams(params),
      myFormat(format),
      myObjectLocation(objectLocation),
      myFireLocation(fireLocation),
      myDetonationLocation(detonationLocation),
      myMdFiringObjectId(mdFiringObjectId),
      myWfFiringObjectId(wfFiringObjectId) {
  resizeDecodeBuffer(theDefaultBufferSize);
}

// Grows the buffer but never shrinks it, and a new buffer does not keep the old contents. With a
// capacity of 100, a request for 40 changes nothing and one for 150 raises it to 150.
unsigned int DtDecoderCore::resizeDecodeBuffer(unsigned int size) {
  if (size >= myBufferCapacity) {
    // At least one byte is allocated, so a request for 0 still gives a real pointer.
    myBuffer.reset(new unsigned char[size > 0 ? size : 1]);
    myBufferCapacity = size;
  }
  return myBufferCapacity;
}

// Copies the value into the shared buffer and returns that buffer, or null for null bytes or a
// length that unsigned int can't hold. The next call overwrites the contents, so a result has to
// be used before then.
unsigned char const* DtDecoderCore::buffered(unsigned char const* bytes, std::size_t length) {
  if (!bytes || length > std::numeric_limits<unsigned int>::max()) return nullptr;
  resizeDecodeBuffer(static_cast<unsigned int>(length));
  std::memcpy(myBuffer.get(), bytes, length);
  return myBuffer.get();
}

// The three ranges follow myObjectClass, so they describe the class of the last accepted update.
// myParams must not be null here.
double DtDecoderCore::updateRange() const { return myParams->updateRange(myObjectClass); }
double DtDecoderCore::sensorRange() const { return myParams->sensorRange(myObjectClass); }
double DtDecoderCore::weaponRange() const { return myParams->weaponRange(myObjectClass); }

// Plain numbers are the default; a derived decoder that can ask its RTI for names overrides these
// two.
std::string DtDecoderCore::attributeLabel(std::uint64_t attribute) const {
  return std::to_string(static_cast<unsigned long>(attribute));
}
std::string DtDecoderCore::parameterLabel(std::uint64_t parameter) const {
  return std::to_string(static_cast<unsigned long>(parameter));
}

// The caller supplies the class name, since the core has no ambassador to ask.
void DtDecoderCore::printDecoded(std::string const& className) const {
  QORRti::DtInfo << "Decoded Update:\n" << "Class: " << className.c_str() << "\n" << "Position: ";
  for (std::size_t i = 0; i < 3; ++i) QORRti::DtInfo << myLocation[i] << " ";
  QORRti::DtInfo << "\n";
}

bool DtDecoderCore::entityPosition(std::uint64_t attribute, unsigned char const* bytes, std::size_t length,
                                   bool present, Dt3dVectorDbl& out, char const* presenceText) {
  if (!present) {
    if (QORRti::DtLoadNotifyLevel() > 3)
      QORRti::DtDebug << "DtRprFomUpdateInteractionDecoder:: Attribute handle " << attributeLabel(attribute).c_str()
                      << " not present; aborting decode.\n";
    return false;
  }
  // RPR 1.0 needs exactly 24 bytes, the other format 32 or more: 24 bytes pass only as RPR 1.0 and
  // 40 only as the other. A value that doesn't fit is not copied and reaches the decoder as null
  // with length 0.
  bool const fits = myFormat == DtRprFom1 ? length == 24 : length >= 32;
  unsigned char const* held = fits ? buffered(bytes, length) : nullptr;
  switch (DtDecodeEntityPosition(myFormat, held, held ? length : 0, out)) {
    case DtPositionDecodeResult::Decoded:
      return true;
    case DtPositionDecodeResult::WrongSize:
      if (QORRti::DtLoadNotifyLevel() > 3)
        QORRti::DtDebug << "DtRprFomUpdateInteractionDecoder:: "
                        << (myFormat == DtRprFom1 ? "(RPR 1.0) Attribute handle " : "(RPR 2.0d17) Attribute handle ")
                        << attributeLabel(attribute).c_str() << presenceText;
      return false;
    case DtPositionDecodeResult::NotFinite:
      // Kept: regions centred on a position that is no number get extents no conversion to the routing space's
      // integers can take (undefined behaviour, regions that match nothing or everything).
      QORRti::DtWarn << "DtRprFomUpdateInteractionDecoder:: position is no finite number; regions not moved.\n";
      return false;
  }
  return false;
}

bool DtDecoderCore::locationParameter(std::uint64_t parameter, unsigned char const* bytes, std::size_t length,
                                      bool present, Dt3dVectorDbl& out) {
  // The length must be 24 in either format. Absence, another length and a failed decode all end in
  // the same debug message and false.
  unsigned char const* held = present && length == 24 ? buffered(bytes, length) : nullptr;
  if (held && DtDecodeLocationParameter(held, length, out) == DtPositionDecodeResult::Decoded) return true;
  if (QORRti::DtLoadNotifyLevel() > 3)
    QORRti::DtDebug << "DtRprFomUpdateInteractionDecoder:: Parameter handle " << parameterLabel(parameter).c_str()
                    << " not present; aborting decode.\n";
  return false;
}

bool DtDecoderCore::stringParameter(std::uint64_t parameter, unsigned char const* bytes, std::size_t length,
                                    bool present, std::string& out) {
  // An empty value is treated as absent, so an accepted identifier comes from at least one byte.
  unsigned char const* held = present && length > 0 ? buffered(bytes, length) : nullptr;
  if (held && DtDecodeFiringObjectId(held, length, out)) return true;
  if (QORRti::DtLoadNotifyLevel() > 3)
    QORRti::DtDebug << "DtRprFomUpdateInteractionDecoder:: Parameter handle " << parameterLabel(parameter).c_str()
                    << " not present; aborting decode.\n";
  return false;
}
