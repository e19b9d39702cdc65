#include <QOR/qzutil/qzHash.h>
#include <QOR/qzutil/qzMurmurHash.h>
#include <QOR/qzutil/qzPrint.h>

#include <cstdint>
#include <limits>

namespace QORRti {

namespace {
constexpr std::uint32_t theSeed = 0x811C9DC5u;
}

DtHash::DtHash() : myId(theNotSet), myString("NOT SET") {}

DtHash::DtHash(std::string const& text) : myId(makeHash(text)), myString(text) {}

DtHash::~DtHash() = default;

void DtHash::set(std::string const& text) {
  myString = text;
  myId = makeHash(text);
}

unsigned int DtHash::operator()() const { return myId; }
std::string const& DtHash::str() const { return myString; }
bool DtHash::isValid() const { return myId != theNotSet; }

bool DtHash::operator<(DtHash const& other) const { return myId < other.myId; }
bool DtHash::operator>(DtHash const& other) const { return myId > other.myId; }
bool DtHash::operator<=(DtHash const& other) const { return myId <= other.myId; }
bool DtHash::operator>=(DtHash const& other) const { return myId >= other.myId; }
bool DtHash::operator==(DtHash const& other) const { return myId == other.myId; }
bool DtHash::operator!=(DtHash const& other) const { return !(*this == other); }

unsigned int DtHash::value(std::string const& text) { return makeHash(text); }

unsigned int DtHash::makeHash(std::string const& text) {
  auto& strings = theHashStringMap();
  auto found = strings.find(text);
  if (found != strings.end()) return found->second;

  // The hash takes an int length; longer texts are hashed over their first INT_MAX bytes.
  std::size_t const maxLen = static_cast<std::size_t>(std::numeric_limits<int>::max());
  int const len = static_cast<int>(text.size() < maxLen ? text.size() : maxLen);
  std::uint32_t id = 0;
  MurmurHash3_x86_32(text.data(), len, theSeed, &id);
  strings.emplace(text, id);
  theHashIdMap()[id] = text;
  return id;
}

std::string const& DtHash::valueToString(unsigned int const& id) {
  auto& ids = theHashIdMap();
  auto found = ids.find(id);
  if (found != ids.end()) return found->second;
  DtWarn << "Cannot find string for hash id: " << id << std::endl;
  static std::string const theEmpty;
  return theEmpty;
}

std::map<std::string, unsigned int>& DtHash::theHashStringMap() {
  // Never destroyed, so that identifiers stay usable from other objects' destructors at exit.
  static auto* theMap = new std::map<std::string, unsigned int>;
  return *theMap;
}

std::map<unsigned int, std::string>& DtHash::theHashIdMap() {
  static auto* theMap = new std::map<unsigned int, std::string>;
  return *theMap;
}

}  // namespace QORRti
