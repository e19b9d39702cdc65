// A federate of the multi-site federation, written only to the IEEE 1516-2010 API: every federate registers one
// reliable, time-stamped track and one best-effort, receive-ordered track, and all advance in lock-step. Each step a
// federate updates its reliable track U times (time stamps inside the step's lookahead window) and its best-effort
// track B times (with the wall-clock time of sending), then asks for the step's time. What it received is checked as
// it comes: reliable updates of each sender in order and before the grant that allows them; of a flood's reliable
// updates, the gaps in the sender's serials up to the last one received. The last line is for
// scripts: "FIGURES name=value ...", with the reliable updates received from each sender ("from=index:count,...").

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "exampleSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Wall-clock seconds: the federates run on one machine, so a stamp taken by the sender compares with the receiver's.
double wallSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Settings {
  example::CommonSettings common;
  long federates = 4;
  long index = 0;
  long site = 0;
  long steps = 50;
  long updates = 4;  // reliable, time-stamped updates per step
  long fast = 4;     // best-effort updates per step
  long pauseMs = 0;  // least wall-clock time of one step
  long burst = 0;    // reliable updates sent at once in step burstAt, beyond the step's own
  long burstAt = 1;
  long burstBytes = 0;    // the size of the tag each update of the burst carries
  long flooders = 0;      // the last federates flood instead of stepping
  long floodBurst = 200;  // updates of each kind a flooder sends between two evokes
  long floodBytes = 200;  // the tag size of each flooded update (at most 255 without a time stamp)

  long rejoin = 0;         // 1: a federate the RTI removed connects and joins again
  long floodUnwanted = 0;  // the flood goes to classes no stepping federate subscribes to

  bool floods(long federate) const { return federate >= federates - flooders; }
  // The tracks this federate discovers: every other federate's two, but no flooder's when nobody takes its flood.
  size_t tracksToMeet() const {
    long const unseen = floodUnwanted ? flooders - (floods(index) ? 1 : 0) : 0;
    return static_cast<size_t>(2 * (federates - 1 - unseen));
  }
};

struct Handles {
  rti1516e::ObjectClassHandle reliable, fast, floodReliable, floodFast;
  rti1516e::AttributeHandle reliableSerial, reliableStamp, fastSerial, fastStamp;
  rti1516e::AttributeHandle floodReliableSerial, floodReliableStamp, floodFastSerial, floodFastStamp;
  rti1516e::InteractionClassHandle ready, go;
  rti1516e::ParameterHandle readyFederate;

  void find(rti1516e::RTIambassador& rti) {
    reliable = rti.getObjectClassHandle(L"HLAobjectRoot.ReliableTrack");
    reliableSerial = rti.getAttributeHandle(reliable, L"serial");
    reliableStamp = rti.getAttributeHandle(reliable, L"stamp");
    fast = rti.getObjectClassHandle(L"HLAobjectRoot.FastTrack");
    fastSerial = rti.getAttributeHandle(fast, L"serial");
    fastStamp = rti.getAttributeHandle(fast, L"stamp");
    floodReliable = rti.getObjectClassHandle(L"HLAobjectRoot.FloodReliable");
    floodFast = rti.getObjectClassHandle(L"HLAobjectRoot.FloodFast");
    floodReliableSerial = rti.getAttributeHandle(floodReliable, L"serial");
    floodReliableStamp = rti.getAttributeHandle(floodReliable, L"stamp");
    floodFastSerial = rti.getAttributeHandle(floodFast, L"serial");
    floodFastStamp = rti.getAttributeHandle(floodFast, L"stamp");
    ready = rti.getInteractionClassHandle(L"HLAinteractionRoot.Ready");
    readyFederate = rti.getParameterHandle(ready, L"federate");
    go = rti.getInteractionClassHandle(L"HLAinteractionRoot.Go");
  }
};

// The sender of a track, from its name "r-INDEX-SITE" or "b-INDEX-SITE".
struct Sender {
  int index = -1;
  int site = -1;
  bool reliable = false;
};

Sender senderOf(std::wstring const& name) {
  Sender s;
  int index = -1, site = -1;
  std::string const text = example::narrow(name);
  if (text.size() > 2 && std::sscanf(text.c_str() + 2, "%d-%d", &index, &site) == 2 &&
      (text[0] == 'r' || text[0] == 'b')) {
    s.index = index;
    s.site = site;
    s.reliable = text[0] == 'r';
  }
  return s;
}

