#pragma once

#include <QOR/qzutil/qzString.h>

#include "metadata.h"

// What a federate tells the latency tests about its host: processing model, federate type, tick period.
class DtRtiMtdFederateHostInformation : public DtRtiMetadata {
 public:
  struct DtFederateHostInformation {
    unsigned int myProcessingModel = 0;
    QORRti::DtString myFederateType;
    float myAverageTickPeriod = 0.0f;

    // Payload bytes: three 32-bit fields, the text with its NUL, filled up to a multiple of 4.
    unsigned size() const;
  };

  explicit DtRtiMtdFederateHostInformation(char* image, unsigned long available = theUnbounded);
  explicit DtRtiMtdFederateHostInformation(DtRtiMsg* msg);

  virtual bool get(DtFederateHostInformation& info) const;
  virtual bool set(DtFederateHostInformation const& info);
};
