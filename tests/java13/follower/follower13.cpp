// The follower of the HLA 1.3 Java federation tests written to the HLA 1.3 C++ API alone (RTI.hh, fedtime.hh),
// linked only to liblrc13 and the time library: the same steps and the same lines as the Java follower
// (qortest13/Federate13.java), so that a Java leader meets it as it meets a Java follower.
//
//   qortest_follower13 FEDFILE FEDERATION dorazad|nodorazad
#include <RTI.hh>
#include <fedtime.hh>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The length is passed on its own because the values hold zero bytes; a length of 0 gives an empty
// string.
std::string hex(char const* bytes, RTI::ULong length) {
  std::string out;
  char digits[3];
  for (RTI::ULong i = 0; i < length; ++i) {
    // Where char is signed, the cast keeps a high byte from being sign-extended: 0xfe would print
    // as fffffffe, be cut to the two digits that fit and come out as "ff".
    std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(bytes[i]));
    out += digits;
  }
  return out;
}
std::string hex(std::string const& bytes) { return hex(bytes.data(), static_cast<RTI::ULong>(bytes.size())); }
std::string text(char const* value) { return value ? value : ""; }
// One decimal is part of the text that run waits for, such as "cb timeAdvanceGrant 1.0"; another
// format would make those waits time out.
std::string timeText(RTI::FedTime const& time) {
  char out[64];
  std::snprintf(out, sizeof out, "%.1f", RTIfedTime(time).getTime());
  return out;
}

// Callbacks write one line each and, where run has to answer, set a flag; run watches the lines
// and flags and makes the calls to the RTI. The exception is the interaction tagged "quit", which
// is answered inside its callback.
class Follower : public NullFederateAmbassador {
 public:
  void line(std::string const& text) {
    lines.push_back(text);
    std::printf("%s\n", text.c_str());
    // Standard output to a pipe is buffered in blocks, so without the flush a reader waiting for a
    // line would not see it until much later.
    std::fflush(stdout);
  }
  // Matches a whole line anywhere in the history, so a callback that came before its wait began
  // still counts.
  bool has(std::string const& text) const {
    for (auto const& l : lines)
      if (l == text) return true;
    return false;
  }
  bool hasPrefix(std::string const& text) const {
    for (auto const& l : lines)
      if (l.compare(0, text.size(), text) == 0) return true;
    return false;
  }
  // A handle that was never recorded prints as "object" and its number instead of failing. Entries
  // stay after a removal, so the removal line can still give the name.
  std::string objectName(RTI::ObjectHandle object) const {
    auto found = objects.find(object);
    return found != objects.end() ? found->second : "object" + std::to_string(object);
  }
  std::string attributeName(RTI::AttributeHandle a) const {
    return a == speed ? "speed" : a == position ? "position" : "attribute" + std::to_string(a);
  }
  std::string names(RTI::AttributeHandleSet const& set) const {
    // Sorted by name, the text does not depend on the order of handles in the set: speed and
    // position give "[position,speed]", and an empty set gives "[]".
    std::vector<std::string> sorted;
    for (RTI::ULong i = 0; i < set.size(); ++i) sorted.push_back(attributeName(set.getHandle(i)));
    std::sort(sorted.begin(), sorted.end());
    std::string out = "[";
    for (std::size_t i = 0; i < sorted.size(); ++i) out += (i ? "," : "") + sorted[i];
    return out + "]";
  }
  // Serves both attribute and parameter sets. Each pair ends with a space, so callers append
  // "tag=" directly, and the pairs keep the order of the set: one speed value gives
  // "speed=0002feff4c6561646572 " with its trailing space.
  template <class Set>
  std::string values(Set const& set, std::function<std::string(RTI::Handle)> const& nameOf) const {
    std::string out;
    for (RTI::ULong i = 0; i < set.size(); ++i) {
      RTI::ULong length = 0;
      char* value = set.getValuePointer(i, length);
      out += nameOf(set.getHandle(i)) + "=" + hex(value, length) + " ";
    }
    return out;
  }
  std::string parameterName(RTI::Handle p) const { return p == target ? "target" : "parameter" + std::to_string(p); }

