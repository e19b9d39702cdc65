#pragma once

#include <utility>

namespace rti1516e {

typedef char Octet;
typedef std::pair<Octet, Octet> OctetPair;
typedef short Integer16;
typedef int Integer32;
typedef long long Integer64;
typedef float Float32;
typedef double Float64;

}  // namespace rti1516e
