#pragma once

// What the example sender and receiver (and the benchmark federate pair) share: their command line, text conversion,
// the values they exchange, and the few steps of federation life every federate takes. Written only to the IEEE
// 1516-2010 API.

#include <RTI/RTIambassador.h>
#include <RTI/VariableLengthData.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace example {

// One command-line option: "--name value" or "--name=value".
struct Option {
  enum class Kind { Text, Count, Seconds };
  std::string name;
  Kind kind;
  std::string help;
  std::string* text = nullptr;  // Kind::Text
  long* count = nullptr;        // Kind::Count: a whole number in [0, 100000000]
  double* seconds = nullptr;    // Kind::Seconds: a number in (0, 3600]
};

// The option "--name" with its help text, setting `target`.
Option textOption(std::string name, std::string help, std::string& target);
Option countOption(std::string name, std::string help, long& target);
Option secondsOption(std::string name, std::string help, double& target);

enum class ParseResult { Run, Help, Error };

// Sets the targets of the options named on the command line; the others keep their values. On error,
// `error` says what was wrong.
ParseResult parseOptions(int argc, char const* const* argv, std::vector<Option> const& options, std::string& error);
std::string usage(std::string const& program, std::vector<Option> const& options);

// The settings every example federate takes, with their defaults.
struct CommonSettings {
  std::string federation = "ExampleFederation";
  std::string fom;  // default: fomFile beside the program
  std::string rid;  // default: ridFile beside the program, when there
  double timeout = 30.0;
  std::string fomFile = "exampleFom.xml";
  std::string ridFile = "exampleRid.wix";
  // How long a federate that leaves keeps trying to destroy the federation while others are still joined.
  double destroyWait = 0.0;
  // What resigning does with the objects and attributes the federate still holds.
  rti1516e::ResignAction resignAction = rti1516e::DELETE_OBJECTS;
};
void addCommonOptions(std::vector<Option>& options, CommonSettings& settings);
// Fills the defaults that depend on where the program is installed.
void completeDefaults(CommonSettings& settings);

std::wstring widen(std::string const& text);   // UTF-8 to wide
std::string narrow(std::wstring const& text);  // wide to UTF-8

// The values the sender gives its vehicle at each step, which the receiver checks on arrival.
struct Position {
  double x;
  double y;
};
Position positionAtStep(int step);
double speedAtStep(int step);
std::wstring alertText(int number);

// Encoding and decoding of the exchanged values. The decoders return false for bytes that do not hold
// a value of the type.
rti1516e::VariableLengthData encodeText(std::wstring const& text);
rti1516e::VariableLengthData encodeInteger(int value);
rti1516e::VariableLengthData encodeFloat(double value);
rti1516e::VariableLengthData encodePosition(Position const& position);
rti1516e::VariableLengthData encodeTag(std::string const& tag);
bool decodeText(rti1516e::VariableLengthData const& data, std::wstring& text);
bool decodeInteger(rti1516e::VariableLengthData const& data, int& value);
bool decodeFloat(rti1516e::VariableLengthData const& data, double& value);
bool decodePosition(rti1516e::VariableLengthData const& data, Position& position);
std::string decodeTag(rti1516e::VariableLengthData const& tag);

// Prints one line of the federate's report on standard output, prefixed by its role.
void say(char const* role, char const* format, ...) __attribute__((format(printf, 2, 3)));

// Reads the command line into the options and completes the defaults. Returns -1 to go on, else the exit code to
// end with: 0 once the usage was asked for, 2 for a bad command line (reported with the usage). `check` may refuse
// a combination of values by answering why.
int readCommandLine(int argc, char const* const* argv, char const* program, std::vector<Option> const& options,
                    CommonSettings& settings, std::function<std::string()> const& check = nullptr);

// A federate's life: connects (again for a few seconds while the RTI refuses the connection, as when a forwarder
// is not accepting yet), creates the federation (one that exists already is fine), joins it, does `work`
// (true when it did all it had to), then resigns, destroys the federation when it was the last member and
// disconnects — also when the work throws, which is reported. Returns the exit code: 0 done, 1 failed.
int runJoined(rti1516e::FederateAmbassador& ambassador, CommonSettings const& settings,
              std::wstring const& federateName, std::wstring const& federateType, char const* role,
              std::function<bool(rti1516e::RTIambassador&)> const& work);

// Delivers callbacks until `done` holds or `seconds` have passed; returns `done()`.
bool evokeUntil(rti1516e::RTIambassador& rti, double seconds, std::function<bool()> const& done);

// The interactions by which the example sender and receiver pace each other, with their parameters.
struct PacingHandles {
  rti1516e::InteractionClassHandle ready, finished, acknowledge;
  rti1516e::ParameterHandle readyFederate, finishedUpdates, finishedMessages, ackUpdates, ackMessages;
  void find(rti1516e::RTIambassador& rti);
};

// The two counts an interaction of a class that carries `updates` and `messages` holds; false when either is
// missing or unreadable.
bool decodeCounts(rti1516e::ParameterHandleValueMap const& values, rti1516e::ParameterHandle const& updates,
                  rti1516e::ParameterHandle const& messages, int& updateCount, int& messageCount);

}  // namespace example
