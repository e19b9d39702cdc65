#pragma once

// Where the object manager writes its per-class counts for a report: the MOM's tally lists implement it.
class DtClassTallySink {
 public:
  virtual void append(unsigned long classHandle, long count) = 0;

 protected:
  ~DtClassTallySink() = default;
};
