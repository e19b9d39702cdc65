/*
 * Picks the float or integer time factory by name, returning a new object that the caller owns on
 * each call.
 */
#include <RTI/LogicalTimeFactory.h>
#include <RTI/time/HLAfloat64TimeFactory.h>
#include <RTI/time/HLAinteger64TimeFactory.h>

namespace rti1516e {

std::unique_ptr<LogicalTimeFactory> HLAlogicalTimeFactoryFactory::makeLogicalTimeFactory(
    std::wstring const& implementationName) {
  std::wstring const& name = implementationName;
  // A caller that names no implementation gets the float factory.
  if (name.empty() || name == L"HLAfloat64Time") return std::unique_ptr<LogicalTimeFactory>(new HLAfloat64TimeFactory);
  if (name == L"HLAinteger64Time") return std::unique_ptr<LogicalTimeFactory>(new HLAinteger64TimeFactory);
  // Further accepted names; the match is exact, so "Double" finds nothing.
  if (name == L"double") return std::unique_ptr<LogicalTimeFactory>(new HLAfloat64TimeFactory);
  if (name == L"long") return std::unique_ptr<LogicalTimeFactory>(new HLAinteger64TimeFactory);
  if (name == L"RTI_Float64Time") return std::unique_ptr<LogicalTimeFactory>(new HLAfloat64TimeFactory);
  if (name == L"RTI_Integer64Time") return std::unique_ptr<LogicalTimeFactory>(new HLAinteger64TimeFactory);
  // An unknown name gives a null pointer, not an exception, so callers must test the result.
  return std::unique_ptr<LogicalTimeFactory>();
}

}  // namespace rti1516e
