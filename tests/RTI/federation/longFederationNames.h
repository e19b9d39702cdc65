#pragma once

// What the long federation name tests of every API generation share: the names, the cases, the answers a whole
// life gives and the line a federate process reports them in.
#include <cstddef>
#include <string>
#include <vector>

#include "runInChild.h"

namespace longnames {

// A name of the length given that begins with the text given, the rest filled with letters.
inline std::string nameOf(std::string const& lead, std::size_t length) {
  std::string name = lead;
  for (std::size_t i = 0; name.size() < length; ++i) name += static_cast<char>('a' + i % 26);
  return name.substr(0, length);
}

// The federation whose name is the first 63 characters every longer name of the cases shares: it must outlive
// their destroys.
inline std::string const theShared = nameOf("Shared", 63);

struct NameCase {
  std::size_t length;
  bool distribute;
};

// Every length a create accepts, at both ends of the fixed 63-character name field and at the create's limit, with
// the module files handed out by the dorazad as the README's settings have it. The refusal of a longer name is
// tried with and without that distribution.
inline std::vector<NameCase> const theAccepted = {{63, true}, {64, true}, {200, true}, {254, true}};

inline std::string federationOf(NameCase const& c) {
  return c.length == 63 ? nameOf("Own", 63) : nameOf(theShared, c.length);
}

inline std::string traceOf(std::size_t length, bool distribute) {
  return std::to_string(length) + " characters, distribution " + (distribute ? "on" : "off");
}

// Create, join, destroy while joined, resign, destroy, destroy again.
inline std::string const theWholeLife =
    "create ok, join ok, destroy FederatesCurrentlyJoined, resign ok, destroy ok, destroy "
    "FederationExecutionDoesNotExist";

// The create of a name one longer than the limit, and a destroy of it; the create's exception as the API
// shows it begins with the lead given.
inline std::string refusedLife(std::string const& federation, std::string const& lead) {
  return "create " + lead + "QOR RTI: the federation name " + federation +
         " has 255 characters; a federation name has at most 254., destroy FederationExecutionDoesNotExist";
}

// The create of the empty name, refused with its reason, and a destroy of it, which finds no federation.
inline std::string emptyNameLife(std::string const& lead) {
  return "create " + lead +
         "QOR RTI: a federation needs a name: createFederationExecution was given an empty federation execution "
         "name., destroy FederationExecutionDoesNotExist";
}

// The line "life: ..." a federate process printed, or what went wrong with it.
inline std::string lifeLine(QorTest::ChildResult const& run) {
  std::size_t const at = run.output.find("life: ");
  if (run.exitCode != 0 || at == std::string::npos)
    return "federate ended " + std::to_string(run.exitCode) + ": " + run.output;
  return run.output.substr(at + 6, run.output.find('\n', at) - at - 6);
}

}  // namespace longnames
