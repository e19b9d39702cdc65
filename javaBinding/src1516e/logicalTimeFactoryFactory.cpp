// The entry point of the stand-ins that the LRCs link against in place of their time library (same soname, no
// dependencies); never loaded, the real library is found at run time. It makes the built-in times by name.

#include <RTI/LogicalTimeFactory.h>
#include <RTI/time/HLAfloat64TimeFactory.h>
#include <RTI/time/HLAinteger64TimeFactory.h>

namespace rti1516e {

std::unique_ptr<LogicalTimeFactory> LogicalTimeFactoryFactory::makeLogicalTimeFactory(
    std::wstring const& implementationName) {
  if (implementationName.empty() || implementationName == L"HLAfloat64Time")
    return std::unique_ptr<LogicalTimeFactory>(new HLAfloat64TimeFactory);
  if (implementationName == L"HLAinteger64Time")
    return std::unique_ptr<LogicalTimeFactory>(new HLAinteger64TimeFactory);
  return std::unique_ptr<LogicalTimeFactory>();
}

}  // namespace rti1516e
