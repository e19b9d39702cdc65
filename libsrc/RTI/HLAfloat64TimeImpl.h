/*
 * Keeps logical times and time intervals as plain doubles, in two separate classes so that a point
 * in time and a distance between points stay different types. An object carries one double and
 * shares its class's static constants, which supply the initial, final, zero and epsilon values.
 * Setters and assignments store what they are given without a range check, and comparisons follow
 * the language's rules for double.
 */
#pragma once

#include <string>

namespace rti1516e {

extern std::wstring const HLAfloat64TimeName;

// The double behind an HLAfloat64Time, with the arithmetic rules of the representation.
class HLAfloat64TimeImpl {
 public:
  // A static const double, unlike an integer, cannot take its value inside the class, so these are
  // declared here and need exactly one definition in a source file.
  static double const theZero;
  static double const thePositiveInfinity;

  HLAfloat64TimeImpl() : myTime(theZero) {}
  explicit HLAfloat64TimeImpl(double const& value) : myTime(value) {}
  HLAfloat64TimeImpl(HLAfloat64TimeImpl const& rhs) : myTime(rhs.getTime()) {}
  virtual ~HLAfloat64TimeImpl() {}

  virtual void setInitial() { myTime = theZero; }
  virtual bool isInitial() const { return myTime == theZero; }
  virtual void setFinal() { myTime = thePositiveInfinity; }
  virtual bool isFinal() const { return myTime == thePositiveInfinity; }
  virtual HLAfloat64TimeImpl& operator=(double value) {
    myTime = value;
    return *this;
  }
  virtual HLAfloat64TimeImpl& operator=(HLAfloat64TimeImpl const& rhs) {
    myTime = rhs.getTime();
    return *this;
  }
  virtual HLAfloat64TimeImpl& operator+=(double addend);
  virtual HLAfloat64TimeImpl& operator-=(double subtrahend);
  // If NaN has been stored, all five comparisons return false, so a failed > does not imply that
  // <= holds.
  virtual bool operator>(double value) const { return myTime > value; }
  virtual bool operator<(double value) const { return myTime < value; }
  virtual bool operator==(double value) const { return myTime == value; }
  virtual bool operator>=(double value) const { return myTime >= value; }
  virtual bool operator<=(double value) const { return myTime <= value; }
  virtual double getTime() const { return myTime; }
  virtual void setTime(double value) { myTime = value; }

 private:
  double myTime;
};

// The double behind an interval. It offers zero and epsilon states where the time class has
// initial and final ones, and it can be set from two times.
class HLAfloat64IntervalImpl {
 public:
  static double const theZero;
  static double const theEpsilon;
  static double const thePositiveInfinity;

  HLAfloat64IntervalImpl() : myInterval(theZero) {}
  explicit HLAfloat64IntervalImpl(double const& value) : myInterval(value) {}
  HLAfloat64IntervalImpl(HLAfloat64IntervalImpl const& rhs) : myInterval(rhs.getInterval()) {}
  virtual ~HLAfloat64IntervalImpl() {}

  virtual void setZero() { myInterval = theZero; }
  virtual bool isZero() const { return myInterval == theZero; }
  virtual void setEpsilon() { myInterval = theEpsilon; }
  // Exact equality without a tolerance: just as 0.1 + 0.2 does not equal 0.3 in doubles, an
  // interval computed to be near theEpsilon does not count as epsilon.
  virtual bool isEpsilon() const { return myInterval == theEpsilon; }
  virtual HLAfloat64IntervalImpl& operator=(double value) {
    myInterval = value;
    return *this;
  }
  virtual HLAfloat64IntervalImpl& operator=(HLAfloat64IntervalImpl const& rhs) {
    myInterval = rhs.getInterval();
    return *this;
  }
  virtual HLAfloat64IntervalImpl& operator+=(double addend);
  virtual HLAfloat64IntervalImpl& operator-=(double subtrahend);
  virtual bool operator>(double value) const { return myInterval > value; }
  virtual bool operator<(double value) const { return myInterval < value; }
  virtual bool operator==(double value) const { return myInterval == value; }
  virtual bool operator>=(double value) const { return myInterval >= value; }
  virtual bool operator<=(double value) const { return myInterval <= value; }
  virtual void setToDifference(double minuend, double subtrahend);
  virtual double getInterval() const { return myInterval; }
  virtual void setInterval(double value) { myInterval = value; }

 private:
  double myInterval;
};

}  // namespace rti1516e
