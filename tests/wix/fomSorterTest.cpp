/*
 * Checks the order in which DtFomSorter hands back module files and the messages it gives on the
 * way. The ordering and cycle cases go through sorted(), which feeds a list of modules to a new
 * sorter. The duplicate-name case keeps one sorter alive to look at its name lookups.
 */
#include <QOR/wix/fomSorter.h>
#include <gtest/gtest.h>

#include "fomVerboseCapture.h"

using namespace QORRti;
using fomtest::NotifyCapture;

namespace {

struct Module {
  char const* file;
  char const* name;
  std::vector<DtString> dependencies;
};

std::vector<std::string> sorted(std::vector<Module> const& modules) {
  DtFomSorter sorter;
  for (auto const& m : modules) sorter.addFom(m.file, m.name, m.dependencies);
  std::vector<DtString> out;
  sorter.getSortedFomFileNames(out);
  std::vector<std::string> names;
  for (auto const& n : out) names.push_back(n.c_str());
  return names;
}

typedef std::vector<std::string> Names;

}  // namespace

TEST(FomSorter, DependencyOrder) {
  EXPECT_EQ(sorted({}), Names{});
  Module const c{"c.xml", "C", {}}, b{"b.xml", "B", {"C"}}, a{"a.xml", "A", {"B"}};
  EXPECT_EQ(sorted({a, b, c}), (Names{"c.xml", "b.xml", "a.xml"}));
  EXPECT_EQ(sorted({c, a, b}), (Names{"c.xml", "b.xml", "a.xml"}));
  // B depends on nothing and is added before C, yet comes out after it. A plain depth-first walk
  // from A would give c, a, b, so this pins the order among independent modules.
  EXPECT_EQ(sorted({{"a.xml", "A", {"C"}}, {"b.xml", "B", {}}, {"c.xml", "C", {}}}),
            (Names{"c.xml", "b.xml", "a.xml"}));
}

TEST(FomSorter, UnknownDependencyAndCycle) {
  NotifyCapture capture;
  EXPECT_EQ(sorted({{"a.xml", "A", {"X"}}}), Names{"a.xml"});
  EXPECT_TRUE(capture.contains("Unknown dependency X referenced in FOM file a.xml"));
  EXPECT_TRUE(capture.contains("FOM sorting may be affected."));
  // The edge from B back to A is dropped and the one from A to B is kept, so b.xml comes first.
  EXPECT_EQ(sorted({{"a.xml", "A", {"B"}}, {"b.xml", "B", {"A"}}}), (Names{"b.xml", "a.xml"}));
  EXPECT_TRUE(capture.contains("FOM dependency mapping discarding circular dependency from b.xml(B) to a.xml(A)"));
  EXPECT_EQ(sorted({{"s.xml", "S", {"S"}}}), Names{"s.xml"});  // a module that depends on itself
  EXPECT_TRUE(capture.contains("discarding circular dependency from s.xml(S) to s.xml(S)"));
}

TEST(FomSorter, DuplicateNames) {
  NotifyCapture capture;
  DtFomSorter sorter;
  sorter.addFom("a.xml", "M", {});
  // The name M is taken, so this file is kept under its file name instead, as the two lookups
  // below show. The third addFom repeats a known file and adds nothing, which leaves two.
  sorter.addFom("b.xml", "M", {});
  sorter.addFom("a.xml", "M", {});
  EXPECT_TRUE(
      capture.contains("Added a FOM file to be sorted whose identification is already mapped to another "
                       "file b.xml Model ID: M existing file a.xml"));
  EXPECT_TRUE(capture.contains("Ignored adding a FOM file to sort that was already added a.xml Model ID: M"));
  std::vector<DtString> out;
  sorter.getSortedFomFileNames(out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(std::string(out[0]), "a.xml");
  EXPECT_EQ(std::string(out[1]), "b.xml");
  EXPECT_EQ(std::string(sorter.fileNameFromFomName("b.xml")), "b.xml");
  EXPECT_EQ(std::string(sorter.fomNameFromFileName("b.xml")), "");
  // A second run into the filled vector still gives two names, not four.
  sorter.getSortedFomFileNames(out);
  EXPECT_EQ(out.size(), 2u);

  DtString name("a.xml");
  sorter.addFom("a.xml", "a.xml", {});  // ignored: the file is known
  DtFomSorter other;
  other.addFom("x.xml", "a.xml", {});
  // The other sorter already has a module called a.xml, so a suffix is added to make the name
  // unique.
  EXPECT_EQ(std::string(other.makeUniqueFomName(name)), "a.xml###@@@***");
  sorter.clear();
  sorter.getSortedFomFileNames(out);
  EXPECT_TRUE(out.empty());
}