  void announceSynchronizationPoint(char const* label, char const* tag) override {
    line("cb announceSynchronizationPoint " + text(label) + " " + text(tag));
  }
  void federationSynchronized(char const* label) override { line("cb federationSynchronized " + text(label)); }
  void synchronizationPointRegistrationSucceeded(char const* label) override {
    line("cb synchronizationPointRegistrationSucceeded " + text(label));
  }
  void initiateFederateSave(char const* label) override {
    line("cb initiateFederateSave " + text(label));
    // Only noted here; run answers with federateSaveBegun and federateSaveComplete once its wait
    // sees the flag.
    saveAsked = true;
  }
  void federationSaved() override { line("cb federationSaved"); }
  void federationRestoreBegun() override { line("cb federationRestoreBegun"); }
  void initiateFederateRestore(char const* label, RTI::FederateHandle federate) override {
    line("cb initiateFederateRestore " + text(label) + " " + (federate == handle ? "self" : "other"));
    restoreAsked = true;
  }
  void federationRestored() override { line("cb federationRestored"); }
  void startRegistrationForObjectClass(RTI::ObjectClassHandle cls) override {
    line("cb startRegistrationForObjectClass " + std::string(cls == vehicle ? "Vehicle" : "class"));
  }
  void turnInteractionsOn(RTI::InteractionClassHandle cls) override {
    line("cb turnInteractionsOn " + std::string(cls == fire ? "Fire" : "interaction"));
  }
  void discoverObjectInstance(RTI::ObjectHandle object, RTI::ObjectClassHandle cls, char const* name) override {
    // Recorded at discovery because later callbacks carry only the handle, and their lines are
    // compared by object name.
    objects[object] = text(name);
    line("cb discoverObjectInstance " + text(name) + " " + (cls == vehicle ? "Vehicle" : "class"));
  }
  void reflectAttributeValues(RTI::ObjectHandle object, RTI::AttributeHandleValuePairSet const& set,
                              char const* tag) override {
    line("cb reflectAttributeValues " + objectName(object) + " " +
         values(set, [this](RTI::Handle h) { return attributeName(h); }) + "tag=" + text(tag));
  }
  void reflectAttributeValues(RTI::ObjectHandle object, RTI::AttributeHandleValuePairSet const& set,
                              RTI::FedTime const& time, char const* tag, RTI::EventRetractionHandle) override {
    // The time and the last word set this line apart from that of the untimed overload, which ends
    // at the tag.
    line("cb reflectAttributeValues " + objectName(object) + " " +
         values(set, [this](RTI::Handle h) { return attributeName(h); }) + "tag=" + text(tag) + " @" + timeText(time) +
         " retractable");
  }
  void receiveInteraction(RTI::InteractionClassHandle cls, RTI::ParameterHandleValuePairSet const& set,
                          char const* tag) override {
    line("cb receiveInteraction " + std::string(cls == fire ? "Fire" : "interaction") + " " +
         values(set, [this](RTI::Handle h) { return parameterName(h); }) + "tag=" + text(tag));
    if (text(tag) == "quit") {
      // Resigns inside the callback.
      rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
      line("resigned in callback");
      // Set last, so that run's final wait ends only once the resignation has returned and its
      // line is written.
      quit = true;
    }
  }
  void receiveInteraction(RTI::InteractionClassHandle cls, RTI::ParameterHandleValuePairSet const& set,
                          RTI::FedTime const& time, char const* tag, RTI::EventRetractionHandle) override {
    line("cb receiveInteraction " + std::string(cls == fire ? "Fire" : "interaction") + " " +
         values(set, [this](RTI::Handle h) { return parameterName(h); }) + "tag=" + text(tag) + " @" + timeText(time));
  }
  void removeObjectInstance(RTI::ObjectHandle object, char const* tag) override {
    line("cb removeObjectInstance " + objectName(object) + " tag=" + text(tag));
  }
  void removeObjectInstance(RTI::ObjectHandle object, RTI::FedTime const& time, char const* tag,
                            RTI::EventRetractionHandle) override {
    line("cb removeObjectInstance " + objectName(object) + " tag=" + text(tag) + " @" + timeText(time));
  }
  void provideAttributeValueUpdate(RTI::ObjectHandle object, RTI::AttributeHandleSet const& set) override {
    line("cb provideAttributeValueUpdate " + objectName(object) + " " + names(set));
  }
  void requestAttributeOwnershipRelease(RTI::ObjectHandle object, RTI::AttributeHandleSet const& set,
                                        char const* tag) override {
    line("cb requestAttributeOwnershipRelease " + objectName(object) + " " + names(set) + " tag=" + text(tag));
    releaseAsked = true;
    // Kept for run, which passes it to attributeOwnershipReleaseResponse.
    releaseObject = object;
  }
  void timeRegulationEnabled(RTI::FedTime const& time) override { line("cb timeRegulationEnabled " + timeText(time)); }
  void timeConstrainedEnabled(RTI::FedTime const& time) override {
    line("cb timeConstrainedEnabled " + timeText(time));
  }
  void timeAdvanceGrant(RTI::FedTime const& time) override { line("cb timeAdvanceGrant " + timeText(time)); }

