#include <RTI/LogicalTimeFactory.h>

// The stand-in makes no factory: a federate that runs on it fails its join with the LRC's own error.
namespace rti1516 {

std::unique_ptr<LogicalTimeFactory> LogicalTimeFactoryFactory::makeLogicalTimeFactory(std::wstring const&) {
  return nullptr;
}

}  // namespace rti1516
