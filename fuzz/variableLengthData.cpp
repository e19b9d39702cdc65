// VariableLengthData, the API's byte buffer for everything that comes from the wire, driven through a
// script of its operations: owned copies, borrowed pointers, handed-over pointers with and without a
// deleter, copies and assignments. After every step each buffer holds exactly the bytes it was given.
//   per step: op byte (see the switch), then its bytes as a u8 length and that many bytes

#include <RTI/VariableLengthData.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzzFinding.h"
#include "fuzzInput.h"

using rti1516e::VariableLengthData;

namespace {

using qorfuzz::finding;
constexpr char const* theTarget = "variableLengthData";

constexpr int theMaxSteps = 64;

void releaseWithFree(void* p) { std::free(p); }

// What a buffer must hold, with the storage a borrowed pointer refers to.
struct Slot {
  VariableLengthData data;
  std::vector<std::uint8_t> expected;
  std::unique_ptr<std::vector<std::uint8_t>> borrowed;

  void check() const {
    if (data.size() != expected.size()) finding(theTarget, "size() differs from the bytes given");
    if (!expected.empty() && std::memcmp(data.data(), expected.data(), expected.size()) != 0) {
      finding(theTarget, "data() differs from the bytes given");
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::FuzzInput in(data, size);
  Slot slots[2];
  for (int step = 0; step < theMaxSteps && !in.empty(); ++step) {
    std::uint8_t op = in.byte();
    Slot& a = slots[op & 1];
    Slot& b = slots[(op >> 1) & 1];
    switch ((op >> 2) % 7) {
      case 0: {
        std::vector<std::uint8_t> bytes = in.shortBytes();
        a.data.setData(bytes.empty() ? nullptr : bytes.data(), bytes.size());
        a.expected = bytes;
        a.borrowed.reset();
        break;
      }
      case 1: {
        // The borrowed storage stays alive until the slot takes something else.
        auto storage = std::make_unique<std::vector<std::uint8_t>>(in.shortBytes());
        a.data.setDataPointer(storage->empty() ? nullptr : storage->data(), storage->size());
        a.expected = *storage;
        a.borrowed = std::move(storage);
        break;
      }
      case 2: {
        std::vector<std::uint8_t> bytes = in.shortBytes();
        char* owned = new char[bytes.size() + 1];
        if (!bytes.empty()) std::memcpy(owned, bytes.data(), bytes.size());
        a.data.takeDataPointer(owned, bytes.size());
        a.expected = bytes;
        a.borrowed.reset();
        break;
      }
      case 3: {
        std::vector<std::uint8_t> bytes = in.shortBytes();
        void* owned = std::malloc(bytes.size() + 1);
        if (!bytes.empty()) std::memcpy(owned, bytes.data(), bytes.size());
        a.data.takeDataPointer(owned, bytes.size(), releaseWithFree);
        a.expected = bytes;
        a.borrowed.reset();
        break;
      }
      case 4: {
        // An assignment copies the bytes, even from a borrowing buffer, and also onto itself.
        a.data = b.data;
        if (&a != &b) {
          a.expected = b.expected;
          a.borrowed.reset();
        }
        break;
      }
      case 5: {
        VariableLengthData copy(b.data);
        if (copy.size() != b.expected.size()) finding(theTarget, "a copy has another size");
        if (!b.expected.empty() && std::memcmp(copy.data(), b.expected.data(), b.expected.size()) != 0) {
          finding(theTarget, "a copy has other bytes");
        }
        break;
      }
      default: {
        a.data = VariableLengthData();
        a.expected.clear();
        a.borrowed.reset();
        break;
      }
    }
    slots[0].check();
    slots[1].check();
  }
  return 0;
}
