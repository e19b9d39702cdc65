#pragma once

// A benchmark federate's life like example::runJoined, but with the time of its connect and of its join as the
// federate sees them (the calls alone, from their start to their return). Written only to the IEEE 1516-2010 API.

#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>

#include <functional>
#include <string>

#include "exampleSupport.h"

namespace bench {

struct JoinTimes {
  double connectMs = 0.0;  // the last, successful connect call
  double createMs = 0.0;   // createFederationExecution, whether it created the federation or found it
  double joinMs = 0.0;
  int connectAttempts = 0;
};

// Connects (again for a few seconds while the RTI refuses, as when a forwarder is not accepting yet), creates the
// federation (one that exists already is fine), joins it, prints "ROLE: JOINED connect_ms=... join_ms=..." and
// does `work`, then resigns, destroys the federation when it was the last member and disconnects. An empty
// settings.rid means no RID file at all: the RTI's defaults. Returns the exit code: 0 done, 1 failed.
int runJoinedTimed(rti1516e::FederateAmbassador& ambassador, example::CommonSettings const& settings,
                   std::wstring const& federateName, std::wstring const& federateType, char const* role,
                   JoinTimes& times, std::function<bool(rti1516e::RTIambassador&)> const& work);

// "--rid -" on the command line: no RID file, not even the one installed beside the program.
void applyNoRid(example::CommonSettings& settings);

}  // namespace bench
