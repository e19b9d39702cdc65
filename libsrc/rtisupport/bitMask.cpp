/*
 * Stores a run of bits in 32-bit words, with bit p held in word p / 32 at position p % 32, and
 * converts the words to and from network byte order for sending. The word count is derived from
 * myLength through lengthToWords, and the buffer must hold at least that many words whenever
 * myLength changes. New buffers start zeroed, which growTo and the combining operators rely on.
 * The free operators copy their left operand and apply the member operator to the copy.
 */
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/bitMask.h>

#include <cstring>

namespace {
// Times 8 this gives 2147483616 bits, 32 short of 2^31, so a decoded length also fits the int
// casts used for messages.
unsigned int const theMaxDecodedBytes = 0x0FFFFFFCu;
}  // namespace

// Rounds up to whole words: 0 bits need 0 words, 32 need 1 and 33 need 2.
unsigned int DtBitMask::lengthToWords(unsigned int length) { return (length + 31u) / 32u; }

unsigned int DtBitMask::lengthToChars(unsigned int length) { return 4u * lengthToWords(length); }

DtBitMask::DtBitMask(unsigned int length) : myWords(new std::uint32_t[lengthToWords(length)]()), myLength(length) {}

// The caller must supply 4 bytes for each word, so a length of 33 reads 8 bytes from encoded;
// nothing here can check that.
DtBitMask::DtBitMask(char const* encoded, unsigned int length)
    : myWords(new std::uint32_t[lengthToWords(length)]()), myLength(length) {
  unsigned int words = lengthToWords(length);
  for (unsigned int i = 0; i < words; ++i) {
    QORRti::DtNetU32 w;
    // Copied with memcpy because encoded need not be aligned for a 32-bit read.
    std::memcpy(&w, encoded + 4 * i, 4);
    myWords[i] = w;
  }
}

DtBitMask::DtBitMask(DtBitMask const& other)
    : myWords(new std::uint32_t[lengthToWords(other.myLength)]()), myLength(other.myLength) {
  std::memcpy(myWords.get(), other.myWords.get(), 4u * lengthToWords(myLength));
}

DtBitMask::~DtBitMask() = default;

DtBitMask& DtBitMask::operator=(DtBitMask const& other) {
  if (this == &other) return *this;
  unsigned int words = lengthToWords(other.myLength);
  // A buffer that is already long enough is reused, so after assigning a shorter mask it may hold
  // more words than myLength needs.
  if (myLength < other.myLength) myWords.reset(new std::uint32_t[words]());
  myLength = other.myLength;
  std::memcpy(myWords.get(), other.myWords.get(), 4u * words);
  return *this;
}

void DtBitMask::growTo(unsigned int length) {
  unsigned int oldWords = lengthToWords(myLength);
  unsigned int newWords = lengthToWords(length);
  // Growing from 33 to 60 bits stays within two words, so only the length changes; a larger step
  // copies the old words and leaves the added ones zero.
  if (newWords > oldWords) {
    std::unique_ptr<std::uint32_t[]> bigger(new std::uint32_t[newWords]());
    std::memcpy(bigger.get(), myWords.get(), 4u * oldWords);
    myWords = std::move(bigger);
  }
  myLength = length;
}

DtBitMask& DtBitMask::operator|=(DtBitMask const& other) {
  if (this == &other) return *this;
  // The added words are zero, so the OR below simply takes over the other mask's bits there.
  if (other.myLength > myLength) growTo(other.myLength);
  unsigned int words = lengthToWords(other.myLength);
  for (unsigned int i = 0; i < words; ++i) myWords[i] |= other.myWords[i];
  return *this;
}

DtBitMask& DtBitMask::operator&=(DtBitMask const& other) {
  if (this == &other) return *this;
  // The added words are zero and stay zero under AND, so positions that only the other mask had
  // come out clear.
  if (other.myLength > myLength) growTo(other.myLength);
  unsigned int words = lengthToWords(other.myLength);
  for (unsigned int i = 0; i < words; ++i) myWords[i] &= other.myWords[i];
  return *this;
}

unsigned int DtBitMask::length() const { return myLength; }

bool DtBitMask::isEmpty() const {
  unsigned int words = lengthToWords(myLength);
  for (unsigned int i = 0; i < words; ++i) {
    if (myWords[i] != 0) return false;
  }
  // A mask of length 0 has no words to test and counts as empty.
  return true;
}

unsigned int DtBitMask::numSet() const {
  unsigned int count = 0;
  unsigned int words = lengthToWords(myLength);
  for (unsigned int i = 0; i < words; ++i) count += static_cast<unsigned int>(__builtin_popcount(myWords[i]));
  return count;
}

