#pragma once

#include "metadata.h"

// The group id text of forwarder-to-forwarder traffic, NUL included.
class DtRtiMtdForwarderGroupId : public DtRtiMetadata {
 public:
  explicit DtRtiMtdForwarderGroupId(char* image, unsigned long available = theUnbounded);
  explicit DtRtiMtdForwarderGroupId(DtRtiMsg* msg);

  // Points `text` at the NUL-terminated id and returns its length + 1; 0 and null when there is none or
  // the payload holds no terminated text.
  virtual unsigned get(char** text) const;
  virtual bool set(char const* text, unsigned length);
};
