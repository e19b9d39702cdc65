#pragma once

namespace QORRti {

// The library's version, e.g. "0.1.0".
char const* DtVersionString();

}  // namespace QORRti
