// The HLA 1.3 example federate, written only to that API (<RTI.hh>, liblrc13 and its time library): as
// "receive" it subscribes and registers the synchronization point "ready"; as "send" (started first) it waits
// for that point, registers a car and updates its position a number of steps, each update reflected in the
// receiver's tick. Both join the federation (the first creates it), meet at the point "done" and leave. The
// settings are a RID file (exampleRid.wix beside the program by default), which the ambassador reads through
// RTI_RID_FILE as it is made. Exits non-zero when anything fails.
#include <RTI.hh>
#include <fedtime.hh>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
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
    car = object;
    std::printf("car13: discovered %s\n", name);
  }
  void reflectAttributeValues(RTI::ObjectHandle, RTI::AttributeHandleValuePairSet const& values,
                              char const*) override {
    updates += static_cast<int>(values.size());
  }
  void announceSynchronizationPoint(char const* label, char const*) override {
    if (std::strcmp(label, "ready") == 0) ready = true;
    if (std::strcmp(label, "done") == 0) announced = true;
  }
  void federationSynchronized(char const* label) override {
    if (std::strcmp(label, "done") == 0) synchronized = true;
  }

  RTI::ObjectHandle car = 0;
  int updates = 0;
  bool ready = false, announced = false, synchronized = false;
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
  std::unique_ptr<RTI::AttributeHandleSet> attributes(RTI::AttributeHandleSetFactory::create(1));
  attributes->add(position);
  int status = 0;
  if (sending) {
    rti.publishObjectClass(carClass, *attributes);
    // The receiver registers "ready" once it subscribed; the sender has to be joined by then.
    if (!tickUntil(rti, [&] { return federate.ready; }, timeout)) {
      std::fprintf(stderr, "car13: no receiver became ready\n");
      rti.resignFederationExecution(RTI::DELETE_OBJECTS);
      return 1;
    }
    rti.synchronizationPointAchieved("ready");
    RTI::ObjectHandle const car = rti.registerObjectInstance(carClass);
    for (int step = 1; step <= steps; ++step) {
      std::string const value = "step " + std::to_string(step);
      std::unique_ptr<RTI::AttributeHandleValuePairSet> values(RTI::AttributeSetFactory::create(1));
      values->add(position, value.data(), static_cast<RTI::ULong>(value.size()));
      rti.updateAttributeValues(car, *values, "");
      tickUntil(rti, [] { return false; }, 0.1);
    }
    rti.registerFederationSynchronizationPoint("done", "");
  } else {
    rti.subscribeObjectClassAttributes(carClass, *attributes);
    rti.registerFederationSynchronizationPoint("ready", "");
    if (tickUntil(rti, [&] { return federate.ready; }, timeout)) rti.synchronizationPointAchieved("ready");
  }
  if (!tickUntil(rti, [&] { return federate.announced; }, timeout)) {
    std::fprintf(stderr, "car13: the point \"done\" was never announced\n");
    status = 1;
  } else {
    rti.synchronizationPointAchieved("done");
    if (!tickUntil(rti, [&] { return federate.synchronized; }, timeout)) status = 1;
  }
  if (!sending) {
    std::printf("car13: %d updates received\n", federate.updates);
    if (federate.car == 0 || federate.updates != steps) status = 1;
  }
  rti.resignFederationExecution(RTI::DELETE_OBJECTS);
  try {
    rti.destroyFederationExecution(federation.c_str());
  } catch (RTI::FederatesCurrentlyJoined const&) {
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || (std::strcmp(argv[1], "send") != 0 && std::strcmp(argv[1], "receive") != 0)) {
    std::fprintf(stderr,
                 "usage: %s send|receive [--federation NAME] [--rid FILE] [--steps N] [--timeout SECONDS]\n",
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
    return run(std::strcmp(argv[1], "send") == 0, federation, steps, timeout);
  } catch (RTI::Exception const& e) {
    std::fprintf(stderr, "car13: %s: %s\n", e._name ? e._name : "RTI::Exception", e._reason ? e._reason : "");
    return 1;
  }
}
