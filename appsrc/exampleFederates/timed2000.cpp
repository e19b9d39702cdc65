// The time-managed example pair written only to the 1516-2000 API (<RTI/RTI1516.h>, the 1516-2000 library and
// its time library), run through the dorazad: time management needs it. As "lead" it registers a vehicle, and in
// each of a number of steps updates its position and sends an Event, both time-stamped at the step's end, then
// advances to it; as "follower" it advances with it and reports every time-stamped message it receives. Both
// regulate and are constrained, meet at the points "ready" and "done", and leave; the last destroys the
// federation. Their object model is the 1516-2010 lead and follower's (exampleFederationFom.xml beside the
// program); the settings are a RID file (exampleDorazadRid.wix beside it by default), named to the ambassador
// as RTI_RID_FILE as it is made. Exits non-zero when anything fails.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTI1516.h>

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
using timedpair::getDouble;
using timedpair::northAt;
using timedpair::putDouble;
using timedpair::putSerial;
using timedpair::say;

// Copies character by character with no encoding step, so ASCII text such as the labels "ready"
// and "done" passes unchanged, but this is no UTF-8 conversion.
std::string narrow(std::wstring const& text) { return std::string(text.begin(), text.end()); }
std::wstring widen(std::string const& text) { return std::wstring(text.begin(), text.end()); }

// Packs a position into 16 bytes, x in bytes 0 to 7 and y in bytes 8 to 15, the layout the
// follower hands to positionStep(). VariableLengthData copies the bytes, so the local buffer may
// end with the function.
rti1516::VariableLengthData encodePosition(double x, double y) {
  unsigned char bytes[16];
  putDouble(x, bytes);
  putDouble(y, bytes + 8);
  return rti1516::VariableLengthData(bytes, sizeof bytes);
}
rti1516::VariableLengthData encodeSerial(int serial) {
  unsigned char bytes[4];
  putSerial(serial, bytes);
  return rti1516::VariableLengthData(bytes, sizeof bytes);
}

// The abstract LogicalTime has no getter for a number, so the value is read back from the encoded
// bytes, the reverse of timeAt(). It starts at -1, which is no step's time, since steps count from
// 1.
double valueOf(rti1516::LogicalTime const& time) {
  rti1516::VariableLengthData const bytes = time.encode();
  double value = -1;
  getDouble(bytes.data(), bytes.size(), value);
  return value;
}

// Turns RTI callbacks into plain state that Federate polls. The callbacks run inside
// evokeMultipleCallbacks(), which Federate::await() calls, so they change this state during a wait
// and on the same thread, and no lock is needed.
class TimedAmbassador : public rti1516::NullFederateAmbassador {
 public:
  void announceSynchronizationPoint(std::wstring const& label, rti1516::VariableLengthData const&) override {
    announced.insert(label);
  }
  void federationSynchronized(std::wstring const& label) override { synchronized.insert(label); }
  void timeRegulationEnabled(rti1516::LogicalTime const& time) override {
    regulating = true;
    granted = valueOf(time);
  }
  void timeConstrainedEnabled(rti1516::LogicalTime const& time) override {
    constrained = true;
    granted = valueOf(time);
  }
  void timeAdvanceGrant(rti1516::LogicalTime const& time) override {
    // Until this line runs, messages delivered during the advance are recorded with the previous
    // grant, which shows that they came before the new one. Clearing advancing is what ends the
    // wait in advanceTo().
    granted = valueOf(time);
    advancing = false;
  }
  void discoverObjectInstance(rti1516::ObjectInstanceHandle, rti1516::ObjectClassHandle,
                              std::wstring const& name) override {
    discovered = true;
    say(role, "discovered %s", narrow(name).c_str());
  }
  // The RTI calls this form or the next one, depending on whether the message carries a retraction
  // handle, so both are overridden and share reflected(). The form without a time is left to the
  // base class, whose empty method records nothing.
  void reflectAttributeValues(rti1516::ObjectInstanceHandle, rti1516::AttributeHandleValueMap const& values,
                              rti1516::VariableLengthData const&, rti1516::OrderType, rti1516::TransportationType,
                              rti1516::LogicalTime const& time, rti1516::OrderType received) override {
    reflected(values, valueOf(time), received == rti1516::TIMESTAMP);
  }
  void reflectAttributeValues(rti1516::ObjectInstanceHandle, rti1516::AttributeHandleValueMap const& values,
                              rti1516::VariableLengthData const&, rti1516::OrderType, rti1516::TransportationType,
                              rti1516::LogicalTime const& time, rti1516::OrderType received,
                              rti1516::MessageRetractionHandle) override {
    reflected(values, valueOf(time), received == rti1516::TIMESTAMP);
  }
  void receiveInteraction(rti1516::InteractionClassHandle, rti1516::ParameterHandleValueMap const& values,
                          rti1516::VariableLengthData const&, rti1516::OrderType, rti1516::TransportationType,
                          rti1516::LogicalTime const& time, rti1516::OrderType received) override {
    receivedEvent(values, valueOf(time), received == rti1516::TIMESTAMP);
  }
  void receiveInteraction(rti1516::InteractionClassHandle, rti1516::ParameterHandleValueMap const& values,
                          rti1516::VariableLengthData const&, rti1516::OrderType, rti1516::TransportationType,
                          rti1516::LogicalTime const& time, rti1516::OrderType received,
                          rti1516::MessageRetractionHandle) override {
    receivedEvent(values, valueOf(time), received == rti1516::TIMESTAMP);
  }

