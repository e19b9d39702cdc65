#include "columnFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace {

constexpr std::size_t theMinLine = 6;  // with the line end

bool toInt(std::string const& field, int& value) {
  errno = 0;
  char* end = nullptr;
  long const v = std::strtol(field.c_str(), &end, 10);
  if (end == field.c_str() || end != field.c_str() + field.size() || errno == ERANGE || v < INT_MIN || v > INT_MAX)
    return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace

bool DtParseColumnLine(std::string const& line, int numColumns, DtColumnFileLine& entry) {
  if (line.size() < theMinLine) return false;
  std::istringstream fields(line);
  std::string a, b, c;
  int shown = 0;
  // A line that does not hold three integers gives no values: read as zeros it would hide column 0.
  if (!(fields >> a >> b >> c) || !toInt(a, entry.index) || !toInt(b, entry.width) || !toInt(c, shown)) return false;
  // A column the tree does not have has no action to check.
  if (entry.index < 0 || entry.index >= numColumns) return false;
  entry.shown = shown > 0;
  return true;
}

std::vector<DtColumnFileLine> DtParseColumnFile(std::string const& text, int numColumns) {
  std::vector<DtColumnFileLine> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    DtColumnFileLine entry{};
    if (DtParseColumnLine(text.substr(start, end - start), numColumns, entry)) lines.push_back(entry);
    start = end;
  }
  return lines;
}
