#!/usr/bin/env bash
# The manual pages as `cmake --install` lays them out (their component alone): one for each program given, in
# share/man/man1, compressed, read by man without a warning and naming its program.
#   manPages.sh BUILD PROGRAM...
set -euo pipefail
build=$1
shift
fail() {
  echo "manual pages: FAILED: $*" >&2
  exit 1
}
work=$(mktemp -d "${TMPDIR:-/tmp}/qor-man.XXXXXX")
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --component manpages --prefix "$work" >"$work/install.log" 2>&1 || {
  cat "$work/install.log" >&2
  fail "cmake --install $build --component manpages"
}
for program in "$@"; do
  page=$work/share/man/man1/$program.1.gz
  [ -f "$page" ] || fail "share/man/man1/$program.1.gz is not installed"
  gzip -t "$page" || fail "$program.1.gz is no gzip file"
  text=$(MANWIDTH=80 man --warnings -l "$page" 2>"$work/warnings") || fail "man cannot read $program.1.gz"
  [ ! -s "$work/warnings" ] || fail "man warns about $program.1.gz: $(cat "$work/warnings")"
  grep -qE "^ +$program +- " <<<"$text" || fail "$program.1.gz does not name $program: $(head -5 <<<"$text")"
  # A page that points to the RID parameters' reference points into the prefix it was installed under.
  source=$(gzip -dc "$page")
  if grep -q 'rid-parameters.md' <<<"$source"; then
    grep -qxF ".I $work/share/doc/qorrti/rid-parameters.md" <<<"$source" ||
      fail "$program.1.gz names the reference outside its prefix: $(grep 'rid-parameters.md' <<<"$source")"
  fi
  echo "manual pages: $program.1.gz"
done
extra=$(cd "$work" && find . -type f ! -name install.log ! -name warnings | sort | grep -v -x -F -f <(printf './share/man/man1/%s.1.gz\n' "$@") || true)
[ -z "$extra" ] || fail "pages of no program given: $extra"
