/*
 * Implements a tree of named values, in which a node may have a type that checks its value and a
 * list of children it owns, along with the factory that makes the standard types. Copying a node
 * copies its whole subtree and its type, so two trees share no nodes. Parent links are set by
 * whichever node takes a child into its list, and readOnly() follows them upwards.
 */
#include "property.h"

#include <QCoreApplication>

// The node keeps a clone, and the type passed in is destroyed with the parameter. An initial value
// the type refuses makes the constructor throw.
DtProperty::DtProperty(QString name, std::unique_ptr<DtPropertyType> type, QVariant const& value)
    : myName(std::move(name)), myType(type ? type->clone() : nullptr) {
  setValue(value);
}

DtProperty::DtProperty(DtProperty const& other) { copyFrom(other); }

DtProperty& DtProperty::operator=(DtProperty const& other) {
  if (this != &other) copyFrom(other);
  return *this;
}

DtProperty::~DtProperty() = default;

// Children are copied by value, each pointing at its new holder; the copy's own parent link stays its own.
void DtProperty::copyFrom(DtProperty const& other) {
  myName = other.myName;
  myValue = other.myValue;
  myId = other.myId;
  myReadOnly = other.myReadOnly;
  myType.reset(other.myType ? other.myType->clone() : nullptr);
  // The new list is built aside and replaces the old one last, so a node can be assigned from one
  // of its own descendants, which lives until then. Pointers to the former children are invalid
  // afterwards.
  std::unique_ptr<std::list<DtProperty>> children;
  if (other.myChildren) {
    children = std::make_unique<std::list<DtProperty>>();
    for (DtProperty const& child : *other.myChildren) {
      children->push_back(child);
      children->back().myParent = this;
    }
  }
  myChildren = std::move(children);
  // Grandchildren point at their copied parents already: each child was copied in place by this same rule.
}

void DtProperty::setValue(QVariant const& value) {
  // The check precedes the store, so a refused value leaves the old one in place. A node without a
  // type accepts any value.
  if (myType && !myType->isValid(value))
    throw DtInvalidPropertyValue(QCoreApplication::translate("DtProperty", "The value is not valid for this type."));
  myValue = value;
}

// One read-only ancestor makes the whole subtree below it read-only, whatever the nodes' own flags
// say.
bool DtProperty::readOnly() const { return myReadOnly || (myParent && myParent->readOnly()); }

// Stores a copy and returns a pointer to that copy, not to the argument. The pointer survives
// adding or removing siblings because std::list does not move its elements.
DtProperty* DtProperty::appendChild(DtProperty const& child) {
  if (!myChildren) myChildren = std::make_unique<std::list<DtProperty>>();
  for (DtProperty const& existing : *myChildren) {
    if (existing.myName == child.myName)
      throw DtDuplicatePropertyName("Child named '" + child.myName + "' already exists.");
  }
  myChildren->push_back(child);
  myChildren->back().myParent = this;
  return &myChildren->back();
}

void DtProperty::removeChild(QString const& name) {
  if (!myChildren) return;
  for (auto it = myChildren->begin(); it != myChildren->end(); ++it) {
    if (it->myName == name) {
      // Stopping at the first match is enough, as appendChild() refuses duplicate names. The erase
      // also destroys the child's subtree.
      myChildren->erase(it);
      return;
    }
  }
}

// Searches direct children and does not descend to grandchildren.
DtProperty* DtProperty::findChild(QString const& name) {
  if (!myChildren) return nullptr;
  for (DtProperty& child : *myChildren)
    if (child.myName == name) return &child;
  return nullptr;
}

DtProperty const* DtProperty::findChild(QString const& name) const {
  return const_cast<DtProperty*>(this)->findChild(name);
}

// The factory.

using namespace DtDefaultPropertyTypes;

// create() calls through this pointer, so setting it to another function changes which factory
// later calls return. The default makes a new factory on each call and keeps no reference to it.
DtPropertyTypeFactory* (*DtPropertyTypeFactory::theCreator)() = &DtPropertyTypeFactory::defaultCreator;

DtPropertyTypeFactory* DtPropertyTypeFactory::defaultCreator() { return new DtPropertyTypeFactory; }

DtPropertyTypeFactory* DtPropertyTypeFactory::create() { return theCreator(); }

std::unique_ptr<DtPropertyType> DtPropertyTypeFactory::intType() { return std::make_unique<DtPropertyTypeInt>(); }
std::unique_ptr<DtPropertyType> DtPropertyTypeFactory::stringType() { return std::make_unique<DtPropertyTypeString>(); }
std::unique_ptr<DtPropertyType> DtPropertyTypeFactory::boolType() { return std::make_unique<DtPropertyTypeBool>(); }
std::unique_ptr<DtPropertyType> DtPropertyTypeFactory::groupType() { return std::make_unique<DtPropertyTypeGroup>(); }
std::unique_ptr<DtPropertyType> DtPropertyTypeFactory::stringListType(QStringList choices, bool editable) {
  return std::make_unique<DtPropertyTypeStringList>(std::move(choices), editable);
}
std::unique_ptr<DtPropertyType> DtPropertyTypeFactory::collectionType(QStringList* collection,
                                                                      DtCollectionEditor* dialog) {
  return std::make_unique<DtPropertyTypeCollection>(collection, dialog);
}
std::unique_ptr<DtPropertyType> DtPropertyTypeFactory::colorType() { return std::make_unique<DtPropertyTypeColor>(); }
std::unique_ptr<DtPropertyType> DtPropertyTypeFactory::doubleType() { return std::make_unique<DtPropertyTypeDouble>(); }
