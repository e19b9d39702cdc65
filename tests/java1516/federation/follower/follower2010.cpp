// The 1516-2010 C++ peer of the Java 1516-2000 leader, written to the 1516-2010 C++ API and linked only to its
// LRC: it follows the Java follower's steps and prints the same "cb" lines; its logical times are the built-in
// float times, which meet the Java-backed double times of the 1516-2000 federates on one time axis.
//
// Arguments: the FDD, the federation name, dorazad|nodorazad; the settings file is RTI_RID_FILE.

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "followerLines.h"

namespace {

using followerLines::hex;
using followerLines::narrow;
using followerLines::text;
using followerLines::theSpeed;
using followerLines::theTarget;
using followerLines::widen;

// Copies by length and not up to a terminator, so the bytes may include zeros. The strings sent as
// tags and values here go out without a trailing zero.
rti1516e::VariableLengthData data(std::string const& bytes) {
  return rti1516e::VariableLengthData(bytes.data(), bytes.size());
}

char const* orderName(rti1516e::OrderType order) { return order == rti1516e::RECEIVE ? "RECEIVE" : "TIMESTAMP"; }
// A two-way choice: a type other than RELIABLE is printed as HLA_BEST_EFFORT.
char const* transportName(rti1516e::TransportationType type) {
  return type == rti1516e::RELIABLE ? "HLA_RELIABLE" : "HLA_BEST_EFFORT";
}

// A time as the Java side prints a double: "2.0".
std::string timeText(rti1516e::LogicalTime const& time) {
  // One decimal is kept, so 7.0 gives "7.0" and 2.04 gives "2.0". snprintf never writes past the
  // 64 characters and cuts a longer number short. The cast is to a reference, so a time of another
  // type throws std::bad_cast instead of giving a null pointer.
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime());
  return text;
}

// Callbacks become lines of text through event(), and run() waits for those lines. Arguments that
// this API has and the lines have no place for, such as the supplemental information, are left
// out.
class Follower : public rti1516e::NullFederateAmbassador, public followerLines::Recorder {
 public:
  // Hides the inherited await() that also takes an ambassador, and passes it the one run() stored.
  // The pointer must be set by then.
  void await(std::string const& lead) { Recorder::await(*rti, lead); }

  void announceSynchronizationPoint(std::wstring const& label, rti1516e::VariableLengthData const& tag) override {
    event("announceSynchronizationPoint " + narrow(label) + " " + text(tag));
  }
  // The set of federates that failed to synchronize is not printed, so the line reads the same
  // whether that set is empty or not.
  void federationSynchronized(std::wstring const& label, rti1516e::FederateHandleSet const&) override {
    event("federationSynchronized " + narrow(label));
  }
  void initiateFederateSave(std::wstring const& label) override { event("initiateFederateSave " + narrow(label)); }
  void federationSaved() override { event("federationSaved"); }
  void federationRestoreBegun() override { event("federationRestoreBegun"); }
  // The federate name among the arguments is ignored. Only the label and the handle's validity
  // reach the line, as in "initiateFederateRestore save-1 true".
  void initiateFederateRestore(std::wstring const& label, std::wstring const&,
                               rti1516e::FederateHandle handle) override {
    event("initiateFederateRestore " + narrow(label) + " " + (handle.isValid() ? "true" : "false"));
  }
  void federationRestored() override { event("federationRestored"); }
  void turnInteractionsOn(rti1516e::InteractionClassHandle) override { event("turnInteractionsOn"); }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle cls,
                              std::wstring const& name) override {
    // Stored before the line is recorded, so the instance is in place when a wait for that line
    // ends.
    discovered = object;
    event("discoverObjectInstance " + narrow(name) + " " + narrow(rti->getObjectClassName(cls)));
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle cls,
                              std::wstring const& name, rti1516e::FederateHandle) override {
    // The producing federate is dropped and the shorter overload does the work, so both forms of
    // discovery set discovered and print alike.
    discoverObjectInstance(object, cls, name);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType sent,
                              rti1516e::TransportationType transport, rti1516e::SupplementalReflectInfo) override {
    // Runs once per attribute in the map, so the number of lines equals the number of values. The
    // value is printed in hex, the tag as plain text.
    for (auto const& value : values)
      event("reflectAttributeValues " + hex(value.second) + " " + text(tag) + " " + orderName(sent) + " " +
            transportName(transport));
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType sent,
                              rti1516e::TransportationType transport, rti1516e::LogicalTime const& time,
                              rti1516e::OrderType received, rti1516e::SupplementalReflectInfo) override {
    // The time goes through timeText(), which gives it one decimal. The sent order stands before
    // the transportation and the received order ends the line.
    for (auto const& value : values)
      event("reflectAttributeValues " + hex(value.second) + " " + text(tag) + " " + orderName(sent) + " " +
            transportName(transport) + " " + timeText(time) + " " + orderName(received));
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType sent,
                              rti1516e::TransportationType transport, rti1516e::LogicalTime const& time,
                              rti1516e::OrderType received, rti1516e::MessageRetractionHandle,
                              rti1516e::SupplementalReflectInfo info) override {
    // Only the retraction handle is dropped. The call picks the timed overload above, which makes
    // the line.
    reflectAttributeValues(object, values, tag, sent, transport, time, received, info);
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType sent,
                          rti1516e::TransportationType, rti1516e::SupplementalReceiveInfo) override {
    // A received map need not hold the target, so the lookup may come back empty. The line then
    // says "none" and the stop check below is passed over.
    auto const found = values.find(target);
    // With the value "tick" and the tag "regulating" the line is the hex of "tick", then
    // "regulating", then the order. run() waits for just its first part.
    event("receiveInteraction " + (found == values.end() ? std::string("none") : hex(found->second)) + " " + text(tag) +
          " " + orderName(sent));
    if (found != values.end() && text(found->second) == "stop") {
      // Resigns from inside the callback.
      rti->resignFederationExecution(rti1516e::DELETE_OBJECTS_THEN_DIVEST);
      // Follows the resignation, so a failing resignation leaves it false. The loop in run() ends
      // on this flag, not on the printed line.
      resigned = true;
      event("resigned inside the callback");
    }
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::VariableLengthData const& tag,
                            rti1516e::OrderType sent, rti1516e::SupplementalRemoveInfo) override {
    // Shows the tag and the order alone. The removed instance is not compared with discovered.
    event("removeObjectInstance " + text(tag) + " " + orderName(sent));
  }
  void attributeOwnershipAcquisitionNotification(rti1516e::ObjectInstanceHandle,
                                                 rti1516e::AttributeHandleSet const& attributes,
                                                 rti1516e::VariableLengthData const& tag) override {
    event("attributeOwnershipAcquisitionNotification " + std::to_string(attributes.size()) + " " + text(tag));
  }
  void timeRegulationEnabled(rti1516e::LogicalTime const& time) override {
    event("timeRegulationEnabled " + timeText(time));
  }
  void timeConstrainedEnabled(rti1516e::LogicalTime const& time) override {
    event("timeConstrainedEnabled " + timeText(time));
  }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override { event("timeAdvanceGrant " + timeText(time)); }

  // Points at the ambassador that run() owns. It is null until run() sets it, and the callbacks
  // that use it do not test for that.
  rti1516e::RTIambassador* rti = nullptr;
  rti1516e::ParameterHandle target;
  // Filled by discoverObjectInstance() and read by run() only after a reflection has arrived,
  // which implies the discovery came first.
  rti1516e::ObjectInstanceHandle discovered;
  bool resigned = false;
};

