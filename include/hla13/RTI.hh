#pragma once

// The HLA 1.3 API: everything a federate needs lies in the namespace RTI.
#include "NullFederateAmbassador.hh"
#include "RTIambServices.hh"
#include "RTIconfig.hh"
#include "RTIexcept.hh"
#include "RTIsets.hh"
#include "RTItime.hh"
#include "RTItypes.hh"
#include "federateAmbServices.hh"
