// The HLA 1.3 example federate, written only to that API (<RTI.hh>, liblrc13 and its time library): as "send"
// it registers a car and updates its position through a number of steps, again and again, until a receiver
// sounds its horn; as "receive" it collects the steps in tick and sounds the horn once it has all of them. Both
// join the federation (the first creates it) and leave; the last destroys it. As "watch" it joins a federation
// of other federates (the demo's, of 1516-2010 federates, whose FOM lies beside it as exampleFom.xml),
// subscribes the cars, counts the updates of the first car it discovers and leaves once that car is deleted.
// The settings are a RID file
// (exampleRid.wix beside the program by default), which the ambassador reads through RTI_RID_FILE as it is made.
// Exits non-zero when anything fails.
#include <unistd.h>

#include <RTI.hh>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fedtime.hh>
#include <memory>
#include <set>
#include <string>

namespace {

// The directory of this program, where its FED and RID files lie.
std::string programDirectory() {
  char path[4096];
  ssize_t const n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  std::string const full(path, static_cast<std::size_t>(n));
  return full.substr(0, full.find_last_of('/'));
}

class CarAmbassador : public NullFederateAmbassador {
 public:
  void discoverObjectInstance(RTI::ObjectHandle object, RTI::ObjectClassHandle, char const* name) override {
    if (car != 0) return;
    car = object;
    std::printf("car13: discovered %s\n", name ? name : "");
    std::fflush(stdout);
  }
  void reflectAttributeValues(RTI::ObjectHandle object, RTI::AttributeHandleValuePairSet const& values,
                              char const*) override {
    if (object == car) updates += static_cast<int>(values.size());
    for (RTI::ULong i = values.start(); values.valid(i); i = values.next(i)) {
      RTI::ULong length = 0;
      char const* value = values.getValuePointer(i, length);
      if (value) steps.insert(std::string(value, length));
    }
  }
  void receiveInteraction(RTI::InteractionClassHandle, RTI::ParameterHandleValuePairSet const&, char const*) override {
    honked = true;
  }
  void removeObjectInstance(RTI::ObjectHandle object, char const*) override {
    if (object == car) removed = true;
  }

  RTI::ObjectHandle car = 0;
  std::set<std::string> steps;
  int updates = 0;
  bool honked = false, removed = false;
};

template <class Done>
bool tickUntil(RTI::RTIambassador& rti, Done done, double seconds) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    rti.tick(0.02, 0.1);
  }
  return true;
}

// Watches the cars of a federation of other federates until the first one it discovered is deleted.
int watch(std::string const& federation, double timeout) {
  RTI::RTIambassador rti;
  try {
    rti.createFederationExecution(federation.c_str(), (programDirectory() + "/exampleFom.xml").c_str());
  } catch (RTI::FederationExecutionAlreadyExists const&) {
  }
  CarAmbassador federate;
  rti.joinFederationExecution("car13-watcher", federation.c_str(), &federate);
  RTI::ObjectClassHandle const carClass = rti.getObjectClassHandle("Vehicle.Car");
  std::unique_ptr<RTI::AttributeHandleSet> attributes(RTI::AttributeHandleSetFactory::create(1));
  attributes->add(rti.getAttributeHandle("position", carClass));
  rti.subscribeObjectClassAttributes(carClass, *attributes);
  std::printf("car13: joined %s as an HLA 1.3 federate, subscribed the cars\n", federation.c_str());
  std::fflush(stdout);
  bool const done = tickUntil(
      rti, [&] { return federate.removed; }, timeout);
  std::printf("car13: %d position updates of the car reflected, %s\n", federate.updates,
              done ? "then it was deleted" : "it was never deleted");
  rti.resignFederationExecution(RTI::NO_ACTION);
  try {
    rti.destroyFederationExecution(federation.c_str());
  } catch (RTI::FederatesCurrentlyJoined const&) {
  } catch (RTI::FederationExecutionDoesNotExist const&) {
    // Another member destroyed it first.
  }
  return done && federate.updates > 0 ? 0 : 1;
}

