#!/usr/bin/env bash
# The one list of system packages the project needs. Idempotent: installs only what is missing,
# with at most one apt-get update. `install-deps.sh fuzz` adds what the fuzz build needs (clang and its
# fuzzer runtime).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libboost-dev libboost-system-dev libboost-thread-dev
  libxml2-dev zlib1g-dev libtclap-dev
  iproute2 util-linux strace procps
  vde2 nftables
  openjdk-17-jdk-headless
  qtbase5-dev libqt5svg5-dev libqt5opengl5-dev libglu1-mesa-dev libqwt-qt5-dev xvfb xauth
  xdotool
)
if [ "${1:-}" = "fuzz" ]; then
  PACKAGES+=(clang libclang-rt-14-dev llvm)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
