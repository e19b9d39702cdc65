#include "classNameRules.h"

#include <cctype>
#include <string>

DtClassRoots const theObjectRoots{"HLAobjectRoot", "ObjectRoot"};
DtClassRoots const theInteractionRoots{"HLAinteractionRoot", "InteractionRoot"};

namespace {
bool hasRootPrefix(std::string_view name, std::string_view root) {
  return name.size() > root.size() && name.compare(0, root.size(), root) == 0 && name[root.size()] == '.';
}

bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// An HLA 1.3 FED file's names ignore case, and its reader takes the root in any case ("objectRoot"): the root
// named so is the root, in every FOM such a file is read or merged into.
bool isRoot13(std::string_view name, std::string_view root) { return sameLetters(name, root); }
bool hasRoot13Prefix(std::string_view name, std::string_view root) {
  return name.size() > root.size() && name[root.size()] == '.' && sameLetters(name.substr(0, root.size()), root);
}
}  // namespace

std::string_view DtNameBelowRoot(std::string_view name, DtClassRoots const& roots, bool& rooted) {
  rooted = true;
  if (name == roots.ieee || isRoot13(name, roots.hla13)) return std::string_view();
  if (hasRootPrefix(name, roots.ieee)) return name.substr(roots.ieee.size() + 1);
  if (hasRoot13Prefix(name, roots.hla13)) return name.substr(roots.hla13.size() + 1);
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
  // The HLA 1.3 root in another case is the root as spelled here.
  std::string canonical;
  if ((isRoot13(n, roots.hla13) || hasRoot13Prefix(n, roots.hla13)) &&
      n.compare(0, roots.hla13.size(), roots.hla13) != 0) {
    canonical = std::string(roots.hla13) + std::string(n.substr(roots.hla13.size()));
    n = canonical;
    name = canonical.c_str();
    if (ignoreCase ? fullName.caseCompare(name) : fullName == name) return true;
  }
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
