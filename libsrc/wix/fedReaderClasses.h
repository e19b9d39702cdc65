#pragma once

// The class walk shared by the 1516-2000 and 1516-2010 readers. The two write a class's fields differently
// (XML attributes against child elements) and differ in a few reactions; a Dialect says how.

#include <QOR/qzutil/qzFedTarget.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/fedReader.h>

#include <cstring>
#include <string>

#include "fedReaderXml.h"

namespace QORRti {
namespace fedxml {

struct Dialect {
  // A field of a class or attribute element, or null when it has none.
  char const* (*field)(xmlNode* node, char const* name);
  // Object classes the federation FOM refuses are skipped when they lie in a management subtree.
  bool skipRefusedManagementClasses;
  // Management interaction classes a federation FOM may lack; they are dropped with a notice.
  char const* const* droppableInteractions;
  // Where replacing the interaction root and dropping an interaction class are told.
  DtOutputStream* notices;
  // Child tags of an interaction class read elsewhere (null-terminated, or null).
  char const* const* interactionFieldTags;
};

enum class ClassOutcome { Read, Skip, Refuse };

inline bool isFieldTag(xmlNode* node, char const* const* tags) {
  if (!tags) return false;
  for (; *tags; ++tags)
    if (named(node, *tags)) return true;
  return false;
}

// Registers an object class. A root the target refuses is tried as ObjectRoot, which then stands for it; both
// generations tell the replacement at the verbose level.
inline ClassOutcome addObjectClass(DtFedTarget& target, DtString& full, DtString const& parent, bool& replacedRoot,
                                   Dialect const& dialect) {
  char const* base = parent.isEmpty() ? nullptr : parent.c_str();
  if (target.addObjClass(full.c_str(), base)) return ClassOutcome::Read;
  if (!base && target.addObjClass("ObjectRoot", nullptr)) {
    full = "ObjectRoot";
    replacedRoot = true;
    DtVerbose("Replacing HLobjectRoot with ObjectRoot to match Federation FOM.\n");
    DtVerbose("Attributes and subclasses will be attempted with replacement root.\n");
    return ClassOutcome::Read;
  }
  std::string f(full.c_str());
  if (dialect.skipRefusedManagementClasses &&
      (inSubtree(f, "HLAobjectRoot.HLAmanager") || inSubtree(f, "ObjectRoot.Manager") ||
       inSubtree(f, "ObjectRoot.RTIprivate"))) {
    return ClassOutcome::Skip;
  }
  return ClassOutcome::Refuse;
}

// Registers an interaction class. A root the target refuses is tried as InteractionRoot; a refused management
// class the federation FOM may lack is dropped.
inline ClassOutcome addInteractionClass(DtFedTarget& target, DtString& full, DtString const& parent,
                                        DtTransportType transport, DtOrderType order, bool& replacedRoot,
                                        Dialect const& dialect) {
  char const* base = parent.isEmpty() ? nullptr : parent.c_str();
  if (target.addInterClass(full.c_str(), base, transport, order, nullptr)) return ClassOutcome::Read;
  if (!base && target.addInterClass("InteractionRoot", nullptr, transport, order, nullptr)) {
    full = "InteractionRoot";
    replacedRoot = true;
    (*dialect.notices)("Replacing HLAinteractionRoot with InteractionRoot to match Federation FOM.\n");
    (*dialect.notices)("Parameters and subclasses will be attempted with replacement root.\n");
    return ClassOutcome::Read;
  }
  std::string f(full.c_str());
  for (char const* const* name = dialect.droppableInteractions; *name; ++name) {
    if (f.find(*name) != std::string::npos) {
      (*dialect.notices)("Federation FOM does not have interaction class %s omitting it from DtFom representation.\n",
                         full.c_str());
      return ClassOutcome::Skip;
    }
  }
  return ClassOutcome::Refuse;
}

// The fields of an attribute after its name and transportation, and the attribute itself.
template <class Reader>
unsigned int readAttribute(Reader& reader, DtFedTarget* target, xmlNode* node, DtString const& objectClass,
                           DtString const& name, DtTransportType transport, bool sharingMayRefuse,
                           Dialect const& dialect) {
  DtOrderType order = DtReceive;
  DtSharingType_enum sharing = DtSharingPublishSubscribe;
  DtOwnershipType_enum ownership = DtOwnershipNoTransfer;
  DtFomUpdateType_enum updateType = DtFomUpdateNA;
  DtString semantics, condition;
  // A misspelt order would quietly become receive order, and time-stamped updates would arrive unordered; it is
  // refused whatever the strictness (issue 71).
  if (reader.getOrderType(node, order) != DtFedReader::theReadOk) return DtFedReader::theReadRefused;
  if (reader.getSharingType(node, sharing) != DtFedReader::theReadOk && sharingMayRefuse && reader.strictChecking(1)) {
    return DtFedReader::theReadRefused;
  }
  reader.getSemantics(node, semantics);
  reader.getOwnershipType(node, ownership);
  reader.getUpdateType(node, updateType);
  reader.getUpdateCondition(node, condition);
  char const* transportText = "HLAbestEffort";
  char const* orderText = "Receive";
  if (DtNotifyLevel > 2) {
    transportText = orNull(dialect.field(node, "transportation"));
    orderText = orNull(dialect.field(node, "order"));
  }
  DtVerbose("\tAttribute: %s, transport: %s, order: %s\n", name.c_str(), transportText, orderText);
  if (target) {
    target->addAttribute(objectClass.c_str(), name.c_str(), transport, order, sharing, updateType, condition, ownership,
                         semantics, nullptr);
  }
  return reader.parseAttributeDimensions(node, objectClass, name);
}

// The name attribute of an IEEE 1516-2000 element; without one, false with the message and the element's
// attributes.
template <class Reader>
bool readNameProperty(Reader& reader, xmlNode* node, DtString& name, DtString& lastError, char const* missing) {
  if (reader.getPropertyByName(node, xml("name"), name)) return true;
  lastError = missing;
  reader.appendNodeProperties(node, lastError);
  return false;
}

// The members of a class element: subclass(child) for each subclassTag, member(child) for each memberTag,
// the class's own fields (fieldTags, or none) passed by. Another tag is told after unexpected and, read
// strictly, ends the walk; with refuseMisspelt an element of the model's own vocabulary ends it always.
template <class Reader, class Subclass, class Member>
unsigned int walkMembers(Reader& reader, xmlNode* node, char const* subclassTag, char const* memberTag,
                         char const* const* fieldTags, char const* unexpected, DtString& lastError, bool refuseMisspelt,
                         Subclass subclass, Member member) {
  unsigned int result = DtFedReader::theReadOk;
  for (xmlNode* child = node->children; child && result == DtFedReader::theReadOk; child = child->next) {
    if (isCommentOrBlank(child)) continue;
    if (named(child, subclassTag)) {
      result = subclass(child);
    } else if (named(child, memberTag)) {
      result = member(child);
    } else if (!isFieldTag(child, fieldTags)) {
      lastError = unexpected;
      reader.appendNodeContent(child, lastError);
      if (refuseMisspelt && isModelElement(child)) {
        // A misspelt element of the model's own vocabulary is refused whatever the strictness, at its line: what
        // it was meant to declare would be missing without a word (issue 71).
        lastError = reader.locatedMessage(child, lastError);
        result = DtFedReader::theReadRefused;
      } else if (reader.strictChecking(1)) {
        result = DtFedReader::theReadRefused;
      }
    }
  }
  return result;
}

// The subclasses and attributes of an object class.
template <class Reader>
unsigned int walkObjectMembers(Reader& reader, xmlNode* node, DtString const& full, DtString& lastError,
                               bool refuseMisspelt) {
  return walkMembers(
      reader, node, "objectClass", "attribute", nullptr,
      "Unexpected tag in objects tree for FDD file.\n\tObjects Tag = ", lastError, refuseMisspelt,
      [&](xmlNode* child) { return reader.parseObjectTree(child, full); },
      [&](xmlNode* child) { return reader.parseAttribute(child, full); });
}

// The subclasses and parameters of an interaction class.
template <class Reader>
unsigned int walkInteractionMembers(Reader& reader, xmlNode* node, DtString const& full, DtString& lastError,
                                    char const* const* fieldTags, bool refuseMisspelt) {
  return walkMembers(
      reader, node, "interactionClass", "parameter", fieldTags,
      "Unexpected tag in interactions tree for FDD file.\n\tInteractions Tag = ", lastError, refuseMisspelt,
      [&](xmlNode* child) { return reader.parseInteractionTree(child, full); },
      [&](xmlNode* child) { return reader.parseParameter(child, full); });
}

// The fields of an IEEE 1516-2010 interaction class element (null-terminated).
inline char const* const theEvolvedInteractionFieldTags[] = {"name",    "transportation", "order", "dimensions",
                                                             "sharing", "semantics",      nullptr};

// The text the class line shows for a transportation or order: the default, or at notify level 3 the document's.
inline char const* shownField(Dialect const& dialect, xmlNode* node, char const* name, char const* otherwise) {
  return DtNotifyLevel == 3 ? orNull(dialect.field(node, name)) : otherwise;
}

// An interaction class below parent, named name: its registration, dimensions, subclasses and parameters.
// getTransport(node, transport, full) reads the class's transportation as the reader's generation does and
// answers a read result.
template <class Reader, class GetTransport>
unsigned int walkInteractionClass(Reader& reader, DtFedTarget* target, xmlNode* node, DtString const& parent,
                                  DtString const& name, bool& replacedRoot, DtString& lastError,
                                  GetTransport getTransport, Dialect const& dialect) {
  DtString full = fullName(parent, name);
  bool const skip = replacedRoot && inManagementSubtree(full.c_str(), "HLAmanager");
  DtTransportType transport = DtReliable;
  DtOrderType order = DtReceive;
  if (getTransport(node, transport, full) != DtFedReader::theReadOk) return DtFedReader::theReadRefused;
  // Refused whatever the strictness, as for attributes (issue 71).
  if (reader.getOrderType(node, order) != DtFedReader::theReadOk) return DtFedReader::theReadRefused;
  DtVerbose("%sClass: %s, base: %s, transport: %s, order: %s\n", skip ? "Skip " : "", full.c_str(), parent.c_str(),
            shownField(dialect, node, "transportation", "HLAreliable"), shownField(dialect, node, "order", "Receive"));
  if (skip) {
    DtVerbose("All subclasses and parameters will also be skipped.\n");
    return DtFedReader::theReadOk;
  }
  ClassOutcome outcome = ClassOutcome::Read;
  if (target) outcome = addInteractionClass(*target, full, parent, transport, order, replacedRoot, dialect);
  if (outcome == ClassOutcome::Refuse) return DtFedReader::theReadRefused;
  // Dimension problems of an interaction class leave their text but do not end the read.
  reader.parseInteractionDimensions(node, full);
  if (outcome == ClassOutcome::Skip) return DtFedReader::theReadOk;
  return walkInteractionMembers(reader, node, full, lastError, dialect.interactionFieldTags, true);
}

}  // namespace fedxml
}  // namespace QORRti
