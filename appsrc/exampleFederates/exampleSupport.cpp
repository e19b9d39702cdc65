/*
 * Turns a federate's command line into settings, carries the federate through a federation's life
 * and converts its values to and from HLA encodings. readCommandLine fills the caller's variables
 * through the pointers held in the options, then completes the file paths. runJoined takes those
 * settings, connects, creates or joins the federation, hands the ambassador to the caller's work
 * and leaves again whatever the work did. Inside that work, evokeUntil lets callbacks run while
 * waiting, and the decoders report malformed data by returning false instead of throwing.
 */
#include "exampleSupport.h"

#include <RTI/RTIambassadorFactory.h>
#include <RTI/encoding/BasicDataElements.h>
#include <RTI/encoding/EncodingExceptions.h>
#include <RTI/encoding/HLAfixedRecord.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <sstream>
#include <utility>

namespace example {

namespace {

// Returns a pointer into the caller's vector, or null for an unknown name. Names are compared
// whole, without their leading dashes, so abbreviations are not accepted.
Option const* findOption(std::vector<Option> const& options, std::string const& name) {
  for (Option const& option : options)
    if (option.name == name) return &option;
  return nullptr;
}

// Writes through the pointer that belongs to the option's kind, and only after the value has
// passed its checks: a refused value leaves the target as it was and puts the reason in error.
bool setValue(Option const& option, std::string const& value, std::string& error) {
  switch (option.kind) {
    case Option::Kind::Text:
      if (value.empty()) {
        error = "--" + option.name + " needs a value";
        return false;
      }
      *option.text = value;
      return true;
    case Option::Kind::Count: {
      char* end = nullptr;
      // strtol reports overflow through errno but does not clear it on success, so a value left by
      // an earlier call would make a good number look bad.
      errno = 0;
      // An empty value or a leading minus skips the conversion and is refused as -1. Otherwise end
      // must have reached the terminator: "12x" stops at the x and is refused, while "12" passes.
      long const n = value.empty() || value[0] == '-' ? -1 : std::strtol(value.c_str(), &end, 10);
      if (n < 0 || errno != 0 || end == nullptr || *end != '\0' || n > 100000000) {
        error = "--" + option.name + " takes a whole number from 0 to 100000000, not '" + value + "'";
        return false;
      }
      *option.count = n;
      return true;
    }
    case Option::Kind::Seconds: {
      char* end = nullptr;
      errno = 0;
      double const s = value.empty() ? -1.0 : std::strtod(value.c_str(), &end);
      // The range is written as a negated conjunction so that "nan", which strtod accepts, is
      // refused too: every comparison with it is false.
      if (errno != 0 || end == nullptr || *end != '\0' || !(s > 0.0 && s <= 3600.0)) {
        error = "--" + option.name + " takes a number of seconds above 0 and at most 3600, not '" + value + "'";
        return false;
      }
      *option.seconds = s;
      return true;
    }
  }
  return false;
}

// Asks Linux for the running executable's path, so the files beside the program are found from any
// working directory. Falls back to "." when the link cannot be read.
std::string programDirectory() {
  char path[4096];
  ssize_t const n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  // readlink does not terminate what it writes, so the string is built from the returned length.
  std::string whole(path, static_cast<size_t>(n));
  size_t const slash = whole.rfind('/');
  return slash == std::string::npos ? "." : whole.substr(0, slash);
}

bool readable(std::string const& path) { return ::access(path.c_str(), R_OK) == 0; }

// A value of a type of one fixed size, which the data must have exactly.
template <class Element, class Value>
bool decodeFixedSize(rti1516e::VariableLengthData const& data, Value& value) {
  try {
    Element element;
    // The length is compared before decoding, so an HLAinteger32BE takes exactly 4 bytes and an
    // HLAfloat64BE exactly 8. The caller's value is written only once decoding has succeeded.
    if (data.size() != element.getEncodedLength()) return false;
    element.decode(data);
    value = element.get();
    return true;
  } catch (rti1516e::EncoderException const&) {
    return false;
  }
}

}  // namespace

// Accepts "--name value" and "--name=value". Targets are written as each option is met, so a
// repeated option keeps its last value, and the options before a faulty one have already taken
// effect when Error is returned.
ParseResult parseOptions(int argc, char const* const* argv, std::vector<Option> const& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") return ParseResult::Help;
    if (argument.compare(0, 2, "--") != 0) {
      error = "unexpected argument '" + argument + "'";
      return ParseResult::Error;
    }
    argument = argument.substr(2);
    std::string value;
    bool hasValue = false;
    // Splitting at the first equals sign lets a value contain others: "--fom=a=b" gives the name
    // fom and the value a=b. "--fom=" counts as having an empty value, which setValue refuses, and
    // does not take the next argument.
    size_t const equals = argument.find('=');
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
      argument = argument.substr(0, equals);
      hasValue = true;
    }
    Option const* option = findOption(options, argument);
    if (option == nullptr) {
      error = "unknown option --" + argument;
      return ParseResult::Error;
    }
    if (!hasValue) {
      if (i + 1 >= argc) {
        error = "--" + argument + " needs a value";
        return ParseResult::Error;
      }
      // The next argument is taken as the value whatever it looks like, even when it starts with
      // dashes; the increment keeps the loop from reading it again as an option.
      value = argv[++i];
    }
    if (!setValue(*option, value, error)) return ParseResult::Error;
  }
  return ParseResult::Run;
}

