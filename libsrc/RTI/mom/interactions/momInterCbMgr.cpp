/*
 * Stores callback entries in an array of lists indexed by class handle and calls those of an
 * interaction's class. The manager owns the entries from registration until removal or its own
 * destruction. While processInteraction() runs, a removal only records the entry in myRemoved; the
 * calling and counting loops skip recorded entries, and purge() deletes them when the outermost
 * run ends.
 */
#include "momInterCbMgr.h"

#include <QOR/qzutil/qzPrint.h>

#include "fomClassMgr.h"
#include "mInteraction.h"

DtMomInterCallbackInfo::~DtMomInterCallbackInfo() {}

DtMomInterCbMgr::DtMomInterCbMgr(DtFomClassMgr* fom)
    : myFom(fom), listCount(fom ? static_cast<unsigned long>(fom->numInteractions()) : 0) {
  // The array is made in the body because callbackLists is declared before listCount; an
  // initializer for it would read listCount before it is set. The size is fixed here, so a handle
  // the FOM gives out later has no list.
  callbackLists = std::make_unique<QORRti::DtList[]>(listCount);
}

DtMomInterCbMgr::~DtMomInterCbMgr() {
  for (unsigned long i = 0; i < listCount; ++i) {
    QORRti::DtList& list = callbackLists[i];
    while (QORRti::DtListItem* item = list.first()) delete static_cast<DtMomInterCallbackInfo*>(list.remove(item));
  }
}

void DtMomInterCbMgr::addInterCallback(unsigned long classHandle, DtMomInterCallbackInfo::Function func, void* usr) {
  addInterCallback(classHandle, new DtMomInterCallbackInfo(func, usr));
}

void DtMomInterCbMgr::addInterCallback(unsigned long classHandle, DtMomInterCallbackInfo* info) {
  // Ownership is taken before the checks, so an entry refused for its handle is deleted on return.
  // release() hands an accepted one to the list.
  std::unique_ptr<DtMomInterCallbackInfo> entry(info);
  if (!entry) return;
  if (classHandle >= listCount) {
    QORRti::DtWarn("Trying to add DtMomInteraction callback on bad msg kind: %d\n", static_cast<int>(classHandle));
    return;
  }
  callbackLists[classHandle].addToStart(entry.release());
}

void DtMomInterCbMgr::removeInterCallback(unsigned long classHandle, DtMomInterCallbackInfo::Function func, void* usr) {
  removeInterCallback(classHandle, DtMomInterCallbackInfo(func, usr));
}

void DtMomInterCbMgr::removeInterCallback(unsigned long classHandle, DtMomInterCallbackInfo const& info) {
  if (classHandle >= listCount) return;
  QORRti::DtList& list = callbackLists[classHandle];
  QORRti::DtListItem* item = list.first();
  while (item) {
    // The next item is read first because removing the current one may free it.
    QORRti::DtListItem* next = item->next();
    auto* entry = static_cast<DtMomInterCallbackInfo*>(item->data());
    if (entry->match(info)) {
      // During a run the entry stays linked, so the loop in processInteraction() can still step on
      // from it.
      if (myWalks > 0)
        myRemoved.insert(entry);
      else
        delete static_cast<DtMomInterCallbackInfo*>(list.remove(item));
    }
    item = next;
  }
}

void DtMomInterCbMgr::purge() const {
  if (myRemoved.empty()) return;
  for (unsigned long i = 0; i < listCount; ++i) {
    QORRti::DtList& list = callbackLists[i];
    for (QORRti::DtListItem* item = list.first(); item;) {
      QORRti::DtListItem* next = item->next();
      auto* entry = static_cast<DtMomInterCallbackInfo*>(item->data());
      if (myRemoved.count(entry)) delete static_cast<DtMomInterCallbackInfo*>(list.remove(item));
      item = next;
    }
  }
  myRemoved.clear();
}

void DtMomInterCbMgr::processInteraction(DtMomInteraction const& interaction) const {
  unsigned long const classHandle = interaction.handle();
  if (classHandle >= listCount) return;
  struct Walk {
    DtMomInterCbMgr const& mgr;
    explicit Walk(DtMomInterCbMgr const& m) : mgr(m) { ++mgr.myWalks; }
    ~Walk() {
      // If a callback calls processInteraction() again, myWalks goes from 1 to 2 and the inner end
      // brings it back to 1 without purging; the outer end reaches 0 and purges. Being a
      // destructor, this also runs when a callback throws.
      if (--mgr.myWalks == 0) mgr.purge();
    }
  } walk(*this);
  // The next item is read after the callback returns. An entry registered meanwhile for this class
  // goes to the start of the list, behind the walk, and is first called for the next interaction.
  for (QORRti::DtListItem* item = callbackLists[classHandle].first(); item; item = item->next()) {
    auto* entry = static_cast<DtMomInterCallbackInfo*>(item->data());
    if (myRemoved.count(entry) == 0 && entry->func()) entry->func()(interaction, entry->usr());
  }
}

// Entries already removed during a run are left out of the count, although they are still in the
// list.
unsigned long DtMomInterCbMgr::numCallbacks(unsigned long classHandle) const {
  if (classHandle >= listCount) return 0;
  unsigned long n = 0;
  for (QORRti::DtListItem* item = callbackLists[classHandle].first(); item; item = item->next())
    if (myRemoved.count(static_cast<DtMomInterCallbackInfo*>(item->data())) == 0) ++n;
  return n;
}
