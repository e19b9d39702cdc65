#pragma once

#include <QOR/wix/dtlObj.h>

namespace QORRti {

// The clause choice of cond. When the chosen clause has consequents they are returned with *isValue
// false; otherwise the value of the form itself is returned with *isValue true, not to be evaluated
// again.
DtlObjPtr DtcCondSelect(const DtlObjPtr& clauses, const DtlObjPtr& frame, bool* isValue);

}  // namespace QORRti
