#pragma once

// What the example lead and follower share: the handles of their object model, one ambassador that records every
// callback they look at, the plan both follow (the lead's update region positions and the follower's subscription
// region), and the steps both take: meeting at a synchronization point, enabling time, advancing. Written only to
// the IEEE 1516-2010 API.

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "exampleSupport.h"

namespace example {

struct FederationHandles {
  rti1516e::ObjectClassHandle vehicle;
  rti1516e::AttributeHandle position, lane, driver;
  rti1516e::InteractionClassHandle event, hello;
  rti1516e::ParameterHandle eventSerial, helloFederate;
  rti1516e::DimensionHandle laneDimension;
  void find(rti1516e::RTIambassador& rti);
};

// A range of lanes, lower bound included, upper excluded.
struct LaneRange {
  unsigned long lower;
  unsigned long upper;
};
bool overlap(LaneRange const& a, LaneRange const& b);
std::string text(LaneRange const& range);  // "[lower, upper)"

// The follower subscribes to the lane of vehicles in this range.
LaneRange followedLanes();
// The positions the lead's update region takes one after the other, and the lane updates it sends at each.
std::vector<LaneRange> leadRoute();
int updatesPerPosition();
// The serial numbers of the lane updates the lead sends while its region overlaps the follower's, in order.
std::vector<int> overlappingSerials();

// The time-stamped exchange: in each of `timedSteps` advances the lead updates the position with time stamp
// now + 2 and sends an Event at now + 1 (serial = the step), then both advance one more step for the last.
int timedSteps();

// One time-stamped callback as it came.
struct TimedDelivery {
  char kind;         // 'u' position reflection, 'i' Event interaction
  double time;       // its time stamp
  int serial;        // the step it carries, -1 unreadable
  double granted;    // the federate's time when it came
  double requested;  // the time of the open request
  bool advancing;    // whether a request was open
  bool timeStampOrder;
};

class FederationAmbassador : public rti1516e::NullFederateAmbassador {
 public:
  explicit FederationAmbassador(FederationHandles const& handles, char const* role)
      : myHandles(handles), myRole(role) {}

  // Synchronization points.
  void synchronizationPointRegistrationSucceeded(std::wstring const& label) override;
  void synchronizationPointRegistrationFailed(std::wstring const& label,
                                              rti1516e::SynchronizationPointFailureReason reason) override;
  void announceSynchronizationPoint(std::wstring const& label, rti1516e::VariableLengthData const& tag) override;
  void federationSynchronized(std::wstring const& label, rti1516e::FederateHandleSet const& failed) override;

  // Time.
  void timeRegulationEnabled(rti1516e::LogicalTime const& time) override;
  void timeConstrainedEnabled(rti1516e::LogicalTime const& time) override;
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override;

