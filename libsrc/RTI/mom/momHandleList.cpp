/*
 * Stores each handle as the item's pointer value itself; a null item reads back as 0.
 */
#include "momHandleList.h"

#include <cstdint>

DtMomHandleList::~DtMomHandleList() {}

void DtMomHandleList::append(unsigned long handle) {
  add(reinterpret_cast<void*>(static_cast<std::uintptr_t>(handle)));
}

unsigned long DtMomHandleList::data(QORRti::DtListItem const* item) const {
  return item ? static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(item->data())) : 0;
}
