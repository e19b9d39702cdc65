// The IEEE 1516-2010 reader: object and interaction class trees.

#include <QOR/qzutil/qzFedTarget.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/fedReader1516e.h>
#include <strings.h>

#include <cstring>

#include "fedReaderClasses.h"
#include "fedReaderValues.h"
#include "fedReaderXml.h"

namespace QORRti {

using fedxml::fullName;
using fedxml::named;
using fedxml::orNull;
using fedxml::text;
using fedxml::xml;

namespace {

// The fields the schema gives each element, besides its subclasses and members.
char const* const theObjectClassFields[] = {"name", "sharing", "semantics", nullptr};
// The closing nullptr marks the end of the list, which is handed on as a bare pointer without a
// count. A field left out here makes parseAttribute refuse any model element of that name.
char const* const theAttributeFields[] = {"name",      "dataType",  "updateType", "updateCondition",
                                          "ownership", "sharing",   "dimensions", "transportation",
                                          "order",     "semantics", nullptr};
char const* const theParameterFields[] = {"name", "dataType", "semantics", nullptr};

char const* const theDroppableInteractions[] = {"HLArequestSynchronizationPoint", "HLAreportSynchronizationPoint",
                                                "HLArequestAttributeTransportationTypeChange",
                                                "HLArequestInteractionTransportationTypeChange", nullptr};

// Fields are child elements; the federation FOM's refusals are warned about.
fedxml::Dialect const theDialect = {fedxml::childContentByName, false, theDroppableInteractions, &DtWarn,
                                    fedxml::theEvolvedInteractionFieldTags};

}  // namespace

// A module without an objectClass element is not an error: it reads as success and adds nothing.
// Otherwise the root must bear the expected name before any class reaches the target.
unsigned int DtFedReader1516e::processObjects(xmlNode* node) {
  xmlNode* root = getNodeByName(node, xml("objectClass"));
  if (!root) return theReadOk;
  DtString name;
  getChildContentByName(root, xml("name"), name);
  // Whether a name was found is not tested above; this comparison decides. parseObjectTree reads
  // the name again for itself.
  if (name != theValueObjectRoot) {
    myLastError = DtString("Object class root is not ") + theValueObjectRoot + " in FDD file.";
    return theReadRefused;
  }
  // The root has no parent, so the walk starts with the null string as the parent name.
  return parseObjectTree(root, DtString::nullString());
}

// Walks the class tree depth first. A class is handed to the target before its children are
// visited, so its attributes and subclasses refer to a class the target has already been given.
// The full name built here becomes the parent name one level down.
unsigned int DtFedReader1516e::parseObjectTree(xmlNode* node, DtString const& parent) {
  DtString name;
  if (!getChildContentByName(node, xml("name"), name)) {
    myLastError = DtString("Object class, a child of ") + parent + ", with no name found in FDD file.\n";
    return theReadRefused;
  }
  DtString full = fullName(parent, name);
  // The management subtree is left out only when myReplacedObjectRoot is set. Returning before the
  // child loop is what drops the whole subtree: nothing below a skipped class is visited, checked
  // or added.
  bool const skip = myReplacedObjectRoot && fedxml::inManagementSubtree(full.c_str(), "HLAmanager");
  DtVerbose("%sClass: %s, Base: %s \n", skip ? "Skip " : "", full.c_str(), parent.c_str());
  if (skip) {
    DtVerbose("All subclasses and attributes will also be skipped\n");
    return theReadOk;
  }
  // Without a target the walk still goes on, so names, unknown elements and transportations are
  // checked although nothing is stored. With one, any outcome other than Read ends the walk as a
  // refusal.
  if (myTarget &&
      fedxml::addObjectClass(*myTarget, full, parent, myReplacedObjectRoot, theDialect) != fedxml::ClassOutcome::Read) {
    return theReadRefused;
  }
  unsigned int result = theReadOk;
  // The first result other than theReadOk ends the loop and is passed up through each level of the
  // recursion, so later siblings of a refused element are not read.
  for (xmlNode* child = node->children; child && result == theReadOk; child = child->next) {
    if (fedxml::isCommentOrBlank(child)) continue;
    if (named(child, "objectClass")) {
      result = parseObjectTree(child, full);
    } else if (named(child, "attribute")) {
      result = parseAttribute(child, full);
    } else if (named(child, "sharing") && strictChecking(1)) {
      // The sharing text is compared here only under strict checking. Otherwise the element falls
      // through to checkKnownElement, which accepts it because "sharing" is among the object class
      // fields.
      DtString sharing = getChildrenContent(child);
      if (sharing != "PublishSubscribe" && sharing != "Publish" && sharing != "Subscribe" && sharing != "Neither") {
        result = theReadRefused;
      }
    } else {
      result = checkKnownElement(child, theObjectClassFields, full);
    }
  }
  return result;
}

// The schema lets an element hold only its own fields (and elements of other namespaces): a misspelt one,
// such as <atribute>, would otherwise drop what it declares without a word (issue 71).
unsigned int DtFedReader1516e::checkKnownElement(xmlNode* child, char const* const* fields, DtString const& owner) {
  // Nodes that are not model elements pass unchecked, so the caller need not filter them out
  // first.
  if (!fedxml::isModelElement(child) || fedxml::namedOneOf(child, fields)) return theReadOk;
  // The message names the parent element and the owner: <atribute> inside a class Platform gives
  // "unknown element <atribute> in objectClass Platform". It reads child->parent, so the node must
  // still be attached to its tree.
  myLastError = locatedMessage(
      child, DtString("unknown element <") + text(child->name) + "> in " + text(child->parent->name) + " " + owner);
  return theReadRefused;
}

// Checks the direct children of an element and stops at the first unknown one. Attributes and
// parameters use it in one go; an object class calls checkKnownElement from its own walk instead,
// because it also holds subclasses and attributes.
unsigned int DtFedReader1516e::checkKnownElements(xmlNode* node, char const* const* fields, DtString const& owner) {
  unsigned int result = theReadOk;
  for (xmlNode* child = node->children; child && result == theReadOk; child = child->next)
    result = checkKnownElement(child, fields, owner);
  return result;
}

// The name comes first because each later step uses it in its messages or as a key. Unknown fields
// and a bad transportation are refused before readAttribute is called, so such an attribute does
// not reach that step.
unsigned int DtFedReader1516e::parseAttribute(xmlNode* node, DtString const& objectClass) {
  char const* nameText = childContentByName(node, xml("name"));
  if (!nameText) {
    myLastError = DtString("Attribute of ") + objectClass + " has no name in FDD file.";
    return theReadRefused;
  }
  DtString name(nameText);
  if (checkKnownElements(node, theAttributeFields, objectClass + "." + name) != theReadOk) return theReadRefused;
  noteDatatypeReference(getNodeByName(node, xml("dataType")), "attribute " + objectClass + "." + name);
  // The variable needs a starting value because getTransportType can succeed without assigning it,
  // when it merely queues a name for later.
  DtTransportType transport = DtBestEffort;
  if (getTransportType(node, transport, std::make_pair(objectClass, name), true) != theReadOk) return theReadRefused;
  return fedxml::readAttribute(*this, myTarget, node, objectClass, name, transport, true, theDialect);
}

// Resolves a transportation name in three steps: the standard names, then the types the target
// already knows, then the list of unresolved names. With no target, "HLAfoo" is refused if the
// standard does not define it, while "Foo" gets a warning and reads on.
unsigned int DtFedReader1516e::getTransportType(xmlNode* node, DtTransportType& transport,
                                                std::pair<DtString, DtString> names, bool isAttribute) {
  char const* value = childContentByName(node, xml("transportation"));
  // Everything past this test reads value as a string, so an absent transportation has to be
  // settled here.
  if (fedxml::standardTransport(value, transport)) return theReadOk;
  DtTransportationType probe;
  probe.name = value;
  if (myTarget && myTarget->knownTransportType(probe)) {
    transport = myTarget->transportTypeFromTransportation(probe.name);
    return theReadOk;
  }
  // The message points at the transportation element when there is one, and at its owner
  // otherwise.
  xmlNode* at = getNodeByName(node, xml("transportation"));
  DtString const message =
      fedxml::unknownTransportationMessage(value, text(node->name), childContentByName(node, xml("name")));
  // Names that begin with HLA are the standard's own: one it does not define is a misspelling, which read as best
  // effort would lose the updates of an attribute meant to be reliable (issue 71).
  if (std::strncmp(value, "HLA", 3) == 0) {
    myLastError = locatedMessage(at ? at : node, message);
    return theReadRefused;
  }
  // Another module may define it; resolved once all modules are merged, and refused there when none does (a
  // misspelt name read as best effort would be taken without a word; issue 71).
  DtWarn << locatedMessage(at ? at : node, message + "; it must come from another module").c_str() << "\n";
  if (myTarget) {
    // An attribute is queued under its class and its own name, an interaction under its class name
    // alone. For interactions the second name of the pair is empty and is not used.
    if (isAttribute) {
      myTarget->addUnresolvedAttributeTransportation(probe.name, names.first, names.second);
    } else {
      myTarget->addUnresolvedInteractionTransportation(probe.name, names.first);
    }
  }
  return theReadOk;
}

// An unknown order is refused whatever the strictness, unlike an unknown sharing text. The value
// can be null here, which is why the message substitutes an empty string.
unsigned int DtFedReader1516e::getOrderType(xmlNode* node, DtOrderType& order) {
  char const* value = childContentByName(node, xml("order"));
  if (fedxml::orderFromText(value, order)) return theReadOk;
  xmlNode* at = getNodeByName(node, xml("order"));
  DtString message = DtString("Unknown delivery order found in FDD file.\n\tOrder = ") + (value ? value : "") + "\n";
  appendNodeContent(node, message);
  myLastError = locatedMessage(at ? at : node, message);
  return theReadRefused;
}

unsigned int DtFedReader1516e::getSharingType(xmlNode* node, DtSharingType_enum& sharing) {
  // The text is converted before strictness is asked about, so sharing gets its value in both
  // modes. Unrecognized text is a failure only under strict checking, and then the caller receives
  // DtSharingInvalid.
  if (fedxml::sharingFromText(childContentByName(node, xml("sharing")), sharing) || !strictChecking(1)) {
    return theReadOk;
  }
  sharing = DtSharingInvalid;
  return theReadRefused;
}

// No text is refused here: ownershipFromText alone decides what an absent or unknown value
// becomes. getUpdateType works the same way with updateTypeFromText.
unsigned int DtFedReader1516e::getOwnershipType(xmlNode* node, DtOwnershipType_enum& ownership) {
  ownership = fedxml::ownershipFromText(childContentByName(node, xml("ownership")));
  return theReadOk;
}

unsigned int DtFedReader1516e::getUpdateType(xmlNode* node, DtFomUpdateType_enum& updateType) {
  updateType = fedxml::updateTypeFromText(childContentByName(node, xml("updateType")));
  return theReadOk;
}

// The element is optional: the lookup's result is dropped and success is returned. getSemantics
// and getNotes do likewise, so a caller cannot tell from the return value whether the element was
// there.
unsigned int DtFedReader1516e::getUpdateCondition(xmlNode* node, DtString& condition) {
  getChildContentByName(node, xml("updateCondition"), condition);
  return theReadOk;
}

unsigned int DtFedReader1516e::getSemantics(xmlNode* node, DtString& semantics) {
  getChildContentByName(node, xml("semantics"), semantics);
  return theReadOk;
}

unsigned int DtFedReader1516e::getNotes(xmlNode* node, DtString& notes) {
  getChildContentByName(node, xml("notes"), notes);
  return theReadOk;
}

// Reads either a bare "NA" or a list of dimension elements; the first child decides which form it
// is. The attribute must already be known to the target, since dimensions are added by class and
// attribute name.
unsigned int DtFedReader1516e::parseAttributeDimensions(xmlNode* node, DtString const& objectClass,
                                                        DtString const& attribute) {
  xmlNode* dimensions = getNodeByName(node, xml("dimensions"));
  if (!dimensions || !myTarget) return theReadOk;
  xmlNode* first = dimensions->children;
  if (first && (first->type == XML_COMMENT_NODE || isBlankText(first))) return theReadOk;
  // Bare text is valid only as exactly "NA", meaning no dimensions. Anything else, such as
  // <dimensions>Foo</dimensions>, is refused even without strict checking.
  if (first && first->type == XML_TEXT_NODE) {
    char const* value = first->content ? text(first->content) : "";
    if (std::strcmp(value, "NA") == 0) return theReadOk;
    myLastError = DtString("\"") + value + "\" is an invalid value for the symbol \"dimensions\"";
    appendErrorLine(dimensions, myLastError);
    return theReadRefused;
  }
  unsigned int result = theReadOk;
  for (xmlNode* child = first; child && result == theReadOk; child = child->next) {
    if (named(child, "dimension") && child->type == XML_ELEMENT_NODE) {
      std::string value;
      if (child->children && child->children->type == XML_TEXT_NODE && child->children->content) {
        value = text(child->children->content);
      }
      if (value.empty()) {
        // An empty dimension is refused under strict checking and otherwise skipped, so that the
        // rest of the list is still read.
        if (strictChecking(1)) {
          myLastError =
              DtString("Empty or invalid dimension in attribute ") + attribute + " of object class " + objectClass;
          result = theReadRefused;
        }
        continue;
      }
      value = fedxml::trim(value);
      if (strcasecmp(value.c_str(), "NA") == 0) continue;
      // The call must stay to the left of the strictness test: && evaluates it first, so the
      // dimension is added in both modes. With the operands swapped, lenient reading would add no
      // dimensions at all.
      if (!myTarget->addAttributeDimension(objectClass.c_str(), attribute.c_str(), value.c_str()) &&
          strictChecking(1)) {
        myLastError = DtString("Error adding dimension ") + value.c_str() + " for attribute " + attribute +
                      " of object class " + objectClass;
        result = theReadRefused;
      }
    } else if (strictChecking(1)) {
      myLastError =
          DtString("Unexpected tag in dimension list for attribute ") + attribute + " of object class " + objectClass;
      result = theReadRefused;
    }
  }
  return result;
}

// Mirrors processObjects: no interactionClass element is a success, and a root of another name is
// refused before the target is touched.
unsigned int DtFedReader1516e::processInteractions(xmlNode* node) {
  xmlNode* root = getNodeByName(node, xml("interactionClass"));
  if (!root) return theReadOk;
  DtString name;
  getChildContentByName(root, xml("name"), name);
  if (name != "HLAinteractionRoot") {
    myLastError = "Interaction class with no root found in FDD file.";
    return theReadRefused;
  }
  return parseInteractionTree(root, DtString::nullString());
}

// Only the name is read here. The rest of the class goes to the shared walkInteractionClass, which
// gets this reader, the target and myLastError to work with.
unsigned int DtFedReader1516e::parseInteractionTree(xmlNode* node, DtString const& parent) {
  DtString name;
  if (!getChildContentByName(node, xml("name"), name)) {
    myLastError = DtString("Interaction class, a child of ") + parent + ", with no name found in FDD file.\n";
    appendNodeProperties(node, myLastError);
    return theReadRefused;
  }
  // Adapts getTransportType to the shared walk: the class name takes the first place of the pair,
  // the second stays empty, and false sends an unresolved name to the interaction list.
  auto getTransport = [this](xmlNode* n, DtTransportType& transport, DtString const& full) {
    return getTransportType(n, transport, std::make_pair(full, DtString("")), false);
  };
  return fedxml::walkInteractionClass(*this, myTarget, node, parent, name, myReplacedInteractionRoot, myLastError,
                                      getTransport, theDialect);
}

unsigned int DtFedReader1516e::parseParameter(xmlNode* node, DtString const& interactionClass) {
  DtString name;
  if (!getChildContentByName(node, xml("name"), name)) {
    myLastError = DtString("Parameter of ") + interactionClass + " has no name in FDD file.\n";
    return theReadRefused;
  }
  // The unknown-field check comes before the target is used, so a parameter with a misspelt field
  // is refused without being added, and is found even when there is no target.
  if (checkKnownElements(node, theParameterFields, interactionClass + "." + name) != theReadOk) return theReadRefused;
  noteDatatypeReference(getNodeByName(node, xml("dataType")), "parameter " + interactionClass + "." + name);
  DtVerbose("\tParameter: %s\n", name.c_str());
  // The target gets just the class and parameter names; the datatype went to it separately as a
  // reference to be matched later.
  if (myTarget) myTarget->addParameter(interactionClass.c_str(), name.c_str());
  return theReadOk;
}

unsigned int DtFedReader1516e::parseInteractionDimensions(xmlNode* node, DtString const& interactionClass) {
  xmlNode* dimensions = getNodeByName(node, xml("dimensions"));
  if (!dimensions || !myTarget) return theReadOk;
  unsigned int result = theReadOk;
  for (xmlNode* child = dimensions->children; child && result == theReadOk; child = child->next) {
    if (named(child, "dimension") && child->type == XML_ELEMENT_NODE) {
      std::string value;
      if (child->children && child->children->type == XML_TEXT_NODE && child->children->content) {
        value = text(child->children->content);
      }
      // Empty and "NA" entries are skipped in either mode, whereas parseAttributeDimensions
      // refuses an empty one under strict checking.
      if (value.empty() || value == "NA") continue;
      value = fedxml::trim(value);
      // As for attributes, the call stands first so that it also runs without strict checking,
      // where a dimension the target turns down is passed over.
      if (!myTarget->addInteractionDimension(interactionClass.c_str(), value.c_str()) && strictChecking(1)) {
        myLastError =
            DtString("Error adding dimension ") + value.c_str() + " for interaction class " + interactionClass;
        result = theReadRefused;
      }
    } else if (strictChecking(1)) {
      myLastError = DtString("Unexpected tag in dimension list for interaction class ") + interactionClass;
      result = theReadRefused;
    }
  }
  return result;
}

}  // namespace QORRti