  // Both the printed record and what the waits search. It is never cleared, so a line awaited
  // twice is found at once the second time.
  std::vector<std::string> lines;
  std::map<RTI::ObjectHandle, std::string> objects;
  // Not owned: it points at the ambassador that run holds, and is set before the join so that
  // receiveInteraction can resign through it.
  RTI::RTIambassador* rti = nullptr;
  RTI::FederateHandle handle = 0;
  // This and the handles below stay 0 until run looks them up after the join; the callbacks
  // compare against them to choose the names they print.
  RTI::ObjectClassHandle vehicle = 0;
  RTI::AttributeHandle speed = 0, position = 0;
  RTI::InteractionClassHandle fire = 0;
  RTI::ParameterHandle target = 0;
  // Each flag goes from false to true once and is never reset, so a second save or restore in the
  // same run could not be waited for with them.
  bool saveAsked = false, restoreAsked = false, releaseAsked = false, quit = false;
  RTI::ObjectHandle releaseObject = 0;
};

// Lives for the whole process, so it outlasts the ambassador in run that was given its address,
// and main can still write the last line through it.
Follower theFollower;

// Tests the condition before ticking, so one already met returns at once. Otherwise it ticks in
// short slices until 30 seconds have passed, then throws, which main turns into a FAILED line and
// exit status 1.
void expect(RTI::RTIambassador& rti, std::function<bool()> const& done, std::string const& what) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) throw std::runtime_error("timed out waiting for " + what);
    rti.tick(0.01, 0.05);
  }
}

// Without the dorazad there are no synchronization points: the order of the exchange keeps the steps apart.
bool theDorazad = false;

void point(RTI::RTIambassador& rti, char const* label, char const* tag) {
  if (theDorazad) rti.registerFederationSynchronizationPoint(label, tag);
}

// Waits for the announcement, since a point may not be achieved before it is announced, then for
// the whole federation to reach it. The space after the label keeps one label from matching a
// longer one. Use each label once per run: the old lines would satisfy a second barrier at once.
void barrier(RTI::RTIambassador& rti, std::string const& label) {
  if (!theDorazad) return;
  expect(rti, [&] { return theFollower.hasPrefix("cb announceSynchronizationPoint " + label + " "); }, label);
  rti.synchronizationPointAchieved(label.c_str());
  expect(rti, [&] { return theFollower.has("cb federationSynchronized " + label); }, "synchronized " + label);
}

// The factory hands over a set that the caller must delete, hence the unique_ptr. A temporary used
// as *set(...) in a call lives until that call returns.
std::unique_ptr<RTI::AttributeHandleSet> set(std::vector<RTI::AttributeHandle> const& handles) {
  std::unique_ptr<RTI::AttributeHandleSet> s(RTI::AttributeHandleSetFactory::create(handles.size()));
  for (auto h : handles) s->add(h);
  return s;
}

std::unique_ptr<RTI::AttributeHandleValuePairSet> attributes(RTI::AttributeHandle h, std::string const& value) {
  std::unique_ptr<RTI::AttributeHandleValuePairSet> s(RTI::AttributeSetFactory::create(1));
  // Data and size are passed together so that zero bytes inside the value are sent too.
  s->add(h, value.data(), static_cast<RTI::ULong>(value.size()));
  return s;
}

std::unique_ptr<RTI::ParameterHandleValuePairSet> parameters(RTI::ParameterHandle h, std::string const& value) {
  std::unique_ptr<RTI::ParameterHandleValuePairSet> s(RTI::ParameterSetFactory::create(1));
  s->add(h, value.data(), static_cast<RTI::ULong>(value.size()));
  return s;
}

