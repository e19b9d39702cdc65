// Routing spaces and dimensions of the FOM class manager.

#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>

#include <cstring>
#include <limits>

#include "fomClassMgr.h"
#include "lrcGeneration.h"

using QORRti::DtString;

namespace {
// Stands for "no limit" in two roles: as the upper bound given to a dimension that brings none of
// its own, and as the answer of dimUpperBound for an unknown handle when the caller does not want
// an exception.
std::uint64_t const theMax64 = std::numeric_limits<std::uint64_t>::max();
#if defined(QOR_LRC_13)
std::uint64_t const theMax32 = std::numeric_limits<std::uint32_t>::max();
#endif
// This is an index into mySpaces as well as a handle, since spaceByHandle looks spaces up by
// position.
unsigned long const theGlobalSpace = 1;
std::set<unsigned long> const theNoDimensions;
}  // namespace

// Appending leaves earlier handles as they are, while sorted insertion can renumber them, so in
// sorted mode a space handle should be fetched after the last space has been added. A null name is
// ignored.
void DtFomClassMgr::addSpace(char const* name) {
  if (name == nullptr) return;
  if (myBackwardsCompatibleOrder) {
    addSpaceUnsorted(name);
  } else {
    addSpaceSorted(name);
  }
}

// The size before the append is the index of the new entry, which keeps handle and position equal
// as spaceByHandle needs. Repeated names are not filtered here; spaceByName then finds the first.
void DtFomClassMgr::addSpaceUnsorted(char const* name) {
  mySpaces.emplace_back(name, static_cast<std::int64_t>(mySpaces.size()));
}

void DtFomClassMgr::addSpaceSorted(char const* name) {
  std::size_t position = mySpaces.size();
  // The scan begins behind the predefined spaces, so these keep their low handles and take no part
  // in the ordering or the duplicate test.
  for (std::size_t i = numPredefinedSpaces; i < mySpaces.size(); ++i) {
    int cmp = std::strcmp(name, mySpaces[i].name().c_str());
    if (cmp == 0) {
      QORRti::DtVerbose("Warning: attempted to add duplicate space %s\n", name);
      return;
    }
    if (cmp < 0) {
      position = i;
      break;
    }
  }
  if (position < mySpaces.size()) {
    mySpaces.insert(mySpaces.begin() + static_cast<std::ptrdiff_t>(position),
                    DtSpaceInfo(name, static_cast<std::int64_t>(position)));
    // The spaces behind the insertion point have moved up by one, so their handles are rewritten
    // to match. With two predefined spaces and A and C at 2 and 3, adding B gives position 3, and
    // C goes from handle 3 to 4.
    for (std::size_t i = position; i < mySpaces.size(); ++i) mySpaces[i].setHandle(static_cast<std::int64_t>(i));
  } else {
    mySpaces.emplace_back(name, static_cast<std::int64_t>(mySpaces.size()));
  }
}

// Adds the dimension to the named space and, with myExtend13and1516interop, also to the spaces
// that the other overload fills. The second step does not depend on the first: an unknown space is
// logged and the work goes on.
void DtFomClassMgr::addDimension(char const* space, char const* dimension) {
  if (dimension == nullptr) return;
  recordingErrors([&] {
    if (DtSpaceInfo* s = spaceByName(space)) {
#if defined(QOR_LRC_13)
      // An HLA 1.3 dimension ranges over the 32-bit bounds of its API.
      s->addDim(dimension, myExtend13and1516interop, true, true, DtString(), theMax32, 0, theMax32, false);
#else
      s->addDim(dimension, myExtend13and1516interop, true, true, DtString(), theMax64, 0, theMax64, false);
#endif
    } else {
      QORRti::DtInfo("Cannot add dimension %s: %s is not a valid space name.\n", dimension, space ? space : "");
    }
    if (myExtend13and1516interop) addDimension(dimension, theMax64, 0, 0, true, DtString());
    return true;
  });
}

