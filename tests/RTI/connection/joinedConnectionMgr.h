#pragma once

// The scripted connection manager of a federate's LRC that joins: it keeps the federation's name and handles and
// the time factory as a real manager does, has no backlog to drain, and hands each sent message to the script.
#include <functional>

#include "scriptedConnectionMgr.h"
#include "connectMgr.h"

namespace QorTest {

class JoinedConnectionMgr : public ScriptedConnectionMgr {
 public:
  JoinedConnectionMgr(DtRIDParameters* params, unsigned long connection)
      : ScriptedConnectionMgr(params, true, connection) {}
  bool drainBacklog(double) override { return true; }
  void connectFederation(DtLogicalTimeFactory* factory, QORRti::DtString name, unsigned long federate,
                         int fedEx) override {
    myFedExName = name;
    myFedHandle = federate;
    myFedExHandle = static_cast<unsigned long>(fedEx);
    // The time manager made at join finds the federation's time factory here.
    if (factory) addLogicalTimeFactory(myFedExHandle, factory);
  }
  void disconnectFederation() override {
    myFedExName = "";
    myFedHandle = 0;
    myFedExHandle = 0;
  }

  // The peer's answer to each message as it is sent.
  std::function<void(DtRtiMsg const&)> script;

 protected:
  void sentNow(DtRtiMsg const& message) override {
    if (script) script(message);
  }
};

}  // namespace QorTest
