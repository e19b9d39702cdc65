/*
 * Presents Java time and interval objects as C++ rti1516 values, so that services written against
 * the abstract types can work on times whose arithmetic lives in Java. A native makes a factory
 * for the call, obtains a value from it and passes that value to the service by its base type.
 * After a query it casts the value back to the concrete class and takes the Java object out
 * through the accessor. Each value keeps a plain pointer to its factory, so the natives destroy
 * the value first and the factory after it.
 */
#pragma once

// The 1516-2000 logical time and interval: each holds one Java object of the process's time classes and
// forwards every operation to it. A failed Java call leaves the value as it was.

#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>
#include <jni.h>

#include "jrtiJavaCalls.h"

class Dt1516jniLogicalTimeFactoryImpl;

class __attribute__((visibility("default"))) Dt1516jniLogicalTimeImpl : public rti1516::LogicalTime {
 public:
  Dt1516jniLogicalTimeImpl(Dt1516jniLogicalTimeFactoryImpl* factory, jobject javaTime);
  ~Dt1516jniLogicalTimeImpl() noexcept override;
  // No copy or move construction: values are made by the factory and passed on by pointer or
  // reference.
  Dt1516jniLogicalTimeImpl(Dt1516jniLogicalTimeImpl const&) = delete;

  void setInitial() override;
  bool isInitial() const override;
  void setFinal() override;
  bool isFinal() const override;
  rti1516::LogicalTime& operator=(rti1516::LogicalTime const& value) override;
  rti1516::LogicalTime& operator+=(rti1516::LogicalTimeInterval const& addend) override;
  rti1516::LogicalTime& operator-=(rti1516::LogicalTimeInterval const& subtrahend) override;
  bool operator>(rti1516::LogicalTime const& value) const override;
  bool operator<(rti1516::LogicalTime const& value) const override;
  bool operator==(rti1516::LogicalTime const& value) const override;
  bool operator>=(rti1516::LogicalTime const& value) const override;
  bool operator<=(rti1516::LogicalTime const& value) const override;
  rti1516::VariableLengthData encode() const override;
  unsigned long encodedLength() const override;
  unsigned long encode(void* buffer, unsigned long bufferSize) const override;
  void decode(rti1516::VariableLengthData const& encodedLogicalTime) override;
  void decode(void* buffer, unsigned long bufferSize) override;
  std::wstring toString() const override;
  std::wstring implementationName() const override;

  // The signed distance this - other as a new Java interval (a local reference), or null.
  virtual jobject distance(Dt1516jniLogicalTimeImpl const& other) const;
  virtual int compareTo(Dt1516jniLogicalTimeImpl const& other) const;
  // Chosen when both sides are statically of this class; through a base reference the overload
  // taking rti1516::LogicalTime is called. Declaring it also keeps the compiler from supplying a
  // memberwise assignment, which would copy myFactory as well.
  virtual Dt1516jniLogicalTimeImpl& operator=(Dt1516jniLogicalTimeImpl const& value);

  // Hands out the held reference itself, not a new one. A native must therefore return a copy or a
  // new local reference, because this value is gone when the native ends. The natives test the
  // result for null before using it.
  jobject javaTimeImpl() const { return myTime.get(); }
  void setLogicalTimeObject(jobject javaTime) { myTime.set(javaTime); }

 private:
  JrtiHeldObject myTime;
  // Not owned, since the class receives it as a plain pointer while the natives hold the factory
  // in a unique_ptr that must outlive this value.
  Dt1516jniLogicalTimeFactoryImpl* myFactory;
};

class __attribute__((visibility("default"))) Dt1516jniLogicalTimeIntervalImpl : public rti1516::LogicalTimeInterval {
 public:
  Dt1516jniLogicalTimeIntervalImpl(Dt1516jniLogicalTimeFactoryImpl* factory, jobject javaInterval);
  ~Dt1516jniLogicalTimeIntervalImpl() noexcept override;
  Dt1516jniLogicalTimeIntervalImpl(Dt1516jniLogicalTimeIntervalImpl const&) = delete;

  void setZero() override;
  bool isZero() const override;
  void setEpsilon() override;
  bool isEpsilon() const override;
  rti1516::LogicalTimeInterval& operator=(rti1516::LogicalTimeInterval const& value) override;
  // The order of the arguments matters: a minuend of 10 and a subtrahend of 4 give an interval of
  // 6.
  void setToDifference(rti1516::LogicalTime const& minuend, rti1516::LogicalTime const& subtrahend) override;
  rti1516::LogicalTimeInterval& operator+=(rti1516::LogicalTimeInterval const& addend) override;
  rti1516::LogicalTimeInterval& operator-=(rti1516::LogicalTimeInterval const& subtrahend) override;
  bool operator>(rti1516::LogicalTimeInterval const& value) const override;
  bool operator<(rti1516::LogicalTimeInterval const& value) const override;
  bool operator==(rti1516::LogicalTimeInterval const& value) const override;
  bool operator>=(rti1516::LogicalTimeInterval const& value) const override;
  bool operator<=(rti1516::LogicalTimeInterval const& value) const override;
  rti1516::VariableLengthData encode() const override;
  unsigned long encodedLength() const override;
  unsigned long encode(void* buffer, unsigned long bufferSize) const override;
  void decode(rti1516::VariableLengthData const& encodedValue) override;
  void decode(void* buffer, unsigned long bufferSize) override;
  std::wstring toString() const override;
  std::wstring implementationName() const override;

  // this - other as a new Java interval (a local reference), or null.
  virtual jobject distance(Dt1516jniLogicalTimeIntervalImpl const& other);
  virtual int compareTo(Dt1516jniLogicalTimeIntervalImpl const& other) const;
  virtual Dt1516jniLogicalTimeIntervalImpl& operator=(Dt1516jniLogicalTimeIntervalImpl const& value);

  // The lookahead query reads its answer here and returns a copy, under the same lifetime rule as
  // javaTimeImpl.
  jobject javaTimeIntervalImpl() const { return myInterval.get(); }
  void setLogicalTimeIntervalObject(jobject javaInterval) { myInterval.set(javaInterval); }

 private:
  JrtiHeldObject myInterval;
  // Borrowed, as in the time class.
  Dt1516jniLogicalTimeFactoryImpl* myFactory;
};

// A new hla/rti1516/TimeQueryReturn of the flag and the Java time that the time wraps (shared, not copied).
__attribute__((visibility("default"))) jobject jrti_new_timeQueryReturn(JNIEnv* env, rti1516::LogicalTime const* time,
                                                                        bool timeIsValid);
