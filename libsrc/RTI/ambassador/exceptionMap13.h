#pragma once

// Called inside a catch block: throws the HLA 1.3 exception that stands for the one being handled (an HLA 1.3
// exception unchanged; an engine exception as its HLA 1.3 counterpart with its text; anything else as
// RTIinternalError, or MemoryExhausted for a failed allocation).
[[noreturn]] void DtRethrowAs13();
