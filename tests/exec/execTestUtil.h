#pragma once

// A connection manager without sockets for driving the executive: what the executive sends is kept, and
// tests hand it messages as the network would.

#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/rtisupport/RIDparams.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "connectMgr.h"
#include "exec.h"
#include "rtiMsgs.h"
#include "scriptedConnectionMgr.h"
#include "tempDir.h"
#include "virERASupport.h"

namespace exectest {

class FakeConnMgr : public QorTest::ScriptedConnectionMgr {
 public:
  explicit FakeConnMgr(DtRIDParameters* params) : ScriptedConnectionMgr(params, false, 0x10001) { last() = this; }
  ~FakeConnMgr() override {
    if (last() == this) last() = nullptr;
  }
  // -1: no answer to a hand-shake request; else the status answered.
  static int& handshakeVerdict() {
    static int verdict = -1;
    return verdict;
  }
  void sendShutdownForwarderMsg() override { ++shutdowns; }

  int shutdowns = 0;

  static FakeConnMgr*& last() {
    static FakeConnMgr* mgr = nullptr;
    return mgr;
  }
  static DtConnectionMgr* make(DtRIDParameters* params, bool, std::shared_ptr<DtStewardLrcClient>) {
    return new FakeConnMgr(params);
  }

 private:
  // The forwarder's verdict on a hand-shake request, when the test set one.
  void sentNow(DtRtiMsg const& message) override {
    if (message.msgKind() == DtDorAzadHandshakeMsgKind && handshakeVerdict() >= 0) {
      auto const& request = static_cast<DtDorAzadHandshakeMsg const&>(message);
      if (request.handshakeStatus() == 0) {
        auto* reply = static_cast<DtDorAzadHandshakeMsg*>(create(DtDorAzadHandshakeMsgKind));
        reply->set(0x20001, request.srcConnectionHandle(), handshakeVerdict(), "peer", 0);
        inbox.emplace_back(reply);
      }
    }
  }
};

// Installs the fake manager for a scope.
struct FakeConnMgrScope {
  FakeConnMgrScope() { DtConnectionMgr::setCreatorFunction(&FakeConnMgr::make); }
  ~FakeConnMgrScope() { DtConnectionMgr::setCreatorFunction(nullptr); }
};

inline std::unique_ptr<DtRIDParameters> ridFrom(QorTest::TempDir const& dir, std::string const& text) {
  static int count = 0;
  std::string file = dir.file("exec" + std::to_string(++count) + ".rid", "(setqb RTI_dumpFed 0)\n" + text);
  return std::unique_ptr<DtRIDParameters>(new DtRIDParameters(QORRti::DtFilename(file.c_str())));
}

// The settings most tests use: an executive without forwarder hand-shake or discovery.
inline std::string const& plainRid() {
  static std::string const text =
      "(setqb RTI_useDorAzad 1)\n(setqb RTI_internalMsgReliableWhenUsingDorazad 0)\n"
      "(setqb RTI_mcastDiscoveryEnabled 0)\n(setqb RTI_notifyLevel 2)\n";
  return text;
}

// Requests as a federate's LRC sends them, handed to the executive's connection manager.
inline void sendCreate(FakeConnMgr& mgr, std::string const& name, unsigned long source = 0x30001,
                       std::vector<unsigned int> const& crcs = {}, std::vector<QORRti::DtString> const& modules = {}) {
  std::unique_ptr<DtCreateMsg> msg(static_cast<DtCreateMsg*>(mgr.create(DtCreateMsgKind)));
  msg->set(source, 0, name.c_str(), crcs, 3, modules, "", "HLAfloat64Time");
  mgr.processMsg(*msg);
}

inline void sendJoin(FakeConnMgr& mgr, std::string const& fed, std::string const& federate, unsigned long source,
                     unsigned short request = 1, std::vector<QORRti::DtString> const& modules = {},
                     std::vector<unsigned int> const& crcs = {}, unsigned int hlaVersion = 4) {
  std::unique_ptr<DtJoinMsg> msg(static_cast<DtJoinMsg*>(mgr.create(DtJoinMsgKind)));
  msg->set(source, request, "T", fed.c_str(), federate.c_str(), "host", modules, hlaVersion, 0, crcs);
  mgr.processMsg(*msg);
}

inline void sendConfirm(FakeConnMgr& mgr, unsigned long fedExHandle, unsigned long source, unsigned long code = 0) {
  std::unique_ptr<DtJoinConfirmMsg> msg(static_cast<DtJoinConfirmMsg*>(mgr.create(DtJoinConfirmMsgKind)));
  msg->set(source, code);
  msg->setFedEx(static_cast<int>(fedExHandle));
  mgr.processMsg(*msg);
}

// An executive that reaches its federates through a forwarder on the loopback port, without discovery.
inline std::unique_ptr<DtRIDParameters> forwarderParams(int port) {
  auto p = std::make_unique<DtRIDParameters>();
  p->setUseDorAzad(true);
  p->setInternalMsgReliableWhenUsingDorazad(1);
  p->setConfigureConnectionWithRid(true);
  p->setMcastDiscoveryEnabled(false);
  p->setDestAddrString(QORRti::DtString("127.0.0.1"));
  p->setUdpPort(9);
  p->setEnablePacketBundling(false);
  p->setTcpForwarderAddr(QORRti::DtString("127.0.0.1"));
  p->setTcpPort(port);
  p->setResponseInterval(1.0f);
  p->setFlushTimeoutInterval(0.1f);
  p->setNotifyLevel(1);
  return p;
}

// A file of the test's data directory, whole.
inline std::string readData(char const* name) {
  std::ifstream in(std::string(QOR_TEST_DATA_DIR) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The module CRC a federate announces for the file's contents.
inline unsigned crcOf(std::string const& text) {
  return static_cast<unsigned>(DtVirERASupport::crcOfBuff(text.data(), static_cast<unsigned>(text.size())));
}

}  // namespace exectest
