#!/bin/bash
# The public headers of every generation as a federate written to the standard meets them: each header, and a
# small federate of the generation, compiled with -std=c++14 and -std=c++17 under -Wall -Wextra -Werror. Federate
# sources of either standard build against them without a warning from the RTI's headers.
set -u
compiler=$1
source_root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
passed=0
for generation in rti1516e:greet1516e rti1516:greet1516 hla13:greet13; do
  folder=${generation%%:*}
  federate=${generation##*:}
  include="$source_root/include/$folder"
  # Every public header of the generation, each on its own line of one unit.
  unit="$work/$folder-all.cpp"
  (cd "$include" && find . -name '*.h' -o -name '*.hh' | sort | sed 's|^\./|#include <|; s|$|>|') > "$unit"
  echo 'int main() { return 0; }' >> "$unit"
  for standard in c++14 c++17; do
    for source in "$unit" "$source_root/tests/install/federates/$federate.cpp"; do
      if "$compiler" -std=$standard -Wall -Wextra -Werror -I"$include" -c "$source" -o "$work/out.o" \
        > "$work/log" 2>&1; then
        passed=$((passed + 1))
      else
        failed=$((failed + 1))
        echo "FAILED: $(basename "$source") against $folder with -std=$standard:"
        head -20 "$work/log"
      fi
    done
  done
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
