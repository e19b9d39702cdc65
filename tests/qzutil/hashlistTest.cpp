/*
 * Checks the hash keys and the DtHashlist that files values under them. Each entry sits in a
 * bucket chosen by the key's hash and also in a key list and a value list that keep the order of
 * insertion. Keys match when both hash and text agree, which is why several tests use keys that
 * share only one of the two. The list keeps its own keys, so temporaries can be passed in, but it
 * stores values as bare pointers that remain the caller's.
 */
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzHashlist.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"

using namespace QORRti;

namespace {

std::vector<void*> values(DtHashlist const& h) {
  std::vector<void*> out;
  for (DtListItem* item = h.list()->first(); item; item = item->next()) out.push_back(item->data());
  return out;
}

std::vector<std::string> keyTexts(DtHashlist const& h) {
  std::vector<std::string> out;
  // The key list stores untyped pointers, so each one is cast back to the key base class before
  // its text is read.
  for (DtListItem* item = h.keys().first(); item; item = item->next())
    out.push_back(static_cast<DtBaseHashKey*>(item->data())->stringRep().c_str());
  return out;
}

class DtHashlistTest : public ::testing::Test {
 protected:
  // Only the addresses of these integers matter; they serve as three distinct values to store.
  int p = 0, q = 0, r = 0;
  DtHashlist h;
};

}  // namespace

TEST(DtHashKeyTest, HashesAndTexts) {
  struct Case {
    std::unique_ptr<DtBaseHashKey> key;
    unsigned int hash;
    int type;
    std::string text;
  };
  // The cases are pushed one by one because a unique_ptr member makes Case move-only, and an
  // initializer list would have to copy it.
  std::vector<Case> cases;
  // This number is above the largest signed 32-bit integer, so hash and text must both treat the
  // key as unsigned.
  cases.push_back({std::make_unique<DtIntHashKey>(4000000000u), 4000000000u, 1, "4000000000"});
  // Each character is weighted by its position counted from one: 97 * 1 + 98 * 2 = 293.
  cases.push_back({std::make_unique<DtStringHashKey>("ab"), 293u, 3, "ab"});
  cases.push_back({std::make_unique<DtStringHashKey>(), 0u, 3, ""});
  // A byte above 127 counts as negative: 'a' * 1 + (-23) * 2.
  cases.push_back({std::make_unique<DtStringHashKey>("a\xe9"), static_cast<unsigned int>(97 - 46), 3, "a\xe9"});
  // The weighting is the same as for byte strings, so equal ASCII text gives equal hashes in both
  // kinds of key.
  cases.push_back({std::make_unique<DtWStringHashKey>(L"ab"), 293u, 4, "ab"});
  // Wide code units are unsigned and may exceed a byte; the text keeps their low 8 bits.
  cases.push_back({std::make_unique<DtWStringHashKey>(std::wstring(L"\x3041z")), 0x3041u + 2u * 'z', 4, "Az"});
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.key->hashValue(), c.hash);
    EXPECT_EQ(c.key->hashKeyType(), c.type);
    EXPECT_EQ(std::string(c.key->stringRep().c_str()), c.text);
    // The caller owns what clone returns, hence the unique_ptr.
    std::unique_ptr<DtBaseHashKey> copy(c.key->clone());
    EXPECT_EQ(copy->hashKeyType(), c.type);
    EXPECT_TRUE(*copy == *c.key);
    EXPECT_TRUE(copy->equalTo(*c.key));
  }
}

TEST(DtHashKeyTest, WideHashCountsEmbeddedZeros) {
  // The explicit length keeps the zero and the letter after it; without it the string would end
  // after the first letter.
  std::wstring text(L"a\0b", 3);
  DtWStringHashKey key(text);
  // The zero adds nothing but still takes position two, so the last letter is weighted by three:
  // 97 + 294 = 391.
  EXPECT_EQ(key.hashValue(), 97u + 0u + 3u * 98u);
  EXPECT_EQ(std::string(key.stringRep().c_str()), "a");  // narrowed up to the first zero
  EXPECT_EQ(DtToString(L"hi"), "hi");
}

TEST(DtHashKeyTest, PointerKeyUsesLow32BitsOfAddress) {
  int x = 0;
  DtPtrHashKey key(&x);
  auto low = static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(&x));
  EXPECT_EQ(key.hashValue(), low);
  EXPECT_EQ(key.hashKeyType(), 2);
  EXPECT_EQ(std::string(key.stringRep().c_str()), std::to_string(low));
  // The hash and the text use only the low half of a 64-bit address, but the key still holds the
  // whole pointer.
  EXPECT_EQ(key.value(), &x);
}

