// Checks of the merged FOM and the attachment of dimensions and transportations that modules left open.

#include <set>
#include <string>

#include "fomClassMgr.h"

using QORRti::DtString;

namespace {
// Completes the merged FOM by attaching the dimensions and transportations that modules named but
// could not yet bind, then checks what is left. Four passes share resolveMap: each looks up the
// class or interaction, and the attribute where there is one, turns the name into a handle or
// type, and stores it. The class and attribute checks run their passes first, because they test
// the transports those passes set. Datatype references are gathered while modules are read and
// merged, and are compared with the defined names only at the end. Failures add text to a shared
// error string and, for most of them, raise the class error flag.
unsigned long const theGlobalSpace = 1;

// The common shape of the four passes: members of a key are attached in order; the first failure ends the
// pass (what was attached stays); keys whose members all succeeded are emptied and erased.
template <class Map, class Attach, class Remove>
bool resolveMap(Map& map, Attach attach, Remove removeResolved) {
  // Keys are only noted here and erased after the loop, because erasing the entry being visited
  // would invalidate the iterator the loop runs on.
  std::vector<DtString> emptied;
  for (auto& entry : map) {
    std::vector<typename Map::mapped_type::value_type> done;
    for (auto const& member : entry.second) {
      // With members A, B and C where B fails, A is attached but still listed under its key, and C
      // is never tried.
      if (!attach(entry.first, member)) return false;
      done.push_back(member);
    }
    // The removals work from copies of the key and the members, so the entry's own container is
    // not being iterated while it shrinks.
    DtString key = entry.first;
    for (auto const& member : done) removeResolved(key, member);
    if (entry.second.empty()) emptied.push_back(key);
  }
  for (DtString const& key : emptied) map.erase(key);
  return true;
}
}  // namespace

bool DtFomClassMgr::resolveObjectClasses(DtString& errors, bool& classError) {
  bool result = true;
  for (DtObjectClassInfo const* c : myObjectClasses) {
    if (c && c->sharing() == QORRti::DtSharingInvalid) {
      errors += "Error in Object Class " + c->name() + ", invalid sharing type\n";
      classError = true;
      result = false;
    }
  }
  return result;
}

bool DtFomClassMgr::resolveInteractionClasses(DtString& errors, bool& classError) {
  // Both passes are called before their results are combined, so a failed dimension does not hide
  // the transportation errors.
  bool dims = resolveInteractionDimensions(errors, classError);
  bool transports = resolveInteractionTransportations(errors, classError);
  bool result = dims && transports;
  for (DtInteractionClassInfo const* c : myInteractionClasses) {
    if (!c) continue;
    // Tested only after the transportation pass, which may have just set the transport; any
    // earlier, an interaction whose transportation was deferred would be reported as having none.
    if (c->transport() == QORRti::DtTransportUnknown) {
      errors += "Error in Interaction Class " + c->name() + ", missing Transport\n";
      classError = true;
      result = false;
    }
    if (c->sharing() == QORRti::DtSharingInvalid) {
      errors += "Error in Interaction Class " + c->name() + ", invalid sharing type\n";
      classError = true;
      result = false;
    }
  }
  return result;
}

bool DtFomClassMgr::resolveAttributes(DtString& errors, bool& classError) {
  bool dims = resolveAttributeDimensions(errors, classError);
  bool transports = resolveAttributeTransportations(errors, classError);
  // Issue 71 (an unknown datatype accepted without a word): checked with the class steps, a datatype no module
  // defines is a reading error, as an undefined dimension or transportation is, named with its file and place.
  bool types = resolveDatatypeReferences(errors, classError);
  bool result = dims && transports && types;
  for (DtObjectClassInfo const* c : myObjectClasses) {
    if (!c) continue;
    for (DtAttrInfo const& a : c->attrs()) {
      DtString head = "Error in Object Class " + c->name() + " Attribute Class " + a.name();
      // The attribute's transport may come from the pass above, so an unknown one here means that
      // neither its module nor a deferred transportation supplied it.
      if (a.transport() == QORRti::DtTransportUnknown) {
        errors += head + ", missing Transport\n";
        classError = true;
        result = false;
      }
      if (c->sharing() == QORRti::DtSharingInvalid) {
        errors += head + ", invalid sharing type\n";
        classError = true;
        result = false;
      }
      if (a.dimensions().count(theInvalidHandle) != 0) {
        errors += head + ", invalid Dimension handle found\n";
        result = false;
      }
    }
  }
  return result;
}