std::string usage(std::string const& program, std::vector<Option> const& options) {
  std::ostringstream text;
  text << "usage: " << program << " [options]\n";
  for (Option const& option : options) {
    std::string const value = option.kind == Option::Kind::Text    ? "TEXT"
                              : option.kind == Option::Kind::Count ? "N"
                                                                   : "S";
    std::string left = "  --" + option.name + " " + value;
    // Short entries are padded to 22 columns so the help texts line up; a longer one is left whole
    // and merely pushes its help to the right.
    if (left.size() < 22) left.resize(22, ' ');
    text << left << " " << option.help << "\n";
  }
  return text.str();
}

// The option keeps the address of target, not a copy, so the variable must outlive every parse
// that uses the option. The same holds for the two makers below, each of which sets just the
// pointer that setValue reads for its kind.
Option textOption(std::string name, std::string help, std::string& target) {
  Option option{std::move(name), Option::Kind::Text, std::move(help)};
  option.text = &target;
  return option;
}

Option countOption(std::string name, std::string help, long& target) {
  Option option{std::move(name), Option::Kind::Count, std::move(help)};
  option.count = &target;
  return option;
}

Option secondsOption(std::string name, std::string help, double& target) {
  Option option{std::move(name), Option::Kind::Seconds, std::move(help)};
  option.seconds = &target;
  return option;
}

// The defaults shown in the help are read from settings now, so a program must set its own
// defaults before this call. The options then point into settings, which must stay in place until
// parsing is over.
void addCommonOptions(std::vector<Option>& options, CommonSettings& settings) {
  char seconds[64];
  // The %g format prints 20.0 as "20", where std::to_string would give "20.000000".
  std::snprintf(seconds, sizeof seconds, "%g", settings.timeout);
  options.push_back(
      textOption("federation", "federation execution name (default " + settings.federation + ")", settings.federation));
  options.push_back(
      textOption("fom", "FOM module (default " + settings.fomFile + " beside the program)", settings.fom));
  options.push_back(textOption("rid", "RID file (default " + settings.ridFile + " beside the program)", settings.rid));
  options.push_back(secondsOption(
      "timeout", std::string("longest wait for the other federate (default ") + seconds + ")", settings.timeout));
}

// Fills only what the command line left empty. The FOM path is set without looking for the file,
// but the RID path stays empty when the default file cannot be read, and joinFederation then names
// no RID file to the RTI.
void completeDefaults(CommonSettings& settings) {
  std::string const here = programDirectory();
  if (settings.fom.empty()) settings.fom = here + "/" + settings.fomFile;
  if (settings.rid.empty() && readable(here + "/" + settings.ridFile)) settings.rid = here + "/" + settings.ridFile;
}

// Decodes UTF-8, putting one whole code point in each wchar_t, as its width on Linux allows.
// Malformed input never fails: it yields question marks.
std::wstring widen(std::string const& text) {
  std::wstring wide;
  for (size_t i = 0; i < text.size();) {
    unsigned char const c = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte tell how many continuation bytes follow, from 0 to 3; -1
    // marks a byte that cannot start a character.
    int const extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // This also catches a character cut off by the end of the text, so the loop below never reads
    // past it.
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
      wide += L'?';
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte. For C3 A9, extra is 1 and the mask 0x1F,
    // leaving 3; the loop then makes (3 << 6) | 0x29, which is 0xE9.
    unsigned long code = extra == 0 ? c : c & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char const next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) valid = false;
      code = (code << 6) | (next & 0x3F);
    }
    wide += valid ? static_cast<wchar_t>(code) : L'?';
    // After a bad sequence only the lead byte is skipped, so a good character behind it survives:
    // C3 41 becomes "?A".
    i += valid ? static_cast<size_t>(extra) + 1 : 1;
  }
  return wide;
}

