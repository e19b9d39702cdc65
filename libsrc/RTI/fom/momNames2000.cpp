/*
 * Maps the two 1516-2000 transportation-change service names to their 1516-2010 names by exact,
 * case-sensitive comparison with a constant table; a null name gives null, and a hit returns a
 * literal the caller must not free.
 */
#include "momNames2000.h"

#include <cstring>

namespace {

#define QOR_SERVICE "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice."

struct Rename {
  char const* name2000;
  char const* name2010;
};

Rename const theRenames[] = {
    {QOR_SERVICE "HLAchangeAttributeTransportationType", QOR_SERVICE "HLArequestAttributeTransportationTypeChange"},
    {QOR_SERVICE "HLAchangeInteractionTransportationType", QOR_SERVICE "HLArequestInteractionTransportationTypeChange"},
};

}  // namespace

char const* DtMomName2010(char const* name) {
  if (!name) return nullptr;
  for (Rename const& r : theRenames) {
    if (std::strcmp(name, r.name2000) == 0) return r.name2010;
  }
  return nullptr;
}
