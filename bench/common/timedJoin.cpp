#include "timedJoin.h"

#include <unistd.h>

#include <chrono>
#include <exception>
#include <memory>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int const theConnectAttempts = 20;

std::unique_ptr<rti1516e::RTIambassador> join(rti1516e::FederateAmbassador& ambassador,
                                              example::CommonSettings const& settings, std::wstring const& federateName,
                                              std::wstring const& federateType, char const* role, JoinTimes& times) {
  std::unique_ptr<rti1516e::RTIambassador> rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  std::wstring const localSettings =
      settings.rid.empty() ? std::wstring() : L"RTI_RID_FILE " + example::widen(settings.rid);
  for (times.connectAttempts = 1;; ++times.connectAttempts) {
    Clock::time_point const start = Clock::now();
    try {
      rti->connect(ambassador, rti1516e::HLA_EVOKED, localSettings);
      times.connectMs = msSince(start);
      break;
    } catch (rti1516e::ConnectionFailed const& e) {
      if (times.connectAttempts >= theConnectAttempts) throw;
      if (times.connectAttempts == 1)
        example::say(role, "could not connect yet (%s); trying again", example::narrow(e.what()).c_str());
      ::usleep(250000);
    }
  }
  std::wstring const federation = example::widen(settings.federation);
  try {
    Clock::time_point const created = Clock::now();
    try {
      rti->createFederationExecution(federation, example::widen(settings.fom));
    } catch (rti1516e::FederationExecutionAlreadyExists const&) {
    }
    times.createMs = msSince(created);
    Clock::time_point const joined = Clock::now();
    rti->joinFederationExecution(federateName, federateType, federation);
    times.joinMs = msSince(joined);
  } catch (...) {
    try {
      rti->disconnect();
    } catch (rti1516e::Exception const&) {
    }
    throw;
  }
  example::say(role, "JOINED connect_ms=%.2f create_ms=%.2f join_ms=%.2f connect_attempts=%d pid=%d", times.connectMs,
               times.createMs, times.joinMs, times.connectAttempts, static_cast<int>(::getpid()));
  return rti;
}

bool leave(rti1516e::RTIambassador& rti, example::CommonSettings const& settings, char const* role) {
  bool ok = true;
  try {
    rti.resignFederationExecution(settings.resignAction);
  } catch (rti1516e::FederateNotExecutionMember const&) {
  } catch (rti1516e::Exception const& e) {
    example::say(role, "resign failed: %s", example::narrow(e.what()).c_str());
    ok = false;
  }
  try {
    rti.destroyFederationExecution(example::widen(settings.federation));
  } catch (rti1516e::FederatesCurrentlyJoined const&) {
  } catch (rti1516e::FederationExecutionDoesNotExist const&) {
  } catch (rti1516e::Exception const& e) {
    example::say(role, "destroy failed: %s", example::narrow(e.what()).c_str());
    ok = false;
  }
  try {
    rti.disconnect();
  } catch (rti1516e::Exception const& e) {
    example::say(role, "disconnect failed: %s", example::narrow(e.what()).c_str());
    ok = false;
  }
  return ok;
}

}  // namespace

int runJoinedTimed(rti1516e::FederateAmbassador& ambassador, example::CommonSettings const& settings,
                   std::wstring const& federateName, std::wstring const& federateType, char const* role,
                   JoinTimes& times, std::function<bool(rti1516e::RTIambassador&)> const& work) {
  std::unique_ptr<rti1516e::RTIambassador> rti;
  bool ok = false;
  try {
    rti = join(ambassador, settings, federateName, federateType, role, times);
    ok = work(*rti);
  } catch (rti1516e::Exception const& e) {
    example::say(role, "failed: %s", example::narrow(e.what()).c_str());
  } catch (std::exception const& e) {
    example::say(role, "failed: %s", e.what());
  }
  if (rti && !leave(*rti, settings, role)) ok = false;
  example::say(role, "%s", ok ? "done" : "FAILED");
  return ok ? 0 : 1;
}

void applyNoRid(example::CommonSettings& settings) {
  if (settings.rid == "-") settings.rid.clear();
}

}  // namespace bench
