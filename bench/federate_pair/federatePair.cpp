// The benchmark federate pair, written only to the IEEE 1516-2010 API. The sender measures, the receiver answers:
//   - bursts of updates of one 100-byte attribute, once best effort and once reliable: the sender's call rate and
//     the rate at which the receiver has them delivered, with the count that never arrived;
//   - the round trip of an interaction answered at once (ping and pong): p50, p90, p99;
//   - beside it, the round trip of 4 bytes over a raw loopback TCP connection echoed by a thread of the sender;
//   - the time of its own connect and join (the receiver prints its own; started first, it creates the federation);
//   - after the bursts, the CPU that each process of the federation uses while both federates wait for callbacks
//     asleep: itself, and the processes named in BENCH_IDLE_PIDS ("name=pid ..."), in percent of one core.
// Each update carries its serial number in its first 8 bytes: the receiver counts those that arrive after a later
// one, so that a reliable burst shows it came whole and in order.
// The sender prints the figures, the last line in a form for scripts ("FIGURES name=value ...").

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "exampleSupport.h"
#include "processCpu.h"
#include "timedJoin.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// CPU seconds (user and system) of all the process's threads so far: a burst's cost that the machine's load leaves
// alone, where its rate does not.
double processCpuSeconds() {
  rusage usage{};
  if (::getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
  auto const seconds = [](timeval const& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Handles {
  rti1516e::ObjectClassHandle sampleClass[2];  // best effort, reliable
  rti1516e::AttributeHandle payload[2];
  rti1516e::InteractionClassHandle ping, pong, ready, burstDone, burstReport, stop;
  rti1516e::ParameterHandle pingSerial, pongSerial, readyFederate, burstSent, reportReceived, reportSeconds;
  rti1516e::ParameterHandle reportDisorder;
  rti1516e::ParameterHandle stopReason;

  void find(rti1516e::RTIambassador& rti) {
    sampleClass[0] = rti.getObjectClassHandle(L"HLAobjectRoot.BestEffortSample");
    sampleClass[1] = rti.getObjectClassHandle(L"HLAobjectRoot.ReliableSample");
    for (int mode = 0; mode < 2; ++mode) payload[mode] = rti.getAttributeHandle(sampleClass[mode], L"payload");
    ping = rti.getInteractionClassHandle(L"HLAinteractionRoot.Ping");
    pingSerial = rti.getParameterHandle(ping, L"serial");
    pong = rti.getInteractionClassHandle(L"HLAinteractionRoot.Pong");
    pongSerial = rti.getParameterHandle(pong, L"serial");
    ready = rti.getInteractionClassHandle(L"HLAinteractionRoot.Ready");
    readyFederate = rti.getParameterHandle(ready, L"federate");
    burstDone = rti.getInteractionClassHandle(L"HLAinteractionRoot.BurstDone");
    burstSent = rti.getParameterHandle(burstDone, L"sent");
    burstReport = rti.getInteractionClassHandle(L"HLAinteractionRoot.BurstReport");
    reportReceived = rti.getParameterHandle(burstReport, L"received");
    reportSeconds = rti.getParameterHandle(burstReport, L"seconds");
    reportDisorder = rti.getParameterHandle(burstReport, L"disorder");
    stop = rti.getInteractionClassHandle(L"HLAinteractionRoot.Stop");
    stopReason = rti.getParameterHandle(stop, L"reason");
  }
};

int integerParameter(rti1516e::ParameterHandleValueMap const& values, rti1516e::ParameterHandle const& handle) {
  auto const value = values.find(handle);
  int n = -1;
  if (value == values.end() || !example::decodeInteger(value->second, n)) return -1;
  return n;
}

struct Settings {
  example::CommonSettings common;
  std::string role;
  long burst = 200000;
  long pings = 2000;
  long mark = 0;        // 1: a marker system call before each ping, for the latency budget's trace
  long evokeEvery = 0;  // N > 0: the sender evokes callbacks once every N updates of a burst, as a main loop does
  double idle = 2.0;    // seconds of the idle window after the bursts
};

// With --mark the federates wait for callbacks asleep in evokeCallback (as the time-advance federates do) instead of
// polling, so that a trace shows who woke whom.
bool theBlockingWait = false;

void evokeOnce(rti1516e::RTIambassador& rti) {
  if (theBlockingWait)
    rti.evokeCallback(0.01);
  else
    rti.evokeMultipleCallbacks(0.0, 0.001);
}

// ---- the receiver ------------------------------------------------------------------------------------------------

class ReceiverAmbassador : public rti1516e::NullFederateAmbassador {
 public:
  explicit ReceiverAmbassador(Handles const& handles) : myHandles(handles) {}

  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle theClass,
                              std::wstring const&) override {
    for (int mode = 0; mode < 2; ++mode)
      if (theClass == myHandles.sampleClass[mode]) sample[mode] = object;
    heard = true;
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle theClass,
                              std::wstring const& name, rti1516e::FederateHandle) override {
    discoverObjectInstance(object, theClass, name);
  }

  void reflectAttributeValues(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    for (int mode = 0; mode < 2; ++mode) {
      if (!(object == sample[mode])) continue;
      Clock::time_point const now = Clock::now();
      if (received[mode] == 0) first[mode] = now;
      last[mode] = now;
      ++received[mode];
      // A serial at or below one seen already came out of order (or twice); a gap is a loss, counted apart.
      long serial = -1;
      if (values.size() == 1 && values.begin()->second.size() >= sizeof serial)
        std::memcpy(&serial, values.begin()->second.data(), sizeof serial);
      if (serial <= highest[mode])
        ++disorder[mode];
      else
        highest[mode] = serial;
    }
  }

  void receiveInteraction(rti1516e::InteractionClassHandle theClass, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    heard = true;
    if (theClass == myHandles.ping) {
      pendingPongs.push_back(integerParameter(values, myHandles.pingSerial));
    } else if (theClass == myHandles.burstDone) {
      burstSent = integerParameter(values, myHandles.burstSent);
      burstDone = true;
    } else if (theClass == myHandles.stop) {
      stopped = true;
    }
  }

  bool heard = false;
  bool stopped = false;
  bool burstDone = false;
  int burstSent = 0;
  std::vector<int> pendingPongs;
  rti1516e::ObjectInstanceHandle sample[2];
  long received[2] = {0, 0};
  long disorder[2] = {0, 0};
  long highest[2] = {-1, -1};
  Clock::time_point first[2], last[2];

 private:
  Handles const& myHandles;
};

// Answers pings at once and reports each burst once it is all there or nothing more comes.
bool answer(rti1516e::RTIambassador& rti, Handles& handles, ReceiverAmbassador& ambassador, Settings const& settings) {
  char const* const role = "receiver";
  handles.find(rti);
  for (int mode = 0; mode < 2; ++mode)
    rti.subscribeObjectClassAttributes(handles.sampleClass[mode], {handles.payload[mode]});
  rti.subscribeInteractionClass(handles.ping);
  rti.subscribeInteractionClass(handles.burstDone);
  rti.subscribeInteractionClass(handles.stop);
  rti.publishInteractionClass(handles.pong);
  rti.publishInteractionClass(handles.ready);
  rti.publishInteractionClass(handles.burstReport);

  Clock::time_point const start = Clock::now();
  Clock::time_point lastReady = start - std::chrono::seconds(1);
  int mode = 0;  // the burst in progress
  Clock::time_point doneAt;
  rti1516e::ParameterHandleValueMap lastReport;  // the last burst report sent, to repeat when it was lost
  while (!ambassador.stopped) {
    // The sender must show up within the time-out, and the whole run end within a few minutes more.
    if (secondsSince(start) > settings.common.timeout + (ambassador.heard ? 300.0 : 0.0)) {
      example::say(role, ambassador.heard ? "the sender did not stop in time" : "no sender showed up in time");
      return false;
    }
    if (!ambassador.heard && secondsSince(lastReady) > 0.25) {
      rti1516e::ParameterHandleValueMap ready;
      ready[handles.readyFederate] = example::encodeText(L"receiver");
      rti.sendInteraction(handles.ready, ready, example::encodeTag("ready"));
      lastReady = Clock::now();
    }
    evokeOnce(rti);
    for (int serial : ambassador.pendingPongs) {
      rti1516e::ParameterHandleValueMap pong;
      pong[handles.pongSerial] = example::encodeInteger(serial);
      rti.sendInteraction(handles.pong, pong, rti1516e::VariableLengthData());
    }
    ambassador.pendingPongs.clear();
    if (ambassador.burstDone && mode > 0 && ambassador.received[mode] == 0 &&
        lastReport.count(handles.reportReceived)) {
      // A repeated announcement of the burst already reported: its report was lost, send it again.
      rti.sendInteraction(handles.burstReport, lastReport, rti1516e::VariableLengthData());
      ambassador.burstDone = false;
    }
    if (ambassador.burstDone) {
      if (doneAt == Clock::time_point()) doneAt = Clock::now();
      // Everything sent, or nothing more for a while: what is missing by then is lost.
      bool const all = ambassador.received[mode] >= ambassador.burstSent;
      bool const quiet = secondsSince(std::max(doneAt, ambassador.last[mode])) > 1.0;
      if (all || quiet) {
        double const seconds =
            ambassador.received[mode] > 1
                ? std::chrono::duration<double>(ambassador.last[mode] - ambassador.first[mode]).count()
                : 0.0;
        rti1516e::ParameterHandleValueMap report;
        report[handles.reportReceived] = example::encodeInteger(static_cast<int>(ambassador.received[mode]));
        report[handles.reportSeconds] = example::encodeFloat(seconds);
        report[handles.reportDisorder] = example::encodeInteger(static_cast<int>(ambassador.disorder[mode]));
        rti.sendInteraction(handles.burstReport, report, rti1516e::VariableLengthData());
        lastReport = report;
        example::say(role, "%s burst: %ld of %d delivered in %.3f s, %ld out of order",
                     mode == 0 ? "best-effort" : "reliable", ambassador.received[mode], ambassador.burstSent, seconds,
                     ambassador.disorder[mode]);
        ambassador.burstDone = false;
        doneAt = Clock::time_point();
        // After the last burst the sender measures the idle federation: wait the way an idle federate does.
        if (mode == 1) theBlockingWait = true;
        mode = std::min(mode + 1, 1);
      }
    }
  }
  return true;
}

int runReceiver(Settings const& settings) {
  Handles handles;
  ReceiverAmbassador ambassador(handles);
  bench::JoinTimes times;
  return bench::runJoinedTimed(
      ambassador, settings.common, L"bench-receiver", L"BenchReceiver", "receiver", times,
      [&](rti1516e::RTIambassador& rti) { return answer(rti, handles, ambassador, settings); });
}

// ---- the sender --------------------------------------------------------------------------------------------------

class SenderAmbassador : public rti1516e::NullFederateAmbassador {
 public:
  explicit SenderAmbassador(Handles const& handles) : myHandles(handles) {}

  void receiveInteraction(rti1516e::InteractionClassHandle theClass, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    if (theClass == myHandles.ready) {
      ready = true;
    } else if (theClass == myHandles.pong) {
      pongSerial = integerParameter(values, myHandles.pongSerial);
    } else if (theClass == myHandles.burstReport) {
      reportReceived = integerParameter(values, myHandles.reportReceived);
      auto const seconds = values.find(myHandles.reportSeconds);
      if (seconds == values.end() || !example::decodeFloat(seconds->second, reportSeconds)) reportSeconds = -1.0;
      disorder = integerParameter(values, myHandles.reportDisorder);
      report = true;
    }
  }

  bool ready = false;
  int pongSerial = -1;
  bool report = false;
  int reportReceived = -1;
  double reportSeconds = -1.0;
  int disorder = -1;

 private:
  Handles const& myHandles;
};

// Delivers callbacks until `done` holds or the time has passed, waiting as little as it can.
template <class Done>
bool evokeUntil(rti1516e::RTIambassador& rti, double seconds, Done done) {
  Clock::time_point const start = Clock::now();
  while (!done()) {
    if (secondsSince(start) > seconds) return false;
    evokeOnce(rti);
  }
  return true;
}

double percentile(std::vector<double> sorted, double fraction) {
  if (sorted.empty()) return 0.0;
  size_t const at = std::min(sorted.size() - 1, static_cast<size_t>(fraction * static_cast<double>(sorted.size())));
  return sorted[at];
}

// Reads or writes all of `size` bytes; false on error or end of stream.
bool wholly(int fd, char* data, size_t size, bool write) {
  while (size > 0) {
    ssize_t const n = write ? ::send(fd, data, size, MSG_NOSIGNAL) : ::recv(fd, data, size, 0);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Round trips in microseconds of 4 bytes over loopback TCP (no delay), echoed by a thread; empty when the
// connection cannot be made. The yardstick for the interaction round trip.
std::vector<double> rawTcpRoundTrips(long count) {
  std::vector<double> trips;
  int const listener = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener < 0) return trips;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 1) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listener);
    return trips;
  }
  int const client = ::socket(AF_INET, SOCK_STREAM, 0);
  int const on = 1;
  if (client < 0 || ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    if (client >= 0) ::close(client);
    ::close(listener);
    return trips;
  }
  int const server = ::accept(listener, nullptr, nullptr);
  ::close(listener);
  if (server < 0) {
    ::close(client);
    return trips;
  }
  ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  ::setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  // The echo ends when the client's side closes.
  std::thread echo([server] {
    char word[4];
    while (wholly(server, word, sizeof word, false) && wholly(server, word, sizeof word, true)) {
    }
    ::close(server);
  });
  trips.reserve(static_cast<size_t>(count));
  char word[4] = {'p', 'i', 'n', 'g'};
  for (long i = 0; i < count; ++i) {
    Clock::time_point const sent = Clock::now();
    if (!wholly(client, word, sizeof word, true) || !wholly(client, word, sizeof word, false)) break;
    trips.push_back(secondsSince(sent) * 1e6);
  }
  ::shutdown(client, SHUT_RDWR);
  ::close(client);
  echo.join();
  return trips;
}

