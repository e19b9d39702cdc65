#pragma once

#include <sys/types.h>

#include <string>

// The rights a file the steward writes for the user gets, as a plain create-or-truncate open would leave them: an
// existing file keeps its own, a new one gets 0666 less the process's file creation mask. Files written through a
// temporary file and a rename take these, so that the rename changes nothing but the content.
mode_t DtUserFileMode(std::string const& path);

// The process's file creation mask, read without changing it; 077 when it cannot be read.
mode_t DtFileCreationMask();
