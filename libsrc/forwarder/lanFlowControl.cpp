#include "lanFlowControl.h"

#include <algorithm>
#include <iterator>

bool DtLanFlowControl::overQuarter(DtTcpMsgSocket const& socket) {
  std::uint64_t const bytes = socket.maxQueuedBytes();
  int const messages = socket.maxQueuedMessages();
  if (bytes != 0 && socket.queuedBytes() > bytes / 4) return true;
  return messages > 0 && socket.queuedMessages() > static_cast<std::size_t>(messages) / 4;
}

void DtLanFlowControl::beginPass(std::vector<DtTcpMsgSocket*> const& queued, double now, bool outward) {
  myCongested = outward;
  myOutward = outward;
  myCongesting.clear();
  ++myPass;
  myNow = now;
  std::size_t const heavy = std::max<std::size_t>(1, myHeavy.size());
  myReadBudget = std::clamp<std::uint64_t>(theReadBudgetOfAPass / heavy, theLeastReadBudget, theReadBudget);
  myReadSeconds = std::clamp(theReadSecondsOfAPass / static_cast<double>(heavy), theLeastReadSeconds, theReadSeconds);
  for (auto it = myThrottled.begin(); it != myThrottled.end();) {
    Allowance const& a = myAllowances[*it];
    if (a.bytes + (now - a.at) * theUnjoinedRate >= 0.0)
      it = myThrottled.erase(it);
    else
      ++it;
  }
  std::uint64_t total = 0;
  for (DtTcpMsgSocket* socket : queued) {
    total += socket->queuedBytes();
    State& state = myStates[socket];
    // Not looked at on the last pass: its queue was empty then, so its progress starts now.
    bool const fresh = state.seen + 1 != myPass;
    state.seen = myPass;
    if (fresh || socket->queuedMessages() == 0 || socket->queueBytesSent() != state.sent) {
      state.sent = socket->queueBytesSent();
      state.progress = now;
    }
    if (overQuarter(*socket) && now - state.progress < theStallSeconds) {
      myCongested = true;
      myCongesting.insert(socket);
    }
  }
  myTotalQueued = total;
  bool const over = myOverTotal ? total >= theTotalQueueBytes / 4 * 3 : total >= theTotalQueueBytes;
  myTotalChanged = over != myOverTotal;
  myOverTotal = over;
  myStalledAtTotal.clear();
  if (myOverTotal) {
    for (DtTcpMsgSocket* socket : queued) {
      State const& state = myStates[socket];
      if (socket->queuedMessages() != 0 && now - state.progress >= theTotalStallSeconds)
        myStalledAtTotal.push_back(socket);
    }
  }
  // A queue no longer above the quarter, stalled, or not looked at on this pass (it holds nothing) holds its
  // feeders back no more.
  for (auto fed = myFeeding.begin(); fed != myFeeding.end();) {
    for (auto it = fed->second.begin(); it != fed->second.end();) {
      auto state = myStates.find(*it);
      bool const holds = state != myStates.end() && state->second.seen == myPass && backedUp(**it) &&
                         now - state->second.progress < theStallSeconds;
      it = holds ? std::next(it) : fed->second.erase(it);
    }
    fed = fed->second.empty() ? myFeeding.erase(fed) : std::next(fed);
  }
}

// Left to the next pass, a hold that the sends of this one ended would keep its sources out of the wait's readiness
// set while nothing else wakes it: the drained queue asks for no write any more, and the wait ran out its whole bound
// (a quarter of a second) with the federates' TCP connections full on the one side and empty on the other.
bool DtLanFlowControl::releaseDrained() {
  bool released = false;
  for (auto fed = myFeeding.begin(); fed != myFeeding.end();) {
    for (auto it = fed->second.begin(); it != fed->second.end();) {
      if (backedUp(**it)) {
        ++it;
      } else {
        it = fed->second.erase(it);
        released = true;
      }
    }
    fed = fed->second.empty() ? myFeeding.erase(fed) : std::next(fed);
  }
  if (myCongested && !myOutward) {
    for (auto it = myCongesting.begin(); it != myCongesting.end();)
      it = overQuarter(**it) ? std::next(it) : myCongesting.erase(it);
    if (myCongesting.empty()) {
      myCongested = false;
      released = released || !myHeavy.empty();
    }
  }
  return released;
}

bool DtLanFlowControl::stalled(DtTcpMsgSocket* socket) const {
  auto state = myStates.find(socket);
  return state != myStates.end() && state->second.seen == myPass && myNow - state->second.progress >= theStallSeconds;
}

void DtLanFlowControl::relayed(DtTcpMsgSocket* source, DtTcpMsgSocket* destination) {
  if (backedUp(*destination) && !stalled(destination)) myFeeding[source].insert(destination);
}

bool DtLanFlowControl::paused(DtTcpMsgSocket* socket) const {
  if (myOverTotal && !(myExempt && myExempt(socket))) return true;
  if (!myThrottled.empty() && myThrottled.count(socket) != 0) return true;
  if (!myFeeding.empty() && myFeeding.count(socket) != 0) return true;
  return myCongested && !myHeavy.empty() && myHeavy.count(socket) != 0;
}

void DtLanFlowControl::charge(DtTcpMsgSocket* socket, std::uint64_t bytes) {
  auto found = myAllowances.find(socket);
  if (found == myAllowances.end()) found = myAllowances.emplace(socket, Allowance{theUnjoinedBurst, myNow}).first;
  Allowance& a = found->second;
  a.bytes = std::min(theUnjoinedBurst, a.bytes + (myNow - a.at) * theUnjoinedRate) - static_cast<double>(bytes);
  a.at = myNow;
  if (a.bytes < 0.0) myThrottled.insert(socket);
}

void DtLanFlowControl::afterRead(DtTcpMsgSocket* socket, bool budgetUsedUp) {
  if (budgetUsedUp)
    myHeavy.insert(socket);
  else if (!myHeavy.empty())
    myHeavy.erase(socket);
}
