#pragma once

// The executive's FOM module files. The table itself is the file distributor's (DtFileDistributor); here are the
// executive's records of it, shared by the distributor thread and the federation execution, and how the
// executive finds a module's file on its own disk.

#include <QOR/qzutil/qzString.h>

#include <memory>
#include <vector>

#include "fileDistributor.h"

// Module files travel in blocks of at most this many bytes, every block but the last one full.
constexpr unsigned int DtFomModuleBlockSize = DtFileDistributor::theBlockSize;

// A module file's record, shared: the federation execution keeps records that the distributor thread handed
// over, and reads them while the thread goes on.
using DtExecFileRecord = std::shared_ptr<DtFileInformation>;

// The key of a module name from outside: its last path component. Empty for a name that names no file ("", ".",
// ".."): such a name never reaches the file system.
QORRti::DtString DtExecModuleKey(QORRti::DtString const& name);

// The contents of a module file of the local disk (by its key); the standard MIM, when no file of it is there, is
// the one the library carries. False when there is none or it cannot be read.
bool DtReadLocalModule(QORRti::DtString const& key, std::vector<char>& contents);

// A complete record of a file's contents in the given number of blocks, with no open file.
DtExecFileRecord DtMakeExecFileRecord(QORRti::DtString const& name, std::vector<char> const& contents,
                                      unsigned int blocks);
