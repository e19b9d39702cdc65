#pragma once

// What a federation execution keeps of its FOM modules: the module files it holds, the modules still to come
// for its creation and for each joining connection, the parsed modules and the merged object model, and the
// distributor that fetches and hands out module files.

#include <QOR/qzutil/qzString.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "execFileTable.h"

class DtAsyncFileDistributorRunnable;
class DtFomClassMgr;
namespace QORRti {
class DtFedReader;
class DtFomSorter;
class DtThreadedObject;
}  // namespace QORRti

struct DtFedExecFomState {
  DtFedExecFomState();
  ~DtFedExecFomState();
  // Drops what a join on the connection left: its upload entry and its place in the join's waits.
  void forgetJoin(unsigned long connection) {
    uploadRequested.erase(connection);
    awaitingUpload.erase(connection);
    awaitingMerge.erase(connection);
    answered.erase(connection);
  }

  // Module files by base name; records are complete.
  std::map<QORRti::DtString, DtExecFileRecord> fileInfos;
  // Create modules still to be read (the MOM module apart).
  std::vector<QORRti::DtString> createFomModules;
  std::map<unsigned long, std::vector<QORRti::DtString>> joinFomModules;
  std::set<QORRti::DtString> fomModuleNames;
  std::map<QORRti::DtString, std::unique_ptr<DtFomClassMgr>> moduleClassMgrs;
  std::unique_ptr<DtFomClassMgr> fom;
  std::unique_ptr<QORRti::DtFomSorter> sorter;
  std::unique_ptr<QORRti::DtFedReader> readers[4];
  std::shared_ptr<DtAsyncFileDistributorRunnable> distributor;
  std::unique_ptr<QORRti::DtThreadedObject> thread;
  bool callbacksRegistered = false;
  bool createPending = false;
  // The creation was refused while its modules were still to come: the federation goes at the next tick.
  bool createRefused = false;
  bool requestedModulesArrived = false;
  unsigned long creatorConnection = 0;
  // When a creation still waiting for its module files gives up.
  double createDeadline = 0;
  unsigned int momCrc = 0;
  std::map<unsigned long, bool> uploadRequested;
  std::set<unsigned long> awaitingUpload;
  // Connections whose join waits for its modules to be merged: their acceptance is not sent before.
  std::set<unsigned long> awaitingMerge;
  // Connections whose join modules were merged and so are among the federation's modules; until then a join's
  // modules are its own and reach no other joiner.
  std::set<unsigned long> mergedJoins;
  std::set<unsigned long> answered;
};
