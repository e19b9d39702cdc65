/*
 * Holds a settings tree by its root and provides the operations on it: adding, moving, copying and
 * removing nodes, searching, syncing and printing. The add methods take a parent and return null
 * when it is not a list. Searches by name or type go depth first from the node they are given,
 * that node included, and visit a parent before its children. Walks go down through first() and
 * next() and up through the parent links.
 */
#include <QOR/wix/environment.h>

#include <unordered_set>

namespace QORRti {

DtEnvironment::DtEnvironment() : myRoot(std::make_shared<DtEnvObject>("root", "root", "")) {}

DtEnvironment::DtEnvironment(DtString const& name) : myRoot(std::make_shared<DtEnvObject>(name, name, "")) {}

void DtEnvironment::rootToParent() {
  if (DtEnvValueSP p = myRoot ? myRoot->parent() : DtEnvValueSP()) myRoot = p;
}

DtEnvValueSP DtEnvironment::getTopParent(DtEnvValueSP node) const {
  if (!node) return node;
  DtEnvValueSP current = node;
  // Parent links cannot form a cycle through the constructors; a set keeps a hand-made one from looping.
  std::unordered_set<DtEnvValue*> seen{node.get()};
  while (DtEnvValueSP p = current->parent()) {
    // A node met twice gives null, since a loop has no top.
    if (!seen.insert(p.get()).second) return DtEnvValueSP();
    current = p;
  }
  return current;
}

// Changes nothing unless node exists and newParent is a list. The node leaves its old list before
// joining the new one, or it would be in both; the shared pointer passed in keeps it alive in
// between.
void DtEnvironment::reparent(DtEnvValueSP node, DtEnvValueSP newParent) {
  DtEnvList* target = DtEnvList::castToList(newParent);
  if (!node || !target) return;
  if (DtEnvList* old = DtEnvList::castToList(node->parent())) old->remove(node);
  node->setParent(newParent);
  target->append(node);
}

DtEnvValueSP DtEnvironment::addComment(DtString const& text, DtEnvValueSP parent) {
  DtEnvList* list = DtEnvList::castToList(parent);
  if (!list) return DtEnvValueSP();
  auto comment = std::make_shared<DtEnvValue>(text);
  list->append(comment);
  return comment;
}

DtEnvValueSP DtEnvironment::addNamedList(DtString const& name, DtEnvValueSP parent) {
  DtEnvList* list = DtEnvList::castToList(parent);
  if (!list) return DtEnvValueSP();
  auto named = std::make_shared<DtEnvNamedList>(name, "");
  // Linked before it is appended, so code told about the new child can already reach its parent.
  named->setParent(parent);
  list->append(named);
  return named;
}

DtEnvValueSP DtEnvironment::addAttribute(DtString const& name, DtString const& value, DtEnvValueSP parent) {
  DtEnvValueSP named = addNamedList(name, parent);
  // Set after insertion, so the change can travel up through childChanged() to a sync above.
  if (named) named->setValue(value);
  return named;
}

DtEnvValueSP DtEnvironment::addObject(DtString const& name, DtString const& type, DtEnvValueSP parent) {
  DtEnvList* list = DtEnvList::castToList(parent);
  if (!list) return DtEnvValueSP();
  auto object = std::make_shared<DtEnvObject>(name, type, "");
  object->setParent(parent);
  list->append(object);
  return object;
}

DtEnvValueSP DtEnvironment::addNativeValue(DtEnvValueSP native, DtEnvValueSP parent) {
  DtEnvList* list = DtEnvList::castToList(parent);
  if (!list) return DtEnvValueSP();
  list->append(native);
  return native;
}

// Looks at the direct children and not below them, unlike the searches by name.
DtEnvValueSP DtEnvironment::getNativeValue(DtEnvValueSP parent) const {
  DtEnvList* list = DtEnvList::castToList(parent);
  if (!list) return DtEnvValueSP();
  for (DtEnvValueSP child = list->first(); child; child = list->next(child)) {
    if (DtNativeValue::isNativeValue(child)) return child;
  }
  return DtEnvValueSP();
}

namespace {

// Pre-order from the node itself; stops at the first node the test accepts.
template <class Test>
DtEnvValueSP findFirst(DtEnvValueSP node, Test test) {
  if (!node) return node;
  if (test(node)) return node;
  if (DtEnvList* list = DtEnvList::castToList(node)) {
    for (DtEnvValueSP child = list->first(); child; child = list->next(child)) {
      if (DtEnvValueSP found = findFirst(child, test)) return found;
    }
  }
  return DtEnvValueSP();
}

}  // namespace

// An object also counts as a named list, so the result may be an object of that name, or parent
// itself.
DtEnvValueSP DtEnvironment::getNamedList(DtString const& name, DtEnvValueSP parent) const {
  return findFirst(parent, [&](DtEnvValueSP const& n) {
    DtEnvNamedList* named = DtEnvNamedList::castToNamedList(n);
    return named && named->name() == name;
  });
}

DtEnvValueSP DtEnvironment::getObject(DtString const& name, DtString const& type, DtEnvValueSP parent) const {
  return findFirst(parent, [&](DtEnvValueSP const& n) { return DtEnvObject::isObject(n, name, type); });
}

// Goes on below a node that matched, so nested matches are gathered too, outer before inner.
// Results are added to the list without clearing it.
template <class Test>
void DtEnvironment::collect(DtEnvValueSP node, List& list, Test test) {
  if (!node) return;
  if (test(node)) list.push_back(node);
  if (DtEnvList* l = DtEnvList::castToList(node)) {
    for (DtEnvValueSP child = l->first(); child; child = l->next(child)) collect(child, list, test);
  }
}

void DtEnvironment::getNamedListsByName(DtString const& name, List& list, DtEnvValueSP parent) {
  collect(parent, list, [&](DtEnvValueSP const& n) {
    DtEnvNamedList* named = DtEnvNamedList::castToNamedList(n);
    return named && named->name() == name;
  });
}

void DtEnvironment::getObjectsByName(DtString const& name, List& list, DtEnvValueSP parent) {
  collect(parent, list, [&](DtEnvValueSP const& n) {
    DtEnvObject* object = DtEnvObject::castToObject(n);
    return object && object->name() == name;
  });
}

void DtEnvironment::getObjectsByType(DtString const& type, List& list, DtEnvValueSP parent) {
  collect(parent, list, [&](DtEnvValueSP const& n) { return DtEnvObject::isObject(n, type); });
}

// Has the syncs write their state into the tree, the opposite direction to updateFromObject(). An
// object without a sync is passed over, but its children are still visited.
void DtEnvironment::sync(DtEnvValueSP node) {
  if (!node) return;
  if (DtEnvObject* object = DtEnvObject::castToObject(node)) {
    if (object->sync()) object->sync()->updateObject(object);
  }
  if (DtEnvList* list = DtEnvList::castToList(node)) {
    for (DtEnvValueSP child = list->first(); child; child = list->next(child)) sync(child);
  }
}

DtEnvObjectSync* DtEnvironment::getObjectSync(DtString const& name, DtString const& type, DtEnvValueSP parent) const {
  DtEnvObject* object = DtEnvObject::castToObject(getObject(name, type, parent));
  return object ? object->sync() : nullptr;
}

// The new shared pointer takes ownership of what clone() allocated. When parent is null or not a
// list, the copy is returned without being inserted.
DtEnvValueSP DtEnvironment::copy(DtEnvValueSP node, DtEnvValueSP parent) {
  if (!node) return node;
  DtEnvValueSP clone(node->clone());
  if (DtEnvList* list = DtEnvList::castToList(parent)) list->append(clone);
  return clone;
}

void DtEnvironment::remove(DtEnvValueSP node) {
  if (!node) return;
  if (DtEnvList* p = DtEnvList::castToList(node->parent())) p->remove(node);
  // Tried on the root as well, because a node can be in its list without a parent link, as after
  // addComment(). If the first call already took it out, the list has nothing left to erase.
  if (DtEnvList* r = DtEnvList::castToList(myRoot)) r->remove(node);
}

bool DtEnvironment::contains(DtEnvValueSP node) const { return level(node) >= 0; }

int DtEnvironment::level(DtEnvValueSP node) const {
  int steps = 0;
  std::unordered_set<DtEnvValue*> seen;
  for (DtEnvValueSP current = node; current; current = current->parent(), ++steps) {
    if (current->value().isEmpty()) return -1;
    if (current == myRoot) return steps;
    if (!seen.insert(current.get()).second) return -1;
  }
  return -1;
}

// Indents three more spaces per level. With an indent of two, an object w of type Window holding
// width 5 prints "class Window w Value= " and below it, five spaces in, "width Value= 5". Nodes
// without a name are printed as comments, or skipped together with their children when comments is
// false.
void DtEnvironment::print(std::ostream& out, DtEnvValueSP node, DtString const& indent, bool comments) const {
  if (!node) return;
  DtEnvNamedList* named = DtEnvNamedList::castToNamedList(node);
  if (!named) {
    if (!comments) return;
    out << "// ";
  } else {
    out << indent;
  }
  if (DtEnvObject* object = DtEnvObject::castToObject(node)) out << "class " << object->type() << " ";
  if (named)
    out << named->name() << " ";
  else
    out << "comment ";
  out << "Value= " << node->value() << std::endl;
  if (DtEnvList* list = DtEnvList::castToList(node)) {
    DtString deeper = indent + "   ";
    for (DtEnvValueSP child = list->first(); child; child = list->next(child)) print(out, child, deeper, comments);
  }
}

std::ostream& operator<<(std::ostream& out, DtEnvironment const& environment) {
  environment.print(out, "  ", true);
  return out;
}

}  // namespace QORRti
