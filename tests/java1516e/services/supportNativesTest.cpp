// The support natives of a joined Java federate, byte for byte in the shared buffer: a result takes exactly its
// own bytes at the start and leaves the bytes after them as the Java side wrote them; the advisory switches write
// nothing, whether they act or refuse; a refusal reaches Java under the service's own exception and writes nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "servicesFederation.h"

QOR_DECLARE_NATIVE(void, getAutomaticResignDirective, jlong)
QOR_DECLARE_NATIVE(void, getRangeBounds, jlong)
QOR_DECLARE_NATIVE(void, setRangeBounds, jlong)
QOR_DECLARE_NATIVE(void, getTransportationTypeHandle, jlong)
QOR_DECLARE_NATIVE(void, normalizeServiceGroup, jlong)
QOR_DECLARE_NATIVE(void, getObjectClassHandle, jlong)
QOR_DECLARE_NATIVE(void, getObjectInstanceHandle, jlong)
QOR_DECLARE_NATIVE(void, enableAttributeScopeAdvisorySwitch, jlong)
QOR_DECLARE_NATIVE(void, disableAttributeScopeAdvisorySwitch, jlong)

namespace {

using namespace jside;
using namespace rti1516e;

template <class T>
std::string bytesOfValue(T value) {
  return std::string(reinterpret_cast<char const*>(&value), sizeof value);
}

// What the Java side wrote after the arguments: a result must not reach it.
std::string const theTail(16, '\x5a');

struct Written {
  char const* what;
  void (*call)(JNIEnv*, jobject, jlong);
  Message message;
  std::string result;  // the bytes at the start of the buffer afterwards
};

int javaSide(JNIEnv* env) {
  CHILD_CHECK(env != nullptr);
  Ambassador java(env);
  Recorder seen;
  RTIambassador& rti = java.rti();
  joinFederation(rti, seen, settings(2, true), theFederation, L"HLAfloat64Time", L"java");
  DimensionHandle const range = rti.getDimensionHandle(L"Range");
  RegionHandle const region = rti.createRegion({range});
  rti.setRangeBounds(region, range, RangeBounds(3, 9));
  rti.commitRegionModifications({region});
  rti.setAutomaticResignDirective(NO_ACTION);
  // Known to be on: its enabling is refused below.
  try {
    rti.enableAttributeScopeAdvisorySwitch();
  } catch (AttributeScopeAdvisorySwitchIsOn const&) {
  }

  Written const written[] = {
      {"the resign directive", QOR_JNI_NATIVE(getAutomaticResignDirective), Message(), bytesOfValue<std::int32_t>(5)},
      {"a region's bounds, lower first", QOR_JNI_NATIVE(getRangeBounds), Message().putHandle(region).putHandle(range),
       bytesOfValue<std::uint64_t>(3) + bytesOfValue<std::uint64_t>(9)},
      {"the best effort type", QOR_JNI_NATIVE(getTransportationTypeHandle), Message().putString(u"HLAbestEffort"),
       bytesOfValue<std::int32_t>(2)},
      {"the reliable type", QOR_JNI_NATIVE(getTransportationTypeHandle), Message().putString(u"HLAreliable"),
       bytesOfValue<std::int32_t>(1)},
      {"the support services group", QOR_JNI_NATIVE(normalizeServiceGroup), Message().putInt(6),
       bytesOfValue<std::int64_t>(6)},
      // A switch that acts writes nothing either.
      {"a switch turned off", QOR_JNI_NATIVE(disableAttributeScopeAdvisorySwitch), Message(), ""},
      {"a switch turned on", QOR_JNI_NATIVE(enableAttributeScopeAdvisorySwitch), Message(), ""},
  };
  bool all = true;
  for (Written const& c : written) {
    Message message = c.message;
    message.put(theTail.data(), theTail.size());
    java.with(message);
    std::string const sent(message.bytes().begin(), message.bytes().end());
    c.call(env, nullptr, java.factory());
    Thrown const thrown = takeThrown(env);
    // The result over the arguments, and what lay beyond it untouched.
    std::string expected = c.result;
    if (expected.size() < sent.size()) expected += sent.substr(expected.size());
    if (!thrown.none() || std::string(java.buffer(), expected.size()) != expected) {
      std::cout << c.what << ": " << thrown.type << " " << QorTest::narrow(thrown.message) << ", the buffer "
                << (std::string(java.buffer(), expected.size()) == expected ? "as expected" : "otherwise") << std::endl;
      all = false;
    }
  }
  CHILD_CHECK(all);

  Failing const refused[] = {
      // A count of 0 is the empty name, which the service looks up.
      {"an empty class name", QOR_JNI_NATIVE(getObjectClassHandle), Message().putString(u""),
       "hla.rti1516e.exceptions.NameNotFound", L"NameNotFound"},
      {"a name no object instance has", QOR_JNI_NATIVE(getObjectInstanceHandle), Message().putString(u"nobody"),
       "hla.rti1516e.exceptions.ObjectInstanceNotKnown", L"ObjectInstanceNotKnown"},
      {"bounds lower above upper", QOR_JNI_NATIVE(setRangeBounds),
       Message().putHandle(region).putHandle(range).putLong(9).putLong(3), "hla.rti1516e.exceptions.InvalidRangeBound",
       L"InvalidRangeBound"},
      {"a switch already on", QOR_JNI_NATIVE(enableAttributeScopeAdvisorySwitch), Message().put(theTail.data(), 8),
       "hla.rti1516e.exceptions.AttributeScopeAdvisorySwitchIsOn", L"AttributeScopeAdvisorySwitchIsOn"},
  };
  CHILD_CHECK(eachFails(java, refused));

  rti.resignFederationExecution(DELETE_OBJECTS_THEN_DIVEST);
  rti.disconnect();
  return 0;
}

TEST(SupportNatives, ResultsTakeExactlyTheirBytesAndRefusalsWriteNothing) {
  QOR_RUN_IN_PRIVATE_NETNS({
    runWithPartner(
        "jsvcSupport", 2, true, L"HLAfloat64Time", [](daztest::ChildFederate&, RTIambassador&, Recorder&) { return 0; },
        [](JNIEnv* env, daztest::ChildFederate&) { return javaSide(env); });
  });
}

}  // namespace
