/*
 * Links the datatype names of an object model to the representations that decode their bytes, and
 * works out alignment and padding. initOMTData fills one table with the kind of each name and
 * another with the name of its representation, and lookups follow the second table to the
 * representation objects, which the manager owns. Datatypes that are used but not declared get
 * placeholder entries. Alignment recurses through nested datatypes under a depth guard. Decoding
 * runs on a padded copy of the value, and the byte count the representation reports is checked
 * against the bytes given.
 */
#include <QOR/omtReader/datatypeManager.h>
#include <QOR/qzutil/qzPrint.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace QORRti {

DtDatatypeManager::DtDatatypeManager() = default;

DtDatatypeManager::~DtDatatypeManager() {
  // The manager owns what is in the map, so a representation must not be entered under two names
  // or given to two managers.
  for (auto& entry : myReps) delete entry.second;
}

DtDatatypeManager* DtDatatypeManager::defaultInstance() {
  // Allocated and not deleted, so it still works while other statics are being destroyed at exit.
  static DtDatatypeManager* theInstance = new DtDatatypeManager;
  return theInstance;
}

// The depth is raised before it is compared, so levels up to theMaxNesting pass and the next one
// is refused.
DtDatatypeManager::Nesting::Nesting(DtDatatypeManager& manager, DtString const& datatype)
    : myManager(manager), myTooDeep(++manager.myDepth > theMaxNesting) {
  if (myTooDeep) DtWarn << "Datatype " << datatype << " nests too deep or contains itself: value refused\n";
}

void DtDatatypeManager::fillDefaultDatatypeRepList() {
  bool p = myImplicitPadding;
  // The flag has to be set before the loop below asks for datatype(), the key of the map. Signed
  // and unsigned forms must report different names there, or the later one replaces the earlier.
  auto unsignedRep = [](auto* rep) {
    rep->setUnsigned(true);
    return rep;
  };
  DtDatatypeRep* reps[] = {new DtBoolDatatypeRep,
                           new DtByteDatatypeRep,
                           new DtCharDatatypeRep,
                           new DtHexDatatypeRep,
                           new DtIntDatatypeRep(p, false),
                           new DtIntLEDatatypeRep(p, false),
                           new DtLongDatatypeRep(p, false),
                           new DtLongLEDatatypeRep(p, false),
                           new DtShortDatatypeRep(p, false),
                           new DtShortLEDatatypeRep(p, false),
                           new DtDoubleLEDatatypeRep(p),
                           new DtDoubleDatatypeRep(p),
                           new DtFloatDatatypeRep(p),
                           new DtFloatLEDatatypeRep(p),
                           new DtStringDatatypeRep,
                           new DtUtf8DatatypeRep,
                           new DtUtf16DatatypeRep(p),
                           unsignedRep(new DtIntDatatypeRep(p, false)),
                           unsignedRep(new DtIntLEDatatypeRep(p, false)),
                           unsignedRep(new DtLongDatatypeRep(p, false)),
                           unsignedRep(new DtLongLEDatatypeRep(p, false)),
                           unsignedRep(new DtShortDatatypeRep(p, false)),
                           unsignedRep(new DtShortLEDatatypeRep(p, false)),
                           new DtEnum8DatatypeRep,
                           new DtEnum16DatatypeRep(p),
                           new DtEnum32DatatypeRep(p)};
  for (DtDatatypeRep* rep : reps) {
    // A new name starts with a null slot, which delete ignores. A second filling replaces the old
    // objects, so pointers obtained from getSimpleDatatypeRep before it must not be used
    // afterwards.
    DtDatatypeRep*& slot = myReps[DtString(rep->datatype())];
    delete slot;
    slot = rep;
  }
}

// Takes ownership of rep and deletes the one that had its name before.
void DtDatatypeManager::addDatatypeRep(DtDatatypeRep* rep) {
  // A null representation has no name to enter it under.
  if (!rep) return;
  myDirty = true;
  DtDatatypeRep*& slot = myReps[DtString(rep->datatype())];
  // Entering the same object again must not delete it, or the map would keep a dangling pointer.
  if (slot != rep) delete slot;
  slot = rep;
}