void DtBitMask::reset(bool value) {
  unsigned int words = lengthToWords(myLength);
  for (unsigned int i = 0; i < words; ++i) myWords[i] = value ? 0xFFFFFFFFu : 0u;
}

void DtBitMask::setBit(unsigned int position, bool value) {
  // An invalid position is logged and leaves the mask unchanged. This check also keeps the word
  // index below inside the buffer.
  if (position >= myLength) {
    QORRti::DtVerbose("DtBitMask:: Tried to set invalid bit position: %d in bit field of size %d.",
                      static_cast<int>(position), static_cast<int>(myLength));
    return;
  }
  // The level is read once, so the before and after prints appear either both or not at all.
  bool debug = QORRti::DtLoadNotifyLevel() >= 4;
  if (debug) {
    QORRti::DtDebug << "\tBitMask changing from:\n";
    print(false);
  }
  std::uint32_t bit = 1u << (position % 32u);
  if (value) {
    myWords[position / 32u] |= bit;
  } else {
    myWords[position / 32u] &= ~bit;
  }
  if (debug) {
    QORRti::DtDebug << "\tBitMask changed to:\n";
    print(false);
  }
}

bool DtBitMask::getBit(unsigned int position) const {
  if (position >= myLength) {
    QORRti::DtWarn("DtBitMask:: Tried to get invalid bit position: %d in bit field of size %d.",
                   static_cast<int>(position), static_cast<int>(myLength));
    return false;
  }
  // Position 37 reads word 1 and shifts it right by 5.
  return (myWords[position / 32u] >> (position % 32u)) & 1u;
}

unsigned int DtBitMask::netSize() const { return lengthToChars(myLength); }

// The caller provides at least netSize() bytes, which is always a multiple of 4.
void DtBitMask::encode(char* out) const {
  unsigned int words = lengthToWords(myLength);
  for (unsigned int i = 0; i < words; ++i) {
    QORRti::DtNetU32 w(myWords[i]);
    std::memcpy(out + 4 * i, &w, 4);
  }
}

void DtBitMask::decode(char const* in, unsigned int bytes) {
  // No input clears the bits but keeps the current length.
  if (bytes == 0) {
    reset(false);
    return;
  }
  // The bits must stay below 2^31: the largest whole-word count under that bound.
  if (bytes > theMaxDecodedBytes) bytes = theMaxDecodedBytes;
  // A count that is not a multiple of 4 ends in a partial word whose bytes hold its high-order bits, so the
  // length covers that whole word: length, bits and counts then agree (issue 12: bits above length() that no
  // getBit could see). The missing low-order bytes read as 0.
  unsigned int words = lengthToWords(8u * bytes);
  // Five bytes are 40 bits, which take 2 words, so the length becomes 64.
  unsigned int newLength = 32u * words;
  if (newLength != myLength) {
    myWords.reset(new std::uint32_t[words]());
    myLength = newLength;
  }
  for (unsigned int i = 0; i < words; ++i) {
    unsigned char raw[4] = {0, 0, 0, 0};
    // The last word may be short: with 5 bytes, word 1 has 5 - 4 = 1 byte available, which lands
    // in its top 8 bits. The subtraction cannot wrap, because each counted word starts before the
    // end of the input.
    unsigned int available = bytes - 4 * i < 4 ? bytes - 4 * i : 4;
    std::memcpy(raw, in + 4 * i, available);
    QORRti::DtNetU32 w;
    std::memcpy(&w, raw, 4);
    myWords[i] = w;
  }
}

void DtBitMask::print(bool ranges) const {
  unsigned int words = lengthToWords(myLength);
  QORRti::DtDebug("\tBitMask(%d bits used in %d words):\n", static_cast<int>(myLength), static_cast<int>(words));
  for (unsigned int i = 0; i < words; ++i) {
    QORRti::DtDebug("\t0x%08x ", myWords[i]);
    // With ranges set, a full word prints as one span, such as 32-63 for word 1, instead of 32
    // separate numbers.
    if (ranges && myWords[i] == 0xFFFFFFFFu) {
      QORRti::DtDebug("%d-%d", static_cast<int>(32 * i), static_cast<int>(32 * i + 31));
    } else {
      for (unsigned int j = 0; j < 32; ++j) {
        if ((myWords[i] >> j) & 1u) QORRti::DtDebug("%d ", static_cast<int>(32 * i + j));
      }
    }
    QORRti::DtDebug("\n");
  }
}

DtBitMask operator|(DtBitMask const& a, DtBitMask const& b) {
  DtBitMask result(a);
  result |= b;
  return result;
}

DtBitMask operator&(DtBitMask const& a, DtBitMask const& b) {
  DtBitMask result(a);
  result &= b;
  return result;
}
