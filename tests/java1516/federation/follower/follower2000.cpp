// The C++ peer of the Java 1516-2000 leader, written to the 1516-2000 C++ API and linked only to its LRC: it
// follows the Java follower's steps and prints the same "cb" lines. Its logical times are the Java-backed times
// of the 1516-2000 time library, in a virtual machine of its own.
//
// Arguments: the FDD, the federation name, dorazad|nodorazad; the settings come through RTI_RID_FILE.

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTI1516.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "followerLines.h"
#include "javaSanitizerHooks.h"

namespace {

using followerLines::hex;
using followerLines::narrow;
using followerLines::text;
using followerLines::theSpeed;
using followerLines::theTarget;
using followerLines::widen;

// The byte count is passed along with the pointer, so a value with zero bytes in it, such as the
// eight-byte 1.0 in run(), is taken whole rather than cut at its first zero.
rti1516::VariableLengthData data(std::string const& bytes) {
  return rti1516::VariableLengthData(bytes.data(), bytes.size());
}

// Whatever is not RECEIVE prints as TIMESTAMP. The spelling matters, since run() waits for a line
// with "first RECEIVE " in it.
char const* orderName(rti1516::OrderType order) { return order == rti1516::RECEIVE ? "RECEIVE" : "TIMESTAMP"; }
char const* transportName(rti1516::TransportationType type) {
  return type == rti1516::RELIABLE ? "HLA_RELIABLE" : "HLA_BEST_EFFORT";
}

// Turns each callback into one line of text and hands it to event(). run() steers by these texts
// through await(), so the words, their order and the single spaces between them must change on
// both sides together.
class Follower : public rti1516::NullFederateAmbassador, public followerLines::Recorder {
 public:
  // Supplies the ambassador to the recorder's own await(). It dereferences rti, so run() must have
  // set the pointer before the first wait.
  void await(std::string const& lead) { Recorder::await(*rti, lead); }

