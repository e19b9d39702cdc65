#pragma once

// One entry of the MOM engine's tally lists: a handle and its count.
class DtMtallySet {
 public:
  DtMtallySet() : myHandle(0), myTally(0) {}
  DtMtallySet(unsigned long handle, long tally) : myHandle(handle), myTally(tally) {}
  DtMtallySet(DtMtallySet const&) = default;
  DtMtallySet& operator=(DtMtallySet const&) = default;
  virtual ~DtMtallySet() = default;

  void increment() { ++myTally; }
  long tally() const { return myTally; }
  void setTally(long tally) { myTally = tally; }
  unsigned long handle() const { return myHandle; }
  void setHandle(unsigned long handle) { myHandle = handle; }

 private:
  unsigned long myHandle;
  long myTally;
};