void DtDatatypeManager::addDefinedDatatypeRep(DtDatatypeRep* rep) {
  if (!rep) return;
  DtString name(rep->datatype());
  addDatatypeRep(rep);
  // The name is mapped to itself because byteAlignmentFromRep gives up on names without a mapping.
  myRepMap[name] = name;
  myKinds[name] = DtDefinedType;
}

void DtDatatypeManager::initOMTData(DtOMTTree* tree) {
  if (!tree) return;
  // The tree is kept and read again by the mapping and alignment functions, so it has to live as
  // long as they are used.
  myTree = tree;
  // A name that stands in several lists ends up with the kind of the last loop that meets it, so
  // the order of these loops decides.
  for (auto it = tree->getVariantDatatypeNodeList(); it != tree->getVariantDatatypeEndNode(); ++it) {
    myKinds[(*it)->getName()] = DtVariantType;
  }
  for (auto it = tree->getFixedDatatypeNodeList(); it != tree->getFixedDatatypeEndNode(); ++it) {
    myKinds[(*it)->getName()] = DtFixedType;
  }
  for (auto it = tree->getSimpleDatatypeNodeList(); it != tree->getSimpleDatatypeEndNode(); ++it) {
    myKinds[(*it)->getName()] = DtSimpleType;
    myRepMap[(*it)->getName()] = (*it)->getRepresentation();
  }
  for (auto it = tree->getComplexDatatypeNodeList(); it != tree->getComplexDatatypeEndNode(); ++it) {
    myKinds[(*it)->getName()] = DtComplexType;
  }
  for (auto it = tree->getArrayDatatypeNodeList(); it != tree->getArrayDatatypeEndNode(); ++it) {
    myKinds[(*it)->getName()] = DtArrayType;
  }
  for (auto it = tree->getEnumeratedDatatypeNodeList(); it != tree->getEnumeratedDatatypeEndNode(); ++it) {
    myKinds[(*it)->getName()] = DtEnumeratedType;
    // The size is in bytes, so 2 selects the 16-bit form. Other sizes add no mapping here, and
    // without one the alignment falls back to 1 with a warning.
    switch ((*it)->getExpectedEnumerationSize()) {
      case 1:
        myRepMap[(*it)->getName()] = "enum8";
        break;
      case 2:
        myRepMap[(*it)->getName()] = "enum16";
        break;
      case 4:
        myRepMap[(*it)->getName()] = "enum32";
        break;
      default:
        break;
    }
  }
  // Has to come last: an orphan is a name without a kind, so declared datatypes would be taken for
  // orphans if their lists had not been read yet.
  checkOrphanMappings();
}

DtDatatypeRep* DtDatatypeManager::getSimpleDatatypeRep(DtString const& name) {
  auto mapped = myRepMap.find(name);
  // A name without a mapping, or with an empty one, is tried as the name of a representation. One
  // mapping step is followed, unlike in byteAlignmentFromRep, which goes on along the chain.
  DtString const& repName = (mapped == myRepMap.end() || mapped->second.isEmpty()) ? name : mapped->second;
  auto rep = myReps.find(repName);
  return rep == myReps.end() ? nullptr : rep->second;
}

void DtDatatypeManager::setArrayWrapper(DtString const& open, DtString const& close) {
  myWrapperOpen = open;
  myWrapperClose = close;
}

DtString DtDatatypeManager::getDelimiterMap(DtString const& name, bool* found) {
  auto it = myDelimiters.find(name);
  // found lets the caller tell an entry of its own from the default, and may be null.
  if (found) *found = it != myDelimiters.end();
  return it != myDelimiters.end() ? it->second : myDefaultDelimiter;
}

bool DtDatatypeManager::getArrayBracketMap(DtString const& name, bool* found) {
  auto it = myBrackets.find(name);
  if (found) *found = it != myBrackets.end();
  // The default is kept as text, and only "1" turns brackets on.
  return it != myBrackets.end() ? it->second : myDefaultBracket == "1";
}

