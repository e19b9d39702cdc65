#pragma once

// Small object models written by the tests that compare how a federation is created with and without the
// dorazad, and the comparison itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modeltest {

// A 1516-2000 FDD: the root's attributes, the Car class's attributes and the Honk interaction as given; the
// transportations and every switch are declared.
inline std::string fdd2000(std::string const& root, std::string const& car, std::string const& honk) {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<objectModel name="Modes2000" type="FOM">
  <objects>
    <objectClass name="HLAobjectRoot">
      )" +
         root + R"(
      <objectClass name="Car" sharing="PublishSubscribe">
        )" +
         car + R"(
      </objectClass>
    </objectClass>
  </objects>
  <interactions>
    <interactionClass name="HLAinteractionRoot" transportation="HLAreliable" order="Receive">
      )" +
         honk + R"(
    </interactionClass>
  </interactions>
  <dimensions/>
  <transportations>
    <transportation name="HLAreliable" description="TCP"/>
    <transportation name="HLAbestEffort" description="UDP"/>
  </transportations>
  <switches autoProvide="Enabled" conveyRegionDesignatorSets="Disabled" attributeScopeAdvisory="Disabled"
            attributeRelevanceAdvisory="Disabled" objectClassRelevanceAdvisory="Disabled"
            interactionRelevanceAdvisory="Disabled" serviceReporting="Disabled"/>
</objectModel>
)";
}

inline std::string const thePrivilege2000 =
    R"(<attribute name="HLAprivilegeToDeleteObject" transportation="HLAreliable" order="TimeStamp"/>)";
inline std::string const theSpeed2000 = R"(<attribute name="speed" transportation="HLAbestEffort" order="Receive"/>)";
inline std::string const theHonk2000 =
    R"(<interactionClass name="Honk" transportation="HLAreliable" order="Receive"/>)";

// An object model and whether it is sound: created and joined whether or not through the dorazad.
struct ModelCase {
  char const* name;
  std::string text;
  bool sound;
  // A word the refusal names in both modes, where it must.
  char const* mention = nullptr;
};

// The refusal of every case that must name a word names it (and the case's file), however it was created.
inline void expectMentions(std::vector<ModelCase> const& cases, std::vector<std::string> const& texts) {
  ASSERT_EQ(cases.size(), texts.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    if (!cases[i].mention) continue;
    EXPECT_NE(std::string::npos, texts[i].find(cases[i].mention)) << cases[i].name << ": " << texts[i];
    EXPECT_NE(std::string::npos, texts[i].find(std::string(cases[i].name) + ".xml"))
        << cases[i].name << ": " << texts[i];
  }
}

// Every model got the same answer both ways ("ok" or the exception's class), and that answer tells whether it is
// sound.
inline void expectSameAnswers(std::vector<ModelCase> const& cases, std::vector<std::string> const& alone,
                              std::vector<std::string> const& through) {
  ASSERT_EQ(cases.size(), alone.size());
  ASSERT_EQ(cases.size(), through.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(alone[i], through[i]) << cases[i].name;
    if (cases[i].sound)
      EXPECT_EQ("ok", alone[i]) << cases[i].name;
    else
      EXPECT_NE("ok", alone[i]) << cases[i].name;
  }
}

}  // namespace modeltest
