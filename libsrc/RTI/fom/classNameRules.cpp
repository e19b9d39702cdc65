#include "classNameRules.h"

#include <string>

DtClassRoots const theObjectRoots{"HLAobjectRoot", "ObjectRoot"};
DtClassRoots const theInteractionRoots{"HLAinteractionRoot", "InteractionRoot"};

namespace {
bool hasRootPrefix(std::string_view name, std::string_view root) {
  return name.size() > root.size() && name.compare(0, root.size(), root) == 0 && name[root.size()] == '.';
}
}  // namespace

std::string_view DtNameBelowRoot(std::string_view name, DtClassRoots const& roots, bool& rooted) {
  rooted = true;
  if (name == roots.ieee || name == roots.hla13) return std::string_view();
  if (hasRootPrefix(name, roots.ieee)) return name.substr(roots.ieee.size() + 1);
  if (hasRootPrefix(name, roots.hla13)) return name.substr(roots.hla13.size() + 1);
  rooted = false;
  return name;
}

bool DtClassNameMatches(QORRti::DtString const& fullName, bool ignoreCase, char const* name,
                        DtClassRoots const& roots) {
  if (name == nullptr) return false;
  auto same = [&](std::string const& text) {
    return ignoreCase ? fullName.caseCompare(text.c_str()) : fullName == text.c_str();
  };
  std::string_view n(name);
  if (ignoreCase ? fullName.caseCompare(name) : fullName == name) return true;
  std::string ieeePrefix = std::string(roots.ieee) + ".";
  std::string prefix13 = std::string(roots.hla13) + ".";
  if (n.compare(0, ieeePrefix.size(), ieeePrefix) == 0)
    return same(prefix13 + std::string(n.substr(ieeePrefix.size())));
  if (n.compare(0, prefix13.size(), prefix13) == 0) return same(ieeePrefix + std::string(n.substr(prefix13.size())));
  if (n == roots.ieee) return same(std::string(roots.hla13));
  if (n == roots.hla13) return same(std::string(roots.ieee));
  // A name below the root: either root spelling in front.
  return same(ieeePrefix + name) || same(prefix13 + name);
}
