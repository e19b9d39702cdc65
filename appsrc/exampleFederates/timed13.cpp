// The time-managed example pair written only to the HLA 1.3 API (<RTI.hh>, liblrc13 and its time library), run
// through the dorazad: time management needs it. As "lead" it registers a vehicle, and in each of a number of
// steps updates its position and sends an Event, both time-stamped at the step's end, then advances to it; as
// "follower" it advances with it and reports every time-stamped message it receives. Both regulate and are
// constrained, meet at the points "ready" and "done", and leave; the last destroys the federation. Their FED file
// is exampleTimed13.fed beside the program; the settings are a RID file (exampleDorazadRid.wix beside it by
// default), which the ambassador reads through RTI_RID_FILE as it is made. Exits non-zero when anything fails.
#include <RTI.hh>
#include <fedtime.hh>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "timedPair.h"

namespace {

using timedpair::say;

// The position the lead gives its vehicle at a step, as the text "east north": 10 m east and 1 m north per step.
std::string positionAt(int step) { return std::to_string(10 * step) + " " + std::to_string(step); }

class TimedAmbassador : public NullFederateAmbassador {
 public:
  void announceSynchronizationPoint(char const* label, char const*) override { announced.insert(label ? label : ""); }
  void federationSynchronized(char const* label) override { synchronized.insert(label ? label : ""); }
  void timeRegulationEnabled(RTI::FedTime const& time) override {
    regulating = true;
    granted = RTIfedTime(time).getTime();
  }
  void timeConstrainedEnabled(RTI::FedTime const& time) override {
    constrained = true;
    granted = RTIfedTime(time).getTime();
  }
  void timeAdvanceGrant(RTI::FedTime const& time) override {
    granted = RTIfedTime(time).getTime();
    advancing = false;
  }
  void discoverObjectInstance(RTI::ObjectHandle, RTI::ObjectClassHandle, char const* name) override {
    discovered = true;
    say(role, "discovered %s", name ? name : "");
  }
  void reflectAttributeValues(RTI::ObjectHandle, RTI::AttributeHandleValuePairSet const& values,
                              RTI::FedTime const& time, char const*, RTI::EventRetractionHandle) override {
    for (RTI::ULong i = 0; i < values.size(); ++i) {
      if (values.getHandle(i) != position) continue;
      RTI::ULong length = 0;
      char const* bytes = values.getValuePointer(i, length);
      std::string const value = bytes ? std::string(bytes, length) : std::string();
      int step = -1;
      for (int candidate = 1; candidate <= 1000 && step < 0; ++candidate)
        if (value == positionAt(candidate)) step = candidate;
      deliver('p', RTIfedTime(time).getTime(), step, values.getOrderType(i) == timestamp,
              "position (" + value + ")");
    }
  }
  void receiveInteraction(RTI::InteractionClassHandle, RTI::ParameterHandleValuePairSet const& values,
                          RTI::FedTime const& time, char const*, RTI::EventRetractionHandle) override {
    for (RTI::ULong i = 0; i < values.size(); ++i) {
      if (values.getHandle(i) != serial) continue;
      RTI::ULong length = 0;
      char const* bytes = values.getValuePointer(i, length);
      std::string const value = bytes ? std::string(bytes, length) : std::string();
      int step = -1;
      if (!value.empty() && value.size() <= 4 && value.find_first_not_of("0123456789") == std::string::npos)
        step = std::stoi(value);
      deliver('e', RTIfedTime(time).getTime(), step, values.getOrderType() == timestamp, "Event " + value);
    }
  }

  char const* role = "";
  RTI::AttributeHandle position = 0;
  RTI::ParameterHandle serial = 0;
  RTI::OrderingHandle timestamp = 0;
  std::set<std::string> announced, synchronized;
  bool regulating = false, constrained = false, advancing = false, discovered = false;
  double granted = 0, requested = 0;
  std::vector<timedpair::Delivery> deliveries;

 private:
  void deliver(char kind, double time, int step, bool timeStampOrder, std::string const& value) {
    deliveries.push_back({kind, time, step, granted, advancing ? requested : -1.0, timeStampOrder});
    say(role, "received %s at time %g%s", value.c_str(), time, timeStampOrder ? "" : " (in receive order)");
  }
};

class Federate {
 public:
  Federate(timedpair::Settings const& settings, char const* role) : mySettings(settings), myRole(role) {
    myAmbassador.role = role;
  }

  int run() {
    char const* const federation = mySettings.federation.c_str();
    try {
      myRti.createFederationExecution(federation, (timedpair::programDirectory() + "/exampleTimed13.fed").c_str());
    } catch (RTI::FederationExecutionAlreadyExists const&) {
    }
    myRti.joinFederationExecution(myRole, federation, &myAmbassador);
    RTI::ObjectClassHandle const vehicle = myRti.getObjectClassHandle("Vehicle");
    RTI::InteractionClassHandle const event = myRti.getInteractionClassHandle("Event");
    myAmbassador.position = myRti.getAttributeHandle("position", vehicle);
    myAmbassador.serial = myRti.getParameterHandle("serial", event);
    myAmbassador.timestamp = myRti.getOrderingHandle("timestamp");
    bool const ok = mySettings.lead ? lead(vehicle, event) : follow(vehicle, event);
    myRti.resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    // The last to leave destroys the federation; the other may still be resigning.
    bool const destroyed = timedpair::deliverUntil(
        [] { ::usleep(100000); },
        [&] {
          try {
            myRti.destroyFederationExecution(federation);
          } catch (RTI::FederatesCurrentlyJoined const&) {
            return !mySettings.lead;  // the lead waits a little for its follower
          } catch (RTI::FederationExecutionDoesNotExist const&) {
          }
          return true;
        },
        5.0);
    if (!destroyed) say(myRole, "left the federation to its other member");
    return ok ? 0 : 1;
  }

