#pragma once

#include "RTIconfig.hh"

// Value types of the HLA 1.3 API. Handles, counts and indices are 32-bit unsigned; routing-space handles are
// 32-bit signed.
namespace RTI {

typedef unsigned int ULong;
typedef int Long;
typedef double Double;
typedef float Float;

enum Boolean { RTI_FALSE = 0, RTI_TRUE };

typedef ULong Handle;
typedef Handle FederateHandle;
typedef Handle ObjectClassHandle;
typedef Handle InteractionClassHandle;
typedef Handle AttributeHandle;
typedef Handle ParameterHandle;
typedef Handle ObjectHandle;
typedef Handle DimensionHandle;
typedef Handle TransportationHandle;
typedef Handle OrderingHandle;
typedef TransportationHandle TransportType;
typedef OrderingHandle OrderType;
typedef Long SpaceHandle;
typedef ULong RegionToken;
typedef ULong UniqueID;
typedef ULong ExtentIndex;
typedef Long FederationExecutionHandle;
typedef Double TickTime;

// Numbered from 1, as the federate managers' internal resign codes are.
enum ResignAction { RELEASE_ATTRIBUTES = 1, DELETE_OBJECTS, DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES, NO_ACTION };

// The serial number of an event and the federate that sent it.
struct EventRetractionHandle_s {
  UniqueID theSerialNumber;
  FederateHandle sendingFederate;
};
typedef EventRetractionHandle_s EventRetractionHandle;

class RTIambassador;
class FederateAmbassador;
class FedTime;
class Region;
class AttributeHandleSet;
class FederateHandleSet;
class AttributeHandleValuePairSet;
class ParameterHandleValuePairSet;

}  // namespace RTI
