// The time-managed example pair written only to the IEEE 1516-2010 API (<RTI/...>, liblrc2010), run through the
// dorazad: time management needs it. As "lead" it registers a vehicle, and in each of a number of steps updates
// its position and sends an Event, both time-stamped at the step's end, then advances to it; as "follower" it
// advances with it and reports every time-stamped message it receives. Both regulate and are constrained, meet
// at the points "ready" and "done", and leave; the last destroys the federation. It speaks as the 1516-2000 and
// HLA 1.3 pairs do, so that a follower of another language (the Java followers of the demo) can follow it. Their
// object model is exampleFederationFom.xml beside the program; the settings are a RID file
// (exampleDorazadRid.wix beside it by default). Exits non-zero when anything fails.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "timedPair.h"

namespace {

using timedpair::eastAt;
using timedpair::northAt;
using timedpair::putDouble;
using timedpair::putSerial;
using timedpair::say;

// Each wide character becomes one char and widen() does the reverse, which suits the ASCII names
// and labels used here. Text outside ASCII would need a real conversion.
std::string narrow(std::wstring const& text) { return std::string(text.begin(), text.end()); }
std::wstring widen(std::string const& text) { return std::wstring(text.begin(), text.end()); }

// Uses the shared byte helpers instead of the API's own encoders, so the bytes match those of the
// 1516-2000 pair: 16 in all, with y starting at offset 8. The data object copies them out of the
// local buffer.
rti1516e::VariableLengthData encodePosition(double x, double y) {
  unsigned char bytes[16];
  putDouble(x, bytes);
  putDouble(y, bytes + 8);
  return rti1516e::VariableLengthData(bytes, sizeof bytes);
}
rti1516e::VariableLengthData encodeSerial(int serial) {
  unsigned char bytes[4];
  putSerial(serial, bytes);
  return rti1516e::VariableLengthData(bytes, sizeof bytes);
}

// A time of another type makes the cast yield null and the result -1. Since advanceTo() compares
// the grant with the step it asked for, such a time would end the run as a failure.
double valueOf(rti1516e::LogicalTime const& time) {
  auto const* floating = dynamic_cast<rti1516e::HLAfloat64Time const*>(&time);
  return floating ? floating->getTime() : -1;
}

// Holds what the RTI has reported, for Federate to poll between evocations. Federate fills in
// role, position and serial; the callbacks set the flags, the granted time and the list of
// deliveries that judge() examines at the end.
class TimedAmbassador : public rti1516e::NullFederateAmbassador {
 public:
  void announceSynchronizationPoint(std::wstring const& label, rti1516e::VariableLengthData const&) override {
    announced.insert(label);
  }
  // The set of federates that failed to synchronize is ignored; the label alone ends the wait in
  // meet().
  void federationSynchronized(std::wstring const& label, rti1516e::FederateHandleSet const&) override {
    synchronized.insert(label);
  }
  void timeRegulationEnabled(rti1516e::LogicalTime const& time) override {
    regulating = true;
    granted = valueOf(time);
  }
  void timeConstrainedEnabled(rti1516e::LogicalTime const& time) override {
    constrained = true;
    granted = valueOf(time);
  }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    // Stored before advancing is cleared, so whoever sees the advance finished also finds its
    // time. Messages that came earlier in the same advance have already been recorded with the old
    // value.
    granted = valueOf(time);
    advancing = false;
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle,
                              std::wstring const& name) override {
    discovered = true;
    say(role, "discovered %s", narrow(name).c_str());
  }
  // With the convey-producing-federate switch on (the RID's default) discoveries come in this form.
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle objectClass,
                              std::wstring const& name, rti1516e::FederateHandle) override {
    // Forwarded so that both forms set the same flag; the follower would otherwise wait in vain
    // for the vehicle when the RTI uses this one.
    discoverObjectInstance(object, objectClass, name);
  }
  // Of the two order types the last, the order of receipt, is the one kept: a message sent with a
  // time stamp can still arrive in receive order, for example at a member that is not constrained.
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::LogicalTime const& time, rti1516e::OrderType received,
                              rti1516e::SupplementalReflectInfo) override {
    reflected(values, valueOf(time), received == rti1516e::TIMESTAMP);
  }
  // Differs from the form above by the retraction handle, which is not used because nothing here
  // retracts a message. Both must stay overridden, or updates coming through the other form would
  // be dropped by the base class.
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::LogicalTime const& time, rti1516e::OrderType received,
                              rti1516e::MessageRetractionHandle, rti1516e::SupplementalReflectInfo) override {
    reflected(values, valueOf(time), received == rti1516e::TIMESTAMP);
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::LogicalTime const& time, rti1516e::OrderType received,
                          rti1516e::SupplementalReceiveInfo) override {
    receivedEvent(values, valueOf(time), received == rti1516e::TIMESTAMP);
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::LogicalTime const& time, rti1516e::OrderType received,
                          rti1516e::MessageRetractionHandle, rti1516e::SupplementalReceiveInfo) override {
    receivedEvent(values, valueOf(time), received == rti1516e::TIMESTAMP);
  }

  char const* role = "";
  rti1516e::AttributeHandle position;
  rti1516e::ParameterHandle serial;
  // Sets that only grow, so the order in which announcements and waits happen does not matter. If
  // "done" is announced while the follower still awaits its last grant, meet() finds it there
  // afterwards.
  std::set<std::wstring> announced, synchronized;
  bool regulating = false, constrained = false, advancing = false, discovered = false;
  double granted = 0, requested = 0;
  std::vector<timedpair::Delivery> deliveries;

 private:
  void deliver(char kind, double time, int step, bool timeStampOrder, std::string const& value) {
    // Keeps the message's stamp beside the time state of the receiver. An Event 5 that arrives
    // during the advance from 4 to 5 is stored as {'e', 5, 5, 4, 5, true}, and one that arrives
    // after that grant as {'e', 5, 5, 5, -1, true}.
    deliveries.push_back({kind, time, step, granted, advancing ? requested : -1.0, timeStampOrder});
    say(role, "received %s at time %g%s", value.c_str(), time, timeStampOrder ? "" : " (in receive order)");
  }
  void reflected(rti1516e::AttributeHandleValueMap const& values, double time, bool timeStampOrder) {
    auto const found = values.find(position);
    double east = 0, north = 0;
    bool readable = false;
    // The find result must be tested before it is dereferenced, as an update may lack the
    // attribute. Then step is -1, readable stays false and the zeros in east and north are not
    // shown.
    int const step = found == values.end()
                         ? -1
                         : timedpair::positionStep(found->second.data(), found->second.size(), east, north, readable);
    std::ostringstream value;
    value << "position (" << east << ", " << north << ")";
    deliver('p', time, step, timeStampOrder, readable ? value.str() : "an unreadable position");
  }
  void receivedEvent(rti1516e::ParameterHandleValueMap const& values, double time, bool timeStampOrder) {
    auto const found = values.find(serial);
    int const step = found == values.end() ? -1 : timedpair::serialOf(found->second.data(), found->second.size());
    // Unreadable Events are recorded as well, with their negative step, so they count against the
    // follower in judge() and not merely in the printed text.
    deliver('e', time, step, timeStampOrder, step >= 0 ? "Event " + std::to_string(step) : "an unreadable Event");
  }
};

