#pragma once

#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzString.h>

#include <vector>

// How far a started program is detached from the caller.
enum DtProcessInteractivity_enum__rti__ {
  // New session, job-control signals ignored, inherited descriptors closed, forked twice.
  DtDaemonProcess__rti__ = 0,
  DtDetachedProcess__rti__ = 1,
  // The plain child; the caller does not wait.
  DtAttachedProcess__rti__ = 2,
  // Ignores SIGHUP and SIGINT and runs in a process group of its own.
  DtBackgroundProcess__rti__ = 3
};

// Starts the program (full path) in the working directory; with both descriptors non-zero the child's
// standard error becomes childFd and the parent keeps parentFd. False only when the first fork fails.
bool DtCreateProcess__rti__(QORRti::DtFilename const& program, QORRti::DtFilename const& workingDirectory,
                            std::vector<QORRti::DtString> const& arguments, int childFd, int parentFd,
                            DtProcessInteractivity_enum__rti__ mode, int unused = 0);

// Appends the option and, when the value is not empty, the value (in double quotes when quote is set).
void addArgument(std::vector<QORRti::DtString>& arguments, QORRti::DtString option, QORRti::DtString value, bool quote);
