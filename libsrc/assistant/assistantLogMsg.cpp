/*
 * Packs log entries into a message and reads them back one at a time. After 22 fixed bytes come
 * one level byte per entry and then the NUL-terminated texts in the same order, so the start of
 * the texts depends on the entry count. Writing replaces the whole log, while reading moves a
 * cursor kept in the message object.
 */
#include <QOR/assistant/assistantLogMsg.h>
#include <QOR/qzutil/qzExceptions.h>

#include <cstring>
#include <vector>

namespace {
constexpr int theTextSize = 0;
constexpr int theNumEntries = 1;
constexpr long theFixed = 22;
constexpr unsigned int theMaxEntries = 0xFFFF;
// A message's length is an int; the log never makes one near that.
constexpr unsigned long long theMaxLength = 0x7FFF0000ull;
}  // namespace

unsigned int DtAssistantLogMsg::textSize() const { return static_cast<unsigned int>(fieldValue(theTextSize)); }

void DtAssistantLogMsg::setTextSize(unsigned int size) { setFieldValue(theTextSize, size); }

unsigned int DtAssistantLogMsg::numEntries() const { return static_cast<unsigned int>(fieldValue(theNumEntries)); }

void DtAssistantLogMsg::setNumEntries(unsigned int count) { setFieldValue(theNumEntries, count); }

DtNetAssistantLogMsg* DtAssistantLogMsg::netAssistantLogMsg() {
  return reinterpret_cast<DtNetAssistantLogMsg*>(bytes());
}

DtNetAssistantLogMsg const* DtAssistantLogMsg::netAssistantLogMsg() const {
  return reinterpret_cast<DtNetAssistantLogMsg const*>(bytes());
}

unsigned char const* DtAssistantLogMsg::notifyLevelPtr() const {
  return bytes() ? reinterpret_cast<unsigned char const*>(bytes() + theFixed) : nullptr;
}

unsigned char* DtAssistantLogMsg::notifyLevelPtr() {
  return bytes() ? reinterpret_cast<unsigned char*>(bytes() + theFixed) : nullptr;
}

// Moves with the entry count, so the count must be set before this pointer is used for writing.
char const* DtAssistantLogMsg::textPtr() const { return bytes() ? bytes() + theFixed + numEntries() : nullptr; }

char* DtAssistantLogMsg::textPtr() { return bytes() ? bytes() + theFixed + numEntries() : nullptr; }

// Cuts the claimed end to the body: 3 entries with 40 text bytes end at 22 + 3 + 40 = 65, but at
// 60 if the body stops there.
long DtAssistantLogMsg::textsEnd() const {
  long body = length() - static_cast<long>(trailerSize());
  long end = theFixed + static_cast<long>(numEntries()) + static_cast<long>(textSize());
  return end < body ? end : body;
}

bool DtAssistantLogMsg::wellFormed(QORRti::DtString& why) const {
  if (!DtAssistantTableMsg::wellFormed(why)) return false;
  long body = length() - static_cast<long>(trailerSize());
  long levels = theFixed + static_cast<long>(numEntries());
  if (levels + static_cast<long>(textSize()) > body) {
    why = QORRti::DtString(kindToString(msgKind())) + ": " + QORRti::DtString(static_cast<long>(numEntries())) +
          " entries of " + QORRti::DtString(static_cast<unsigned long>(textSize())) +
          " text bytes run past the end of the body";
    return false;
  }
  // Each entry needs its own NUL, or a reader would run out of texts before it ran out of levels.
  // Counting stops once enough are found.
  unsigned int nuls = 0;
  for (long i = levels; i < levels + static_cast<long>(textSize()) && nuls < numEntries(); ++i)
    if (bytes()[i] == '\0') ++nuls;
  if (nuls < numEntries()) {
    why = QORRti::DtString(kindToString(msgKind())) + ": the texts hold fewer than " +
          QORRti::DtString(static_cast<long>(numEntries())) + " NUL-terminated entries";
    return false;
  }
  return true;
}

void DtAssistantLogMsg::setLog(std::list<DtLogEntry*> const& log, unsigned int sizeLimit) {
  // Newest first, as many as fit.
  std::vector<DtLogEntry const*> taken;
  unsigned long long bytesTaken = 0;
  for (auto it = log.rbegin(); it != log.rend(); ++it) {
    DtLogEntry const* e = *it;
    if (!e) continue;
    // Measured up to the first NUL, not by the string's own size, since a NUL inside a text would
    // read as an extra entry.
    unsigned long long t = std::strlen(e->myText.c_str());
    // The 2 stands for the level byte and the closing NUL. With a limit of 56, a newest text of 10
    // characters needs 34 and is taken; an older one of 20 would need exactly 56 and ends the
    // loop, even if a still older one would fit.
    unsigned long long need = theFixed + bytesTaken + t + 2;
    if (need >= sizeLimit || need >= theMaxLength || taken.size() >= theMaxEntries) break;
    // A level the level byte cannot hold is refused, not cut to another level (issue 35).
    if (e->myLevel < 0 || e->myLevel > 255)
      throw QORRti::DtException("Log entry level does not fit the level byte of an assistant log message");
    taken.push_back(e);
    bytesTaken += t + 2;
  }
  // Read before the two fields change, because textsEnd is worked out from them.
  unsigned long oldPart = static_cast<unsigned long>(textsEnd() - theFixed);
  unsigned long newPart = static_cast<unsigned long>(bytesTaken);
  if (newPart > oldPart) insertBytes(static_cast<int>(theFixed + oldPart), static_cast<int>(newPart - oldPart));
  if (newPart < oldPart) deleteBytes(static_cast<int>(theFixed + newPart), static_cast<int>(oldPart - newPart));
  // bytesTaken includes the level bytes, which the text size leaves out: texts of 10 and 20
  // characters give 34 bytes taken and a text size of 32.
  setTextSize(static_cast<unsigned int>(bytesTaken - taken.size()));
  setNumEntries(static_cast<unsigned int>(taken.size()));
  unsigned char* level = notifyLevelPtr();
  char* text = textPtr();
  // Going backwards through the newest-first selection puts the oldest entry first in the message.
  for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
    std::size_t n = std::strlen((*it)->myText.c_str()) + 1;
    std::memcpy(text, (*it)->myText.c_str(), n);
    text += n;
    *level++ = static_cast<unsigned char>((*it)->myLevel);
  }
}

// Returns a pointer into the message and advances the cursor by one level and one text together.
// At the end it returns null and leaves level as it was.
char const* DtAssistantLogMsg::nextEntry(QORRti::DtNotifyLevelType& level) const {
  if (!bytes()) return nullptr;
  if (myReadAt < 0) myReadAt = theFixed + static_cast<long>(numEntries());
  if (myReadIndex >= numEntries()) return nullptr;
  long end = textsEnd();
  if (myReadAt >= end) return nullptr;
  char const* at = bytes() + myReadAt;
  // The search is bounded by the end of the texts, so an unterminated last text gives null instead
  // of a read past it.
  auto const* nul = static_cast<char const*>(std::memchr(at, '\0', static_cast<std::size_t>(end - myReadAt)));
  if (!nul) return nullptr;
  level = notifyLevelPtr()[myReadIndex];
  ++myReadIndex;
  myReadAt += (nul - at) + 1;
  return at;
}