// Carries one member through its whole life. The waiting helpers return false after printing the
// reason, and lead() and follow() pass that on at once, which leaves the resigning and
// disconnecting to run().
class Federate {
 public:
  Federate(timedpair::Settings const& settings, char const* role) : mySettings(settings), myRole(role) {
    myAmbassador.role = role;
  }

  int run() {
    // Opening the file is the test; the temporary stream closes again at once. It comes first so
    // that a wrong path is reported plainly, with exit code 2, before any RTI call.
    if (!std::ifstream(mySettings.rid)) {
      std::fprintf(stderr, "%s: cannot read the RID file %s\n", myRole, mySettings.rid.c_str());
      return 2;
    }
    myRti = rti1516e::RTIambassadorFactory().createRTIambassador();
    // The RTI's own way of naming a RID file in the local settings.
    myRti->connect(myAmbassador, rti1516e::HLA_EVOKED, L"RTI_RID_FILE " + widen(mySettings.rid));
    std::wstring const federation = widen(mySettings.federation);
    try {
      // No logical time type is named, so the standard's default, HLAfloat64Time, applies.
      // valueOf(), enableTime() and advanceTo() all rely on that type.
      myRti->createFederationExecution(federation, widen(timedpair::programDirectory() + "/exampleFederationFom.xml"));
    } catch (rti1516e::FederationExecutionAlreadyExists const&) {
    }
    // The first argument is the federate's name, which must be unique in the federation, so a
    // second lead cannot join under the same name. The second is its type, common to both roles.
    myRti->joinFederationExecution(widen(myRole), L"timed2010", federation);
    rti1516e::ObjectClassHandle const vehicle = myRti->getObjectClassHandle(L"Vehicle");
    rti1516e::InteractionClassHandle const event = myRti->getInteractionClassHandle(L"Event");
    // Looked up after joining, as the API requires, and before the first evocation, since the
    // callbacks use these handles to pick out their values.
    myAmbassador.position = myRti->getAttributeHandle(vehicle, L"position");
    myAmbassador.serial = myRti->getParameterHandle(event, L"serial");
    bool const ok = mySettings.lead ? lead(vehicle, event) : follow(vehicle, event);
    myRti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
    // The last to leave destroys the federation; the other may still be resigning.
    bool const destroyed =
        timedpair::deliverUntil([] { ::usleep(100000); },
                                [&] {
                                  try {
                                    // For the follower a federation that still has members ends
                                    // the attempts at once with success, so the message below can
                                    // come only from the lead, after about 5 s of retries.
                                    myRti->destroyFederationExecution(federation);
                                  } catch (rti1516e::FederatesCurrentlyJoined const&) {
                                    return !mySettings.lead;  // the lead waits a little for its follower
                                  } catch (rti1516e::FederationExecutionDoesNotExist const&) {
                                  }
                                  return true;
                                },
                                5.0);
    if (!destroyed) say(myRole, "left the federation to its other member");
    // Allowed only after resigning, because a connected federate that is still a member may not
    // disconnect.
    myRti->disconnect();
    return ok ? 0 : 1;
  }