// The place is passed as a function so that its text is built only when it will be kept. Past the
// limit a reference only raises the count, which keeps memory small for a model with thousands of
// them.
void DtFomClassMgr::addDatatypeReference(DtString const& datatype, std::function<DtString()> const& where) {
  DatatypePlaces& places = myDatatypeReferences[datatype];
  ++places.count;
  if (places.first.size() < theShownDatatypePlaces) places.first.push_back(where());
}

void DtFomClassMgr::mergeUnresolved(QORRti::DtFedTarget const& other) {
  QORRti::DtFedTarget::mergeUnresolved(other);
  auto const* module = dynamic_cast<DtFomClassMgr const*>(&other);
  // Another kind of target carries no datatype references, so the base class merge is all it
  // needs.
  if (!module) return;
  for (auto const& entry : module->myDatatypeReferences) {
    DatatypePlaces& places = myDatatypeReferences[entry.first];
    // The count takes in every reference of the module, while places are added only up to the
    // limit. Those already held come first, so the order of merging decides which places a report
    // can show.
    places.count += entry.second.count;
    for (DtString const& where : entry.second.first)
      if (places.first.size() < theShownDatatypePlaces) places.first.push_back(where);
  }
}

namespace {
// Names compare without the blanks around them, as the reader takes references.
std::string bare(DtString const& name) {
  // Building a std::string from a null pointer is undefined, so a null name becomes an empty one.
  std::string value = name.c_str() ? name.c_str() : "";
  std::size_t const first = value.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  // The check above guarantees a non-blank character, so the second search cannot fail. For two
  // blanks, HLAfloat and a newline, the first is at 2 and the last at 9, which gives length 8.
  return value.substr(first, value.find_last_not_of(" \t\r\n") - first + 1);
}

// The datatype tables hold different record types, so this is a template that needs only a name
// member; null records are passed over. Names from all the tables land in one set, so a reference
// is satisfied by any kind of datatype.
template <class Set>
void addNames(std::set<std::string>& names, Set const& records) {
  for (auto const& record : records)
    if (record) names.insert(bare(record->name));
}
}  // namespace

// Compares each referenced name with the names defined across the merged model, and therefore
// gives a true answer only once all modules are in. Without references it succeeds before the set
// is built.
bool DtFomClassMgr::resolveDatatypeReferences(DtString& errors, bool& classError) {
  if (myDatatypeReferences.empty()) return true;
  std::set<std::string> defined;
  addNames(defined, basicDataRepresentations());
  addNames(defined, simpleDatatypes());
  addNames(defined, enumeratedDatatypes());
  addNames(defined, arrayDatatypes());
  addNames(defined, fixedRecordDatatypes());
  addNames(defined, variantRecordDatatypes());
  // The MOM dimensions, added as the standard MIM gives them, name its datatypes for federate handles and
  // service groups, which the MIM the library carries leaves out.
  defined.insert("HLAfederateHandle");
  defined.insert("HLAserviceGroupName");
  // The report travels in a creation's answer: a model full of them is told by its first places and a count.
  std::size_t dangling = 0, shown = 0;
  for (auto const& entry : myDatatypeReferences) {
    if (defined.count(bare(entry.first)) != 0) continue;
    for (DtString const& where : entry.second.first) {
      // This leaves only the inner loop, so later names are still counted although none of their
      // places is written.
      if (shown == theShownDatatypePlaces) break;
      errors += where + " is defined in no module of the object model\n";
      ++shown;
    }
    dangling += entry.second.count;
  }
  // With 12 dangling references of which 5 were shown, the last line speaks of 7 more. When all
  // places fitted, the two numbers are equal and the line is left out.
  if (dangling > shown)
    errors += DtString("... and ") + DtString(static_cast<long>(dangling - shown)) +
              " more datatypes that no module defines\n";
  if (dangling == 0) return true;
  classError = true;
  return false;
}

