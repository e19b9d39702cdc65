#pragma once

#include <signal.h>

#include <cstdint>
#include <map>
#include <string>

namespace QORRti {

// Crash reporting: install printCallStack with sigaction(SA_SIGINFO) for the fatal signals.
class DtQORRtiMiniDumper {
 public:
  // Writes "Error: signal <n>: Stacktrace:" and one "[#i] <frame>" line per caller frame to standard
  // error, each followed by the frame's source line where addr2line knows it, then ends the process
  // with status 1. Only calls that are safe in a signal handler are made: no heap, no stdio.
  static void printCallStack(int signal, siginfo_t* info, void* context);
  // A program's start: printCallStack for SIGSEGV, and SIGPIPE ignored (a peer gone is a failed write).
  static void installForProgram();

  // Fills myAddressSpaceMap from pmap's table of this process.
  static void initializeAddressSpace();
  // Splits a frame text such as "/lib/libx.so(fn+0x1) [0x...]" into the object path and its base name.
  static void objFileAndNameFromStack(char const* frame, std::string& objPath, std::string& objName);
  // "file:line" of an address in an object, from addr2line; empty when unknown.
  static std::string lookupFileInfo(std::string const& objPath, void const* address);

  // Base name of each mapped object file -> its first mapped address.
  static std::map<std::string, std::uintptr_t> myAddressSpaceMap;
};

}  // namespace QORRti