struct Watched {
  std::string name;
  int pid;
  double before;
  double percent = -1.0;
};

// Itself and the processes of BENCH_IDLE_PIDS ("name=pid ..."); those that cannot be read are left out.
std::vector<Watched> watchedProcesses() {
  std::vector<Watched> watched{{"sender", static_cast<int>(::getpid()), 0.0}};
  char const* const list = std::getenv("BENCH_IDLE_PIDS");
  std::istringstream words(list ? list : "");
  std::string word;
  while (words >> word) {
    size_t const equals = word.find('=');
    int const pid = equals == std::string::npos ? 0 : std::atoi(word.c_str() + equals + 1);
    if (pid > 0) watched.push_back({word.substr(0, equals), pid, 0.0});
  }
  return watched;
}

// Waits for callbacks asleep for `seconds`, as an idle federate does, and measures what each watched process
// used meanwhile.
std::vector<Watched> measureIdle(rti1516e::RTIambassador& rti, double seconds) {
  std::vector<Watched> watched = watchedProcesses();
  for (Watched& w : watched) w.before = QorTest::cpuSecondsOf(w.pid);
  Clock::time_point const start = Clock::now();
  while (secondsSince(start) < seconds) rti.evokeCallback(0.1);
  double const elapsed = secondsSince(start);
  for (Watched& w : watched) {
    double const after = QorTest::cpuSecondsOf(w.pid);
    if (w.before >= 0.0 && after >= 0.0) w.percent = 100.0 * (after - w.before) / elapsed;
  }
  return watched;
}

