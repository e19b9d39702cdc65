/*
 * Keeps count entries in a generic pointer list, where one ownership flag decides whether entries
 * are copied and deleted or merely referred to. Appending, assigning and clearing consult that
 * flag, so it may change only while the list is empty.
 */
#include "tallyList.h"

#include <string>

#include "pHandValSet.h"

DtMomTallyList::DtMomTallyList(bool owning) : myOwning(owning) {}

// Not the base's copy: an owning list copies the entries, not the pointers.
DtMomTallyList::DtMomTallyList(DtMomTallyList const& other) : QORRti::DtList(), myOwning(other.myOwning) {
  *this = other;
}

DtMomTallyList& DtMomTallyList::operator=(DtMomTallyList const& other) {
  if (this == &other) return *this;
  // The old entries must go under the old flag. Were it overwritten first, owned entries could
  // leak, or a caller's entries could be deleted.
  if (myOwning) {
    deleteAll();
  } else {
    removeAll();
  }
  myOwning = other.myOwning;
  for (QORRti::DtListItem* item = other.first(); item; item = item->next()) {
    DtMtallySet* source = static_cast<DtMtallySet*>(item->data());
    if (myOwning) {
      append(source->handle(), source->tally());
    } else {
      add(source);
    }
  }
  return *this;
}

DtMomTallyList::~DtMomTallyList() { deleteAll(); }

void DtMomTallyList::append(DtMtallySet const* entry) {
  if (!entry) return;
  if (myOwning) {
    add(new DtMtallySet(*entry));
  } else {
    add(const_cast<DtMtallySet*>(entry));
  }
}

void DtMomTallyList::append(unsigned long handle, long count) {
  if (myOwning) add(new DtMtallySet(handle, count));
}

long DtMomTallyList::total() const {
  long sum = 0;
  for (QORRti::DtListItem* item = first(); item; item = item->next()) sum += entry(item)->tally();
  return sum;
}

void DtMomTallyList::deleteAll() {
  if (!myOwning) return;
  while (QORRti::DtListItem* item = first()) delete static_cast<DtMtallySet*>(remove(item));
}

void DtMomTallyList::encodeVerbose(DtPhvps* set, unsigned long parameter) {
  if (!set) return;
  std::string text;
  for (QORRti::DtListItem* item = first(); item; item = item->next()) {
    DtMtallySet const* e = entry(item);
    if (e->tally() == 0) continue;
    text += std::to_string(e->handle());
    text += "/";
    text += std::to_string(e->tally());
    text += ",";
  }
  // Entries (7,3), (8,0) and (9,1) have given "7/3,9/1," here, and the erase drops the last comma.
  // If no entry was kept, the NUL alone is sent.
  std::string::size_type const lastComma = text.rfind(',');
  if (lastComma != std::string::npos) text.erase(lastComma);
  // The closing NUL travels with the text.
  set->add(parameter, text.c_str(), static_cast<unsigned int>(text.size() + 1));
}
