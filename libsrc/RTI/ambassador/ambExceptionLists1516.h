#pragma once

#include <RTI/Exception.h>

// The exceptions each 1516-2000 service declares. An API exception the engine raises outside a service's
// declaration would end the process through the declaration; the bracket turns it into RTIinternalError.

// True when the service (by its name; both overloads share it) declares the exception's class. The decode
// services declare none and let everything through.
bool DtServiceLetsThrough1516(char const* service, rti1516::Exception const& e);

// True when the service has a declared list (every service but the decode services).
bool DtServiceHasExceptionList1516(char const* service);

// The RTIinternalError that stands for an undeclared exception: its class and its text.
rti1516::RTIinternalError DtUnlisted1516(rti1516::Exception const& e);
