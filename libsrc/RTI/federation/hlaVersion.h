#pragma once

#include <QOR/rtisupport/hlaVersionId.h>

#include "lrcGeneration.h"

// The HLA version this LRC announces to the dorazad when it joins and to its assistant.
#if defined(QOR_LRC_1516E)
inline constexpr DtHlaVersionId DtHlaVersion = DtHla1516e;
#elif defined(QOR_LRC_1516)
inline constexpr DtHlaVersionId DtHlaVersion = DtHla1516;
#else
inline constexpr DtHlaVersionId DtHlaVersion = DtHla13;
#endif
