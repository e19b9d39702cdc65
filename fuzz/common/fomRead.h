#pragma once

// Feeds an object-model document from memory to a reader, as an open file: read twice with the same reader
// (lenient, then strict) into fresh targets, so that what a refused read leaves behind meets the next read;
// then the format recognition reads it.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/fedReader.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "acceptingFedTarget.h"

namespace qorfuzz {

template <typename Reader>
void readFomFromMemory(std::uint8_t const* data, std::size_t size, char const* fileName) {
  QORRti::DtNotifyLevel = 1;
  // fmemopen wants a writable buffer of at least one byte; the document itself is the first size bytes.
  std::vector<char> bytes(data, data + size);
  bytes.push_back('\0');
  Reader reader;
  for (unsigned int strictness : {0u, 1u}) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(fmemopen(bytes.data(), size == 0 ? 1 : size, "r"), std::fclose);
    if (!file) return;
    QorTest::AcceptingFedTarget target;
    try {
      reader.readFedFilePtr(file.get(), &target, QORRti::DtFilename(fileName), strictness, false, strictness != 0);
    } catch (QORRti::DtException const&) {
      // A refused document is a clear error.
    }
    delete[] reader.takeCurrFddData();
    (void)reader.lastError().length();
  }
  // The format is told from the name and, for XML, from the content.
  std::unique_ptr<FILE, int (*)(FILE*)> file(fmemopen(bytes.data(), size == 0 ? 1 : size, "r"), std::fclose);
  if (file) (void)QORRti::DtFedReader::checkFomType(fileName, file.get());
}

}  // namespace qorfuzz