  // Objects and interactions.
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle theClass,
                              std::wstring const& name) override;
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle theClass,
                              std::wstring const& name, rti1516e::FederateHandle) override;
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                              rti1516e::TransportationType transport, rti1516e::SupplementalReflectInfo) override;
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                              rti1516e::TransportationType transport, rti1516e::LogicalTime const& time,
                              rti1516e::OrderType receivedOrder, rti1516e::SupplementalReflectInfo) override;
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                              rti1516e::TransportationType transport, rti1516e::LogicalTime const& time,
                              rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle,
                              rti1516e::SupplementalReflectInfo) override;
  void receiveInteraction(rti1516e::InteractionClassHandle theClass, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                          rti1516e::TransportationType transport, rti1516e::SupplementalReceiveInfo) override;
  void receiveInteraction(rti1516e::InteractionClassHandle theClass, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                          rti1516e::TransportationType transport, rti1516e::LogicalTime const& time,
                          rti1516e::OrderType receivedOrder, rti1516e::SupplementalReceiveInfo) override;
  void receiveInteraction(rti1516e::InteractionClassHandle theClass, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                          rti1516e::TransportationType transport, rti1516e::LogicalTime const& time,
                          rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle,
                          rti1516e::SupplementalReceiveInfo) override;

  // Ownership.
  void requestAttributeOwnershipAssumption(rti1516e::ObjectInstanceHandle object,
                                           rti1516e::AttributeHandleSet const& offered,
                                           rti1516e::VariableLengthData const& tag) override;
  void requestDivestitureConfirmation(rti1516e::ObjectInstanceHandle object,
                                      rti1516e::AttributeHandleSet const& released) override;
  void attributeOwnershipAcquisitionNotification(rti1516e::ObjectInstanceHandle object,
                                                 rti1516e::AttributeHandleSet const& secured,
                                                 rti1516e::VariableLengthData const& tag) override;
  void attributeOwnershipUnavailable(rti1516e::ObjectInstanceHandle object,
                                     rti1516e::AttributeHandleSet const& attributes) override;
  void informAttributeOwnership(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandle attribute,
                                rti1516e::FederateHandle owner) override;
  void attributeIsNotOwned(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandle attribute) override;
  void attributeIsOwnedByRTI(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandle attribute) override;

  // Save.
  void initiateFederateSave(std::wstring const& label) override;
  void initiateFederateSave(std::wstring const& label, rti1516e::LogicalTime const& time) override;
  void federationSaved() override;
  void federationNotSaved(rti1516e::SaveFailureReason reason) override;

  // Synchronization points by label.
  std::set<std::wstring> registered, registrationFailed, announced;
  std::map<std::wstring, std::string> announcedTags;
  std::map<std::wstring, size_t> synchronized;  // label: federates that failed to synchronize

  bool regulating = false, constrained = false, advancing = false;
  double granted = 0.0, requested = 0.0;
  std::vector<double> grants;
  std::vector<TimedDelivery> timed;
  int untimedPositions = 0;  // position reflections without a time stamp
  int badValues = 0;         // values that could not be read

  std::map<rti1516e::ObjectInstanceHandle, std::wstring> discovered;
  std::vector<int> laneSerials;       // lane reflections, in the order they came
  std::vector<std::wstring> drivers;  // driver reflections
  std::vector<std::wstring> hellos;   // Hello interactions: who said it

  bool assumptionRequested = false, confirmationRequested = false, acquired = false, unavailable = false;
  // The answer to a query of the driver's owner: 0 none yet, 1 a federate (`driverOwner`), 2 none, 3 the RTI.
  int driverOwnerAnswer = 0;
  rti1516e::FederateHandle driverOwner;

  std::wstring saveLabel;
  bool saveInitiated = false;
  int saved = 0;  // 1 saved, -1 not saved
  int notSavedReason = -1;

 private:
  double value(rti1516e::LogicalTime const& time) const;
  void reflected(rti1516e::AttributeHandleValueMap const& values, rti1516e::VariableLengthData const& tag,
                 rti1516e::LogicalTime const* time, rti1516e::OrderType receivedOrder);
  void received(rti1516e::InteractionClassHandle theClass, rti1516e::ParameterHandleValueMap const& values,
                rti1516e::LogicalTime const* time, rti1516e::OrderType receivedOrder);

  FederationHandles const& myHandles;
  char const* myRole;
};

// The federation, FOM module and RID file the lead and follower use unless told otherwise.
CommonSettings federationDefaults();

// A member of the federation: joins it, takes the steps of `exchange`, and leaves. The steps both members take
// are here; every wait is bounded by the settings' time-out, and a step that fails says why in `myFailure`.
class FederationMember {
 public:
  FederationMember(CommonSettings const& settings, char const* role, std::wstring const& federateName,
                   std::wstring const& federateType);
  virtual ~FederationMember() = default;
  FederationMember(FederationMember const&) = delete;
  FederationMember& operator=(FederationMember const&) = delete;
  // The exit code: 0 when every step succeeded.
  int run();

 protected:
  // The member's steps, true when all succeeded; called once joined.
  virtual bool exchange() = 0;

  // Delivers callbacks until `done` holds or the time-out passed; false then, with `myFailure` saying what was
  // awaited.
  bool await(char const* what, std::function<bool()> const& done);
  // The registrant registers the point for the whole federation with the tag; every member waits for its
  // announcement, achieves it and waits until the federation is synchronized with no one failing.
  bool meet(std::wstring const& label, bool registrant, std::string const& tag = std::string());
  // Regulating with the lookahead, then constrained.
  bool enableTime(double lookahead);
  // A time advance request to `time`; true once granted exactly that time.
  bool advanceTo(double time);
  void disableTime();
  // Saves with the federation under the label, which the requester asks for first.
  bool save(std::wstring const& label, bool requester);
  // Reports the step's outcome in one line: the details when it succeeded, else `myFailure`. Returns `ok`.
  bool step(int number, char const* name, bool ok, std::string const& details);

  CommonSettings mySettings;
  char const* myRole;
  FederationHandles myHandles;
  FederationAmbassador myAmbassador;
  rti1516e::RTIambassador* myRti = nullptr;
  std::string myFailure;

 private:
  std::wstring myFederateName, myFederateType;
};

// One line of a step's outcome: "step N name: ok: details" or "step N name: FAILED: why".
void sayStep(char const* role, int step, char const* name, bool ok, std::string const& details);

// A list of numbers as "a,b,c".
std::string joined(std::vector<int> const& numbers);
std::string joined(std::vector<double> const& numbers);

}  // namespace example
