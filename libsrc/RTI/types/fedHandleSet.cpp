/*
 * Keeps full federate handles in an ordered set while callers work with local numbers. Numbers
 * gain the execution's part in handleOf on the way in and lose it again in getHandle, so myBase
 * must stay the one the stored handles were made with.
 */
#include "fedHandleSet.h"

#include <iterator>

#include "handleHelper.h"

DtFederateHandleSet::DtFederateHandleSet(unsigned long fedExHandle, unsigned long)
    : myBase(static_cast<unsigned long long>(fedExHandle) << 16) {}

DtFederateHandleSet::DtFederateHandleSet(unsigned long fedExHandle, Handles const& handles)
    : myHandles(handles), myBase(static_cast<unsigned long long>(fedExHandle) << 16) {}

DtFederateHandleSet::~DtFederateHandleSet() = default;

DtFederateHandleSet::Handles::const_iterator DtFederateHandleSet::getConstIterator(unsigned long index) const {
  // Tested first because std::next past the end is undefined. The walk is linear in the index.
  if (index >= myHandles.size()) return myHandles.end();
  return std::next(myHandles.begin(), static_cast<long>(index));
}

DtFederateHandleSet::Handles::iterator DtFederateHandleSet::getIterator(unsigned long index) {
  if (index >= myHandles.size()) return myHandles.end();
  return std::next(myHandles.begin(), static_cast<long>(index));
}

unsigned long DtFederateHandleSet::getHandle(unsigned long index) const {
  auto const at = getConstIterator(index);
  if (at == myHandles.end()) return 0;
  return QORApi::makeFederateHandleImpl(*at) & 0xFFFFul;
}

// Execution 3 and number 5 give 0x30000 | 5 = 0x30005, which getHandle masks back to 5. Numbers
// must fit in 16 bits to stay clear of the execution's part.
QORApi::FederateHandle DtFederateHandleSet::handleOf(unsigned long number) const {
  return QORApi::makeFederateHandle(static_cast<unsigned long>(number | myBase));
}

void DtFederateHandleSet::add(unsigned long number) { myHandles.insert(handleOf(number)); }

void DtFederateHandleSet::remove(unsigned long number) { myHandles.erase(handleOf(number)); }

bool DtFederateHandleSet::isMember(unsigned long number) const { return myHandles.count(handleOf(number)) != 0; }
