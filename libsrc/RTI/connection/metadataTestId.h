#pragma once

#include "metadata.h"

// The latency test id a message carries; adding it marks the message as a test-manager message.
class DtRtiMtdTestId : public DtRtiMetadata {
 public:
  explicit DtRtiMtdTestId(char* image, unsigned long available = theUnbounded);
  explicit DtRtiMtdTestId(DtRtiMsg* msg);

  virtual bool get(unsigned& id) const;
  virtual bool set(unsigned id);
};
