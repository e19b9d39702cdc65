#pragma once

// Writing a settings file whole: the text goes to a temporary file beside the target, which then replaces
// it, so a failed write never leaves a truncated file. New files get mode 0644 through the umask; an existing
// file keeps its mode without write access for others. A symbolic link is followed, so the file it names is replaced.

#include <QOR/qzutil/qzString.h>

#include <cstddef>

namespace QORRti {

bool DtWriteSettingsFile(DtString const& fileName, char const* data, std::size_t size);

}  // namespace QORRti
