#pragma once

// Writing a settings file whole: the text goes to a temporary file beside the target, which then replaces
// it, so a failed write never leaves a truncated file. New files get mode 0644 through the umask; an existing
// file keeps its mode without write access for others. A symbolic link is followed, so the file it names is replaced.

#include <QOR/qzutil/qzString.h>

#include <cstddef>
#include <functional>
#include <string>

namespace QORRti {

bool DtWriteSettingsFile(DtString const& fileName, char const* data, std::size_t size);

// The same for a writer that writes the file itself: write fills the temporary file it is given by name
// and says whether all of it was written.
bool DtWriteSettingsFileWith(DtString const& fileName, std::function<bool(std::string const& temporary)> const& write);

}  // namespace QORRti
