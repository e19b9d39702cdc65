#pragma once

// Messages the executive drops because they do not speak for their sender are reported once per federate and
// reason: a process that sends thousands of them must not fill the log as well.

#include <QOR/qzutil/qzPrint.h>

#include <cstddef>
#include <set>
#include <string>
#include <tuple>

class DtDroppedMsgReport {
 public:
  // Warns the first time a message naming the federate (of the federation handle) is dropped for the reason;
  // later ones go silently. The set of reported pairs is bounded: past its bound one last warning says so.
  void report(std::string const& who, char const* kind, unsigned long fedex, unsigned long federate,
              char const* reason) {
    if (myFull) return;
    if (mySeen.size() >= theMaxEntries) {
      myFull = true;
      QORRti::DtWarn << who << ": too many federates send messages that are dropped; further drops go unreported.\n";
      return;
    }
    if (!mySeen.emplace(fedex, federate, reason).second) return;
    QORRti::DtWarn << who << ": dropped a " << (kind ? kind : "message") << " naming federate " << federate << ": "
                   << reason << "; more of the kind are dropped without notice.\n";
  }

 private:
  static constexpr std::size_t theMaxEntries = 4096;
  std::set<std::tuple<unsigned long, unsigned long, std::string>> mySeen;
  bool myFull = false;
};
