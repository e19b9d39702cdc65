#include <QOR/assistant/stewardClient.h>
#include <QOR/qzutil/qzUtil.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

QORRti::DtString processName() {
  std::ifstream in("/proc/self/comm");
  std::string name;
  if (!std::getline(in, name) || name.empty()) return QORRti::DtString("unknown");
  return QORRti::DtString(name.c_str());
}

// The process's arguments after the program name, joined by blanks.
QORRti::DtString commandArgs() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t first = all.find('\0');
  if (first == std::string::npos || first + 1 >= all.size()) return QORRti::DtString("unknown");
  std::string args = all.substr(first + 1);
  if (!args.empty() && args.back() == '\0') args.pop_back();
  for (char& c : args)
    if (c == '\0') c = ' ';
  return QORRti::DtString(args.c_str());
}

}  // namespace

DtStewardClient::DtStewardClient(DtAssistantComponentType type, int clientPort)
    : myDisabled(std::getenv("RTI_ASSISTANT_DISABLE") != nullptr),
      myType(type),
      myClientPort(clientPort),
      myPid(QORRti::DtGetPid()),
      myProcessName(processName()),
      myCommandArgs(commandArgs()) {}

DtStewardClient::~DtStewardClient() {}

bool DtStewardClient::initialize() { return myDisabled || isConnected(); }

DtStewardLrcClient::DtStewardLrcClient(int clientPort) : DtStewardClient(AssistantLrcComponent, clientPort) {
  initialize();
}

DtStewardLrcClient::~DtStewardLrcClient() {}

bool DtStewardLrcClient::sendLRCConnQueryMsg(bool, QORRti::DtString&, bool&, QORRti::DtString&, QORRti::DtInetAddr&,
                                             int&, QORRti::DtInetAddr&, QORRti::DtInetAddr&, int&, QORRti::DtInetAddr&,
                                             int&, bool&, bool&) {
  return false;  // the client never connects yet, so no assistant can answer
}

void DtStewardLrcClient::updateConnInfo(QORRti::DtInetAddr const&, int, QORRti::DtInetAddr const&,
                                        QORRti::DtInetAddr const&, int, QORRti::DtInetAddr const&, int, bool, bool) {}