int run(bool sending, std::string const& federation, int steps, double timeout) {
  RTI::RTIambassador rti;
  try {
    rti.createFederationExecution(federation.c_str(), (programDirectory() + "/exampleFed13.fed").c_str());
  } catch (RTI::FederationExecutionAlreadyExists const&) {
  }
  CarAmbassador federate;
  rti.joinFederationExecution(sending ? "car13-sender" : "car13-receiver", federation.c_str(), &federate);
  RTI::ObjectClassHandle const carClass = rti.getObjectClassHandle("Vehicle.Car");
  RTI::AttributeHandle const position = rti.getAttributeHandle("position", carClass);
  RTI::InteractionClassHandle const horn = rti.getInteractionClassHandle("Horn");
  std::unique_ptr<RTI::AttributeHandleSet> attributes(RTI::AttributeHandleSetFactory::create(1));
  attributes->add(position);
  int status = 0;
  if (sending) {
    rti.publishObjectClass(carClass, *attributes);
    rti.subscribeInteractionClass(horn);
    RTI::ObjectHandle const car = rti.registerObjectInstance(carClass);
    // A receiver may join late: the steps go out again until one has them all and says so.
    if (!tickUntil(
            rti,
            [&] {
              for (int step = 1; step <= steps; ++step) {
                std::string const value = "step " + std::to_string(step);
                std::unique_ptr<RTI::AttributeHandleValuePairSet> values(RTI::AttributeSetFactory::create(1));
                values->add(position, value.data(), static_cast<RTI::ULong>(value.size()));
                rti.updateAttributeValues(car, *values, "");
              }
              rti.tick(0.2, 0.3);
              return federate.honked;
            },
            timeout)) {
      std::fprintf(stderr, "car13: no receiver sounded its horn\n");
      status = 1;
    }
  } else {
    rti.subscribeObjectClassAttributes(carClass, *attributes);
    rti.publishInteractionClass(horn);
    if (!tickUntil(
            rti, [&] { return static_cast<int>(federate.steps.size()) >= steps; }, timeout))
      status = 1;
    std::printf("car13: %d steps received\n", static_cast<int>(federate.steps.size()));
    std::unique_ptr<RTI::ParameterHandleValuePairSet> loudness(RTI::ParameterSetFactory::create(1));
    loudness->add(rti.getParameterHandle("loudness", horn), "loud", 4);
    // Sounded a few times, a short while apart, so that it reaches the sender.
    for (int i = 0; i < 5; ++i) {
      rti.sendInteraction(horn, *loudness, "");
      rti.tick(0.1, 0.2);
    }
    if (federate.car == 0) status = 1;
  }
  rti.resignFederationExecution(RTI::DELETE_OBJECTS);
  try {
    rti.destroyFederationExecution(federation.c_str());
  } catch (RTI::FederatesCurrentlyJoined const&) {
  } catch (RTI::FederationExecutionDoesNotExist const&) {
    // Another member destroyed it first.
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || (std::strcmp(argv[1], "send") != 0 && std::strcmp(argv[1], "receive") != 0 &&
                   std::strcmp(argv[1], "watch") != 0)) {
    std::fprintf(stderr,
                 "usage: %s send|receive|watch [--federation NAME] [--rid FILE] [--steps N] [--timeout SECONDS]\n",
                 argv[0]);
    return 2;
  }
  std::string federation = "Car13", rid = programDirectory() + "/exampleRid.wix";
  int steps = 5;
  double timeout = 20.0;
  for (int i = 2; i + 1 < argc; i += 2) {
    std::string const option = argv[i];
    if (option == "--federation")
      federation = argv[i + 1];
    else if (option == "--rid")
      rid = argv[i + 1];
    else if (option == "--steps")
      steps = std::atoi(argv[i + 1]);
    else if (option == "--timeout")
      timeout = std::atof(argv[i + 1]);
    else {
      std::fprintf(stderr, "car13: unknown option %s\n", option.c_str());
      return 2;
    }
  }
  if (::access(rid.c_str(), R_OK) != 0) {
    std::fprintf(stderr, "car13: cannot read the RID file %s\n", rid.c_str());
    return 2;
  }
  // The HLA 1.3 ambassador takes no arguments: its settings come from the file RTI_RID_FILE names.
  ::setenv("RTI_RID_FILE", rid.c_str(), 1);
  try {
    if (std::strcmp(argv[1], "watch") == 0) return watch(federation, timeout);
    return run(std::strcmp(argv[1], "send") == 0, federation, steps, timeout);
  } catch (RTI::Exception const& e) {
    std::fprintf(stderr, "car13: %s: %s\n", e._name ? e._name : "RTI::Exception", e._reason ? e._reason : "");
    return 1;
  }
}