 private:
  std::unique_ptr<RTI::AttributeHandleSet> positionSet() {
    std::unique_ptr<RTI::AttributeHandleSet> set(RTI::AttributeHandleSetFactory::create(1));
    set->add(myAmbassador.position);
    return set;
  }

  template <class Done>
  bool await(char const* what, Done done) {
    if (timedpair::deliverUntil([&] { myRti.tick(0.02, 0.1); }, done, mySettings.timeout)) return true;
    say(myRole, "FAILED: %s did not come within %g s", what, mySettings.timeout);
    return false;
  }

  bool enableTime() {
    myRti.enableTimeRegulation(RTIfedTime(0.0), RTIfedTime(1.0));
    if (!await("the time regulation", [&] { return myAmbassador.regulating; })) return false;
    myRti.enableTimeConstrained();
    if (!await("the time constraint", [&] { return myAmbassador.constrained; })) return false;
    say(myRole, "regulating with lookahead 1 and constrained at time %g", myAmbassador.granted);
    return true;
  }

  // Achieves the point once announced and waits until the federation is synchronized at it.
  bool meet(std::string const& label) {
    std::string const name = "the point \"" + label + "\"";
    if (!await((name + "'s announcement").c_str(), [&] { return myAmbassador.announced.count(label) > 0; }))
      return false;
    myRti.synchronizationPointAchieved(label.c_str());
    if (!await(("the federation's synchronization at " + name).c_str(),
               [&] { return myAmbassador.synchronized.count(label) > 0; }))
      return false;
    say(myRole, "synchronized at %s", name.c_str());
    return true;
  }

  bool advanceTo(double time) {
    myAmbassador.requested = time;
    myAmbassador.advancing = true;
    myRti.timeAdvanceRequest(RTIfedTime(time));
    if (!await("the time advance grant", [&] { return !myAmbassador.advancing; })) return false;
    if (myAmbassador.granted != time) {
      say(myRole, "FAILED: granted %g after asking for %g", myAmbassador.granted, time);
      return false;
    }
    return true;
  }

  bool lead(RTI::ObjectClassHandle vehicle, RTI::InteractionClassHandle event) {
    myRti.publishObjectClass(vehicle, *positionSet());
    myRti.publishInteractionClass(event);
    RTI::ObjectHandle const car = myRti.registerObjectInstance(vehicle);
    if (!enableTime()) return false;
    // The follower registers "ready" once it has discovered the vehicle; it may be started before or after this.
    say(myRole, "joined %s, waiting for the follower", mySettings.federation.c_str());
    if (!meet("ready")) return false;
    for (int step = 1; step <= mySettings.steps; ++step) {
      std::string const position = positionAt(step), serial = std::to_string(step);
      std::unique_ptr<RTI::AttributeHandleValuePairSet> values(RTI::AttributeSetFactory::create(1));
      values->add(myAmbassador.position, position.data(), static_cast<RTI::ULong>(position.size()));
      myRti.updateAttributeValues(car, *values, RTIfedTime(step), "");
      std::unique_ptr<RTI::ParameterHandleValuePairSet> parameters(RTI::ParameterSetFactory::create(1));
      parameters->add(myAmbassador.serial, serial.data(), static_cast<RTI::ULong>(serial.size()));
      myRti.sendInteraction(event, *parameters, RTIfedTime(step), "");
      if (!advanceTo(step)) return false;
      say(myRole, "step %d: sent position (%s) and Event %d stamped %d, granted %g", step, position.c_str(), step,
          step, myAmbassador.granted);
    }
    myRti.registerFederationSynchronizationPoint("done", "");
    return meet("done");
  }

  bool follow(RTI::ObjectClassHandle vehicle, RTI::InteractionClassHandle event) {
    myRti.subscribeObjectClassAttributes(vehicle, *positionSet());
    myRti.subscribeInteractionClass(event);
    if (!enableTime()) return false;
    // The lead registers its vehicle before it waits at "ready": once it is discovered the lead is joined,
    // so the point is the lead's too. A point registered before the lead joined would be the follower's alone.
    if (!await("the discovery of the lead's vehicle", [&] { return myAmbassador.discovered; })) return false;
    myRti.registerFederationSynchronizationPoint("ready", "");
    if (!meet("ready")) return false;
    for (int step = 1; step <= mySettings.steps; ++step) {
      if (!advanceTo(step)) return false;
      say(myRole, "granted %g", myAmbassador.granted);
    }
    if (!meet("done")) return false;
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
  TimedAmbassador myAmbassador;
  RTI::RTIambassador myRti;
};

}  // namespace

int main(int argc, char** argv) {
  timedpair::Settings settings;
  settings.federation = "Timed13";
  if (!timedpair::readCommandLine(argc, argv, "example-timed13", settings)) return 2;
  char const* const role = settings.lead ? "lead13" : "follower13";
  if (::access(settings.rid.c_str(), R_OK) != 0) {
    std::fprintf(stderr, "%s: cannot read the RID file %s\n", role, settings.rid.c_str());
    return 2;
  }
  // The HLA 1.3 ambassador takes no arguments: its settings come from the file RTI_RID_FILE names.
  ::setenv("RTI_RID_FILE", settings.rid.c_str(), 1);
  try {
    return Federate(settings, role).run();
  } catch (RTI::Exception const& e) {
    std::fprintf(stderr, "%s: %s: %s\n", role, e._name ? e._name : "RTI::Exception", e._reason ? e._reason : "");
    return 1;
  }
}
