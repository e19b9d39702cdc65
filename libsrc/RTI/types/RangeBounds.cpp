/*
 * Holds a pair of unsigned long bounds as plain values, stored and handed back exactly as given,
 * with neither bound compared to the other.
 */
#include <RTI/RangeBounds.h>

#include "lrcGeneration.h"

// The range bounds of both 1516 APIs.
namespace QOR_API_NAMESPACE {

// The default covers the whole range of unsigned long: ~0ul sets every bit, which is
// 18446744073709551615 where the type has 64 bits.
RangeBounds::RangeBounds() : _lowerBound(0), _upperBound(~0ul) {}

RangeBounds::RangeBounds(unsigned long lowerBound, unsigned long upperBound)
    : _lowerBound(lowerBound), _upperBound(upperBound) {}

RangeBounds::~RangeBounds() {}

RangeBounds::RangeBounds(RangeBounds const& rhs) : _lowerBound(rhs._lowerBound), _upperBound(rhs._upperBound) {}

RangeBounds& RangeBounds::operator=(RangeBounds const& rhs) {
  _lowerBound = rhs._lowerBound;
  _upperBound = rhs._upperBound;
  return *this;
}

unsigned long RangeBounds::getLowerBound() const { return _lowerBound; }
unsigned long RangeBounds::getUpperBound() const { return _upperBound; }
void RangeBounds::setLowerBound(unsigned long lowerBound) { _lowerBound = lowerBound; }
void RangeBounds::setUpperBound(unsigned long upperBound) { _upperBound = upperBound; }

}  // namespace QOR_API_NAMESPACE
