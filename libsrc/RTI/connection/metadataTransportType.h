#pragma once

#include <QOR/qzutil/qzFedTargetTypes.h>

#include "metadata.h"

// The transport a message travels by, as a value item, for the distributed UDP forwarder.
class DtRtiMtdTransportType : public DtRtiMetadata {
 public:
  explicit DtRtiMtdTransportType(char* image, unsigned long available = theUnbounded);
  explicit DtRtiMtdTransportType(DtRtiMsg* msg);

  // False also for a value that names no transport.
  virtual bool get(QORRti::DtTransportType& type) const;
  virtual bool set(QORRti::DtTransportType type);

  // A process-wide default kept for callers; the item itself never consults it.
  static void setDefaultTransportType(QORRti::DtTransportType type) { theDefaultTransportType = type; }
  static QORRti::DtTransportType getDefaultTransportType() { return theDefaultTransportType; }

  static QORRti::DtTransportType theDefaultTransportType;
};
