#pragma once

// MOM interactions over a FOM of the standard MIM: parameter sets built by parameter name from byte texts,
// decoded into an interaction, and an interaction's own set read back by parameter name.

#include <QOR/rtisupport/RIDparams.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "captureNotify.h"
#include "fomClassMgr.h"
#include "mInteraction.h"
#include "momTestUtil.h"
#include "objectModelTestUtil.h"
#include "pHandValSet.h"
#include "parsedFomCache.h"
#include "tempDir.h"

namespace momtest {

// (MIM parameter name, value as a byte text).
using Pairs = std::vector<std::pair<char const*, std::string>>;

// The federate parameter's value for a handle.
inline std::string federate(unsigned int handle) {
  char text[24];
  std::snprintf(text, sizeof text, "00000004 %08x", handle);
  return text;
}

inline std::unique_ptr<DtFomClassMgr> readFom(DtRIDParameters* rid, std::vector<QORRti::DtString> const& modules,
                                              QORRti::DtString const& mim) {
  DtParsedFomCache cache(rid);
  CaptureNotify quiet(QORRti::DtWarn, 1);
  cache.mergeFomModules(modules, mim);
  return cache.takeFom();
}

using Encoded = std::map<std::string, std::string>;

// One decoding case: a set of parameters, whether the interaction is complete with it, and what it then holds.
struct Case {
  char const* what;
  std::function<std::unique_ptr<DtMomInteraction>()> make;
  Pairs pairs;
  bool complete;
  std::function<void(DtMomInteraction const&)> check;
};

template <class Interaction>
Case row(char const* what, Pairs pairs, bool complete, std::function<void(Interaction const&)> check = nullptr) {
  return Case{what, [] { return std::unique_ptr<DtMomInteraction>(new Interaction()); }, std::move(pairs), complete,
              [check](DtMomInteraction const& i) {
                auto const* typed = dynamic_cast<Interaction const*>(&i);
                ASSERT_NE(nullptr, typed);
                if (check) check(*typed);
              }};
}

// The byte texts of an expectation without their grouping blanks.
inline Encoded expect(std::map<std::string, std::string> const& values) {
  Encoded out;
  for (auto const& [name, text] : values) out[name] = compact(text);
  return out;
}

class MomReceived : public ::testing::Test {
 protected:
  void SetUp() override {
    rid = omtest::standaloneRid(dir);
    fom = readFom(rid.get(), {"HLAstandardMIM.xml"}, "HLAstandardMIM.xml");
    ASSERT_NE(nullptr, fom);
  }

  // A received set of the class holding the values under their parameters' handles.
  DtPhvps& received(char const* className, Pairs const& values) {
    unsigned long const cls = fom->interactionHandle(className, true);
    map = std::make_unique<DtPhvps::Map>();
    set = std::make_unique<DtPhvps>(map.get());
    for (auto const& [name, text] : values) {
      std::vector<char> const bytes = bytesOf(text);
      unsigned long const parameter = name ? fom->paramHandle(name, cls, true) : 4000ul;
      set->add(parameter, bytes.data(), static_cast<unsigned int>(bytes.size()));
    }
    return *set;
  }

  template <class Interaction>
  bool decode(Interaction& interaction, Pairs const& values) {
    interaction.setHandleMapper(fom.get());
    return interaction.setFromPhvps(received(Interaction::theInteractionName, values));
  }

  bool decodeAny(DtMomInteraction& interaction, Pairs const& values) {
    interaction.setHandleMapper(fom.get());
    return interaction.setFromPhvps(received(interaction.name(), values));
  }

  // The interaction's own encoding, parameter name to byte text.
  std::map<std::string, std::string> encoded(DtMomInteraction& interaction) {
    interaction.setHandleMapper(fom.get());
    DtPhvps const* out = interaction.phvps();
    std::map<std::string, std::string> values;
    unsigned long const cls = interaction.handle();
    for (unsigned int i = out->start(); out->valid(i); i = out->next(i)) {
      unsigned int length = 0;
      char const* bytes = out->getValuePointer(i, length);
      values[fom->paramName(out->getHandle(i), cls, true)] = hexOf(bytes, static_cast<int>(length));
    }
    return values;
  }

  void runCases(std::vector<Case> const& cases) {
    for (Case const& c : cases) {
      SCOPED_TRACE(c.what);
      std::unique_ptr<DtMomInteraction> interaction = c.make();
      EXPECT_EQ(c.complete, decodeAny(*interaction, c.pairs));
      c.check(*interaction);
    }
  }

  QorTest::TempDir dir;
  std::unique_ptr<DtRIDParameters> rid;
  std::unique_ptr<DtFomClassMgr> fom;
  std::unique_ptr<DtPhvps::Map> map;
  std::unique_ptr<DtPhvps> set;
};

}  // namespace momtest