class Federate : public rti1516e::NullFederateAmbassador {
 public:
  Federate(Handles const& handles, Settings const& settings) : myHandles(handles), mySettings(settings) {}

  void timeRegulationEnabled(rti1516e::LogicalTime const&) override { regulating = true; }
  void timeConstrainedEnabled(rti1516e::LogicalTime const& time) override {
    constrained = true;
    granted = dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
  }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    granted = dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
    advancing = false;
  }
  void objectInstanceNameReservationSucceeded(std::wstring const&) override { ++reserved; }
  void objectInstanceNameReservationFailed(std::wstring const& name) override {
    example::say("federate", "the name %s was not reserved", example::narrow(name).c_str());
  }
  void connectionLost(std::wstring const& fault) override {
    lost = true;
    told = example::narrow(fault);
    toldAt = wallSeconds();
    example::say("federate", "CONNECTION LOST: %s", told.c_str());
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle,
                              std::wstring const& name) override {
    Sender const s = senderOf(name);
    if (s.index >= 0) senders[object] = s;
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle klass,
                              std::wstring const& name, rti1516e::FederateHandle) override {
    discoverObjectInstance(object, klass, name);
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const&,
                            rti1516e::OrderType, rti1516e::SupplementalRemoveInfo) override {
    auto const s = senders.find(object);
    if (s != senders.end()) removed.insert(s->second.index);
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const& tag,
                            rti1516e::OrderType order, rti1516e::LogicalTime const&, rti1516e::OrderType,
                            rti1516e::SupplementalRemoveInfo info) override {
    removeObjectInstance(object, tag, order, info);
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const& tag,
                            rti1516e::OrderType order, rti1516e::LogicalTime const&, rti1516e::OrderType,
                            rti1516e::MessageRetractionHandle, rti1516e::SupplementalRemoveInfo info) override {
    removeObjectInstance(object, tag, order, info);
  }

  void reflectAttributeValues(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    reflect(object, values, nullptr);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::LogicalTime const& time, rti1516e::OrderType,
                              rti1516e::SupplementalReflectInfo) override {
    reflect(object, values, &time);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::LogicalTime const& time, rti1516e::OrderType, rti1516e::MessageRetractionHandle,
                              rti1516e::SupplementalReflectInfo) override {
    reflect(object, values, &time);
  }

  void receiveInteraction(rti1516e::InteractionClassHandle theClass, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    if (theClass == myHandles.go) {
      go = true;
    } else if (theClass == myHandles.ready) {
      auto const v = values.find(myHandles.readyFederate);
      int n = -1;
      if (v != values.end() && example::decodeInteger(v->second, n)) ready.insert(n);
    }
  }

  bool regulating = false, constrained = false, advancing = false, go = false, lost = false;
  int reserved = 0;
  double granted = 0;
  std::string told;               // what the RTI said when it cut this federate off
  double toldAt = 0;              // and the wall-clock time it said it
  std::vector<double> grantWall;  // wall-clock time of each grant
  std::set<int> ready;
  std::map<rti1516e::ObjectInstanceHandle, Sender> senders;
  std::set<int> removed;
  std::map<int, long> reliableFrom;  // sender index: reliable updates received, in order
  std::map<int, int> lastSerial;
  long outOfOrder = 0;      // a reliable update whose serial was not the sender's next
  long beforeGrant = 0;     // a time-stamped update delivered at or below the time already granted
  long unordered = 0;       // a time-stamped update with a time below the one delivered before it
  long receiveOrdered = 0;  // a reliable update that came without its time stamp
  long fastReceived = 0;
  long floodReliable = 0, floodFast = 0;  // updates received from flooders (in order too)
  // Of the flood's reliable updates: the serials up to the highest received (what had reached this federate when
  // it stopped counting; the rest was still on its way), the gaps in them and the serials the gaps skipped.
  long floodReached = 0, floodGaps = 0, floodMissing = 0;
  std::vector<double> crossSiteMs, sameSiteMs, oneLinkMs;  // best-effort latencies

 private:
  void reflect(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
               rti1516e::LogicalTime const* time) {
    double const now = wallSeconds();
    auto const s = senders.find(object);
    if (s == senders.end()) return;
    int serial = -1;
    double stamp = 0;
    bool const flood = mySettings.floods(s->second.index);
    if (s->second.reliable) {
      auto const v = values.find(myHandles.reliableSerial);
      if (v == values.end() || !example::decodeInteger(v->second, serial)) return;
      if (flood) {
        ++floodReliable;
      } else if (time == nullptr) {
        ++receiveOrdered;
      } else {
        double const t = dynamic_cast<rti1516e::HLAfloat64Time const&>(*time).getTime();
        if (t <= granted) ++beforeGrant;
        if (t < lastTime) ++unordered;
        lastTime = t;
      }
      auto last = lastSerial.find(s->second.index);
      int const expected = last == lastSerial.end() ? 0 : last->second + 1;
      if (serial != expected && flood) {
        ++floodGaps;
        if (serial > expected) floodMissing += serial - expected;
      } else if (serial != expected) {
        ++outOfOrder;
      }
      lastSerial[s->second.index] = serial;
      if (flood) floodReached = std::max(floodReached, static_cast<long>(serial) + 1);
      if (!flood) ++reliableFrom[s->second.index];
      return;
    }
    auto const v = values.find(myHandles.fastStamp);
    if (v == values.end() || !example::decodeFloat(v->second, stamp)) return;
    if (flood) {
      ++floodFast;
      return;
    }
    ++fastReceived;
    double const ms = (now - stamp) * 1e3;
    if (s->second.site == mySettings.site) {
      sameSiteMs.push_back(ms);
    } else {
      crossSiteMs.push_back(ms);
      // The sites are a star around site 0: one link between site 0 and another, two between two others.
      if (s->second.site == 0 || mySettings.site == 0) oneLinkMs.push_back(ms);
    }
  }

  Handles const& myHandles;
  Settings const& mySettings;
  double lastTime = 0;
};

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  size_t const at = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