// The reverse of widen, choosing 1 to 4 bytes by the size of the code point: 0x20AC falls in the
// three-byte range and becomes E2 82 AC. Values beyond Unicode's range become a question mark.
std::string narrow(std::wstring const& text) {
  std::string out;
  for (wchar_t w : text) {
    unsigned long const c = static_cast<unsigned long>(w);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += '?';
    }
  }
  return out;
}

// Step 4 gives x 6 and y -1, and a speed of 12 below. The factors are exact in binary, so a
// receiver that recomputes a step gets the very number that was sent as a 64-bit float.
Position positionAtStep(int step) { return Position{1.5 * step, -0.25 * step}; }
double speedAtStep(int step) { return 10.0 + 0.5 * step; }
std::wstring alertText(int number) { return L"alert " + std::to_wstring(number); }

rti1516e::VariableLengthData encodeText(std::wstring const& text) { return rti1516e::HLAunicodeString(text).encode(); }
rti1516e::VariableLengthData encodeInteger(int value) { return rti1516e::HLAinteger32BE(value).encode(); }
rti1516e::VariableLengthData encodeFloat(double value) { return rti1516e::HLAfloat64BE(value).encode(); }

// The record is x then y, 16 bytes in all; decodePosition reads the fields by index and depends on
// this order.
rti1516e::VariableLengthData encodePosition(Position const& position) {
  rti1516e::HLAfixedRecord record;
  record.appendElement(rti1516e::HLAfloat64BE(position.x));
  record.appendElement(rti1516e::HLAfloat64BE(position.y));
  return record.encode();
}

// The tag is the bare characters, with neither a length nor a terminator; decodeTag relies on the
// size the data carries.
rti1516e::VariableLengthData encodeTag(std::string const& tag) {
  return rti1516e::VariableLengthData(tag.data(), tag.size());
}

// A decoder must take the whole value: bytes left over mean the value is not of the type.
bool decodeText(rti1516e::VariableLengthData const& data, std::wstring& text) {
  try {
    rti1516e::HLAunicodeString element;
    element.decode(data);
    // Two characters encode as a 4-byte count and two 2-byte units, 8 bytes, so data of 9 bytes is
    // refused here. The caller's text is still untouched at that point.
    if (element.getEncodedLength() != data.size()) return false;
    text = element.get();
    return true;
  } catch (rti1516e::EncoderException const&) {
    return false;
  }
}

bool decodeInteger(rti1516e::VariableLengthData const& data, int& value) {
  return decodeFixedSize<rti1516e::HLAinteger32BE>(data, value);
}

bool decodeFloat(rti1516e::VariableLengthData const& data, double& value) {
  return decodeFixedSize<rti1516e::HLAfloat64BE>(data, value);
}

bool decodePosition(rti1516e::VariableLengthData const& data, Position& position) {
  try {
    rti1516e::HLAfixedRecord record;
    record.appendElement(rti1516e::HLAfloat64BE());
    record.appendElement(rti1516e::HLAfloat64BE());
    if (data.size() != record.getEncodedLength()) return false;
    record.decode(data);
    // The casts hold because both elements were appended above as HLAfloat64BE.
    position.x = static_cast<rti1516e::HLAfloat64BE const&>(record.get(0)).get();
    position.y = static_cast<rti1516e::HLAfloat64BE const&>(record.get(1)).get();
    return true;
  } catch (rti1516e::EncoderException const&) {
    return false;
  }
}

// Makes any tag printable on one line: a byte outside printable ASCII becomes a dot, so a newline
// cannot break the output and a two-byte UTF-8 character shows as two dots.
std::string decodeTag(rti1516e::VariableLengthData const& tag) {
  std::string text(static_cast<char const*>(tag.data()), tag.size());
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) c = '.';
  return text;
}

// Formats as printf does, so the arguments must match the format. A message longer than 2047
// characters is cut.
void say(char const* role, char const* format, ...) {
  char line[2048];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  std::printf("%s: %s\n", role, line);
  // Flushed at once so that the line appears in time even when the output goes to a pipe or file,
  // which is otherwise buffered in blocks.
  std::fflush(stdout);
}

