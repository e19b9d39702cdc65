// Every declaration, federation, object, ownership, time, region and support native called through its Java
// declaration, as a Java federate calls it: the machine finds each one under its exported name, and on an ambassador
// that is not connected each reaches its service and raises the service's NotConnected under that name, with its text;
// the forms of a Java time raise FederateNotExecutionMember without a Java-backed time; the queries return null or
// zero.

#include <gtest/gtest.h>

#include <string>

#include "javaSide.h"
#include "javaTimeChild.h"

namespace {

using namespace jside;

// The form of a native fixes four things in the test below: its JNI signature, which of the two
// pointers it receives, which Call...Method runs it, and which exception it must raise. A new
// value therefore needs a case in signatureOf and in the call switch, and a decision on whether it
// belongs to the Java time forms.
enum class Form {
  factory,
  timedFactory,
  ambassador,
  javaTime,
  javaInterval,
  number,
  integer,
  objectQuery,
  doubleQuery,
  longQuery
};

// The name alone does not identify a native. enableTimeRegulation, for one, stands in the table
// three times, as javaInterval, number and integer, and only the form tells the overloads apart.
struct Declared {
  char const* name;
  Form form;
};

// Every native of these services, by its Java name and the form of its declaration.
Declared const theNatives[] = {
    {"reserveObjectInstanceName", Form::factory},
    {"releaseObjectInstanceName", Form::factory},
    {"reserveMultipleObjectInstanceName", Form::factory},
    {"releaseMultipleObjectInstanceName", Form::factory},
    {"registerObjectInstance1", Form::factory},
    {"registerObjectInstance2", Form::factory},
    {"updateAttributeValues1", Form::factory},
    {"updateAttributeValues2", Form::timedFactory},
    {"updateAttributeValues3", Form::factory},
    {"updateAttributeValues4", Form::factory},
    {"sendInteraction1", Form::factory},
    {"sendInteraction2", Form::timedFactory},
    {"sendInteraction3", Form::factory},
    {"sendInteraction4", Form::factory},
    {"deleteObjectInstance1", Form::factory},
    {"deleteObjectInstance2", Form::timedFactory},
    {"deleteObjectInstance3", Form::factory},
    {"deleteObjectInstance4", Form::factory},
    {"localDeleteObjectInstance", Form::factory},
    {"requestAttributeValueUpdate", Form::factory},
    {"requestObjectClassAttributeValueUpdate", Form::factory},
    {"requestAttributeTransportationTypeChange", Form::factory},
    {"queryAttributeTransportationType", Form::factory},
    {"requestInteractionTransportationTypeChange", Form::factory},
    {"queryInteractionTransportationType", Form::factory},
    {"unconditionalAttributeOwnershipDivestiture", Form::factory},
    {"negotiatedAttributeOwnershipDivestiture", Form::factory},
    {"confirmDivestiture", Form::factory},
    {"attributeOwnershipAcquisition", Form::factory},
    {"attributeOwnershipAcquisitionIfAvailable", Form::factory},
    {"attributeOwnershipReleaseDenied", Form::factory},
    {"attributeOwnershipDivestitureIfWanted", Form::factory},
    {"cancelNegotiatedAttributeOwnershipDivestiture", Form::factory},
    {"cancelAttributeOwnershipAcquisition", Form::factory},
    {"queryAttributeOwnership", Form::factory},
    {"isAttributeOwnedByFederate", Form::factory},
    {"enableTimeRegulation", Form::javaInterval},
    {"enableTimeRegulation", Form::number},
    {"enableTimeRegulation", Form::integer},
    {"modifyLookahead", Form::javaInterval},
    {"modifyLookahead", Form::number},
    {"modifyLookahead", Form::integer},
    {"timeAdvanceRequest", Form::javaTime},
    {"timeAdvanceRequest", Form::number},
    {"timeAdvanceRequest", Form::integer},
    {"timeAdvanceRequestAvailable", Form::javaTime},
    {"timeAdvanceRequestAvailable", Form::number},
    {"timeAdvanceRequestAvailable", Form::integer},
    {"nextMessageRequest", Form::javaTime},
    {"nextMessageRequest", Form::number},
    {"nextMessageRequest", Form::integer},
    {"nextMessageRequestAvailable", Form::javaTime},
    {"nextMessageRequestAvailable", Form::number},
    {"nextMessageRequestAvailable", Form::integer},
    {"flushQueueRequest", Form::javaTime},
    {"flushQueueRequest", Form::number},
    {"flushQueueRequest", Form::integer},
    {"disableTimeRegulation", Form::ambassador},
    {"enableTimeConstrained", Form::ambassador},
    {"disableTimeConstrained", Form::ambassador},
    {"enableAsynchronousDelivery", Form::ambassador},
    {"disableAsynchronousDelivery", Form::ambassador},
    {"retract", Form::factory},
    {"changeAttributeOrderType", Form::factory},
    {"changeInteractionOrderType", Form::factory},
    {"queryGALT", Form::objectQuery},
    {"queryGALTDouble", Form::objectQuery},
    {"queryGALTInteger", Form::objectQuery},
    {"queryLogicalTime", Form::objectQuery},
    {"queryLogicalTimeDouble", Form::doubleQuery},
    {"queryLogicalTimeLong", Form::longQuery},
    {"queryLITS", Form::objectQuery},
    {"queryLITSDouble", Form::objectQuery},
    {"queryLITSInteger", Form::objectQuery},
    {"queryLookahead", Form::objectQuery},
    {"queryLookaheadDouble", Form::doubleQuery},
    {"queryLookaheadLong", Form::longQuery},
    {"createRegion", Form::factory},
    {"commitRegionModifications", Form::factory},
    {"deleteRegion", Form::factory},
    {"registerObjectInstanceWithRegions1", Form::factory},
    {"registerObjectInstanceWithRegions2", Form::factory},
    {"associateRegionsForUpdates", Form::factory},
    {"unassociateRegionsForUpdates", Form::factory},
    {"subscribeObjectClassAttributesWithRegions1", Form::factory},
    {"subscribeObjectClassAttributesWithRegions2", Form::factory},
    {"subscribeObjectClassAttributesPassivelyWithRegions1", Form::factory},
    {"subscribeObjectClassAttributesPassivelyWithRegions2", Form::factory},
    {"unsubscribeObjectClassAttributesWithRegions", Form::factory},
    {"subscribeInteractionClassWithRegions", Form::factory},
    {"subscribeInteractionClassPassivelyWithRegions", Form::factory},
    {"unsubscribeInteractionClassWithRegions", Form::factory},
    {"sendInteractionWithRegions1", Form::factory},
    {"sendInteractionWithRegions2", Form::timedFactory},
    {"sendInteractionWithRegions3", Form::factory},
    {"sendInteractionWithRegions4", Form::factory},
    {"requestAttributeValueUpdateWithRegions", Form::factory},
    {"getAutomaticResignDirective", Form::factory},
    {"setAutomaticResignDirective", Form::factory},
    {"getFederateHandle", Form::factory},
    {"getFederateName", Form::factory},
    {"getObjectClassHandle", Form::factory},
    {"getObjectClassName", Form::factory},
    {"getKnownObjectClassHandle", Form::factory},
    {"getObjectInstanceHandle", Form::factory},
    {"getObjectInstanceName", Form::factory},
    {"getAttributeHandle", Form::factory},
    {"getAttributeName", Form::factory},
    {"getUpdateRateValue", Form::factory},
    {"getUpdateRateValueForAttribute", Form::factory},
    {"getInteractionClassHandle", Form::factory},
    {"getInteractionClassName", Form::factory},
    {"getParameterHandle", Form::factory},
    {"getParameterName", Form::factory},
    {"getOrderType", Form::factory},
    {"getOrderName", Form::factory},
    {"getTransportationTypeHandle", Form::factory},
    {"getTransportationTypeName", Form::factory},
    {"getAvailableDimensionsForClassAttribute", Form::factory},
    {"getAvailableDimensionsForInteractionClass", Form::factory},
    {"getDimensionHandle", Form::factory},
    {"getDimensionName", Form::factory},
    {"getDimensionUpperBound", Form::factory},
    {"getDimensionHandleSet", Form::factory},
    {"getRangeBounds", Form::factory},
    {"setRangeBounds", Form::factory},
    {"normalizeFederateHandle", Form::factory},
    {"normalizeServiceGroup", Form::factory},
    {"enableObjectClassRelevanceAdvisorySwitch", Form::factory},
    {"disableObjectClassRelevanceAdvisorySwitch", Form::factory},
    {"enableAttributeRelevanceAdvisorySwitch", Form::factory},
    {"disableAttributeRelevanceAdvisorySwitch", Form::factory},
    {"enableAttributeScopeAdvisorySwitch", Form::factory},
    {"disableAttributeScopeAdvisorySwitch", Form::factory},
    {"enableInteractionRelevanceAdvisorySwitch", Form::factory},
    {"disableInteractionRelevanceAdvisorySwitch", Form::factory},
    {"publishObjectClassAttributes", Form::factory},
    {"unpublishObjectClass", Form::factory},
    {"unpublishObjectClassAttributes", Form::factory},
    {"publishInteractionClass", Form::factory},
    {"unpublishInteractionClass", Form::factory},
    {"subscribeObjectClassAttributes1", Form::factory},
    {"subscribeObjectClassAttributes2", Form::factory},
    {"subscribeObjectClassAttributesPassively1", Form::factory},
    {"subscribeObjectClassAttributesPassively2", Form::factory},
    {"unsubscribeObjectClass", Form::factory},
    {"unsubscribeObjectClassAttributes", Form::factory},
    {"subscribeInteractionClass", Form::factory},
    {"subscribeInteractionClassPassively", Form::factory},
    {"unsubscribeInteractionClass", Form::factory},
    {"createFederationExecution1", Form::factory},
    {"createFederationExecution2", Form::factory},
    {"createFederationExecution3", Form::factory},
    {"createFederationExecution4", Form::factory},
    {"destroyFederationExecution", Form::factory},
    {"joinFederationExecution1", Form::factory},
    {"joinFederationExecution2", Form::factory},
    {"joinFederationExecution3", Form::factory},
    {"joinFederationExecution4", Form::factory},
    {"resignFederationExecution", Form::factory},
    {"registerFederationSynchronizationPoint1", Form::factory},
    {"registerFederationSynchronizationPoint2", Form::factory},
    {"synchronizationPointAchieved1", Form::factory},
    {"synchronizationPointAchieved2", Form::factory},
    {"requestFederationSave1", Form::factory},
    {"requestFederationSave3", Form::factory},
    {"requestFederationSave4", Form::factory},
    {"requestFederationRestore", Form::factory},
    {"listFederationExecutions", Form::ambassador},
    {"federateSaveBegun", Form::ambassador},
    {"federateSaveComplete", Form::ambassador},
    {"federateSaveNotComplete", Form::ambassador},
    {"abortFederationSave", Form::ambassador},
    {"queryFederationSaveStatus", Form::ambassador},
    {"federateRestoreComplete", Form::ambassador},
    {"federateRestoreNotComplete", Form::ambassador},
    {"abortFederationRestore", Form::ambassador},
    {"queryFederationRestoreStatus", Form::ambassador},
};

// Gives the JNI descriptor by which GetMethodID picks the overload. The last J is the native
// pointer, so integer, (JJ)V, takes a long value first and the pointer second.
char const* signatureOf(Declared const& d) {
  switch (d.form) {
    case Form::factory:
    case Form::ambassador:
      // Both pointers cross as a Java long, so the descriptor cannot tell a message factory from
      // an ambassador. A row with the wrong one of these two forms would still be found and would
      // hand the native the wrong kind of pointer.
      return "(J)V";
    case Form::javaTime:
    case Form::timedFactory:
      return "(Lhla/rti1516e/LogicalTime;J)V";
    case Form::javaInterval:
      return "(Lhla/rti1516e/LogicalTimeInterval;J)V";
    case Form::number:
      return "(DJ)V";
    case Form::integer:
      return "(JJ)V";
    case Form::doubleQuery:
      return "(J)D";
    case Form::longQuery:
      return "(J)J";
    case Form::objectQuery:
      // The return type of an object query depends on its name, not on its form, so the caller
      // builds that descriptor itself.
      break;
  }
  // Reached for objectQuery alone. The caller must replace this null before the signature goes to
  // GetMethodID or into a printed line.
  return nullptr;
}

// All rows run in one child process on one ambassador. No row connects it, so it stays unconnected
// throughout and the order of the table does not matter. A row that fails is printed and counted,
// and the loop goes on, so one run lists every mismatch.
TEST(NativeDeclarations, EveryNativeIsFoundUnderItsJavaDeclarationAndRaisesItsServicesException) {
  QorTest::ChildResult const r =
      QorTest::runJavaChild({{"JAVA_TOOL_OPTIONS", "-Xcheck:jni -Djava.library.path=" QOR_LIB_DIR}}, [] {
        // Besides starting the machine this runs JNI_OnLoad, so the binding's caches are bound
        // before the Ambassador constructor makes the first native calls.
        JNIEnv* env = startMachine();
        CHILD_CHECK(env != nullptr);
        // Never connected or joined, which is what makes the services refuse. Its destructor calls
        // the finalize native through the same environment when the lambda returns.
        Ambassador java(env);
        jclass cls = env->FindClass("com/qor/qorrti1516e/jni/DtJniRTIambassador");
        CHILD_CHECK(cls != nullptr);
        // AllocObject runs no constructor, so the object carries nothing set up by Java code. It
        // only serves as the receiver of the calls, and the pointer goes in as an argument each
        // time.
        jobject self = env->AllocObject(cls);
        CHILD_CHECK(self != nullptr);
        // Counts and lengths 0 fit whatever a message is read as; an order or transportation type must be one
        // (1: RECEIVE, BEST_EFFORT), after handles and counts of 1.
        Message zeros, ones;
        // 64 values of 4 bytes make 256 bytes, far below the 65536 of the buffer; Message and
        // Ambassador::with do not check that limit themselves. Both messages have the same length,
        // so writing one completely covers the other.
        for (int i = 0; i < 64; ++i) {
          zeros.putInt(0);
          ones.putInt(1);
        }
        // Counted instead of checked with CHILD_CHECK, so that a bad row does not keep the later
        // ones from being called.
        int failures = 0;
        for (Declared const& d : theNatives) {
          std::string const name = d.name;
          // The substrings select whole groups: OrderType matches changeAttributeOrderType,
          // changeInteractionOrderType and getOrderType, while TransportationTypeChange matches
          // the two request natives but not queryAttributeTransportationType. The last two names
          // are compared in full. A new native that reads an order or transportation type has to
          // be matched here too, or it gets zeros.
          bool const typed = name.find("OrderType") != std::string::npos ||
                             name.find("TransportationTypeChange") != std::string::npos || name == "getOrderName" ||
                             name == "getTransportationTypeName";
          // Written anew for each row, since an earlier native may have left its own output in the
          // buffer. The factory pointer that with returns is ignored, because the form decides the
          // pointer next.
          java.with(typed ? ones : zeros);
          jlong const pointer =
              d.form == Form::factory || d.form == Form::timedFactory ? java.factory() : java.pointer();
          char const* signature = signatureOf(d);
          // Declared outside the if because signature may point into it, and signature is still
          // used by the lookup and by both failure messages further down.
          std::string objectSignature;
          if (d.form == Form::objectQuery) {
            // The suffix is tested first, so queryGALTInteger asks for a java.lang.Long and
            // queryLITSDouble for a java.lang.Double. What is left after the two exact names is
            // queryGALT and queryLITS, which return a TimeQueryReturn.
            char const* type = name.find("Double") != std::string::npos    ? "Ljava/lang/Double;"
                               : name.find("Integer") != std::string::npos ? "Ljava/lang/Long;"
                               : name == "queryLogicalTime"                ? "Lhla/rti1516e/LogicalTime;"
                               : name == "queryLookahead"                  ? "Lhla/rti1516e/LogicalTimeInterval;"
                                                                           : "Lhla/rti1516e/TimeQueryReturn;";
            objectSignature = std::string("(J)") + type;
            signature = objectSignature.c_str();
          }
          // This proves only that the Java class declares the method. The exported symbol is
          // looked up at the first call; if it is absent the machine throws UnsatisfiedLinkError,
          // which then fails the comparison of exception types below.
          jmethodID method = env->GetMethodID(cls, d.name, signature);
          // A failed lookup leaves NoSuchMethodError pending. takeThrown both supplies its text
          // and clears it, which must happen before the next row makes further JNI calls.
          if (method == nullptr) {
            std::cout << d.name << signature << ": not declared: " << QorTest::narrow(takeThrown(env).message)
                      << std::endl;
            ++failures;
            continue;
          }
          // Stays true for the void forms, which have no result to judge; the query forms set it
          // to whether they returned 0 or null.
          bool zero = true;
          switch (d.form) {
            case Form::factory:
            case Form::ambassador:
              env->CallVoidMethod(self, method, pointer);
              break;
            case Form::javaTime:
            case Form::timedFactory:
            case Form::javaInterval:
              // The time or interval is null, yet the expected exception is the one for a federate
              // that has not joined, so membership has to be tested before the argument. In a
              // joined federation of Java time the same null gives a NullPointerException.
              env->CallVoidMethod(self, method, static_cast<jobject>(nullptr), pointer);
              break;
            case Form::number:
              env->CallVoidMethod(self, method, static_cast<jdouble>(1.0), pointer);
              break;
            case Form::integer:
              // The cast matters: the arguments are variadic, so nothing converts them to the
              // declared type. A plain 1 would be passed as an int where the machine reads a
              // 64-bit long.
              env->CallVoidMethod(self, method, static_cast<jlong>(1), pointer);
              break;
            case Form::doubleQuery:
              zero = env->CallDoubleMethod(self, method, pointer) == 0.0;
              break;
            case Form::longQuery:
              zero = env->CallLongMethod(self, method, pointer) == 0;
              break;
            case Form::objectQuery: {
              jobject result = env->CallObjectMethod(self, method, pointer);
              zero = result == nullptr;
              // The loop never returns to Java, so local references would pile up until the child
              // ends. DeleteLocalRef is among the JNI functions allowed while an exception is
              // pending, so it may come before takeThrown.
              if (result != nullptr) env->DeleteLocalRef(result);
              break;
            }
          }
          // Clears the exception as well, so the next row starts with none pending. If the native
          // raised nothing the type is empty, which matches neither expected class, and the row
          // fails.
          Thrown const thrown = takeThrown(env);
          // Among the object queries this leaves queryGALT, queryLogicalTime, queryLITS and
          // queryLookahead. queryGALTDouble and queryGALTInteger, like the double and long
          // queries, need no Java-backed time and must raise NotConnected.
          bool const javaForm =
              d.form == Form::javaTime || d.form == Form::timedFactory || d.form == Form::javaInterval ||
              (d.form == Form::objectQuery && std::string(d.name).find("Double") == std::string::npos &&
               std::string(d.name).find("Integer") == std::string::npos);
          // The membership text is compared whole, but the NotConnected text only by its start,
          // including the two spaces: rfind from position 0 can match nowhere else, and whatever
          // follows is left open.
          bool const expected =
              zero && (javaForm ? thrown.type == "hla.rti1516e.exceptions.FederateNotExecutionMember" &&
                                      thrown.message == L"The federate is not a federation execution member."
                                : thrown.type == "hla.rti1516e.exceptions.NotConnected" &&
                                      thrown.message.rfind(L"NotConnected  ", 0) == 0);
          // queryGALT asks the service for the time factory first, which is not connected either.
          bool const galt =
              std::string(d.name) == "queryGALT" && zero && thrown.type == "hla.rti1516e.exceptions.NotConnected";
          // queryGALT counts as a Java time form, so a NotConnected from it makes expected false
          // and only the exception class lets it pass. queryLITS has no such allowance. In both
          // cases a result other than null fails the row.
          if (!expected && !galt) {
            std::cout << d.name << signature << ": " << thrown.type << " " << QorTest::narrow(thrown.message)
                      << (zero ? "" : " and a result") << std::endl;
            ++failures;
          }
        }
        env->DeleteLocalRef(self);
        env->DeleteLocalRef(cls);
        // The count is reduced to 0 or 1 because a process exit status may keep only its low 8
        // bits, where 256 failures would read as 0.
        return failures == 0 ? 0 : 1;
      });
  // The child's output names each failing native with its signature and the exception it raised,
  // so it is attached to the failure here.
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace
