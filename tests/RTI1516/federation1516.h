/*
 * Makes ambassadors from a settings string, creates and destroys federations, and turns the
 * callbacks a federate gets into text that a test can compare. A test hands its Recorder to the
 * join, evokes, and polls the recorder for an exact line such as "granted 10.0". The recorder
 * therefore has to live for as long as its federate can get callbacks. Its history only grows, so
 * a line once recorded stays found. Handlers and query methods share one mutex, because callbacks
 * may run on another thread than the test; the public containers themselves are not guarded. The
 * free functions retry or swallow one exception type each, or none, and let others through to the
 * test.
 */
#pragma once

// Federates written to the 1516-2000 API for the tests of this program: their settings (the ambassador takes
// them as its creation arguments and connects while it is made), a recorder of every callback a test looks
// at, and the join that every test starts with.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTI1516.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "federateSteps.h"

namespace fed1516 {

// The leading L makes the whole joined literal wide, including the narrow directory macro. As an
// inline variable it is one object for all sources that include this header.
inline std::wstring const theVehicles = L"" QOR_TEST_DATA_DIR "/vehicles.xml";

// Copies character by character without an encoding step, so it suits ASCII text such as labels,
// handles and printed times.
inline std::string narrow(std::wstring const& text) { return std::string(text.begin(), text.end()); }

// An ambassador made with the settings; made again while the forwarder is not accepting yet (a 1516-2000
// ambassador connects while it is made).
inline std::unique_ptr<rti1516::RTIambassador> ambassador(std::wstring const& settings, int attempts = 1) {
  std::vector<std::wstring> arguments{settings};
  // The loop has no end condition: it leaves by the return or by the rethrow. With attempts 20, up
  // to 19 pauses of 250 ms add 4.75 s to the time the tries themselves take.
  for (int attempt = 1;; ++attempt) {
    try {
      return rti1516::RTIambassadorFactory().createRTIambassador(arguments);
    } catch (rti1516::RTIinternalError const&) {
      // With the default of 1 the first failure goes straight to the caller, without a pause. The
      // bare throw passes on the same exception, text included.
      if (attempt >= attempts) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  }
}

// A federation that exists already counts as success, so several federates can call this in any
// order. The caller is not told which of them created it, and fdd has no effect on a federation
// that was there before.
inline void createIfMissing(rti1516::RTIambassador& rti, std::wstring const& federation,
                            std::wstring const& fdd = theVehicles) {
  try {
    rti.createFederationExecution(federation, fdd);
  } catch (rti1516::FederationExecutionAlreadyExists const&) {
  }
}

// Destroys the federation once the others have resigned, trying again 100 ms apart.
inline void destroyOnceResigned(rti1516::RTIambassador& rti, std::wstring const& name, int attempts = 40) {
  // Only joined federates are worth waiting for; another exception, such as that of an unknown
  // federation, ends the loop at once. The default 40 tries pause for about 4 s in total, after
  // which the function returns normally with the federation still there.
  for (int i = 0; i < attempts; ++i) {
    try {
      rti.destroyFederationExecution(name);
      return;
    } catch (rti1516::FederatesCurrentlyJoined const&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
}

// The next word from the other process, evoking meanwhile: in the synchronous models what this federate sent
// leaves, and what the other one waits for is answered, only while it ticks.
inline char heard(rti1516::RTIambassador& rti, int fd, double seconds = 30) {
  // Zero stands for no word yet and is also what the caller gets on a timeout, so a process must
  // not send a zero byte as its word.
  char word = 0;
  // The zero timeout keeps hear from blocking, so the ambassador goes on ticking between looks.
  // The condition stores the word as it reads it, which is why the result of evokeUntil can be
  // dropped.
  QorTest::steps::evokeUntil(
      rti, [&] { return (word = QorTest::steps::hear(fd, 0)) != 0; }, seconds);
  return word;
}

inline std::string bytes(rti1516::VariableLengthData const& value) { return QorTest::steps::text(value); }

// Every callback a test looks at, as lines and values.
class Recorder : public rti1516::NullFederateAmbassador {
 public:
  // Label "all" with tag "go" becomes "announce all go". The blank before the tag is written even
  // if the tag is empty.
  void announceSynchronizationPoint(std::wstring const& label, rti1516::VariableLengthData const& tag) override {
    add("announce " + narrow(label) + " " + bytes(tag));
  }
  void federationSynchronized(std::wstring const& label) override { add("synchronized " + narrow(label)); }
  // A refused registration leaves no line, since its callback is not overridden; a test notices it
  // only by this line staying away.
  void synchronizationPointRegistrationSucceeded(std::wstring const& label) override {
    add("registered " + narrow(label));
  }
  // Only notes the request. The test itself must answer with federateSaveBegun and
  // federateSaveComplete, outside the callback.
  void initiateFederateSave(std::wstring const& label) override { add("save " + narrow(label)); }
  void federationSaved() override { add("saved"); }
  void requestFederationRestoreSucceeded(std::wstring const& label) override {
    add("restore requested " + narrow(label));
  }
  void federationRestoreBegun() override { add("restore begun"); }
  // Lines are compared whole, so "restore S1" is not mistaken for "restore requested S1". The
  // federate handle is dropped.
  void initiateFederateRestore(std::wstring const& label, rti1516::FederateHandle) override {
    add("restore " + narrow(label));
  }
  void federationRestored() override { add("restored"); }
  // The handles go in before the line does: a test on another thread that sees "save status 2"
  // finds both entries already stored.
  void federationSaveStatusResponse(rti1516::FederateHandleSaveStatusPairVector const& list) override {
    {
      std::lock_guard<std::recursive_mutex> hold(myLock);
      for (auto const& entry : list) statusFederates.push_back(entry.first);
    }
    add("save status " + std::to_string(list.size()));
  }
  // Appends to the same vector as the save answer, and nothing clears it. A federate named once in
  // each answer is counted twice by statusEntriesOf.
  void federationRestoreStatusResponse(rti1516::FederateHandleRestoreStatusPairVector const& list) override {
    {
      std::lock_guard<std::recursive_mutex> hold(myLock);
      for (auto const& entry : list) statusFederates.push_back(entry.first);
    }
    add("restore status " + std::to_string(list.size()));
  }
  // How many entries of the status answers so far name the federate.
  std::size_t statusEntriesOf(rti1516::FederateHandle const& federate) const {
    std::lock_guard<std::recursive_mutex> hold(myLock);
    return static_cast<std::size_t>(std::count(statusFederates.begin(), statusFederates.end(), federate));
  }

  void objectInstanceNameReservationSucceeded(std::wstring const& name) override { add("reserved " + narrow(name)); }
  // Keyed by instance name: a later discovery under the same name replaces the handle, and no
  // callback here removes an entry.
  void discoverObjectInstance(rti1516::ObjectInstanceHandle object, rti1516::ObjectClassHandle,
                              std::wstring const& name) override {
    std::lock_guard<std::recursive_mutex> hold(myLock);
    discovered[narrow(name)] = object;
  }
  // Each form of this callback is overridden, as one left to the base class would lose its updates
  // silently. An empty suffix means that the call carried no time.
  void reflectAttributeValues(rti1516::ObjectInstanceHandle, rti1516::AttributeHandleValueMap const& values,
                              rti1516::VariableLengthData const& tag, rti1516::OrderType,
                              rti1516::TransportationType) override {
    reflect(values, tag, "");
  }
  void reflectAttributeValues(rti1516::ObjectInstanceHandle, rti1516::AttributeHandleValueMap const& values,
                              rti1516::VariableLengthData const& tag, rti1516::OrderType, rti1516::TransportationType,
                              rti1516::RegionHandleSet const&) override {
    reflect(values, tag, "");
  }
  // The time is appended as it prints itself, for example " @3.0". The order types are dropped, so
  // the suffix shows that a time was given, not how the update was ordered.
  void reflectAttributeValues(rti1516::ObjectInstanceHandle, rti1516::AttributeHandleValueMap const& values,
                              rti1516::VariableLengthData const& tag, rti1516::OrderType, rti1516::TransportationType,
                              rti1516::LogicalTime const& time, rti1516::OrderType) override {
    reflect(values, tag, " @" + narrow(time.toString()));
  }
  void reflectAttributeValues(rti1516::ObjectInstanceHandle, rti1516::AttributeHandleValueMap const& values,
                              rti1516::VariableLengthData const& tag, rti1516::OrderType, rti1516::TransportationType,
                              rti1516::LogicalTime const& time, rti1516::OrderType,
                              rti1516::MessageRetractionHandle) override {
    reflect(values, tag, " @" + narrow(time.toString()));
  }
  void reflectAttributeValues(rti1516::ObjectInstanceHandle, rti1516::AttributeHandleValueMap const& values,
                              rti1516::VariableLengthData const& tag, rti1516::OrderType, rti1516::TransportationType,
                              rti1516::LogicalTime const& time, rti1516::OrderType,
                              rti1516::RegionHandleSet const&) override {
    reflect(values, tag, " @" + narrow(time.toString()));
  }
  void reflectAttributeValues(rti1516::ObjectInstanceHandle, rti1516::AttributeHandleValueMap const& values,
                              rti1516::VariableLengthData const& tag, rti1516::OrderType, rti1516::TransportationType,
                              rti1516::LogicalTime const& time, rti1516::OrderType, rti1516::MessageRetractionHandle,
                              rti1516::RegionHandleSet const&) override {
    reflect(values, tag, " @" + narrow(time.toString()));
  }
  // Interactions go into the same list as reflections, so a test can also check the order between
  // the two kinds.
  void receiveInteraction(rti1516::InteractionClassHandle, rti1516::ParameterHandleValueMap const& values,
                          rti1516::VariableLengthData const& tag, rti1516::OrderType, rti1516::TransportationType,
                          rti1516::LogicalTime const& time, rti1516::OrderType,
                          rti1516::RegionHandleSet const&) override {
    receive(values, tag, " @" + narrow(time.toString()));
  }
  void receiveInteraction(rti1516::InteractionClassHandle, rti1516::ParameterHandleValueMap const& values,
                          rti1516::VariableLengthData const& tag, rti1516::OrderType, rti1516::TransportationType,
                          rti1516::LogicalTime const& time, rti1516::OrderType, rti1516::MessageRetractionHandle,
                          rti1516::RegionHandleSet const&) override {
    receive(values, tag, " @" + narrow(time.toString()));
  }
  void receiveInteraction(rti1516::InteractionClassHandle, rti1516::ParameterHandleValueMap const& values,
                          rti1516::VariableLengthData const& tag, rti1516::OrderType,
                          rti1516::TransportationType) override {
    receive(values, tag, "");
  }
  void receiveInteraction(rti1516::InteractionClassHandle, rti1516::ParameterHandleValueMap const& values,
                          rti1516::VariableLengthData const& tag, rti1516::OrderType, rti1516::TransportationType,
                          rti1516::RegionHandleSet const&) override {
    receive(values, tag, "");
  }
  void receiveInteraction(rti1516::InteractionClassHandle, rti1516::ParameterHandleValueMap const& values,
                          rti1516::VariableLengthData const& tag, rti1516::OrderType, rti1516::TransportationType,
                          rti1516::LogicalTime const& time, rti1516::OrderType) override {
    receive(values, tag, " @" + narrow(time.toString()));
  }
  void receiveInteraction(rti1516::InteractionClassHandle, rti1516::ParameterHandleValueMap const& values,
                          rti1516::VariableLengthData const& tag, rti1516::OrderType, rti1516::TransportationType,
                          rti1516::LogicalTime const& time, rti1516::OrderType,
                          rti1516::MessageRetractionHandle) override {
    receive(values, tag, " @" + narrow(time.toString()));
  }

  // Records the number of attributes, not which ones: two attributes with tag "t" give "release? 2
  // t". Nothing is released here; that is left to the test.
  void requestAttributeOwnershipRelease(rti1516::ObjectInstanceHandle, rti1516::AttributeHandleSet const& set,
                                        rti1516::VariableLengthData const& tag) override {
    add("release? " + std::to_string(set.size()) + " " + bytes(tag));
  }
  void attributeOwnershipAcquisitionNotification(rti1516::ObjectInstanceHandle, rti1516::AttributeHandleSet const& set,
                                                 rti1516::VariableLengthData const&) override {
    add("acquired " + std::to_string(set.size()));
  }

  // The number is printed by the federation's time type, so a test must expect its spelling:
  // "regulating 0.0" for HLAfloat64Time.
  void timeRegulationEnabled(rti1516::LogicalTime const& time) override {
    add("regulating " + narrow(time.toString()));
  }
  void timeConstrainedEnabled(rti1516::LogicalTime const& time) override {
    add("constrained " + narrow(time.toString()));
  }
  void timeAdvanceGrant(rti1516::LogicalTime const& time) override { add("granted " + narrow(time.toString())); }

  // Matches whole lines over the entire history. To wait for a repeat, such as a second "saved", a
  // test needs count, as this is true from the first one on.
  bool has(std::string const& line) const {
    std::lock_guard<std::recursive_mutex> hold(myLock);
    for (auto const& l : lines)
      if (l == line) return true;
    return false;
  }

  std::size_t count(std::string const& line) const {
    std::lock_guard<std::recursive_mutex> hold(myLock);
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
  }

  // Copies taken under the lock: with callbacks on the receive thread (processing model 3) they arrive while
  // the test looks.
  std::vector<std::string> arrivalsNow() const {
    std::lock_guard<std::recursive_mutex> hold(myLock);
    return arrivals;
  }
  bool knows(std::string const& name) const {
    std::lock_guard<std::recursive_mutex> hold(myLock);
    return discovered.count(name) != 0;
  }
  // Looks up with find, so that asking for an unknown name adds no entry; the answer is then a
  // default-constructed handle, which is not valid.
  rti1516::ObjectInstanceHandle instance(std::string const& name) const {
    std::lock_guard<std::recursive_mutex> hold(myLock);
    auto const found = discovered.find(name);
    return found == discovered.end() ? rti1516::ObjectInstanceHandle() : found->second;
  }

  // Reading the public containers directly is sound only while no callback can run, as between
  // evokes when callbacks come from evoking. Otherwise the locking methods above are the way in.
  std::vector<std::string> lines;
  // Each reflection and interaction as "<tag>:" then "<handle>=<bytes>" per value, then the time.
  std::vector<std::string> arrivals;
  std::map<std::string, rti1516::ObjectInstanceHandle> discovered;
  // The federates named by the save and restore status answers, in order.
  std::vector<rti1516::FederateHandle> statusFederates;

 private:
  // Takes the lock itself, so handlers call it without holding one.
  void add(std::string const& line) {
    std::lock_guard<std::recursive_mutex> hold(myLock);
    lines.push_back(line);
  }
  // A template because attribute and parameter maps have different key types; it needs only a
  // handle with toString and a value.
  template <class Map>
  void note(Map const& values, rti1516::VariableLengthData const& tag, std::string const& time) {
    std::lock_guard<std::recursive_mutex> hold(myLock);
    std::string line = bytes(tag) + ":";
    // The map is walked in handle order, whatever order the sender listed the values in. No values
    // at all leave just the tag, the colon and the time.
    for (auto const& [handle, value] : values) line += " " + narrow(handle.toString()) + "=" + bytes(value);
    arrivals.push_back(line + time);
  }
  void reflect(rti1516::AttributeHandleValueMap const& values, rti1516::VariableLengthData const& tag,
               std::string const& time) {
    note(values, tag, time);
  }
  void receive(rti1516::ParameterHandleValueMap const& values, rti1516::VariableLengthData const& tag,
               std::string const& time) {
    note(values, tag, time);
  }
  // Mutable so that the const queries can lock it, and recursive so that a thread already holding
  // it may call another locking method.
  mutable std::recursive_mutex myLock;
};

}  // namespace fed1516
