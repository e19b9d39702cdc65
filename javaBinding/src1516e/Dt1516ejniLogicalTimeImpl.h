/*
 * Lets native code handle the RTI's abstract time and interval types while a Java object supplies
 * the value behind each. The two classes are built alike: the overrides accept the abstract base
 * types, while distance, compareTo and a second assignment accept the concrete class, whose Java
 * object can be reached. That object leaves through an accessor, which the ambassador's timed
 * callbacks use to hand a time to Java, and is replaced through a setter. A pointer to the time
 * factory is kept beside it.
 */
#pragma once

// The 1516-2010 logical time and interval: each holds one Java object of the process's time classes and
// forwards every operation to it. A failed Java call leaves the value as it was.

#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>
#include <jni.h>

#include "jrtiJavaCalls.h"

// The declaration alone is enough here, because the classes below hold and accept nothing but
// pointers to the factory.
class Dt1516ejniLogicalTimeFactoryImpl;

// Default visibility keeps the class and its type information exported even from a library built
// with hidden symbols. JavaFederateAmbassador::deliverTimed recognizes such a time by
// dynamic_cast, which needs that type information to agree wherever it is used.
class __attribute__((visibility("default"))) Dt1516ejniLogicalTimeImpl : public rti1516e::LogicalTime {
 public:
  Dt1516ejniLogicalTimeImpl(Dt1516ejniLogicalTimeFactoryImpl* factory, jobject javaTime);
  ~Dt1516ejniLogicalTimeImpl() noexcept override;
  // With no copy constructor a time cannot be passed or returned by value. Its value moves to
  // another object by assignment to one that already exists.
  Dt1516ejniLogicalTimeImpl(Dt1516ejniLogicalTimeImpl const&) = delete;

  void setInitial() override;
  bool isInitial() const override;
  void setFinal() override;
  bool isFinal() const override;
  rti1516e::LogicalTime& operator=(rti1516e::LogicalTime const& value) override;
  rti1516e::LogicalTime& operator+=(rti1516e::LogicalTimeInterval const& addend) override;
  rti1516e::LogicalTime& operator-=(rti1516e::LogicalTimeInterval const& subtrahend) override;
  bool operator>(rti1516e::LogicalTime const& value) const override;
  bool operator<(rti1516e::LogicalTime const& value) const override;
  bool operator==(rti1516e::LogicalTime const& value) const override;
  bool operator>=(rti1516e::LogicalTime const& value) const override;
  bool operator<=(rti1516e::LogicalTime const& value) const override;
  rti1516e::VariableLengthData encode() const override;
  size_t encodedLength() const override;
  size_t encode(void* buffer, size_t bufferSize) const override;
  void decode(rti1516e::VariableLengthData const& encodedLogicalTime) override;
  void decode(void* buffer, size_t bufferSize) override;
  std::wstring toString() const override;
  std::wstring implementationName() const override;

  // The signed distance this - other as a new Java interval (a local reference), or null.
  virtual jobject distance(Dt1516ejniLogicalTimeImpl const& other) const;
  virtual int compareTo(Dt1516ejniLogicalTimeImpl const& other) const;
  // This is the class's copy assignment, so the compiler generates no memberwise one that would
  // act on myFactory as well as myTime.
  virtual Dt1516ejniLogicalTimeImpl& operator=(Dt1516ejniLogicalTimeImpl const& value);

  // Callers must be ready for null: deliverTimed tests the result before it passes the object to
  // Java.
  jobject javaTimeImpl() const { return myTime.get(); }
  void setLogicalTimeObject(jobject javaTime) { myTime.set(javaTime); }

 private:
  JrtiHeldObject myTime;
  // A plain pointer, which does not by itself keep the factory alive.
  Dt1516ejniLogicalTimeFactoryImpl* myFactory;
};

// Mirrors the time class, with one difference to mind: distance is not const here, so it cannot be
// called on a const interval.
class __attribute__((visibility("default"))) Dt1516ejniLogicalTimeIntervalImpl : public rti1516e::LogicalTimeInterval {
 public:
  Dt1516ejniLogicalTimeIntervalImpl(Dt1516ejniLogicalTimeFactoryImpl* factory, jobject javaInterval);
  ~Dt1516ejniLogicalTimeIntervalImpl() noexcept override;
  Dt1516ejniLogicalTimeIntervalImpl(Dt1516ejniLogicalTimeIntervalImpl const&) = delete;

  void setZero() override;
  bool isZero() const override;
  void setEpsilon() override;
  bool isEpsilon() const override;
  rti1516e::LogicalTimeInterval& operator=(rti1516e::LogicalTimeInterval const& value) override;
  void setToDifference(rti1516e::LogicalTime const& minuend, rti1516e::LogicalTime const& subtrahend) override;
  rti1516e::LogicalTimeInterval& operator+=(rti1516e::LogicalTimeInterval const& addend) override;
  rti1516e::LogicalTimeInterval& operator-=(rti1516e::LogicalTimeInterval const& subtrahend) override;
  bool operator>(rti1516e::LogicalTimeInterval const& value) const override;
  bool operator<(rti1516e::LogicalTimeInterval const& value) const override;
  bool operator==(rti1516e::LogicalTimeInterval const& value) const override;
  bool operator>=(rti1516e::LogicalTimeInterval const& value) const override;
  bool operator<=(rti1516e::LogicalTimeInterval const& value) const override;
  rti1516e::VariableLengthData encode() const override;
  size_t encodedLength() const override;
  size_t encode(void* buffer, size_t bufferSize) const override;
  void decode(rti1516e::VariableLengthData const& encodedValue) override;
  void decode(void* buffer, size_t bufferSize) override;
  std::wstring toString() const override;
  std::wstring implementationName() const override;

  // this - other as a new Java interval (a local reference), or null.
  virtual jobject distance(Dt1516ejniLogicalTimeIntervalImpl const& other);
  virtual int compareTo(Dt1516ejniLogicalTimeIntervalImpl const& other) const;
  virtual Dt1516ejniLogicalTimeIntervalImpl& operator=(Dt1516ejniLogicalTimeIntervalImpl const& value);

  jobject javaTimeIntervalImpl() const { return myInterval.get(); }
  void setLogicalTimeIntervalObject(jobject javaInterval) { myInterval.set(javaInterval); }

 private:
  JrtiHeldObject myInterval;
  Dt1516ejniLogicalTimeFactoryImpl* myFactory;
};