// Until every federate has discovered the tracks of all others: they announce it, federate 0 answers with Go.
bool meet(rti1516e::RTIambassador& rti, Handles const& h, Federate& federate, Settings const& settings) {
  auto const deadline = Clock::now() + std::chrono::duration<double>(settings.common.timeout);
  size_t const tracks = settings.tracksToMeet();
  while (federate.senders.size() < tracks) {
    if (Clock::now() > deadline) return false;
    rti.evokeMultipleCallbacks(0.01, 0.05);
  }
  if (settings.index == 0) {
    while (static_cast<long>(federate.ready.size()) < settings.federates - 1) {
      if (Clock::now() > deadline) return false;
      rti.evokeMultipleCallbacks(0.01, 0.05);
    }
    // Sent more than once: one that arrives while a federate is between its calls is not missed.
    for (int i = 0; i < 3; ++i) {
      rti.sendInteraction(h.go, {}, rti1516e::VariableLengthData());
      rti.evokeMultipleCallbacks(0.02, 0.05);
    }
    return true;
  }
  while (!federate.go) {
    if (Clock::now() > deadline) return false;
    rti.sendInteraction(h.ready, {{h.readyFederate, example::encodeInteger(static_cast<int>(settings.index))}},
                        rti1516e::VariableLengthData());
    rti.evokeMultipleCallbacks(0.1, 0.2);
  }
  return true;
}

// A flooder takes no part in time: once the others step, it sends bursts of reliable and best-effort updates (in
// receive order, each with a tag of floodBytes) as fast as the RTI takes them, evoking between bursts, until every
// stepping federate has left or the time-out has passed.
bool flood(rti1516e::RTIambassador& rti, Handles const& h, Federate& federate, Settings const& settings,
           rti1516e::ObjectInstanceHandle reliable, rti1516e::ObjectInstanceHandle fast) {
  if (!meet(rti, h, federate, settings)) {
    example::say("federate", "the other federates did not all come in time");
    return false;
  }
  example::say("federate", "FLOODING");
  bool const unwanted = settings.floodUnwanted != 0;
  auto const reliableSerial = unwanted ? h.floodReliableSerial : h.reliableSerial;
  auto const reliableStamp = unwanted ? h.floodReliableStamp : h.reliableStamp;
  auto const fastSerialAttribute = unwanted ? h.floodFastSerial : h.fastSerial;
  auto const fastStampAttribute = unwanted ? h.floodFastStamp : h.fastStamp;
  std::vector<char> const tag(static_cast<size_t>(settings.floodBytes), 'f');
  rti1516e::VariableLengthData const tagData(tag.data(), tag.size());
  int serial = 0, fastSerial = 0;
  Clock::time_point const begin = Clock::now();
  size_t const stepping = static_cast<size_t>(settings.federates - settings.flooders);
  while (federate.removed.size() < stepping && secondsSince(begin) < settings.common.timeout) {
    for (long k = 0; k < settings.floodBurst; ++k) {
      rti.updateAttributeValues(
          reliable,
          {{reliableSerial, example::encodeInteger(serial++)}, {reliableStamp, example::encodeFloat(wallSeconds())}},
          tagData);
      rti.updateAttributeValues(fast,
                                {{fastSerialAttribute, example::encodeInteger(fastSerial++)},
                                 {fastStampAttribute, example::encodeFloat(wallSeconds())}},
                                tagData);
    }
    rti.evokeMultipleCallbacks(0.0, 0.001);
  }
  double const seconds = secondsSince(begin);
  std::printf("FIGURES index=%ld site=%ld flooder=1 seconds=%.3f flood_reliable_sent=%d flood_fast_sent=%d\n",
              settings.index, settings.site, seconds, serial, fastSerial);
  std::fflush(stdout);
  return true;
}

