#pragma once

// The standard MIM module of IEEE 1516-2010, carried by the library as text.

extern "C" {
extern unsigned char const HLAstandardMIM_xml[];
extern unsigned int const HLAstandardMIM_xml_len;
}