// Puts the same dimension into space 0 and, where there is one, into the global space. mySpaces
// must hold at least one entry by then, because space 0 is indexed without a lookup.
void DtFomClassMgr::addDimension(char const* name, unsigned long upperBound, unsigned long rangeLower,
                                 unsigned long rangeUpper, bool excluded, DtString const& normalization) {
  if (name == nullptr) return;
  recordingErrors([&] {
    // Without a global space (HLA 1.3, backwards compatible) space 1 is a routing space of the FED file.
    if (numPredefinedSpaces > theGlobalSpace)
      mySpaces[theGlobalSpace].addDim(name, myExtend13and1516interop, true, excluded, normalization, upperBound,
                                      rangeLower, rangeUpper, false);
    mySpaces[0].addDim(name, myExtend13and1516interop, true, excluded, normalization, upperBound, rangeLower,
                       rangeUpper, false);
    return true;
  });
}

// False means that the class is unknown or the dimension null. A dimension that cannot be found
// still counts as success: the two names are put aside as unresolved.
bool DtFomClassMgr::addInteractionDimension(char const* interactionClass, char const* dimension) {
  DtInteractionClassInfo* record = interactionByName(interactionClass);
  if (!record || dimension == nullptr) {
    QORRti::DtInfo("Cannot add dimension %s to interaction %s: not a valid class name.\n", dimension ? dimension : "",
                   interactionClass ? interactionClass : "");
    return false;
  }
  unsigned long handle = dimHandle(dimension, theGlobalSpace, false);
  if (handle == theInvalidHandle) {
    QORRti::DtInfo("Cannot add dimension %s to interaction %s: not a valid dimension name.\n", dimension,
                   interactionClass);
    addUnresolvedInteractionDimension(dimension, interactionClass);
    return true;
  }
  // While 1516e modules are merged, even a dimension that was found is recorded by name, and the
  // record's own set stays untouched. The handle found above then serves just as proof that the
  // name exists.
  if (myFomType == QORRti::DtFomType1516e && myModuleMerging) {
    addUnresolvedInteractionDimension(dimension, interactionClass);
  } else {
    record->addDimension(handle);
  }
  return true;
}

bool DtFomClassMgr::addAttributeDimension(char const* objectClass, char const* attribute, char const* dimension) {
  DtObjectClassInfo* record = classByName(objectClass);
  if (!record || dimension == nullptr || attribute == nullptr) {
    QORRti::DtInfo("Cannot add dimension %s to attribute %s: %s is not a valid class name.\n",
                   dimension ? dimension : "", attribute ? attribute : "", objectClass ? objectClass : "");
    return false;
  }
  DtAttrInfo* attr = record->attrByName(attribute);
  if (!attr) {
    QORRti::DtInfo("Cannot add dimension %s: attribute %s of class %s is not a valid name.\n", dimension, attribute,
                   objectClass);
  }
  // An unknown attribute has been logged without leaving the method, so attr may be null from here
  // on; hence the test before the handle is stored.
  unsigned long handle = dimHandle(dimension, theGlobalSpace, false);
  if (handle == theInvalidHandle) {
    QORRti::DtInfo("Dimension %s is not valid and it will not be added to attribute %s of class %s.\n", dimension,
                   attribute, objectClass);
    addUnresolvedAttributeDimension(dimension, objectClass, attribute);
    return true;
  }
  if (myFomType == QORRti::DtFomType1516e && myModuleMerging) {
    addUnresolvedAttributeDimension(dimension, objectClass, attribute);
  } else if (attr) {
    attr->addDimension(handle);
  }
  return true;
}

DtSpaceInfo const* DtFomClassMgr::spaceByName(char const* name) const {
  if (name == nullptr) return nullptr;
  for (DtSpaceInfo const& s : mySpaces) {
    if (s.isName(name)) return &s;
  }
  return nullptr;
}

