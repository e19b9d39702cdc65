#pragma once

// How class names compare: the full dotted name, or the name below the root in the spelling of either HLA
// generation ("HLAobjectRoot" or "ObjectRoot", "HLAinteractionRoot" or "InteractionRoot"). The HLA 1.3 spelling
// is the root in any case, as an HLA 1.3 FED file may write it ("objectRoot").

#include <QOR/qzutil/qzString.h>

#include <string_view>

struct DtClassRoots {
  std::string_view ieee;
  std::string_view hla13;
};

extern DtClassRoots const theObjectRoots;
extern DtClassRoots const theInteractionRoots;

// The name below either root (empty for the roots themselves); rooted tells whether the name had a root.
std::string_view DtNameBelowRoot(std::string_view name, DtClassRoots const& roots, bool& rooted);

// Whether the class of that full name answers to the name; the prefix tests are case-sensitive but for the HLA
// 1.3 root, the full comparison ignores case when asked (HLA 1.3 FOMs).
bool DtClassNameMatches(QORRti::DtString const& fullName, bool ignoreCase, char const* name, DtClassRoots const& roots);