void DtDatatypeManager::addRepMapping(DtString const& name, DtString const& rep) {
  myDirty = true;
  myRepMap[name] = rep;
  // Marks the name as mapped by its own call, which protects it from being overwritten when the
  // representation it uses is remapped later.
  myExplicit.insert(name);
  if (!myTree) return;
  for (auto it = myTree->getSimpleDatatypeNodeList(); it != myTree->getSimpleDatatypeEndNode(); ++it) {
    // getSimpleDatatypeRep follows a single mapping, so the change must be copied to the simple
    // datatypes built on name. If T is represented by A, mapping A to B also maps T to B, unless T
    // was mapped explicitly.
    if ((*it)->getRepresentation() == name && !myExplicit.count((*it)->getName())) myRepMap[(*it)->getName()] = rep;
  }
}

void DtDatatypeManager::removeRepMapping(DtString const& name) {
  myRepMap.erase(name);
  myDirty = true;
}

void DtDatatypeManager::addAttributeMapping(DtString const& name, DtString const& rep) {
  myDirty = true;
  myAttributeMap[name] = rep;
  if (!myTree) return;
  for (auto it = myTree->getSimpleDatatypeNodeList(); it != myTree->getSimpleDatatypeEndNode(); ++it) {
    // The exclusion uses the names recorded by addRepMapping, so a simple datatype with an
    // explicit representation mapping gets no attribute mapping from here.
    if ((*it)->getRepresentation() == name && !myExplicit.count((*it)->getName())) {
      myAttributeMap[(*it)->getName()] = rep;
    }
  }
}

void DtDatatypeManager::removeAttributeMapping(DtString const& name) {
  myAttributeMap.erase(name);
  myDirty = true;
}

DtString const& DtDatatypeManager::attributeMapping(DtString const& name) const {
  auto it = myAttributeMap.find(name);
  // The shared null string makes it possible to return a reference when there is no entry. A
  // reference to a real entry ends when that mapping is removed.
  return it == myAttributeMap.end() ? DtString::nullString() : it->second;
}

bool DtDatatypeManager::modifyRepMapping(DtString const& name, DtString const& rep) {
  auto it = myRepMap.find(name);
  // Only an existing, non-empty mapping is changed. Otherwise the table and the dirty flag stay as
  // they are.
  if (it == myRepMap.end() || it->second.isEmpty()) return false;
  it->second = rep;
  myDirty = true;
  return true;
}

DtDatatypeManager::DtDatatypeEnum DtDatatypeManager::getDatatypeEnum(DtString const& name) {
  auto it = myKinds.find(name);
  return it == myKinds.end() ? DtUnknownType : it->second;
}

void DtDatatypeManager::noteOrphan(DtString const& datatype) {
  // Names with a known kind are left alone, so the same name may be passed many times.
  if (getDatatypeEnum(datatype) != DtUnknownType) return;
  // The marker is not the name of a default datatype node but a dead end: unless something is
  // registered under it, getSimpleDatatypeRep returns null and the alignment ends at 1.
  myRepMap[datatype] = "---";
  myKinds[datatype] = DtSimpleType;
}

void DtDatatypeManager::checkOrphanMappings() {
  if (!myTree) return;
  // Orphans join the kind table as they are found; collect first so the walk sees a stable table.
  std::vector<DtString> used;
  for (auto const& entry : myKinds) {
    DtString const& name = entry.first;
    switch (entry.second) {
      case DtComplexType:
        if (DtComplexDatatypeNode* node = myTree->getComplexDatatypeNode(name)) {
          for (DtComplexComponentNode* c : node->components()) used.push_back(c->getDatatype());
        }
        break;
      case DtArrayType:
        if (DtArrayDatatypeNode* node = myTree->getArrayDatatypeNode(name)) used.push_back(node->getDatatype());
        break;
      case DtVariantType:
        if (DtVariantDatatypeNode* node = myTree->getVariantDatatypeNode(name)) {
          // The variant's own datatype has to be known as well as those of its alternatives,
          // because byteAlignmentVariant asks for it.
          used.push_back(node->getDatatype());
          for (DtAlternativeComponentNode* a : node->components()) used.push_back(a->getDatatype());
        }
        break;
      case DtFixedType:
        if (DtFixedDatatypeNode* node = myTree->getFixedDatatypeNode(name)) {
          for (DtFieldComponentNode* f : node->components()) used.push_back(f->getDatatype());
        }
        break;
      default:
        break;
    }
  }
  for (DtString const& name : used) noteOrphan(name);
  for (DtObjectClassFedNode* node : myTree->objectClasses()) checkObjOrphans(node);
  for (DtInteractionClassFedNode* node : myTree->interactionClasses()) checkIntOrphans(node);
}