  char const* role = "";
  rti1516::AttributeHandle position;
  rti1516::ParameterHandle serial;
  // Labels are added and never removed, so an announcement that arrives during some other wait is
  // still found by a later meet(). It also means that a label can serve for one meeting per run.
  std::set<std::wstring> announced, synchronized;
  bool regulating = false, constrained = false, advancing = false, discovered = false;
  // The requested time has a meaning only while advancing is true; deliver() records -1 in its
  // place otherwise.
  double granted = 0, requested = 0;
  std::vector<timedpair::Delivery> deliveries;

 private:
  // Records the message with the time state at its arrival. In step 3 the position stamped 3
  // arrives while the follower stands at 2 and has asked for 3, giving {'p', 3, 3, 2, 3, true};
  // with no advance pending the fifth value would be -1.
  void deliver(char kind, double time, int step, bool timeStampOrder, std::string const& value) {
    deliveries.push_back({kind, time, step, granted, advancing ? requested : -1.0, timeStampOrder});
    say(role, "received %s at time %g%s", value.c_str(), time, timeStampOrder ? "" : " (in receive order)");
  }
  void reflected(rti1516::AttributeHandleValueMap const& values, double time, bool timeStampOrder) {
    auto const found = values.find(position);
    double east = 0, north = 0;
    bool readable = false;
    // An update without the position attribute gets step -1 and leaves readable false. It is still
    // delivered, so that judge() sees it instead of a silent gap.
    int const step = found == values.end()
                         ? -1
                         : timedpair::positionStep(found->second.data(), found->second.size(), east, north, readable);
    std::ostringstream value;
    value << "position (" << east << ", " << north << ")";
    deliver('p', time, step, timeStampOrder, readable ? value.str() : "an unreadable position");
  }
  void receivedEvent(rti1516::ParameterHandleValueMap const& values, double time, bool timeStampOrder) {
    auto const found = values.find(serial);
    // A missing parameter gives -1, and a negative step is reported as unreadable. The step is
    // taken from the payload, separately from the time stamp, so the two can be compared.
    int const step = found == values.end() ? -1 : timedpair::serialOf(found->second.data(), found->second.size());
    deliver('e', time, step, timeStampOrder, step >= 0 ? "Event " + std::to_string(step) : "an unreadable Event");
  }
};

// Runs one member from joining to leaving. Expected failures, such as a wait that times out,
// travel up as false, so run() still resigns and tries to destroy the federation; RTI exceptions
// pass through to main().
class Federate {
 public:
  Federate(timedpair::Settings const& settings, char const* role) : mySettings(settings), myRole(role) {
    myAmbassador.role = role;
  }

