// The IEEE 1516-2000 reader: class trees, attributes, parameters and dimensions.

#include <QOR/qzutil/qzFedTarget.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/fedReader1516.h>

#include <cstring>

#include "fedDimensionValue.h"
#include "fedReaderClasses.h"
#include "fedReaderDimensions.h"
#include "fedReaderValues.h"
#include "fedReaderXml.h"

namespace QORRti {

using fedxml::fullName;
using fedxml::named;
using fedxml::orNull;
using fedxml::words;
using fedxml::xml;

namespace {

// The closing nullptr marks the end of the list, because theDialect carries only the pointer and
// no count. A new name has to go before it.
char const* const theDroppableInteractions[] = {"HLArequestSynchronizationPoint", "HLAreportSynchronizationPoint",
                                                "HLAchangeAttributeTransportationType",
                                                "HLAchangeInteractionTransportationType", nullptr};

// Fields are XML attributes; the federation FOM's refusals are told at the verbose level.
fedxml::Dialect const theDialect = {fedxml::propertyByName, true, theDroppableInteractions, &DtVerbose, nullptr};

}  // namespace

// An objects table without an objectClass element is accepted here. processFed has already set bit
// 0x001 by then, so such a table is not told as missing either.
unsigned int DtFedReader1516::processObjects(xmlNode* node) {
  xmlNode* root = getNodeByName(node, xml("objectClass"));
  if (!root) return theReadOk;
  char const* name = propertyByName(root, xml("name"));
  // The name must match exactly, and a missing name counts as a wrong one. Both refuse the FDD
  // whatever the strictness.
  if (!name || std::strcmp(name, "HLAobjectRoot") != 0) {
    myLastError = "Object class root is not HLAobjectRoot in FDD file.";
    return theReadRefused;
  }
  return parseObjectTree(root, DtString::nullString());
}

// Reads one class, starting from the root with an empty parent. The full name built here is the
// parent handed on to walkObjectMembers, along with the reader itself, for the class's members.
unsigned int DtFedReader1516::parseObjectTree(xmlNode* node, DtString const& parent) {
  DtString name;
  if (!fedxml::readNameProperty(*this, node, name, myLastError, "Object class with no name found in FDD file.\n"))
    return theReadRefused;
  DtString full = fullName(parent, name);
  // The name is tested only once the root replacement flag is set. While it is false, an
  // HLAmanager class goes on to addObjectClass like any other. readFedFilePtr clears the flag for
  // each file.
  bool skip = myReplacedObjectRoot && fedxml::inManagementSubtree(full.c_str(), "HLAmanager");
  DtVerbose("%sClass: %s, Base: %s \n", skip ? "Skip " : "", full.c_str(), parent.c_str());
  if (skip) DtVerbose("All subclasses and attributes will also be skipped\n");
  // Without a target nothing is added, but skip stays false, so the members are still walked and
  // their names still checked.
  if (!skip && myTarget) {
    fedxml::ClassOutcome outcome = fedxml::addObjectClass(*myTarget, full, parent, myReplacedObjectRoot, theDialect);
    if (outcome == fedxml::ClassOutcome::Refuse) return theReadRefused;
    skip = outcome == fedxml::ClassOutcome::Skip;
  }
  // A skipped class counts as read, so the pass goes on after it. Returning before
  // walkObjectMembers is what leaves out its attributes and subclasses.
  if (skip) return theReadOk;
  return fedxml::walkObjectMembers(*this, node, full, myLastError, true);
}

// Name and transport are settled before readAttribute sees the target, so an attribute that fails
// on either one is refused before anything about it is passed on.
unsigned int DtFedReader1516::parseAttribute(xmlNode* node, DtString const& objectClass) {
  DtString name;
  if (!getPropertyByName(node, xml("name"), name)) {
    myLastError = DtString("Attribute of ") + objectClass + " has no name in FDD file.";
    return theReadRefused;
  }
  DtTransportType transport = DtBestEffort;
  if (getTransportType(node, transport) != theReadOk) return theReadRefused;
  return fedxml::readAttribute(*this, myTarget, node, objectClass, name, transport, false, theDialect);
}

// A missing list is read as "NA", which adds nothing and is no error. parseInteractionDimensions
// differs: there a missing list is reported and goes through strictResult.
unsigned int DtFedReader1516::parseAttributeDimensions(xmlNode* node, DtString const& objectClass,
                                                       DtString const& attribute) {
  char const* list = propertyByName(node, xml("dimensions"));
  if (!myTarget) return theReadOk;
  for (std::string const& word : words(list ? list : "NA")) {
    if (word == "NA") continue;
    bool added = myTarget->addAttributeDimension(objectClass.c_str(), attribute.c_str(), word.c_str());
    // With lenient checking, a dimension the target turns down is passed over and the rest of the
    // list is still added. With strict checking the reading stops here, and the dimensions added
    // before it stay in the target.
    if (!added && strictChecking(1)) return theReadRefused;
  }
  return theReadOk;
}

// Mirrors processObjects: no interactionClass element is fine, but a first one not named
// HLAinteractionRoot refuses the FDD.
unsigned int DtFedReader1516::processInteractions(xmlNode* node) {
  xmlNode* root = getNodeByName(node, xml("interactionClass"));
  if (!root) return theReadOk;
  char const* name = propertyByName(root, xml("name"));
  if (!name || std::strcmp(name, "HLAinteractionRoot") != 0) {
    myLastError = "Interaction class with no root found in FDD file.";
    return theReadRefused;
  }
  return parseInteractionTree(root, DtString::nullString());
}

unsigned int DtFedReader1516::parseInteractionTree(xmlNode* node, DtString const& parent) {
  DtString name;
  if (!fedxml::readNameProperty(*this, node, name, myLastError, "Interaction class with no name found in FDD file."))
    return theReadRefused;
  // Adapts getTransportType to the three-argument form that walkInteractionClass is given. The
  // text argument is not needed here, as the error message is built from the node alone.
  auto getTransport = [this](xmlNode* n, DtTransportType& transport, DtString const&) {
    return getTransportType(n, transport);
  };
  return fedxml::walkInteractionClass(*this, myTarget, node, parent, name, myReplacedInteractionRoot, myLastError,
                                      getTransport, theDialect);
}

// Only a missing name refuses the FDD. The outcome of addParameter is not looked at, so it has no
// effect on the result.
unsigned int DtFedReader1516::parseParameter(xmlNode* node, DtString const& interactionClass) {
  DtString name;
  if (!fedxml::readNameProperty(*this, node, name, myLastError, "Parameter with no name found in FDD file.\n"))
    return theReadRefused;
  DtVerbose("\tParameter: %s\n", name.c_str());
  if (myTarget) myTarget->addParameter(interactionClass.c_str(), name.c_str());
  return theReadOk;
}

// The check for a missing list comes before the check for a target, so it also applies when the
// reader runs without one.
unsigned int DtFedReader1516::parseInteractionDimensions(xmlNode* node, DtString const& interactionClass) {
  char const* list = propertyByName(node, xml("dimensions"));
  if (!list) {
    myLastError = DtString("Interaction ") + interactionClass + " has no dimensions list.";
    return strictResult();
  }
  if (!myTarget) return theReadOk;
  for (std::string const& word : words(list)) {
    if (word == "NA") continue;
    if (!myTarget->addInteractionDimension(interactionClass.c_str(), word.c_str()) && strictChecking(1)) {
      return theReadRefused;
    }
  }
  return theReadOk;
}

// strictResult() is evaluated before the call, so the result for a non-fatal problem is already
// fixed when readDimensionList starts.
unsigned int DtFedReader1516::parseDimensionList(xmlNode* node) {
  return fedxml::readDimensionList(*this, node, myLastError, strictResult());
}

// Reads one dimension and passes it to the target only after all its fields have been accepted, so
// a refused dimension is never added in part.
unsigned int DtFedReader1516::parseDimension(xmlNode* node) {
  DtString name;
  if (!fedxml::readNameProperty(*this, node, name, myLastError, "Dimension with no name found in FDD file.\n"))
    return theReadRefused;
  // Builds the text from the name, the tail and the element's properties. For a dimension X
  // without a bound it begins: Dimension "X" missing upper bound in FDD file. It refuses whatever
  // the strictness.
  auto fail = [this, &name, node](char const* tail) {
    myLastError = DtString("Dimension \"") + name + "\"" + tail;
    appendNodeProperties(node, myLastError);
    return theReadRefused;
  };
  // These defaults reach addDimension when the attributes are absent: the largest unsigned long as
  // bound, which only Federate can keep, and 0, 1 and false when there is no value.
  unsigned long upperBound = ~0ul;
  unsigned long lower = 0, upper = 1;
  bool excluded = false;
  DtString normalization;
  bool const hasNormalization = getPropertyByName(node, xml("normalization"), normalization);
  // Federate has the opposite needs to the other dimensions: it must have a normalization and may
  // omit the upper bound, while the others must have the bound and may omit the normalization.
  if (name == "Federate" && !hasNormalization) return fail(" missing normalization in FDD file.\n");
  DtString bound;
  if (getPropertyByName(node, xml("upperBound"), bound)) {
    std::string s(bound.c_str());
    clipPrefix(s, ' ');
    if (!convertStringToULong(s, upperBound)) return fail(" upper bound is invalid in FDD file.\n");
  } else if (name != "Federate") {
    return fail(" missing upper bound in FDD file.\n");
  }
  DtString value;
  // The value is read after the upper bound because parseDimensionValue takes the bound as an
  // input.
  if (getPropertyByName(node, xml("value"), value)) {
    std::string s(value.c_str());
    clipPrefix(s, ' ');
    // A value made only of spaces is turned into an empty text, so that parseDimensionValue gets
    // the same input for both.
    if (s.find_first_not_of(' ') == std::string::npos) s.clear();
    if (!fedxml::parseDimensionValue(s, upperBound, lower, upper, excluded)) {
      return fail(" value is invalid in FDD file.\n");
    }
  }
  if (myTarget) myTarget->addDimension(name.c_str(), upperBound, lower, upper, excluded, normalization);
  return theReadOk;
}

// Standard names are tried first, then those the target knows from the transportations table.
// Without a target, only the standard names can pass.
unsigned int DtFedReader1516::getTransportType(xmlNode* node, DtTransportType& transport) {
  char const* value = propertyByName(node, xml("transportation"));
  if (fedxml::standardTransport(value, transport)) return theReadOk;
  // The transportations table is read before the classes, and an FDD is the whole model: a name it does not
  // define is a mistake, refused whatever the strictness, since taken as unknown (-1) the class would be sent
  // otherwise than its author meant without a word, and a federation of the model could not be joined (issues
  // 71, 109). A name the table declares is its transport.
  DtTransportationType probe;
  probe.name = value;
  if (myTarget && myTarget->knownTransportType(probe)) {
    transport = myTarget->transportTypeFromTransportation(probe.name);
    return theReadOk;
  }
  // Overwrites the caller's starting value, such as the DtBestEffort set in parseAttribute, so
  // that a refused name does not leave a usable transport behind.
  transport = DtTransportUnknown;
  myLastError = locatedMessage(node, DtString("Invalid TransportType: ") + value);
  return theReadRefused;
}

// An order that orderFromText does not accept refuses the FDD at any strictness. A missing
// attribute would show as an empty text after "Order = ", followed by the element's properties.
unsigned int DtFedReader1516::getOrderType(xmlNode* node, DtOrderType& order) {
  char const* value = propertyByName(node, xml("order"));
  if (fedxml::orderFromText(value, order)) return theReadOk;
  DtString message = DtString("Unknown delivery order found in FDD file.\n\tOrder = ") + (value ? value : "") + "\n";
  appendNodeProperties(node, message);
  myLastError = locatedMessage(node, message);
  return theReadRefused;
}

unsigned int DtFedReader1516::getSharingType(xmlNode* node, DtSharingType_enum& sharing) {
  // Any other word reads as the default here.
  fedxml::sharingFromText(propertyByName(node, xml("sharing")), sharing);
  return theReadOk;
}

// Never refuses: whatever ownershipFromText makes of the attribute, present or not, is the answer.
// getUpdateType works the same way.
unsigned int DtFedReader1516::getOwnershipType(xmlNode* node, DtOwnershipType_enum& ownership) {
  ownership = fedxml::ownershipFromText(propertyByName(node, xml("ownership")));
  return theReadOk;
}

unsigned int DtFedReader1516::getUpdateType(xmlNode* node, DtFomUpdateType_enum& updateType) {
  updateType = fedxml::updateTypeFromText(propertyByName(node, xml("updateType")));
  return theReadOk;
}

// The found flag is dropped, so an element without this text is no error, unlike a missing name.
// The same holds for getUpdateCondition and getNotes.
unsigned int DtFedReader1516::getSemantics(xmlNode* node, DtString& semantics) {
  getPropertyByName(node, xml("semantics"), semantics);
  return theReadOk;
}

unsigned int DtFedReader1516::getUpdateCondition(xmlNode* node, DtString& condition) {
  getPropertyByName(node, xml("updateCondition"), condition);
  return theReadOk;
}

unsigned int DtFedReader1516::getNotes(xmlNode* node, DtString& notes) {
  getPropertyByName(node, xml("notes"), notes);
  return theReadOk;
}

}  // namespace QORRti
