#pragma once

// Registration lists of (function, user data) pairs: removal takes out the first matching pair only, so
// a pair registered twice stays registered once.
template <class List, class Fn>
void DtRemoveFirstCallback(List& list, Fn fn, void* data) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->first == fn && it->second == data) {
      list.erase(it);
      return;
    }
  }
}
