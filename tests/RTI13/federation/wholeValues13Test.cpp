// An HLA 1.3 federate reading the values handed to reflectAttributeValues inside the callback, through a real
// dorazad and its hubrelay in a private network namespace: empty, one-byte and 64 KiB values arrive whole, and
// services called inside the callback (which deliver nothing) leave the set being read untouched.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <fedtime.hh>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

// The parent joins as Writer and sends one update with three values; a forked child joins as
// Reader and collects them. Reader copies each value inside the callback, and receive judges the
// copies after the tick, returning complaints that the parent requires to be empty. The child's
// 'j' says it has subscribed, and the parent's 'q' says it may resign. Both processes compute the
// big value for themselves, so a match proves what the update carried.
char const* const theFederation = "WholeValues13";

// The pattern starts with a zero byte, so a value cut at the first zero would come out empty. The
// i / 251 term keeps it from repeating every 256 bytes: byte 0 is 0, but byte 256 is 1792 + 1,
// which leaves 1. A block that is lost, doubled or misplaced therefore shows up.
std::string bigValue() {
  std::string value(64 * 1024, '\0');
  for (std::size_t i = 0; i < value.size(); ++i) value[i] = static_cast<char>(i * 7 + i / 251);
  return value;
}

// Reads each pair after asking the RTI things inside the callback; records what it read, by attribute name.
class Reader : public NullFederateAmbassador {
 public:
  void reflectAttributeValues(RTI::ObjectHandle, RTI::AttributeHandleValuePairSet const& set, char const*) override {
    // Positions come from start, valid and next, the set's own iteration, not from counting up to
    // its size.
    for (RTI::ULong i = set.start(); set.valid(i); i = set.next(i)) {
      RTI::AttributeHandle const handle = set.getHandle(i);
      // Services that deliver no callback, called between reads of the set.
      char* name = rti->getAttributeName(handle, vehicle);
      RTIfedTime now;
      rti->queryFederateTime(now);
      RTI::ULong length = 0;
      char const* bytes = set.getValuePointer(i, length);
      // An empty value may come with a null pointer, which std::string must not be given. The
      // explicit length keeps zero bytes inside the value.
      std::string value(bytes ? bytes : "", length);
      // One byte more than the value, so that the buffer handed to getValue is not null even when
      // the length is 0.
      std::vector<char> copy(length + 1);
      RTI::ULong copied = 0;
      set.getValue(i, copy.data(), copied);
      // The same value is read a second way, as a copy. A mismatch replaces it with a text that
      // equals none of the expected values, so the comparison in receive fails.
      if (copied != length || std::string(copy.data(), copied) != value) value = "(getValue differs)";
      values[name] = value;
      // The name belongs to the caller; it is freed only after the map has made its own key from
      // it.
      delete[] name;
    }
    // Counts callbacks, not pairs, and only after the whole set has been stored.
    ++reflections;
  }
  // Not owned. The callback uses it unchecked, so it must be set before a reflection can arrive.
  RTI::RTIambassador* rti = nullptr;
  RTI::ObjectClassHandle vehicle = 0;
  std::map<std::string, std::string> values;
  int reflections = 0;
};

// Values beyond 64 KiB need the 32-bit value size on the wire.
std::string federateRid(daztest::Network const& net, int model) {
  // The speed value is 64 * 1024 = 65536 bytes, one more than the 65535 that 16 bits can count.
  std::wstring const settings = daztest::federateSettings(
      false,
      "(setqb RTI_momServiceAvailable 0)\n(setqb RTI_use32BitsForValueSize 1)\n(setqb RTI_processingModel " +
          std::to_string(model) + ")\n",
      net);
  return std::string(settings.begin(), settings.end());
}

std::string receive(int up, int down) {
  std::string failures;
  auto const check = checkInto(failures);
  Reader federate;
  auto rti = joinedTo(theFederation, "Reader", federate);
  // Both fields are set before the subscription, since no reflection can come without one.
  federate.rti = rti.get();
  federate.vehicle = rti->getObjectClassHandle("Vehicle");
  // privilegeToDelete is subscribed like the others, because only subscribed attributes are
  // reflected.
  rti->subscribeObjectClassAttributes(federate.vehicle,
                                      *attributes({rti->getAttributeHandle("speed", federate.vehicle),
                                                   rti->getAttributeHandle("position", federate.vehicle),
                                                   rti->getAttributeHandle("privilegeToDelete", federate.vehicle)}));
  tickFor(*rti, 0.5);
  say(up, 'j');
  // The wait ends with the first reflection, so the checks below expect all three values to have
  // come by then.
  check(tickUntil(
            *rti, [&] { return federate.reflections >= 1; }, 30),
        "no reflection");
  // The complaint gives the size alone, as the value is 64 KiB of binary data.
  check(federate.values.count("speed") && federate.values["speed"] == bigValue(),
        "speed of " + std::to_string(federate.values["speed"].size()) + " bytes");
  check(federate.values.count("position") && federate.values["position"] == std::string(1, '\x5a'),
        "position: " + federate.values["position"]);
  check(federate.values.count("privilegeToDelete") && federate.values["privilegeToDelete"].empty(),
        "privilegeToDelete of " + std::to_string(federate.values["privilegeToDelete"].size()) + " bytes");
  if (!tickUntilWord(*rti, down, 'q', 30)) failures += "never told to quit; ";
  rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  return failures;
}

// The settings come before the fork, so both processes share the 32-bit value size as well as the
// network and the model. The car is registered only after 'j', when the reader has subscribed.
void runFederation(int model, int port, char const* group) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("whole13");
    daztest::Network net;
    net.port = port;
    net.group = group;
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    useSettings(dir, "federate.rid", federateRid(net, model));
    Forked receiver(90, receive);
    ASSERT_TRUE(receiver.started());
    Recorder federate;
    auto rti = joinedTo(theFederation, "Writer", federate);
    RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
    RTI::AttributeHandle const speed = rti->getAttributeHandle("speed", vehicle);
    RTI::AttributeHandle const position = rti->getAttributeHandle("position", vehicle);
    RTI::AttributeHandle const privilege = rti->getAttributeHandle("privilegeToDelete", vehicle);
    rti->publishObjectClass(vehicle, *attributes({speed, position, privilege}));
    ASSERT_TRUE(tickUntilWord(*rti, receiver.fromChild(), 'j', 30)) << receiver.report(5000);
    RTI::ObjectHandle const car = rti->registerObjectInstance(vehicle);
    tickFor(*rti, 0.5);
    try {
      // An exception is recorded as a failure without ending the run, so the reader still gets its
      // 'q' and both sides resign.
      rti->updateAttributeValues(
          car, *values({{speed, bigValue()}, {position, std::string(1, '\x5a')}, {privilege, ""}}), "v");
    } catch (RTI::Exception const& e) {
      ADD_FAILURE() << exceptionText(e);
    }
    tickFor(*rti, 0.5);
    receiver.say('q');
    EXPECT_EQ("", receiver.report(60000));
    resignAndDestroy(*rti, theFederation);
  });
}

}  // namespace

TEST(WholeValues13, EmptyOneByteAnd64KiBValuesReadWholeInsideReflect) { runFederation(0, 27591, "239.17.0.191"); }

// With model 2 the values wait in a queue before the callback reads them, and must still be whole.
TEST(WholeValues13, TheSameWithCallbacksQueuedByTheReceiveThread) { runFederation(2, 27592, "239.17.0.192"); }
