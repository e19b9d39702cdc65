/*
 * Looks up nodes of an object model tree, frees them, and merges a second tree into this one. Flat
 * lists, one per node kind, hold the nodes for deletion, while the object and interaction roots
 * are the starting points for finding classes by name. Merging keeps what this tree already has:
 * for named nodes it asks this tree's getter first and hands a new copy to the matching adder only
 * when nothing is found, so the other tree keeps its own nodes.
 */
#include <QOR/omtReader/omtTree.h>

#include <unordered_set>

namespace QORRti {

namespace {

// A list may hold one node more than once; each is deleted once.
template <class T>
void deleteAll(std::vector<T*>& list) {
  std::unordered_set<T*> done;
  for (T* node : list) {
    // The set compares addresses only, so meeting a pointer again after its node is gone does not
    // read freed memory. For a list a, b, a the second a fails to insert and is skipped.
    if (done.insert(node).second) delete node;
  }
  list.clear();
}

// Copies every node of the other tree's list whose name this tree's list lacks, in order.
template <class T, class Find, class Add>
void mergeByName(std::vector<T*> const& from, Find find, Add add) {
  for (T* node : from) {
    // The lookup is made afresh for each node, after the earlier copies have been added, and a new
    // node is allocated only when it finds nothing.
    if (!find(node)) add(new T(*node));
  }
}

}  // namespace

DtOMTTree::~DtOMTTree() {
  // The roots are dropped without a delete. This destructor reaches class nodes through myObjects
  // and myInteractions, so a class node must be in its flat list to be freed by the calls below.
  myObjectRoot = nullptr;
  myInteractionRoot = nullptr;
  deleteAll(myNotes);
  deleteAll(myObjects);
  deleteAll(myInteractions);
  deleteAll(myComplex);
  deleteAll(myEnums);
  deleteAll(myBasicReps);
  deleteAll(mySimple);
  deleteAll(myArrays);
  deleteAll(myFixed);
  deleteAll(myVariants);
  deleteAll(mySwitches);
  deleteAll(myTransportations);
  deleteAll(myDimensions);
  deleteAll(mySynchros);
  deleteAll(myTags);
  deleteAll(myUpdateRates);
}

void DtOMTTree::addPOC(DtString const& honorificName, DtString const& firstName, DtString const& lastName,
                       DtString const& orgName, DtString const& phone, DtString const& email, DtString const& pocType) {
  myPOCs.push_back(DtOMTTreePOC{honorificName, firstName, lastName, orgName, phone, email, pocType});
}

DtNoteNode* DtOMTTree::getNoteNode(int number) const {
  for (DtNoteNode* note : myNotes) {
    if (note->getNumber() == number) return note;
  }
  return nullptr;
}

DtNoteNode* DtOMTTree::getNoteNode(DtString const& label) const {
  for (DtNoteNode* note : myNotes) {
    if (note->getLabel() == label) return note;
  }
  return nullptr;
}

DtObjectClassFedNode* DtOMTTree::getObjectClassNode(DtString const& fullName) const {
  if (fullName.isEmpty()) return myObjectRoot;
  // With a root set, the result of the search from it is final, even when null; the flat list
  // serves only while there is no root.
  if (myObjectRoot) return myObjectRoot->findChildObject(fullName.c_str());
  for (DtObjectClassFedNode* node : myObjects) {
    if (node->getFullName() == fullName) return node;
  }
  return nullptr;
}

// Scans the flat list whether or not a root is set, unlike the lookup by name; the first match
// wins.
DtObjectClassFedNode* DtOMTTree::getObjectClassNodeByID(int id) const {
  for (DtObjectClassFedNode* node : myObjects) {
    if (node->getIdentifier() == id) return node;
  }
  return nullptr;
}

DtInteractionClassFedNode* DtOMTTree::getInteractionClassNode(DtString const& fullName) const {
  if (fullName.isEmpty()) return myInteractionRoot;
  if (myInteractionRoot) return myInteractionRoot->findChildInteraction(fullName.c_str());
  for (DtInteractionClassFedNode* node : myInteractions) {
    if (node->getFullName() == fullName) return node;
  }
  return nullptr;
}

DtInteractionClassFedNode* DtOMTTree::getInteractionClassNodeByID(int id) const {
  for (DtInteractionClassFedNode* node : myInteractions) {
    if (node->getIdentifier() == id) return node;
  }
  return nullptr;
}

// Creates the node on the first call, so the result is never null, and the tree keeps ownership. A
// call made before merge matters: the node then exists, and the other tree's time representation
// is not copied.
DtTimeRepNode* DtOMTTree::getTimeRepNode() {
  if (!myTimeRep) myTimeRep.reset(new DtTimeRepNode);
  return myTimeRep.get();
}

void DtOMTTree::merge(DtOMTTree* other) {
  // There is nothing to read from a null tree; going on would dereference it.
  if (!other) return;
  mergeModelIdentification(other);
  mergeObjects(other);
  mergeInteractions(other);
  mergeDatatypes(other);
  mergeNotes(other);
  mergeSyncPoints(other);
  mergeTransportations(other);
  mergeDimensions(other);
  mergeUpdateRates(other);
  mergeTags(other);
  mergeSwitches(other);
  if (!myTimeRep && other->myTimeRep) myTimeRep.reset(new DtTimeRepNode(*other->myTimeRep));
}

void DtOMTTree::mergeModelIdentification(DtOMTTree* other) {
  // For any other version this step leaves the tree unchanged.
  if (myHlaVersion == DtHlaVersion1516e) addReference(DtOMTTreeReference{"Composed_From", other->getName()});
}

// Returns the new copy when this tree lacked the class and null when it had it, so the caller
// links only new nodes to a parent. Say this tree has A and the other has A with a child B: the
// call for A finds A, the nested call copies, registers and returns B, B is linked under A, and
// the call for A returns null.
DtObjectClassFedNode* DtOMTTree::mergeObjectNode(DtObjectClassFedNode const& c) {
  DtObjectClassFedNode* result = nullptr;
  DtObjectClassFedNode* target = getObjectClassNode(c.getFullName());
  if (!target) {
    result = target = new DtObjectClassFedNode(c);
  } else if (target->getAttributes().empty()) {
    // Attributes are taken over as a whole or not at all: a class that has even one attribute here
    // keeps its own set.
    for (DtAttributeFedNode* attribute : c.getAttributes()) target->addAttribute(new DtAttributeFedNode(*attribute));
  }
  // Children are visited even when the class itself was found, since new subclasses may sit below
  // a class both trees share.
  for (DtObjectClassFedNode* child : c.getChildObjects()) {
    if (DtObjectClassFedNode* added = mergeObjectNode(*child)) target->addChildObject(added);
  }
  // Registration follows the recursion, so new descendants are registered before their new
  // ancestor.
  if (result) addObjectClassNode(result);
  return result;
}

// Works as mergeObjectNode does, with parameters in place of attributes; null again means the
// class was already here.
DtInteractionClassFedNode* DtOMTTree::mergeInteractionNode(DtInteractionClassFedNode const& c) {
  DtInteractionClassFedNode* result = nullptr;
  DtInteractionClassFedNode* target = getInteractionClassNode(c.getFullName());
  if (!target) {
    result = target = new DtInteractionClassFedNode(c);
  } else if (target->getParameters().empty()) {
    for (DtParameterFedNode* parameter : c.getParameters()) target->addParameter(new DtParameterFedNode(*parameter));
  }
  for (DtInteractionClassFedNode* child : c.getChildInteractions()) {
    if (DtInteractionClassFedNode* added = mergeInteractionNode(*child)) target->addChildInteraction(added);
  }
  if (result) addInteractionClassNode(result);
  return result;
}

void DtOMTTree::mergeObjects(DtOMTTree* other) {
  if (!other->myObjectRoot) return;
  // A null result means the root class was found here, so the present root stays in place.
  if (DtObjectClassFedNode* root = mergeObjectNode(*other->myObjectRoot)) setObjectClassRoot(root);
}

void DtOMTTree::mergeInteractions(DtOMTTree* other) {
  if (!other->myInteractionRoot) return;
  if (DtInteractionClassFedNode* root = mergeInteractionNode(*other->myInteractionRoot)) setInteractionClassRoot(root);
}

// The list is read from the other tree, while getter and adder are members of this one, reached
// through the captured this. The node pointer type comes from the list itself, so one text serves
// every kind whose nodes are matched by getName.
#define QOR_MERGE_KIND(list, getter, adder)                                                      \
  mergeByName(                                                                                   \
      other->list, [this](decltype(other->list)::value_type n) { return getter(n->getName()); }, \
      [this](decltype(other->list)::value_type n) { adder(n); })

void DtOMTTree::mergeDatatypes(DtOMTTree* other) {
  QOR_MERGE_KIND(myBasicReps, getBasicDataRepresentationNode, addBasicDataRepresentationNode);
  QOR_MERGE_KIND(myVariants, getVariantDatatypeNode, addVariantDatatypeNode);
  QOR_MERGE_KIND(myFixed, getFixedDatatypeNode, addFixedDatatypeNode);
  QOR_MERGE_KIND(mySimple, getSimpleDatatypeNode, addSimpleDatatypeNode);
  QOR_MERGE_KIND(myComplex, getComplexDatatypeNode, addComplexDatatypeNode);
  QOR_MERGE_KIND(myArrays, getArrayDatatypeNode, addArrayDatatypeNode);
  QOR_MERGE_KIND(myEnums, getEnumeratedDatatypeNode, addEnumeratedDatatypeNode);
}

void DtOMTTree::mergeNotes(DtOMTTree* other) {
  // Notes are matched by label, which the macro cannot do; their numbers play no part in the
  // comparison.
  mergeByName(
      other->myNotes, [this](DtNoteNode* n) { return getNoteNode(n->getLabel()); },
      [this](DtNoteNode* n) { addNoteNode(n); });
}

void DtOMTTree::mergeSyncPoints(DtOMTTree* other) { QOR_MERGE_KIND(mySynchros, getSynchroNode, addSynchroNode); }
void DtOMTTree::mergeTransportations(DtOMTTree* other) {
  QOR_MERGE_KIND(myTransportations, getTransportationNode, addTransportationNode);
}
void DtOMTTree::mergeDimensions(DtOMTTree* other) { QOR_MERGE_KIND(myDimensions, getDimensionNode, addDimensionNode); }
void DtOMTTree::mergeUpdateRates(DtOMTTree* other) {
  QOR_MERGE_KIND(myUpdateRates, getUpdateRateNode, addUpdateRateNode);
}
void DtOMTTree::mergeTags(DtOMTTree* other) { QOR_MERGE_KIND(myTags, getTagNode, addTagNode); }
void DtOMTTree::mergeSwitches(DtOMTTree* other) { QOR_MERGE_KIND(mySwitches, getSwitchNode, addSwitchNode); }

#undef QOR_MERGE_KIND

}  // namespace QORRti
