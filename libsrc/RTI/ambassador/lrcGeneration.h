#pragma once

// The API generation this copy of the engine is compiled for. The build defines exactly one of
// QOR_LRC_1516E, QOR_LRC_1516 and QOR_LRC_13 for each LRC built from this tree.

#if (defined(QOR_LRC_1516E) + defined(QOR_LRC_1516) + defined(QOR_LRC_13)) != 1
#error "Exactly one of QOR_LRC_1516E, QOR_LRC_1516 and QOR_LRC_13 must be defined"
#endif

namespace QORRti {

enum class DtLrcGeneration { Hla1516e, Hla1516, Hla13 };

#if defined(QOR_LRC_1516E)
inline constexpr DtLrcGeneration DtThisLrcGeneration = DtLrcGeneration::Hla1516e;
#elif defined(QOR_LRC_1516)
inline constexpr DtLrcGeneration DtThisLrcGeneration = DtLrcGeneration::Hla1516;
#else
inline constexpr DtLrcGeneration DtThisLrcGeneration = DtLrcGeneration::Hla13;
#endif

}  // namespace QORRti

// The standard namespace of the API this engine copy serves; engine code names the API's value types, exceptions
// and ambassadors through it so that one source serves every 1516 generation.
#if defined(QOR_LRC_1516E)
namespace rti1516e {}
namespace QORApi = ::rti1516e;
#elif defined(QOR_LRC_1516)
namespace rti1516 {}
namespace QORApi = ::rti1516;
#endif
