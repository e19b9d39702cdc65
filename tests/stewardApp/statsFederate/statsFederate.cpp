// A federate written only to the IEEE 1516-2010 API for the statistics views' tests: it waits for a partner's
// vehicle, then updates its own vehicle and sends Event interactions at a steady pace, reports what it sent and
// received, and stays joined (delivering callbacks, so that its LRC keeps reporting statistics) until the hold file
// appears or its time is up.

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "exampleSupport.h"
#include "federationSupport.h"

namespace {

char const* const theRole = "stats-federate";

class Counting : public rti1516e::NullFederateAmbassador {
 public:
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle,
                              std::wstring const&) override {
    ++discovered;
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle theClass,
                              std::wstring const& name, rti1516e::FederateHandle) override {
    discoverObjectInstance(object, theClass, name);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const&,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    ++reflections;
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    ++interactions;
  }
  void objectInstanceNameReservationSucceeded(std::wstring const&) override { reservation = 1; }
  void objectInstanceNameReservationFailed(std::wstring const&) override { reservation = -1; }
  int discovered = 0, reflections = 0, interactions = 0, reservation = 0;
};

bool exists(std::string const& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  example::CommonSettings settings = example::federationDefaults();
  std::string name = "Stats", hold;
  long updates = 20, interactions = 10;
  double period = 0.1;
  std::vector<example::Option> options;
  example::addCommonOptions(options, settings);
  options.push_back(example::textOption("name", "federate name and type", name));
  options.push_back(example::countOption("updates", "attribute updates to send", updates));
  options.push_back(example::countOption("interactions", "Event interactions to send", interactions));
  options.push_back(example::secondsOption("period", "seconds between two sends", period));
  options.push_back(example::textOption("hold", "stay joined until this file exists", hold));
  int const stop = example::readCommandLine(argc, argv, "stats-federate", options, settings);
  if (stop >= 0) return stop;

  Counting ambassador;
  return example::runJoined(
      ambassador, settings, example::widen(name), example::widen(name), theRole, [&](rti1516e::RTIambassador& rti) {
        auto const vehicle = rti.getObjectClassHandle(L"HLAobjectRoot.Vehicle");
        auto const lane = rti.getAttributeHandle(vehicle, L"lane");
        auto const event = rti.getInteractionClassHandle(L"HLAinteractionRoot.Event");
        auto const serial = rti.getParameterHandle(event, L"serial");
        rti1516e::AttributeHandleSet attributes;
        attributes.insert(lane);
        rti.publishObjectClassAttributes(vehicle, attributes);
        rti.subscribeObjectClassAttributes(vehicle, attributes);
        rti.publishInteractionClass(event);
        rti.subscribeInteractionClass(event);
        // Its vehicle carries the federate's name, so that the views can show it.
        std::wstring const vehicleName = example::widen(name + "-vehicle");
        rti.reserveObjectInstanceName(vehicleName);
        if (!example::evokeUntil(rti, settings.timeout, [&] { return ambassador.reservation != 0; }) ||
            ambassador.reservation < 0) {
          example::say(theRole, "the vehicle's name was not reserved");
          return false;
        }
        auto const mine = rti.registerObjectInstance(vehicle, vehicleName);
        if (!example::evokeUntil(rti, settings.timeout, [&] { return ambassador.discovered > 0; })) {
          example::say(theRole, "no partner came");
          return false;
        }
        std::printf("%s: partner discovered\n", name.c_str());
        std::fflush(stdout);
        long const steps = std::max(updates, interactions);
        for (long i = 0; i < steps; ++i) {
          if (i < updates) {
            rti1516e::AttributeHandleValueMap values;
            values[lane] = example::encodeInteger(static_cast<int>(i));
            rti.updateAttributeValues(mine, values, example::encodeTag("u"));
          }
          if (i < interactions) {
            rti1516e::ParameterHandleValueMap values;
            values[serial] = example::encodeInteger(static_cast<int>(i));
            rti.sendInteraction(event, values, example::encodeTag("i"));
          }
          auto const next = std::chrono::steady_clock::now() + std::chrono::duration<double>(period);
          while (std::chrono::steady_clock::now() < next) rti.evokeMultipleCallbacks(0.01, 0.02);
        }
        std::printf("%s: sent %ld updates and %ld interactions\n", name.c_str(), updates, interactions);
        std::fflush(stdout);
        example::evokeUntil(rti, settings.timeout, [&] { return exists(hold); });
        std::printf("%s: received %d reflections and %d interactions\n", name.c_str(), ambassador.reflections,
                    ambassador.interactions);
        std::fflush(stdout);
        return true;
      });
}
