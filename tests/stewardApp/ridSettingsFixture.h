#pragma once

// Shared by the RID settings tests: reading a written file and comparing every value of two RID parameter sets.

#include <QOR/rtisupport/RIDparams.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace QorTest {

inline std::string readWholeFile(std::string const& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every integer, float and string parameter of the table, and the object limit kept outside it.
inline void expectSameRidValues(DtRIDParameters const& expected, DtRIDParameters const& actual) {
  for (auto const& e : expected.intRidParameters()) {
    int value = 0;
    EXPECT_TRUE(actual.getParameter(e.first, value)) << e.first.c_str();
    EXPECT_EQ(value, e.second.currVal()) << e.first.c_str();
  }
  for (auto const& e : expected.floatRidParameters()) {
    float value = 0;
    EXPECT_TRUE(actual.getParameter(e.first, value)) << e.first.c_str();
    EXPECT_FLOAT_EQ(value, e.second.currVal()) << e.first.c_str();
  }
  for (auto const& e : expected.stringRidParameters()) {
    QORRti::DtString value;
    EXPECT_TRUE(actual.getParameter(e.first, value)) << e.first.c_str();
    EXPECT_STREQ(value.c_str(), e.second.currVal().c_str()) << e.first.c_str();
  }
  EXPECT_EQ(actual.maxObjectsPerFederate(), expected.maxObjectsPerFederate());
}

}  // namespace QorTest