 private:
  template <class Done>
  bool await(char const* what, Done done) {
    // Each round evokes callbacks for between 0.02 and 0.1 s and then the condition is looked at
    // again, so a wait ends shortly after its callback and does not spin.
    if (timedpair::deliverUntil([&] { myRti->evokeMultipleCallbacks(0.02, 0.1); }, done, mySettings.timeout))
      return true;
    say(myRole, "FAILED: %s did not come within %g s", what, mySettings.timeout);
    return false;
  }

  bool enableTime() {
    // The lookahead equals the length of a step. From time 0 the earliest stamp allowed is 1, so
    // the lead can send the messages of step 1 before its first advance.
    myRti->enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
    if (!await("the time regulation", [&] { return myAmbassador.regulating; })) return false;
    myRti->enableTimeConstrained();
    if (!await("the time constraint", [&] { return myAmbassador.constrained; })) return false;
    say(myRole, "regulating with lookahead 1 and constrained at time %g", myAmbassador.granted);
    return true;
  }

  // Achieves the point once announced and waits until the federation is synchronized at it.
  bool meet(std::wstring const& label) {
    std::string const name = "the point \"" + narrow(label) + "\"";
    if (!await((name + "'s announcement").c_str(), [&] { return myAmbassador.announced.count(label) > 0; }))
      return false;
    // The RTI accepts this only for a point it has announced, hence the wait above. Announcing the
    // point does not complete it: both members must achieve it before the next wait can end.
    myRti->synchronizationPointAchieved(label);
    if (!await(("the federation's synchronization at " + name).c_str(),
               [&] { return myAmbassador.synchronized.count(label) > 0; }))
      return false;
    say(myRole, "synchronized at %s", name.c_str());
    return true;
  }

  bool advanceTo(double time) {
    // Both fields are set before the request so that messages delivered on the way to the grant
    // are recorded with the time being asked for.
    myAmbassador.requested = time;
    myAmbassador.advancing = true;
    myRti->timeAdvanceRequest(rti1516e::HLAfloat64Time(time));
    if (!await("the time advance grant", [&] { return !myAmbassador.advancing; })) return false;
    if (myAmbassador.granted != time) {
      say(myRole, "FAILED: granted %g after asking for %g", myAmbassador.granted, time);
      return false;
    }
    return true;
  }

