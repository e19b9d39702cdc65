#include "testInteraction.h"

#include <cassert>
#include <string>

#include "fomClassMgr.h"
#include "interactionClassInfo.h"

namespace {
char const* const theInteractionName = "---testLatency";
char const* const theParameters[] = {"HLAtargetFederate", "HLAtestId", "HLATestInteractionPayload"};
}  // namespace

void addTestToFom(DtFomClassMgr& fom) {
  DtInteractionClassInfo* root = fom.interactionRootClass();
  if (!root) return;
  std::string const rootName = root->name().c_str();
  std::string const full = rootName + "." + theInteractionName;
  fom.addInterClass(full.c_str(), rootName.c_str(), QORRti::DtBestEffort, QORRti::DtReceive, nullptr);
  DtInteractionClassInfo* interClass = fom.interactionByName(theInteractionName);
  if (!interClass) interClass = fom.interactionByName(full.c_str());
  assert(interClass && "interClass");
  if (!interClass) return;
  std::string const name = interClass->name().c_str();
  for (char const* parameter : theParameters) fom.addParameter(name.c_str(), parameter);
}
