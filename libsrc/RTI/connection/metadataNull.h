#pragma once

#include "metadata.h"

// An item that only occupies room: a nullified item, or one alignment byte. `purge` drops Null items.
class DtRtiMtdNull : public DtRtiMetadata {
 public:
  explicit DtRtiMtdNull(char* image, unsigned long available = theUnbounded);
  explicit DtRtiMtdNull(DtRtiMsg* msg);

  virtual bool get() const;
  virtual bool set();
};
