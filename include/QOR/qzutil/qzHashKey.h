#pragma once

#include <QOR/qzutil/qzString.h>

#include <string>

namespace QORRti {

// One byte per wide character (its low 8 bits), up to the first zero character.
std::string DtToString(wchar_t const* text);
std::string DtToString(std::wstring const& text);

// Key of a DtHashlist. The hash is computed once, on first use, and cached; a key is not changed after
// it has been hashed.
class DtBaseHashKey {
 public:
  DtBaseHashKey() = default;
  DtBaseHashKey(DtBaseHashKey const&) = default;
  DtBaseHashKey& operator=(DtBaseHashKey const&) = default;
  virtual ~DtBaseHashKey();

  // Equal hashes and equal string forms.
  virtual bool operator==(DtBaseHashKey const& other) const;
  virtual bool operator!=(DtBaseHashKey const& other) const;
  virtual unsigned int hashValue() const;
  virtual int hashKeyType() const;
  virtual DtBaseHashKey* clone() const = 0;
  virtual DtString stringRep() const = 0;
  // The test a hash list uses to match a stored key against a looked-up one.
  virtual bool equalTo(DtBaseHashKey const& other) const;
  virtual unsigned int computeHashValue() = 0;

 private:
  mutable bool myHashComputed = false;
  mutable unsigned int myHashValue = 0;
};

class DtIntHashKey : public DtBaseHashKey {
 public:
  explicit DtIntHashKey(unsigned int value);
  ~DtIntHashKey() override;

  int hashKeyType() const override;
  DtBaseHashKey* clone() const override;
  DtString stringRep() const override;
  bool equalTo(DtBaseHashKey const& other) const override;
  unsigned int computeHashValue() override;
  virtual unsigned int value() const;

 private:
  unsigned int myValue;
};

class DtPtrHashKey : public DtBaseHashKey {
 public:
  explicit DtPtrHashKey(void* value);
  ~DtPtrHashKey() override;

  int hashKeyType() const override;
  DtBaseHashKey* clone() const override;
  DtString stringRep() const override;
  bool equalTo(DtBaseHashKey const& other) const override;
  unsigned int computeHashValue() override;
  virtual void* value() const;

 private:
  void* myValue;
};

class DtStringHashKey : public DtBaseHashKey {
 public:
  DtStringHashKey();
  explicit DtStringHashKey(DtString const& value);
  explicit DtStringHashKey(char const* value);
  ~DtStringHashKey() override;

  int hashKeyType() const override;
  DtBaseHashKey* clone() const override;
  DtString stringRep() const override;
  // Sum of each character (as signed 8 bits) times its 1-based position, wrapping to 32 bits.
  unsigned int computeHashValue() override;
  virtual DtString const& value() const;
  // Replaces the text but not a hash already cached.
  virtual void setValue(DtString const& value);

 private:
  DtString myValue;
};

class DtWStringHashKey : public DtBaseHashKey {
 public:
  DtWStringHashKey();
  explicit DtWStringHashKey(std::wstring const& value);
  explicit DtWStringHashKey(wchar_t const* value);
  ~DtWStringHashKey() override;

  int hashKeyType() const override;
  DtBaseHashKey* clone() const override;
  DtString stringRep() const override;
  // Sum of each code unit (unsigned) times its 1-based position over the whole string, wrapping to 32 bits.
  unsigned int computeHashValue() override;
  virtual std::wstring const& value() const;
  virtual void setValue(std::wstring const& value);

 private:
  std::wstring myValue;
};

}  // namespace QORRti
