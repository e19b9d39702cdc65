#!/usr/bin/env bash
# The time-managed example pairs with the follower started first: each follower of the C++ examples, and the Java
# follower of IEEE 1516-2010, is set up and waiting before its lead is started, as the README's lines may run
# them. Both must still meet at "ready" and "done" and end with status 0, the follower after "received all".
# Runs through a real dorazad in a private network namespace; exits 77 (with the reason) when none can be made.
#   timedFollowerFirst.sh BUILD SOURCE
# QOR_README_JAVA and QOR_README_JAVAC name the build's java and javac; QOR_README_JAVA_ENV holds VARIABLE=VALUE
# words a java process of a sanitized build needs.
set -euo pipefail

if [ "${1:-}" = --run ]; then
  build=$2 source_root=$3 work=$4
  cd "$work"
  export RTI_PID_PATH=$work/hubrelay.pid RTI_ASSISTANT_DISABLE=1
  rid=$build/bin/exampleDorazadRid.wix
  cleanup() {
    local pid
    for pid in $(jobs -p); do kill "$pid" 2>/dev/null || true; done
    [ ! -s "$RTI_PID_PATH" ] || kill "$(cat "$RTI_PID_PATH")" 2>/dev/null || true
    wait 2>/dev/null || true
  }
  trap cleanup EXIT
  trap 'exit 143' TERM INT
  "$build/bin/dorazad" -R "$rid" >dorazad.out 2>&1 &
  java_dir=$source_root/appsrc/exampleFederates/java
  "${QOR_README_JAVAC:-javac}" -cp "$build/lib/qorrti1516e.jar" -d classes "$java_dir/TimedJudge.java" \
    "$java_dir/TimedFollower1516e.java"
  failed=0
  # generation|follower role|federation
  while IFS='|' read -r generation follower federation; do
    common=(--federation "$federation" --rid "$rid")
    if [ "$follower" = java ]; then
      # shellcheck disable=SC2086 # a list of VARIABLE=VALUE words
      env ${QOR_README_JAVA_ENV:-} "${QOR_README_JAVA:-java}" -cp "$build/lib/qorrti1516e.jar:classes" \
        -Djava.library.path="$build/lib" TimedFollower1516e "${common[@]}" \
        --fom "$build/bin/exampleFederationFom.xml" >"$federation.follower.out" 2>&1 &
    else
      "$build/bin/example-timed$generation" follower "${common[@]}" >"$federation.follower.out" 2>&1 &
    fi
    follower_pid=$!
    # Set up and waiting: a follower that registered its point now would have it synchronized alone.
    for _ in $(seq 1 600); do
      grep -q "regulating with lookahead 1 and constrained" "$federation.follower.out" && break
      kill -0 "$follower_pid" 2>/dev/null || break
      sleep 0.1
    done
    lead=0 followed=0
    "$build/bin/example-timed$generation" lead "${common[@]}" >"$federation.lead.out" 2>&1 || lead=$?
    wait "$follower_pid" || followed=$?
    if [ "$lead" -ne 0 ] || [ "$followed" -ne 0 ] || ! grep -q "received all" "$federation.follower.out"; then
      echo "timed follower first: $federation: FAILED: lead exit status $lead, follower exit status $followed"
      sed 's/^/  follower: /' "$federation.follower.out"
      sed 's/^/  lead: /' "$federation.lead.out"
      failed=1
    else
      echo "timed follower first: $federation: the follower started first met its lead"
    fi
  done <<'CASES'
2010|cpp|FirstFollower2010
2000|cpp|FirstFollower2000
13|cpp|FirstFollower13
2010|java|FirstFollowerJava2010
CASES
  exit "$failed"
fi

build=$(cd "$1" && pwd) source_root=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
timeout --kill-after=10 280 bash "$source_root/appsrc/exampleFederates/run-in-private-netns.sh" \
  bash "$0" --run "$build" "$source_root" "$work" || status=$?
if [ "$status" = 77 ]; then
  echo "timed follower first: skipped: no private network namespace can be made here"
  exit 77
fi
[ "$status" -eq 0 ] || { echo "timed follower first: FAILED (status $status)" >&2; exit 1; }
echo "timed follower first: every pair met"
