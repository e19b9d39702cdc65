#pragma once

// Writing a settings file whole: the text goes to a temporary file beside the target, which then replaces
// it, so a failed write (a full disk, an interrupted program) never leaves a truncated file and loses the
// settings it held. New files get mode 0666 through the umask, as any file the program creates; an existing
// file keeps its mode. A symbolic link is followed, so the file it names is replaced; a device or pipe is written
// into.

#include <QOR/qzutil/qzString.h>

#include <cstddef>

namespace QORRti {

bool DtWriteSettingsFile(DtString const& fileName, char const* data, std::size_t size);

}  // namespace QORRti