// Returns -1 when the program should go on, and otherwise the exit code to end with: 0 after help,
// 2 after a usage error. The options must have been built on this same settings object.
int readCommandLine(int argc, char const* const* argv, char const* program, std::vector<Option> const& options,
                    CommonSettings& settings, std::function<std::string()> const& check) {
  std::string error;
  ParseResult const parsed = parseOptions(argc, argv, options, error);
  if (parsed == ParseResult::Help) {
    std::fputs(usage(program, options).c_str(), stdout);
    return 0;
  }
  // The check returns an empty string for no objection and may itself be left empty. It runs
  // before completeDefaults, so it sees the FOM and RID paths empty when the user gave none.
  if (parsed == ParseResult::Run && check) error = check();
  if (!error.empty()) {
    std::fprintf(stderr, "%s: %s\n%s", program, error.c_str(), usage(program, options).c_str());
    return 2;
  }
  completeDefaults(settings);
  return -1;
}

namespace {

int const theConnectAttempts = 20;  // 0.25 s apart

// Returns an ambassador that is connected and joined, or throws.
std::unique_ptr<rti1516e::RTIambassador> joinFederation(rti1516e::FederateAmbassador& ambassador,
                                                        CommonSettings const& settings,
                                                        std::wstring const& federateName,
                                                        std::wstring const& federateType, char const* role) {
  std::unique_ptr<rti1516e::RTIambassador> rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  // The RTI's own way of naming a RID file in the local settings; without one it looks for its default.
  std::wstring const localSettings = settings.rid.empty() ? std::wstring() : L"RTI_RID_FILE " + widen(settings.rid);
  // A dorazad started just before may take a while on a busy machine: the federate tries for as long as it
  // waits for anything else, and at least the attempts below.
  auto const giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(settings.timeout);
  for (int attempt = 1;; ++attempt) {
    try {
      // With HLA_EVOKED, callbacks arrive only while the federate evokes them, which is why
      // waiting has to go through evokeUntil.
      rti->connect(ambassador, rti1516e::HLA_EVOKED, localSettings);
      break;
    } catch (rti1516e::ConnectionFailed const& e) {
      // Both limits must be used up before giving up: a timeout of 2 s still gets all 20 attempts,
      // and one of 20 s gets more. Other exceptions are not retried.
      if (attempt >= theConnectAttempts && std::chrono::steady_clock::now() >= giveUp) throw;
      // The reason's first line: the rest is the RTI's advice, which the console has shown already.
      std::string const reason = narrow(e.what());
      if (attempt == 1)
        say(role, "could not connect yet (%s); trying again", reason.substr(0, reason.find('\n')).c_str());
      ::usleep(250000);
    }
  }
  std::wstring const federation = widen(settings.federation);
  try {
    // Whichever federate comes first creates the federation, so finding it there already is a
    // normal outcome and this one goes on to join. Any other failure reaches the outer handler.
    try {
      rti->createFederationExecution(federation, widen(settings.fom));
      say(role, "created federation %s", settings.federation.c_str());
    } catch (rti1516e::FederationExecutionAlreadyExists const&) {
      say(role, "federation %s exists already", settings.federation.c_str());
    }
    rti1516e::FederateHandle const handle = rti->joinFederationExecution(federateName, federateType, federation);
    say(role, "joined %s as %s (federate %s)", settings.federation.c_str(), narrow(federateName).c_str(),
        narrow(handle.toString()).c_str());
  } catch (...) {
    // The caller never receives this ambassador, so leaveFederation will not run for it and the
    // connection is closed here. A failure to disconnect is dropped so that the original exception
    // is the one reported.
    try {
      rti->disconnect();
    } catch (rti1516e::Exception const&) {
    }
    throw;
  }
  return rti;
}

// Reports failures and returns false on any of them; never throws.
bool leaveFederation(rti1516e::RTIambassador& rti, CommonSettings const& settings, char const* role) {
  // The order is fixed by the RTI: a federation cannot be destroyed while it has members, nor a
  // joined federate disconnect. A step that fails is noted, and the later ones are still tried.
  bool ok = true;
  try {
    rti.resignFederationExecution(settings.resignAction);
    say(role, "resigned");
  } catch (rti1516e::FederateNotExecutionMember const&) {
  } catch (rti1516e::Exception const& e) {
    say(role, "resign failed: %s", narrow(e.what()).c_str());
    ok = false;
  }
  // Other members may still be resigning, so destruction is retried every 0.1 s for destroyWait
  // seconds; with 0 it is tried once.
  auto const giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(settings.destroyWait);
  for (bool trying = true; trying;) {
    trying = false;
    try {
      rti.destroyFederationExecution(widen(settings.federation));
      say(role, "destroyed federation %s", settings.federation.c_str());
    } catch (rti1516e::FederatesCurrentlyJoined const&) {
      if (std::chrono::steady_clock::now() < giveUp) {
        trying = true;
        ::usleep(100000);
      } else {
        // Leaving the federation to its remaining members is no failure, and neither is finding it
        // already destroyed: ok is unchanged in both cases.
        say(role, "federation %s still has members; left it to them", settings.federation.c_str());
      }
    } catch (rti1516e::FederationExecutionDoesNotExist const&) {
    } catch (rti1516e::Exception const& e) {
      say(role, "destroy failed: %s", narrow(e.what()).c_str());
      ok = false;
    }
  }
  try {
    rti.disconnect();
  } catch (rti1516e::Exception const& e) {
    say(role, "disconnect failed: %s", narrow(e.what()).c_str());
    ok = false;
  }
  return ok;
}

void sayFailure(char const* role, std::exception_ptr const& failure) {
  try {
    // Rethrowing recovers the exception's type, so one function can serve a catch-all handler. The
    // RTI's exceptions carry wide text and need a handler of their own.
    std::rethrow_exception(failure);
  } catch (rti1516e::Exception const& e) {
    say(role, "failed: %s", narrow(e.what()).c_str());
  } catch (std::exception const& e) {
    say(role, "failed: %s", e.what());
  } catch (...) {
    say(role, "failed");
  }
}

}  // namespace

