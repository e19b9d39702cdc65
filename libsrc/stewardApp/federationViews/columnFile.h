#pragma once

// The federate tree's column file (federationsTree.conf): one line "index width shown" per column. Parsed without
// the tree, so that any bytes can be checked.

#include <string>
#include <vector>

struct DtColumnFileLine {
  int index;
  int width;
  bool shown;
};

// One line as read, its line end included when it has one. Lines of 5 characters or fewer are skipped; so are
// lines that are not three integers and lines of a column the tree does not have (index outside [0, numColumns)).
bool DtParseColumnLine(std::string const& line, int numColumns, DtColumnFileLine& entry);
// The usable lines of a whole file, in file order.
std::vector<DtColumnFileLine> DtParseColumnFile(std::string const& text, int numColumns);
