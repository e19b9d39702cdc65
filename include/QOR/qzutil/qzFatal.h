#pragma once

namespace QORRti {

// The one place where a fatal error ends the process: calls the installed abort function (and returns if
// it returns), otherwise exits with status -1 (exit code 255).
void DtAbort();

// The abort hook DtAbort consults (null: none).
void DtSetAbortFunc(void (*function)());
void (*DtGetAbortFunc())();

}  // namespace QORRti
