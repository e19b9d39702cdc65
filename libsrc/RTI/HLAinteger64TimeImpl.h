/*
 * Stores integer times and intervals as one long long each, with shared static constants for the
 * special values. The public time and interval classes own these objects and reach the number
 * through the getters and setters. Plain assignments and setters store any value, including
 * negative ones; only the compound operators and setToDifference compute.
 */
#pragma once

#include <string>

namespace rti1516e {

// The extern matters: a const at namespace scope is otherwise private to each source file, while
// this name is one shared object.
extern std::wstring const HLAinteger64TimeName;

// The signed 64-bit value behind an HLAinteger64Time; arithmetic is checked, never wraps.
class HLAinteger64TimeImpl {
 public:
  static long long const theZero;
  static long long const thePositiveInfinity;

  HLAinteger64TimeImpl() : myTime(theZero) {}
  explicit HLAinteger64TimeImpl(long long const& value) : myTime(value) {}
  HLAinteger64TimeImpl(HLAinteger64TimeImpl const& rhs) : myTime(rhs.getTime()) {}
  virtual ~HLAinteger64TimeImpl() {}

  virtual void setInitial() { myTime = theZero; }
  virtual bool isInitial() const { return myTime == theZero; }
  virtual void setFinal() { myTime = thePositiveInfinity; }
  virtual bool isFinal() const { return myTime == thePositiveInfinity; }
  virtual HLAinteger64TimeImpl& operator=(long long value) {
    myTime = value;
    return *this;
  }
  virtual HLAinteger64TimeImpl& operator=(HLAinteger64TimeImpl const& rhs) {
    myTime = rhs.getTime();
    return *this;
  }
  // Signed overflow is undefined in C++, so a check has to test the operands before adding, not
  // inspect the sum afterwards.
  virtual HLAinteger64TimeImpl& operator+=(long long addend);
  virtual HLAinteger64TimeImpl& operator-=(long long subtrahend);
  virtual long long getTime() const { return myTime; }
  virtual void setTime(long long value) { myTime = value; }

 private:
  long long myTime;
};

// Like the integer time class it has no comparison operators; HLAinteger64Interval compares the
// numbers from getInterval instead.
class HLAinteger64IntervalImpl {
 public:
  static long long const theZero;
  static long long const theEpsilon;
  static long long const thePositiveInfinity;

  HLAinteger64IntervalImpl() : myInterval(theZero) {}
  explicit HLAinteger64IntervalImpl(long long const& value) : myInterval(value) {}
  HLAinteger64IntervalImpl(HLAinteger64IntervalImpl const& rhs) : myInterval(rhs.getInterval()) {}
  virtual ~HLAinteger64IntervalImpl() {}

  virtual void setZero() { myInterval = theZero; }
  virtual bool isZero() const { return myInterval == theZero; }
  virtual void setEpsilon() { myInterval = theEpsilon; }
  virtual bool isEpsilon() const { return myInterval == theEpsilon; }
  virtual HLAinteger64IntervalImpl& operator=(long long value) {
    myInterval = value;
    return *this;
  }
  virtual HLAinteger64IntervalImpl& operator=(HLAinteger64IntervalImpl const& rhs) {
    myInterval = rhs.getInterval();
    return *this;
  }
  virtual HLAinteger64IntervalImpl& operator+=(long long addend);
  virtual HLAinteger64IntervalImpl& operator-=(long long subtrahend);
  virtual void setToDifference(long long minuend, long long subtrahend);
  virtual long long getInterval() const { return myInterval; }
  virtual void setInterval(long long value) { myInterval = value; }

 private:
  long long myInterval;
};

}  // namespace rti1516e
