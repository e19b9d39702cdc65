#!/usr/bin/env bash
# Runs a command in a network namespace of its own whose only interface is loopback, up, multicast-capable
# and routing 224.0.0.0/4, so that multicast sent there never leaves the host. When no namespace can be
# made it exits with 77 and says why on standard error; the caller decides what to do instead.
set -euo pipefail
if [ $# -eq 0 ]; then
  echo "usage: run-in-private-netns COMMAND [ARGUMENT...]" >&2
  exit 2
fi
if [ "${QOR_PRIVATE_NETNS_SETUP:-}" = 1 ]; then
  unset QOR_PRIVATE_NETNS_SETUP
  if ! ip link set lo up multicast on || ! ip route add 224.0.0.0/4 dev lo; then
    echo "a network namespace was made, but multicast on its loopback interface could not be set up" >&2
    exit 77
  fi
  exec "$@"
fi
# Root makes a network namespace directly; anyone else inside a user namespace of their own.
for flags in "--net" "--net --map-root-user"; do
  # shellcheck disable=SC2086
  if unshare $flags true 2>/dev/null; then
    # shellcheck disable=SC2086
    exec unshare $flags env QOR_PRIVATE_NETNS_SETUP=1 "$0" "$@"
  fi
done
echo "no private network namespace can be made here (unshare --net failed, also with --map-root-user)" >&2
exit 77
