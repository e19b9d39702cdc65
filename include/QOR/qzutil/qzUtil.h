#pragma once

#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzString.h>
#include <sys/select.h>
#include <termios.h>

#include <ostream>
#include <vector>

namespace QORRti {

// How DtCreateProcess detaches the child from the caller.
enum DtProcessInteractivity_enum {
  // New session, job-control signals, SIGHUP and SIGINT ignored, descriptors 0-15 closed, forked twice.
  DtDaemonProcess = 0,
  DtDetachedProcess = 1,
  // The plain child; the caller returns at once.
  DtAttachedProcess = 2,
  // Ignores SIGHUP and SIGINT and runs in a process group of its own.
  DtBackgroundProcess = 3
};
using DtProcessInteractivityMode = DtProcessInteractivity_enum;

// select() with a time-out in (fractional) seconds.
int DtSelect(int count, fd_set* readSet, fd_set* writeSet, fd_set* exceptSet, double seconds);
// Returns at once for 0 or less; an interrupted wait is reported and ends the sleep early.
void DtSleep(double seconds);
void DtYield();

// Starts the program (its full name) with the given arguments; argument 0 is the program's base name.
// True when the child was created; a child that cannot run the program reports on DtFatal and aborts.
bool DtCreateProcess(DtFilename const& program, std::vector<char*> const& args, DtProcessInteractivityMode mode);

// Console polling on standard input.
extern struct termios theKbHitTerm;
extern bool theKbInitialized;
// One character if one is waiting, else EOF; the terminal settings are left as they were.
int DtGetCh();
// Bytes waiting on standard input; the first call switches the terminal to non-canonical input without echo.
int DtKbHit();
// Restores the terminal settings that DtKbHit changed.
void DtRestoreKbHit();
// One line (with its newline) into buf when input is waiting, else "". At most size - 2 bytes are
// stored. End of input ends the process with status 0.
void DtPollBlockingInputLine(char* buf, int size);
// The same on a process-wide 512-byte buffer: the text, or null when there is none.
char* DtPollBlockingInputLine();
// A waiting byte, or 0 when none is waiting. End of input ends the process with status 0.
char DtPollBlockingInputChar();

// Machine memory figures from sysinfo(); 0 with a warning when it fails.
unsigned long DtTotalPhysicalMemory();
unsigned long DtAvailablePhysicalMemory();
unsigned long DtPhysicalMemoryUsed();
// Used fraction of RAM, between 0 and 1.
double DtPercentageMemoryUsed();

// Dotted-quad text of a host-order IPv4 address; the buffer is overwritten by the next call.
char const* DtInetAddrString(unsigned int address);
// The host's first IPv4 address in host order, or 0 with a warning.
unsigned int DtStringToInetAddr(char const* host);
unsigned int DtStringToInetAddr(DtString const& host);
// Eight hexadecimal digits, most significant octet first; 0xFFFFFFFF when they are not all hexadecimal.
unsigned int DtHexStringToInetAddr(char const* text);

// Degrees as d:mm:ss.s with the given number of decimals into buf; returns buf.
char* DtDeg2DmsString(double degrees, char* buf, int precision);
// The same with one decimal into a process-wide buffer.
char* DtDeg2DmsString(double degrees);

// Index of value in a list ended by 0, or -1.
int DtIsInList(int const* list, int value);
// A copy to be released with delete[]; null for null.
char* DtStrdup(char const* text);
// ASCII case change in place; null-safe; returns the argument.
char* DtToLower(char* text);
char* DtToUpper(char* text);
// Makes buf hold at least length + 1 bytes (rounded up to a multiple of 4), zeroing the new bytes.
// buf is malloc/realloc memory. 0 on success, -1 on failure (buf null, capacity 0) or a bad length.
int DtResizeString(char*& buf, int& capacity, int length);
// Splits a copy of the line at spaces: entry 0 is "main", then the words (at most 99). The vector and its
// words belong to this function and are replaced by the next call.
char** DtArgv(char const* line, int* count);
int DtArgc(char const* line);

// The abort hook that DtAbort() calls; null removes it.
extern void (*DtTheAbortFunc)();
void DtSetAbortFunc(void (*function)());
void (*DtGetAbortFunc())();

char const* DtOperatingSystem();
char const* DtCompiler();
int DtGetPid();
int DtGetPPid();

// The bytes as lines of at most lineLength entries " %02x", each line ended.
void printHexToStream(std::ostream& out, int lineLength, void const* bytes, int count);

}  // namespace QORRti
