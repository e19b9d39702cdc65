#pragma once

// A shutdown that a local tool asked of stewardd (`rti shutdownall`, `steward -S`), in the order that keeps what
// the components still need: the federates are told first, while their dorazad and its hubrelay still carry their
// resignations; once they have gone, the dorazads, while their hubrelays still run; then every other component.
// Each stage waits until those told have gone, or at most theStageWait.

#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzClock.h>

#include "stewardCommands.h"

class StewarddShutdown {
 public:
  static constexpr double theStageWait = 10.0;

  StewarddShutdown(DtStewardServer& server, DtStewardCommandResponder const& commands);

  void start();
  bool started() const { return myStage != Stage::Idle; }
  // Moves on to the next stage when the current one is over; true once the last is.
  bool tick();

 private:
  enum class Stage { Idle, Federates, Dorazads, Rest, Done };

  // The components of that type the assistant still has.
  int left(int type) const;
  // The connections of components, without the tools', which stay open until the assistant has gone.
  int componentConnectionsLeft() const;
  void tellToGo(int type);
  void next();

  DtStewardServer& myServer;
  DtStewardCommandResponder const& myCommands;
  QORRti::DtClock myClock;
  Stage myStage = Stage::Idle;
  double myDeadline = 0;
};