void run(char const* fed, char const* federation, bool dorazad) {
  theDorazad = dorazad;
  Follower& f = theFollower;
  std::unique_ptr<RTI::RTIambassador> owned;
  // Only RTIinternalError is retried, without a pause: attempts 0 to 39 swallow it and attempt 40
  // rethrows, so the constructor runs at most 41 times. Any other exception leaves at once.
  for (int attempt = 0;; ++attempt) {
    try {
      owned = std::make_unique<RTI::RTIambassador>();
      break;
    } catch (RTI::RTIinternalError const&) {
      if (attempt >= 40) throw;
    }
  }
  RTI::RTIambassador& rti = *owned;
  f.rti = &rti;
  try {
    // Either federate may come first; finding the federation already there is as good as creating
    // it.
    rti.createFederationExecution(federation, fed);
  } catch (RTI::FederationExecutionAlreadyExists const&) {
  }
  f.handle = rti.joinFederationExecution("Follower", federation, &f);
  f.line("joined Follower");
  // Handles can be asked for only by a joined federate, and they are needed before the
  // subscriptions below bring callbacks that compare with them.
  f.vehicle = rti.getObjectClassHandle("Vehicle");
  f.speed = rti.getAttributeHandle("speed", f.vehicle);
  f.position = rti.getAttributeHandle("position", f.vehicle);
  f.fire = rti.getInteractionClassHandle("Fire");
  f.target = rti.getParameterHandle("target", f.fire);
  rti.publishObjectClass(f.vehicle, *set({f.speed, f.position}));
  rti.subscribeObjectClassAttributes(f.vehicle, *set({f.speed, f.position}));
  rti.publishInteractionClass(f.fire);
  rti.subscribeInteractionClass(f.fire);
  // Publishing and subscribing come before this point, so that with synchronization points no side
  // sends its first update before the other has subscribed.
  point(rti, "ready", "from-follower");
  barrier(rti, "ready");

  std::string const name = "Follower", other = "Leader";
  // The lengths are explicit because the bytes include zeros: without the 4, the first string
  // would end at its leading zero and be empty.
  std::string const speedValue("\x00\x02\xfe\xff", 4), shotValue("\xff\x00", 2);
  RTI::ObjectHandle const car = rti.registerObjectInstance(f.vehicle, (name + "Car").c_str());
  // A federate does not discover its own object, so the name is entered by hand. Without it the
  // update request would print "object" and a number, and the wait for "FollowerCar " would time
  // out.
  f.objects[car] = name + "Car";
  rti.updateAttributeValues(car, *attributes(f.speed, speedValue + name), "speed");
  rti.sendInteraction(f.fire, *parameters(f.target, shotValue + name), "shot");
  expect(rti, [&] { return f.has("cb reflectAttributeValues " + other + "Car speed=" + hex(speedValue + other) + " tag=speed"); },
         "the other's update");
  expect(rti, [&] { return f.has("cb receiveInteraction Fire target=" + hex(shotValue + other) + " tag=shot"); },
         "the other's shot");
  point(rti, "exchanged", "x");
  barrier(rti, "exchanged");

  expect(rti, [&] { return f.hasPrefix("cb provideAttributeValueUpdate FollowerCar "); }, "the update request");
  expect(rti, [&] { return f.releaseAsked; }, "the release request");
  // The call returns a set of the attributes really given up, which the caller must delete. Only
  // speed goes; position stays with this federate, which updates it later at time 1.0.
  std::unique_ptr<RTI::AttributeHandleSet> released(rti.attributeOwnershipReleaseResponse(f.releaseObject, *set({f.speed})));
  f.line("released " + f.names(*released));
  point(rti, "owned", "o");
  barrier(rti, "owned");
  if (dorazad) {
    expect(rti, [&] { return f.saveAsked; }, "the save");
    rti.federateSaveBegun();
    rti.federateSaveComplete();
    // The RTI refuses most services while a save or restore is under way, so each must be reported
    // finished before the next step.
    expect(rti, [&] { return f.has("cb federationSaved"); }, "the saved federation");
    expect(rti, [&] { return f.restoreAsked; }, "the restore");
    rti.federateRestoreComplete();
    expect(rti, [&] { return f.has("cb federationRestored"); }, "the restored federation");
    rti.registerFederationSynchronizationPoint("restored", "s");
    barrier(rti, "restored");
  }
  if (dorazad) {
    // The length 8 counts ff, 00 and the six letters of "region"; the escape ends before the r
    // because r is no hexadecimal digit.
    expect(rti, [&] { return f.hasPrefix("cb receiveInteraction Fire target=" + hex(std::string("\xff\x00region", 8)) + " tag=ddm"); },
           "the leader's shot with its region");
    // This federate does not register "ddm", so the announcement must come from the other side.
    barrier(rti, "ddm");
    // At time 0.0 with a lookahead of 1.0, the earliest time stamp this federate may send is 1.0.
    rti.enableTimeRegulation(RTIfedTime(0.0), RTIfedTime(1.0));
    expect(rti, [&] { return f.hasPrefix("cb timeRegulationEnabled "); }, "regulation");
    // Everyone regulates before anyone becomes constrained and advances; otherwise a grant could
    // come without waiting for the messages of a federate not yet regulating.
    rti.registerFederationSynchronizationPoint("regulating", "r");
    barrier(rti, "regulating");
    rti.enableTimeConstrained();
    expect(rti, [&] { return f.hasPrefix("cb timeConstrainedEnabled "); }, "constraint");
    rti.registerFederationSynchronizationPoint("timed", "t");
    barrier(rti, "timed");
    // Asks for time stamp order on this car's position, whatever order the FED file gives, so that
    // the update is delivered in time order ahead of the grant.
    rti.changeAttributeOrderType(car, *set({f.position}), rti.getOrderingHandle("timestamp"));
    rti.updateAttributeValues(car, *attributes(f.position, "at1" + name), RTIfedTime(1.0), "timed");
    f.line("update retraction true");
    rti.sendInteraction(f.fire, *parameters(f.target, "t1" + name), RTIfedTime(1.0), "timed");
    // The sends at 1.0 must come before this request: once advancing to 1.0 with a lookahead of
    // 1.0, the earliest stamp allowed is 2.0, which is the one the deletion below uses.
    rti.timeAdvanceRequest(RTIfedTime(1.0));
    expect(rti, [&] { return f.has("cb timeAdvanceGrant 1.0"); }, "the grant of 1");
    RTIfedTime now, lookahead;
    rti.queryFederateTime(now);
    rti.queryLookahead(lookahead);
    f.line("federate time " + timeText(now) + " lookahead " + timeText(lookahead));
    rti.deleteObjectInstance(car, RTIfedTime(2.0), "bye");
    rti.timeAdvanceRequest(RTIfedTime(2.0));
    expect(rti, [&] { return f.has("cb timeAdvanceGrant 2.0"); }, "the grant of 2");
    // Checked without a wait, because a message stamped 2.0 must arrive before the grant of 2.0.
    // The run goes on and may still exit with 0; the word FAILED in the output is what makes the
    // test fail.
    if (!f.has("cb removeObjectInstance " + other + "Car tag=bye @2.0")) f.line("FAILED the other's car not removed at 2");
    rti.disableTimeConstrained();
    rti.disableTimeRegulation();
    rti.registerFederationSynchronizationPoint("untimed", "u");
    barrier(rti, "untimed");
  }
  // The callback for "quit" has already resigned when this wait ends, so no service that needs a
  // joined federate may follow; the ambassador is destroyed on return.
  expect(rti, [&] { return f.quit; }, "the leader's last shot");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s FEDFILE FEDERATION dorazad|nodorazad\n", argv[0]);
    return 2;
  }
  try {
    // Any word other than "dorazad" selects the run without synchronization points, save, regions
    // and time.
    run(argv[1], argv[2], std::strcmp(argv[3], "dorazad") == 0);
    theFollower.line("end Follower");
    return 0;
  } catch (RTI::Exception const& e) {
    // Name and reason may be null, and adding a null pointer to a std::string is undefined, so
    // each falls back to an empty text.
    theFollower.line(std::string("FAILED ") + (e._name ? e._name : "") + ": " + (e._reason ? e._reason : ""));
  } catch (std::exception const& e) {
    theFollower.line(std::string("FAILED ") + e.what());
  }
  return 1;
}
