#!/usr/bin/env bash
# The richest end-to-end run the system can do so far: a self-check of the libraries.
set -euo pipefail
build=${1:-build/release}
"$build/bin/rti-selfcheck"