void DtDatatypeManager::checkObjOrphans(DtObjectClassFedNode* node) {
  if (!node) return;
  for (DtAttributeFedNode* a : node->getAttributes()) noteOrphan(a->getDatatype());
  // There is no depth guard on this walk, so the class tree must not contain cycles.
  for (DtObjectClassFedNode* child : node->getChildObjects()) checkObjOrphans(child);
}

void DtDatatypeManager::checkIntOrphans(DtInteractionClassFedNode* node) {
  if (!node) return;
  for (DtParameterFedNode* p : node->getParameters()) noteOrphan(p->getDatatype());
  for (DtInteractionClassFedNode* child : node->getChildInteractions()) checkIntOrphans(child);
}

// Returns at least 1 whatever happens, so callers can divide by the result. Nested datatypes come
// back through this function at each level, which is why the guard here is enough to stop one that
// contains itself.
int DtDatatypeManager::byteAlignment(DtString const& name) {
  int result = -1;
  {
    Nesting nesting(*this, name);
    if (!nesting.tooDeep()) {
      auto kind = myKinds.find(name);
      if (kind != myKinds.end()) {
        switch (kind->second) {
          case DtComplexType:
            result = byteAlignmentComplex(name);
            break;
          case DtArrayType:
            result = byteAlignmentArray(name);
            break;
          case DtVariantType:
            result = byteAlignmentVariant(name);
            break;
          case DtFixedType:
            result = byteAlignmentFixed(name);
            break;
          case DtSimpleType:
          case DtEnumeratedType:
          case DtDefinedType:
            result = byteAlignmentFromRep(name);
            break;
          default:
            DtDebug << "Unknown representation " << static_cast<int>(kind->second) << " for datatype " << name << "\n";
            break;
        }
      } else {
        // A name without a kind can still have a mapping, for instance from addRepMapping, so that
        // is tried before giving up.
        result = byteAlignmentFromRep(name);
        if (result < 1) DtWarn << "Can't find datatype: " << name << "\n";
      }
    }
  }
  // The helpers report failure as -1. An alignment of 1 asks for no padding, so decoding can go
  // on.
  if (result < 1) {
    DtWarn << "Failed to get alignment for datatype: " << name << " default alignment to 1.\n";
    result = 1;
  }
  return result;
}

int DtDatatypeManager::byteAlignmentFromRep(DtString const& name) {
  auto mapped = myRepMap.find(name);
  if (mapped == myRepMap.end()) {
    DtWarn << "Can't find representation for datatype: " << name << "\n";
    return -1;
  }
  auto rep = myReps.find(mapped->second);
  if (rep != myReps.end()) return rep->second->byteAlignment();
  // A mapping that leads back to the name itself would never end.
  if (mapped->second == name) return -1;
  // The mapping may lead to another datatype instead of a representation, so the search continues
  // there, and longer loops are cut by the nesting guard.
  return byteAlignment(mapped->second);
}

int DtDatatypeManager::byteAlignmentArray(DtString const& name) {
  DtArrayDatatypeNode* node = myTree ? myTree->getArrayDatatypeNode(name) : nullptr;
  if (!node) return -1;
  int type = node->getCardinalityType();
  if (type == 0 || type > 10) return -1;
  if (type == DtArrayPadding) {
    DtWarn << "Unknown alignment, DtArrayDatatypeNode::DtLocation not implemented.\n";
    return -1;
  }
  if (type == DtArrayBits || type == DtArrayVariable) return 4;
  return byteAlignment(node->getDatatype());
}

