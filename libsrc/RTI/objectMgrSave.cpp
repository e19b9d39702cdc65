#include "objectMgr.h"
#include "rtiSaveFile.h"

// Nothing of this manager's state is written yet, so a save that reaches it fails rather than
// producing a file that would restore a different state.
bool DtObjectMgr::save(DtRtiSaveFile&) { return false; }

void DtObjectMgr::prepareToRestore() {}

bool DtObjectMgr::restore(DtRtiSaveFile&) { return false; }