  bool lead(rti1516e::ObjectClassHandle vehicle, rti1516e::InteractionClassHandle event) {
    myRti->publishObjectClassAttributes(vehicle, {myAmbassador.position});
    myRti->publishInteractionClass(event);
    // No name is given, so the RTI makes one up, and that is what the follower prints on
    // discovery.
    rti1516e::ObjectInstanceHandle const car = myRti->registerObjectInstance(vehicle);
    if (!enableTime()) return false;
    // The follower registers "ready" once it has discovered the vehicle; it may be started before or after this.
    say(myRole, "joined %s, waiting for the follower", mySettings.federation.c_str());
    // Keeps the first update from being sent before the follower has subscribed and is
    // constrained; it does both before it registers this point.
    if (!meet(L"ready")) return false;
    for (int step = 1; step <= mySettings.steps; ++step) {
      rti1516e::HLAfloat64Time const at(step);
      myRti->updateAttributeValues(car, {{myAmbassador.position, encodePosition(eastAt(step), northAt(step))}},
                                   rti1516e::VariableLengthData(), at);
      myRti->sendInteraction(event, {{myAmbassador.serial, encodeSerial(step)}}, rti1516e::VariableLengthData(), at);
      // The follower regulates too, so the lead is held back as well: it is granted 3 only when
      // the follower has asked for 3 and so promises nothing below 4. Neither can run ahead of the
      // other.
      if (!advanceTo(step)) return false;
      say(myRole, "step %d: sent position (%g, %g) and Event %d stamped %d, granted %g", step, eastAt(step),
          northAt(step), step, step, myAmbassador.granted);
    }
    myRti->registerFederationSynchronizationPoint(L"done", rti1516e::VariableLengthData());
    return meet(L"done");
  }

  bool follow(rti1516e::ObjectClassHandle vehicle, rti1516e::InteractionClassHandle event) {
    myRti->subscribeObjectClassAttributes(vehicle, {myAmbassador.position});
    myRti->subscribeInteractionClass(event);
    if (!enableTime()) return false;
    // The lead registers its vehicle before it waits at "ready": once it is discovered the lead is joined,
    // so the point is the lead's too. A point registered before the lead joined would be the follower's alone.
    if (!await("the discovery of the lead's vehicle", [&] { return myAmbassador.discovered; })) return false;
    // The outcome of the registration is not checked here; if it fails, no announcement comes and
    // meet() reports the timeout.
    myRti->registerFederationSynchronizationPoint(L"ready", rti1516e::VariableLengthData());
    if (!meet(L"ready")) return false;
    // Both members must be started with the same number of steps. If the follower stops at 10 and
    // the lead asks for 11, the follower's promise stays at 11 and the lead's wait times out.
    for (int step = 1; step <= mySettings.steps; ++step) {
      if (!advanceTo(step)) return false;
      say(myRole, "granted %g", myAmbassador.granted);
    }
    // Keeps the follower joined and evoking until the lead has finished its steps; leaving the
    // check for afterwards lets late or surplus messages be counted.
    if (!meet(L"done")) return false;
    std::string const wrong = timedpair::judge(myAmbassador.deliveries, mySettings.steps);
    if (!wrong.empty()) {
      say(myRole, "FAILED: %s", wrong.c_str());
      return false;
    }
    say(myRole, "received all %d positions and %d Events, each before the grant of its time, in time-stamp order",
        mySettings.steps, mySettings.steps);
    return true;
  }

  timedpair::Settings mySettings;
  char const* myRole;
  // Its place above myRti matters: members are destroyed in reverse order, so the RTI ambassador
  // goes first and never holds a reference to a dead callback object.
  TimedAmbassador myAmbassador;
  std::unique_ptr<rti1516e::RTIambassador> myRti;
};

}  // namespace

int main(int argc, char** argv) {
  timedpair::Settings settings;
  // Set before the command line is read, so it serves as the default. It differs from the name the
  // 1516-2000 pair starts with, which keeps the two pairs in separate federations.
  settings.federation = "Timed2010";
  if (!timedpair::readCommandLine(argc, argv, "example-timed2010", settings)) return 2;
  char const* const role = settings.lead ? "lead2010" : "follower2010";
  try {
    // RTI exceptions from any stage of the run end up here and give exit code 1, the same as a run
    // that reported a failure itself.
    return Federate(settings, role).run();
  } catch (rti1516e::Exception const& e) {
    std::fprintf(stderr, "%s: %s\n", role, narrow(e.what()).c_str());
    return 1;
  }
}
