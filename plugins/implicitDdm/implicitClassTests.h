#pragma once

// The class tests both plug-ins make on their LRC's object model: whether an object class is an entity class
// (BaseEntity or below it), whether an interaction class is a weapon interaction whose location the decoder can
// read, and each object class's base class. A class the model does not know answers false.

#include <cstdint>

#include "fomClassMgr.h"
#include "interactionClassInfo.h"
#include "objectClassInfo.h"

inline bool DtImplicitDdmIsOfObjectClass(DtFomClassMgr const* fom, std::uint64_t classHandle, std::uint64_t base,
                                         std::uint64_t invalid) {
  if (!fom || base == invalid) return false;
  DtObjectClassInfo const* c = fom->classByHandle(static_cast<unsigned long>(classHandle));
  return c && c->isOfClass(base);
}

// The detonation or the fire class, each only while its location parameter is known.
inline bool DtImplicitDdmIsWeaponInteraction(DtFomClassMgr const* fom, std::uint64_t classHandle,
                                             std::uint64_t detonation, std::uint64_t detonationLocation,
                                             std::uint64_t fire, std::uint64_t fireLocation, std::uint64_t invalid) {
  DtInteractionClassInfo const* c = fom ? fom->interactionByHandle(static_cast<unsigned long>(classHandle)) : nullptr;
  if (!c) return false;
  if (detonation != invalid && c->isOfClass(detonation) && detonationLocation != invalid) return true;
  return fire != invalid && c->isOfClass(fire) && fireLocation != invalid;
}

inline bool DtImplicitDdmBaseClass(DtFomClassMgr const* fom, std::uint64_t& handle) {
  DtObjectClassInfo const* c = fom ? fom->classByHandle(static_cast<unsigned long>(handle)) : nullptr;
  if (!c || !c->baseClass()) return false;
  handle = c->baseClass()->handle();
  return true;
}
