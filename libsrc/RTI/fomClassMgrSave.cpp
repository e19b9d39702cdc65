#include "fomClassMgr.h"
#include "rtiSaveFile.h"

// Nothing of this manager's state is written yet, so a save that reaches it fails rather than
// producing a file that would restore a different state.
bool DtFomClassMgr::save(DtRtiSaveFile&) { return false; }

void DtFomClassMgr::prepareToRestore() {}

bool DtFomClassMgr::restore(DtRtiSaveFile&) { return false; }
