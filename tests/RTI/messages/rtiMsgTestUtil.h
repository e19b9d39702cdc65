#pragma once

#include <cstdio>
#include <string>

#include "rtiMsg.h"

// The message's bytes as lower-case hex, two digits a byte, no separators.
inline std::string msgHex(DtRtiMsg const& msg, int from = 0, int to = -1) {
  if (to < 0) to = msg.length();
  std::string text;
  char buf[3];
  for (int i = from; i < to; ++i) {
    std::snprintf(buf, sizeof buf, "%02x", static_cast<unsigned char>(msg.bytes()[i]));
    text += buf;
  }
  return text;
}

// Hex text with blanks for readability, blanks removed.
inline std::string hexOf(char const* spaced) {
  std::string text;
  for (char const* p = spaced; *p; ++p)
    if (*p != ' ') text += *p;
  return text;
}

// A connection manager that records callback registrations.
struct FakeConnectionMgr {
  struct Entry {
    DtRtiMsgKind kind;
    DtMsgHandler<DtRtiMsg> fn;
    void* data;
    bool mom;
  };
  void addMsgCallback(DtRtiMsgKind kind, DtMsgHandler<DtRtiMsg> fn, void* data, bool mom) {
    added.push_back({kind, fn, data, mom});
  }
  void removeMsgCallback(DtRtiMsgKind kind, DtMsgHandler<DtRtiMsg> fn, void* data, bool mom) {
    removed.push_back({kind, fn, data, mom});
  }
  std::vector<Entry> added, removed;
};

// One attribute line as the message printers write it.
inline std::string attrLine(std::string const& label, std::string const& value) {
  int pad = 20 - static_cast<int>(label.size());
  return label + ": " + std::string(pad > 0 ? pad : 0, ' ') + value + "\n";
}