TEST(DtHashKeyTest, HashIsCachedAndSurvivesSetValue) {
  DtStringHashKey key("ab");
  EXPECT_EQ(key.hashValue(), 293u);
  // The call above has already fixed the hash, so new text leaves it alone; "zzz" hashed afresh
  // would give 122 * (1 + 2 + 3) = 732. The copy below takes over both the old hash and the new
  // text.
  key.setValue("zzz");
  EXPECT_EQ(key.hashValue(), 293u);
  DtStringHashKey copy(key);
  EXPECT_EQ(copy.hashValue(), 293u);
  EXPECT_EQ(std::string(copy.value().c_str()), "zzz");
}

TEST(DtHashKeyTest, EqualityAcrossKinds) {
  DtIntHashKey seven(7);
  DtIntHashKey alsoSeven(7);
  DtStringHashKey textSeven("7");  // hashes to 55, not 7
  EXPECT_TRUE(seven.equalTo(alsoSeven));
  EXPECT_FALSE(seven.equalTo(textSeven));
  EXPECT_FALSE(textSeven.equalTo(seven));
  EXPECT_TRUE(seven != textSeven);

  // Equal hashes alone do not make keys equal: the texts must agree too.
  DtIntHashKey n293(293);
  DtStringHashKey ab("ab");
  EXPECT_EQ(n293.hashValue(), ab.hashValue());
  EXPECT_FALSE(n293 == ab);  // texts "293" and "ab" differ

  int x = 0;
  DtPtrHashKey px(&x), px2(&x);
  // Made from the same low 32 bits, this key has the same hash and the same decimal text as the
  // pointer key.
  DtIntHashKey asInt(static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(&x)));
  EXPECT_TRUE(px.equalTo(px2));
  // A different class with the same hash and text still matches through operator==.
  EXPECT_TRUE(px.equalTo(asInt));
}

TEST(DtHashlistCtorTest, NeedsAtLeastOneBucket) {
  EXPECT_THROW(DtHashlist(0), DtInvalidInput);
  EXPECT_THROW(DtHashlist(-5), DtInvalidInput);
  // A null value list is refused even though the bucket count is valid.
  EXPECT_THROW(DtHashlist(nullptr, 7), DtInvalidInput);
  // With a single bucket every key collides, so the lookups below succeed only if keys are
  // compared inside the bucket.
  DtHashlist one(1);
  int a = 0, b = 0;
  one.add(DtIntHashKey(1), &a);
  one.add(DtIntHashKey(2), &b);
  EXPECT_EQ(one.lookup(DtIntHashKey(1)), &a);
  EXPECT_EQ(one.lookup(DtIntHashKey(2)), &b);
}

TEST_F(DtHashlistTest, ReplacingAKeyHandsBackTheOldValueAndMovesItLast) {
  EXPECT_EQ(h.numBuckets(), DtHashlist::theDfltNumBuckets);
  // Starting from a non-null pointer shows that add resets it to null when the key was not there
  // before.
  void* previous = &r;
  h.add(DtIntHashKey(5), &p, &previous);
  EXPECT_EQ(previous, nullptr);
  h.add(DtIntHashKey(6), &r);
  // Replacing drops the old entry and appends a new one, so key 5 now comes after key 6 in both
  // lists.
  h.add(DtIntHashKey(5), &q, &previous);
  EXPECT_EQ(previous, &p);
  EXPECT_EQ(h.lookup(DtIntHashKey(5)), &q);
  EXPECT_EQ(values(h), (std::vector<void*>{&r, &q}));
  EXPECT_EQ(keyTexts(h), (std::vector<std::string>{"6", "5"}));
  EXPECT_EQ(h.count(), 2);
}

TEST_F(DtHashlistTest, KeysOfEachKind) {
  int x = 0;
  std::vector<std::unique_ptr<DtBaseHashKey>> keys;
  keys.push_back(std::make_unique<DtIntHashKey>(42));
  keys.push_back(std::make_unique<DtPtrHashKey>(&x));
  keys.push_back(std::make_unique<DtStringHashKey>("alpha"));
  keys.push_back(std::make_unique<DtWStringHashKey>(L"beta"));
  // Sized once and never grown, so the element addresses stored as values stay valid.
  std::vector<int> data(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) h.add(*keys[i], &data[i]);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    std::unique_ptr<DtBaseHashKey> probe(keys[i]->clone());  // an equal key, not the stored one
    EXPECT_EQ(h.lookup(*probe), &data[i]);
    EXPECT_EQ(h[*probe], &data[i]);
    // A failure must stop the test here because the next line dereferences the item.
    ASSERT_NE(h.itemLookup(*probe), nullptr);
    EXPECT_EQ(h.itemLookup(*probe)->data(), &data[i]);
  }
  EXPECT_EQ(h.lookup(DtStringHashKey("alphA")), nullptr);
  EXPECT_EQ(h.lookup(DtWStringHashKey(L"alpha")), &data[2]);  // same hash and text as the byte-string key
  EXPECT_EQ(h.remove(DtStringHashKey("alpha")), &data[2]);
  EXPECT_EQ(h.lookup(DtStringHashKey("alpha")), nullptr);
  EXPECT_EQ(h.count(), 3);
}

