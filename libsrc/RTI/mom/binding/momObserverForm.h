#pragma once

#include "lrcGeneration.h"

// The steps the MOM observer's hooks share across their sources (momObserverHooks.cpp and each generation's own):
// the service groups, the class an object is named through, and the time state a granted advance request starts.

#include <cstddef>
#include <vector>

#include "momObserver.h"
#include "objectClassInfo.h"
#include "rtiObject.h"

using Arguments = std::vector<DtMomArgument>;

namespace DtMomObserverForm {

// The service groups of the MIM's HLAnormalizedServiceGroup.
constexpr DtServiceGroup theFederation = 0, theDeclaration = 1, theObject = 2, theOwnership = 3, theTime = 4,
                         theDdm = 5, theSupport = 6;

inline DtObjectClassInfo* classOf(DtRtiObject const* object) { return object ? object->actualClass() : nullptr; }

// The object, then its attribute sets named through the object's actual class.
template <class Handle, class... Sets>
void objectAndSets(DtMomObserver& observer, DtRtiObject const* record, Arguments& in, Handle const& object,
                   Sets const&... sets) {
  in[0].assignVerbose(object, record, observer.verboseLevel());
  std::size_t i = 1;
  ((in[i++].assignVerbose(sets, classOf(record), observer.verboseLevel())), ...);
}

// A time advancement request that went through: the federate now waits for its grant.
inline void advancing(DtMomMgr* mom) {
  mom->switchToAdvancingTime();
  mom->updateTimeState();
}

}  // namespace DtMomObserverForm

using namespace DtMomObserverForm;
