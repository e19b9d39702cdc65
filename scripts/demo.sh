#!/usr/bin/env bash
# The richest end-to-end run the system can do so far: a self-check of the libraries, ending with two processes that exchange RTI messages
# over multicast through the connection managers in a private network namespace.
set -euo pipefail
build=${1:-build/release}
"$build/bin/rti-selfcheck"
