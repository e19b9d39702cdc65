#pragma once

// Short names of RTI message kinds, RTI ambassador services and federate ambassador callbacks, as the
// statistics displays show them. The kinds and the two service numberings are enumerations of the RTI
// library; they convert to int, which is what these functions take, so that the support library does not
// depend on the RTI library.
class DtEnumToStringHelpers {
 public:
  // The first value of each generation's range of services and callbacks.
  enum {
    theFirst13Service = 0,
    theFirst1516Service = 102,
    theFirst1516eService = 223,
    theServiceCount = 363,
    theFirst13Callback = 0,
    theFirst1516Callback = 39,
    theFirst1516eCallback = 82,
    theCallbackCount = 133
  };

  // "UnknownMsgKind" for a kind without a name.
  static char const* rtiMsgKindToDisplayStr(int kind);
  // "Unknown RTI Ambassador Service Call" outside 0 to 362.
  static char const* rtiAmbTypeToDisplayStr(int service);
  // The same fallback text outside 0 to 132.
  static char const* fedAmbTypeToDisplayStr(int callback);
};