struct BurstFigures {
  double calls = 0.0;      // updates the sender's calls took per second
  double cpuNs = 0.0;      // the sender's CPU (all its threads) per update while it called
  double delivered = 0.0;  // updates the receiver had delivered per second
  long lost = 0;
  long outOfOrder = 0;  // delivered after a later update
  double evokeUs = -1.0;  // with --evoke-every: the mean microseconds of one evoke in the burst
  double evokeP99Us = -1.0;
};

struct Figures {
  BurstFigures bursts[2];          // best effort, reliable
  std::vector<double> roundTrips;  // microseconds
  std::vector<double> tcpRoundTrips;
  long lostPings = 0;
  bench::JoinTimes join;
  std::vector<Watched> idle;  // CPU while idle after the bursts
};

// Waits for the receiver, measures the round trips, then sends one burst per transportation and collects the
// receiver's report of each.
bool measure(rti1516e::RTIambassador& rti, Handles& handles, SenderAmbassador& ambassador, Settings const& settings,
             Figures& figures) {
  char const* const role = "sender";
  handles.find(rti);
  for (int mode = 0; mode < 2; ++mode)
    rti.publishObjectClassAttributes(handles.sampleClass[mode], {handles.payload[mode]});
  rti.publishInteractionClass(handles.ping);
  rti.publishInteractionClass(handles.burstDone);
  rti.publishInteractionClass(handles.stop);
  rti.subscribeInteractionClass(handles.pong);
  rti.subscribeInteractionClass(handles.ready);
  rti.subscribeInteractionClass(handles.burstReport);
  if (!evokeUntil(rti, settings.common.timeout, [&] { return ambassador.ready; })) {
    example::say(role, "no receiver became ready within %.0f s", settings.common.timeout);
    return false;
  }
  rti1516e::ObjectInstanceHandle samples[2];
  for (int mode = 0; mode < 2; ++mode) samples[mode] = rti.registerObjectInstance(handles.sampleClass[mode]);

  // Round trips first: they also see the registrations through before the bursts.
  figures.roundTrips.reserve(static_cast<size_t>(settings.pings));
  int unansweredInARow = 0;
  if (settings.mark) example::say(role, "PINGING pid=%d", static_cast<int>(::getpid()));
  for (int serial = 0; serial < settings.pings; ++serial) {
    if (unansweredInARow == 10) {  // the receiver is gone or deaf: do not wait for each of the others
      figures.lostPings += settings.pings - serial;
      break;
    }
    rti1516e::ParameterHandleValueMap ping;
    ping[handles.pingSerial] = example::encodeInteger(serial);
    if (settings.mark) ::syscall(SYS_getppid);
    Clock::time_point const sent = Clock::now();
    rti.sendInteraction(handles.ping, ping, rti1516e::VariableLengthData());
    if (evokeUntil(rti, 1.0, [&] { return ambassador.pongSerial == serial; })) {
      figures.roundTrips.push_back(secondsSince(sent) * 1e6);
      unansweredInARow = 0;
    } else {
      ++figures.lostPings;
      ++unansweredInARow;
    }
  }

  figures.tcpRoundTrips = rawTcpRoundTrips(settings.pings);

  bool ok = true;
  char payload[100];
  for (int mode = 0; mode < 2 && ok; ++mode) {
    std::memset(payload, 'a' + mode, sizeof payload);
    // The value refers to the payload, which changes in place: every update distinct, none copied here.
    rti1516e::AttributeHandleValueMap values;
    values[handles.payload[mode]].setDataPointer(payload, sizeof payload);
    rti1516e::VariableLengthData const noTag;
    std::vector<double> evokes;  // microseconds
    if (settings.evokeEvery > 0) evokes.reserve(static_cast<size_t>(settings.burst / settings.evokeEvery));
    double const cpuStart = processCpuSeconds();
    Clock::time_point const start = Clock::now();
    for (long i = 0; i < settings.burst; ++i) {
      std::memcpy(payload, &i, sizeof i);
      rti.updateAttributeValues(samples[mode], values, noTag);
      if (settings.evokeEvery > 0 && (i + 1) % settings.evokeEvery == 0) {
        Clock::time_point const before = Clock::now();
        rti.evokeMultipleCallbacks(0.0, 0.0);
        evokes.push_back(std::chrono::duration<double, std::micro>(Clock::now() - before).count());
      }
    }
    double const callSeconds = secondsSince(start);
    BurstFigures& burst = figures.bursts[mode];
    burst.calls = callSeconds > 0.0 ? static_cast<double>(settings.burst) / callSeconds : 0.0;
    if (settings.burst > 0) burst.cpuNs = (processCpuSeconds() - cpuStart) * 1e9 / static_cast<double>(settings.burst);
    if (!evokes.empty()) {
      double sum = 0.0;
      for (double us : evokes) sum += us;
      burst.evokeUs = sum / static_cast<double>(evokes.size());
      std::sort(evokes.begin(), evokes.end());
      burst.evokeP99Us = percentile(evokes, 0.99);
    }
    rti1516e::ParameterHandleValueMap done;
    done[handles.burstSent] = example::encodeInteger(static_cast<int>(settings.burst));
    ambassador.report = false;
    // Without the dorazad the announcement travels best effort right behind a burst that may have filled the
    // receiver's socket buffer: it is repeated until the report comes.
    Clock::time_point lastAnnounced = Clock::now();
    rti.sendInteraction(handles.burstDone, done, rti1516e::VariableLengthData());
    if (!evokeUntil(rti, settings.common.timeout + 30.0, [&] {
          if (!ambassador.report && secondsSince(lastAnnounced) > 1.0) {
            rti.sendInteraction(handles.burstDone, done, rti1516e::VariableLengthData());
            lastAnnounced = Clock::now();
          }
          return ambassador.report;
        })) {
      example::say(role, "no report of the %s burst", mode == 0 ? "best-effort" : "reliable");
      ok = false;
      break;
    }
    burst.lost = settings.burst - ambassador.reportReceived;
    burst.outOfOrder = ambassador.disorder;
    burst.delivered = ambassador.reportSeconds > 0.0 ? ambassador.reportReceived / ambassador.reportSeconds : 0.0;
  }
  if (ok) figures.idle = measureIdle(rti, settings.idle);
  rti1516e::ParameterHandleValueMap stop;
  stop[handles.stopReason] = example::encodeText(ok ? L"done" : L"failed");
  rti.sendInteraction(handles.stop, stop, rti1516e::VariableLengthData());
  evokeUntil(rti, 0.5, [] { return false; });
  return ok;
}