// A 1516-2000 FDD that leaves switches out gets their defaults, as its reader gives them when it reads the FDD
// alone: only strict checking refuses it, as for a 1516-2010 FOM. Refused here, the same FDD would be accepted
// without the dorazad and refused through it (a plainly wrong result).
bool DtFomClassMgr::resolveSwitches(DtString& errors) {
  // Whatever the base class writes to the errors stays there even when the next line turns its
  // failure into success, so the returned value decides and not the text.
  if (QORRti::DtFedTarget::resolveSwitches(errors)) return true;
  // Any other FOM type, or either of the strict settings, lets the failure of the base class
  // stand.
  return fomType() == QORRti::DtFomType1516 && !strictConsistency() && !strictFomChecking();
}

// This step and the next check nothing here: they always succeed and leave the errors and the flag
// untouched.
bool DtFomClassMgr::resolveParameters(DtString&, bool&) { return true; }
bool DtFomClassMgr::resolveDimensions(DtString&, bool&) { return true; }

// A deferred dimension is bound in three lookups: the class, its attribute, then the dimension's
// handle. Each can fail with its own message, and nothing is changed on the attribute until all
// three have succeeded.
bool DtFomClassMgr::resolveAttributeDimensions(DtString& errors, bool& classError) {
  auto attach = [&](DtString const& dimension, ClassMemberPair const& member) {
    DtObjectClassInfo* c = classByName(member.first.c_str());
    if (!c) {
      errors += "Cannot add dimension " + dimension + " to attribute " + member.second + ": " + member.first +
                "is not a valid class name.\n";
      classError = true;
      return false;
    }
    DtAttrInfo* a = c->attrByName(member.second.c_str());
    if (!a) {
      errors += "Cannot add dimension " + dimension + ": attribute " + member.second + " of class " + member.first +
                " is not a valid name.\n";
      classError = true;
      return false;
    }
    unsigned long handle = dimHandle(dimension.c_str(), theGlobalSpace, false);
    if (handle == theInvalidHandle) {
      errors += "Dimension " + dimension + " is not valid and it will not be added to attribute " + member.second +
                " of class " + member.first + ".\n";
      classError = true;
      return false;
    }
    a->addDimension(handle);
    // The subclasses answer for the attribute through their own lookup, so the handle is given to
    // each of them as well. For a class Base with subclass Mid and below it Leaf, a dimension on
    // an attribute of Base reaches all three if they have that attribute.
    addAttrInfoToChildren(c, member.second.c_str(), handle);
    return true;
  };
  return resolveMap(myUnresolvedAttributeDimensions, attach,
                    [this](DtString const& k, auto const& m) { removeResolvedAttribute(k, m); });
}

bool DtFomClassMgr::resolveInteractionDimensions(DtString& errors, bool& classError) {
  auto attach = [&](DtString const& dimension, DtString const& name) {
    DtInteractionClassInfo* c = interactionByName(name.c_str());
    if (!c) {
      errors += "Cannot add dimension " + dimension + " to interaction " + name + "is not a valid interaction name.\n";
      classError = true;
      return false;
    }
    // The handle is looked up before the interaction is touched, so an unknown dimension leaves it
    // as it was.
    unsigned long handle = dimHandle(dimension.c_str(), theGlobalSpace, false);
    if (handle == theInvalidHandle) {
      errors += "Dimension " + dimension + " is not valid and it will not be added to interaction " + name + ".\n";
      classError = true;
      return false;
    }
    c->addDimension(handle);
    return true;
  };
  return resolveMap(myUnresolvedInteractionDimensions, attach,
                    [this](DtString const& k, auto const& m) { removeResolvedInteractionDimension(k, m); });
}

