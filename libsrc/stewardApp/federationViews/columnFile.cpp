#include "columnFile.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace {

constexpr std::size_t theMinLine = 6;  // with the line end

bool toInt(std::string const& field, int& value) {
  if (field.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(field.c_str(), &end, 10);
  if (errno == ERANGE || *end != '\0' || v < -1000000 || v > 1000000) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace

std::vector<DtColumnFileLine> DtParseColumnFile(std::string const& text, int numColumns) {
  std::vector<DtColumnFileLine> lines;
  std::size_t const size = text.size() < theMaxColumnFileSize ? text.size() : theMaxColumnFileSize;
  std::size_t start = 0;
  while (start < size) {
    std::size_t end = text.find('\n', start);
    bool const hasEnd = end != std::string::npos && end < size;
    if (!hasEnd) end = size;
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.size() + (hasEnd ? 1 : 0) < theMinLine) continue;
    std::istringstream fields(line);
    std::string a, b, c, extra;
    if (!(fields >> a >> b >> c)) continue;
    DtColumnFileLine entry{};
    int shown = 0;
    if (!toInt(a, entry.index) || !toInt(b, entry.width) || !toInt(c, shown)) continue;
    if (entry.index < 0 || entry.index >= numColumns || entry.width < 0) continue;
    entry.shown = shown > 0;
    lines.push_back(entry);
  }
  return lines;
}
