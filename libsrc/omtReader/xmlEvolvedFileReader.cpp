/*
 * Builds an object model tree from an XML document in which a definition's values are mainly the
 * texts of its child elements. processObjectModel creates the tree, sends the sections under the
 * root to their handlers and then runs the handle walk over the classes read. Names are met in the
 * course of reading the children, so a definition can turn out to be dropped after nested parts
 * were already read; class readers then detach the subclasses that the tree already lists. Nodes
 * join the tree once they are known to be kept. The tree is passed along as an argument, and
 * myConnection decides whether the handle walk runs.
 */
#include <QOR/omtReader/xmlEvolvedFileReader.h>
#include <QOR/qzutil/qzPrint.h>

#include "omtDefinitionTexts.h"
#include "omtXmlUtil.h"

namespace QORRti {

using omtxml::isNamed;
using omtxml::orEmpty;
using omtxml::readChildTexts;
using omtxml::TextSetting;

namespace {

// The texts only this format carries.
// Beyond the texts both formats share.
TextSetting<DtAttributeFedNode> const theAttributeTransportTexts[] = {
    {"sharing", &DtAttributeFedNode::setSharing},
    {"transportation", &DtAttributeFedNode::setTransportation},
    {"order", &DtAttributeFedNode::setOrder},
};
// Holds the same element names as the attribute table above. It has to be a table of its own
// because its rows point to member functions of another class.
TextSetting<DtParameterFedNode> const theParameterTransportTexts[] = {
    {"sharing", &DtParameterFedNode::setSharing},
    {"transportation", &DtParameterFedNode::setTransportation},
    {"order", &DtParameterFedNode::setOrder},
};
// The interpretation row is what this format has beyond the basic data table of the 1516 reader.
TextSetting<DtBasicDataRepresentationNode> const theBasicDataTexts[] = {
    {"size", &DtBasicDataRepresentationNode::setSize},
    {"endian", &DtBasicDataRepresentationNode::setEndian},
    {"encoding", &DtBasicDataRepresentationNode::setEncoding},
    {"interpretation", &DtBasicDataRepresentationNode::setInterpretation},
};
// A fixed record carries an encoding here in addition to the semantics. Its field elements are not
// texts and are read by processFixedData.
TextSetting<DtFixedDatatypeNode> const theFixedDataTexts[] = {
    {"semantics", &DtFixedDatatypeNode::setDescription},
    {"encoding", &DtFixedDatatypeNode::setEncoding},
};

// The name child without text drops the definition being read.
bool nameIsMissing(char const* text, char const* warning) {
  // This tests the pointer alone, so a text of length zero passes. It is called for a name element
  // that was found; a definition without one does not come here.
  if (text) return false;
  // The warning is written as it stands, so the text passed in must bring its own line end.
  DtWarn << warning;
  return true;
}

// A class dropped after some of its subclasses were read leaves those in the tree, without a parent.
template <class Node, class Children>
void orphan(Children const& children) {
  // The children's parent pointer leads to the node about to be deleted, while the tree keeps the
  // children. This must run before that delete, since the list walked here belongs to the node.
  for (Node* child : children) child->setParentObject(nullptr);
}

}  // namespace

// Serves the values that this format still keeps in attributes, such as the state of a switch.
char const* DtXMLEvolvedFileReader::childNodeString(xmlAttr*& a) { return omtxml::firstChildText(a); }
// Returns the content of the element's first child node, or null when the element is empty or
// begins with another element. The text belongs to the document and lives as long as it does.
char const* DtXMLEvolvedFileReader::childNodeString(xmlNode*& e) { return omtxml::firstChildText(e); }

// Returns a new tree that the caller owns. It is not null even without a root; the tree then has
// its HLA version and no content from a document.
DtOMTTree* DtXMLEvolvedFileReader::processObjectModel(xmlNode*& root) {
  DtOMTTree* tree = new DtOMTTree;
  tree->setHlaVersion(DtHlaVersion1516e);
  // Sections are handled in document order, not in the order of these rows. Elements such as name
  // and type are missing here because they belong one level down, in the model identification.
  static omtxml::ChildHandler<DtXMLEvolvedFileReader, DtOMTTree> const theHandlers[] = {
      {"modelIdentification", &DtXMLEvolvedFileReader::processModelIdentification},
      {"objects", &DtXMLEvolvedFileReader::processObjects},
      {"interactions", &DtXMLEvolvedFileReader::processInteractions},
      {"dataTypes", &DtXMLEvolvedFileReader::processDatatypes},
      {"notes", &DtXMLEvolvedFileReader::processNotes},
      {"switches", &DtXMLEvolvedFileReader::processSwitches},
      {"dimensions", &DtXMLEvolvedFileReader::processDimensions},
      {"time", &DtXMLEvolvedFileReader::processTimeRepresentation},
      {"tags", &DtXMLEvolvedFileReader::processTags},
      {"transportations", &DtXMLEvolvedFileReader::processTransportations},
      {"synchronizations", &DtXMLEvolvedFileReader::processSynchronizations},
      {"updateRates", &DtXMLEvolvedFileReader::processUpdateRates},
  };
  // The test is needed because the dispatch reads the root's children straight away.
  if (root) omtxml::dispatchChildren(*this, root, tree, theHandlers);
  // Comes after the dispatch, because the walk needs the class lists filled. With no root the
  // lists have nothing from a document.
  initializeHandles(tree);
  return tree;
}

// Fills the descriptive fields of the tree itself, so no node is created. The dispatch looks at
// direct children alone, so a name element deeper in the document is not mistaken for the model's
// name.
void DtXMLEvolvedFileReader::processModelIdentification(xmlNode*& e, DtOMTTree* tree) {
  static omtxml::ChildHandler<DtXMLEvolvedFileReader, DtOMTTree> const theHandlers[] = {
      {"name", &DtXMLEvolvedFileReader::processName},
      {"type", &DtXMLEvolvedFileReader::processType},
      {"version", &DtXMLEvolvedFileReader::processVersionNo},
      {"modificationDate", &DtXMLEvolvedFileReader::processModificationDate},
      {"securityClassification", &DtXMLEvolvedFileReader::processSecurityClassification},
      {"releaseRestriction", &DtXMLEvolvedFileReader::processReleaseRestriction},
      {"purpose", &DtXMLEvolvedFileReader::processPurpose},
      {"applicationDomain", &DtXMLEvolvedFileReader::processApplicationDomain},
      {"description", &DtXMLEvolvedFileReader::processDescription},
      {"useLimitation", &DtXMLEvolvedFileReader::processUseLimitation},
      {"useHistory", &DtXMLEvolvedFileReader::processUseHistory},
      {"poc", &DtXMLEvolvedFileReader::processPoc},
  };
  omtxml::dispatchChildren(*this, e, tree, theHandlers);
}

// This and the element setters below write straight into the tree: an element without text stores
// an empty string, an absent one leaves the constructed value, and a repeated one overwrites the
// earlier text.
void DtXMLEvolvedFileReader::processName(xmlNode*& e, DtOMTTree* t) { t->setName(orEmpty(childNodeString(e))); }
void DtXMLEvolvedFileReader::processVersionNo(xmlNode*& e, DtOMTTree* t) {
  t->setVersionNo(orEmpty(childNodeString(e)));
}
void DtXMLEvolvedFileReader::processType(xmlNode*& e, DtOMTTree* t) { t->setType(orEmpty(childNodeString(e))); }
void DtXMLEvolvedFileReader::processPurpose(xmlNode*& e, DtOMTTree* t) { t->setPurpose(orEmpty(childNodeString(e))); }
void DtXMLEvolvedFileReader::processUseLimitation(xmlNode*& e, DtOMTTree* t) {
  t->setUseLimitation(orEmpty(childNodeString(e)));
}
void DtXMLEvolvedFileReader::processUseHistory(xmlNode*& e, DtOMTTree* t) {
  t->setUseHistory(orEmpty(childNodeString(e)));
}
void DtXMLEvolvedFileReader::processApplicationDomain(xmlNode*& e, DtOMTTree* t) {
  t->setApplicationDomain(orEmpty(childNodeString(e)));
}
void DtXMLEvolvedFileReader::processModificationDate(xmlNode*& e, DtOMTTree* t) {
  t->setModificationDate(orEmpty(childNodeString(e)));
}
void DtXMLEvolvedFileReader::processSecurityClassification(xmlNode*& e, DtOMTTree* t) {
  t->setSecurityClassification(orEmpty(childNodeString(e)));
}
void DtXMLEvolvedFileReader::processReleaseRestriction(xmlNode*& e, DtOMTTree* t) {
  t->setReleaseRestriction(orEmpty(childNodeString(e)));
}
void DtXMLEvolvedFileReader::processDescription(xmlNode*& e, DtOMTTree* t) {
  t->setDescription(orEmpty(childNodeString(e)));
}
void DtXMLEvolvedFileReader::processSponsorOrgName(xmlAttr*& a, DtOMTTree* t) {
  t->setSponsorOrgName(orEmpty(childNodeString(a)));
}
void DtXMLEvolvedFileReader::processOther(xmlAttr*& a, DtOMTTree* t) { t->setOther(orEmpty(childNodeString(a))); }

void DtXMLEvolvedFileReader::processReference(xmlAttr*& a, DtOMTTree* t) {
  DtOMTTreeReference reference;
  bool sawType = false, sawIdentification = false;
  for (xmlNode* child = a ? a->children : nullptr; child; child = child->next) {
    if (isNamed(child, "type")) {
      reference.type = orEmpty(childNodeString(a));
      sawType = true;
    } else if (isNamed(child, "identification")) {
      reference.identification = orEmpty(childNodeString(a));
      sawIdentification = true;
    }
  }
  if (sawType && sawIdentification) t->addReference(reference);
}

// Reads one contact per poc element, so a model with two such elements gets two contacts.
void DtXMLEvolvedFileReader::processPoc(xmlNode*& e, DtOMTTree* tree) {
  DtOMTTreePOC poc;
  for (xmlNode* child = e->children; child; child = child->next) {
    // The text is fetched before the child's name is known. Blank text nodes between the elements
    // have no children, give an empty string here and match none of the names below.
    DtString text = orEmpty(childNodeString(child));
    if (isNamed(child, "pocName"))
      poc.firstName = text;
    else if (isNamed(child, "pocOrg"))
      poc.orgName = text;
    else if (isNamed(child, "pocTelephone"))
      poc.phone = text;
    else if (isNamed(child, "pocEmail"))
      poc.email = text;
    else if (isNamed(child, "pocType"))
      poc.pocType = text;
  }
  // The contact is added whichever children were found, even none; parts that were not given keep
  // their constructed values.
  tree->addPOC(poc);
}

void DtXMLEvolvedFileReader::processObjects(xmlNode*& e, DtOMTTree* tree) {
  // The callback returns null for a dropped class; it carries the tree along, since subclasses are
  // added to it at every depth.
  omtxml::readObjectClasses(e, tree, omtxml::theEvolvedObjectSection, true,
                            [&](xmlNode* child) { return processObjectClass(child, tree); });
}

void DtXMLEvolvedFileReader::processInteractions(xmlNode*& e, DtOMTTree* tree) {
  // Same arrangement as for object classes, with the interaction reader as callback.
  omtxml::readInteractionClasses(e, tree, omtxml::theEvolvedInteractionSection, true,
                                 [&](xmlNode* child) { return processInteractionClass(child, tree); });
}

// Returns the node, already listed in the tree, or null when the class was dropped. Subclasses
// enter the tree before the class that contains them: with B inside A, the tree receives B first.
DtObjectClassFedNode* DtXMLEvolvedFileReader::processObjectClass(xmlNode*& e, DtOMTTree* tree) {
  DtObjectClassFedNode* node = new DtObjectClassFedNode;
  bool kept = readChildTexts(*this, e, node, "name", "Warning: objectClass definition was missing a name\n",
                             omtxml::theObjectClassTexts, [&](xmlNode* child) {
                               // Nested parts are read as they are met, possibly before the
                               // class's own name. A subclass read here has already been added to
                               // the tree by the time this class may be dropped.
                               if (isNamed(child, "attribute"))
                                 node->addAttribute(processAttribute(child, node));
                               else if (isNamed(child, "objectClass"))
                                 node->addChildObject(processObjectClass(child, tree));
                             });
  // Take A with a good subclass B followed by a name element without text: B is in the tree and
  // linked to A when A is dropped. B is detached first, stays in the tree without a parent, and
  // then A is deleted.
  if (!kept) {
    orphan<DtObjectClassFedNode>(node->getChildObjects());
    delete node;
    return nullptr;
  }
  tree->addObjectClassNode(node);
  return node;
}

namespace {

// Shared by attributes and interaction classes, which list their dimensions in the same way. It is
// a template because the two node types are different classes that both offer addDimension.
template <class Node>
void addDimensions(xmlNode* dimensions, Node* node, DtXMLEvolvedFileReader& reader) {
  for (xmlNode* d = dimensions->children; d; d = d->next) {
    // A dimension without text is added as an empty string; other children, such as blank text,
    // are skipped.
    if (isNamed(d, "dimension")) node->addDimension(orEmpty(reader.childNodeString(d)));
  }
}

}  // namespace

// Returns the node unattached, or null when it was dropped; processObjectClass adds it to the
// class. The owner argument is not used.
DtAttributeFedNode* DtXMLEvolvedFileReader::processAttribute(xmlNode*& e, DtObjectClassFedNode*) {
  DtAttributeFedNode* node = new DtAttributeFedNode;
  bool kept =
      readChildTexts(*this, e, node, "name", "Warning: attribute definition was missing a name\n",
                     omtxml::theAttributeTexts, [&](xmlNode* child) {
                       // The dimensions element is a list and not a text, so it is taken out
                       // first. Other children are tried against the transport table, with an
                       // empty string standing in for a missing text.
                       if (isNamed(child, "dimensions"))
                         addDimensions(child, node, *this);
                       else
                         omtxml::applyText(child, node, orEmpty(childNodeString(child)), theAttributeTransportTexts);
                     });
  if (!kept) {
    delete node;
    return nullptr;
  }
  return node;
}

// Works like processObjectClass, but an interaction class can also have dimensions of its own, and
// its parameters attach themselves.
DtInteractionClassFedNode* DtXMLEvolvedFileReader::processInteractionClass(xmlNode*& e, DtOMTTree* tree) {
  DtInteractionClassFedNode* node = new DtInteractionClassFedNode;
  bool kept = readChildTexts(*this, e, node, "name", "Warning: interactionClass definition was missing a name\n",
                             omtxml::theInteractionClassTexts, [&](xmlNode* child) {
                               if (isNamed(child, "interactionClass")) {
                                 node->addChildInteraction(processInteractionClass(child, tree));
                               } else if (isNamed(child, "parameter")) {
                                 // The result is ignored because processParameter adds the node to
                                 // its owner itself; adding it here too would put it in the list
                                 // twice.
                                 processParameter(child, node);
                               } else if (isNamed(child, "dimensions")) {
                                 addDimensions(child, node, *this);
                               }
                             });
  // The subclasses are already in the tree and must lose their link to this node before it is
  // deleted, as for object classes.
  if (!kept) {
    orphan<DtInteractionClassFedNode>(node->getChildInteractions());
    delete node;
    return nullptr;
  }
  // Reached for a kept class only, once all its parameters, dimensions and subclasses are in
  // place.
  tree->addInteractionClassNode(node);
  return node;
}

// Adds the parameter to the owner and also returns it; null means that it was dropped and freed.
DtParameterFedNode* DtXMLEvolvedFileReader::processParameter(xmlNode*& e, DtInteractionClassFedNode* owner) {
  DtParameterFedNode* node = new DtParameterFedNode;
  bool kept =
      readChildTexts(*this, e, node, "name", "Warning: parameter definition was missing a name\n",
                     omtxml::theParameterTexts, [&](xmlNode* child) {
                       omtxml::applyText(child, node, orEmpty(childNodeString(child)), theParameterTransportTexts);
                     });
  if (!kept) {
    delete node;
    return nullptr;
  }
  // The owner learns of the parameter after the name check, so a dropped one needs no removal.
  // Without an owner the caller has to take the returned node.
  if (owner) owner->addParameter(node);
  return node;
}

// Passes each group of datatypes to its own method, which then picks out the single definitions.
// Adding a kind means a row here, a group method and a method for one definition.
void DtXMLEvolvedFileReader::processDatatypes(xmlNode*& e, DtOMTTree* tree) {
  static omtxml::ChildHandler<DtXMLEvolvedFileReader, DtOMTTree> const theHandlers[] = {
      {"basicDataRepresentations", &DtXMLEvolvedFileReader::processBasicDataReps},
      {"simpleDataTypes", &DtXMLEvolvedFileReader::processSimpleDatatypes},
      {"enumeratedDataTypes", &DtXMLEvolvedFileReader::processEnumerations},
      {"arrayDataTypes", &DtXMLEvolvedFileReader::processArrayDatatypes},
      {"fixedRecordDataTypes", &DtXMLEvolvedFileReader::processFixedDatatypes},
      {"variantRecordDataTypes", &DtXMLEvolvedFileReader::processVariantDatatypes},
  };
  omtxml::dispatchChildren(*this, e, tree, theHandlers);
}

// The group methods from here on just pair a child element's name with the method that reads it;
// children with other names are ignored.
void DtXMLEvolvedFileReader::processBasicDataReps(xmlNode*& e, DtOMTTree* tree) {
  omtxml::forEachChildNamed(*this, e, tree, "basicData", &DtXMLEvolvedFileReader::processBasicDataRep);
}
void DtXMLEvolvedFileReader::processSimpleDatatypes(xmlNode*& e, DtOMTTree* tree) {
  omtxml::forEachChildNamed(*this, e, tree, "simpleData", &DtXMLEvolvedFileReader::processSimpleData);
}
void DtXMLEvolvedFileReader::processEnumerations(xmlNode*& e, DtOMTTree* tree) {
  omtxml::forEachChildNamed(*this, e, tree, "enumeratedData", &DtXMLEvolvedFileReader::processEnumeratedDatatype);
}
void DtXMLEvolvedFileReader::processArrayDatatypes(xmlNode*& e, DtOMTTree* tree) {
  omtxml::forEachChildNamed(*this, e, tree, "arrayData", &DtXMLEvolvedFileReader::processArrayData);
}
void DtXMLEvolvedFileReader::processFixedDatatypes(xmlNode*& e, DtOMTTree* tree) {
  omtxml::forEachChildNamed(*this, e, tree, "fixedRecordData", &DtXMLEvolvedFileReader::processFixedData);
}
void DtXMLEvolvedFileReader::processVariantDatatypes(xmlNode*& e, DtOMTTree* tree) {
  omtxml::forEachChildNamed(*this, e, tree, "variantRecordData", &DtXMLEvolvedFileReader::processVariantData);
}
void DtXMLEvolvedFileReader::processNotes(xmlNode*& e, DtOMTTree* tree) {
  omtxml::forEachChildNamed(*this, e, tree, "note", &DtXMLEvolvedFileReader::processNote);
}
void DtXMLEvolvedFileReader::processDimensions(xmlNode*& e, DtOMTTree* tree) {
  omtxml::forEachChildNamed(*this, e, tree, "dimension", &DtXMLEvolvedFileReader::processDimension);
}
// The element is called synchronizationPoint here and synchronization in the 1516 format, so the
// two readers cannot share this name.
void DtXMLEvolvedFileReader::processSynchronizations(xmlNode*& e, DtOMTTree* tree) {
  omtxml::forEachChildNamed(*this, e, tree, "synchronizationPoint", &DtXMLEvolvedFileReader::processSynchronization);
}
void DtXMLEvolvedFileReader::processTransportations(xmlNode*& e, DtOMTTree* tree) {
  omtxml::forEachChildNamed(*this, e, tree, "transportation", &DtXMLEvolvedFileReader::processTransportation);
}
// Update rates have a section of their own in this format; the 1516 reader has no counterpart.
void DtXMLEvolvedFileReader::processUpdateRates(xmlNode*& e, DtOMTTree* tree) {
  omtxml::forEachChildNamed(*this, e, tree, "updateRate", &DtXMLEvolvedFileReader::processUpdateRate);
}

// The pattern of the plain definitions: the node is filled from the child texts and then either
// deleted, when the name has no text, or handed to the tree.
void DtXMLEvolvedFileReader::processBasicDataRep(xmlNode*& e, DtOMTTree* tree) {
  auto* node = new DtBasicDataRepresentationNode;
  if (!readChildTexts(*this, e, node, "name", "Warning: basicData definition was missing a name\n", theBasicDataTexts))
    return delete node;
  tree->addBasicDataRepresentationNode(node);
}

void DtXMLEvolvedFileReader::processSimpleData(xmlNode*& e, DtOMTTree* tree) {
  auto* node = new DtSimpleDatatypeNode;
  if (!readChildTexts(*this, e, node, "name", "Warning: simpleData definition was missing a name\n",
                      omtxml::theSimpleDataTexts))
    return delete node;
  tree->addSimpleDatatypeNode(node);
}

void DtXMLEvolvedFileReader::processEnumeratedDatatype(xmlNode*& e, DtOMTTree* tree) {
  auto* node = new DtEnumeratedDatatypeNode;
  bool kept = readChildTexts(*this, e, node, "name", "Warning: enumeratedData definition was missing a name\n",
                             omtxml::theEnumeratedDataTexts, [&](xmlNode* child) {
                               // Returns from the lambda, not from the method, so reading goes on
                               // with the next child.
                               if (!isNamed(child, "enumerator")) return;
                               if (DtEnumerationNode* enumerator = processEnumeration(child)) {
                                 // The length of the list before the call is kept to see whether
                                 // the node was taken: 2 before and 3 after means it was, 2 and 2
                                 // means it was refused.
                                 std::size_t before = node->enumerators().size();
                                 node->addEnumerationNode(enumerator);
                                 // A refused enumerator stays ours.
                                 if (node->enumerators().size() == before) delete enumerator;
                               }
                             });
  if (!kept) return delete node;
  tree->addEnumeratedDatatypeNode(node);
}

// Returns a node that the caller must attach or delete, or null after a name without text. An
// enumerator with no name element at all is still returned.
DtEnumerationNode* DtXMLEvolvedFileReader::processEnumeration(xmlNode*& e) {
  auto* node = new DtEnumerationNode;
  for (xmlNode* child = e->children; child; child = child->next) {
    if (isNamed(child, "name")) {
      char const* name = childNodeString(child);
      // Dropping the enumerator in the middle of the loop also discards a number read before the
      // name. The enumerated type goes on with its other enumerators.
      if (nameIsMissing(name, "Warning: enumerator definition was missing a name\n")) {
        delete node;
        return nullptr;
      }
      // The text cannot be null here, since the test above has ruled that out, so orEmpty is not
      // needed.
      node->setEnum(name);
    } else if (isNamed(child, "value")) {
      // Just the leading decimal integer is used: "-5 units" gives -5, and "0x10" gives 0 because
      // reading stops at the x. An element without text leaves the number as constructed.
      if (char const* value = childNodeString(child)) node->setNumber(omtxml::leadingInt(value));
    }
  }
  return node;
}

void DtXMLEvolvedFileReader::processArrayData(xmlNode*& e, DtOMTTree* tree) {
  auto* node = new DtArrayDatatypeNode;
  if (!readChildTexts(*this, e, node, "name", "Warning: arrayData definition was missing a name\n",
                      omtxml::theArrayDataTexts))
    return delete node;
  tree->addArrayDatatypeNode(node);
}

// A name without text drops the whole fixed record in this format, whereas the 1516 reader keeps
// such a record.
void DtXMLEvolvedFileReader::processFixedData(xmlNode*& e, DtOMTTree* tree) {
  auto* node = new DtFixedDatatypeNode;
  bool kept = readChildTexts(*this, e, node, "name", "Warning: fixedRecordData definition was missing a name\n",
                             theFixedDataTexts, [&](xmlNode* child) {
                               if (isNamed(child, "field")) node->addComponentNode(processField(child));
                             });
  if (!kept) return delete node;
  tree->addFixedDatatypeNode(node);
}

// Reads one field and leaves attaching it to processFixedData; null means that the field was
// dropped and its node freed.
DtFieldComponentNode* DtXMLEvolvedFileReader::processField(xmlNode*& e) {
  auto* node = new DtFieldComponentNode;
  if (!readChildTexts(*this, e, node, "name", "Warning: fixedRecordData field definition was missing a name\n",
                      omtxml::theFieldTexts)) {
    delete node;
    return nullptr;
  }
  return node;
}

void DtXMLEvolvedFileReader::processVariantData(xmlNode*& e, DtOMTTree* tree) {
  auto* node = new DtVariantDatatypeNode;
  bool kept = readChildTexts(*this, e, node, "name", "Warning: variantRecordData definition was missing a name\n",
                             omtxml::theVariantDataTexts, [&](xmlNode* child) {
                               // Alternatives are read as they are met, which can be before the
                               // variant record's own name has been seen.
                               if (isNamed(child, "alternative")) node->addComponentNode(processAlternative(child));
                             });
  if (!kept) return delete node;
  tree->addVariantDatatypeNode(node);
}

// An alternative is not dropped for lack of a name, so the returned node is never null. A child
// without text is passed on with an empty string.
DtAlternativeComponentNode* DtXMLEvolvedFileReader::processAlternative(xmlNode*& e) {
  auto* node = new DtAlternativeComponentNode;
  for (xmlNode* child = e->children; child; child = child->next)
    omtxml::applyText(child, node, orEmpty(childNodeString(child)), omtxml::theAlternativeTexts);
  return node;
}

// A note is identified by a textual label here, while the 1516 reader parses its name as a number.
// The note is added even if neither element has text.
void DtXMLEvolvedFileReader::processNote(xmlNode*& e, DtOMTTree* tree) {
  auto* node = new DtNoteNode;
  for (xmlNode* child = e->children; child; child = child->next) {
    char const* text = childNodeString(child);
    if (!text) continue;
    if (isNamed(child, "semantics"))
      node->setText(text);
    else if (isNamed(child, "label"))
      node->setLabel(text);
  }
  tree->addNoteNode(node);
}

// Copies the notes attribute of an element to its node. This is a value that stays an attribute in
// this format, so reading the child texts would not find it.
void DtXMLEvolvedFileReader::processEmbeddedNote(xmlNode*& e, DtOMTNode* node) {
  for (xmlAttr* attr = e->properties; attr; attr = attr->next) {
    if (!isNamed(attr, "notes")) continue;
    if (char const* value = childNodeString(attr)) node->setNote(value);
  }
}

void DtXMLEvolvedFileReader::processDimension(xmlNode*& e, DtOMTTree* tree) {
  auto* node = new DtDimensionNode;
  // The node must exist but need not be named yet. If the dimension is dropped below, its note
  // goes with it.
  processEmbeddedNote(e, node);
  if (!readChildTexts(*this, e, node, "name", "Warning: dimension definition was missing a name\n",
                      omtxml::theDimensionTexts))
    return delete node;
  tree->addDimensionNode(node);
}

void DtXMLEvolvedFileReader::processTimeRepresentation(xmlNode*& e, DtOMTTree* tree) {
  // The node belongs to the tree and is changed in place; it must be neither deleted nor added
  // here.
  DtTimeRepNode* time = tree->getTimeRepNode();
  for (xmlNode* child = e->children; child; child = child->next) {
    bool stamp = isNamed(child, "timeStamp");
    // Past this line the child is one of two elements, so the flag alone tells time stamp from
    // lookahead when the setter is chosen.
    if (!stamp && !isNamed(child, "lookahead")) continue;
    for (xmlNode* item = child->children; item; item = item->next) {
      char const* text = childNodeString(item);
      // An item without text is skipped, which keeps whatever value the time node had before.
      if (!text) continue;
      if (isNamed(item, "dataType"))
        stamp ? time->setFedTimeDatatype(text) : time->setLookaheadDatatype(text);
      else if (isNamed(item, "semantics"))
        stamp ? time->setFedTimeSemantics(text) : time->setLookaheadSemantics(text);
    }
  }
}

void DtXMLEvolvedFileReader::processSwitches(xmlNode*& e, DtOMTTree* tree) {
  // All child nodes are passed on, blank text included; processSwitch sorts out what is not a
  // switch.
  for (xmlNode* child = e->children; child; child = child->next) processSwitch(child, tree);
}

void DtXMLEvolvedFileReader::processSwitch(xmlNode*& e, DtOMTTree* tree) {
  // Text, comments and elements without attributes make no switch, as a switch's state is held in
  // an attribute.
  if (e->type != XML_ELEMENT_NODE || !e->properties) return;
  auto* node = new DtBoolAttrNode;
  node->setName(orEmpty(reinterpret_cast<char const*>(e->name)));
  // The resign switch is the one that carries an action besides its state, so its name is tested
  // once before the attributes are walked.
  bool resign = node->getName() == "automaticResignAction";
  for (xmlAttr* attr = e->properties; attr; attr = attr->next) {
    char const* value = childNodeString(attr);
    if (isNamed(attr, "isEnabled") && value) {
      // The words differ from the 1516 format, which uses Enabled and Disabled. Another text, such
      // as "1", matches neither and leaves the state the node was created with.
      if (DtString(value) == "true")
        node->setEnabled(true);
      else if (DtString(value) == "false")
        node->setEnabled(false);
    } else if (resign && isNamed(attr, "resignAction") && value) {
      // The action is kept in the node's note, so code that wants the resign action has to look
      // there. On other switches a resignAction attribute is ignored.
      node->setNote(value);
    }
  }
  tree->addSwitchNode(node);
}

void DtXMLEvolvedFileReader::processSynchronization(xmlNode*& e, DtOMTTree* tree) {
  auto* node = new DtSynchroNode;
  // The label takes the place of the name as the text that a synchronization point must have.
  if (!readChildTexts(*this, e, node, "label", "Warning: synchronization definition was missing a label\n",
                      omtxml::theSynchronizationTexts))
    return delete node;
  tree->addSynchroNode(node);
}

void DtXMLEvolvedFileReader::processTags(xmlNode*& e, DtOMTTree* tree) {
  for (xmlNode* child = e->children; child; child = child->next) {
    // Tag elements are known by position and not by name, so the node type is the one filter
    // against blank text and comments.
    if (child->type == XML_ELEMENT_NODE) processTag(child, tree);
  }
}

void DtXMLEvolvedFileReader::processTag(xmlNode*& e, DtOMTTree* tree) {
  auto* node = new DtTagNode;
  // The element's own name becomes the tag's name, so two tags differ by element and not by a name
  // child.
  node->setName(orEmpty(reinterpret_cast<char const*>(e->name)));
  for (xmlNode* child = e->children; child; child = child->next) {
    if (isNamed(child, "semantics"))
      node->setDescription(orEmpty(childNodeString(child)));
    else if (isNamed(child, "dataType"))
      node->setDatatype(orEmpty(childNodeString(child)));
  }
  tree->addTagNode(node);
}

// A transportation needs no name to be added. Children without text are skipped, and the reliable
// value is passed on as text without being interpreted.
void DtXMLEvolvedFileReader::processTransportation(xmlNode*& e, DtOMTTree* tree) {
  auto* node = new DtDescriptionNode;
  for (xmlNode* child = e->children; child; child = child->next) {
    char const* text = childNodeString(child);
    if (!text) continue;
    if (isNamed(child, "name"))
      node->setName(text);
    else if (isNamed(child, "semantics"))
      node->setDescription(text);
    else if (isNamed(child, "reliable"))
      node->setReliable(text);
  }
  tree->addTransportationNode(node);
}

void DtXMLEvolvedFileReader::processUpdateRate(xmlNode*& e, DtOMTTree* tree) {
  auto* node = new DtUpdateRateNode;
  for (xmlNode* child = e->children; child; child = child->next) {
    char const* text = childNodeString(child);
    if (isNamed(child, "name")) {
      // An update rate whose name element has no text is dropped at once, along with a rate or
      // semantics already read. One without any name element is kept.
      if (nameIsMissing(text, "Warning: updateRate definition was missing a name\n")) {
        delete node;
        return;
      }
      node->setName(text);
    } else if (isNamed(child, "semantics") && text) {
      node->setSemantics(text);
    } else if (isNamed(child, "rate") && text) {
      // Just the leading number counts: "2.5 Hz" gives 2.5, and a text without a number gives 0.0.
      node->setRate(omtxml::leadingDouble(text));
    }
  }
  tree->addUpdateRateNode(node);
}

void DtXMLEvolvedFileReader::initializeHandles(DtOMTTree* tree) {
  // The connection is tested once for the whole walk, and without one no class is visited. Classes
  // detached from a dropped parent are still in the tree's lists, so they are visited like the
  // others.
  omtxml::visitClasses(
      tree, myConnection != nullptr, [this](DtObjectClassFedNode* node) { setAttributeHandles(node); },
      [this](DtInteractionClassFedNode* node) { setParameterHandles(node); });
}

// Handles come from the engine later; the walk only visits the lists.
void DtXMLEvolvedFileReader::setAttributeHandles(DtObjectClassFedNode* node) {
  if (!myConnection || !node) return;
}

void DtXMLEvolvedFileReader::setParameterHandles(DtInteractionClassFedNode* node) {
  if (!myConnection || !node) return;
}

}  // namespace QORRti
