#pragma once

// The state file of a statistics window: the dock layout (base64, since the bytes may hold newlines) on a line of
// its own, the window's size on the next, then the sections its tables write.

#include <QOR/qzutil/qzFilename.h>

#include <functional>
#include <string>

class QFile;
class QMainWindow;

// A missing or unreadable file leaves the window as it is; a layout that cannot be restored is warned of and the
// rest still read.
void DtLoadWindowState(QMainWindow& window, std::string const& path, std::function<void(QFile&)> const& sections);
// Written whole through a temporary file and a rename, the directory made first; a file that cannot be written
// leaves the one there as it was.
void DtSaveWindowState(QMainWindow& window, QORRti::DtFilename const& directory, std::string const& path,
                       std::function<void(QFile&)> const& sections);
