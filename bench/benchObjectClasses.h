#pragma once

// The object classes of the FOM benchmarks' modules, as they stand inside HLAobjectRoot: Class0 … Class<n-1>,
// each with attributes attr0 … attr<m-1> carrying every property a 1516-2010 attribute can have.

#include <string>

namespace qorbench {

inline std::string objectClassesXml(int classCount, int attributeCount) {
  std::string text;
  for (int c = 0; c < classCount; ++c) {
    text += "<objectClass><name>Class" + std::to_string(c) + "</name><sharing>PublishSubscribe</sharing>";
    for (int a = 0; a < attributeCount; ++a) {
      text += "<attribute><name>attr" + std::to_string(a) +
              "</name><dataType>HLAinteger32BE</dataType><updateType>Conditional</updateType>"
              "<updateCondition>On change</updateCondition><ownership>DivestAcquire</ownership>"
              "<sharing>PublishSubscribe</sharing><transportation>HLAreliable</transportation>"
              "<order>TimeStamp</order><semantics>Benchmark attribute</semantics></attribute>";
    }
    text += "</objectClass>";
  }
  return text;
}

}  // namespace qorbench
