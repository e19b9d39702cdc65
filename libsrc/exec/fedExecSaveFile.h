#pragma once

// The federation execution's own save file: what only the dorazad knows of a saved federation (its modules,
// federates with their handles and synchronization points, the federation's points, reserved names and the
// time-management state) as text lines followed by a binary section in network byte order. The file is read
// whole and checked before any of it is used, so that a damaged file is refused and never half applied.

#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

struct DtSavedSyncPoint {
  // Federate points: the achieved flag. Federation points are restored not achieved.
  bool achieved = false;
  std::string label;
  std::vector<unsigned char> tag;
  // Federation points only; an empty set is written as none.
  std::vector<unsigned long> federates;
};

struct DtSavedFederate {
  unsigned long handle = 0;
  unsigned long connection = 0;
  std::string type;
  std::string name;
  std::vector<DtSavedSyncPoint> points;
};

// One time record; times and intervals in their own encodings, decoded by the execution's time factory.
struct DtSavedTimeInfo {
  unsigned long handle = 0;
  bool constrained = false, regulating = false, timeAvailable = false, nerPending = false;
  std::vector<unsigned char> time, lookahead, nerTime, nerLookahead;
};

struct DtFedExecSaveData {
  std::string label;
  std::string federation;
  std::vector<std::string> modules;
  int nextFederateHandle = 1;
  unsigned long designatedFederate = 0;
  unsigned long nerFederate = 0;
  bool saveTimeFlag1 = false, saveTimeFlag2 = false;
  unsigned long nerCycle = 0;
  std::vector<DtSavedFederate> federates;
  std::vector<DtSavedSyncPoint> syncPoints;
  // (federate handle, name) in federate then name order.
  std::vector<std::pair<unsigned long, std::string>> reservedNames;
  std::vector<unsigned char> nerLbts, lagNerLbts;
  std::vector<DtSavedTimeInfo> timeInfos;
  // Regulating, constrained, pending constrained, spare, pending regulation, NER, NER requested, pending NER
  // responses: the handles of each list in list order.
  std::array<std::vector<unsigned long>, 8> lists;
  std::vector<unsigned long> constrainedSyncWaiting;
};

// Writes the file; false with the reason when a line holds a new line (it would shift every row after it) or
// the bytes could not all be written.
bool DtWriteFedExecSaveFile(std::FILE* file, DtFedExecSaveData const& data, std::string& error);
// Parses a whole file; false with the reason for anything short, malformed or out of range.
bool DtParseFedExecSaveFile(std::string const& bytes, DtFedExecSaveData& data, std::string& error);
// The saved federate count (row 4) and the federate records, as the restore request matches them; false with
// the reason for a file that does not parse.
bool DtParseFedExecSaveFileFederates(std::string const& bytes, std::vector<DtSavedFederate>& federates,
                                     std::string& error);
// Reads a file of at most the limit; false with the reason.
bool DtReadWholeFile(std::string const& name, std::string& bytes, std::string& error);
