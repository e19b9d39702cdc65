#include "rtiSaveFile.h"
#include "timeMgr.h"

// Nothing of this manager's state is written yet, so a save that reaches it fails rather than
// producing a file that would restore a different state.
bool DtTimeMgr::save(DtRtiSaveFile&) { return false; }

void DtTimeMgr::prepareToRestore() {}

bool DtTimeMgr::restore(DtRtiSaveFile&) { return false; }
