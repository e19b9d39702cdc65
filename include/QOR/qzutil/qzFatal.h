#pragma once

namespace QORRti {

// The one place where a fatal error ends the process: calls the installed abort function (DtSetAbortFunc)
// and returns if it returns; otherwise exits with status -1 (exit code 255).
void DtAbort();

}  // namespace QORRti
