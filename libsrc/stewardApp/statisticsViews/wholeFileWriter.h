#pragma once

// Files the statistics views write for the user (saved tables, window state): written into a temporary file
// beside the target and renamed over it once complete, so that a reader never sees half a file; the file keeps the
// rights a plain write would leave it (an existing file its own, a new one 0666 less the umask).

#include <QString>
#include <QTextStream>
#include <functional>

// False when the file could not be written whole; the reason goes to `why` and the target is left as it was.
bool DtWriteWholeFile(QString const& path, std::function<void(QTextStream&)> const& write, QString* why);

class QFile;
// The same for a file that its parts write as bytes (a window's state file).
bool DtWriteWholeStateFile(QString const& path, std::function<void(QFile&)> const& write, QString* why);
