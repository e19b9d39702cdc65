#pragma once

// The entry walk of every record table in both XML readers: each entry fills a new record, which goes to the
// target unless the target already knows one like it.

#include <QOR/qzutil/qzString.h>
#include <QOR/wix/fedReader.h>

#include <functional>
#include <memory>

#include "fedReaderXml.h"

namespace QORRti {
namespace fedxml {

struct EntryWalk {
  bool skipCommentsAndBlanks;
  char const* unexpected;  // message for a child that is no entry; null: such a child is passed over quietly
  char const* duplicate;   // message for a known record, before and after its key
  char const* duplicateEnd;
  bool duplicateFailsWhenStrict;
};

// A null isEntry takes every child as an entry. The first failure ends the walk.
template <class Record, class Reader>
unsigned int readEntries(Reader& reader, xmlNode* first, EntryWalk const& walk, DtString& lastError, bool strict,
                         std::function<bool(xmlNode*)> const& isEntry,
                         std::function<unsigned int(Record&, xmlNode*)> const& fill,
                         std::function<DtString(Record const&)> const& key,
                         std::function<bool(Record const&)> const& known, std::function<void(Record*)> const& add) {
  unsigned int result = DtFedReader::theReadOk;
  for (xmlNode* entry = first; entry && result == DtFedReader::theReadOk; entry = entry->next) {
    if (walk.skipCommentsAndBlanks && isCommentOrBlank(entry)) continue;
    if (isEntry && !isEntry(entry)) {
      if (walk.unexpected) {
        lastError = walk.unexpected;
        reader.appendNodeContent(entry, lastError);
        reader.appendErrorLine(entry, lastError);
        if (strict) result = DtFedReader::theReadRefused;
      }
      continue;
    }
    std::unique_ptr<Record> record(new Record);
    result = fill(*record, entry);
    if (known(*record)) {
      lastError = DtString(walk.duplicate) + key(*record) + walk.duplicateEnd;
      reader.appendNodeContent(entry, lastError);
      reader.appendErrorLine(entry, lastError);
      if (walk.duplicateFailsWhenStrict && strict) result = DtFedReader::theReadRefused;
    } else {
      add(record.release());
    }
  }
  return result;
}

}  // namespace fedxml
}  // namespace QORRti
