// The datatype manager's mapping file, written in the configuration language.

#include <QOR/omtReader/datatypeManager.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/dtlEval.h>
#include <QOR/wix/dtlLists.h>
#include <QOR/wix/dtlRead.h>
#include <QOR/wix/wixEnvironment.h>
#include <QOR/wix/wixEscape.h>

#include <cstdio>
#include <memory>
#include <string>

namespace QORRti {

namespace {

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

// A bare word read as a symbol counts as text just like a quoted string. The null test has to come
// first, because tag() is called through the item.
bool isText(DtlObjPtr const& item) {
  return !DtcNull(item) && (item->tag() == DtlStringTag || item->tag() == DtlSymbolTag);
}

}  // namespace

// Builds one parenthesised list, so that readFile can take the whole file in with a single
// DtcRead. If the file cannot be opened, it returns without a message.
void DtDatatypeManager::writeFile(DtString fileName) {
  std::unique_ptr<FILE, FileCloser> file(std::fopen(fileName.c_str(), "w"));
  if (!file) return;
  // Texts are escaped as readFile reads them: a quote in a name or delimiter reads back whole, not cut there.
  std::string text = ";;This file needs to always start with a parenthesis.\n(";
  for (auto const& entry : myRepMap) {
    // A type mapped to "---" or to text that begins with "enum" is left out: "enum8" is skipped,
    // "myenum" is written.
    if (entry.second == "---" || std::string(entry.second.c_str()).rfind("enum", 0) == 0) continue;
    text += "\n\t(datatypeMap " + DtWixQuoted(entry.first) + " " + DtWixQuoted(entry.second) + ")";
  }
  text += "\n";
  for (auto const& entry : myDelimiters) {
    text += "\n\t(delimiterMap " + DtWixQuoted(entry.first) + " " + DtWixQuoted(entry.second) + ")";
  }
  text += "\n";
  for (auto const& entry : myBrackets) {
    // The flag goes out as a bare 1 or 0, because processMappings accepts only a fixnum here.
    text += "\n\t(arrayBracketMap " + DtWixQuoted(entry.first) + " " + (entry.second ? "1" : "0") + ")";
  }
  text += "\n)\n";
  std::fwrite(text.data(), 1, text.size(), file.get());
}

// A file that cannot be opened, or that yields just the eof symbol, leaves the mappings and
// myDirty as they were.
void DtDatatypeManager::readFile(DtString fileName) {
  std::unique_ptr<FILE, FileCloser> file(std::fopen(fileName.c_str(), "r"));
  if (!file) return;
  DtWixEnvironment environment;
  DtlObjPtr eof = DtcIntern("eof", environment.env());
  DtlObjPtr expression;
  {
    // The escape object and the stream live only in this block, so the stream is gone before
    // file.reset() closes the FILE it reads.
    DtWixBackslashEscape escape;
    DtlFileInputStream stream(file.get());
    expression = DtcRead(&stream, environment.env());
  }
  file.reset();
  if (DtcEq(expression, eof)) return;
  processMappings(expression);
  // Cleared last, so the flag ends up false whatever the add calls did to it.
  myDirty = false;
}

// Forms with an unknown head are passed over silently; known ones with unsuitable items get a
// warning. Either way the loop goes on to the next form.
void DtDatatypeManager::processMappings(DtlObjPtr& list) {
  for (DtlObjPtr rest = list; DtcListp(rest); rest = DtcCdr(rest)) {
    DtlObjPtr form = DtcCar(rest);
    DtlObjPtr head = DtcCar(form);
    if (!isText(head)) continue;
    std::string kind = head->string();
    if (kind != "datatypeMap" && kind != "attributeMap" && kind != "delimiterMap" && kind != "arrayBracketMap") {
      continue;
    }
    DtlObjPtr name = DtcCadr(form);
    DtlObjPtr value = DtcCaddr(form);
    bool flag = kind == "arrayBracketMap";
    if (!isText(name) || (flag ? (DtcNull(value) || value->tag() != DtlFixnumTag) : !isText(value))) {
      DtWarn << "Mapping file form " << kind << " with an item of the wrong kind skipped\n";
      continue;
    }
    if (kind == "datatypeMap")
      addRepMapping(name->string(), value->string());
    else if (kind == "attributeMap")
      addAttributeMapping(name->string(), value->string());
    else if (kind == "delimiterMap")
      addDelimiterMap(name->string(), value->string());
    else
      addArrayBracketMap(name->string(), value->fixnum() != 0);
  }
}

}  // namespace QORRti
