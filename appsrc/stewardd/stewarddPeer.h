#pragma once

// stewardd's link to the assistants of other hosts, when it is asked for one (--peerPort): the assistant peer,
// ticked with the server. It asks the other assistants who they are when it starts and when a new interface comes
// up, answers their questions with its (empty) information, and reports on the information stream what it hears.

#include <QOR/assistant/stewardPeer.h>

#include <memory>
#include <string>

struct StewarddPeerOptions {
  long port = 0;  // 0: no peer
  long id = 1;
  std::string group = "239.192.35.1";
  std::string group6 = "ff15::2301";
  bool acceptRemoteCommands = false;
  bool disableMulticast = false;
};

// The usage lines of the peer's options.
extern char const* const theStewarddPeerUsage;

// Takes argv[i] (and its value) when it is a peer option: 1 when taken (i then stands on the last word used), 0
// when it is none, -1 when its value is missing or wrong (why says so).
int stewarddPeerArgument(int argc, char** argv, int& i, StewarddPeerOptions& options, std::string& why);

class StewarddPeer {
 public:
  explicit StewarddPeer(StewarddPeerOptions const& options);
  void tick();
  DtStewardPeer& peer() { return myPeer; }

 private:
  static void onQuery(DtAssistantMsg const& msg, void* self);
  static void onInfo(DtAssistantMsg const& msg, void* self);
  static void onInterfaceFound(void* self);

  StewarddPeerOptions myOptions;
  DtStewardPeer myPeer;
};
