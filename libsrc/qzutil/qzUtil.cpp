/*
 * Collects free helper functions over Linux system calls and the C library: memory figures, IPv4
 * address conversion, angle text, string editing, argument vectors and process details. Numeric
 * addresses are in host byte order. Several results point into static storage that a later call
 * overwrites, while DtStrdup and DtResizeString leave the caller owning memory. Failures show in
 * the return value, in some cases with a warning on DtWarn.
 */
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace QORRti {

void (*DtTheAbortFunc)() = nullptr;

void DtSetAbortFunc(void (*function)()) { DtTheAbortFunc = function; }

void (*DtGetAbortFunc())() { return DtTheAbortFunc; }

namespace {

bool readSysinfo(struct sysinfo& info, char const* function) {
  if (sysinfo(&info) == 0) return true;
  DtWarn << function << ": cannot get system info, returning 0" << std::endl;
  return false;
}

// sysinfo counts memory in blocks of mem_unit bytes, so 1000 blocks of 4096 give 4096000. A unit
// of 0 is taken as 1, which keeps the count from turning into 0.
unsigned long bytes(unsigned long pages, unsigned int unit) { return pages * (unit ? unit : 1u); }

}  // namespace

unsigned long DtTotalPhysicalMemory() {
  struct sysinfo info;
  if (!readSysinfo(info, "DtTotalPhysicalMemory")) return 0;
  return bytes(info.totalram, info.mem_unit);
}

unsigned long DtAvailablePhysicalMemory() {
  struct sysinfo info;
  if (!readSysinfo(info, "DtAvailablePhysicalMemory")) return 0;
  return bytes(info.freeram, info.mem_unit);
}

unsigned long DtPhysicalMemoryUsed() {
  struct sysinfo info;
  if (!readSysinfo(info, "DtPhysicalMemoryUsed")) return 0;
  return bytes(info.totalram - info.freeram, info.mem_unit);
}

double DtPercentageMemoryUsed() {
  struct sysinfo info;
  if (!readSysinfo(info, "DtPercentageMemoryUsed")) return 0;
  if (info.totalram == 0) return 0;
  // The unit cancels out, and the result is a fraction: 2 free of 8 total gives 0.75.
  return 1.0 - static_cast<double>(info.freeram) / static_cast<double>(info.totalram);
}

char const* DtInetAddrString(unsigned int address) {
  struct in_addr addr;
  addr.s_addr = htonl(address);
  return inet_ntoa(addr);
}

unsigned int DtStringToInetAddr(char const* host) {
  struct addrinfo hints;
  std::memset(&hints, 0, sizeof hints);
  // The answer is an IPv4 address, so ask for IPv4 results only.
  hints.ai_family = AF_INET;
  struct addrinfo* result = nullptr;
  if (host && getaddrinfo(host, nullptr, &hints, &result) == 0 && result) {
    unsigned int address = 0;
    for (struct addrinfo* ai = result; ai; ai = ai->ai_next) {
      if (ai->ai_family == AF_INET && ai->ai_addr) {
        // Back to host order, so the result can be passed straight to DtInetAddrString.
        address = ntohl(reinterpret_cast<struct sockaddr_in*>(ai->ai_addr)->sin_addr.s_addr);
        break;
      }
    }
    freeaddrinfo(result);
    return address;
  }
  if (result) freeaddrinfo(result);
  DtWarn << "DtStringToInetAddr: Could not resolve " << (host ? host : "(null)") << " returning 0" << std::endl;
  return 0;
}

unsigned int DtStringToInetAddr(DtString const& host) { return DtStringToInetAddr(host.c_str()); }

unsigned int DtHexStringToInetAddr(char const* text) {
  if (!text) return 0xFFFFFFFFu;
  unsigned int address = 0;
  // Stops at the first byte that is not a hex digit, so a short text never reads past its end.
  for (int i = 0; i < 8; ++i) {
    char c = text[i];
    unsigned int digit;
    if (c >= '0' && c <= '9')
      digit = static_cast<unsigned int>(c - '0');
    else if (c >= 'a' && c <= 'f')
      digit = static_cast<unsigned int>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      digit = static_cast<unsigned int>(c - 'A' + 10);
    else
      return 0xFFFFFFFFu;
    // Each digit shifts the earlier ones up by four bits, so "7f000001" gives 0x7F000001. Exactly
    // eight digits are needed, and text after them is ignored.
    address = (address << 4) | digit;
  }
  return address;
}

char* DtDeg2DmsString(double degrees, char* buf, int precision) {
  if (!buf) return buf;
  if (precision < 0) precision = 0;
  // Tested before the cast below, because converting a double that int cannot hold is undefined.
  if (!std::isfinite(degrees) || std::fabs(degrees) >= static_cast<double>(std::numeric_limits<int>::max())) {
    // No whole-degree count fits; show the value itself rather than a wrong angle.
    std::sprintf(buf, "%g", degrees);
    return buf;
  }
  int d = static_cast<int>(degrees);
  // fabs keeps minutes and seconds non-negative. For -12.515625, d is -12, bigM 30.9375, m 30 and
  // s 56.25, which prints as "-12:30:56.25" at precision 2.
  double bigM = std::fabs(60.0 * (degrees - d));
  int m = static_cast<int>(bigM);
  double s = 60.0 * (bigM - m);
  // Two digits, the point and the decimals; with precision 0 no point is printed, so two are
  // enough.
  int width = precision ? precision + 3 : 2;
  std::sprintf(buf, "%d:%2.2d:%0*.*lf", d, m, width, precision, s);
  return buf;
}

char* DtDeg2DmsString(double degrees) {
  // Shared by all calls, so a result lasts only until the next one.
  static char theBuffer[26];
  char text[64];
  DtDeg2DmsString(degrees, text, 1);
  // Kept to the buffer's size; only absurd angles come near it.
  std::size_t n = std::strlen(text);
  if (n >= sizeof theBuffer) n = sizeof theBuffer - 1;
  std::memcpy(theBuffer, text, n);
  theBuffer[n] = '\0';
  return theBuffer;
}

int DtIsInList(int const* list, int value) {
  if (!list) return -1;
  // The list ends at its first 0, so 7 in {5, 7, 0} gives 1, and looking for 0 itself gives -1.
  for (int i = 0; list[i] != 0; ++i)
    if (list[i] == value) return i;
  return -1;
}

char* DtStrdup(char const* text) {
  if (!text) return nullptr;
  std::size_t n = std::strlen(text) + 1;
  // Allocated with new[], so the owner must release it with delete[], as theArgWords does.
  char* copy = new char[n];
  std::memcpy(copy, text, n);
  return copy;
}

char* DtToLower(char* text) {
  if (!text) return text;
  for (char* p = text; *p; ++p)
    if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
  return text;
}

char* DtToUpper(char* text) {
  if (!text) return text;
  for (char* p = text; *p; ++p)
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
  return text;
}

// The buffer must be null or come from malloc, since it is passed to realloc and free. length
// leaves out the terminator, and the size is rounded up to a multiple of 4: length 5 needs 6 bytes
// and gets 8. Returns 0 on success and -1 on failure.
int DtResizeString(char*& buf, int& capacity, int length) {
  if (!buf) capacity = 0;
  if (length < 0 || length == std::numeric_limits<int>::max()) return -1;
  int needed = length + 1;
  if (needed % 4) {
    if (needed > std::numeric_limits<int>::max() - 3) return -1;
    needed += 4 - needed % 4;
  }
  if (capacity >= needed) return 0;
  void* grown =
      buf ? std::realloc(buf, static_cast<std::size_t>(needed)) : std::malloc(static_cast<std::size_t>(needed));
  if (!grown) {
    // As the contract says, the buffer is lost; release it rather than leak it.
    std::free(buf);
    buf = nullptr;
    capacity = 0;
    return -1;
  }
  buf = static_cast<char*>(grown);
  int from = capacity < 0 ? 0 : capacity;
  // Clears only the added bytes: growing from 8 to 12 zeroes bytes 8 to 11 and keeps the text
  // before them.
  std::memset(buf + from, 0, static_cast<std::size_t>(needed - from));
  capacity = needed;
  return 0;
}

namespace {

constexpr int theMaxArgs = 100;
char theMainName[] = "main";
char* theArgv[theMaxArgs];
// The words of the previous call, released when the next call replaces them.
std::unique_ptr<char[]> theArgWords[theMaxArgs];

// Words separated by runs of spaces, at most theMaxArgs - 1 of them.
std::vector<std::string> splitWords(char const* line) {
  std::vector<std::string> words;
  if (!line) return words;
  char const* p = line;
  // Stopping at 99 words leaves slot 0 for the program name; further words are dropped.
  while (*p && static_cast<int>(words.size()) < theMaxArgs - 1) {
    while (*p == ' ') ++p;
    if (!*p) break;
    char const* start = p;
    while (*p && *p != ' ') ++p;
    words.emplace_back(start, p);
  }
  return words;
}

}  // namespace

char** DtArgv(char const* line, int* count) {
  // Splitting ourselves (rather than strtok) keeps the caller's text and other strtok users untouched.
  std::vector<std::string> words = splitWords(line);
  // The words are already copied, so line may point into the previous result. Clearing every slot
  // keeps a shorter line from leaving pointers to released words behind; the strings of the
  // earlier call end here.
  for (int i = 0; i < theMaxArgs; ++i) {
    theArgWords[i].reset();
    theArgv[i] = nullptr;
  }
  theArgv[0] = theMainName;
  for (std::size_t i = 0; i < words.size(); ++i) {
    theArgWords[i + 1].reset(DtStrdup(words[i].c_str()));
    theArgv[i + 1] = theArgWords[i + 1].get();
  }
  if (count) *count = static_cast<int>(words.size()) + 1;
  return theArgv;
}

// Uses the same split as DtArgv, so both agree on the count; a null or blank line gives 1.
int DtArgc(char const* line) { return static_cast<int>(splitWords(line).size()) + 1; }

// The platform this process runs on, as uname names it ("Linux 6.1.0 x86_64"), read once: issue 55 asked that
// RTIversion() name the platform it runs on, which a fixed name is wrong for on every other host.
char const* DtOperatingSystem() {
  static std::string const theText = [] {
    struct utsname names {};
    if (::uname(&names) != 0) return std::string("Linux");
    return std::string(names.sysname) + " " + names.release + " " + names.machine;
  }();
  return theText.c_str();
}

// Clang is tested first because it defines __GNUC__ as well.
char const* DtCompiler() {
#if defined(__clang__)
  return "clang " __clang_version__;
#elif defined(__GNUC__)
  return "GCC " __VERSION__;
#else
  return "unknown C++ compiler";
#endif
}

int DtGetPid() { return static_cast<int>(getpid()); }

int DtGetPPid() { return static_cast<int>(getppid()); }

void printHexToStream(std::ostream& out, int lineLength, void const* bytes, int count) {
  if (!bytes || count <= 0) return;
  // Also keeps the remainder below from dividing by zero.
  if (lineLength < 1) lineLength = 1;
  auto const* p = static_cast<unsigned char const*>(bytes);
  char text[4];
  for (int i = 0; i < count; ++i) {
    std::snprintf(text, sizeof text, " %02x", p[i]);
    out << text;
    // Five bytes at two per line give lines of 2, 2 and 1; the single test ends a full last line
    // only once.
    if ((i + 1) % lineLength == 0 || i + 1 == count) out << std::endl;
  }
}

}  // namespace QORRti
