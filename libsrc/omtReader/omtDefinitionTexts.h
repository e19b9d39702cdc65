#pragma once

// The text settings of the object model definitions, shared by the 1516 reader (texts in attributes) and
// the 1516 Evolved reader (texts in child elements): one table per definition instead of one chain of
// name tests per reader.

#include <QOR/omtReader/omtDatatypeNode.h>
#include <QOR/omtReader/omtFedNode.h>
#include <QOR/omtReader/omtNode.h>
#include <QOR/omtReader/omtTree.h>
#include <QOR/qzutil/qzPrint.h>

#include "omtXmlUtil.h"

namespace QORRti {
namespace omtxml {

// A text-valued setting: the element or attribute that carries it and the node's setter.
template <class Node>
struct TextSetting {
  char const* name;
  void (Node::*set)(DtString const&);
};

// Hands text to the setting the item is named for; false when no setting is.
template <class Item, class Node, class Settings>
bool applyText(Item const* item, Node* node, DtString const& text, Settings const& settings) {
  for (TextSetting<Node> const& setting : settings) {
    if (isNamed(item, setting.name)) {
      (node->*setting.set)(text);
      return true;
    }
  }
  return false;
}

// Reads the child elements of a definition. A nameElement child without text gives the warning and
// false (the caller drops the node); other children go to the settings, and those no setting names to
// rest(child).
template <class Reader, class Node, class Settings, class Rest>
bool readChildTexts(Reader& reader, xmlNode* e, Node* node, char const* nameElement, char const* warning,
                    Settings const& settings, Rest rest) {
  for (xmlNode* child = e->children; child; child = child->next) {
    if (isNamed(child, nameElement)) {
      char const* name = reader.childNodeString(child);
      if (!name) {
        DtWarn << warning;
        return false;
      }
      node->setName(name);
    } else if (!applyText(child, node, orEmpty(reader.childNodeString(child)), settings)) {
      rest(child);
    }
  }
  return true;
}

template <class Reader, class Node, class Settings>
bool readChildTexts(Reader& reader, xmlNode* e, Node* node, char const* nameElement, char const* warning,
                    Settings const& settings) {
  return readChildTexts(reader, e, node, nameElement, warning, settings, [](xmlNode*) {});
}

// Reads the attributes of a definition. When a warning is given, a nameAttribute without a value (or
// with an empty one) gives it and false (the caller drops the node); otherwise nameAttribute sets the
// name and the others go to the settings.
template <class Reader, class Node, class Settings>
bool readAttributeTexts(Reader& reader, xmlNode* e, Node* node, char const* nameAttribute, char const* warning,
                        Settings const& settings) {
  for (xmlAttr* a = e->properties; a; a = a->next) {
    char const* value = reader.childNodeString(a);
    if (isNamed(a, nameAttribute)) {
      if (warning && (!value || !*value)) {
        DtWarn << warning << "\n";
        return false;
      }
      node->setName(orEmpty(value));
    } else {
      applyText(a, node, orEmpty(value), settings);
    }
  }
  return true;
}

// The object and interaction class sections of a document, the classes read by read(element); see
// readClassSection. The texts name the document's format.
inline ClassSectionTexts const the1516ObjectSection = {
    "objectClass",
    "HLAobjectRoot",
    "Warning: Additional object node found at the root level",
    " when parsing 1516 XML file has been ignored.",
    "Warning: HLAobjectRoot is missing from 1516 XML file",
    "Warning: Object root is not \"HLAobjectRoot\" in 1516 XML file"};
inline ClassSectionTexts const the1516InteractionSection = {
    "interactionClass",
    "HLAinteractionRoot",
    "Warning: Additional interaction node found at the root level",
    " when parsing 1516 XML file has been ignored.",
    "Warning: HLAinteractionRoot is missing from 1516 XML file",
    "Warning: Interaction root is not \"HLAinteractionRoot\" in 1516 XML file"};
inline ClassSectionTexts const theEvolvedObjectSection = {
    "objectClass",
    "HLAobjectRoot",
    "Warning: Additional object node found at the root level",
    " when parsing 1516 Evolved XML file has been ignored.\n",
    "Warning: HLAobjectRoot is missing from 1516 Evolved XML file\n",
    "Warning: Object root is not \"HLAobjectRoot\" in 1516 Evolved XML file\n"};
inline ClassSectionTexts const theEvolvedInteractionSection = {
    "interactionClass",
    "HLAinteractionRoot",
    "Warning: Additional interaction node found at the root level",
    " when parsing 1516 Evolved XML file has been ignored.\n",
    "Warning: HLAinteractionRoot is missing from 1516 Evolved XML file\n",
    "Warning: Interaction root is not \"HLAinteractionRoot\" in 1516 Evolved XML file\n"};

template <class Read>
void readObjectClasses(xmlNode* section, DtOMTTree* tree, ClassSectionTexts const& texts, bool firstOnly, Read read) {
  readClassSection<DtObjectClassFedNode>(
      section, texts, firstOnly, read, [&](char const* name) { return tree->getObjectClassNode(name); },
      [&](DtObjectClassFedNode* root) { tree->setObjectClassRoot(root); });
}

template <class Read>
void readInteractionClasses(xmlNode* section, DtOMTTree* tree, ClassSectionTexts const& texts, bool firstOnly,
                            Read read) {
  readClassSection<DtInteractionClassFedNode>(
      section, texts, firstOnly, read, [&](char const* name) { return tree->getInteractionClassNode(name); },
      [&](DtInteractionClassFedNode* root) { tree->setInteractionClassRoot(root); });
}

// The settings both formats read the same way.
inline TextSetting<DtObjectClassFedNode> const theObjectClassTexts[] = {
    {"semantics", &DtObjectClassFedNode::setDescriptor},
    {"sharing", &DtObjectClassFedNode::setSharing},
};
inline TextSetting<DtInteractionClassFedNode> const theInteractionClassTexts[] = {
    {"semantics", &DtInteractionClassFedNode::setDescriptor},
    {"sharing", &DtInteractionClassFedNode::setSharing},
    {"transportation", &DtInteractionClassFedNode::setTransportation},
    {"order", &DtInteractionClassFedNode::setOrder},
};
inline TextSetting<DtAttributeFedNode> const theAttributeTexts[] = {
    {"semantics", &DtAttributeFedNode::setDescription},           {"dataType", &DtAttributeFedNode::setDatatype},
    {"updateType", &DtAttributeFedNode::setUpdateType},           {"cardinality", &DtAttributeFedNode::setCardinality},
    {"ownership", &DtAttributeFedNode::setTransferAccept},        {"accuracy", &DtAttributeFedNode::setAccuracy},
    {"updateCondition", &DtAttributeFedNode::setUpdateCondition},
};
inline TextSetting<DtParameterFedNode> const theParameterTexts[] = {
    {"semantics", &DtParameterFedNode::setDescription},
    {"dataType", &DtParameterFedNode::setDatatype},
};
inline TextSetting<DtSimpleDatatypeNode> const theSimpleDataTexts[] = {
    {"semantics", &DtSimpleDatatypeNode::setDescription}, {"representation", &DtSimpleDatatypeNode::setRepresentation},
    {"units", &DtSimpleDatatypeNode::setUnits},           {"resolution", &DtSimpleDatatypeNode::setResolution},
    {"accuracy", &DtSimpleDatatypeNode::setAccuracy},
};
inline TextSetting<DtEnumeratedDatatypeNode> const theEnumeratedDataTexts[] = {
    {"semantics", &DtEnumeratedDatatypeNode::setDescription},
    {"representation", &DtEnumeratedDatatypeNode::setRepresentation},
};
inline TextSetting<DtArrayDatatypeNode> const theArrayDataTexts[] = {
    {"semantics", &DtArrayDatatypeNode::setDescription},
    {"dataType", &DtArrayDatatypeNode::setDatatype},
    {"cardinality", &DtArrayDatatypeNode::setCardinality},
    {"encoding", &DtArrayDatatypeNode::setEncoding},
};
inline TextSetting<DtFieldComponentNode> const theFieldTexts[] = {
    {"dataType", &DtFieldComponentNode::setDatatype},
    {"semantics", &DtFieldComponentNode::setDescription},
};
inline TextSetting<DtVariantDatatypeNode> const theVariantDataTexts[] = {
    {"semantics", &DtVariantDatatypeNode::setDescription},
    {"discriminant", &DtVariantDatatypeNode::setDiscriminant},
    {"dataType", &DtVariantDatatypeNode::setDatatype},
    {"encoding", &DtVariantDatatypeNode::setEncoding},
};
inline TextSetting<DtAlternativeComponentNode> const theAlternativeTexts[] = {
    {"name", &DtAlternativeComponentNode::setName},
    {"dataType", &DtAlternativeComponentNode::setDatatype},
    {"semantics", &DtAlternativeComponentNode::setDescription},
    {"enumerator", &DtAlternativeComponentNode::setEnumerator},
};
inline TextSetting<DtDimensionNode> const theDimensionTexts[] = {
    {"dataType", &DtDimensionNode::setDatatype},
    {"normalization", &DtDimensionNode::setNormalization},
    {"value", &DtDimensionNode::setValue},
    {"upperBound", &DtDimensionNode::setUpperBound},
};
inline TextSetting<DtSynchroNode> const theSynchronizationTexts[] = {
    {"dataType", &DtSynchroNode::setDatatype},
    {"capability", &DtSynchroNode::setCapability},
    {"semantics", &DtSynchroNode::setDescription},
};

}  // namespace omtxml
}  // namespace QORRti