int DtDatatypeManager::byteAlignmentFixed(DtString const& name) {
  DtFixedDatatypeNode* node = myTree ? myTree->getFixedDatatypeNode(name) : nullptr;
  if (!node) return -1;
  int result = -1;
  // The strictest field decides: fields aligned to 1, 8 and 4 give 8. A record without fields
  // keeps -1, which byteAlignment turns into 1.
  for (DtFieldComponentNode* field : node->components()) result = std::max(result, byteAlignment(field->getDatatype()));
  return result;
}

int DtDatatypeManager::byteAlignmentVariant(DtString const& name) {
  DtVariantDatatypeNode* node = myTree ? myTree->getVariantDatatypeNode(name) : nullptr;
  return node ? byteAlignment(node->getDatatype()) : -1;
}

// Reports failure for this kind, so byteAlignment warns and uses 1.
int DtDatatypeManager::byteAlignmentComplex(DtString const&) { return -1; }

unsigned DtDatatypeManager::implicitPadding(unsigned offset, DtString const& name) {
  if (!myImplicitPadding) return 0;
  unsigned alignment = static_cast<unsigned>(byteAlignment(name));
  // With alignment 4, offset 10 leaves 2 and needs 2 bytes of padding, while offset 8 leaves 0 and
  // needs none. The alignment is at least 1, so the division is defined.
  unsigned rest = offset % alignment;
  return rest ? alignment - rest : 0;
}

// On return count is the number of bytes used, 0 if there was nothing to decode, or -1 if the
// representation threw or needed more bytes than were given. An empty text alone does not show
// failure, so callers must look at count.
DtString DtDatatypeManager::safeStringRep(DtDatatypeRep const* rep, void const* data, int size, int& count) {
  count = 0;
  if (!rep || !data || size < 0) return DtString();
  // Fixed-width representations read at most a few words; a zeroed tail stops the character ones.
  constexpr int theTail = 64;
  // The first try copies at most 256 bytes, so a small value at the head of a large buffer stays
  // cheap.
  int window = std::min(size, 256);
  for (;;) {
    std::vector<unsigned char> copy(static_cast<std::size_t>(window) + theTail + 16, 0);
    std::uintptr_t want = reinterpret_cast<std::uintptr_t>(data) % 16;
    std::uintptr_t have = reinterpret_cast<std::uintptr_t>(copy.data()) % 16;
    // Gives the copy the same address modulo 16 as the data, so a representation that aligns by
    // address skips the same padding. With data at remainder 5 and the buffer at 8 the shift is (5
    // + 16 - 8) % 16 = 13, and 8 + 13 = 21 leaves 5. The 16 spare bytes make room for the shift.
    unsigned char* start = copy.data() + (want + 16 - have) % 16;
    if (window > 0) std::memcpy(start, data, static_cast<std::size_t>(window));
    int used = 0;
    DtString text;
    try {
      text = rep->stringRep(start, &used);
    } catch (DtException const& e) {
      // A representation may fail on the value (the geodesy of a position); the conversions never throw.
      DtWarn << "Representation " << rep->datatype() << " failed on the value: " << e.message() << "\n";
      count = -1;
      return DtString();
    }
    // A larger count means the text was made partly from the zeroed tail, so it is thrown away.
    if (used <= window) {
      count = used;
      return text;
    }
    // With 1000 bytes given and 300 needed, the first window of 256 falls short and the second
    // covers all 1000. After that window equals size, so there is no third try.
    if (window < size) {
      window = size;
      continue;
    }
    DtWarn << "Encoded value for representation " << rep->datatype() << " is shorter than it needs: " << size
           << " bytes left, " << used << " needed\n";
    count = -1;
    return DtString();
  }
}

int DtDatatypeManager::safeEnumVal(DtDatatypeRep const* rep, void const* data, int size, int& count) {
  count = 0;
  auto const* enumRep = dynamic_cast<DtEnumDatatypeRep const*>(rep);
  // A representation that is not an enumeration gives 0 with count 0, which differs from a failed
  // decoding, where count is -1.
  if (!enumRep || !data) return 0;
  DtString text = safeStringRep(rep, data, size, count);
  if (count < 0) return 0;
  // Going through unsigned keeps values above the int range: 4294967295 becomes -1, whereas
  // converting such a double straight to int is undefined.
  return static_cast<int>(static_cast<unsigned int>(text.toDouble()));
}

}  // namespace QORRti
