#pragma once

#include <QOR/qzutil/qzInetAddr.h>

#include "metadata.h"

// The multicast group a message was sent to, for the distributed UDP forwarder.
class DtRtiMtdMcastAddr : public DtRtiMetadata {
 public:
  explicit DtRtiMtdMcastAddr(char* image, unsigned long available = theUnbounded);
  explicit DtRtiMtdMcastAddr(DtRtiMsg* msg);

  virtual bool get(QORRti::DtInetAddr& addr) const;
  virtual bool set(QORRti::DtInetAddr const& addr);
};
