#pragma once

// Free functions shared by the programs and RTI libraries: file search, library location, log paths, unique
// names, whole-file reading, console input, notify levels, version and time-stamp texts.

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzString.h>

#include <cstdio>
#include <string>

namespace QORRti {
// Notify levels: 0 fatal, 1 warning, 2 info, 3 verbose, 4 debug.
using DtNotifyLevelType = int;
}  // namespace QORRti

// Requests of the assistant GUI about starting the assistant at login (it passes 1 and 3).
enum DtStewardStartupRequest { DtStewardStartupNone = 0, DtStewardStartupPersistent = 1, DtStewardStartupRemove = 3 };

// Directory (without trailing '/') of the first absolute entry of the ':'-separated search path that holds the
// file; an empty search path means LD_LIBRARY_PATH, ':', PATH. Empty when none holds it.
QORRti::DtString DtRtiSearchPathList(QORRti::DtFilename const& fileName, QORRti::DtString const& searchPath);
// Directory of this library (with trailing '/'), absolute; falls back to a search of the path for the library file.
QORRti::DtString DtRtiLibPath(QORRti::DtString const& searchPath);
// The name as it is, else below the RTI_CONFIG directory; false (output unchanged) when neither exists.
bool DtLocateConfigFile(QORRti::DtFilename const& name, QORRti::DtFilename& located);
// Rewrites the name to <stem>_<process>_<pid>_<uuid>[.<ext>]; returns it.
QORRti::DtString& DtMakeFileNameUnique(QORRti::DtString& name);
// The name when absolute, else the directory (made absolute against the working directory) joined with it.
QORRti::DtFilename& DtResolveAbsoluteFileLocation(QORRti::DtString const& directory, QORRti::DtString const& name,
                                                  QORRti::DtFilename& result);
QORRti::DtFilename& DtMakeLogFilePath(QORRti::DtString const& directory, QORRti::DtString const& name, bool makeUnique,
                                      QORRti::DtFilename& result);
// File name of the running executable, "unknown" when it cannot be read.
QORRti::DtString DtGetProcessName();
// The whole file (rewound first) in a new array the caller deletes with delete[], followed by a zero byte
// that the length does not count.
bool DtReadFile(FILE* file, char** buffer, unsigned int* length);

extern "C" std::string DtQorRtiVersion();
QORRti::DtException const& DtInitialException(QORRti::DtException const& e);
unsigned int DtBitsRequiredToRepresent(unsigned long value);
void DtSetNotifyLevel(unsigned int level);
QORRti::DtOutputStream& DtRtiOutputStream(QORRti::DtNotifyLevelType level);
void DtRtiAttachNotificationPrinter(QORRti::DtNotifyLevelType level, QORRti::DtPrinter* printer);
void DtRtiDetachNotificationPrinter(QORRti::DtNotifyLevelType level, QORRti::DtPrinter* printer);

bool changeAssistantStartup(DtStewardStartupRequest request);
bool removeAssistantStartup();
void queryAssistantStartup(bool& persistent, bool& enabled);

// "<elapsed> - <absolute> - HH:MM:SS", or only the wall-clock part.
QORRti::DtString timeString(QORRti::DtClock const& clock);
QORRti::DtString timeString();

// Hands a start-up message to the parent through standard error and then ends that pipe.
void writeMessageToStdErrPipe(QORRti::DtString const& text);

// Bytes waiting on standard input (0 when unknown).
int DtKBHit();
// One character read without echo or line buffering, or EOF.
int DtGetKey();
// Collects waiting keys into line; true with the finished line at a line end.
bool DtNonBlockingPollInputLine(QORRti::DtString& line);
