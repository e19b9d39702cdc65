/*
 * Holds the object and interaction classes of an object model as trees, with their attributes and
 * parameters. A class owns its attributes or parameters and deletes them, while child classes are
 * merely linked and have to be freed elsewhere. Copying follows the same split: attributes and
 * parameters are duplicated, children are left out. Classes are found by dotted path, each level
 * matching its own name and passing the rest down. Full names and cardinality bounds are worked
 * out on first use and kept.
 */
#include <QOR/omtReader/omtFedNode.h>

#include <cstring>

#include "omtTextScan.h"

namespace QORRti {

DtFedNode& DtFedNode::operator=(DtFedNode const& other) {
  if (this != &other) {
    DtOMTNode::operator=(other);
    myParent = other.myParent;
    // The kept full name was built from the previous name and parent, so it has to be built again.
    myFullName.reset();
  }
  return *this;
}

// Joins the parent's full name and this name with a dot, so "C" below "A.B" gives "A.B.C". A
// parent with an empty full name adds no leading dot. The reference may point into the kept
// string, so do not hold it across an assignment to this node.
DtString const& DtFedNode::getFullName() const {
  if (!myParent) return getName();
  if (myFullName) return *myFullName;
  DtString const& parentName = myParent->getFullName();
  if (parentName.isEmpty()) return getName();
  myFullName.reset(new DtString(parentName + "." + getName()));
  return *myFullName;
}

// Reads "3" as exactly 3 (kind 0), "2+" as 2 or more (kind 1) and "1-5" as a range (kind 2).
void DtDatatypeFedNode::setDerivedValues() const {
  DtTextScan scan(myCardinality.c_str());
  scan.readInt(myMinimum);
  int next = scan.peek();
  if (next == '+') {
    myCardinalityType = 1;
    // Open-ended is told by the kind, not by this 0; complex components use -1 for the same case.
    myMaximum = 0;
  } else if (next == '-') {
    scan.get();
    scan.readInt(myMaximum);
    // Keeps the maximum from falling below the minimum: "5-2" gives 5 and 5.
    if (myMaximum < myMinimum) myMaximum = myMinimum;
    myCardinalityType = 2;
  } else {
    myCardinalityType = 0;
    myMaximum = myMinimum;
  }
  myStale = false;
}

int DtDatatypeFedNode::getCardinalityType() const {
  if (myStale) setDerivedValues();
  return myCardinalityType;
}

int DtDatatypeFedNode::getCardinalityMinimum() const {
  if (myStale) setDerivedValues();
  return myMinimum;
}

int DtDatatypeFedNode::getCardinalityMaximum() const {
  if (myStale) setDerivedValues();
  return myMaximum;
}

namespace {

// Shared by both class kinds: the path must start with the class's own name.
template <class Node, class Find>
Node* findByPath(Node* self, char const* path, Find find) {
  if (!path) return nullptr;
  DtString const& own = self->getName();
  std::size_t ownLength = std::strlen(own.c_str());
  if (std::strncmp(path, own.c_str(), ownLength) != 0) return nullptr;
  if (path[ownLength] == '\0') return self;
  // A matching prefix is not enough: for a class named "Base", the path "BaseEntity" passes the
  // comparison above but stops here at "E".
  if (path[ownLength] != '.') return nullptr;
  return find(path + ownLength + 1);
}

}  // namespace

DtObjectClassFedNode::DtObjectClassFedNode(DtObjectClassFedNode const& other)
    : DtFedNode(other),
      myDescriptor(other.myDescriptor),
      mySharing(other.mySharing),
      myIdentifier(other.myIdentifier),
      myParentIdentifier(other.myParentIdentifier) {
  copyAttributesFrom(other);
}

DtObjectClassFedNode& DtObjectClassFedNode::operator=(DtObjectClassFedNode const& other) {
  // Needed for correctness, since removeAttributes() would otherwise delete the very attributes
  // about to be copied.
  if (this == &other) return *this;
  DtFedNode::operator=(other);
  // Drops the links without deleting the children, and the copy gets none of the other class's
  // children.
  myChildren.clear();
  removeAttributes();
  myDescriptor = other.myDescriptor;
  mySharing = other.mySharing;
  myIdentifier = other.myIdentifier;
  myParentIdentifier = other.myParentIdentifier;
  copyAttributesFrom(other);
  return *this;
}

DtObjectClassFedNode::~DtObjectClassFedNode() {
  myChildren.clear();
  removeAttributes();
}

void DtObjectClassFedNode::copyAttributesFrom(DtObjectClassFedNode const& other) {
  // Each copy gets new attribute objects, because both classes delete their own; addAttribute also
  // points them at this class.
  for (DtAttributeFedNode* attribute : other.myAttributes) addAttribute(new DtAttributeFedNode(*attribute));
}

// Takes ownership. Set the attribute's name before calling, as the index uses the name it has now.
// With a repeated name both stay in the list, but findAttribute returns the later one.
void DtObjectClassFedNode::addAttribute(DtAttributeFedNode* attribute) {
  if (!attribute) return;
  attribute->setParentObject(this);
  myAttributes.push_back(attribute);
  myAttributeIndex[attribute->getName()] = attribute;
}

void DtObjectClassFedNode::addChildObject(DtObjectClassFedNode* child) {
  if (!child) return;
  child->setParentObject(this);
  myChildren.push_back(child);
}

// The path starts with this class's own name: "A.B.C" asked of A passes "B.C" to its children, and
// the first child that finds a match wins.
DtObjectClassFedNode* DtObjectClassFedNode::findChildObject(char const* path) {
  return findByPath(this, path, [this](char const* rest) -> DtObjectClassFedNode* {
    for (DtObjectClassFedNode* child : myChildren) {
      if (DtObjectClassFedNode* found = child->findChildObject(rest)) return found;
    }
    return nullptr;
  });
}

DtAttributeFedNode* DtObjectClassFedNode::findAttribute(char const* name) const {
  if (!name) return nullptr;
  auto it = myAttributeIndex.find(DtString(name));
  return it == myAttributeIndex.end() ? nullptr : it->second;
}

void DtObjectClassFedNode::removeAttributes() {
  for (DtAttributeFedNode* attribute : myAttributes) delete attribute;
  // Both containers hold the pointers just deleted, so they are emptied together.
  myAttributes.clear();
  myAttributeIndex.clear();
}

DtInteractionClassFedNode::DtInteractionClassFedNode(DtInteractionClassFedNode const& other) : DtFedNode(other) {
  copyFrom(other);
}

DtInteractionClassFedNode& DtInteractionClassFedNode::operator=(DtInteractionClassFedNode const& other) {
  if (this == &other) return *this;
  DtFedNode::operator=(other);
  myChildren.clear();
  removeParameters();
  copyFrom(other);
  return *this;
}

DtInteractionClassFedNode::~DtInteractionClassFedNode() {
  myChildren.clear();
  removeParameters();
}

// Appends parameters to those already here, so operator= removes the old ones first.
void DtInteractionClassFedNode::copyFrom(DtInteractionClassFedNode const& other) {
  myDescriptor = other.myDescriptor;
  mySharing = other.mySharing;
  myTransportation = other.myTransportation;
  myOrder = other.myOrder;
  myDimensions = other.myDimensions;
  myIdentifier = other.myIdentifier;
  myParentIdentifier = other.myParentIdentifier;
  for (DtParameterFedNode* parameter : other.myParameters) addParameter(new DtParameterFedNode(*parameter));
}

void DtInteractionClassFedNode::addParameter(DtParameterFedNode* parameter) {
  if (!parameter) return;
  parameter->setParentObject(this);
  myParameters.push_back(parameter);
}

void DtInteractionClassFedNode::addChildInteraction(DtInteractionClassFedNode* child) {
  if (!child) return;
  child->setParentObject(this);
  myChildren.push_back(child);
}

DtInteractionClassFedNode* DtInteractionClassFedNode::findChildInteraction(char const* path) {
  return findByPath(this, path, [this](char const* rest) -> DtInteractionClassFedNode* {
    for (DtInteractionClassFedNode* child : myChildren) {
      if (DtInteractionClassFedNode* found = child->findChildInteraction(rest)) return found;
    }
    return nullptr;
  });
}

DtParameterFedNode* DtInteractionClassFedNode::findParameter(char const* name) const {
  if (!name) return nullptr;
  // With a repeated name the first parameter wins, whereas the attribute lookup returns the last
  // one added.
  for (DtParameterFedNode* parameter : myParameters) {
    if (parameter->getName() == name) return parameter;
  }
  return nullptr;
}

void DtInteractionClassFedNode::removeParameters() {
  for (DtParameterFedNode* parameter : myParameters) delete parameter;
  myParameters.clear();
}

}  // namespace QORRti
