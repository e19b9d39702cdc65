/*
 * Reads IEEE 1516-2010 FDDs, in which names, transports and orders are child elements, into a
 * DtFedTarget. isEvolvedFormat recognises such a file from its root. readFedFilePtr stores the
 * target and the options, checks the document against a schema when that is enabled, and lets
 * processFed send the top-level tables to their parse methods. Full names grow from parent to
 * child during the descent, and a class is passed to the target before its members. Errors go to
 * myLastError and come back as result codes.
 */
#include <QOR/qzutil/qzFedTarget.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/xmlFedReader1516e.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "fedReaderClasses.h"
#include "fedReaderLeadingTables.h"
#include "fedReaderSchema.h"
#include "fedReaderXml.h"
#include "xmlAltReader.h"

namespace QORRti {

using fedxml::fullName;
using fedxml::named;
using fedxml::orNull;
using fedxml::text;
using fedxml::xml;

DtXmlFedReader1516e::DtXmlFedReader1516e() {
  myExpectedFomType = DtFomType1516e;
  // Blank text is dropped per parse, as in the main readers: the process-wide default would take the blank-only
  // texts from every other XML read in the process (the settings files).
  xmlCheckVersion(20907);
}
DtXmlFedReader1516e::~DtXmlFedReader1516e() {}

namespace {

char const* const theEvolvedNamespace = "http://standards.ieee.org/IEEE1516-2010";

}  // namespace

bool DtXmlFedReader1516e::isEvolvedFormat(void* fileHandle) {
  // Either sign is enough: the 2010 namespace on the root, or what showsEvolvedContent finds in a
  // file without it. In libxml2 both ns and its href can be null, so they are tested before the
  // comparison. The handle must really be a FILE*, since the cast cannot check it.
  return fedxml::testDocumentRoot(static_cast<FILE*>(fileHandle), [](xmlNode* root) {
    bool const inEvolvedNamespace =
        root->ns && root->ns->href &&
        std::strcmp(reinterpret_cast<char const*>(root->ns->href), theEvolvedNamespace) == 0;
    return inEvolvedNamespace || fedxml::showsEvolvedContent(root, true);
  });
}

unsigned int DtXmlFedReader1516e::checkSchema(xmlDoc* doc, xmlNode* root) {
  // With validation switched off the document passes unchecked and myLastError stays as it was.
  if (!schemaValidationEnabled()) return theReadOk;
  return fedxml::checkAgainstSchema(*this, doc, root, myLastError);
}

unsigned int DtXmlFedReader1516e::openFile(char const* fedFileName, xmlDoc** newXmlDocTree) {
  assert(fedFileName && newXmlDocTree && !*newXmlDocTree);
  if (!fedFileName || !newXmlDocTree) return theReadRefused;
  // Without a root there is no schema to look for.
  return altxml::openFddDocument(
      fedFileName, newXmlDocTree, myLastError,
      [&](xmlDoc* doc, xmlNode* root, DtFilename const&) { return root ? checkSchema(doc, root) : theReadOk; });
}

// The file name and the DTD flag are ignored: validation goes by schemaValidationEnabled(). A null
// file returns before any member changes, and with a null target the document is read with no
// class or switch passed on.
unsigned int DtXmlFedReader1516e::readFedFilePtr(FILE* file, DtFedTarget* target, DtFilename, unsigned int strictness,
                                                 bool, bool preferRidToFedSwitchTable) {
  if (!file) return theNothingRead;
  myTarget = target;
  myStrictness = strictness;
  myPreferRidToFedSwitchTable = preferRidToFedSwitchTable;
  myLastError = "";
  releaseFileBuffer();
  return altxml::readWholeDocument(
      file, true, myLastError, [&](xmlDoc* doc, xmlNode* root) { return checkSchema(doc, root); },
      [&](xmlNode* root) { return processFed(root); });
}

unsigned int DtXmlFedReader1516e::processFed(xmlNode* root) {
  // True means the child is dealt with, false leaves it to the common tables. For
  // modelIdentification the result stays as it came in; for updateRates it is that of
  // parseUpdateRates.
  return altxml::readTopLevelTables(*this, root, myLastError, [this](xmlNode* child, unsigned int& result) {
    if (named(child, "modelIdentification")) return true;  // not read by this reader
    if (!named(child, "updateRates")) return false;
    result = parseUpdateRates(child);
    return true;
  });
}

// A transport raises its flag only when its reliable element agrees with its name: HLAbestEffort
// needs No and HLAreliable needs Yes. A missing reliable element is neither word, so it ends in
// strictResult() just as a contradiction does.
unsigned int DtXmlFedReader1516e::parseTransportationsList(xmlNode* node) {
  return altxml::readStandardTransports(
      *this, node, myLastError, [&](xmlNode* child, bool& bestEffort, bool& reliable) {
        DtString name, isReliable;
        bool const hasName = getChildContentByName(child, xml("name"), name);
        getChildContentByName(child, xml("reliable"), isReliable);
        if (hasName && name == "HLAbestEffort") {
          if (isReliable != "No") {
            myLastError = "HLAbestEffort should not be reliable.";
            return strictResult();
          }
          bestEffort = true;
        } else if (hasName && name == "HLAreliable") {
          if (isReliable != "Yes") {
            myLastError = "HLAreliable should be reliable.";
            return strictResult();
          }
          reliable = true;
        } else {
          myLastError = DtString("Unexpected transport type in transports list for FDD file.\n\tTransport Type = ") +
                        (hasName ? name.c_str() : "NULL");
          return strictResult();
        }
        return theReadOk;
      });
}

// Recurses through nested classes, with the full name of this class as the parent of the next
// level. A class with no name is refused at any strictness. The loop stops at the first child
// whose result is not theReadOk, so that result and its myLastError reach the caller; children
// with other tags are passed over.
unsigned int DtXmlFedReader1516e::parseObjectTree(xmlNode* node, DtString const& parent) {
  DtString name;
  if (!getChildContentByName(node, xml("name"), name)) {
    myLastError = DtString("Object class, a child of ") + parent + ", with no name found in FDD file.\n";
    return theReadRefused;
  }
  DtString full = fullName(parent, name);
  DtVerbose("Class: %s, Base: %s \n", full.c_str(), parent.c_str());
  // Added ahead of the loop, whose attributes and subclasses refer to the class by full name. Null
  // stands for no base.
  if (myTarget) myTarget->addObjClass(full.c_str(), parent.isEmpty() ? nullptr : parent.c_str());
  unsigned int result = theReadOk;
  for (xmlNode* child = node->children; child && result == theReadOk; child = child->next) {
    if (named(child, "objectClass")) {
      result = parseObjectTree(child, full);
    } else if (named(child, "attribute")) {
      result = parseAttribute(child, full);
    }
  }
  return result;
}

// Transport and order start at best effort and receive. When either cannot be read,
// strictChecking(1) refuses the attribute; otherwise the starting value stays, except for the
// privilege-to-delete attribute of the object root. There a missing transport becomes reliable and
// a missing order time stamp, each on its own.
unsigned int DtXmlFedReader1516e::parseAttribute(xmlNode* node, DtString const& objectClass) {
  DtString name;
  if (!getChildContentByName(node, xml("name"), name)) {
    myLastError = DtString("Attribute of ") + objectClass + " has no name in FDD file.";
    return theReadRefused;
  }
  bool const privilege = name == theValuePrivilegeToDelete && objectClass == theValueObjectRoot;
  DtTransportType transport = DtBestEffort;
  DtOrderType order = DtReceive;
  std::string transportText = "HLAbestEffort", orderText = "Receive";
  // Holds the file's own wording for the DtVerbose line; the values given to the target come from
  // the getters.
  DtString fileText;
  if (getTransportType(node, transport, std::make_pair(objectClass, name), true) != theReadOk) {
    if (strictChecking(1)) return theReadRefused;
    if (privilege) {
      transport = DtReliable;
      transportText = "HLAreliable";
    }
  } else if (DtNotifyLevel == 3 && getChildContentByName(node, xml("transportation"), fileText)) {
    transportText = fileText.c_str();
  }
  if (getOrderType(node, order) != theReadOk) {
    if (strictChecking(1)) return theReadRefused;
    if (privilege) {
      order = DtTimeStamp;
      orderText = "TimeStamp";
    }
  } else if (DtNotifyLevel == 3 && getChildContentByName(node, xml("order"), fileText)) {
    orderText = fileText.c_str();
  }
  DtVerbose("\tAttribute: %s, transport: %s, order: %s\n", name.c_str(), transportText.c_str(), orderText.c_str());
  // With no target the attribute's dimensions are not examined either.
  if (!myTarget) return theReadOk;
  myTarget->addAttribute(objectClass.c_str(), name.c_str(), transport, order, nullptr);
  return parseAttributeDimensions(node, objectClass, name);
}

// Transport and order belong to the interaction class itself, so both are settled before
// addInterClass, with reliable and receive as the lenient defaults. The target learns of the class
// before walkInteractionMembers turns to subclasses, which name it as their base.
unsigned int DtXmlFedReader1516e::parseInteractionTree(xmlNode* node, DtString const& parent) {
  DtString name;
  if (!getChildContentByName(node, xml("name"), name)) {
    myLastError = DtString("Interaction class, a child of ") + parent + ", with no name found in FDD file.\n";
    appendNodeProperties(node, myLastError);
    return theReadRefused;
  }
  DtString full = fullName(parent, name);
  DtTransportType transport = DtReliable;
  DtOrderType order = DtReceive;
  std::string transportText = "HLAreliable", orderText = "Receive";
  DtString fileText;
  if (getTransportType(node, transport, std::make_pair(full, DtString("")), false) != theReadOk) {
    if (strictChecking(1)) return theReadRefused;
  } else if (DtNotifyLevel == 3 && getChildContentByName(node, xml("transportation"), fileText)) {
    transportText = fileText.c_str();
  }
  if (getOrderType(node, order) != theReadOk) {
    if (strictChecking(1)) return theReadRefused;
  } else if (DtNotifyLevel == 3 && getChildContentByName(node, xml("order"), fileText)) {
    orderText = fileText.c_str();
  }
  DtVerbose("Class: %s, base: %s, transport: %s, order: %s\n", full.c_str(), parent.c_str(), transportText.c_str(),
            orderText.c_str());
  if (myTarget) {
    myTarget->addInterClass(full.c_str(), parent.isEmpty() ? nullptr : parent.c_str(), transport, order, nullptr);
    parseInteractionDimensions(node, full);
  }
  return fedxml::walkInteractionMembers(*this, node, full, myLastError, fedxml::theEvolvedInteractionFieldTags, false);
}

unsigned int DtXmlFedReader1516e::parseSwitches(xmlNode* node) {
  // With the preference set, the target's earlier switch values stay in force, the resign action
  // included.
  if (!myTarget || myPreferRidToFedSwitchTable) return theReadOk;
  struct Switch {
    char const* name;
    void (DtFedTarget::*set)(bool);
  };
  static Switch const theSwitches[] = {{"autoProvide", &DtFedTarget::setAutoProvide},
                                       {"conveyRegionDesignatorSets", &DtFedTarget::setConveyRegionDesignatorSets},
                                       {"attributeScopeAdvisory", &DtFedTarget::setAttributeScopeAdvisory},
                                       {"attributeRelevanceAdvisory", &DtFedTarget::setAttributeRelevanceAdvisory},
                                       {"objectClassRelevanceAdvisory", &DtFedTarget::setObjectClassRelevanceAdvisory},
                                       {"interactionRelevanceAdvisory", &DtFedTarget::setInteractionRelevanceAdvisory},
                                       {"serviceReporting", &DtFedTarget::setServiceReporting},
                                       {"conveyProducingFederate", &DtFedTarget::setConveyProducingFederate},
                                       {"exceptionReporting", &DtFedTarget::setExceptionReporting},
                                       {"delaySubscriptionEvaluation", &DtFedTarget::setDelaySubscriptionEvaluation}};
  for (Switch const& s : theSwitches) {
    // Each switch is a child element with an isEnabled attribute. If the element or the attribute
    // is absent, the setter is not called. The exact text true turns a switch on and other text
    // turns it off.
    xmlNode* child = getNodeByName(node, xml(s.name));
    char const* value = child ? propertyByName(child, xml("isEnabled")) : nullptr;
    if (!value) continue;
    (myTarget->*s.set)(std::strcmp(value, "true") == 0);
    DtVerbose("Switch %-30s %s\n", s.name, value);
  }
  xmlNode* resign = getNodeByName(node, xml("automaticResignAction"));
  char const* action = resign ? propertyByName(resign, xml("resignAction")) : nullptr;
  if (action) {
    static char const* const theActions[] = {"UnconditionallyDivestAttributes",
                                             "DeleteObjects",
                                             "DeleteObjectsThenDivest",
                                             "NoAction",
                                             "CancelPendingOwnershipAcquisitions",
                                             "CancelThenDeleteThenDivest"};
    // The position in the table gives the enumerator, counted from 1, so the rows must stay in the
    // order of DtResignAction: NoAction is at index 3 and is set as 4. An action not in the table
    // sets nothing, though it is still logged.
    for (int i = 0; i < 6; ++i) {
      if (std::strcmp(action, theActions[i]) == 0) {
        myTarget->setAutomaticResignAction(static_cast<DtResignAction>(i + 1));
      }
    }
    DtVerbose("Switch %-30s %s\n", "automaticResignAction", action);
  }
  return theReadOk;
}

// Update rates are accepted without being read.
unsigned int DtXmlFedReader1516e::parseUpdateRates(xmlNode*) { return theReadOk; }

unsigned int DtXmlFedReader1516e::parseTagsTree(xmlNode* node) {
  altxml::logTags(node);
  return theReadOk;
}

// The pair of names and the flag are not used here. A missing element is refused with transport
// unchanged, which lets parseAttribute and parseInteractionTree keep their defaults.
unsigned int DtXmlFedReader1516e::getTransportType(xmlNode* node, DtTransportType& transport,
                                                   std::pair<DtString, DtString>, bool) {
  DtString value;
  if (!getChildContentByName(node, xml("transportation"), value)) {
    DtString name;
    getChildContentByName(node, xml("name"), name);
    myLastError = name + " has no transportation type.\n";
    appendNodeProperties(node, myLastError);
    return theReadRefused;
  }
  // Any text but HLAbestEffort counts as reliable, so a transport of another name is not refused.
  transport = value == "HLAbestEffort" ? DtBestEffort : DtReliable;
  return theReadOk;
}

// Unlike the transport, an unknown word is refused here, just as a missing element is. In both
// cases order keeps the caller's value.
unsigned int DtXmlFedReader1516e::getOrderType(xmlNode* node, DtOrderType& order) {
  DtString value;
  if (!getChildContentByName(node, xml("order"), value)) {
    DtString name;
    getChildContentByName(node, xml("name"), name);
    myLastError = name + "has no delivery order.\n";
    appendNodeProperties(node, myLastError);
    return theReadRefused;
  }
  if (value == "Receive") {
    order = DtReceive;
  } else if (value == "TimeStamp") {
    order = DtTimeStamp;
  } else {
    myLastError = DtString("Unknown delivery order found in FDD file.\n\tOrder = ") + value + "\n";
    appendNodeContent(node, myLastError);
    return theReadRefused;
  }
  return theReadOk;
}

// Content makes the walk log element text, where this format keeps its values.
unsigned int DtXmlFedReader1516e::parseTransportationTree(xmlNode* node) {
  return altxml::walkTransportationTree(*this, node, myLastError, altxml::LoggedValues::Content);
}

unsigned int DtXmlFedReader1516e::parseDataTypeTree(xmlNode* node) {
  return altxml::walkDataTypeTree(*this, node, myLastError, altxml::LoggedValues::Content);
}

// These tables are accepted unread, and theReadOk lets the reading go on past them.
unsigned int DtXmlFedReader1516e::parseNotesTree(xmlNode*) { return theReadOk; }
unsigned int DtXmlFedReader1516e::parseBasicDataTypesTree(xmlNode*) { return theReadOk; }
unsigned int DtXmlFedReader1516e::parseSimpleDataTypesTree(xmlNode*) { return theReadOk; }
unsigned int DtXmlFedReader1516e::parseArrayDataTypesTree(xmlNode*) { return theReadOk; }
unsigned int DtXmlFedReader1516e::parseEnumeratedDataTypesTree(xmlNode*) { return theReadOk; }
unsigned int DtXmlFedReader1516e::parseFixedRecordDataTypesTree(xmlNode*) { return theReadOk; }
unsigned int DtXmlFedReader1516e::parseVariantRecordDataTypesTree(xmlNode*) { return theReadOk; }

}  // namespace QORRti
