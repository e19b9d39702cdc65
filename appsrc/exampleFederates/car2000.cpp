// The 1516-2000 example federate, written only to that API (<RTI/RTI1516.h>, the 1516-2000 library): as
// "receive" it subscribes and registers the synchronization point "ready"; as "send" (started first) it waits
// for that point, registers a car and updates its position a number of steps. The receiver counts the updates.
// Both join the federation (the first creates it), meet at the point "done" and leave. As "watch" it joins a
// federation of other federates (the demo's, of 1516-2010 federates), subscribes the cars, counts the updates
// of the first car it discovers and leaves once that car is deleted. The settings are the lines of a RID file
// (exampleRid.wix beside the program by default), handed to the ambassador, which connects while it is made.
// Exits non-zero when anything fails.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTI1516.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string narrow(std::wstring const& text) { return std::string(text.begin(), text.end()); }
std::wstring widen(std::string const& text) { return std::wstring(text.begin(), text.end()); }

// The directory of this program, where its FOM and RID files lie.
std::string programDirectory() {
  char path[4096];
  ssize_t const n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  std::string const full(path, static_cast<std::size_t>(n));
  return full.substr(0, full.find_last_of('/'));
}

class CarAmbassador : public rti1516::NullFederateAmbassador {
 public:
  void discoverObjectInstance(rti1516::ObjectInstanceHandle object, rti1516::ObjectClassHandle,
                              std::wstring const& name) override {
    if (car.isValid()) return;
    car = object;
    std::printf("car2000: discovered %s\n", narrow(name).c_str());
    std::fflush(stdout);
  }
  void reflectAttributeValues(rti1516::ObjectInstanceHandle object, rti1516::AttributeHandleValueMap const& values,
                              rti1516::VariableLengthData const&, rti1516::OrderType,
                              rti1516::TransportationType) override {
    if (object == car) updates += static_cast<int>(values.size());
  }
  void removeObjectInstance(rti1516::ObjectInstanceHandle object, rti1516::VariableLengthData const&,
                            rti1516::OrderType) override {
    if (object == car) removed = true;
  }
  void announceSynchronizationPoint(std::wstring const& label, rti1516::VariableLengthData const&) override {
    if (label == L"ready") ready = true;
    if (label == L"done") announced = true;
  }
  void federationSynchronized(std::wstring const& label) override {
    if (label == L"done") synchronized = true;
  }

  rti1516::ObjectInstanceHandle car;
  int updates = 0;
  bool ready = false, announced = false, synchronized = false, removed = false;
};

template <class Done>
bool evokeUntil(rti1516::RTIambassador& rti, Done done, double seconds) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    rti.evokeMultipleCallbacks(0.02, 0.1);
  }
  return true;
}

// Watches the first car of another federate until it is deleted.
int watch(rti1516::RTIambassador& rti, CarAmbassador& federate, std::string const& federation, double timeout) {
  rti.joinFederationExecution(L"car2000-watcher", widen(federation), federate);
  rti1516::ObjectClassHandle const carClass = rti.getObjectClassHandle(L"Vehicle.Car");
  rti.subscribeObjectClassAttributes(carClass, {rti.getAttributeHandle(carClass, L"position")});
  std::printf("car2000: joined %s as a 1516-2000 federate, subscribed the cars\n", federation.c_str());
  std::fflush(stdout);
  bool const done = evokeUntil(rti, [&] { return federate.removed; }, timeout);
  std::printf("car2000: %d position updates of the car reflected, %s\n", federate.updates,
              done ? "then it was deleted" : "it was never deleted");
  rti.resignFederationExecution(rti1516::NO_ACTION);
  try {
    rti.destroyFederationExecution(widen(federation));
  } catch (rti1516::FederatesCurrentlyJoined const&) {
  } catch (rti1516::FederationExecutionDoesNotExist const&) {
    // Another member destroyed it first.
  }
  return done && federate.updates > 0 ? 0 : 1;
}

