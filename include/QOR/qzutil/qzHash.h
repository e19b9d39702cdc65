#pragma once

#include <map>
#include <string>

namespace QORRti {

// A string with a 32-bit identifier. Every identifier made is remembered process-wide with its string,
// so that an identifier read back can be turned into its text. The tables are not locked.
class DtHash {
 public:
  static constexpr unsigned int theNotSet = 0xFFFFFFFFu;

  DtHash();
  explicit DtHash(std::string const& text);
  DtHash(DtHash const& other) = default;
  DtHash& operator=(DtHash const& other) = default;
  virtual ~DtHash();

  void set(std::string const& text);
  unsigned int value() const { return myId; }
  virtual unsigned int operator()() const;
  virtual std::string const& str() const;
  virtual bool isValid() const;

  virtual bool operator<(DtHash const& other) const;
  virtual bool operator>(DtHash const& other) const;
  virtual bool operator<=(DtHash const& other) const;
  virtual bool operator>=(DtHash const& other) const;
  virtual bool operator==(DtHash const& other) const;
  virtual bool operator!=(DtHash const& other) const;

  static unsigned int value(std::string const& text);
  // The remembered identifier of the text, or a new one (MurmurHash3_x86_32, seed 0x811C9DC5) that is
  // remembered in both tables.
  static unsigned int makeHash(std::string const& text);
  // The string remembered for the identifier; an empty string, with a warning, when there is none.
  static std::string const& valueToString(unsigned int const& id);

  static std::map<std::string, unsigned int>& theHashStringMap();
  static std::map<unsigned int, std::string>& theHashIdMap();

 private:
  unsigned int myId;
  std::string myString;
};

}  // namespace QORRti
