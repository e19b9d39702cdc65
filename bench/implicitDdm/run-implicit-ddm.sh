#!/usr/bin/env bash
# The implicit-DDM benchmark: 1000 entities on a 39 km by 24 km grid updating at 10 Hz and one sensor federate with
# one entity, through the dorazad in a private network namespace, once with the implicit-DDM plug-in in both
# federates and once without it, for the 1516-2000 plug-in and for the HLA 1.3 one. Prints the updates the sensor reflected in each run, the share the plug-in let
# through against the share of entities inside the sensor's box, and the sender's CPU per update in both runs,
# with the goals: the share within 5% of the geometry, the cost with the plug-in within 1.5 times without.
#   run-implicit-ddm.sh BUILD_DIR [SECONDS]
set -euo pipefail

bench_name="implicit ddm"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../dorazad-run.sh
source "$here/../dorazad-run.sh"
# shellcheck source=../bench-figures.sh
source "$here/../bench-figures.sh"

# One run inside the namespace: the dorazad, the sensor in the background until it joined, the sender in front.
if [ "${1:-}" = "--run" ]; then
  bin=$2 mode=$3 work=$4 seconds=$5 api=$6
  export RTI_CONFIG=$bin RTI_PID_PATH=$work/hubrelay-$api-$mode.pid RTI_ASSISTANT_DISABLE=1
  cd "$work"
  trap stop_dorazad EXIT
  start_dorazad "$bin" "$bin/benchImplicitDdmRid.wix"
  plugins=()
  [ "$mode" = plugin ] && plugins=(--plugins "$work/plugins$api/plugins.xml")
  if [ "$api" = 13 ]; then
    export RTI_RID_FILE=$bin/benchImplicitDdmRid.wix
    program=$bin/bench-implicit-ddm13
    common=(--fed "$bin/benchRprLike13.fed" --seconds "$seconds" "${plugins[@]}")
  else
    program=$bin/bench-implicit-ddm
    common=(--rid "$bin/benchImplicitDdmRid.wix" --fdd "$bin/benchRprLike2000.xml" --seconds "$seconds" "${plugins[@]}")
  fi
  timeout --kill-after=5 200 "$program" --role sensor "${common[@]}" >"$work/sensor-$api-$mode.out" 2>&1 &
  sensor=$!
  for _ in $(seq 1 300); do grep -q '^joined' "$work/sensor-$api-$mode.out" && break; sleep 0.1; done
  timeout --kill-after=5 200 "$program" --role sender "${common[@]}" >"$work/sender-$api-$mode.out" 2>&1
  wait "$sensor"
  stop_dorazad
  grep -h '^FIGURES' "$work/sensor-$api-$mode.out" "$work/sender-$api-$mode.out"
  exit 0
fi

build=$(cd "${1:-build/release}" && pwd)
seconds=${2:-5}
enter_work_dir "$build"
status=0
for api in 2000 13; do
  mkdir -p "$work/plugins$api"
  ln -sf "$build/plugins/libautoddm$api.so" "$work/plugins$api/libautoddm$api.so"
  printf '<plugins>\n  <plugin name="libautoddm%s.so"/>\n</plugins>\n' "$api" >"$work/plugins$api/plugins.xml"
  for mode in plugin plain; do
    if ! "$bin/run-in-private-netns" bash "$here/run-implicit-ddm.sh" --run "$bin" "$mode" "$work" "$seconds" "$api" \
      >"$work/$api-$mode.figures" 2>"$work/$api-$mode.err"; then
      echo "$bench_name: the run $api $mode FAILED"
      cat "$work/$api-$mode.err"
      status=1
    fi
  done
done
figure() { sed -n "s/^.* $2=\([0-9.e+-]*\).*$/\1/p" "$work/$1.figures" | head -1; }
for api in 2000 13; do
  reflected_plugin=$(figure "$api-plugin" reflected)
  reflected_plain=$(figure "$api-plain" reflected)
  in_box=$(figure "$api-plugin" entities_in_box)
  cost_plugin=$(figure "$api-plugin" cpu_us_per_update)
  cost_plain=$(figure "$api-plain" cpu_us_per_update)
  if [ -z "$reflected_plugin" ] || [ -z "$reflected_plain" ] || [ -z "$cost_plugin" ] || [ -z "$cost_plain" ]; then
    echo "$bench_name $api: figures missing"
    cat "$work/$api"-*.figures "$work/$api"-*.err 2>/dev/null || true
    status=1
    continue
  fi
  awk -v api="$api" -v rp="$reflected_plugin" -v rn="$reflected_plain" -v box="$in_box" -v cp="$cost_plugin" \
    -v cn="$cost_plain" 'BEGIN {
    share = rn > 0 ? rp / rn : 0; geometry = box / 1000.0; ratio = cn > 0 ? cp / cn : 0
    shareOk = geometry > 0 && (share - geometry) / geometry <= 0.05 && (geometry - share) / geometry <= 0.05
    printf "implicit ddm %s: updates reflected with the plug-in %d, without %d\n", api, rp, rn
    printf "implicit ddm %s: share let through %.4f, entities in the sensor box %d of 1000 (%.4f): %s (goal: within 5%%)\n",
      api, share, box, geometry, shareOk ? "met" : "NOT met"
    printf "implicit ddm %s: sender CPU per update %.2f us with the plug-in, %.2f us without, ratio %.2f: %s (goal: at most 1.5)\n",
      api, cp, cn, ratio, ratio <= 1.5 ? "met" : "NOT met"
  }'
done
exit $status
