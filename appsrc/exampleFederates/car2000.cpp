// The 1516-2000 example federate, written only to that API (<RTI/RTI1516.h>, the 1516-2000 library): as "send"
// it registers a car and updates its position through a number of steps, again and again, until a receiver
// acknowledges them; as "receive" it collects the steps and sends the interaction Acknowledge once it has all of
// them. Both join the federation (the first creates it) and leave; the last destroys it. Neither needs the
// dorazad: they meet through the object model, not at synchronization points. As "watch" it joins a federation
// of other federates (the demo's, of 1516-2010 federates), subscribes the cars, counts the updates of the first car
// it discovers and leaves once that car is deleted. The settings are a RID file (exampleRid.wix beside the program
// by default), named to the ambassador as RTI_RID_FILE, so that it alone holds them (not a rid.wix in the working
// directory) and they are not echoed as creation text. Exits non-zero when anything fails.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTI1516.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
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
    if (object != car) return;
    updates += static_cast<int>(values.size());
    for (auto const& value : values)
      steps.insert(std::string(static_cast<char const*>(value.second.data()), value.second.size()));
  }
  void receiveInteraction(rti1516::InteractionClassHandle interaction, rti1516::ParameterHandleValueMap const&,
                          rti1516::VariableLengthData const&, rti1516::OrderType,
                          rti1516::TransportationType) override {
    if (interaction == acknowledgeClass) acknowledged = true;
  }
  void removeObjectInstance(rti1516::ObjectInstanceHandle object, rti1516::VariableLengthData const&,
                            rti1516::OrderType) override {
    if (object == car) removed = true;
  }

  rti1516::ObjectInstanceHandle car;
  rti1516::InteractionClassHandle acknowledgeClass;
  int updates = 0;
  std::set<std::string> steps;
  bool acknowledged = false, removed = false;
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
  std::vector<std::wstring> arguments{L"RTI_RID_FILE " + widen(rid)};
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
  federate.acknowledgeClass = rti->getInteractionClassHandle(L"Acknowledge");
  int status = 0;
  if (sending) {
    rti->publishObjectClassAttributes(carClass, {position});
    rti->subscribeInteractionClass(federate.acknowledgeClass);
    rti1516::ObjectInstanceHandle const car = rti->registerObjectInstance(carClass);
    // A receiver may join late, and without the dorazad an update may be lost: the steps go out again until a
    // receiver has them all and says so.
    bool const done = evokeUntil(
        *rti,
        [&] {
          for (int step = 1; step <= steps; ++step) {
            std::string const value = "step " + std::to_string(step);
            rti->updateAttributeValues(car, {{position, rti1516::VariableLengthData(value.data(), value.size())}},
                                       rti1516::VariableLengthData());
          }
          evokeUntil(
              *rti, [&] { return federate.acknowledged; }, 0.3);
          return federate.acknowledged;
        },
        timeout);
    if (!done) {
      std::fprintf(stderr, "car2000: no receiver acknowledged the %d steps within %g s\n", steps, timeout);
      status = 1;
    } else {
      std::printf("car2000: the receiver acknowledged the %d steps\n", steps);
    }
  } else {
    rti->subscribeObjectClassAttributes(carClass, {position});
    rti->publishInteractionClass(federate.acknowledgeClass);
    if (!evokeUntil(
            *rti, [&] { return static_cast<int>(federate.steps.size()) >= steps; }, timeout)) {
      std::fprintf(stderr, "car2000: the sender's %d steps did not all come within %g s\n", steps, timeout);
      status = 1;
    }
    std::printf("car2000: %d steps received\n", static_cast<int>(federate.steps.size()));
    if (!federate.car.isValid()) status = 1;
    // Sent a few times, a short while apart, so that one reaches the sender without the dorazad as well.
    for (int i = 0; i < 5 && status == 0; ++i) {
      rti->sendInteraction(federate.acknowledgeClass, rti1516::ParameterHandleValueMap(),
                           rti1516::VariableLengthData());
      evokeUntil(
          *rti, [] { return false; }, 0.1);
    }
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
  if (::access(rid.c_str(), R_OK) != 0) {
    std::fprintf(stderr, "car2000: cannot read the RID file %s\n", rid.c_str());
    return 2;
  }
  try {
    return run(std::strcmp(argv[1], "send") == 0, std::strcmp(argv[1], "watch") == 0, federation, rid, steps,
               timeout);
  } catch (rti1516::Exception const& e) {
    std::fprintf(stderr, "car2000: %s\n", narrow(e.what()).c_str());
    return 1;
  }
}