// A federate the RTI removed is connected but no member: it disconnects, connects and joins the federation again.
bool rejoin(rti1516e::RTIambassador& rti, Federate& federate, Settings const& settings) {
  try {
    rti.disconnect();
  } catch (rti1516e::Exception const& e) {
    example::say("federate", "disconnect after the removal: %s", example::narrow(e.what()).c_str());
  }
  std::wstring const local =
      settings.common.rid.empty() ? std::wstring() : L"RTI_RID_FILE " + example::widen(settings.common.rid);
  try {
    rti.connect(federate, rti1516e::HLA_EVOKED, local);
    rti.joinFederationExecution(example::widen("site-federate-" + std::to_string(settings.index) + "-again"),
                                L"SiteFederate", example::widen(settings.common.federation));
  } catch (rti1516e::Exception const& e) {
    example::say("federate", "REJOIN FAILED: %s", example::narrow(e.what()).c_str());
    return false;
  }
  example::say("federate", "REJOINED");
  return true;
}

bool run(rti1516e::RTIambassador& rti, Handles& h, Federate& federate, Settings const& settings) {
  h.find(rti);
  rti.publishObjectClassAttributes(h.reliable, {h.reliableSerial, h.reliableStamp});
  rti.publishObjectClassAttributes(h.fast, {h.fastSerial, h.fastStamp});
  rti.subscribeObjectClassAttributes(h.reliable, {h.reliableSerial, h.reliableStamp});
  rti.subscribeObjectClassAttributes(h.fast, {h.fastSerial, h.fastStamp});
  rti.publishInteractionClass(h.ready);
  rti.subscribeInteractionClass(h.ready);
  rti.publishInteractionClass(h.go);
  rti.subscribeInteractionClass(h.go);
  std::string const tail = std::to_string(settings.index) + "-" + std::to_string(settings.site);
  // The names tell the receivers who sent an update and from which site.
  rti.reserveObjectInstanceName(example::widen("r-" + tail));
  rti.reserveObjectInstanceName(example::widen("b-" + tail));
  if (!example::evokeUntil(rti, settings.common.timeout, [&] { return federate.reserved == 2; })) return false;
  // A flood nobody takes goes to classes of its own.
  bool const unwanted = settings.floods(settings.index) && settings.floodUnwanted != 0;
  if (unwanted) {
    rti.publishObjectClassAttributes(h.floodReliable, {h.floodReliableSerial, h.floodReliableStamp});
    rti.publishObjectClassAttributes(h.floodFast, {h.floodFastSerial, h.floodFastStamp});
  }
  auto const reliable =
      rti.registerObjectInstance(unwanted ? h.floodReliable : h.reliable, example::widen("r-" + tail));
  auto const fast = rti.registerObjectInstance(unwanted ? h.floodFast : h.fast, example::widen("b-" + tail));

  if (settings.floods(settings.index)) return flood(rti, h, federate, settings, reliable, fast);
  rti.enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
  if (!example::evokeUntil(rti, settings.common.timeout, [&] { return federate.regulating; })) return false;
  rti.enableTimeConstrained();
  if (!example::evokeUntil(rti, settings.common.timeout, [&] { return federate.constrained; })) return false;
  rti.enableAsynchronousDelivery();
  if (!meet(rti, h, federate, settings)) {
    example::say("federate", "the other federates did not all come in time");
    return false;
  }
  example::say("federate", "STEPPING");

  int serial = 0, fastSerial = 0;
  long grants = 0;
  long stalledAt = 0;
  Clock::time_point const begin = Clock::now();
  // One step past the last carries no updates: its grant delivers every update of the last step. A federate the
  // RTI removes (its site cut off for longer than the federation waits) is told by an exception or the
  // connection-lost callback; it reports what it had received until then.
  try {
    for (long step = 1; step <= settings.steps + 1 && stalledAt == 0; ++step) {
      Clock::time_point const stepBegin = Clock::now();
      double const base = static_cast<double>(step);
      if (step <= settings.steps) {
        for (long k = 0; k < settings.updates; ++k) {
          double const at = base + 0.5 * static_cast<double>(k) / static_cast<double>(settings.updates);
          rti.updateAttributeValues(reliable,
                                    {{h.reliableSerial, example::encodeInteger(serial++)},
                                     {h.reliableStamp, example::encodeFloat(wallSeconds())}},
                                    rti1516e::VariableLengthData(), rti1516e::HLAfloat64Time(at));
        }
        std::vector<char> const burstTag(static_cast<size_t>(step == settings.burstAt ? settings.burstBytes : 0), 'b');
        for (long k = 0; step == settings.burstAt && k < settings.burst; ++k)
          rti.updateAttributeValues(reliable,
                                    {{h.reliableSerial, example::encodeInteger(serial++)},
                                     {h.reliableStamp, example::encodeFloat(wallSeconds())}},
                                    rti1516e::VariableLengthData(burstTag.data(), burstTag.size()),
                                    rti1516e::HLAfloat64Time(base + 0.75));
        for (long k = 0; k < settings.fast; ++k)
          rti.updateAttributeValues(fast,
                                    {{h.fastSerial, example::encodeInteger(fastSerial++)},
                                     {h.fastStamp, example::encodeFloat(wallSeconds())}},
                                    rti1516e::VariableLengthData());
      }
      federate.advancing = true;
      rti.timeAdvanceRequest(rti1516e::HLAfloat64Time(base));
      auto const deadline = Clock::now() + std::chrono::duration<double>(settings.common.timeout);
      // Asleep until a callback comes, as the lock-step federates wait: the sites' hosts share this machine's
      // processors, and federates polling them in a loop would take them from the processes they wait for.
      while (federate.advancing && !federate.lost && Clock::now() < deadline) rti.evokeCallback(0.05);
      if (federate.advancing) {
        stalledAt = step;
        break;
      }
      ++grants;
      federate.grantWall.push_back(wallSeconds());
      if (federate.granted != base)
        example::say("federate", "granted %.3f for a request of %.3f", federate.granted, base);
      auto const pause = std::chrono::milliseconds(settings.pauseMs) - (Clock::now() - stepBegin);
      if (pause.count() > 0)
        example::evokeUntil(rti, std::chrono::duration<double>(pause).count(), [] { return false; });
    }
  } catch (rti1516e::RTIinternalError const& e) {
    if (federate.told.empty()) {
      federate.told = example::narrow(e.what());
      federate.toldAt = wallSeconds();
    }
    example::say("federate", "REMOVED: %s", federate.told.c_str());
  }
  double const seconds = secondsSince(begin);
  bool const rejoined = !federate.told.empty() && settings.rejoin != 0 && rejoin(rti, federate, settings);
  // Best-effort stragglers of the last step.
  if (federate.told.empty()) example::evokeUntil(rti, 0.3, [] { return false; });

  long reliableTotal = 0;
  std::string from;
  for (auto const& f : federate.reliableFrom) {
    reliableTotal += f.second;
    from += (from.empty() ? "" : ",") + std::to_string(f.first) + ":" + std::to_string(f.second);
  }
  std::string gone;
  for (int r : federate.removed) gone += (gone.empty() ? "" : ",") + std::to_string(r);
  std::printf(
      "FIGURES index=%ld site=%ld grants=%ld stalled_at=%ld seconds=%.3f grants_per_s=%.1f reliable=%ld "
      "per_sender=%ld out_of_order=%ld before_grant=%ld unordered=%ld receive_ordered=%ld fast=%ld fast_sent=%d "
      "cross_p50_ms=%.3f cross_p99_ms=%.3f cross_n=%zu link_p50_ms=%.3f link_p99_ms=%.3f lan_p50_ms=%.3f "
      "lan_p99_ms=%.3f "
      "lost=%d from=%s gone=%s told=%d rejoined=%d flood_reliable=%ld flood_fast=%ld flood_reached=%ld "
      "flood_gaps=%ld flood_missing=%ld\n",
      settings.index, settings.site, grants, stalledAt, seconds, static_cast<double>(grants) / seconds, reliableTotal,
      settings.steps * settings.updates + (settings.burstAt <= settings.steps ? settings.burst : 0),
      federate.outOfOrder, federate.beforeGrant, federate.unordered, federate.receiveOrdered, federate.fastReceived,
      fastSerial, percentile(federate.crossSiteMs, 0.5), percentile(federate.crossSiteMs, 0.99),
      federate.crossSiteMs.size(), percentile(federate.oneLinkMs, 0.5), percentile(federate.oneLinkMs, 0.99),
      percentile(federate.sameSiteMs, 0.5), percentile(federate.sameSiteMs, 0.99), federate.lost ? 1 : 0,
      from.empty() ? "-" : from.c_str(), gone.empty() ? "-" : gone.c_str(), federate.told.empty() ? 0 : 1,
      rejoined ? 1 : 0, federate.floodReliable, federate.floodFast, federate.floodReached, federate.floodGaps,
      federate.floodMissing);
  if (!federate.told.empty()) std::printf("TOLD_AT %.3f\nTOLD %s\n", federate.toldAt, federate.told.c_str());
  // For a script that compares the grants with the times of events around them.
  std::printf("GRANTS_AT");
  for (double at : federate.grantWall) std::printf(" %.3f", at);
  std::printf("\n");
  std::fflush(stdout);
  return federate.told.empty() ? stalledAt == 0 : rejoined;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  settings.common.federation = "Sites";
  settings.common.fomFile = "siteFomModule.xml";
  settings.common.ridFile = "siteRid.wix";
  // The last federate out destroys the federation; the others may still be resigning.
  settings.common.destroyWait = 5.0;
  std::vector<example::Option> options;
  example::addCommonOptions(options, settings.common);
  options.insert(
      options.end(),
      {example::countOption("federates", "federates in the run (default 4)", settings.federates),
       example::countOption("index", "this federate's number, 0 coordinates (default 0)", settings.index),
       example::countOption("site", "the site this federate runs at (default 0)", settings.site),
       example::countOption("steps", "time steps (default 50)", settings.steps),
       example::countOption("updates", "reliable updates per step (default 4)", settings.updates),
       example::countOption("fast", "best-effort updates per step (default 4)", settings.fast),
       example::countOption("pause-ms", "least wall-clock time of a step (default 0)", settings.pauseMs),
       example::countOption("burst", "reliable updates sent at once in one step (default 0)", settings.burst),
       example::countOption("burst-at", "the step of the burst (default 1)", settings.burstAt),
       example::countOption("burst-bytes", "the tag size of each update of the burst (default 0)", settings.burstBytes),
       example::countOption("flooders", "the last federates flood instead of stepping (default 0)", settings.flooders),
       example::countOption("flood-burst", "updates of each kind a flooder sends at once (default 200)",
                            settings.floodBurst),
       example::countOption("flood-bytes", "the tag size of each flooded update (default 200)", settings.floodBytes),
       example::countOption("flood-unwanted", "1: flood classes no stepping federate subscribes to (default 0)",
                            settings.floodUnwanted),
       example::countOption("rejoin", "1: join again after the RTI removed this federate (default 0)",
                            settings.rejoin)});
  int const stop = example::readCommandLine(argc, argv, "site-federate", options, settings.common, [&] {
    if (settings.federates < 2) return std::string("--federates must be at least 2");
    if (settings.index >= settings.federates) return std::string("--index must be below --federates");
    if (settings.federates - settings.flooders < 2) return std::string("at least 2 federates must step");
    if (settings.steps < 1) return std::string("--steps must be at least 1");
    return std::string();
  });
  if (stop >= 0) return stop;
  Handles handles;
  Federate federate(handles, settings);
  std::string const name = "site-federate-" + std::to_string(settings.index);
  return example::runJoined(federate, settings.common, example::widen(name), L"SiteFederate", "federate",
                            [&](rti1516e::RTIambassador& rti) { return run(rti, handles, federate, settings); });
}
