#pragma once

#include <QOR/qzutil/qzString.h>

#include <string>

namespace QORRti {
namespace inetSockText {

// The socket diagnostics are composed as std::string and stored as DtString.
inline DtString S(std::string const& s) { return DtString(s.c_str()); }
inline std::string txt(DtString const& s) { return s.c_str(); }

}  // namespace inetSockText
}  // namespace QORRti
