#pragma once

// For a program that runs a Java virtual machine in a sanitizer build (every 1516-2000 federate does): include
// this header in exactly one source file of the program. The leak checker at exit cannot read the machine's
// thread-local storage safely, and the memory the machine keeps until the process ends is no leak of ours.
// The dependency list the dynamic loader keeps for a library the machine loads stays until the process ends.
// The hooks must live in the executable itself; the sanitizer runtime does not look for them in libraries.

extern "C" {
__attribute__((visibility("default"), used)) inline char const* __lsan_default_options() { return "use_tls=0"; }
__attribute__((visibility("default"), used)) inline char const* __lsan_default_suppressions() {
  return "leak:libjvm.so\nleak:libjava.so\nleak:libzip.so\nleak:libz.so\nleak:add_to_global_resize\n"
         "leak:_dl_map_object_deps\n";
}
}
