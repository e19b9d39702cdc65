// The one-line meanings of the RID parameters, kept beside the generator of their reference.
#pragma once

#include <map>
#include <string>

namespace QorRidDoc {

// By RID name: every row of the parameter table.
std::map<std::string, std::string> const& meanings();
// By RID name: the variables that RID text sets beside the table (older names among them).
std::map<std::string, std::string> const& memberMeanings();

}  // namespace QorRidDoc