int run(bool sending, bool watching, std::string const& federation, std::string const& rid, int steps, double timeout) {
  std::ifstream file(rid);
  if (!file) {
    std::fprintf(stderr, "car2000: cannot read the RID file %s\n", rid.c_str());
    return 2;
  }
  std::stringstream text;
  text << file.rdbuf();
  std::vector<std::wstring> arguments{widen(text.str())};
  std::unique_ptr<rti1516::RTIambassador> rti = rti1516::RTIambassadorFactory().createRTIambassador(arguments);
  std::printf("car2000: %s\n", narrow(rti1516::RTIversion()).c_str());
  try {
    rti->createFederationExecution(widen(federation), widen(programDirectory() + "/exampleFom.xml"));
  } catch (rti1516::FederationExecutionAlreadyExists const&) {
  }
  CarAmbassador federate;
  if (watching) return watch(*rti, federate, federation, timeout);
  rti->joinFederationExecution(sending ? L"car2000-sender" : L"car2000-receiver", widen(federation), federate);
  rti1516::ObjectClassHandle const carClass = rti->getObjectClassHandle(L"Vehicle.Car");
  rti1516::AttributeHandle const position = rti->getAttributeHandle(carClass, L"position");
  int status = 0;
  if (sending) {
    rti->publishObjectClassAttributes(carClass, {position});
    // The receiver registers "ready" once it subscribed; the sender has to be joined by then.
    if (!evokeUntil(*rti, [&] { return federate.ready; }, timeout)) {
      std::fprintf(stderr, "car2000: no receiver became ready\n");
      rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
      return 1;
    }
    rti->synchronizationPointAchieved(L"ready");
    rti1516::ObjectInstanceHandle const car = rti->registerObjectInstance(carClass);
    for (int step = 1; step <= steps; ++step) {
      std::string const value = "step " + std::to_string(step);
      rti->updateAttributeValues(car, {{position, rti1516::VariableLengthData(value.data(), value.size())}},
                                 rti1516::VariableLengthData());
      evokeUntil(*rti, [] { return false; }, 0.1);
    }
    rti->registerFederationSynchronizationPoint(L"done", rti1516::VariableLengthData());
  } else {
    rti->subscribeObjectClassAttributes(carClass, {position});
    rti->registerFederationSynchronizationPoint(L"ready", rti1516::VariableLengthData());
    if (evokeUntil(*rti, [&] { return federate.ready; }, timeout)) rti->synchronizationPointAchieved(L"ready");
  }
  if (!evokeUntil(*rti, [&] { return federate.announced; }, timeout)) {
    std::fprintf(stderr, "car2000: the point \"done\" was never announced\n");
    status = 1;
  } else {
    rti->synchronizationPointAchieved(L"done");
    if (!evokeUntil(*rti, [&] { return federate.synchronized; }, timeout)) status = 1;
  }
  if (!sending) {
    std::printf("car2000: %d updates received\n", federate.updates);
    if (!federate.car.isValid() || federate.updates != steps) status = 1;
  }
  rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
  try {
    rti->destroyFederationExecution(widen(federation));
  } catch (rti1516::FederatesCurrentlyJoined const&) {
  } catch (rti1516::FederationExecutionDoesNotExist const&) {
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
  std::string federation = "Car2000", rid = programDirectory() + "/exampleRid.wix";
  int steps = 5;
  double timeout = 20.0;
  for (int i = 2; i + 1 < argc; i += 2) {
    std::string const option = argv[i];
    if (option == "--federation") federation = argv[i + 1];
    else if (option == "--rid") rid = argv[i + 1];
    else if (option == "--steps") steps = std::atoi(argv[i + 1]);
    else if (option == "--timeout") timeout = std::atof(argv[i + 1]);
    else {
      std::fprintf(stderr, "car2000: unknown option %s\n", option.c_str());
      return 2;
    }
  }
  try {
    return run(std::strcmp(argv[1], "send") == 0, std::strcmp(argv[1], "watch") == 0, federation, rid, steps,
               timeout);
  } catch (rti1516::Exception const& e) {
    std::fprintf(stderr, "car2000: %s\n", narrow(e.what()).c_str());
    return 1;
  }
}