// Returns the process exit code: 0 only if joining, the work and leaving all succeeded.
int runJoined(rti1516e::FederateAmbassador& ambassador, CommonSettings const& settings,
              std::wstring const& federateName, std::wstring const& federateType, char const* role,
              std::function<bool(rti1516e::RTIambassador&)> const& work) {
  std::unique_ptr<rti1516e::RTIambassador> rti;
  bool ok = false;
  try {
    rti = joinFederation(ambassador, settings, federateName, federateType, role);
    ok = work(*rti);
  } catch (...) {
    // Exceptions from the work stop here, so the federate still resigns and disconnects below
    // instead of staying behind as a member.
    sayFailure(role, std::current_exception());
    ok = false;
  }
  // rti is null when joining failed, and there is then nothing to leave.
  if (rti && !leaveFederation(*rti, settings, role)) ok = false;
  say(role, "%s", ok ? "done" : "FAILED");
  return ok ? 0 : 1;
}

// The condition is tested before the clock, so one that already holds succeeds even with 0
// seconds, and callbacks from the last round still count after the deadline has passed.
bool evokeUntil(rti1516e::RTIambassador& rti, double seconds, std::function<bool()> const& done) {
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    rti.evokeMultipleCallbacks(0.01, 0.05);
  }
  return true;
}

// Handles can be looked up only by a joined federate, so this belongs at the start of the work
// given to runJoined. A name the FOM lacks makes the RTI throw.
void PacingHandles::find(rti1516e::RTIambassador& rti) {
  ready = rti.getInteractionClassHandle(L"HLAinteractionRoot.Ready");
  readyFederate = rti.getParameterHandle(ready, L"federate");
  finished = rti.getInteractionClassHandle(L"HLAinteractionRoot.Finished");
  finishedUpdates = rti.getParameterHandle(finished, L"updates");
  finishedMessages = rti.getParameterHandle(finished, L"messages");
  // Finished and Acknowledge both have updates and messages parameters, but each class keeps its
  // own handles; decodeCounts must be given the pair of the interaction that arrived.
  acknowledge = rti.getInteractionClassHandle(L"HLAinteractionRoot.Acknowledge");
  ackUpdates = rti.getParameterHandle(acknowledge, L"updates");
  ackMessages = rti.getParameterHandle(acknowledge, L"messages");
}

bool decodeCounts(rti1516e::ParameterHandleValueMap const& values, rti1516e::ParameterHandle const& updates,
                  rti1516e::ParameterHandle const& messages, int& updateCount, int& messageCount) {
  auto const u = values.find(updates);
  auto const m = values.find(messages);
  // The end checks come first because a sender may omit a parameter. The counts are meaningful
  // only when the result is true: updateCount may already be written when messages turns out to be
  // malformed.
  return u != values.end() && m != values.end() && decodeInteger(u->second, updateCount) &&
         decodeInteger(m->second, messageCount);
}

}  // namespace example