  void announceSynchronizationPoint(std::wstring const& label, rti1516::VariableLengthData const& tag) override {
    event("announceSynchronizationPoint " + narrow(label) + " " + text(tag));
  }
  void federationSynchronized(std::wstring const& label) override { event("federationSynchronized " + narrow(label)); }
  void initiateFederateSave(std::wstring const& label) override { event("initiateFederateSave " + narrow(label)); }
  void federationSaved() override { event("federationSaved"); }
  void federationRestoreBegun() override { event("federationRestoreBegun"); }
  // The handle is reduced to valid or not. run() waits for "initiateFederateRestore save-1 true",
  // so an invalid handle gives "false" and does not satisfy that wait.
  void initiateFederateRestore(std::wstring const& label, rti1516::FederateHandle handle) override {
    event("initiateFederateRestore " + narrow(label) + " " + (handle.isValid() ? "true" : "false"));
  }
  void federationRestored() override { event("federationRestored"); }
  void turnInteractionsOn(rti1516::InteractionClassHandle) override { event("turnInteractionsOn"); }
  void discoverObjectInstance(rti1516::ObjectInstanceHandle object, rti1516::ObjectClassHandle cls,
                              std::wstring const& name) override {
    // Kept for run(), which names this instance when it requests an update and when it acquires
    // the speed. A later discovery overwrites an earlier one.
    discovered = object;
    event("discoverObjectInstance " + narrow(name) + " " + narrow(rti->getObjectClassName(cls)));
  }
  void reflectAttributeValues(rti1516::ObjectInstanceHandle, rti1516::AttributeHandleValueMap const& values,
                              rti1516::VariableLengthData const& tag, rti1516::OrderType sent,
                              rti1516::TransportationType transport) override {
    // One line for each attribute, not for each reflection: a map with two attributes gives two
    // lines with the same tag, an empty map gives none. The attribute's handle is not printed, so
    // lines are told apart by value and tag.
    for (auto const& value : values)
      event("reflectAttributeValues " + hex(value.second) + " " + text(tag) + " " + orderName(sent) + " " +
            transportName(transport));
  }
  void reflectAttributeValues(rti1516::ObjectInstanceHandle object, rti1516::AttributeHandleValueMap const& values,
                              rti1516::VariableLengthData const& tag, rti1516::OrderType sent,
                              rti1516::TransportationType transport, rti1516::RegionHandleSet const&) override {
    // The regions are dropped, so a reflection that carries them prints the same line as one
    // without, and run() can wait for either with the same text.
    reflectAttributeValues(object, values, tag, sent, transport);
  }
  void attributeOwnershipAcquisitionNotification(rti1516::ObjectInstanceHandle,
                                                 rti1516::AttributeHandleSet const& attributes,
                                                 rti1516::VariableLengthData const& tag) override {
    // Only the number of attributes is printed. run() asks for the speed alone and therefore waits
    // for a count of 1.
    event("attributeOwnershipAcquisitionNotification " + std::to_string(attributes.size()) + " " + text(tag));
  }
  void reflectAttributeValues(rti1516::ObjectInstanceHandle, rti1516::AttributeHandleValueMap const& values,
                              rti1516::VariableLengthData const& tag, rti1516::OrderType sent,
                              rti1516::TransportationType transport, rti1516::LogicalTime const& time,
                              rti1516::OrderType received) override {
    // The line begins exactly like that of an untimed reflection and then adds the time and the
    // received order, so a wait that stops at the tag fits both forms.
    for (auto const& value : values)
      event("reflectAttributeValues " + hex(value.second) + " " + text(tag) + " " + orderName(sent) + " " +
            transportName(transport) + " " + narrow(time.toString()) + " " + orderName(received));
  }
  void reflectAttributeValues(rti1516::ObjectInstanceHandle object, rti1516::AttributeHandleValueMap const& values,
                              rti1516::VariableLengthData const& tag, rti1516::OrderType sent,
                              rti1516::TransportationType transport, rti1516::LogicalTime const& time,
                              rti1516::OrderType received, rti1516::MessageRetractionHandle) override {
    reflectAttributeValues(object, values, tag, sent, transport, time, received);
  }
  // The interaction class is not looked at, because run() subscribes to Fire alone. A Fire without
  // the target parameter prints "none" in place of the hex value.
  void receiveInteraction(rti1516::InteractionClassHandle, rti1516::ParameterHandleValueMap const& values,
                          rti1516::VariableLengthData const& tag, rti1516::OrderType sent,
                          rti1516::TransportationType) override {
    auto const found = values.find(target);
    event("receiveInteraction " + (found == values.end() ? std::string("none") : hex(found->second)) + " " + text(tag) +
          " " + orderName(sent));
    // Checked after the line above is recorded, so the output shows the stop interaction before
    // the resignation it causes.
    if (found != values.end() && text(found->second) == "stop") {
      // Resigns from inside the callback.
      rti->resignFederationExecution(rti1516::DELETE_OBJECTS_THEN_DIVEST);
      // Set only once the resignation has returned. If that call throws, the flag stays false and
      // the loop in run() does not take the federate for resigned.
      resigned = true;
      event("resigned inside the callback");
    }
  }
  void removeObjectInstance(rti1516::ObjectInstanceHandle, rti1516::VariableLengthData const& tag,
                            rti1516::OrderType sent) override {
    event("removeObjectInstance " + text(tag) + " " + orderName(sent));
  }
  void timeRegulationEnabled(rti1516::LogicalTime const& time) override {
    event("timeRegulationEnabled " + narrow(time.toString()));
  }
  void timeConstrainedEnabled(rti1516::LogicalTime const& time) override {
    event("timeConstrainedEnabled " + narrow(time.toString()));
  }
  void timeAdvanceGrant(rti1516::LogicalTime const& time) override {
    event("timeAdvanceGrant " + narrow(time.toString()));
  }

