#!/usr/bin/env bash
# The richest end-to-end run the system can do so far: a self-check of the libraries (ending with two processes that
# exchange RTI messages over multicast through the connection managers), then the example sender and receiver federates
# in a federation without the dorazad, exchanging object updates and interactions over multicast in a private network
# namespace. Where no namespace can be made they use multicast on the loopback interface only, and the demo says so.
set -euo pipefail

# Runs the two example federates side by side with the RID file given and reports how each ended. Every federate has a
# watchdog, so the demo always ends.
run_federates() {
  local bin=$1 rid=$2
  local limit=60
  echo "demo: starting example-receiver and example-sender (federation DemoFederation, each ends within ${limit} s)"
  timeout --kill-after=5 "$limit" "$bin/example-receiver" --federation DemoFederation --rid "$rid" --timeout 20 &
  local receiver=$!
  local sent=0 received=0
  timeout --kill-after=5 "$limit" "$bin/example-sender" --federation DemoFederation --rid "$rid" --timeout 20 \
    --updates 5 --interactions 3 || sent=$?
  wait "$receiver" || received=$?
  echo "demo: example-sender exit status $sent, example-receiver exit status $received"
  [ "$sent" -eq 0 ] && [ "$received" -eq 0 ]
}

if [ "${1:-}" = "--federates" ]; then
  shift
  run_federates "$@"
  exit $?
fi

build=${1:-build/release}
bin=$(cd "$build/bin" && pwd)
self=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")
"$bin/rti-selfcheck"

echo
echo "demo: two example federates written to the IEEE 1516-2010 API"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Nothing of the federates' own (pid files, logs) outlives the demo; no assistant is involved.
export RTI_PID_PATH=$work RTI_ASSISTANT_DISABLE=1
cd "$work"

status=0
if "$bin/run-in-private-netns" true 2>"$work/netns.err"; then
  echo "demo: in a private network namespace of their own"
  "$bin/run-in-private-netns" bash "$self" --federates "$bin" "$bin/exampleRid.wix" || status=$?
else
  echo "demo: $(cat "$work/netns.err")"
  echo "demo: running the federates over multicast on the loopback interface instead (interface 127.0.0.1, TTL 0)"
  { cat "$bin/exampleRid.wix"; printf '(setqb RTI_networkInterfaceAddr "127.0.0.1")\n(setqb RTI_mcastTtl 0)\n'; } \
    >"$work/loopback.wix"
  run_federates "$bin" "$work/loopback.wix" || status=$?
fi
if [ "$status" -ne 0 ]; then
  echo "demo: FAILED: the example federates did not complete their exchange (see their lines above)"
  exit 1
fi
echo "demo: the example federates exchanged everything they sent"
