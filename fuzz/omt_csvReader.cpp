// The CSV reader on any file contents: every line, its column count and its fields.

#include <QOR/omtReader/attributeHistory.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  char const* base = std::getenv("TMPDIR");
  std::string path = std::string(base && *base ? base : "/tmp") + "/omt_csvReader-XXXXXX";
  int fd = mkstemp(&path[0]);
  if (fd < 0) return 0;
  if (write(fd, data, size) != static_cast<ssize_t>(size)) size = 0;
  close(fd);
  {
    QORRti::DtCSVReader reader{QORRti::DtFilename(path.c_str())};
    for (int lines = 0; lines < 100000 && reader.readLine(); ++lines) {
      int columns = reader.numColumns();
      bool ok = false;
      reader.intVar(columns - 1, &ok);
      reader.stringVar(0, -1);
      reader.stringVar(-2, -1);
      reader.setSeparator(reader.separator() == ',' ? ';' : ',');
    }
  }
  unlink(path.c_str());
  return 0;
}
