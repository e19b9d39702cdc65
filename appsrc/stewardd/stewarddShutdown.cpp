#include "stewarddShutdown.h"

#include <QOR/assistant/assistantConnMsg.h>
#include <QOR/qzutil/qzPrint.h>

#include <vector>

StewarddShutdown::StewarddShutdown(DtStewardServer& server, DtStewardCommandResponder const& commands)
    : myServer(server), myCommands(commands) {}

int StewarddShutdown::left(int type) const {
  int n = 0;
  for (auto const& entry : myCommands.components()) n += entry.second.type == type;
  return n;
}

int StewarddShutdown::componentConnectionsLeft() const {
  return myServer.numConnections() - left(AssistantToAssistantComponent);
}

void StewarddShutdown::tellToGo(int type) {
  std::vector<int> ids;
  for (auto const& entry : myCommands.components())
    if (entry.second.type == type) ids.push_back(entry.first);
  for (int id : ids) myServer.sendExitMsg(id);
}

void StewarddShutdown::start() {
  if (started()) return;
  QORRti::DtInfo << "Shutting down this host's RTI components\n";
  myStage = Stage::Federates;
  myDeadline = myClock.absRealTime() + theStageWait;
  tellToGo(DtStewardCommandResponder::Lrc);
}

void StewarddShutdown::next() {
  myDeadline = myClock.absRealTime() + theStageWait;
  if (myStage == Stage::Federates) {
    if (int const n = left(DtStewardCommandResponder::Lrc)) {
      QORRti::DtWarn << "Closing this host's dorazads while " << n << " federate(s) have not left after "
                     << theStageWait << " s.\n";
    }
    myStage = Stage::Dorazads;
    tellToGo(DtStewardCommandResponder::Dorazad);
  } else if (myStage == Stage::Dorazads) {
    myStage = Stage::Rest;
    // Every component, those told already included: one that took its exit ignores a second.
    myServer.sendExitMsg(-1);
  } else if (myStage == Stage::Rest) {
    if (int const n = componentConnectionsLeft(); n > 0) {
      QORRti::DtWarn << "Ending while " << n << " RTI component connection(s) stayed open.\n";
    }
    myStage = Stage::Done;
  }
}

bool StewarddShutdown::tick() {
  for (int guard = 0; guard < 4 && myStage != Stage::Idle && myStage != Stage::Done; ++guard) {
    bool const over = myClock.absRealTime() > myDeadline;
    bool const gone = myStage == Stage::Federates  ? left(DtStewardCommandResponder::Lrc) == 0
                      : myStage == Stage::Dorazads ? left(DtStewardCommandResponder::Dorazad) == 0
                                                   : componentConnectionsLeft() == 0;
    if (!over && !gone) break;
    next();
  }
  return myStage == Stage::Done;
}
