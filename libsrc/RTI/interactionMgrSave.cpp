#include "interactionMgr.h"
#include "rtiSaveFile.h"

// Nothing of this manager's state is written yet, so a save that reaches it fails rather than
// producing a file that would restore a different state.
bool DtInteractionMgr::save(DtRtiSaveFile&) { return false; }

void DtInteractionMgr::prepareToRestore() {}

bool DtInteractionMgr::restore(DtRtiSaveFile&) { return false; }
