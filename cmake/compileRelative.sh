#!/usr/bin/env bash
# Compiler launcher of the sanitizer builds: runs the compile with every path under the source or the build tree
# written relative to the working directory. The sanitizers record the source file of each check as the compiler
# was given it, and no prefix map reaches those records: absolute paths would tie the installed binaries to the
# trees.
#   compileRelative.sh SOURCE_ROOT BUILD_ROOT COMMAND [ARGUMENT...]   (COMMAND: the compiler, or a launcher of it)
set -euo pipefail
roots=("${1%/}" "${2%/}")
shift 2
relatives=()
for root in "${roots[@]}"; do relatives+=("$(realpath -m -s --relative-to="$PWD" "$root")"); done
arguments=()
for argument; do
  for i in 0 1; do
    root=${roots[$i]}
    case $argument in
      "$root"/*) argument=${relatives[$i]}/${argument#"$root"/} && break ;;
      -I"$root"/*) argument=-I${relatives[$i]}/${argument#-I"$root"/} && break ;;
    esac
  done
  arguments+=("$argument")
done
exec "${arguments[@]}"