  int run() {
    // Checked before the ambassador is created, so a missing file ends with exit code 2 and
    // without touching any federation. Code 1 stands for a run that failed later.
    if (!std::ifstream(mySettings.rid)) {
      std::fprintf(stderr, "%s: cannot read the RID file %s\n", myRole, mySettings.rid.c_str());
      return 2;
    }
    // The file is named among the factory's arguments, so that it alone holds the settings (not a rid.wix in the
    // working directory) and they are not echoed as creation text.
    std::vector<std::wstring> arguments{L"RTI_RID_FILE " + widen(mySettings.rid)};
    myRti = rti1516::RTIambassadorFactory().createRTIambassador(arguments);
    // timeAt() fills times of this type from 8 encoded bytes and valueOf() reads them back the
    // same way, so a change of the type named here must change both.
    myTimes = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
    std::wstring const federation = widen(mySettings.federation);
    try {
      // Either member may start first. Whoever comes second gets FederationExecutionAlreadyExists,
      // which is ignored, and joins the existing federation.
      myRti->createFederationExecution(federation, widen(timedpair::programDirectory() + "/exampleFederationFom.xml"));
    } catch (rti1516::FederationExecutionAlreadyExists const&) {
    }
    myRti->joinFederationExecution(widen(myRole), federation, myAmbassador);
    rti1516::ObjectClassHandle const vehicle = myRti->getObjectClassHandle(L"Vehicle");
    rti1516::InteractionClassHandle const event = myRti->getInteractionClassHandle(L"Event");
    // These handles must be set before callbacks are evoked, since reflected() and receivedEvent()
    // look values up by them. The first evocation comes later, in enableTime().
    myAmbassador.position = myRti->getAttributeHandle(vehicle, L"position");
    myAmbassador.serial = myRti->getParameterHandle(event, L"serial");
    bool const ok = mySettings.lead ? lead(vehicle, event) : follow(vehicle, event);
    // Deletes the vehicle the lead still owns. It must precede the destroy attempts, because a
    // federation with members cannot be destroyed.
    myRti->resignFederationExecution(rti1516::DELETE_OBJECTS);
    // The last to leave destroys the federation; the other may still be resigning.
    bool const destroyed =
        timedpair::deliverUntil([] { ::usleep(100000); },
                                [&] {
                                  try {
                                    // The follower stops at the first attempt even if the lead is
                                    // still joined, while the lead tries again about every 0.1 s
                                    // for up to 5 s. A federation that is already gone counts as
                                    // destroyed.
                                    myRti->destroyFederationExecution(federation);
                                  } catch (rti1516::FederatesCurrentlyJoined const&) {
                                    return !mySettings.lead;  // the lead waits a little for its follower
                                  } catch (rti1516::FederationExecutionDoesNotExist const&) {
                                  }
                                  return true;
                                },
                                5.0);
    if (!destroyed) say(myRole, "left the federation to its other member");
    return ok ? 0 : 1;
  }

 private:
  // The factory returns the time through its abstract type, which takes a value only by decoding,
  // hence the detour through 8 bytes.
  std::unique_ptr<rti1516::LogicalTime> timeAt(double value) {
    unsigned char bytes[8];
    putDouble(value, bytes);
    std::unique_ptr<rti1516::LogicalTime> time = myTimes->makeLogicalTime();
    time->decode(rti1516::VariableLengthData(bytes, sizeof bytes));
    return time;
  }
  std::unique_ptr<rti1516::LogicalTimeInterval> intervalOf(double value) {
    std::unique_ptr<rti1516::LogicalTimeInterval> interval = myTimes->makeLogicalTimeInterval();
    // Builds the interval from two times: for a lookahead of 1 it is the difference 1 - 0.
    interval->setToDifference(*timeAt(value), *timeAt(0.0));
    return interval;
  }

  template <class Done>
  bool await(char const* what, Done done) {
    // Callbacks are evoked between the checks of the condition; without this no flag would ever
    // change. The timeout applies to each wait by itself, not to the whole run.
    if (timedpair::deliverUntil([&] { myRti->evokeMultipleCallbacks(0.02, 0.1); }, done, mySettings.timeout))
      return true;
    say(myRole, "FAILED: %s did not come within %g s", what, mySettings.timeout);
    return false;
  }

  bool enableTime() {
    // With lookahead 1 a member standing at time 2 may send nothing stamped below 3, which is just
    // the stamp the lead uses for step 3.
    myRti->enableTimeRegulation(*intervalOf(1.0));
    if (!await("the time regulation", [&] { return myAmbassador.regulating; })) return false;
    // Being constrained is what makes the RTI deliver in time-stamp order and hold back a grant
    // until the earlier messages are in. Without it messages would come in receive order.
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
    myRti->synchronizationPointAchieved(label);
    if (!await(("the federation's synchronization at " + name).c_str(),
               [&] { return myAmbassador.synchronized.count(label) > 0; }))
      return false;
    say(myRole, "synchronized at %s", name.c_str());
    return true;
  }

