#pragma once

// The Java-backed logical-time factory of the 1516-2010 generation: it holds a Java factory of times and one of
// intervals, and the times and intervals it makes wrap Java objects.

#include <RTI/LogicalTimeFactory.h>
#include <jni.h>

#include <memory>
#include <string>

class JrtiJavaCallerWaits;
class JrtiTimeClassName;

class __attribute__((visibility("default"))) Dt1516ejniLogicalTimeFactoryImpl : public rti1516e::LogicalTimeFactory {
 public:
  // Builds the two Java factories from the process-wide class names.
  Dt1516ejniLogicalTimeFactoryImpl();
  // Wraps the given Java factories.
  Dt1516ejniLogicalTimeFactoryImpl(jobject timeFactory, jobject intervalFactory);
  // Detaches the destroying thread from the machine.
  ~Dt1516ejniLogicalTimeFactoryImpl() noexcept override;
  Dt1516ejniLogicalTimeFactoryImpl(Dt1516ejniLogicalTimeFactoryImpl const&) = delete;
  Dt1516ejniLogicalTimeFactoryImpl& operator=(Dt1516ejniLogicalTimeFactoryImpl const&) = delete;

  // Throw InternalError when the Java factory makes nothing.
  std::unique_ptr<rti1516e::LogicalTime> makeInitial() override;
  std::unique_ptr<rti1516e::LogicalTime> makeFinal() override;
  std::unique_ptr<rti1516e::LogicalTimeInterval> makeZero() override;
  std::unique_ptr<rti1516e::LogicalTimeInterval> makeEpsilon() override;
  // Throw CouldNotDecode (or InternalError without a Java environment).
  std::unique_ptr<rti1516e::LogicalTime> decodeLogicalTime(rti1516e::VariableLengthData const& encoded) override;
  std::unique_ptr<rti1516e::LogicalTime> decodeLogicalTime(void* buffer, size_t bufferSize) override;
  std::unique_ptr<rti1516e::LogicalTimeInterval> decodeLogicalTimeInterval(
      rti1516e::VariableLengthData const& encoded) override;
  std::unique_ptr<rti1516e::LogicalTimeInterval> decodeLogicalTimeInterval(void* buffer, size_t bufferSize) override;
  std::wstring getName() const override;

  virtual std::unique_ptr<rti1516e::LogicalTime> makeLogicalTime();
  virtual std::unique_ptr<rti1516e::LogicalTimeInterval> makeLogicalTimeInterval();
  // Wrap a Java object; the time or interval takes its own global reference.
  virtual std::unique_ptr<rti1516e::LogicalTime> makeLogicalTime(jobject javaTime);
  virtual std::unique_ptr<rti1516e::LogicalTimeInterval> makeLogicalTimeInterval(jobject javaInterval);

  // Whether both Java factories were built.
  bool hasJavaObjects() const { return timeFactoryObject != nullptr && intervalFactoryObject != nullptr; }

  // New Java objects as local references of the calling thread, or null.
  jobject jmakeInitial() const;
  jobject jmakeFinal() const;
  jobject jmakeZero() const;
  jobject jmakeEpsilon() const;
  jobject jdecodeTime(char* data, size_t length) const;
  jobject jdecodeInterval(char* data, size_t length) const;
  jobject jmakeTimeCopy(jobject javaTime) const;
  jobject jmakeIntervalCopy(jobject javaInterval) const;

  // While one lives, the factory's Java calls on this thread leave a Java exception pending for the Java
  // caller of the native that made it, and make nothing. The factory's library keeps the state: a binding
  // with its own copy of the JNI layer reaches it through this class.
  class __attribute__((visibility("default"))) JavaCallerWaits {
   public:
    JavaCallerWaits();
    ~JavaCallerWaits();
    JavaCallerWaits(JavaCallerWaits const&) = delete;
    JavaCallerWaits& operator=(JavaCallerWaits const&) = delete;

   private:
    std::unique_ptr<JrtiJavaCallerWaits> myScope;
  };

  static void setJavaEnvironment(JNIEnv* env);
  static JNIEnv* javaEnvironment();
  static void setTimeClassName(std::string name);
  static std::string timeClassName();
  static void setTimeIntervalClassName(std::string name);
  static std::string timeIntervalClassName();
  // Both class names back to "time class names uninitialized", the implementation name empty.
  static void initializeTimeImplNames();
  static std::wstring& implementationName();

 private:
  // The JNI class names (slash form) of the Java time and interval factories, recorded by the maker.
  static JrtiTimeClassName theTimeImplementationClassName;
  static JrtiTimeClassName theIntervalImplementationClassName;

  jobject callFactory(jobject factory, char const* name, char const* signature) const;
  jobject decode(jobject factory, char const* name, char const* signature, char* data, size_t length) const;

  jobject timeFactoryObject;
  jobject intervalFactoryObject;
};
