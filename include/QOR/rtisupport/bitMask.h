#pragma once

#include <cstdint>
#include <memory>

// A set of small non-negative integers as a fixed-length bit field, with a compact big-endian encoding.
class DtBitMask {
 public:
  explicit DtBitMask(unsigned int length);
  DtBitMask(char const* encoded, unsigned int length);
  DtBitMask(DtBitMask const& other);
  virtual ~DtBitMask();

  virtual DtBitMask& operator=(DtBitMask const& other);
  virtual DtBitMask& operator&=(DtBitMask const& other);
  virtual DtBitMask& operator|=(DtBitMask const& other);
  virtual unsigned int length() const;
  virtual bool isEmpty() const;
  virtual unsigned int numSet() const;
  virtual void reset(bool value);
  virtual void setBit(unsigned int position, bool value);
  virtual bool getBit(unsigned int position) const;
  virtual unsigned int netSize() const;
  virtual void encode(char* out) const;
  virtual void decode(char const* in, unsigned int bytes);
  virtual void print(bool ranges) const;

  static unsigned int lengthToWords(unsigned int length);
  static unsigned int lengthToChars(unsigned int length);

 private:
  void growTo(unsigned int length);

  std::unique_ptr<std::uint32_t[]> myWords;
  std::uint32_t myLength;
};

DtBitMask operator|(DtBitMask const& a, DtBitMask const& b);
DtBitMask operator&(DtBitMask const& a, DtBitMask const& b);
