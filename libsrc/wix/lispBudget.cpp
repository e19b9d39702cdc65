/*
 * Keeps the per-thread budget that restricted evaluations and file loads run under. A Scope fills
 * in a State and makes it the active one; the inline checks in the header then charge steps and
 * compare live bytes with it, and end in exceeded when a bound is passed. With frame tracking on,
 * the scope also knows which frames are still alive, so that cutFrames can break the cycles among
 * them.
 */
#include "lispBudget.h"

#include <QOR/wix/dtlEval.h>
#include <QOR/wix/dtlLists.h>
#include <QOR/wix/dtlObj.h>
#include <QOR/wix/wixEnvironment.h>

#include <string>

namespace QORRti {
namespace lispBudget {

thread_local State* tActive = nullptr;
// Runs on whether or not a budget is active, so a scope measures growth from its baseline:
// starting at 5000 bytes with a bound of 1000, it stops above 6000.
thread_local std::ptrdiff_t tLiveBytes = 0;

void exceeded(const State& state, bool steps) {
  if (state.localFile) {
    std::string const message =
        steps ? "evaluation ran too long (bound of " + std::to_string(state.stepLimit) + " steps)"
              : "evaluation held too much memory (bound of " + std::to_string(state.byteLimit) + " bytes)";
    DtcHaltAndCatchFire(message.c_str());
  }
  std::string message =
      steps ? "Restricted evaluation step budget exceeded (limit " + std::to_string(state.stepLimit) + " steps)"
            : "Restricted evaluation memory budget exceeded (limit " + std::to_string(state.byteLimit) + " bytes)";
  DtcHaltAndCatchFire(message.c_str());
}

void frameMade(DtlObj* frame) {
  if (tActive != nullptr && tActive->frames != nullptr) tActive->frames->insert(frame);
}

// A frame has to be taken out before its memory goes, since cutFrames dereferences whatever the
// set still holds.
void frameGone(DtlObj* frame) {
  if (tActive != nullptr && tActive->frames != nullptr) tActive->frames->erase(frame);
}

Scope::Scope(const DtlRestrictedBudget& budget, bool trackFrames) : myInstalled(tActive == nullptr) {
  myState.stepsLeft = budget.steps;
  myState.stepLimit = budget.steps;
  myState.byteLimit = static_cast<std::ptrdiff_t>(budget.bytes);
  myState.baseline = tLiveBytes;
  myState.frames = trackFrames ? &myFrames : nullptr;
  myState.localFile = false;
  myState.endingRefused = false;
  myState.effectsRefused = false;
  if (myInstalled) tActive = &myState;
}

Scope::Scope(const DtlFileLoadBounds& bounds) : myInstalled(tActive == nullptr) {
  myState.stepsLeft = bounds.steps;
  myState.stepLimit = bounds.steps;
  myState.byteLimit = static_cast<std::ptrdiff_t>(bounds.bytes);
  myState.baseline = tLiveBytes;
  myState.frames = nullptr;
  myState.localFile = true;
  myState.endingRefused = true;
  myState.effectsRefused = !bounds.outsideEffects;
  if (myInstalled) tActive = &myState;
}

Scope::~Scope() {
  // A nested scope was never installed and must leave the outer budget running.
  if (myInstalled) tActive = nullptr;
}

void Scope::cutFrames() {
  if (!myInstalled || myState.frames == nullptr) return;
  while (!myFrames.empty()) {
    // Starts from begin() each round because deleting a table can release other frames and so
    // change the set.
    DtlObj* raw = *myFrames.begin();
    myFrames.erase(myFrames.begin());
    // Held while its bindings go, so that the frame itself is released only once, here.
    DtlObjPtr frame(raw);
    DtlHashTable* table = raw->frameBindings();
    if (table == nullptr) continue;
    // The frame gets an empty table first, so it never points at the one being destroyed.
    raw->setFrameBindings(new DtlHashTable);
    delete table;
  }
}

}  // namespace lispBudget
}  // namespace QORRti
