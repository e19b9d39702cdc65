#include "decoderCore.h"

#include <QOR/qzutil/qzPrint.h>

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
      myWfFiringObjectId(wfFiringObjectId) {}

DtDecoderCore::Ranges const& DtDecoderCore::ranges() const {
  if (myRanges.objectClass != myObjectClass) {
    myRanges.update = updateRange();
    myRanges.sensor = sensorRange();
    myRanges.weapon = weaponRange();
    myRanges.objectClass = myObjectClass;
  }
  return myRanges;
}

double DtDecoderCore::updateRange() const { return myParams->updateRange(myObjectClass); }
double DtDecoderCore::sensorRange() const { return myParams->sensorRange(myObjectClass); }
double DtDecoderCore::weaponRange() const { return myParams->weaponRange(myObjectClass); }

bool DtDecoderCore::entityPosition(std::uint64_t attribute, unsigned char const* bytes, std::size_t length,
                                   bool present, Dt3dVectorDbl& out, char const* presenceText) const {
  if (!present) {
    if (QORRti::DtLoadNotifyLevel() > 3)
      QORRti::DtDebug << "DtRprFomUpdateInteractionDecoder:: Attribute handle " << static_cast<unsigned long>(attribute)
                      << " not present; aborting decode.\n";
    return false;
  }
  switch (DtDecodeEntityPosition(myFormat, bytes, length, out)) {
    case DtPositionDecodeResult::Decoded:
      return true;
    case DtPositionDecodeResult::WrongSize:
      QORRti::DtDebug << "DtRprFomUpdateInteractionDecoder:: "
                      << (myFormat == DtRprFom1 ? "(RPR 1.0) " : "(RPR 2.0d17) ") << "Attribute handle "
                      << static_cast<unsigned long>(attribute) << presenceText;
      return false;
    case DtPositionDecodeResult::NotFinite:
      QORRti::DtWarn << "DtRprFomUpdateInteractionDecoder:: position is no finite number; regions not moved.\n";
      return false;
  }
  return false;
}

bool DtDecoderCore::locationParameter(std::uint64_t parameter, unsigned char const* bytes, std::size_t length,
                                      bool present, Dt3dVectorDbl& out) {
  if (present && DtDecodeLocationParameter(bytes, length, out) == DtPositionDecodeResult::Decoded) return true;
  QORRti::DtDebug << "DtRprFomUpdateInteractionDecoder:: Parameter handle " << static_cast<unsigned long>(parameter)
                  << " not present; aborting decode.\n";
  return false;
}

bool DtDecoderCore::stringParameter(std::uint64_t parameter, unsigned char const* bytes, std::size_t length,
                                    bool present, std::string& out) {
  if (present && DtDecodeFiringObjectId(bytes, length, out)) return true;
  QORRti::DtDebug << "DtRprFomUpdateInteractionDecoder:: Parameter handle " << static_cast<unsigned long>(parameter)
                  << " not present; aborting decode.\n";
  return false;
}
