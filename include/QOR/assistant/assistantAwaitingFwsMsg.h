#pragma once

// Kind 34: a forwarder that waits for its links to other forwarders tells its assistant which ones it waits for
// and which of them are connected; the assistant answers with the waiting flag false (and no list) when the
// user goes on without the missing ones. After the fixed part come, for the N forwarders in key order, their
// addresses (u128 each), their ports (u16 each), their names (NUL-terminated, back to back) and their connected
// flags (a byte each).

#include <QOR/assistant/assistantMsgTable.h>
#include <QOR/qzutil/qzInetAddr.h>

#include <map>
#include <utility>

// A forwarder of the list: its name and whether the link to it is up.
struct DtNameAndConnStatus {
  QORRti::DtString name;
  bool connected = false;
};

struct DtNetAssistantAwaitingForwardersMsg {
  DtNetAssistantMsgHeader header;
  QORRti::DtNetU32 addressFamily;  // of every address; 0 for an empty list
  QORRti::DtNetU32 forwarderNamesSize;
  QORRti::DtNetU16 numForwarders;
  QORRti::DtNetU16 waitingForForwarders;  // a 16-bit flag
};
static_assert(sizeof(DtNetAssistantAwaitingForwardersMsg) == 28, "kind 34 has a 28-byte fixed part");

// clang-format off
inline constexpr DtAssistantField theAwaitingForwardersFields[] = {
    {"AddressFamily", DtAssistantWire::U32, 16, 0, nullptr},
    {"ForwarderNamesSize", DtAssistantWire::U32, 20, 0, nullptr},
    {"NumForwarders", DtAssistantWire::U16, 24, 0, nullptr},
    {"IsWaitingForForwarders", DtAssistantWire::U16, 26, 0, nullptr},
};
// clang-format on
inline constexpr DtAssistantMsgLayout theAwaitingForwardersLayout = {"DtAssistantAwaitingForwardersMsg", 28,
                                                                     theAwaitingForwardersFields, 4};

class DtAssistantAwaitingForwardersMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantAwaitingForwardersMsg, DtAssistantAwaitingForwardersMsgKind,
                         theAwaitingForwardersLayout)

  using Forwarders = std::map<std::pair<QORRti::DtInetAddr, int>, DtNameAndConnStatus>;

  virtual DtNetAssistantAwaitingForwardersMsg* netAssistantAwaitingForwardersMsg();
  virtual DtNetAssistantAwaitingForwardersMsg const* netAssistantAwaitingForwardersMsg() const;
  virtual unsigned char const* forwarderAddrsPtr() const;
  virtual unsigned char* forwarderAddrsPtr();
  virtual unsigned char const* forwarderPortsPtr() const;
  virtual unsigned char* forwarderPortsPtr();
  virtual unsigned int forwarderNamesSize() const;
  virtual void setForwarderNamesSize(unsigned int size);
  virtual char const* forwarderNamesPtr() const;
  virtual char* forwarderNamesPtr();

  bool isWaitingForForwarders() const;
  void setIsWaitingForForwarders(bool waiting);
  // Replaces the list. A list mixing address families (silently), of more than 65535 forwarders, or with a port
  // outside 0-65535 (each with a warning; issue 35) is not written (false): the message keeps its previous list.
  bool setForwarders(Forwarders const& forwarders);
  // Clears the map and fills it from the message; of two equal keys the first stays.
  void getForwarders(Forwarders& forwarders) const;
  unsigned int numForwarders() const;
  unsigned char const* forwarderConnectedPtr() const;
  unsigned char* forwarderConnectedPtr();

  // The variable part lies inside the body and the names hold numForwarders() NUL-terminated ones.
  bool wellFormed(QORRti::DtString& why) const override;
  void printData() const override;

 private:
  long variableEnd() const;
};