DtSpaceInfo* DtFomClassMgr::spaceByName(char const* name) {
  // The cast takes back the constness added for the call; this overload runs on a non-const
  // object, so both overloads share one search.
  return const_cast<DtSpaceInfo*>(static_cast<DtFomClassMgr const*>(this)->spaceByName(name));
}

// The handle is used as the index, so it relies on the add methods keeping the two equal. With
// three spaces, handles 0 to 2 are valid and 3 gives null.
DtSpaceInfo const* DtFomClassMgr::spaceByHandle(unsigned long handle) const {
  return handle < mySpaces.size() ? &mySpaces[handle] : nullptr;
}

DtSpaceInfo* DtFomClassMgr::spaceByHandle(unsigned long handle) {
  return handle < mySpaces.size() ? &mySpaces[handle] : nullptr;
}

unsigned long DtFomClassMgr::spaceHandle(char const* name, bool throwIfMissing) const {
  DtSpaceInfo const* s = spaceByName(name);
  if (s) return static_cast<unsigned long>(s->handle());
  if (throwIfMissing) throw QORApi::NameNotFound(L"");
  return theInvalidHandle;
}

char const* DtFomClassMgr::spaceName(unsigned long handle, bool throwIfMissing) const {
  DtSpaceInfo const* s = spaceByHandle(handle);
  if (s) return s->name().c_str();
  if (throwIfMissing) throw QORApi::RTIinternalError(L"");
  return nullptr;
}

// An unknown space and an unknown dimension end alike, in theInvalidHandle or NameNotFound. The
// name is looked up within the one given space.
unsigned long DtFomClassMgr::dimHandle(char const* name, unsigned long space, bool throwIfMissing) const {
  DtSpaceInfo const* s = spaceByHandle(space);
  unsigned long handle = s ? s->dimHandle(name) : theInvalidHandle;
  if (handle == theInvalidHandle && throwIfMissing) throw QORApi::NameNotFound(L"");
  return handle;
}

// Unlike dimHandle, this tells the two failures apart: RTIinternalError for the space,
// InvalidDimensionHandle for the dimension.
char const* DtFomClassMgr::dimName(unsigned long handle, unsigned long space, bool throwIfMissing) const {
  DtSpaceInfo const* s = spaceByHandle(space);
  if (!s) {
    if (throwIfMissing) throw QORApi::RTIinternalError(L"");
    return nullptr;
  }
  char const* name = s->dimName(handle);
  if (!name && throwIfMissing) throw QORApi::InvalidDimensionHandle(L"");
  return name;
}

// The space argument is ignored: the bound comes from the space at index 1, whatever the caller
// passes.
std::uint64_t DtFomClassMgr::dimUpperBound(unsigned long handle, unsigned long, bool throwIfMissing) const {
  DtSpaceInfo const* global = spaceByHandle(theGlobalSpace);
  DtDimInfo const* d = global ? global->dimByHandle(handle) : nullptr;
  if (d) return d->maxBound();
  if (throwIfMissing) throw QORApi::InvalidDimensionHandle(L"");
  return theMax64;
}

// Both lookups throw instead of giving an empty set, so an empty result means that the attribute
// exists but has no dimensions.
std::set<unsigned long> const& DtFomClassMgr::getAvailableDimensionsForClassAttribute(unsigned long classHandle,
                                                                                      unsigned long attrHandle) const {
  DtObjectClassInfo const* record = classByHandle(classHandle);
  if (!record) throw QORApi::ObjectClassNotKnown(L"");
  DtAttrInfo const* attr = record->attrByHandle(attrHandle);
  if (!attr) throw QORApi::AttributeNotDefined(L"");
  return attr->dimensions();
}

// Hands out the record's own set by reference, so later addDimension and removeDimension calls
// show through it, and it must not be used once the record is gone.
std::set<unsigned long> const& DtFomClassMgr::getAvailableDimensionsForInteractionClass(
    unsigned long classHandle) const {
  DtInteractionClassInfo const* record = interactionByHandle(classHandle);
  if (!record) throw QORApi::InvalidInteractionClassHandle(L"");
  return record->dimensions();
}
