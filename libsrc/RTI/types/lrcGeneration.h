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
// QOR_API_NAMESPACE is the same namespace's own name, for the engine files that must open it (an alias cannot
// be opened).
// The HLA 1.3 API has no value types of its own for handles, data and times (its handles are plain numbers,
// its tags texts, its times the federate's RTI::FedTime), so its engine holds its values in the 1516-2010 value
// types, private to the library; the HLA 1.3 layer (namespace RTI, files with the suffix 13) converts them at
// the API and raises the RTI:: exceptions.
#if defined(QOR_LRC_1516E) || defined(QOR_LRC_13)
namespace rti1516e {}
namespace QORApi = ::rti1516e;
#define QOR_API_NAMESPACE rti1516e
#elif defined(QOR_LRC_1516)
namespace rti1516 {}
namespace QORApi = ::rti1516;
#define QOR_API_NAMESPACE rti1516
#endif

// The engine's value vocabulary is that of the 1516-2010 API (in liblrc2010 and liblrc13), or that of the
// 1516-2000 API (in liblrc2000); a source that tests it includes this header first.
#if defined(QOR_LRC_1516E) || defined(QOR_LRC_13)
#define QOR_ENGINE_VALUES_1516E 1
#endif

#if defined(QOR_LRC_1516E) || defined(QOR_LRC_1516) || defined(QOR_LRC_13)
#include <RTI/Exception.h>

// The engine's exceptions whose class the two 1516 APIs name differently, or that only the 1516-2010 API has:
// the 1516-2000 build raises the nearest exception its API knows.
namespace QORApiGen {
#if defined(QOR_ENGINE_VALUES_1516E)
using InvalidRetractionHandle = ::rti1516e::InvalidMessageRetractionHandle;
using InconsistentFDD = ::rti1516e::InconsistentFDD;
using CouldNotOpenMIM = ::rti1516e::CouldNotOpenMIM;
using ErrorReadingMIM = ::rti1516e::ErrorReadingMIM;
using FederateNameAlreadyInUse = ::rti1516e::FederateNameAlreadyInUse;
using FederateHandleNotKnown = ::rti1516e::FederateHandleNotKnown;
#else
using InvalidRetractionHandle = ::rti1516::InvalidRetractionHandle;
using InconsistentFDD = ::rti1516::ErrorReadingFDD;
using CouldNotOpenMIM = ::rti1516::CouldNotOpenFDD;
using ErrorReadingMIM = ::rti1516::ErrorReadingFDD;
using FederateNameAlreadyInUse = ::rti1516::RTIinternalError;
using FederateHandleNotKnown = ::rti1516::RTIinternalError;
#endif
}  // namespace QORApiGen
#endif
