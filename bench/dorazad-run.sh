# Sourced by the benchmark runners that start bin/dorazad (which starts its hubrelay) for a run: start_dorazad BIN
# RID starts it and waits a bounded time for the hubrelay to accept connections; stop_dorazad ends both. Messages
# name the benchmark in $bench_name; the hubrelay's pid file is $RTI_PID_PATH.

# The dorazad of one run, and the hubrelay it started (found through its pid file); both ended on the way out.
dorazad=
stop_dorazad() {
  [ -n "$dorazad" ] || return 0
  kill -INT "$dorazad" 2>/dev/null || true
  for _ in $(seq 1 50); do kill -0 "$dorazad" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$dorazad" 2>/dev/null || true
  wait "$dorazad" 2>/dev/null || true
  dorazad=
  local hubrelay
  hubrelay=$(cat "$RTI_PID_PATH" 2>/dev/null || true)
  [ -n "$hubrelay" ] || return 0
  for _ in $(seq 1 50); do kill -0 "$hubrelay" 2>/dev/null || return 0; sleep 0.1; done
  kill -TERM "$hubrelay" 2>/dev/null || true
  sleep 0.5
  kill -KILL "$hubrelay" 2>/dev/null || true
}

# Starts the dorazad and waits a bounded time for its hubrelay to run and accept connections.
start_dorazad() {
  local bin=$1 rid=$2 port
  port=$(sed -n 's/^(setqb RTI_tcpPort \([0-9]*\))$/\1/p' "$rid")
  port=${port:-4000}  # the default of RTI_tcpPort
  rm -f "$RTI_PID_PATH"
  timeout --kill-after=5 330 "$bin/dorazad" -R "$rid" >"$RTI_PID_PATH.log" 2>&1 &
  dorazad=$!
  for _ in $(seq 1 150); do
    if [ -s "$RTI_PID_PATH" ] && (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      sleep 0.5  # the dorazad's own connection to it
      return 0
    fi
    kill -0 "$dorazad" 2>/dev/null || break
    sleep 0.1
  done
  echo "$bench_name: the dorazad did not start its hubrelay within 15 s:" >&2
  cat "$RTI_PID_PATH.log" >&2
  return 1
}
