#pragma once

#include <algorithm>
#include <ctime>
#include <iterator>
#include <string>
#include <vector>

#include "forwarderPort.h"

// Helpers of the processors that relay a request and wait for the forwarders they relayed it to.

// The candidates that the port is connected to now, in address order.
inline std::vector<DtAddrPort> DtConnectedAmong(DtForwarderPort const& port, std::vector<DtAddrPort> candidates) {
  std::vector<DtAddrPort> connected = port.connections();
  std::sort(candidates.begin(), candidates.end());
  std::sort(connected.begin(), connected.end());
  std::vector<DtAddrPort> both;
  std::set_intersection(candidates.begin(), candidates.end(), connected.begin(), connected.end(),
                        std::back_inserter(both));
  return both;
}

// A lost neighbour answers nothing: it leaves every request's outstanding list, and each request left waiting on
// nobody is completed (complete erases it from the map).
template <class Map, class Complete>
void DtSettleLostNeighbour(Map& pending, DtAddrPort const& lost, Complete complete) {
  for (auto& e : pending) {
    auto& out = e.second.myOutstanding;
    out.erase(std::remove(out.begin(), out.end(), lost), out.end());
  }
  for (bool found = true; found;) {
    found = false;
    for (auto it = pending.begin(); it != pending.end(); ++it) {
      if (!it->second.myOutstanding.empty()) continue;
      complete(it);
      found = true;
      break;
    }
  }
}

// Local time of day as hours, minutes and seconds, for traces.
inline std::string DtTimeOfDayText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}
