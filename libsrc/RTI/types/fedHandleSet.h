#pragma once

#include "lrcGeneration.h"

#include <RTI/Handle.h>

#include <set>

// The federate handles of one federation execution. A handle is the federate's local number combined with the
// execution handle shifted left by 16; the operations take and give local numbers and add the execution's part
// on the way in. Also in the 1516-2000 build, where a set could hold handles made from the bare numbers: those
// would lack the execution part that every handle a join or a callback gives carries, and a federate would not
// find itself, or anyone, in a set it was handed (a wrong result).
class DtFederateHandleSet {
 public:
  using Handles = std::set<QORApi::FederateHandle>;

  // Empty; the second argument is a size hint that is not needed.
  explicit DtFederateHandleSet(unsigned long fedExHandle = 0, unsigned long = 0);
  DtFederateHandleSet(unsigned long fedExHandle, Handles const& handles);
  DtFederateHandleSet(DtFederateHandleSet const&) = default;
  DtFederateHandleSet& operator=(DtFederateHandleSet const&) = default;
  virtual ~DtFederateHandleSet();

  virtual unsigned long size() const { return static_cast<unsigned long>(myHandles.size()); }
  // The i-th handle in set order; the end when there is none.
  virtual Handles::const_iterator getConstIterator(unsigned long index) const;
  virtual Handles::iterator getIterator(unsigned long index);
  // The local number of the i-th handle in set order; 0 when there is none.
  virtual unsigned long getHandle(unsigned long index) const;
  virtual void add(unsigned long number);
  virtual void remove(unsigned long number);
  // Removes every handle.
  virtual void empty() { myHandles.clear(); }
  virtual bool isMember(unsigned long number) const;
  // The standard handles themselves.
  virtual Handles const* getImplementation() const { return &myHandles; }

 private:
  QORApi::FederateHandle handleOf(unsigned long number) const;

  Handles myHandles;
  unsigned long long myBase = 0;
};
