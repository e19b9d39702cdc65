#pragma once

#include "metadata.h"

// A latency-test time stamp (types 8 to 12): the time as a double, then the type again.
class DtRtiMtdTimeStamp : public DtRtiMetadata {
 public:
  DtRtiMtdTimeStamp(DtMetadataTypes_e type, char* image, unsigned long available = theUnbounded);
  DtRtiMtdTimeStamp(DtMetadataTypes_e type, DtRtiMsg* msg);

  virtual bool get(double& time) const;
  virtual bool set(double const& time);
  virtual DtMetadataTypes_e getType() const { return myMetaDataType; }

  static bool get(DtMetadataTypes_e type, char const* image, double& time);
  static bool get(DtMetadataTypes_e type, char const* image, unsigned long available, double& time);

  static unsigned const theSizeOfASingleEntry = 10;
};
