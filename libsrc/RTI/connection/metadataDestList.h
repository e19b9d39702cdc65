#pragma once

#include <QOR/rtisupport/bitMask.h>

#include "metadata.h"

// The destinations of a smart-forwarded message: one bit per destination index, in 32-bit words.
class DtRtiMtdDestinationList : public DtRtiMetadata {
 public:
  explicit DtRtiMtdDestinationList(char* image, unsigned long available = theUnbounded);
  explicit DtRtiMtdDestinationList(DtRtiMsg* msg);

  void print(QORRti::DtOutputStream& out) override;
  // Decodes the list into the mask; the payload length, 0 when there is none.
  virtual unsigned get(DtBitMask& mask) const;
  // Writes the mask as the list, adding one of `count` destinations (0: the process-wide maximum).
  virtual bool set(DtBitMask& mask, unsigned count);
  virtual bool addDestination(unsigned long destination);
  virtual bool removeDestination(unsigned long destination);

  static void setMaxDestinations(unsigned max) { theMaxDestinations = max; }
  static unsigned getMaxDestinations() { return theMaxDestinations; }
  // The destination modulo the maximum; unreduced while the maximum is 0 (smart forwarding off).
  static unsigned long destinationIndex(unsigned long destination);
  // Sets or clears the destination's bit; an index beyond the mask is ignored.
  static void setBit(DtBitMask& mask, unsigned long destination, bool on);

  static unsigned theMaxDestinations;

 private:
  bool changeDestination(unsigned long destination, bool on);
};
