#pragma once

// Save-file round trips in memory: what a component writes, as bytes and as packets, and a restore from given
// bytes, so that tests compare layouts, damage files and check that a refused restore changed nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "rtiSaveFile.h"
#include "tempDir.h"

namespace savetest {

using Bytes = std::vector<unsigned char>;

inline Bytes readAll(std::string const& path) {
  std::string const text = QorTest::readFile(path);
  return Bytes(text.begin(), text.end());
}

inline unsigned int u32At(Bytes const& bytes, std::size_t offset) {
  return (unsigned(bytes.at(offset)) << 24) | (unsigned(bytes.at(offset + 1)) << 16) |
         (unsigned(bytes.at(offset + 2)) << 8) | unsigned(bytes.at(offset + 3));
}

inline void putU32At(Bytes& bytes, std::size_t offset, unsigned int value) {
  for (int i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<unsigned char>(value >> (24 - 8 * i));
}

// The packets of a file, split by their length words (a damaged tail is left out).
inline std::vector<Bytes> packetsOf(Bytes const& bytes) {
  std::vector<Bytes> out;
  std::size_t at = 0;
  while (at + 8 <= bytes.size()) {
    unsigned int const length = u32At(bytes, at);
    if (length < 8 || length > bytes.size() - at) break;
    out.emplace_back(bytes.begin() + at, bytes.begin() + at + length);
    at += length;
  }
  return out;
}

inline std::vector<unsigned int> kindsOf(Bytes const& bytes) {
  std::vector<unsigned int> out;
  for (Bytes const& p : packetsOf(bytes)) out.push_back(u32At(p, 4));
  return out;
}

inline Bytes join(std::vector<Bytes> const& packets) {
  Bytes out;
  for (Bytes const& p : packets) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class Files {
 public:
  // What the writer puts into a fresh save file; a writer that fails fails the test.
  Bytes save(std::function<bool(DtRtiSaveFile&)> const& writer) {
    std::string const path = myDir.file("save" + std::to_string(++myCount) + ".sav");
    {
      DtRtiSaveFile file(path.c_str(), false);
      EXPECT_TRUE(file.isOk());
      EXPECT_TRUE(writer(file)) << "the save reported failure";
    }
    return readAll(path);
  }
  // The reader's answer on a save file holding the bytes.
  bool restore(Bytes const& bytes, std::function<bool(DtRtiSaveFile&)> const& reader) {
    std::string const path =
        myDir.file("restore" + std::to_string(++myCount) + ".sav", std::string(bytes.begin(), bytes.end()));
    DtRtiSaveFile file(path.c_str(), true);
    return reader(file);
  }

 private:
  QorTest::TempDir myDir{"savetest"};
  int myCount = 0;
};

// Damaged forms of a good save: the whole file empty, cut short inside each packet, each packet's kind
// changed, each packet one byte short of what its fields fill (all of which a restore must refuse), and each
// 32-bit word of a packet set to a huge value (which a restore may take as data, but must never read past).
struct Damage {
  std::string what;
  Bytes bytes;
  bool mustFail;
  // The packet's length word one short of its fields, which a component reading by kind alone may take.
  bool shortened = false;
};

inline std::vector<Damage> damagesOf(Bytes const& good) {
  std::vector<Damage> out;
  out.push_back({"an empty file", Bytes(), true});
  std::vector<Bytes> const packets = packetsOf(good);
  std::size_t start = 0;
  for (std::size_t i = 0; i < packets.size(); ++i) {
    std::string const which = "packet " + std::to_string(i);
    Bytes cut(good.begin(), good.begin() + start + packets[i].size() - 1);
    out.push_back({which + " cut short", cut, true});
    std::vector<Bytes> changed = packets;
    putU32At(changed[i], 4, 4242);
    out.push_back({which + " of another kind", join(changed), true});
    // Counts and lengths inside the packet claim far more than there is.
    for (std::size_t offset = 8; offset + 4 <= packets[i].size() && offset < 80; offset += 4) {
      std::vector<Bytes> huge = packets;
      putU32At(huge[i], offset, 0x7fffffffu);
      out.push_back({which + " word at " + std::to_string(offset) + " huge", join(huge), false});
    }
    // The packet's length word one short of what its fields fill, the rest kept as it was.
    if (packets[i].size() > 8) {
      std::vector<Bytes> shorter = packets;
      shorter[i].pop_back();
      putU32At(shorter[i], 0, static_cast<unsigned int>(shorter[i].size()));
      out.push_back({which + " one byte short", join(shorter), true, true});
    }
    start += packets[i].size();
  }
  return out;
}

// Restores every damaged form of a good save into a component. Each refusal must print the text and leave the
// component saving what it saved before; a damage taken as data is undone by restoring the state of before.
// The checks run around each case, the second only after a refusal. Answers the number of refusals.
struct RefusalCheck {
  std::function<bool(DtRtiSaveFile&)> restore;
  std::function<bool(DtRtiSaveFile&)> save;
  std::string text;
  // Other texts a refusal may give instead, and the notify level they need.
  std::vector<std::string> otherTexts;
  int level = 1;
  // The component checks its packet's kind, not its length: a packet one byte short may still hold every field
  // it reads.
  bool readsByKind = false;
  std::function<void()> beforeEach = [] {};
  std::function<void(std::string const&)> afterRefusal = [](std::string const&) {};
};

inline int expectRefusals(Files& files, Bytes const& good, RefusalCheck const& check) {
  Bytes const before = files.save(check.save);
  EXPECT_NE(good, before) << "the component must hold another state than the file";
  int refused = 0;
  for (Damage const& d : damagesOf(good)) {
    CaptureNotify quiet({&QORRti::DtWarn, &QORRti::DtVerbose}, check.level);
    check.beforeEach();
    bool const ok = files.restore(d.bytes, check.restore);
    if (d.mustFail && !(check.readsByKind && d.shortened)) {
      EXPECT_FALSE(ok) << d.what;
    }
    if (ok) {
      EXPECT_TRUE(files.restore(before, check.restore)) << d.what;
      continue;
    }
    ++refused;
    bool said = quiet.all().find(check.text) != std::string::npos;
    for (std::string const& other : check.otherTexts) said = said || quiet.all().find(other) != std::string::npos;
    EXPECT_TRUE(said) << d.what << ": " << quiet.all();
    EXPECT_EQ(before, files.save(check.save)) << d.what << " changed the state";
    check.afterRefusal(d.what);
  }
  return refused;
}

}  // namespace savetest
