#pragma once

// The logical-time factory of the 1516-2000 generation: it holds a Java factory of times and one of intervals,
// and the times and intervals it makes wrap Java objects.

#include <RTI/LogicalTimeFactory.h>
#include <jni.h>

#include <memory>
#include <string>

class __attribute__((visibility("default"))) Dt1516jniLogicalTimeFactoryImpl : public rti1516::LogicalTimeFactory {
 public:
  // Builds the two Java factories from the process-wide class names.
  Dt1516jniLogicalTimeFactoryImpl();
  // Wraps the given Java factories.
  Dt1516jniLogicalTimeFactoryImpl(jobject timeFactory, jobject intervalFactory);
  ~Dt1516jniLogicalTimeFactoryImpl() noexcept override;
  Dt1516jniLogicalTimeFactoryImpl(Dt1516jniLogicalTimeFactoryImpl const&) = delete;
  Dt1516jniLogicalTimeFactoryImpl& operator=(Dt1516jniLogicalTimeFactoryImpl const&) = delete;

  // Throw InternalError.
  std::unique_ptr<rti1516::LogicalTime> makeLogicalTime() override;
  std::unique_ptr<rti1516::LogicalTimeInterval> makeLogicalTimeInterval() override;
  virtual std::unique_ptr<rti1516::LogicalTime> makeLogicalTime(jobject javaTime);
  virtual std::unique_ptr<rti1516::LogicalTimeInterval> makeLogicalTimeInterval(jobject javaInterval);

  // Whether both Java factories were built.
  bool hasJavaObjects() const { return myTimeFactory != nullptr && myIntervalFactory != nullptr; }

  // New Java objects as local references of the calling thread, or null.
  jobject makeInitial() const;
  jobject makeFinal() const;
  jobject makeZero() const;
  jobject makeEpsilon() const;
  jobject decodeTime(char* data, unsigned long length) const;
  jobject decodeInterval(char* data, unsigned long length) const;
  jobject jmakeTimeCopy(jobject javaTime) const;
  // A Java exception of the copy stays pending, for the Java caller of a native method.
  jobject jmakeIntervalCopy(jobject javaInterval) const;

  static void setJavaEnvironment(JNIEnv* env);
  static JNIEnv* javaEnvironment();
  static void setTimeClassName(std::string name);
  static std::string timeClassName();
  static void setTimeIntervalClassName(std::string name);
  static std::string timeIntervalClassName();
  // The implementation name of every time and interval of this library: the empty one.
  static std::wstring implementationName();

  static std::wstring const theImplementationName;

 private:
  jobject callFactory(jobject factory, char const* name, char const* signature) const;
  jobject decode(jobject factory, char const* signature, char* data, unsigned long length) const;

  jobject myTimeFactory;
  jobject myIntervalFactory;
};
