#pragma once

// HLA generation of a federate's LRC, as the executive records it and components report it to their assistant.
using DtHlaVersionId = int;
constexpr DtHlaVersionId DtHlaVersionNone = 0;
constexpr DtHlaVersionId DtHla13 = 1;
constexpr DtHlaVersionId DtHla13Dlc = 2;  // HLA 1.3 with the DLC interface
constexpr DtHlaVersionId DtHla1516 = 3;   // IEEE 1516-2000
constexpr DtHlaVersionId DtHla1516e = 4;  // IEEE 1516-2010