// Walks through the steps in one fixed order and stops at each await() until the expected line is
// there. The dorazad argument adds the region, the synchronization point, save and restore, and
// the time steps in two blocks, with the speed exchange between them. An exception abandons the
// remaining steps and passes to main().
void run(std::wstring const& fdd, std::wstring const& federation, bool dorazad) {
  // Comes before the ambassador so that it is destroyed last, while the ambassador still holds a
  // reference to it from connect().
  Follower federate;
  std::unique_ptr<rti1516e::RTIambassador> rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  // Set before connecting, because callbacks may come from then on and some of them use the
  // pointer.
  federate.rti = rti.get();
  // No designator: the settings come from the RID file RTI_RID_FILE names.
  rti->connect(federate, rti1516e::HLA_EVOKED);
  try {
    // The time type is named when the federation is created. If another federate created it first,
    // this argument has no effect and the existing federation's choice stands.
    rti->createFederationExecution(federation, fdd, L"HLAfloat64Time");
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
    std::cout << "federation exists already" << std::endl;
  }
  // No callback object is passed here, unlike in the 1516-2000 join: connect() has already taken
  // it.
  rti->joinFederationExecution(L"Cpp2010Follower", federation);
  std::cout << "joined Cpp2010Follower true" << std::endl;
  rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
  rti1516e::AttributeHandle const speed = rti->getAttributeHandle(vehicle, L"speed");
  rti1516e::AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
  rti1516e::InteractionClassHandle const fire = rti->getInteractionClassHandle(L"Fire");
  // Looked up ahead of the subscription two lines on, since receiveInteraction() needs it for the
  // first Fire that arrives.
  federate.target = rti->getParameterHandle(fire, L"target");
  rti->publishInteractionClass(fire);
  rti->subscribeInteractionClass(fire);
  rti->subscribeObjectClassAttributes(vehicle, {speed});
  if (dorazad) {
    // The position only within the follower's region.
    rti1516e::DimensionHandle const range = rti->getDimensionHandle(L"Range");
    rti1516e::RegionHandle const region = rti->createRegion({range});
    // Covers 0 up to but not including 50. An update region from 40 to 45 lies inside, while one
    // starting at 50 misses it.
    rti->setRangeBounds(region, range, rti1516e::RangeBounds(0, 50));
    rti->commitRegionModifications({region});
    // Pairs the position with the region. It needs the region committed, so it stays after the
    // commit above.
    rti->subscribeObjectClassAttributesWithRegions(vehicle, {{{position}, {region}}});
    federate.await("announceSynchronizationPoint ready from-leader");
    // Answers the announcement. The wait that follows ends only when the point is synchronized for
    // the federation, which keeps the save from being expected too early.
    rti->synchronizationPointAchieved(L"ready");
    federate.await("federationSynchronized ready");
    federate.await("initiateFederateSave save-1");
    // Begin and completion are both reported and in this order, though nothing is written in
    // between. Without the completion the save would not finish for the federation.
    rti->federateSaveBegun();
    rti->federateSaveComplete();
    federate.await("federationSaved");
    federate.await("federationRestoreBegun");
    federate.await("initiateFederateRestore save-1 true");
    rti->federateRestoreComplete();
    federate.await("federationRestored");
  }
  // The wait covers value, tag and order. It also ensures that discovered is filled before the
  // request on the next line uses it.
  federate.await("reflectAttributeValues " + hex(data(theSpeed)) + " first RECEIVE ");
  rti->requestAttributeValueUpdate(federate.discovered, {speed}, data("again"));
  rti->sendInteraction(fire, {{federate.target, data(theTarget)}}, data("shot"));
  if (dorazad) {
    federate.await("reflectAttributeValues " + hex(data("pos")) + " where ");
    rti->sendInteraction(fire, {{federate.target, data("tick")}}, data("reflected"));
    // This API's interval takes a plain number, so no encoding is needed. With a lookahead of 1.0
    // a federate at time 2.0 may not send a timestamped message earlier than 3.0.
    rti1516e::HLAfloat64Interval const lookahead(1.0);
    rti->enableTimeRegulation(lookahead);
    // Regulation is not in force when the call returns but when this callback comes, so the next
    // step waits for it.
    federate.await("timeRegulationEnabled ");
    // Constrained only once the leader regulates: else the grant could come before the leader regulates.
    federate.await("receiveInteraction " + hex(data("tick")) + " regulating");
    rti->enableTimeConstrained();
    federate.await("timeConstrainedEnabled ");
    rti->sendInteraction(fire, {{federate.target, data("tick")}}, data("constrained"));
    rti1516e::HLAfloat64Time time;
    rti->queryLogicalTime(time);
    // Asks for five units past the time just queried, so 2.0 leads to a request for 7.0.
    rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(time.getTime() + 5.0));
    federate.await("timeAdvanceGrant ");
    // Queried again after the grant, so the printed line shows the time the RTI holds for the
    // federate and not the one it asked for.
    rti->queryLogicalTime(time);
    std::cout << "time now " << timeText(time) << std::endl;
    rti->disableTimeConstrained();
    rti->disableTimeRegulation();
  }
  // Has to precede the acquisition: the RTI refuses to give a federate an attribute that it does
  // not publish.
  rti->publishObjectClassAttributes(vehicle, {speed});
  // The acquisition is only a request. The current owner has to give the speed up first, so
  // ownership is looked at after the notification.
  rti->attributeOwnershipAcquisition(federate.discovered, {speed}, data("want"));
  federate.await("attributeOwnershipAcquisitionNotification 1 ");
  std::cout << "owns speed " << (rti->isAttributeOwnedByFederate(federate.discovered, speed) ? "true" : "false")
            << std::endl;
  // The leader deletes the instance only once it hears that the follower has looked.
  rti->sendInteraction(fire, {{federate.target, data("tick")}}, data("owned"));
  auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // In the evoked model callbacks run inside the evoke call on this same thread, so the flag is a
  // plain bool and changes only during that call.
  while (!federate.resigned) {
    if (std::chrono::steady_clock::now() > end) throw std::runtime_error("timed out waiting for the resignation");
    rti->evokeMultipleCallbacks(0.02, 0.05);
  }
  // Allowed only after the resignation, as a federate that is still joined may not disconnect. It
  // also stands out here and not beside the resignation, because disconnecting from inside a
  // callback is refused.
  rti->disconnect();
  std::cout << "end Cpp2010Follower" << std::endl;
}

}  // namespace

// Returns 2 when the argument count is wrong, 1 when the run threw and 0 when it reached its end.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::cout << "FAILED: usage: fdd federation dorazad|nodorazad" << std::endl;
    return 2;
  }
  try {
    // The third argument is compared exactly, so "dorazad" alone selects the full run and other
    // words the short one.
    run(widen(argv[1]), widen(argv[2]), std::string(argv[3]) == "dorazad");
    return 0;
  } catch (rti1516e::Exception const& failed) {
    std::cout << "FAILED: " << narrow(failed.what()) << std::endl;
  } catch (std::exception const& failed) {
    // Takes what is not an RTI exception, such as the timeout thrown in run() or a bad_cast from
    // timeText().
    std::cout << "FAILED: " << failed.what() << std::endl;
  }
  return 1;
}
