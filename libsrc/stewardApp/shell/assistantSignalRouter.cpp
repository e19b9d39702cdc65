/*
 * Keeps the registered ends per numeric id and turns them into Qt connections in one pass. The
 * register functions only store object and method text; nothing is delivered through the router
 * until connectSignals has walked the signal ids and then the query ids.
 */
#include "assistantSignalRouter.h"

bool DtSignalMappings::connectSignals() {
  if (mySignals.empty() || mySlots.empty()) {
    printOrphans();
    return false;
  }
  bool ok = true;
  // The connect call stands left of &&, so a failed pair does not stop the rest, and ok stays
  // false once it was. Two signals and three slots give six connections.
  for (auto const& from : mySignals)
    for (auto const& to : mySlots)
      ok = static_cast<bool>(QObject::connect(from.object(), from.signal(), to.object(), to.slot())) && ok;
  return ok;
}

bool DtQueryMappings::setResponder(QObject* object, char const* slot) {
  // An end with a null object or method does not count as valid, so it leaves the place open for a
  // later responder.
  if (myResponder.isValid()) return false;
  myResponder = DtSignalInfo(object, slot);
  return true;
}

bool DtQueryMappings::connectSignals() {
  if (myQueries.empty() || !myResponder.isValid()) {
    printOrphans();
    return false;
  }
  bool ok = true;
  for (auto const& from : myQueries)
    ok = static_cast<bool>(QObject::connect(from.object(), from.signal(), myResponder.object(), myResponder.slot())) &&
         ok;
  return ok;
}

DtAssistantSignalRouter::DtAssistantSignalRouter()
    : mySignalMappings(theNumSignalIds), myQueryMappings(theNumQueryIds) {}

void DtAssistantSignalRouter::registerSignal(DtAssistantSignalId id, QObject* object, char const* signal) {
  if (id >= theNumSignalIds) return;
  mySignalMappings[id].addSignal(object, signal);
  // This index keeps the last text per object and id, while the mapping above keeps duplicates
  // too.
  mySignalsByObject[object][id] = signal;
  myObjects.insert(object);
}

void DtAssistantSignalRouter::registerSlot(DtAssistantSignalId id, QObject* object, char const* slot) {
  if (id >= theNumSignalIds) return;
  mySignalMappings[id].addSlot(object, slot);
  mySlotsByObject[object][id] = slot;
  myObjects.insert(object);
}

void DtAssistantSignalRouter::registerQuery(DtAssistantQueryId id, QObject* object, char const* signal) {
  if (id >= theNumQueryIds) return;
  myQueryMappings[id].addQuery(object, signal);
  myQueriesByObject[object][id] = signal;
  myObjects.insert(object);
}

bool DtAssistantSignalRouter::registerQueryResponder(DtAssistantQueryId id, QObject* object, char const* slot) {
  if (id >= theNumQueryIds) return false;
  return myQueryMappings[id].setResponder(object, slot);
}

void DtAssistantSignalRouter::connectSignals() {
  // The results are dropped: an id with ends on one side only returns false and the loop goes on.
  for (auto& mapping : mySignalMappings) mapping.connectSignals();
  for (auto& mapping : myQueryMappings) mapping.connectSignals();
  printMappings();
}
