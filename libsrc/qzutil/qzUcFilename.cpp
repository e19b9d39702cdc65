/*
 * Keeps file names as Unicode strings with forward slashes and borrows DtFilename for the rules on
 * extensions, path parts and file tests. The editing methods convert the name to UTF-8, run the
 * DtFilename operation on that temporary, and assign the result back through the assignment that
 * also replaces backslashes. Appending and prepending work directly on the Unicode units instead.
 */
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzUcFilename.h>

namespace QORRti {

namespace {

// The file-name rules work on bytes, and "/", "\" and "." are the same bytes in UTF-8: each operation runs
// DtFilename's rule on the UTF-8 form.
DtFilename asFilename(DtUcString const& name) { return DtFilename(name.toUtf8().c_str()); }
DtUcString fromFilename(DtString const& name) { return DtUcString::fromUtf8(name.c_str()); }

}  // namespace

DtUnicodeChar const DtUcFilename::theSeparator('/');

DtUcFilename::DtUcFilename(char const* utf8) : DtUcString(fromFilename(DtString(utf8 ? utf8 : ""))) {
  replaceSlashes();
}
DtUcFilename::DtUcFilename(DtUcString const& name) : DtUcString(name) { replaceSlashes(); }
// Takes the other name as it stands, without the slash pass that construction from a plain
// DtUcString makes.
DtUcFilename::DtUcFilename(DtUcFilename const& other) : DtUcString(other) {}
DtUcFilename::~DtUcFilename() {}

DtUcFilename& DtUcFilename::operator=(DtUcFilename const& other) {
  DtUcString::operator=(other);
  return *this;
}
DtUcFilename& DtUcFilename::operator=(DtUcString const& name) {
  DtUcString::operator=(name);
  replaceSlashes();
  return *this;
}
DtUcFilename& DtUcFilename::operator=(char const* utf8) {
  DtUcString::operator=(DtUcString::fromUtf8(utf8 ? utf8 : ""));
  replaceSlashes();
  return *this;
}

void DtUcFilename::replaceSlashes() {
  if (indexOf(DtUnicodeChar('\\'), 0) < 0) return;
  // Assigns through the base class because this class's own operator= for a DtUcString calls
  // replaceSlashes again.
  DtUcString::operator=(replaceSlashes(*this));
}

DtUcString DtUcFilename::replaceSlashes(DtUcString const& name) {
  DtUcString result;
  for (unsigned long i = 0; i < name.length(); ++i) {
    unsigned short unit = name[i];
    result.push_back(DtUnicodeChar(static_cast<std::uint32_t>(unit == '\\' ? '/' : unit)));
  }
  return result;
}

bool DtUcFilename::absolute() const { return length() > 0 && (*this)[0] == '/'; }
bool DtUcFilename::relative() const { return !absolute(); }

DtUcFilename& DtUcFilename::append(DtUcFilename const& tail) {
  // An absolute tail replaces the whole name. Otherwise one slash is added only where needed: "/a"
  // and "/a/" with "b" both give "/a/b", and an empty name gives "b", which stays relative.
  if (tail.absolute()) return *this = tail;
  if (length() > 0 && (*this)[length() - 1] != '/') push_back(theSeparator);
  *this += tail;
  return *this;
}

DtUcFilename& DtUcFilename::prepend(DtUcFilename const& dir) {
  if (absolute()) return *this;
  // Working on a copy leaves dir unchanged and lets append decide about the separator.
  DtUcFilename result(dir);
  result.append(*this);
  return *this = result;
}

DtUcString DtUcFilename::extension() const { return fromFilename(asFilename(*this).extension()); }

DtUcFilename& DtUcFilename::setExtension(DtUcString const& ext) {
  DtFilename name = asFilename(*this);
  name.setExtension(DtString(ext.toUtf8().c_str()));
  return *this = fromFilename(name);
}

DtUcFilename& DtUcFilename::stripFilename() {
  DtFilename name = asFilename(*this);
  name.stripFilename();
  return *this = fromFilename(name);
}

DtUcFilename& DtUcFilename::stripPath() {
  DtFilename name = asFilename(*this);
  name.stripPath();
  return *this = fromFilename(name);
}

DtUcFilename& DtUcFilename::stripExtension() {
  DtFilename name = asFilename(*this);
  name.stripExtension();
  return *this = fromFilename(name);
}

bool DtUcFilename::isWritable() const { return asFilename(*this).isWritable(); }
bool DtUcFilename::isReadable() const { return asFilename(*this).isReadable(); }
std::int64_t DtUcFilename::fileLength() const { return asFilename(*this).fileLength(); }
bool DtUcFilename::exists() const { return asFilename(*this).exists(); }

// The static forms edit a temporary copy, so the argument keeps its value.
DtUcFilename DtUcFilename::stripPath(DtUcFilename const& name) { return DtUcFilename(name).stripPath(); }
DtUcFilename DtUcFilename::stripFilename(DtUcFilename const& name) { return DtUcFilename(name).stripFilename(); }
DtUcFilename DtUcFilename::stripExtension(DtUcFilename const& name) { return DtUcFilename(name).stripExtension(); }

DtUcFilename DtUcFilename::combine(DtUcFilename const& dir, DtUcFilename const& name) {
  return DtUcFilename(fromFilename(DtFilename::combine(asFilename(dir), asFilename(name))));
}

DtUcFilename const& DtUcFilename::nullFilename() {
  // Built on the first call and kept until exit, so the returned reference stays valid for callers
  // that hold it.
  static DtUcFilename const theNullFilename;
  return theNullFilename;
}

}  // namespace QORRti