  // Borrowed from the unique_ptr in run(), not owned. discoverObjectInstance(),
  // receiveInteraction() and await() dereference it without a check.
  rti1516::RTIambassador* rti = nullptr;
  // Must be looked up before Fire is subscribed, as receiveInteraction() searches the received
  // values for it.
  rti1516::ParameterHandle target;
  rti1516::ObjectInstanceHandle discovered;
  bool resigned = false;
};

// Plays the whole follower part in a fixed order, each await() holding it until the leader or the
// RTI has done its step. Without the dorazad it skips the region, the synchronization point, save
// and restore, and time management. What remains is the speed reflection, the ownership transfer
// and the resignation. Errors leave as exceptions for main() to print.
void run(std::wstring const& fdd, std::wstring const& federation, bool dorazad) {
  // Declared before the ambassador and so destroyed after it: the callback object outlives the
  // ambassador that refers to it.
  Follower federate;
  std::vector<std::wstring> arguments;
  std::unique_ptr<rti1516::RTIambassador> rti = rti1516::RTIambassadorFactory().createRTIambassador(arguments);
  federate.rti = rti.get();
  try {
    // Whichever federate comes first creates the federation. Finding it there already is a normal
    // case, and the follower goes on to join it.
    rti->createFederationExecution(federation, fdd);
  } catch (rti1516::FederationExecutionAlreadyExists const&) {
    std::cout << "federation exists already" << std::endl;
  }
  rti->joinFederationExecution(L"CppFollower", federation, federate);
  std::cout << "joined CppFollower true" << std::endl;
  rti1516::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
  rti1516::AttributeHandle const speed = rti->getAttributeHandle(vehicle, L"speed");
  rti1516::InteractionClassHandle const fire = rti->getInteractionClassHandle(L"Fire");
  federate.target = rti->getParameterHandle(fire, L"target");
  rti->publishInteractionClass(fire);
  rti->subscribeInteractionClass(fire);
  rti1516::AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
  // Only the speed is subscribed here. The position is left to the region subscription below, as a
  // plain subscription to it would let in values from outside the region.
  rti->subscribeObjectClassAttributes(vehicle, {speed});
  if (dorazad) {
    // The position only within the follower's region.
    rti1516::DimensionHandle const range = rti->getDimensionHandle(L"Range");
    rti1516::RegionHandle const region = rti->createRegion({range});
    // The upper bound is exclusive: an update region from 49 to 60 overlaps this one, one from 50
    // to 60 does not.
    rti->setRangeBounds(region, range, rti1516::RangeBounds(0, 50));
    // New bounds count only once they are committed, so this has to come between setting them and
    // subscribing with the region.
    rti->commitRegionModifications({region});
    // The argument is a list of pairs, each joining a set of attributes to a set of regions. Here
    // it holds one pair, the position with the one region.
    rti->subscribeObjectClassAttributesWithRegions(vehicle, {{{position}, {region}}});
  }
  if (dorazad) {
    federate.await("announceSynchronizationPoint ready from-leader");
    // A point can be achieved only after it was announced to this federate, hence the wait before
    // it. The federation is synchronized once the federates concerned have achieved it.
    rti->synchronizationPointAchieved(L"ready");
    federate.await("federationSynchronized ready");
    federate.await("initiateFederateSave save-1");
    // The RTI expects the begin before the completion. There is no state of its own to store, so
    // the two follow at once.
    rti->federateSaveBegun();
    rti->federateSaveComplete();
    federate.await("federationSaved");
    federate.await("federationRestoreBegun");
    federate.await("initiateFederateRestore save-1 true");
    // Nothing is read back here. The report is still needed, because the federation counts as
    // restored only when its federates have answered.
    rti->federateRestoreComplete();
    federate.await("federationRestored");
  }
  // The text stops after the order, so the transportation that follows it in the line is left
  // open.
  federate.await("reflectAttributeValues " + hex(data(theSpeed)) + " first RECEIVE ");
  // The instance is known by now: a reflection comes only for an object already discovered, so
  // discovered was filled during the wait above.
  rti->requestAttributeValueUpdate(federate.discovered, {speed}, data("again"));
  rti->sendInteraction(fire, {{federate.target, data(theTarget)}}, data("shot"));
  if (dorazad) {
    federate.await("reflectAttributeValues " + hex(data("pos")) + " where ");
    rti->sendInteraction(fire, {{federate.target, data("tick")}}, data("reflected"));
    std::unique_ptr<rti1516::LogicalTimeFactory> factory =
        rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"");
    // Checked before the first use, as the pointer is dereferenced on the next line. The exception
    // ends the program with status 1.
    if (!factory) throw std::runtime_error("no logical-time factory");
    std::unique_ptr<rti1516::LogicalTimeInterval> lookahead = factory->makeLogicalTimeInterval();
    // 1.0 in the interval's encoding, the IEEE 754 value most significant byte first.
    std::string const one("\x3f\xf0\x00\x00\x00\x00\x00\x00", 8);
    // The abstract interval type offers no way to set a number, so the value goes in encoded. The
    // string above needs its length of 8, as without it the text would end at the first zero byte,
    // after two bytes.
    lookahead->decode(data(one));
    rti->enableTimeRegulation(*lookahead);
    federate.await("timeRegulationEnabled ");
    // Constrained only once the leader regulates: else the grant could come before the leader regulates.
    federate.await("receiveInteraction " + hex(data("tick")) + " regulating");
    rti->enableTimeConstrained();
    federate.await("timeConstrainedEnabled ");
    rti->sendInteraction(fire, {{federate.target, data("tick")}}, data("constrained"));
    std::unique_ptr<rti1516::LogicalTime> time = factory->makeLogicalTime();
    rti->queryLogicalTime(*time);
    // Adds the 1.0 interval five times, so a federate standing at 2.0 asks for 7.0. The lookahead
    // serves as the step as well.
    for (int i = 0; i < 5; ++i) *time += *lookahead;
    rti->timeAdvanceRequest(*time);
    federate.await("timeAdvanceGrant ");
    rti->queryLogicalTime(*time);
    // The text is had before the line starts: the machine's own lines on this stream would split it.
    std::string const text = narrow(time->toString());
    std::cout << "time now " << text << std::endl;
    // Both are switched off before the ownership steps. A regulating federate that no longer
    // advances would hold back the constrained ones.
    rti->disableTimeConstrained();
    rti->disableTimeRegulation();
  }
  // An attribute must be published before its ownership can be acquired, so this cannot move below
  // the next call.
  rti->publishObjectClassAttributes(vehicle, {speed});
  rti->attributeOwnershipAcquisition(federate.discovered, {speed}, data("want"));
  federate.await("attributeOwnershipAcquisitionNotification 1 ");
  std::cout << "owns speed " << (rti->isAttributeOwnedByFederate(federate.discovered, speed) ? "true" : "false")
            << std::endl;
  // The leader deletes the instance only once it hears that the follower has looked.
  rti->sendInteraction(fire, {{federate.target, data("tick")}}, data("owned"));
  // The steady clock keeps the 60 seconds true even when the system's time is set meanwhile.
  auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!federate.resigned) {
    if (std::chrono::steady_clock::now() > end) throw std::runtime_error("timed out waiting for the resignation");
    // Each call returns after a twentieth of a second or so, which lets the loop look at the flag
    // and the deadline again.
    rti->evokeMultipleCallbacks(0.02, 0.05);
  }
  std::cout << "end CppFollower" << std::endl;
}

}  // namespace

// The exit status is 0 after a complete run, 1 after an exception and 2 for a wrong number of
// arguments.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::cout << "FAILED: usage: fdd federation dorazad|nodorazad" << std::endl;
    return 2;
  }
  try {
    // Only the exact word "dorazad" turns the longer run on; another third argument counts as
    // nodorazad.
    run(widen(argv[1]), widen(argv[2]), std::string(argv[3]) == "dorazad");
    return 0;
  } catch (rti1516::Exception const& failed) {
    // The RTI's exceptions have a handler of their own because their text is wide and must be
    // narrowed before it goes to the narrow stream.
    std::cout << "FAILED: " << narrow(failed.what()) << std::endl;
  } catch (std::exception const& failed) {
    std::cout << "FAILED: " << failed.what() << std::endl;
  }
  return 1;
}
