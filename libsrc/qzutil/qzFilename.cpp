#include <QOR/qzutil/qzFilename.h>
#include <dirent.h>
#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace QORRti {

namespace {

std::string text(DtString const& s) { return std::string(s.c_str()); }

}  // namespace

char const DtFilename::theSeparator = '/';

DtFilename::DtFilename() : DtString() {}

DtFilename::DtFilename(char const* name) : DtString(name) { replaceSlashes(); }

DtFilename::DtFilename(DtString const& name) : DtString(name) { replaceSlashes(); }

DtFilename::DtFilename(DtFilename const& other) : DtString(other) { replaceSlashes(); }

DtFilename::~DtFilename() = default;

DtFilename& DtFilename::operator=(DtFilename const& other) {
  DtString::operator=(static_cast<DtString const&>(other));
  replaceSlashes();
  return *this;
}

DtFilename& DtFilename::operator=(DtString const& other) {
  DtString::operator=(other);
  replaceSlashes();
  return *this;
}

DtFilename& DtFilename::operator=(char const* value) {
  DtString::operator=(value);
  replaceSlashes();
  return *this;
}

void DtFilename::replaceSlashes() {
  int n = length();
  for (int i = 0; i < n; ++i) {
    if ((*this)[i] == '\\') (*this)[i] = separator();
  }
}

char DtFilename::separator() { return theSeparator; }

bool DtFilename::absolute() const { return !isEmpty() && (*this)[0] == separator(); }

bool DtFilename::relative() const { return !absolute(); }

DtFilename& DtFilename::append(DtFilename const& tail) {
  if (tail.absolute()) {
    *this = tail;
    return *this;
  }
  std::string result = text(*this);
  if (!result.empty() && result.back() != separator()) result += separator();
  result += text(tail);
  *this = result.c_str();
  return *this;
}

DtFilename& DtFilename::prepend(DtFilename const& dir) {
  if (absolute()) return *this;
  DtFilename result(dir);
  result.append(*this);
  *this = result;
  return *this;
}

DtFilename& DtFilename::stripPath() {
  std::string s = text(*this);
  std::string::size_type slash = s.rfind(separator());
  if (slash == std::string::npos) return *this;
  *this = s.substr(slash + 1).c_str();
  return *this;
}

DtFilename& DtFilename::stripFilename() {
  std::string s = text(*this);
  std::string::size_type last = text(stripPath(*this)).size();
  *this = s.substr(0, s.size() - last).c_str();
  return *this;
}

DtFilename& DtFilename::stripExtension() {
  DtFilename dir = stripFilename(*this);
  stripPath();
  std::string s = text(*this);
  std::string::size_type dot = s.rfind('.');
  if (dot != std::string::npos) *this = s.substr(0, dot).c_str();
  prepend(dir);
  return *this;
}

DtString DtFilename::extension() const {
  std::string s = text(stripPath(*this));
  std::string::size_type dot = s.rfind('.');
  if (dot == std::string::npos) return DtString("");
  return DtString(s.substr(dot + 1).c_str());
}

DtFilename& DtFilename::setExtension(DtString const& ext) {
  stripExtension();
  std::string s = text(*this);
  if (ext.isEmpty() || ext[0] != '.') s += '.';
  s += text(ext);
  *this = s.c_str();
  return *this;
}

bool DtFilename::exists() const { return access(c_str(), F_OK) == 0; }

bool DtFilename::isReadable() const { return exists() && access(c_str(), R_OK) == 0; }

bool DtFilename::isWritable() const { return exists() && access(c_str(), W_OK) == 0; }

std::int64_t DtFilename::fileLength() const {
  if (!exists()) return 0;
  struct stat info;
  if (stat(c_str(), &info) != 0) return 0;
  return static_cast<std::int64_t>(info.st_size);
}

bool DtFilename::searchAlternatePath(char const* dir) {
  if (exists()) return true;
  if (dir == nullptr) return false;
  DtFilename candidate(*this);
  candidate.prepend(DtFilename(dir));
  if (!candidate.exists()) return false;
  *this = candidate;
  return true;
}

DtFilename DtFilename::stripPath(DtFilename const& name) {
  DtFilename copy(name);
  copy.stripPath();
  return copy;
}

DtFilename DtFilename::stripFilename(DtFilename const& name) {
  DtFilename copy(name);
  copy.stripFilename();
  return copy;
}

DtFilename DtFilename::stripExtension(DtFilename const& name) {
  DtFilename copy(name);
  copy.stripExtension();
  return copy;
}

DtFilename DtFilename::combine(DtFilename const& dir, DtFilename const& name) {
  if (name.absolute() || dir.isEmpty()) return name;
  std::string s = text(dir);
  s += separator();
  s += text(name);
  return DtFilename(s.c_str());
}

DtString DtFilename::absolutePath(DtString const& name, DtString& out) {
  out = "";
  if (DtFilename(name).exists()) {
    char buffer[PATH_MAX];
    if (realpath(name.c_str(), buffer) != nullptr) out = buffer;
  }
  return out;
}

DtFilename const& DtFilename::nullFilename() {
  static DtFilename const theNullFilename("");
  return theNullFilename;
}

FILE* DtFileOpen(char const* path, char const* mode) {
  // fopen and fclose crash on a null argument; a null stream is the failure result here.
  if (path == nullptr || mode == nullptr) return nullptr;
  return std::fopen(path, mode);
}

int DtFileClose(FILE* file) {
  if (file == nullptr) return EOF;
  return std::fclose(file);
}

bool DtMakeDirectory(DtFilename const& path) {
  // Work on a copy so the caller's object is never touched.
  std::string s = text(path);
  bool created = false;
  for (std::string::size_type i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == '/' || s[i] == '\\') {
      std::string prefix = s.substr(0, i);
      if (!prefix.empty() && mkdir(prefix.c_str(), 0750) == 0) created = true;
    }
  }
  return created;
}

bool DtDeleteDirectory(DtFilename const& dir) {
  DIR* handle = opendir(dir.c_str());
  if (handle != nullptr) {
    std::vector<std::string> names;
    while (dirent* entry = readdir(handle)) names.emplace_back(entry->d_name);
    closedir(handle);
    for (std::string const& name : names) {
      // Plain removal only: subdirectories (and "." / "..") stay and keep the directory alive.
      std::string full = text(dir) + "/" + name;
      unlink(full.c_str());
    }
  }
  return rmdir(dir.c_str()) == 0;
}

DtFilename DtGetUserHomeDirectory() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry;
  passwd* result = nullptr;
  while (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == ERANGE && buffer.size() < (1u << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  if (result == nullptr || result->pw_dir == nullptr) return DtFilename();
  return DtFilename(result->pw_dir);
}

DtFilename DtGetQorUserConfigurationDirectory() {
  std::string s = text(DtGetUserHomeDirectory());
  s += "/.qor";
  return DtFilename(s.c_str());
}

DtFilename DtGetTempDirectory() { return DtFilename("/tmp/"); }

std::vector<DtFilename> DtGetFileListFromDirectory(DtString directory, DtString) {
  std::vector<DtFilename> names;
  DIR* handle = opendir(directory.c_str());
  if (handle == nullptr) return names;
  while (dirent* entry = readdir(handle)) names.emplace_back(entry->d_name);
  closedir(handle);
  return names;
}

DtString DtGetCwd() {
  char buffer[4096];
  if (getcwd(buffer, sizeof buffer) == nullptr) return DtString("");
  return DtString(buffer);
}

}  // namespace QORRti
