/*
 * Implements the nodes of a settings tree and the syncs that tie its objects to other code. A new
 * text is kept raw, expanded from the process environment, then reported from parent to parent
 * until an object with a sync takes it. A named list keeps its name as child 0 and an object its
 * type as child 1, so the constructors must fill these slots in that order. Format flags added by
 * the constructors decide which casts succeed.
 */
#include <QOR/wix/envValue.h>
#include <QOR/wix/environment.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace QORRti {

// Replaces the first $(NAME) by the variable's value. In "$(HOME)/cfg", dollar is 0, close is 6
// and the name is the 4 characters from 2, so HOME set to /u gives "/u/cfg", and HOME unset gives
// "/cfg". Just the first dollar sign is looked at: "a$b$(HOME)" is copied unchanged.
void Modifiers(DtString& output, DtString const& input) {
  std::string text = input.stdString();
  std::size_t dollar = text.find('$');
  if (dollar == std::string::npos || !(dollar + 3 < text.size() && text[dollar + 1] == '(')) {
    output = input;
    return;
  }
  std::size_t close = text.find(')', dollar + 2);
  if (close == std::string::npos) {
    output = input;
    return;
  }
  std::string name = text.substr(dollar + 2, close - dollar - 2);
  char const* value = std::getenv(name.c_str());
  output = DtString(text.substr(0, dollar) + (value ? value : "") + text.substr(close + 1));
}

void DtEnvValue::setValue(DtString const& text) {
  // Compares the raw text, not the expansion, so setting the same text again does not notify. This
  // also ends the cycle when a sync writes back the value it was just told about.
  if (text == myRawValue) return;
  myRawValue = text;
  Modifiers(myValue, text);
  valueChanged();
}

void DtEnvValue::valueChanged() {
  if (DtEnvValueSP p = parent()) p->childChanged(this);
}

// Passes itself up, not the child it got, so a listener higher in the tree learns which of its own
// direct children holds the change.
void DtEnvValue::childChanged(DtEnvValue*) {
  if (DtEnvValueSP p = parent()) p->childChanged(this);
}

DtEnvValue* DtEnvValue::clone() const { return new DtEnvValue(value()); }

DtEnvList::DtEnvList(DtString const& text) : DtEnvValue(text) { addFormat(DtEnvFormatList); }

DtEnvValueSP DtEnvList::first() const {
  std::size_t i = firstIndex();
  return i < myChildren.size() ? myChildren[i] : DtEnvValueSP();
}

DtEnvValueSP DtEnvList::last() const { return myChildren.empty() ? DtEnvValueSP() : myChildren.back(); }

// Searches for the child from the start at each step. A child taken out during a loop is no longer
// found, and the null returned ends that loop early.
DtEnvValueSP DtEnvList::next(DtEnvValueSP child) const {
  if (!child) return DtEnvValueSP();
  auto it = std::find(myChildren.begin(), myChildren.end(), child);
  if (it == myChildren.end() || ++it == myChildren.end()) return DtEnvValueSP();
  return *it;
}

// Starts at firstIndex() because the copy's constructor has already created the leading name and
// type nodes.
void DtEnvList::cloneChildren(DtEnvList* target) const {
  for (std::size_t i = firstIndex(); i < myChildren.size(); ++i) target->append(DtEnvValueSP(myChildren[i]->clone()));
}

void DtEnvList::append(DtEnvValueSP child) {
  if (child) myChildren.push_back(std::move(child));
}

void DtEnvList::remove(DtEnvValueSP child) {
  auto it = std::find(myChildren.begin(), myChildren.end(), child);
  if (it != myChildren.end()) myChildren.erase(it);
}

DtEnvValue* DtEnvList::clone() const {
  auto* copy = new DtEnvList(value());
  cloneChildren(copy);
  return copy;
}

