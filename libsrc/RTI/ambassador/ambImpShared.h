// The implementor of this 1516 build, for the service sources both 1516 generations share, and the exception
// texts in which the two differ: a 1516-2010 service says what failed, a 1516-2000 one names only itself.
#pragma once

#include <string>

#include "DtToWString.h"
#include "lrcGeneration.h"
#if defined(QOR_LRC_1516)
#include "ambImp1516.h"
#else
#include "ambImp1516e.h"
#endif

namespace DtAmbTexts {

// A handle of invalid form given to the service.
inline std::wstring invalidHandle(char const* service) {
#if defined(QOR_LRC_1516)
  return QORRti::DtToWString(service);
#else
  return QORRti::DtToWString((std::string("Unable to process ") + service + ", invalid handle.").c_str());
#endif
}

// Any other refusal of the service's arguments.
inline std::wstring unable(char const* service) {
#if defined(QOR_LRC_1516)
  return QORRti::DtToWString(service);
#else
  return QORRti::DtToWString((std::string("Unable to process ") + service + ".").c_str());
#endif
}

}  // namespace DtAmbTexts

// Where a service's save and restore check stands: a 1516-2010 service makes it right after its entry line, a
// 1516-2000 one after its handle checks, so that a wrong handle is reported as such also during a save.
namespace DtAmbSave {

template <class FederateMgr>
void early(FederateMgr* fm) {
#if defined(QOR_LRC_1516)
  (void)fm;
#else
  fm->testSaveProgress();
#endif
}

template <class FederateMgr>
void late(FederateMgr* fm) {
#if defined(QOR_LRC_1516)
  fm->testSaveProgress();
#else
  (void)fm;
#endif
}

}  // namespace DtAmbSave
