#pragma once

// The federate tree's column file (federationsTree.conf): one line "index width shown" per column. Parsed without
// the tree, so that any bytes can be checked: lines of our columns only, numbers only, bounded in count.

#include <string>
#include <vector>

struct DtColumnFileLine {
  int index;
  int width;
  bool shown;
};

// The file is a few hundred bytes; more than this is not one of ours and is read no further.
constexpr std::size_t theMaxColumnFileSize = 64u << 10;

// The usable lines in file order: index in [0, numColumns), width at least 0. Lines of 5 characters or fewer
// (their line end included) and lines that are not three numbers are skipped.
std::vector<DtColumnFileLine> DtParseColumnFile(std::string const& text, int numColumns);