bool DtEnvList::isList(DtEnvValueSP const& node) { return node && (node->format() & DtEnvFormatList); }
// The static_cast rests on the format flag alone. The pointer returned does not own the node, so a
// shared pointer elsewhere must keep it alive.
DtEnvList* DtEnvList::castToList(DtEnvValueSP const& node) {
  return isList(node) ? static_cast<DtEnvList*>(node.get()) : nullptr;
}

DtEnvNamedList::DtEnvNamedList(DtString const& name, DtString const& value) : DtEnvList(value) {
  addFormat(DtEnvFormatNamed);
  DtEnvList::append(std::make_shared<DtEnvValue>(name));
}

DtString DtEnvNamedList::name() const { return children()[0]->value(); }
void DtEnvNamedList::setName(DtString const& name) { children()[0]->setValue(name); }
DtEnvValueSP DtEnvNamedList::first() const { return DtEnvList::first(); }

DtEnvValue* DtEnvNamedList::clone() const {
  auto* copy = new DtEnvNamedList(name(), value());
  cloneChildren(copy);
  return copy;
}

bool DtEnvNamedList::isNamedList(DtEnvValueSP node) {
  return node && (node->format() & (DtEnvFormatList | DtEnvFormatNamed)) == (DtEnvFormatList | DtEnvFormatNamed);
}
DtEnvNamedList* DtEnvNamedList::castToNamedList(DtEnvValueSP node) {
  return isNamedList(node) ? static_cast<DtEnvNamedList*>(node.get()) : nullptr;
}

DtEnvObject::DtEnvObject(DtString const& name, DtString const& type, DtString const& value)
    : DtEnvNamedList(name, value) {
  addFormat(DtEnvFormatObject);
  // Lands in slot 1 because the base constructor has already added the name. The base append keeps
  // the type from being treated as an attribute.
  DtEnvList::append(std::make_shared<DtEnvValue>(type));
}

DtString DtEnvObject::type() const { return children()[1]->value(); }
void DtEnvObject::setType(DtString const& type) { children()[1]->setValue(type); }
DtEnvValueSP DtEnvObject::first() const { return DtEnvList::first(); }

void DtEnvObject::setSync(DtEnvObjectSync* sync) {
  mySync = sync;
  if (sync) sync->updateFromObject(this);
}

// With a sync attached the change stops here; without one it climbs on, and an object further up
// may have a sync.
void DtEnvObject::valueChanged() {
  if (mySync)
    mySync->updateFromObject(this);
  else
    DtEnvValue::valueChanged();
}

void DtEnvObject::childChanged(DtEnvValue* child) {
  if (mySync)
    mySync->unboundAttributeSyncInCB(child);
  else
    DtEnvValue::childChanged(child);
}

DtEnvValue* DtEnvObject::clone() const {
  auto* copy = new DtEnvObject(name(), type(), value());
  cloneChildren(copy);
  return copy;
}

// Objects carry the named flag too, so nested objects are indexed along with named lists. With two
// children of one name, both stay in the list and attribute() finds the later one.
void DtEnvObject::append(DtEnvValueSP child) {
  if (!child) return;
  if (DtEnvNamedList* named = castToNamedList(child)) {
    if (!named->name().isEmpty()) myIndex[named->name()] = child;
  }
  DtEnvList::append(child);
  if (mySync) mySync->attributeAddedCB(child);
}

void DtEnvObject::remove(DtEnvValueSP child) {
  if (DtEnvNamedList* named = castToNamedList(child)) {
    if (!named->name().isEmpty()) myIndex.erase(named->name());
  }
  DtEnvList::remove(child);
  if (mySync) mySync->attributeRemovedCB(child);
}

DtEnvValueSP DtEnvObject::attribute(DtString const& name) const {
  auto it = myIndex.find(name);
  return it == myIndex.end() ? DtEnvValueSP() : it->second.lock();
}

DtString DtEnvObject::attributeValue(DtString const& name) const {
  DtEnvValueSP a = attribute(name);
  return a ? a->value() : DtString();
}

