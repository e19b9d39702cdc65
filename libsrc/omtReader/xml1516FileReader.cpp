/*
 * Builds an object model tree from an XML document that keeps its definitions' texts in element
 * attributes. processObjectModel creates the tree, copies the root element's attributes into it,
 * sends the known section elements to their handlers and finishes with the handle walk. A
 * definition is read into a fresh node, attributes first and nested elements after, and joins the
 * tree last, so a dropped one can be deleted before the tree has seen it. Classes are read
 * recursively. The tree travels as an argument through the handlers; the reader state used here is
 * myConnection, which decides whether the handle walk runs.
 */
#include <QOR/omtReader/xml1516FileReader.h>
#include <QOR/qzutil/qzPrint.h>

#include "omtDefinitionTexts.h"
#include "omtXmlUtil.h"

namespace QORRti {

using omtxml::isNamed;
using omtxml::orEmpty;
using omtxml::readAttributeTexts;
using omtxml::TextSetting;

namespace {

// The texts only this format carries.
TextSetting<DtBasicDataRepresentationNode> const theBasicDataTexts[] = {
    {"size", &DtBasicDataRepresentationNode::setSize},
    {"endian", &DtBasicDataRepresentationNode::setEndian},
    {"encoding", &DtBasicDataRepresentationNode::setEncoding},
};
// The name has no row here because processFixedData passes it to readAttributeTexts as a separate
// argument.
TextSetting<DtFixedDatatypeNode> const theFixedDataTexts[] = {
    {"semantics", &DtFixedDatatypeNode::setDescription},
};

// Walks the attributes of a definition, handing each to apply(name, value). A "name" (or "label")
// attribute with an empty value drops the definition when a warning is given: false is returned.
template <class Apply>
bool readAttributes(DtXML1516FileReader& reader, xmlNode* e, char const* nameAttribute, char const* warning,
                    Apply apply) {
  // Attributes are applied in document order, so those standing before an empty name have already
  // reached apply when false is returned. A caller that passes a warning must therefore discard
  // what it has filled so far.
  for (xmlAttr* a = e->properties; a; a = a->next) {
    // The pointer leads into the parsed document and is null for an attribute without text. It
    // must not be freed, nor used once the document is gone.
    char const* value = reader.childNodeString(a);
    // Both forms of an empty name are caught: no text at all (null) and text of length zero.
    // Without a warning the test is off, and an empty name goes to apply like any other attribute.
    if (warning && isNamed(a, nameAttribute) && (!value || !*value)) {
      DtWarn << warning << "\n";
      return false;
    }
    // A null value is passed on as well, so apply has to test for it. The name attribute comes
    // through here too; it gets no separate treatment once it has passed the check above.
    apply(a, value);
  }
  // An element that lacks the name attribute altogether also ends here with true; the check above
  // concerns an attribute that is present but empty.
  return true;
}

}  // namespace

// Looks at the first child node of the attribute and returns null when there is none or it has no
// content. Callers that need a string wrap the result in orEmpty.
char const* DtXML1516FileReader::childNodeString(xmlAttr*& a) { return omtxml::firstChildText(a); }

// Returns a new tree that the caller owns. A null root still gives a tree, marked with its HLA
// version and otherwise as constructed, so the result is not null even when there is nothing to
// read.
DtOMTTree* DtXML1516FileReader::processObjectModel(xmlNode*& root) {
  DtOMTTree* tree = new DtOMTTree;
  tree->setHlaVersion(DtHlaVersion1516);
  if (!root) return tree;
  // One contact is spread over several root attributes that may stand in any order, so its parts
  // are gathered here and added once after the loop.
  DtOMTTreePOC poc;
  bool anyPoc = false;
  for (xmlAttr* a = root->properties; a; a = a->next) {
    // An attribute without text becomes an empty string, which lets the contact branches below
    // assign it without a null test. The other branches fetch the text again in their own handler.
    DtString value = orEmpty(childNodeString(a));
    // The handlers take the loop variable by reference. They must leave it where it is, or the
    // loop would skip attributes.
    if (isNamed(a, "name"))
      processName(a, tree);
    else if (isNamed(a, "version"))
      processVersionNo(a, tree);
    else if (isNamed(a, "type"))
      processType(a, tree);
    else if (isNamed(a, "purpose"))
      processPurpose(a, tree);
    else if (isNamed(a, "appDomain"))
      processApplicationDomain(a, tree);
    else if (isNamed(a, "sponsor"))
      processSponsorOrgName(a, tree);
    else if (isNamed(a, "date"))
      processModificationDate(a, tree);
    else if (isNamed(a, "reference"))
      processReference(a, tree);
    else if (isNamed(a, "other"))
      processOther(a, tree);
    else if (isNamed(a, "pocName"))
      poc.firstName = value, anyPoc = true;
    else if (isNamed(a, "pocOrg"))
      poc.orgName = value, anyPoc = true;
    else if (isNamed(a, "pocPhone"))
      poc.phone = value, anyPoc = true;
    else if (isNamed(a, "pocEmail"))
      poc.email = value, anyPoc = true;
  }
  // The flag records that a contact attribute was present, not that it had text: an empty pocName
  // alone still adds a contact with empty fields, while a root without contact attributes adds
  // none.
  if (anyPoc) tree->addPOC(poc);
  // The order of the rows does not set the order of reading: sections are handled as they come in
  // the document. A new section needs a row here and a method with the same signature.
  static omtxml::ChildHandler<DtXML1516FileReader, DtOMTTree> const theHandlers[] = {
      {"notes", &DtXML1516FileReader::processNotes},
      {"objects", &DtXML1516FileReader::processObjects},
      {"interactions", &DtXML1516FileReader::processInteractions},
      {"dataTypes", &DtXML1516FileReader::processDatatypes},
      {"switches", &DtXML1516FileReader::processSwitches},
      {"dimensions", &DtXML1516FileReader::processDimensions},
      {"time", &DtXML1516FileReader::processTimeRepresentation},
      {"tags", &DtXML1516FileReader::processTags},
      {"transportations", &DtXML1516FileReader::processTransportations},
      {"synchronizations", &DtXML1516FileReader::processSynchronizations},
  };
  // A section element that occurs twice is handled twice, into the same tree.
  omtxml::dispatchChildren(*this, root, tree, theHandlers);
  // Has to follow the dispatch, because it walks the class lists that the objects and interactions
  // sections fill.
  initializeHandles(tree);
  return tree;
}

// This and the setters below run when their attribute is present. One without text stores an empty
// string; an absent one leaves the value the tree was constructed with.
void DtXML1516FileReader::processName(xmlAttr*& a, DtOMTTree* t) { t->setName(orEmpty(childNodeString(a))); }
void DtXML1516FileReader::processVersionNo(xmlAttr*& a, DtOMTTree* t) { t->setVersionNo(orEmpty(childNodeString(a))); }
void DtXML1516FileReader::processType(xmlAttr*& a, DtOMTTree* t) { t->setType(orEmpty(childNodeString(a))); }
void DtXML1516FileReader::processPurpose(xmlAttr*& a, DtOMTTree* t) { t->setPurpose(orEmpty(childNodeString(a))); }
void DtXML1516FileReader::processApplicationDomain(xmlAttr*& a, DtOMTTree* t) {
  t->setApplicationDomain(orEmpty(childNodeString(a)));
}
void DtXML1516FileReader::processSponsorOrgName(xmlAttr*& a, DtOMTTree* t) {
  t->setSponsorOrgName(orEmpty(childNodeString(a)));
}
void DtXML1516FileReader::processModificationDate(xmlAttr*& a, DtOMTTree* t) {
  t->setModificationDate(orEmpty(childNodeString(a)));
}
void DtXML1516FileReader::processReference(xmlAttr*& a, DtOMTTree* t) { t->setReference(orEmpty(childNodeString(a))); }
void DtXML1516FileReader::processOther(xmlAttr*& a, DtOMTTree* t) { t->setOther(orEmpty(childNodeString(a))); }

void DtXML1516FileReader::processObjects(xmlNode*& e, DtOMTTree* tree) {
  // The lambda carries the tree into the recursive reader. It hands back null when the class was
  // dropped, so its result is not proof that a class was read.
  omtxml::readObjectClasses(e, tree, omtxml::the1516ObjectSection, false,
                            [&](xmlNode* child) { return processObjectClass(child, tree); });
}

void DtXML1516FileReader::processInteractions(xmlNode*& e, DtOMTTree* tree) {
  // Works like the object section, with the interaction reader as callback and the same null
  // result for a dropped class.
  omtxml::readInteractionClasses(e, tree, omtxml::the1516InteractionSection, false,
                                 [&](xmlNode* child) { return processInteractionClass(child, tree); });
}

// Reads a class with everything nested in it and returns the node, or null when it was dropped.
// Subclasses are completed first: for A containing B containing C, the tree receives C, then B,
// then A.
DtObjectClassFedNode* DtXML1516FileReader::processObjectClass(xmlNode*& e, DtOMTTree* tree) {
  auto* node = new DtObjectClassFedNode;
  bool kept = readAttributeTexts(*this, e, node, "name", "Warning: objectClass definition was missing a name",
                                 omtxml::theObjectClassTexts);
  // The decision falls before any child element is read. A dropped class therefore takes its whole
  // subtree with it, and no subclass can be left in the tree pointing at a deleted parent.
  if (!kept) {
    delete node;
    return nullptr;
  }
  for (xmlNode* child = e->children; child; child = child->next) {
    // Blank text and comments between the elements match neither name and are passed by.
    if (isNamed(child, "objectClass"))
      node->addChildObject(processObjectClass(child, tree));
    else if (isNamed(child, "attribute"))
      node->addAttribute(processAttribute(child, node));
  }
  // The node is complete at this point, with its attributes and subclasses attached. It is both
  // listed in the tree and returned, so that the calling level can link it to its own class.
  tree->addObjectClassNode(node);
  return node;
}

// Returns the node unattached, or null when it was dropped. The owner is not used, as
// processObjectClass does the adding itself; processParameter works the other way round.
DtAttributeFedNode* DtXML1516FileReader::processAttribute(xmlNode*& e, DtObjectClassFedNode*) {
  auto* node = new DtAttributeFedNode;
  bool kept = readAttributeTexts(*this, e, node, "name", "Warning: attribute definition was missing a name",
                                 omtxml::theAttributeTexts);
  if (!kept) {
    delete node;
    return nullptr;
  }
  return node;
}

// Follows the same path as processObjectClass: own attributes first, then nested elements, then
// entry into the tree after all subclasses.
DtInteractionClassFedNode* DtXML1516FileReader::processInteractionClass(xmlNode*& e, DtOMTTree* tree) {
  auto* node = new DtInteractionClassFedNode;
  bool kept = readAttributeTexts(*this, e, node, "name", "Warning: interactionClass definition was missing a name",
                                 omtxml::theInteractionClassTexts);
  // Nothing nested has been read yet, so deleting the node is all the cleanup needed.
  if (!kept) {
    delete node;
    return nullptr;
  }
  for (xmlNode* child = e->children; child; child = child->next) {
    if (isNamed(child, "interactionClass"))
      node->addChildInteraction(processInteractionClass(child, tree));
    else if (isNamed(child, "parameter"))
      processParameter(child, node);
  }
  // Parameters have attached themselves to the node during the loop above, which is why that loop
  // ignores what processParameter returns.
  tree->addInteractionClassNode(node);
  return node;
}

// Reads one parameter and attaches it to the owner itself. The returned pointer is for
// information: a caller that gave an owner must not add the node a second time.
DtParameterFedNode* DtXML1516FileReader::processParameter(xmlNode*& e, DtInteractionClassFedNode* owner) {
  auto* node = new DtParameterFedNode;
  bool kept = readAttributeTexts(*this, e, node, "name", "Warning: parameter definition was missing a name",
                                 omtxml::theParameterTexts);
  if (!kept) {
    delete node;
    return nullptr;
  }
  // Attaching waits until the parameter is known to be kept, so the owner never holds a deleted
  // node. Without an owner the new node is left to the caller.
  if (owner) owner->addParameter(node);
  return node;
}

// Second level of the dispatch: a row here leads to a group method, which in turn calls the method
// for a single definition. A new kind of datatype needs all three.
void DtXML1516FileReader::processDatatypes(xmlNode*& e, DtOMTTree* tree) {
  static omtxml::ChildHandler<DtXML1516FileReader, DtOMTTree> const theHandlers[] = {
      {"simpleDataTypes", &DtXML1516FileReader::processSimpleDatatypes},
      {"enumeratedDataTypes", &DtXML1516FileReader::processEnumerations},
      {"arrayDataTypes", &DtXML1516FileReader::processArrayDatatypes},
      {"fixedRecordDataTypes", &DtXML1516FileReader::processFixedDatatypes},
      {"variantRecordDataTypes", &DtXML1516FileReader::processVariantDatatypes},
      {"basicDataRepresentations", &DtXML1516FileReader::processBasicDataReps},
  };
  omtxml::dispatchChildren(*this, e, tree, theHandlers);
}

// The group methods from here on do no reading themselves. They name the one child element that
// makes up the group and the method that reads it; other children are ignored.
void DtXML1516FileReader::processSimpleDatatypes(xmlNode*& e, DtOMTTree* tree) {
  omtxml::forEachChildNamed(*this, e, tree, "simpleData", &DtXML1516FileReader::processSimpleData);
}
void DtXML1516FileReader::processEnumerations(xmlNode*& e, DtOMTTree* tree) {
  omtxml::forEachChildNamed(*this, e, tree, "enumeratedData", &DtXML1516FileReader::processEnumeratedDatatype);
}
void DtXML1516FileReader::processArrayDatatypes(xmlNode*& e, DtOMTTree* tree) {
  omtxml::forEachChildNamed(*this, e, tree, "arrayData", &DtXML1516FileReader::processArrayData);
}
void DtXML1516FileReader::processFixedDatatypes(xmlNode*& e, DtOMTTree* tree) {
  omtxml::forEachChildNamed(*this, e, tree, "fixedRecordData", &DtXML1516FileReader::processFixedData);
}
void DtXML1516FileReader::processVariantDatatypes(xmlNode*& e, DtOMTTree* tree) {
  omtxml::forEachChildNamed(*this, e, tree, "variantRecordData", &DtXML1516FileReader::processVariantData);
}
void DtXML1516FileReader::processBasicDataReps(xmlNode*& e, DtOMTTree* tree) {
  omtxml::forEachChildNamed(*this, e, tree, "basicData", &DtXML1516FileReader::processBasicDataRep);
}
void DtXML1516FileReader::processNotes(xmlNode*& e, DtOMTTree* tree) {
  omtxml::forEachChildNamed(*this, e, tree, "note", &DtXML1516FileReader::processNote);
}
void DtXML1516FileReader::processDimensions(xmlNode*& e, DtOMTTree* tree) {
  omtxml::forEachChildNamed(*this, e, tree, "dimension", &DtXML1516FileReader::processDimension);
}
// The child element is called synchronization in this format, whereas the evolved reader looks for
// synchronizationPoint.
void DtXML1516FileReader::processSynchronizations(xmlNode*& e, DtOMTTree* tree) {
  omtxml::forEachChildNamed(*this, e, tree, "synchronization", &DtXML1516FileReader::processSynchronization);
}
void DtXML1516FileReader::processTransportations(xmlNode*& e, DtOMTTree* tree) {
  omtxml::forEachChildNamed(*this, e, tree, "transportation", &DtXML1516FileReader::processTransportation);
}

// The pattern of the plain definitions: allocate, fill from the attributes, then either delete the
// node or give it to the tree.
void DtXML1516FileReader::processSimpleData(xmlNode*& e, DtOMTTree* tree) {
  auto* node = new DtSimpleDatatypeNode;
  bool kept = readAttributeTexts(*this, e, node, "name", "Warning: simpleData definition was missing a name",
                                 omtxml::theSimpleDataTexts);
  // A delete expression has type void, so it may be returned from a void method; this ends the
  // method and frees the node in one statement.
  if (!kept) return delete node;
  tree->addSimpleDatatypeNode(node);
}

void DtXML1516FileReader::processEnumeratedDatatype(xmlNode*& e, DtOMTTree* tree) {
  auto* node = new DtEnumeratedDatatypeNode;
  bool kept = readAttributeTexts(*this, e, node, "name", "Warning: enumeratedData definition was missing a name",
                                 omtxml::theEnumeratedDataTexts);
  // Leaving here means that no enumerator has been created yet, so none needs freeing.
  if (!kept) return delete node;
  for (xmlNode* child = e->children; child; child = child->next) {
    if (!isNamed(child, "enumerator")) continue;
    // Null means that the enumerator was dropped and already freed. The datatype itself is kept
    // and goes on with the next one.
    if (DtEnumerationNode* enumerator = processEnumeration(child)) {
      // The datatype may refuse an enumerator, and the length of its list shows it. If the list
      // holds 3 before the call and 4 after it, the node was taken; if it still holds 3, the node
      // is deleted here, as it would otherwise leak.
      std::size_t before = node->enumerators().size();
      node->addEnumerationNode(enumerator);
      if (node->enumerators().size() == before) delete enumerator;
    }
  }
  tree->addEnumeratedDatatypeNode(node);
}

// Reads one enumerator and returns a node that the caller must attach or delete, or null when the
// name attribute has no text.
DtEnumerationNode* DtXML1516FileReader::processEnumeration(xmlNode*& e) {
  auto* node = new DtEnumerationNode;
  for (xmlAttr* a = e->properties; a; a = a->next) {
    char const* value = childNodeString(a);
    // Presence means that the attribute has a child node, whatever that node contains. A name that
    // has a child but no content passes the test and is stored as an empty string.
    bool present = a->children != nullptr;
    if (isNamed(a, "name")) {
      if (!present) {
        DtWarn << "Warning: enumerator definition was missing a name\n";
        delete node;
        return nullptr;
      }
      node->setEnum(orEmpty(value));
    } else if ((isNamed(a, "value") || isNamed(a, "values")) && value) {
      // Both spellings fill the same number, so the later attribute wins if both occur. Just the
      // leading integer counts: "3, 4" gives 3, and a text without digits gives 0.
      node->setNumber(omtxml::leadingInt(value));
    }
  }
  return node;
}

void DtXML1516FileReader::processArrayData(xmlNode*& e, DtOMTTree* tree) {
  auto* node = new DtArrayDatatypeNode;
  bool kept = readAttributeTexts(*this, e, node, "name", "Warning: arrayData definition was missing a name",
                                 omtxml::theArrayDataTexts);
  if (!kept) return delete node;
  tree->addArrayDatatypeNode(node);
}

// A fixed record is kept even when its name is empty: no warning text is passed and the result is
// ignored, unlike for the other datatypes here.
void DtXML1516FileReader::processFixedData(xmlNode*& e, DtOMTTree* tree) {
  auto* node = new DtFixedDatatypeNode;
  readAttributeTexts(*this, e, node, "name", nullptr, theFixedDataTexts);
  for (xmlNode* child = e->children; child; child = child->next) {
    if (isNamed(child, "field")) node->addComponentNode(processField(child));
  }
  tree->addFixedDatatypeNode(node);
}

// Reads one field of a fixed record. The node is returned unattached, or null when the field was
// dropped; processFixedData adds it to the record.
DtFieldComponentNode* DtXML1516FileReader::processField(xmlNode*& e) {
  auto* node = new DtFieldComponentNode;
  bool kept = readAttributeTexts(*this, e, node, "name", "Warning: fixedRecordData field definition was missing a name",
                                 omtxml::theFieldTexts);
  if (!kept) {
    delete node;
    return nullptr;
  }
  return node;
}

void DtXML1516FileReader::processBasicDataRep(xmlNode*& e, DtOMTTree* tree) {
  auto* node = new DtBasicDataRepresentationNode;
  bool kept =
      readAttributeTexts(*this, e, node, "name", "Warning: basicData definition was missing a name", theBasicDataTexts);
  if (!kept) return delete node;
  tree->addBasicDataRepresentationNode(node);
}

void DtXML1516FileReader::processVariantData(xmlNode*& e, DtOMTTree* tree) {
  auto* node = new DtVariantDatatypeNode;
  bool kept = readAttributeTexts(*this, e, node, "name", "Warning: variantRecordData definition was missing a name",
                                 omtxml::theVariantDataTexts);
  // Alternatives are read after this point, so a dropped variant record has none to free.
  if (!kept) return delete node;
  for (xmlNode* child = e->children; child; child = child->next) {
    if (isNamed(child, "alternative")) node->addComponentNode(processAlternative(child));
  }
  tree->addVariantDatatypeNode(node);
}

// Alternatives are not dropped for an empty name, so the result is never null.
DtAlternativeComponentNode* DtXML1516FileReader::processAlternative(xmlNode*& e) {
  auto* node = new DtAlternativeComponentNode;
  readAttributeTexts(*this, e, node, "name", nullptr, omtxml::theAlternativeTexts);
  return node;
}

void DtXML1516FileReader::processNote(xmlNode*& e, DtOMTTree* tree) {
  auto* node = new DtNoteNode;
  // A note's name is a number in this format, so it is parsed instead of stored as text: "7" gives
  // 7, and "N7" gives 0 because it does not begin with a digit.
  readAttributes(*this, e, "name", nullptr, [&](xmlAttr* a, char const* v) {
    if (!v) return;
    if (isNamed(a, "semantics"))
      node->setText(v);
    else if (isNamed(a, "name"))
      node->setNumber(omtxml::leadingInt(v));
  });
  tree->addNoteNode(node);
}

void DtXML1516FileReader::processDimension(xmlNode*& e, DtOMTTree* tree) {
  auto* node = new DtDimensionNode;
  bool kept = readAttributeTexts(*this, e, node, "name", "Warning: dimension definition was missing a name",
                                 omtxml::theDimensionTexts);
  if (!kept) return delete node;
  tree->addDimensionNode(node);
}

// A synchronization point is identified by its label, so an empty label drops it where other
// definitions are dropped for an empty name.
void DtXML1516FileReader::processSynchronization(xmlNode*& e, DtOMTTree* tree) {
  auto* node = new DtSynchroNode;
  bool kept = readAttributeTexts(*this, e, node, "label", "Warning: synchronization definition was missing a label",
                                 omtxml::theSynchronizationTexts);
  if (!kept) return delete node;
  tree->addSynchroNode(node);
}

// The transportation is added whatever its attributes hold; attributes without text leave the
// node's fields as constructed.
void DtXML1516FileReader::processTransportation(xmlNode*& e, DtOMTTree* tree) {
  auto* node = new DtDescriptionNode;
  readAttributes(*this, e, "name", nullptr, [&](xmlAttr* a, char const* v) {
    if (!v) return;
    if (isNamed(a, "name"))
      node->setName(v);
    else if (isNamed(a, "semantics"))
      node->setDescription(v);
  });
  tree->addTransportationNode(node);
}

void DtXML1516FileReader::processTags(xmlNode*& e, DtOMTTree* tree) {
  for (xmlNode* child = e->children; child; child = child->next) {
    // Any element is accepted, because the element's own name is the tag's name. The type test is
    // needed for that reason: libxml2 names text and comment nodes too, and they would otherwise
    // become tags.
    if (child->type == XML_ELEMENT_NODE) processTag(child, tree);
  }
}

void DtXML1516FileReader::processTag(xmlNode*& e, DtOMTTree* tree) {
  auto* node = new DtTagNode;
  // The name comes from the element, so an element called abc gives a tag named abc. The
  // attributes add the description and the datatype.
  node->setName(orEmpty(reinterpret_cast<char const*>(e->name)));
  readAttributes(*this, e, "name", nullptr, [&](xmlAttr* a, char const* v) {
    if (!v) return;
    if (isNamed(a, "semantics"))
      node->setDescription(v);
    else if (isNamed(a, "dataType"))
      node->setDatatype(v);
  });
  tree->addTagNode(node);
}

// All switches sit on a single element, one per attribute: the attribute's name is the switch's
// name and its text is the state.
void DtXML1516FileReader::processSwitches(xmlNode*& e, DtOMTTree* tree) {
  for (xmlAttr* a = e->properties; a; a = a->next) {
    char const* value = childNodeString(a);
    if (!value) continue;
    auto* node = new DtBoolAttrNode;
    node->setName(orEmpty(reinterpret_cast<char const*>(a->name)));
    // A text equal to neither word leaves the state the node was created with, and the switch is
    // still added.
    if (DtString(value) == "Enabled")
      node->setEnabled(true);
    else if (DtString(value) == "Disabled")
      node->setEnabled(false);
    tree->addSwitchNode(node);
  }
}

void DtXML1516FileReader::processTimeRepresentation(xmlNode*& e, DtOMTTree* tree) {
  // The tree already holds its one time node. It is filled in place, so nothing is added at the
  // end, and a repeated element overwrites what an earlier one set.
  DtTimeRepNode* time = tree->getTimeRepNode();
  for (xmlNode* child = e->children; child; child = child->next) {
    bool stamp = isNamed(child, "timeStamp");
    // After this line a false flag means lookahead, so the one flag is enough to choose between
    // the two sets of setters below.
    if (!stamp && !isNamed(child, "lookahead")) continue;
    for (xmlAttr* a = child->properties; a; a = a->next) {
      char const* v = childNodeString(a);
      if (!v) continue;
      if (isNamed(a, "dataType"))
        stamp ? time->setFedTimeDatatype(v) : time->setLookaheadDatatype(v);
      else if (isNamed(a, "semantics"))
        stamp ? time->setFedTimeSemantics(v) : time->setLookaheadSemantics(v);
    }
  }
}

void DtXML1516FileReader::initializeHandles(DtOMTTree* tree) {
  // The class lists are flat: each kept class was added on its own, subclasses included, so the
  // walk reaches all of them without recursion. Object classes come before interaction classes.
  omtxml::visitClasses(
      tree, myConnection != nullptr, [this](DtObjectClassFedNode* node) { setAttributeHandles(node); },
      [this](DtInteractionClassFedNode* node) { setParameterHandles(node); });
}

void DtXML1516FileReader::setAttributeHandles(DtObjectClassFedNode* node) {
  if (!myConnection || !node) return;
}

void DtXML1516FileReader::setParameterHandles(DtInteractionClassFedNode* node) {
  if (!myConnection || !node) return;
}

}  // namespace QORRti