  bool advanceTo(double time) {
    myAmbassador.requested = time;
    // Set before the request, so that the grant, which clears it, cannot be overwritten by this
    // line.
    myAmbassador.advancing = true;
    myRti->timeAdvanceRequest(*timeAt(time));
    if (!await("the time advance grant", [&] { return !myAmbassador.advancing; })) return false;
    // The exact comparison holds because the times are whole step numbers, which a double
    // represents exactly.
    if (myAmbassador.granted != time) {
      say(myRole, "FAILED: granted %g after asking for %g", myAmbassador.granted, time);
      return false;
    }
    return true;
  }

  bool lead(rti1516::ObjectClassHandle vehicle, rti1516::InteractionClassHandle event) {
    myRti->publishObjectClassAttributes(vehicle, {myAmbassador.position});
    myRti->publishInteractionClass(event);
    // Must follow the publication, and must come before the wait at "ready", since the follower
    // registers that point only after discovering this object.
    rti1516::ObjectInstanceHandle const car = myRti->registerObjectInstance(vehicle);
    if (!enableTime()) return false;
    // The follower registers "ready" once it has discovered the vehicle; it may be started before or after this.
    say(myRole, "joined %s, waiting for the follower", mySettings.federation.c_str());
    if (!meet(L"ready")) return false;
    for (int step = 1; step <= mySettings.steps; ++step) {
      // Both messages of a step carry the same stamp and are sent before the advance to it. Once
      // the lead has asked for time 3, its lookahead forbids stamps below 4.
      auto const at = timeAt(step);
      myRti->updateAttributeValues(car, {{myAmbassador.position, encodePosition(eastAt(step), northAt(step))}},
                                   rti1516::VariableLengthData(), *at);
      myRti->sendInteraction(event, {{myAmbassador.serial, encodeSerial(step)}}, rti1516::VariableLengthData(), *at);
      if (!advanceTo(step)) return false;
      say(myRole, "step %d: sent position (%g, %g) and Event %d stamped %d, granted %g", step, eastAt(step),
          northAt(step), step, step, myAmbassador.granted);
    }
    // Only the lead registers "done", and only after its last grant. No federates are named, so
    // the point covers all who are joined.
    myRti->registerFederationSynchronizationPoint(L"done", rti1516::VariableLengthData());
    return meet(L"done");
  }

  bool follow(rti1516::ObjectClassHandle vehicle, rti1516::InteractionClassHandle event) {
    myRti->subscribeObjectClassAttributes(vehicle, {myAmbassador.position});
    myRti->subscribeInteractionClass(event);
    if (!enableTime()) return false;
    // The lead registers its vehicle before it waits at "ready": once it is discovered the lead is joined,
    // so the point is the lead's too. A point registered before the lead joined would be the follower's alone.
    if (!await("the discovery of the lead's vehicle", [&] { return myAmbassador.discovered; })) return false;
    myRti->registerFederationSynchronizationPoint(L"ready", rti1516::VariableLengthData());
    if (!meet(L"ready")) return false;
    for (int step = 1; step <= mySettings.steps; ++step) {
      // The grant of 3 needs the lead's promise to send nothing more stamped 3 or less, which
      // comes when the lead itself asks for 3. Both messages of the step therefore arrive inside
      // this wait.
      if (!advanceTo(step)) return false;
      say(myRole, "granted %g", myAmbassador.granted);
    }
    if (!meet(L"done")) return false;
    // Judged after the meeting at "done", so that a message delivered after the last grant is in
    // the list too. An empty text means that nothing was wrong.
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
  // Declared before myRti and therefore destroyed after it, so the callback object outlives the
  // RTI ambassador that refers to it.
  TimedAmbassador myAmbassador;
  std::unique_ptr<rti1516::RTIambassador> myRti;
  std::unique_ptr<rti1516::LogicalTimeFactory> myTimes;
};

}  // namespace

int main(int argc, char** argv) {
  timedpair::Settings settings;
  settings.federation = "Timed2000";
  if (!timedpair::readCommandLine(argc, argv, "example-timed2000", settings)) return 2;
  // The role is printed before each report and is also the federate type given on joining.
  char const* const role = settings.lead ? "lead2000" : "follower2000";
  try {
    return Federate(settings, role).run();
  } catch (rti1516::Exception const& e) {
    std::fprintf(stderr, "%s: %s\n", role, narrow(e.what()).c_str());
    return 1;
  }
}
