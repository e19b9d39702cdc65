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

// Connects, creates the federation (one that already exists is fine) and joins it.
std::unique_ptr<rti1516e::RTIambassador> joinFederation(rti1516e::FederateAmbassador& ambassador,
                                                        CommonSettings const& settings,
                                                        std::wstring const& federateName,
                                                        std::wstring const& federateType, char const* role);

// Resigns, destroys the federation when this federate was the last one in it, and disconnects. Reports
// failures and returns false on any of them; never throws.
bool leaveFederation(rti1516e::RTIambassador& rti, CommonSettings const& settings, char const* role);

// Delivers callbacks until `done` holds or `seconds` have passed; returns `done()`.
bool evokeUntil(rti1516e::RTIambassador& rti, double seconds, std::function<bool()> const& done);

}  // namespace example