void printFigures(Settings const& settings, Figures& figures) {
  std::sort(figures.roundTrips.begin(), figures.roundTrips.end());
  double const p50 = percentile(figures.roundTrips, 0.50), p90 = percentile(figures.roundTrips, 0.90);
  double const p99 = percentile(figures.roundTrips, 0.99);
  std::sort(figures.tcpRoundTrips.begin(), figures.tcpRoundTrips.end());
  double const tcp50 = percentile(figures.tcpRoundTrips, 0.50), tcp90 = percentile(figures.tcpRoundTrips, 0.90);
  double const tcp99 = percentile(figures.tcpRoundTrips, 0.99);
  BurstFigures const* const bursts = figures.bursts;
  std::printf("federate pair: updates of a 100-byte attribute in bursts of %ld\n", settings.burst);
  for (int mode = 0; mode < 2; ++mode)
    std::printf(
        "  %-12s sender %10.0f calls/s (%.0f ns CPU each)   receiver %10.0f delivered/s   %ld lost, %ld out of order\n",
        mode == 0 ? "best effort" : "reliable", bursts[mode].calls, bursts[mode].cpuNs, bursts[mode].delivered,
        bursts[mode].lost, bursts[mode].outOfOrder);
  char cpuFigures[96];
  std::snprintf(cpuFigures, sizeof cpuFigures, " best_effort_sender_cpu_ns=%.0f reliable_sender_cpu_ns=%.0f",
                bursts[0].cpuNs, bursts[1].cpuNs);
  std::string burstFigures = cpuFigures;
  if (bursts[0].evokeUs >= 0.0) {
    std::printf(
        "  one evoke every %ld updates of a burst: best effort mean %.2f us, p99 %.2f us; reliable mean %.2f us, "
        "p99 %.2f us\n",
        settings.evokeEvery, bursts[0].evokeUs, bursts[0].evokeP99Us, bursts[1].evokeUs, bursts[1].evokeP99Us);
    char figure[160];
    std::snprintf(figure, sizeof figure,
                  " best_effort_evoke_us=%.2f best_effort_evoke_p99_us=%.2f reliable_evoke_us=%.2f "
                  "reliable_evoke_p99_us=%.2f",
                  bursts[0].evokeUs, bursts[0].evokeP99Us, bursts[1].evokeUs, bursts[1].evokeP99Us);
    burstFigures += figure;
  }
  std::printf("  interaction round trip over %zu pings: p50 %.1f us, p90 %.1f us, p99 %.1f us (%ld unanswered)\n",
              figures.roundTrips.size(), p50, p90, p99, figures.lostPings);
  std::printf("  raw loopback TCP round trip over %zu pings (a thread echoes): p50 %.1f us, p90 %.1f us, p99 %.1f us\n",
              figures.tcpRoundTrips.size(), tcp50, tcp90, tcp99);
  std::printf("  connect %.2f ms, join %.2f ms\n", figures.join.connectMs, figures.join.joinMs);
  std::string idleFigures;
  for (Watched const& w : figures.idle) {
    if (w.percent < 0.0) continue;
    std::printf("  idle after the bursts: %s (pid %d) used %.2f%% of a core\n", w.name.c_str(), w.pid, w.percent);
    char figure[96];
    std::snprintf(figure, sizeof figure, " idle_cpu_%s_pct=%.2f", w.name.c_str(), w.percent);
    idleFigures += figure;
  }
  std::printf(
      "FIGURES best_effort_calls=%.0f best_effort_delivered=%.0f best_effort_lost=%ld best_effort_out_of_order=%ld "
      "reliable_calls=%.0f reliable_delivered=%.0f reliable_lost=%ld reliable_out_of_order=%ld rtt_p50_us=%.1f "
      "rtt_p90_us=%.1f rtt_p99_us=%.1f tcp_rtt_p50_us=%.1f tcp_rtt_p90_us=%.1f tcp_rtt_p99_us=%.1f connect_ms=%.2f "
      "join_ms=%.2f%s%s\n",
      bursts[0].calls, bursts[0].delivered, bursts[0].lost, bursts[0].outOfOrder, bursts[1].calls, bursts[1].delivered,
      bursts[1].lost, bursts[1].outOfOrder, p50, p90, p99, tcp50, tcp90, tcp99, figures.join.connectMs,
      figures.join.joinMs, burstFigures.c_str(), idleFigures.c_str());
  std::fflush(stdout);
}

