/*
 * Keeps a message's destinations as an encoded bit mask in one trailer item. Adding or removing a
 * destination decodes the list, changes one bit and writes the whole mask back, so both need a
 * message that already has a list. The process-wide maximum sizes new lists and reduces
 * destination numbers to bit indices.
 */
#include "metadataDestList.h"

#include <cstring>

#include "rtiMsg.h"

unsigned DtRtiMtdDestinationList::theMaxDestinations = 100;

namespace {
char const* const theNoMessageWarning =
    "DtRtiMtdDestinationList: Cannot add metadata to unknown DtRtiMsg object. Ignoring set operation.";

// The destination bits a message's header dump shows at the debug level.
void printDestinations(DtRtiMsg const& msg) {
  DtBitMask mask(0);
  if (DtRtiMtdDestinationList(const_cast<DtRtiMsg*>(&msg)).get(mask) == 0 || mask.numSet() == 0) return;
  mask.print(true);
}

// Registers the printer as a side effect of initializing this constant; the comma expression then
// yields true.
bool const theDestinationsPrinterInstalled = (DtRtiMsg::setDestinationsPrinter(&printDestinations), true);
}  // namespace

DtRtiMtdDestinationList::DtRtiMtdDestinationList(char* image, unsigned long available)
    : DtRtiMetadata(image, DtMetadataDestinationList, available) {
  myPayloadAlignment = 3;
}

DtRtiMtdDestinationList::DtRtiMtdDestinationList(DtRtiMsg* msg) : DtRtiMetadata(msg, DtMetadataDestinationList) {
  myPayloadAlignment = 3;
}

void DtRtiMtdDestinationList::print(QORRti::DtOutputStream& out) {
  DtRtiMetadata::print(out);
  out << "const unsigned int myPayloadAlignment = " << myPayloadAlignment << '\n';
  out << "static unsigned int theMaxDestinations = " << theMaxDestinations << '\n';
}

unsigned DtRtiMtdDestinationList::get(DtBitMask& mask) const {
  unsigned length = 0;
  char const* payload = payloadOf(length);
  if (!payload) return 0;
  mask.decode(payload, length);
  return length;
}

// An existing list keeps its payload length; count matters only when the item has to be added.
bool DtRtiMtdDestinationList::set(DtBitMask& mask, unsigned count) {
  if (count == 0) count = getMaxDestinations();
  unsigned length = 0;
  char* payload = payloadOf(length);
  if (!payload) {
    length = DtBitMask::lengthToChars(count);
    // Refused before anything is added: an empty list would send the message nowhere.
    if (length == 0 || mask.netSize() > length) return false;
    payload = payloadForWrite(length, theNoMessageWarning);
  }
  if (!payload || length == 0 || mask.netSize() > length) return false;
  // Bits of an earlier, longer list must not survive behind a shorter mask.
  std::memset(payload, 0, length);
  mask.encode(payload);
  return true;
}

bool DtRtiMtdDestinationList::changeDestination(unsigned long destination, bool on) {
  DtBitMask mask(getMaxDestinations());
  // Without a list get returns 0, and the change fails instead of creating one.
  if (get(mask) < 1) return false;
  setBit(mask, destination, on);
  return set(mask, 0);
}

bool DtRtiMtdDestinationList::addDestination(unsigned long destination) { return changeDestination(destination, true); }

bool DtRtiMtdDestinationList::removeDestination(unsigned long destination) {
  return changeDestination(destination, false);
}

unsigned long DtRtiMtdDestinationList::destinationIndex(unsigned long destination) {
  unsigned max = getMaxDestinations();
  // With a maximum of 100, destinations 5, 105 and 205 share index 5. The test for 0 avoids a
  // division by zero.
  return max == 0 ? destination : destination % max;
}

void DtRtiMtdDestinationList::setBit(DtBitMask& mask, unsigned long destination, bool on) {
  unsigned long index = destinationIndex(destination);
  // Compared at full width before the cast, so a large unreduced index cannot be cut down to a
  // valid bit.
  if (index < mask.length()) mask.setBit(static_cast<unsigned int>(index), on);
}
