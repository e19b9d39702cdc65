/*
 * Turns an IEEE 1516 FDD, whose values sit in XML attributes, into calls on a DtFedTarget.
 * readFedFilePtr stores the target and the options in members, checks the document against its DTD
 * if asked, and hands the root to processFed; the table walk then comes back to the parse methods
 * here with one node at a time. A class is added before its members, which refer to it by the full
 * name built on the way down. Failures put their text in myLastError and travel up as result
 * codes.
 */
#include <QOR/qzutil/qzFedTarget.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/xmlFedReader.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "fedDimensionValue.h"
#include "fedReaderClasses.h"
#include "fedReaderLeadingTables.h"
#include "fedReaderXml.h"
#include "xmlAltReader.h"

namespace QORRti {

using fedxml::fullName;
using fedxml::named;
using fedxml::orNull;
using fedxml::text;
using fedxml::words;
using fedxml::xml;

DtXmlFedReader::DtXmlFedReader() {
  myExpectedFomType = DtFomType1516;
  // Blank text is dropped per parse, as in the main readers: the process-wide default would take the blank-only
  // texts from every other XML read in the process (the settings files).
  xmlCheckVersion(20907);
  fedxml::initialise();
}
DtXmlFedReader::~DtXmlFedReader() {}

// Walks the document's top-level nodes up to the first DTD node and lets that one decide. A DTD
// for another root element is refused outright, while a failed validation or a document without a
// DTD gives strictResult(), so strictness has its say.
unsigned int DtXmlFedReader::checkDocumentType(xmlDoc* doc, DtFilename const& directoryOf, bool reportRelative) {
  for (xmlNode* node = doc->children; node; node = node->next) {
    if (node->type == XML_COMMENT_NODE || fedxml::isBlankText(node)) {
      DtDebug("FDD Comment: %s\n", node->content ? text(node->content) : "");
      continue;
    }
    if (node->type != XML_DTD_NODE) continue;
    xmlDtd* dtd = reinterpret_cast<xmlDtd*>(node);
    if (!dtd->name || std::strcmp(text(dtd->name), "objectModel") != 0) {
      myLastError =
          DtString("Document Type is not Object Model.\n\tDocument Type Name: ") + (dtd->name ? text(dtd->name) : "");
      return theReadRefused;
    }
    DtFilename dtdName(dtd->SystemID ? text(dtd->SystemID) : "");
    if (dtdName.relative()) {
      if (reportRelative) DtInfo("Checking path relative to FED file directory for %s\n", dtdName.c_str());
      // A relative system identifier is resolved against the FDD's own directory, not the working
      // directory of the process: hla.dtd named in /foms/a.xml is looked for in /foms.
      dtdName = DtString(DtFilename::stripFilename(directoryOf)) + dtdName;
    }
    if (!dtdValidate(doc, dtdName.c_str())) {
      myLastError = "FDD failed DTD validation.";
      return strictResult();
    }
    return theReadOk;
  }
  myLastError = "No DTD Node found.";
  return strictResult();
}

unsigned int DtXmlFedReader::openFile(char const* fedFileName, xmlDoc** newXmlDocTree) {
  assert(fedFileName && newXmlDocTree && !*newXmlDocTree);
  if (!fedFileName || !newXmlDocTree) return theReadRefused;
  return altxml::openFddDocument(
      fedFileName, newXmlDocTree, myLastError,
      [&](xmlDoc* doc, xmlNode*, DtFilename const& file) { return checkDocumentType(doc, file, false); });
}

// A null file returns before any member changes. A null target is allowed: the parse methods here
// test myTarget before adding to it, so the document is then read without being stored.
unsigned int DtXmlFedReader::readFedFilePtr(FILE* file, DtFedTarget* target, DtFilename fileName,
                                            unsigned int strictness, bool validateDtd, bool preferRidToFedSwitchTable) {
  if (!file) return theNothingRead;
  myTarget = target;
  myStrictness = strictness;
  myPreferRidToFedSwitchTable = preferRidToFedSwitchTable;
  // Cleared per read, since the parse methods write it on failure and an old text would look like
  // an error of this read.
  myLastError = "";
  releaseFileBuffer();
  return altxml::readWholeDocument(
      file, false, myLastError,
      [&](xmlDoc* doc, xmlNode*) { return validateDtd ? checkDocumentType(doc, fileName, true) : theReadOk; },
      [&](xmlNode* root) { return processFed(root); });
}

unsigned int DtXmlFedReader::processFed(xmlNode* root) {
  // Returning false claims no child, so this format adds no top-level table to the common ones.
  return altxml::readTopLevelTables(*this, root, myLastError, [](xmlNode*, unsigned int&) { return false; });
}

// The callback sees one transport at a time and raises the flag that belongs to its name. Another
// name, or none, raises no flag and gives strictResult().
unsigned int DtXmlFedReader::parseTransportationsList(xmlNode* node) {
  return altxml::readStandardTransports(
      *this, node, myLastError, [&](xmlNode* child, bool& bestEffort, bool& reliable) {
        char const* name = propertyByName(child, xml("name"));
        if (name && std::strcmp(name, "HLAbestEffort") == 0) {
          bestEffort = true;
        } else if (name && std::strcmp(name, "HLAreliable") == 0) {
          reliable = true;
        } else {
          myLastError = DtString("Unexpected transport type in transports list for FDD file.\n\tTransport Type = ") +
                        (name ? name : "NULL");
          return strictResult();
        }
        return theReadOk;
      });
}

// Adds one class and descends: walkObjectMembers receives the full name, under which nested
// classes and attributes are added. A class with no name is refused whatever the strictness. An
// empty parent marks a root class and reaches the target as null.
unsigned int DtXmlFedReader::parseObjectTree(xmlNode* node, DtString const& parent) {
  DtString name;
  if (!fedxml::readNameProperty(*this, node, name, myLastError, "Object class with no name found in FDD file.\n"))
    return theReadRefused;
  DtString full = fullName(parent, name);
  DtVerbose("Class: %s, Base: %s \n", full.c_str(), parent.c_str());
  if (myTarget) myTarget->addObjClass(full.c_str(), parent.isEmpty() ? nullptr : parent.c_str());
  return fedxml::walkObjectMembers(*this, node, full, myLastError, false);
}

// A missing transport or order is fatal under strictChecking(1). Otherwise the starting values
// hold, since the getters leave their output untouched when they fail: best effort and receive, or
// reliable and time stamp for the privilege-to-delete attribute of the object root.
unsigned int DtXmlFedReader::parseAttribute(xmlNode* node, DtString const& objectClass) {
  DtString name;
  if (!fedxml::readNameProperty(*this, node, name, myLastError, "Attribute with no name found in FDD file.\n"))
    return theReadRefused;
  bool const privilege = name == theValuePrivilegeToDelete && objectClass == theValueObjectRoot;
  DtTransportType transport = DtBestEffort;
  DtOrderType order = DtReceive;
  std::string transportText = "HLAbestEffort", orderText = "Receive";
  if (getTransportType(node, transport) != theReadOk) {
    if (strictChecking(1)) return theReadRefused;
    if (privilege) {
      transport = DtReliable;
      transportText = "HLAreliable";
    }
  } else if (DtNotifyLevel == 3) {
    transportText = orNull(propertyByName(node, xml("transportation")));
  }
  if (getOrderType(node, order) != theReadOk) {
    if (strictChecking(1)) return theReadRefused;
    if (privilege) {
      order = DtTimeStamp;
      orderText = "TimeStamp";
    }
  } else if (DtNotifyLevel == 3) {
    orderText = orNull(propertyByName(node, xml("order")));
  }
  DtVerbose("\tAttribute: %s, transport: %s, order: %s\n", name.c_str(), transportText.c_str(), orderText.c_str());
  if (!myTarget) return theReadOk;
  myTarget->addAttribute(objectClass.c_str(), name.c_str(), transport, order, nullptr);
  return parseAttributeDimensions(node, objectClass, name);
}

unsigned int DtXmlFedReader::parseAttributeDimensions(xmlNode* node, DtString const& objectClass,
                                                      DtString const& attribute) {
  // The property holds a list of words, each added as its own dimension: "A NA B" leads to two
  // calls, for A and B. A missing property gives strictResult(), whereas NA states outright that
  // there is none.
  char const* list = propertyByName(node, xml("dimensions"));
  if (!myTarget || !list) return strictResult();
  for (std::string const& word : words(list)) {
    if (word == "NA") continue;
    bool added = myTarget->addAttributeDimension(objectClass.c_str(), attribute.c_str(), word.c_str());
    if (!added && strictChecking(1)) return theReadRefused;
  }
  return theReadOk;
}

// An interaction class carries its own transport and order; if one is missing and strictness
// permits, reliable or receive is used. The class reaches the target before walkInteractionMembers
// descends, so a subclass finds its base already there.
unsigned int DtXmlFedReader::parseInteractionTree(xmlNode* node, DtString const& parent) {
  DtString name;
  if (!fedxml::readNameProperty(*this, node, name, myLastError, "Interaction class with no name found in FDD file."))
    return theReadRefused;
  DtString full = fullName(parent, name);
  DtTransportType transport = DtReliable;
  DtOrderType order = DtReceive;
  std::string transportText = "HLAreliable", orderText = "Receive";
  if (getTransportType(node, transport) != theReadOk) {
    if (strictChecking(1)) return theReadRefused;
  } else if (DtNotifyLevel == 3) {
    transportText = orNull(propertyByName(node, xml("transportation")));
  }
  if (getOrderType(node, order) != theReadOk) {
    if (strictChecking(1)) return theReadRefused;
  } else if (DtNotifyLevel == 3) {
    orderText = orNull(propertyByName(node, xml("order")));
  }
  DtVerbose("Class: %s, base: %s, transport: %s, order: %s\n", full.c_str(), parent.c_str(), transportText.c_str(),
            orderText.c_str());
  if (myTarget) {
    myTarget->addInterClass(full.c_str(), parent.isEmpty() ? nullptr : parent.c_str(), transport, order, nullptr);
    parseInteractionDimensions(node, full);
  }
  return fedxml::walkInteractionMembers(*this, node, full, myLastError, nullptr, false);
}

unsigned int DtXmlFedReader::parseDimension(xmlNode* node) {
  DtString name;
  // A Federate dimension without upperBound is refused here at any strictness. Every other node,
  // even one with no name, goes on to DtFedReader1516::parseDimension.
  if (getPropertyByName(node, xml("name"), name) && name == "Federate" && !propertyByName(node, xml("upperBound"))) {
    // Here the Federate dimension needs its upper bound like every other.
    myLastError = DtString("Dimension \"") + name + "\" missing upper bound in FDD file.\n";
    appendNodeProperties(node, myLastError);
    return theReadRefused;
  }
  return DtFedReader1516::parseDimension(node);
}

unsigned int DtXmlFedReader::parseSwitches(xmlNode* node) {
  // With this preference set, the target's switches keep the values they had before the FDD was
  // read.
  if (!myTarget || myPreferRidToFedSwitchTable) return theReadOk;
  struct Switch {
    char const* name;
    void (DtFedTarget::*set)(bool);
  };
  static Switch const theSwitches[] = {{"autoProvide", &DtFedTarget::setAutoProvide},
                                       {"conveyRegionDesignatorSets", &DtFedTarget::setConveyRegionDesignatorSets},
                                       {"attributeScopeAdvisory", &DtFedTarget::setAttributeScopeAdvisory},
                                       {"conveyProducingFederate", &DtFedTarget::setConveyProducingFederate},
                                       {"attributeRelevanceAdvisory", &DtFedTarget::setAttributeRelevanceAdvisory},
                                       {"objectClassRelevanceAdvisory", &DtFedTarget::setObjectClassRelevanceAdvisory},
                                       {"interactionRelevanceAdvisory", &DtFedTarget::setInteractionRelevanceAdvisory},
                                       {"serviceReporting", &DtFedTarget::setServiceReporting}};
  for (Switch const& s : theSwitches) {
    // A switch absent from the node is skipped, so the target's earlier value stands. A present
    // one is on when its text equals theValueEnabled and off for anything else.
    char const* value = propertyByName(node, xml(s.name));
    if (!value) continue;
    (myTarget->*s.set)(theValueEnabled == value);
    DtVerbose("Switch %-30s %s\n", s.name, value);
  }
  return theReadOk;
}

unsigned int DtXmlFedReader::parseTagsTree(xmlNode* node) {
  altxml::logTags(node);
  return theReadOk;
}

// A missing property is refused and leaves transport alone, so the caller's default survives. An
// unknown word gives a warning, DtTransportUnknown and theReadOk, which means callers take that
// value and not their default.
unsigned int DtXmlFedReader::getTransportType(xmlNode* node, DtTransportType& transport) {
  char const* value = propertyByName(node, xml("transportation"));
  char const* name = orNull(propertyByName(node, xml("name")));
  if (!value) {
    myLastError = DtString(name) + " has no transportation type.\n";
    appendNodeProperties(node, myLastError);
    return theReadRefused;
  }
  if (std::strcmp(value, "HLAbestEffort") == 0) {
    transport = DtBestEffort;
  } else if (std::strcmp(value, "HLAreliable") == 0) {
    transport = DtReliable;
  } else {
    transport = DtTransportUnknown;
    DtWarn("Invalid TransportType: %s in %s", value, name);
  }
  return theReadOk;
}

// Accepts exactly Receive and TimeStamp. A missing or unknown order is refused with order
// unchanged, so a lenient caller goes on with the default it had put there.
unsigned int DtXmlFedReader::getOrderType(xmlNode* node, DtOrderType& order) {
  char const* value = propertyByName(node, xml("order"));
  if (!value) {
    myLastError = DtString(orNull(propertyByName(node, xml("name")))) + "has no delivery order.\n";
    appendNodeProperties(node, myLastError);
    return theReadRefused;
  }
  if (std::strcmp(value, "Receive") == 0) {
    order = DtReceive;
  } else if (std::strcmp(value, "TimeStamp") == 0) {
    order = DtTimeStamp;
  } else {
    myLastError = DtString("Unknown delivery order found in FDD file.\n\tOrder = ") + value + "\n";
    appendNodeProperties(node, myLastError);
    return theReadRefused;
  }
  return theReadOk;
}

// Attributes tells the walk to log the XML attributes of a node, where this format keeps its
// values.
unsigned int DtXmlFedReader::parseTransportationTree(xmlNode* node) {
  return altxml::walkTransportationTree(*this, node, myLastError, altxml::LoggedValues::Attributes);
}

unsigned int DtXmlFedReader::parseDataTypeTree(xmlNode* node) {
  return altxml::walkDataTypeTree(*this, node, myLastError, altxml::LoggedValues::Attributes);
}

// Notes and the separate data type tables are accepted unread; theReadOk lets the reading go on
// past them.
unsigned int DtXmlFedReader::parseNotesTree(xmlNode*) { return theReadOk; }
unsigned int DtXmlFedReader::parseBasicDataTypesTree(xmlNode*) { return theReadOk; }
unsigned int DtXmlFedReader::parseSimpleDataTypesTree(xmlNode*) { return theReadOk; }
unsigned int DtXmlFedReader::parseArrayDataTypesTree(xmlNode*) { return theReadOk; }
unsigned int DtXmlFedReader::parseEnumeratedDataTypesTree(xmlNode*) { return theReadOk; }
unsigned int DtXmlFedReader::parseFixedRecordDataTypesTree(xmlNode*) { return theReadOk; }
unsigned int DtXmlFedReader::parseVariantRecordDataTypesTree(xmlNode*) { return theReadOk; }

}  // namespace QORRti
