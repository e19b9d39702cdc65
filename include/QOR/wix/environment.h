#pragma once

// A handle on a settings tree: adds, finds, copies and prints its nodes. Copies of a handle share the tree.

#include <QOR/wix/envValue.h>

#include <ostream>
#include <vector>

namespace QORRti {

class DtEnvironment {
 public:
  using List = std::vector<DtEnvValueSP>;

  // An object named and typed "root".
  DtEnvironment();
  explicit DtEnvironment(DtString const& name);
  explicit DtEnvironment(DtEnvValueSP root) : myRoot(std::move(root)) {}
  DtEnvironment(DtEnvironment const&) = default;
  DtEnvironment& operator=(DtEnvironment const&) = default;
  virtual ~DtEnvironment() = default;

  DtEnvValueSP root() const { return myRoot; }
  void setRoot(DtEnvValueSP root) { myRoot = std::move(root); }
  void rootToParent();
  DtEnvValueSP getTopParent() const { return getTopParent(myRoot); }
  DtEnvValueSP getTopParent(DtEnvValueSP node) const;
  void reparent(DtEnvValueSP node, DtEnvValueSP newParent);

  DtEnvValueSP addComment(DtString const& text) { return addComment(text, myRoot); }
  DtEnvValueSP addComment(DtString const& text, DtEnvValueSP parent);
  DtEnvValueSP addNamedList(DtString const& name) { return addNamedList(name, myRoot); }
  DtEnvValueSP addNamedList(DtString const& name, DtEnvValueSP parent);
  DtEnvValueSP addAttribute(DtString const& name, DtString const& value) { return addAttribute(name, value, myRoot); }
  DtEnvValueSP addAttribute(DtString const& name, DtString const& value, DtEnvValueSP parent);
  DtEnvValueSP addObject(DtString const& name) { return addObject(name, name, myRoot); }
  DtEnvValueSP addObject(DtString const& name, DtString const& type) { return addObject(name, type, myRoot); }
  DtEnvValueSP addObject(DtString const& name, DtString const& type, DtEnvValueSP parent);
  DtEnvValueSP addNativeValue(DtEnvValueSP native, DtEnvValueSP parent);
  DtEnvValueSP getNativeValue(DtEnvValueSP parent) const;

  // Depth first, the start node included; named lists and objects match alike.
  DtEnvValueSP getNamedList(DtString const& name) const { return getNamedList(name, myRoot); }
  DtEnvValueSP getNamedList(DtString const& name, DtEnvValueSP parent) const;
  DtEnvValueSP getAttribute(DtString const& name) { return getNamedList(name, myRoot); }
  DtEnvValueSP getAttribute(DtString const& name, DtEnvValueSP parent) { return getNamedList(name, parent); }
  DtEnvValueSP getObject(DtString const& name, DtString const& type) const { return getObject(name, type, myRoot); }
  DtEnvValueSP getObject(DtString const& name, DtString const& type, DtEnvValueSP parent) const;
  void getNamedListsByName(DtString const& name, List& list) { getNamedListsByName(name, list, myRoot); }
  void getNamedListsByName(DtString const& name, List& list, DtEnvValueSP parent);
  void getObjectsByName(DtString const& name, List& list) { getObjectsByName(name, list, myRoot); }
  void getObjectsByName(DtString const& name, List& list, DtEnvValueSP parent);
  void getObjectsByType(DtString const& type, List& list) { getObjectsByType(type, list, myRoot); }
  void getObjectsByType(DtString const& type, List& list, DtEnvValueSP parent);

  void sync() { sync(myRoot); }
  void sync(DtEnvValueSP node);
  DtEnvObjectSync* getObjectSync(DtString const& name, DtString const& type) const {
    return getObjectSync(name, type, myRoot);
  }
  DtEnvObjectSync* getObjectSync(DtString const& name, DtString const& type, DtEnvValueSP parent) const;

  DtEnvValueSP copy(DtEnvValueSP node) { return copy(node, myRoot); }
  DtEnvValueSP copy(DtEnvValueSP node, DtEnvValueSP parent);
  void remove(DtEnvValueSP node);
  bool contains(DtEnvValueSP node) const;
  int level(DtEnvValueSP node) const;

  void print(std::ostream& out, DtString const& indent, bool comments) const { print(out, myRoot, indent, comments); }
  void print(std::ostream& out, DtEnvValueSP node, DtString const& indent, bool comments) const;

 private:
  template <class Test>
  void collect(DtEnvValueSP node, List& list, Test test);

  DtEnvValueSP myRoot;
};

std::ostream& operator<<(std::ostream& out, DtEnvironment const& environment);

}  // namespace QORRti