int runSender(Settings const& settings) {
  Handles handles;
  SenderAmbassador ambassador(handles);
  Figures figures;
  int const result = bench::runJoinedTimed(
      ambassador, settings.common, L"bench-sender", L"BenchSender", "sender", figures.join,
      [&](rti1516e::RTIambassador& rti) { return measure(rti, handles, ambassador, settings, figures); });
  if (result == 0) printFigures(settings, figures);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  settings.common.federation = "BenchmarkFederatePair";
  settings.common.fomFile = "benchFom.xml";
  settings.common.ridFile = "benchRid.wix";
  std::vector<example::Option> options;
  example::addCommonOptions(options, settings.common);
  options.insert(
      options.end(),
      {example::textOption("role", "sender or receiver (required)", settings.role),
       example::countOption("burst", "updates in each burst (default 200000)", settings.burst),
       example::countOption("pings", "interaction round trips (default 2000)", settings.pings),
       example::countOption("mark", "1: mark each ping for a trace (default 0)", settings.mark),
       example::countOption("evoke-every", "evoke callbacks every N updates of a burst (default 0: never)",
                            settings.evokeEvery),
       example::secondsOption("idle", "seconds idle after the bursts, measuring CPU (default 2)", settings.idle)});
  int const stop = example::readCommandLine(argc, argv, "bench-federate-pair", options, settings.common, [&] {
    return settings.role == "sender" || settings.role == "receiver" ? std::string()
                                                                    : std::string("--role must be sender or receiver");
  });
  if (stop >= 0) return stop;
  bench::applyNoRid(settings.common);
  theBlockingWait = settings.mark != 0;
  return settings.role == "sender" ? runSender(settings) : runReceiver(settings);
}