bool DtEnvObject::isObject(DtEnvValueSP node) {
  unsigned all = DtEnvFormatList | DtEnvFormatNamed | DtEnvFormatObject;
  return node && (node->format() & all) == all;
}
bool DtEnvObject::isObject(DtEnvValueSP node, DtString const& type) {
  return isObject(node) && castToObject(node)->type() == type;
}
bool DtEnvObject::isObject(DtEnvValueSP node, DtString const& name, DtString const& type) {
  return isObject(node) && castToObject(node)->name() == name && castToObject(node)->type() == type;
}
DtEnvObject* DtEnvObject::castToObject(DtEnvValueSP node) {
  return isObject(node) ? static_cast<DtEnvObject*>(node.get()) : nullptr;
}

DtNativeValue::DtNativeValue(DtString const& type, void* pointer) : DtEnvValue(type), myPointer(pointer) {
  addFormat(DtEnvFormatNative);
}
DtEnvValueSP DtNativeValue::create(DtString const& type, void* pointer) {
  return std::make_shared<DtNativeValue>(type, pointer);
}
bool DtNativeValue::isNativeValue(DtEnvValueSP const& node) { return node && (node->format() & DtEnvFormatNative); }
DtNativeValue* DtNativeValue::castToNativeValue(DtEnvValueSP const& node) {
  return isNativeValue(node) ? static_cast<DtNativeValue*>(node.get()) : nullptr;
}

// The attribute syncs are raw pointers that are unbound but not deleted here, so they must still
// exist when this runs, unless removed before.
DtEnvObjectSync::~DtEnvObjectSync() {
  removeAllAttributeSyncs();
  unbind();
}

// Drops the old binding first, or the previous object would keep pointing at this sync. setSync()
// brings the object's state in before the attribute syncs are bound. An attribute sync with no
// matching child creates its object when generate is set and is otherwise left unbound.
void DtEnvObjectSync::bind(DtEnvValueSP node, bool generate) {
  unbind();
  myBinding = node;
  DtEnvObject* object = DtEnvObject::castToObject(node);
  if (!object) return;
  object->setSync(this);
  for (auto const& entry : myAttributeSyncs) {
    if (!entry.second) continue;
    if (DtEnvValueSP child = object->attribute(entry.first)) {
      entry.second->bind(child, generate);
    } else if (generate) {
      DtEnvironment environment(node);
      entry.second->generateObject(environment, entry.first);
    }
  }
}

void DtEnvObjectSync::generateObject(DtEnvironment& environment, DtString const& name) {
  unbind();
  DtEnvValueSP node = environment.addObject(name, objectType(), environment.root());
  DtEnvObject* object = DtEnvObject::castToObject(node);
  if (!object) return;
  myBinding = node;
  // Filled before setSync(), so the values written here do not come back through
  // updateFromObject() one by one; setSync() then reports the finished object once.
  updateObject(object);
  object->setSync(this);
  for (auto const& entry : myAttributeSyncs) {
    if (entry.second) entry.second->generateObject(environment, entry.first);
  }
}

void DtEnvObjectSync::unbind() {
  if (DtEnvObject* object = DtEnvObject::castToObject(myBinding.lock())) object->setSync(nullptr);
  for (auto const& entry : myAttributeSyncs) {
    if (entry.second) entry.second->unbind();
  }
  myBinding.reset();
}

void DtEnvObjectSync::addAttributeSync(DtString const& name, DtEnvObjectSync* sync) {
  removeAttributeSync(name);
  myAttributeSyncs[name] = sync;
}

void DtEnvObjectSync::removeAttributeSync(DtString const& name) {
  auto it = myAttributeSyncs.find(name);
  if (it == myAttributeSyncs.end()) return;
  if (it->second) it->second->unbind();
  myAttributeSyncs.erase(it);
}

void DtEnvObjectSync::removeAllAttributeSyncs() {
  for (auto const& entry : myAttributeSyncs) {
    if (entry.second) entry.second->unbind();
  }
  myAttributeSyncs.clear();
}

}  // namespace QORRti
