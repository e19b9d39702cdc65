#pragma once

#include <RTI/Exception.h>

#include <string>

// The engine of the HLA 1.3 build raises the 1516-2010 exceptions of its value vocabulary; the HLA 1.3 layer
// turns each into the RTI:: exception a federate expects: the class of the same name, or the HLA 1.3 class
// that names the same failure (ObjectInstanceNotKnown is ObjectNotKnown, ErrorReadingFDD is ErrorReadingFED,
// InvalidLogicalTime is InvalidFederationTime, ...); anything else is RTI::RTIinternalError. The reason is the
// engine's message.

// Throws the RTI:: exception for an engine exception.
[[noreturn]] void DtThrow13(rti1516e::Exception const& e);

// Inside a catch block: rethrows the exception being handled in its HLA 1.3 form. RTI:: exceptions pass
// unchanged; engine exceptions (QORRti::DtException) and every other failure become RTI::RTIinternalError.
[[noreturn]] void DtRethrow13();

// The message of an engine exception without its leading class name.
std::string DtMessage13(rti1516e::Exception const& e);

namespace RTI {
class Exception;
}

// An exception as the HLA 1.3 federate knows it, for the warnings: its class, a blank and its reason.
std::string DtDescribe13(RTI::Exception const& e);
std::string DtDescribe13(rti1516e::Exception const& e);
