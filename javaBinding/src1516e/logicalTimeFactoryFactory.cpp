// The time library's one entry point: the logical-time factory for a federation's time implementation
// name. The built-in float and integer times need nothing else; every other choice is Java-backed.

#include <RTI/LogicalTimeFactory.h>
#include <RTI/time/HLAfloat64TimeFactory.h>
#include <RTI/time/HLAinteger64TimeFactory.h>

#include <cstdio>
#include <cstdlib>

namespace rti1516e {

std::unique_ptr<LogicalTimeFactory> LogicalTimeFactoryFactory::makeLogicalTimeFactory(
    std::wstring const& implementationName) {
  // Both variables set choose the Java classes they name, whatever the name; one alone counts as neither.
  bool javaClasses = std::getenv("RTI_JAVA_TIME_CLASS") && std::getenv("RTI_JAVA_TIME_INTERVAL_CLASS");
  if (!javaClasses) {
    if (implementationName.empty() || implementationName == L"HLAfloat64Time")
      return std::unique_ptr<LogicalTimeFactory>(new HLAfloat64TimeFactory);
    if (implementationName == L"HLAinteger64Time")
      return std::unique_ptr<LogicalTimeFactory>(new HLAinteger64TimeFactory);
  }
  // A Java-backed time needs a Java virtual machine in the process; this build of the library has none to
  // reach, which is the no-machine outcome: the message and no factory.
  std::fputs("RTI 1516e JAVA BINDINGS ERROR: Failed to invoke the Java virtual machine.\n", stderr);
  return std::unique_ptr<LogicalTimeFactory>();
}

}  // namespace rti1516e
