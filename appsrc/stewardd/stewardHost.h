#pragma once

// What stewardd and the steward application share as the host's assistant: the server for this host's RTI
// components on the client port (at RTI_ASSISTANT_INTERFACE, the IPv4 loopback by default), the answers to the
// components' introductions, the records of what they report and the command-line tool's commands.

#include <QOR/assistant/stewardComponentRecords.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzString.h>

#include <memory>
#include <set>
#include <string>

#include "stewardCommands.h"

class DtStewardHost {
 public:
  enum Start { Listening, InterfaceInvalid, PortInUse };

  // Creates the server on the address it reports; `why` says what failed (for the caller's message).
  static Start createServer(int level, int port, std::shared_ptr<DtStewardServer>& server, QORRti::DtInetAddr& address,
                            std::string& why);

  // With answerIntroductions false another part (the application's component registry) accepts or refuses the
  // components and says goodbye to them.
  explicit DtStewardHost(DtStewardServer& server, bool answerIntroductions = true);
  ~DtStewardHost();
  DtStewardHost(DtStewardHost const&) = delete;
  DtStewardHost& operator=(DtStewardHost const&) = delete;

  // The host loop's own work after the server's tick.
  void tick() { myCommands.tick(); }
  DtStewardCommandResponder& commands() { return myCommands; }
  DtStewardComponentRecords const& records() const { return myRecords; }
  // Set by an introduction itself: a component that comes and goes within one tick still counts. The
  // command-line tool and other assistants' clients are no components of this host: they count for neither.
  bool hadComponents() const { return myHadComponents; }
  // The components introduced and still connected.
  std::size_t componentsConnected() const { return myComponents.size(); }

 private:
  static void onConn(DtAssistantMsg const& msg, void* self);
  static void onRemoved(int id, QORRti::DtString const& reason, void* self);

  DtStewardServer& myServer;
  QORRti::DtString myDisplay;
  bool myHadComponents = false;
  std::set<int> myComponents;
  bool myAnswersIntroductions;
  DtStewardComponentRecords myRecords;
  DtStewardCommandResponder myCommands;
};