// Works like the dimension pass, but the name becomes a transport type and replaces the
// attribute's single value instead of being added to a set.
bool DtFomClassMgr::resolveAttributeTransportations(DtString& errors, bool& classError) {
  auto attach = [&](DtString const& transportation, ClassMemberPair const& member) {
    DtObjectClassInfo* c = classByName(member.first.c_str());
    if (!c) {
      errors += "Cannot add transportation " + transportation + " to attribute " + member.second + ": " + member.first +
                " is not a valid class name.\n";
      classError = true;
      return false;
    }
    DtAttrInfo* a = c->attrByName(member.second.c_str());
    if (!a) {
      errors += "Cannot add transportation " + transportation + ": attribute " + member.second + " of class " +
                member.first + " is not a valid name.\n";
      classError = true;
      return false;
    }
    QORRti::DtTransportType type = transportTypeFromTransportation(transportation);
    // An unknown type must not be stored: it is the very value that resolveAttributes takes to
    // mean a missing transport.
    if (type == QORRti::DtTransportUnknown) {
      errors += "Transportation " + transportation + " is not valid and it will not be added to attribute " +
                member.second + " of class " + member.first + ".\n";
      classError = true;
      return false;
    }
    a->setTransport(type);
    return true;
  };
  return resolveMap(myUnresolvedAttributeTransports, attach,
                    [this](DtString const& k, auto const& m) { removeResolvedAttributeTransportation(k, m); });
}

bool DtFomClassMgr::resolveInteractionTransportations(DtString& errors, bool& classError) {
  auto attach = [&](DtString const& transportation, DtString const& name) {
    DtInteractionClassInfo* c = interactionByName(name.c_str());
    if (!c) {
      errors += "Cannot add transportation " + transportation + " to interaction " + name +
                " is not a valid interaction name.\n";
      return false;
    }
    QORRti::DtTransportType type = transportTypeFromTransportation(transportation);
    if (type == QORRti::DtTransportUnknown) {
      errors +=
          "Transportation " + transportation + " is not valid and it will not be added to interaction " + name + ".\n";
      classError = true;
      return false;
    }
    // This is the value that resolveInteractionClasses tests right after the pass.
    c->setTransport(type);
    return true;
  };
  return resolveMap(myUnresolvedInteractionTransports, attach,
                    [this](DtString const& k, auto const& m) { removeResolvedInteractionTransportation(k, m); });
}

// Walks the whole tree below the class, which must not be null; the class itself is left to the
// caller. A subclass without the attribute is passed over, but its own subclasses are still
// visited. The recursion ends at classes that have no subclasses.
void DtFomClassMgr::addAttrInfoToChildren(DtObjectClassInfo* objectClass, char const* attribute,
                                          unsigned long dimension) {
  for (DtObjectClassInfo* sub : objectClass->subclasses()) {
    if (DtAttrInfo* a = sub->attrByName(attribute)) a->addDimension(dimension);
    addAttrInfoToChildren(sub, attribute, dimension);
  }
}

// Runs only the four attaching passes, without the checks on sharing, missing transports or
// datatypes. The class error flag is local and dropped, so a caller learns of failure from the
// result and the error text.
bool DtFomClassMgr::attachDeferredReferences(DtString& errors) {
  bool classError = false;
  bool ok = resolveAttributeDimensions(errors, classError);
  // The call stands to the left of the && on purpose of order: written the other way round, a
  // first failure would skip the remaining passes and their messages.
  ok = resolveInteractionDimensions(errors, classError) && ok;
  ok = resolveAttributeTransportations(errors, classError) && ok;
  ok = resolveInteractionTransportations(errors, classError) && ok;
  return ok;
}
