#include <RTI/VariableLengthData.h>

#include <boost/pool/pool_alloc.hpp>
#include <cstring>
#include <mutex>
#include <new>

#include "VariableLengthDataImplementation.h"
#include "lrcGeneration.h"

// The variable-length data of both 1516 APIs; the 1516-2000 one counts its bytes in unsigned long and takes
// over bytes without a release function.
namespace QOR_API_NAMESPACE {

namespace {
#if defined(QOR_LRC_1516)
using DataSize = unsigned long;
#else
using DataSize = size_t;
#endif

typedef boost::fast_pool_allocator<VariableLengthDataImplementation, boost::default_user_allocator_new_delete,
                                   std::mutex, 32, 0>
    RecordPool;

void releaseOwned(VariableLengthDataImplementation* impl) {
  if (impl && impl->myOwnsData && impl->myData) impl->myDeleteFunction(impl->myData);
}

// setDataPointer with no record yet or one that owns its bytes.
__attribute__((noinline)) void borrow(VariableLengthDataImplementation*& impl, void* inData, DataSize inSize) {
  if (!impl) impl = new VariableLengthDataImplementation;
  if (inData && inData == impl->myData && impl->myOwnsData) {
    // Borrowing our own bytes would leave them freed under the borrower; keep owning them.
    impl->mySize = inSize;
    return;
  }
  releaseOwned(impl);
  impl->mySize = inData ? inSize : 0;
  impl->myData = inData;
  impl->myOwnsData = false;
  impl->myDeleteFunction = &VariableLengthDataImplementation::defaultDelete;
}
}  // namespace

// One block of the pool whatever the size asked: the class is the pool's only client and has no derived class.
void* VariableLengthDataImplementation::operator new(size_t) { return RecordPool::allocate(); }

void VariableLengthDataImplementation::operator delete(void* block) {
  if (block) RecordPool::deallocate(static_cast<VariableLengthDataImplementation*>(block));
}

void VariableLengthDataImplementation::defaultDelete(void* data) {
  if (data) delete[] static_cast<char*>(data);
}

VariableLengthData::VariableLengthData() : _impl(nullptr) {}

VariableLengthData::VariableLengthData(void const* inData, DataSize inSize)
    : _impl(new VariableLengthDataImplementation) {
  try {
    setData(inData, inSize);
  } catch (...) {
    delete _impl;
    throw;
  }
}

VariableLengthData::VariableLengthData(VariableLengthData const& rhs) : _impl(nullptr) {
  if (rhs._impl) setData(rhs._impl->myData, rhs._impl->mySize);
}

VariableLengthData::~VariableLengthData() {
  releaseOwned(_impl);
  delete _impl;
}

VariableLengthData& VariableLengthData::operator=(VariableLengthData const& rhs) {
  if (this == &rhs) return *this;
  if (rhs._impl) {
    setData(rhs._impl->myData, rhs._impl->mySize);
  } else {
    releaseOwned(_impl);
    delete _impl;
    _impl = nullptr;
  }
  return *this;
}

void const* VariableLengthData::data() const { return _impl ? _impl->myData : nullptr; }

DataSize VariableLengthData::size() const { return _impl && _impl->myData ? _impl->mySize : 0; }

void VariableLengthData::setData(void const* inData, DataSize inSize) {
  if (inSize != 0 && inData) {
    if (!_impl) _impl = new VariableLengthDataImplementation;
    // Copy before releasing, so that setting an object from its own bytes is safe.
    char* copy = new char[inSize];
    std::memcpy(copy, inData, inSize);
    releaseOwned(_impl);
    _impl->mySize = inSize;
    _impl->myData = copy;
    _impl->myOwnsData = true;
    _impl->myDeleteFunction = &VariableLengthDataImplementation::defaultDelete;
    return;
  }
  releaseOwned(_impl);
  if (_impl) {
    _impl->mySize = 0;
    _impl->myData = nullptr;
    _impl->myOwnsData = false;
    _impl->myDeleteFunction = &VariableLengthDataImplementation::defaultDelete;
  }
}

// A null pointer never comes with a size (issue 7): readers would otherwise trust bytes that are not there.
// A record that owns nothing (every reflect's value and tag) is set in place; the rest, out of line, makes the
// record or releases what it owns (issue 110).
void VariableLengthData::setDataPointer(void* inData, DataSize inSize) {
  VariableLengthDataImplementation* const impl = _impl;
  if (impl && !impl->myOwnsData) {
    impl->mySize = inData ? inSize : 0;
    impl->myData = inData;
    impl->myDeleteFunction = &VariableLengthDataImplementation::defaultDelete;
    return;
  }
  borrow(_impl, inData, inSize);
}

#if defined(QOR_LRC_1516)
// The bytes must come from new[]: they are released with delete[].
void VariableLengthData::takeDataPointer(void* inData, DataSize inSize) {
  VariableLengthDataDeleteFunction const func = nullptr;
#else
void VariableLengthData::takeDataPointer(void* inData, DataSize inSize, VariableLengthDataDeleteFunction func) {
#endif
  if (!_impl) _impl = new VariableLengthDataImplementation;
  // Taking over our own bytes must not free them first: they would be used, and freed again, after that. A null
  // pointer keeps no size, as for setDataPointer.
  if (!(inData && inData == _impl->myData && _impl->myOwnsData)) releaseOwned(_impl);
  _impl->mySize = inData ? inSize : 0;
  _impl->myData = inData;
  _impl->myOwnsData = true;
  _impl->myDeleteFunction = func ? func : &VariableLengthDataImplementation::defaultDelete;
}

}  // namespace QOR_API_NAMESPACE
