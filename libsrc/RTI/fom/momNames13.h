#pragma once

// The HLA 1.3 MOM's names for the engine's MOM names: the engine's MOM code names its classes, attributes and
// parameters as the 1516-2010 MOM does, and the HLA 1.3 build's FOM class manager looks each such name up under
// its HLA 1.3 form (no HLA prefix, no root class, the HLA 1.3 wording). A parameter name may depend on the
// interaction class it belongs to, given by its FOM name (with or without root). Names that are no MOM names
// of the engine come back unchanged.
char const* DtMomName13(char const* name, char const* className = nullptr);