TEST_F(DtHashlistTest, IntegerKeyIsNotFoundByItsText) {
  h.add(DtIntHashKey(7), &p);
  EXPECT_EQ(h.lookup(DtIntHashKey(7)), &p);
  // Both keys have the text "7", but the hashes are 7 and 55, so they do not match.
  EXPECT_EQ(h.lookup(DtStringHashKey("7")), nullptr);
}

TEST_F(DtHashlistTest, CollidingKeysShareABucket) {
  // 1, 4 and 7 all leave remainder 1 when divided by 3. The largest 32-bit value used at the end
  // is 3 * 1431655765, so it falls in bucket 0; taken as a signed -1 it would give a negative
  // remainder.
  DtHashlist small(3);
  small.add(DtIntHashKey(1), &p);
  small.add(DtIntHashKey(4), &q);
  small.add(DtIntHashKey(7), &r);
  EXPECT_EQ(small.bucketFromHashKey(DtIntHashKey(1)), small.bucketFromHashKey(DtIntHashKey(7)));
  EXPECT_EQ(small.bucketFromHashKey(DtIntHashKey(1))->count(), 3);
  // The key added between the other two is removed, and both neighbours must stay reachable.
  EXPECT_EQ(small.remove(DtIntHashKey(4)), &q);
  EXPECT_EQ(small.lookup(DtIntHashKey(1)), &p);
  EXPECT_EQ(small.lookup(DtIntHashKey(7)), &r);
  EXPECT_EQ(small.bucketFromHashKey(DtIntHashKey(1))->count(), 2);
  // Bucket number is the unsigned remainder, also for hashes with the top bit set.
  EXPECT_EQ(small.bucketFromHashKey(DtIntHashKey(0xFFFFFFFFu)), small.bucketFromHashKey(DtIntHashKey(0)));
}

TEST_F(DtHashlistTest, RemoveOfAbsentKeyChangesNothing) {
  h.add(DtIntHashKey(1), &p);
  EXPECT_EQ(h.remove(DtIntHashKey(2)), nullptr);
  EXPECT_EQ(h.count(), 1);
  EXPECT_EQ(h.lookup(DtIntHashKey(2)), nullptr);
  // A stored value may itself be null, as in the print test, so a null item is what tells an
  // absent key from a null value.
  EXPECT_EQ(h.itemLookup(DtIntHashKey(2)), nullptr);
}

TEST_F(DtHashlistTest, EmptyAndCopiesKeepOrderAndShareValues) {
  h.add(DtStringHashKey("one"), &p);
  h.add(DtIntHashKey(2), &q);
  h.add(DtStringHashKey("three"), &r);

  DtHashlist copy(h);
  EXPECT_EQ(values(copy), values(h));
  EXPECT_EQ(keyTexts(copy), keyTexts(h));
  EXPECT_NE(copy.list(), h.list());

  // Assignment replaces the entries, so key 99 disappears, but the target keeps its own 13 buckets
  // and spreads the new keys over those.
  DtHashlist assigned(13);
  assigned.add(DtIntHashKey(99), &p);
  assigned = h;
  EXPECT_EQ(assigned.numBuckets(), 13);
  EXPECT_EQ(keyTexts(assigned), (std::vector<std::string>{"one", "2", "three"}));
  // Self-assignment must keep all three entries; clearing the target before reading the source
  // would lose them.
  assigned = assigned;
  EXPECT_EQ(assigned.count(), 3);

  h.empty();
  EXPECT_EQ(h.count(), 0);
  EXPECT_EQ(h.keys().count(), 0);
  EXPECT_EQ(copy.lookup(DtStringHashKey("three")), &r);  // the copy's keys are its own
}

TEST(DtHashlistOwnershipTest, CallersValueListStaysTheCallers) {
  int a = 0;
  // Declared outside the block so that it outlives the hash list that writes into it.
  DtList values;
  {
    DtHashlist h(&values, 11);
    h.add(DtIntHashKey(1), &a);
    EXPECT_EQ(h.list(), &values);
    EXPECT_EQ(values.count(), 1);
  }
  // The hash list emptied its entries from the list but left the list itself alone.
  EXPECT_EQ(values.count(), 0);
  values.add(&a);
  EXPECT_EQ(values.count(), 1);
}

TEST(DtHashlistPrintTest, PrintsKeysAndValues) {
  // The capture has to exist before print runs, or the output would not reach it.
  XolbarCapture capture(2);

  DtHashlist h;
  int a = 0;
  h.add(DtStringHashKey("k1"), &a);
  h.add(DtIntHashKey(9), nullptr);
  h.print();

  char hex[32];
  // Values are printed as the low 32 bits of the pointer in hexadecimal, so the expected text is
  // cut down the same way.
  std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(&a)));
  EXPECT_EQ(capture.all(), std::string("Key: k1\n Data: ") + hex + "\nKey: 9\n Data: NULL\n");
}
