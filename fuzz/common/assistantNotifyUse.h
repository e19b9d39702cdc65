/*
 * Treats one message in two passes. The first only reads: its type tests are independent, so a
 * message matching several of them goes through each matching reader. The second clones the
 * message and walks an else-if chain in which the first matching kind alone has its setters run,
 * and checkSound then judges the result. Each broken expectation goes to finding(), which aborts,
 * so the first one ends the run.
 */
#pragma once

// What the assistantFraming target does with an accepted message of the notify, pop-up, log, component control,
// forwarder wait/connect, delete and tick kinds: every reader, then the resizing setters on a clone, which must
// leave it well formed and hold what was set.

#include <QOR/assistant/assistantMsgs.h>
#include <QOR/qzutil/qzExceptions.h>

#include <list>
#include <memory>
#include <string>

#include "fuzzFinding.h"

namespace qorfuzz {

// The text wellFormed() is given to fill is not reported; the finding carries only the caller's
// fixed words.
inline void checkSound(char const* target, DtAssistantMsg const& m, char const* what) {
  QORRti::DtString why;
  if (!m.wellFormed(why)) finding(target, what);
}

inline void useNotifyKinds(char const* target, DtAssistantMsg const& m) {
  // Volatile, so the compiler cannot drop the reads whose results are otherwise unused.
  volatile long sink = 0;
  if (auto const* t = dynamic_cast<DtAssistantTailedMsg const*>(&m)) {
    for (int i = 0; i < t->tailLayout().numTails; ++i) sink = sink + t->tailText(i).length();
  }
  if (auto const* l = dynamic_cast<DtAssistantLogMsg const*>(&m)) {
    // Building a std::string walks each entry to its terminating NUL, so an unterminated one shows
    // as an over-read. A null pointer ends the loop.
    QORRti::DtNotifyLevelType level = 0;
    unsigned int n = 0;
    while (char const* text = l->nextEntry(level)) sink = sink + static_cast<long>(std::string(text).size()), ++n;
    if (n != l->numEntries()) finding(target, "an accepted log message yields another number of entries");
  }
  if (auto const* a = dynamic_cast<DtAssistantAwaitingForwardersMsg const*>(&m)) {
    DtAssistantAwaitingForwardersMsg::Forwarders list;
    a->getForwarders(list);
    // Fewer is allowed: the list is keyed by address and port, so two records for the same pair
    // give size 1 against a count of 2.
    if (list.size() > a->numForwarders()) finding(target, "more forwarders read than the message counts");
    sink = sink + static_cast<long>(list.size());
  }
  if (auto const* f = dynamic_cast<DtAssistantForwarderConnectMsg const*>(&m))
    sink = sink + f->ipAddress().family() + f->port() + f->hostName().length();
  (void)sink;

  std::unique_ptr<DtAssistantMsg> copy(m.clone(true));
  try {
    if (auto* n = dynamic_cast<DtAssistantNotifyMsg*>(copy.get())) {
      // sourceName() is read again for the comparison, so a setText() that altered the source name
      // is caught too.
      n->setText(n->sourceName() + "x");
      if (n->text() != n->sourceName() + "x") finding(target, "a notify text reads back otherwise");
    } else if (auto* p = dynamic_cast<DtAssistantPopupMsg*>(copy.get())) {
      p->set(p->advancedText(), "adv");
      if (p->advancedText() != QORRti::DtString("adv")) finding(target, "a pop-up text reads back otherwise");
    } else if (auto* c = dynamic_cast<DtAssistantCommandMsg*>(copy.get())) {
      c->setMessageString("answer");
    } else if (auto* f = dynamic_cast<DtAssistantForwarderConnectMsg*>(copy.get())) {
      f->setHostName("fwd");
      if (f->hostName() != QORRti::DtString("fwd")) finding(target, "a forwarder host reads back otherwise");
    } else if (auto* l = dynamic_cast<DtAssistantLogMsg*>(copy.get())) {
      DtLogEntry one{"entry", 1}, two{"another", 2};
      std::list<DtLogEntry*> log{&one, &two};
      l->setLog(log, 100);
      if (l->numEntries() != 2) finding(target, "a log message lost entries");
    } else if (auto* a = dynamic_cast<DtAssistantAwaitingForwardersMsg*>(copy.get())) {
      DtAssistantAwaitingForwardersMsg::Forwarders list;
      list[{QORRti::DtInetAddr("10.0.0.1"), 5000}] = {"east", true};
      if (!a->setForwarders(list) || a->numForwarders() != 1) finding(target, "a forwarder list was not written");
    } else {
      // Other kinds had nothing changed, so there is nothing to check.
      return;
    }
    // Runs after the kind's own setter, so a second resize meets an already changed message.
    copy->setSourceHost("host");
  } catch (QORRti::DtException const&) {
    // The copy is dropped unchecked, so nothing is asserted about what a refused setter leaves.
    return;  // a text too long for its 16-bit size is refused
  }
  checkSound(target, *copy, "a received message changed by its setters is not well formed");
}

}  // namespace qorfuzz
