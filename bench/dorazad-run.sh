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
  port=${port:-4000}  # the RTI's default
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

# The dorazad on the host's shared-memory queue (RTI_sharedMemoryMode 1 in RID): it starts the queue manager, and no
# hubrelay. start_shm_dorazad BIN RID waits a bounded time until the dorazad is on the queue;
# stop_shm_dorazad ends the dorazad and waits for the queue manager to end by itself once its last client has gone,
# else ends it and removes what it left.
shm_queue_name() { sed -n 's/^(setqb RTI_sharedMemoryName "\([^"]*\)")$/\1/p' "$1" | tail -1; }
# The queue's segment as `ipcs -m` names it: the key made from the key file as ftok(file, 0) makes it.
shm_queue_key() {
  local file=/tmp/$1.shared dev ino
  [ -e "$file" ] || return 1
  read -r dev ino < <(stat -c '%d %i' "$file")
  printf '0x%08x' $((((dev & 0xff) << 16) | (ino & 0xffff)))
}
shm_queue_attached() {
  local key
  key=$(shm_queue_key "$1") || { echo 0; return; }
  ipcs -m | awk -v k="$key" '$1 == k { n = $6 } END { print n + 0 }'
}
# The pid of the process that made the queue's segment: its manager.
shm_queue_manager() {
  local key id
  key=$(shm_queue_key "$1") || return 0
  id=$(ipcs -m | awk -v k="$key" '$1 == k { print $2 }')
  [ -n "$id" ] && ipcs -m -p | awk -v i="$id" '$1 == i { print $3 }'
  return 0
}
shm_queue=
start_shm_dorazad() {
  local bin=$1 rid=$2
  shm_queue=$(shm_queue_name "$rid")
  local launched
  launched=$(date +%s%N)
  timeout --kill-after=5 330 "$bin/dorazad" -R "$rid" >"$BENCH_WORK/dorazad.log" 2>&1 &
  dorazad=$!
  for _ in $(seq 1 1500); do
    # The dorazad says so once it has subscribed (the queue manager attaches the segment twice itself).
    if grep -q '^Connected to shared memory' "$BENCH_WORK/dorazad.log" 2>/dev/null &&
      [ "$(shm_queue_attached "$shm_queue")" -ge 3 ]; then
      # From the dorazad's launch (it starts the queue manager) until both are on the queue: the start a
      # federation on shared memory waits for.
      shm_start_ms=$((($(date +%s%N) - launched) / 1000000))
      return 0
    fi
    kill -0 "$dorazad" 2>/dev/null || break
    sleep 0.02
  done
  echo "$bench_name: the dorazad did not come up on the shared-memory queue within 30 s:" >&2
  cat "$BENCH_WORK/dorazad.log" >&2
  return 1
}
stop_shm_dorazad() {
  [ -n "$shm_queue" ] || return 0
  if [ -n "$dorazad" ]; then
    kill -INT "$dorazad" 2>/dev/null || true
    for _ in $(seq 1 50); do kill -0 "$dorazad" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$dorazad" 2>/dev/null || true
    wait "$dorazad" 2>/dev/null || true
    dorazad=
  fi
  for _ in $(seq 1 100); do [ -e "/tmp/$shm_queue.shared" ] || break; sleep 0.1; done
  local key id manager
  if key=$(shm_queue_key "$shm_queue"); then
    id=$(ipcs -m | awk -v k="$key" '$1 == k { print $2 }')
    if [ -n "$id" ]; then
      manager=$(shm_queue_manager "$shm_queue")
      [ -n "$manager" ] && kill -KILL "$manager" 2>/dev/null || true
      ipcrm -m "$id" 2>/dev/null || true
    fi
    rm -f "/tmp/$shm_queue.shared"
    echo "$bench_name: the queue manager did not end by itself; ended and its segment removed" >&2
  fi
  shm_queue=
}
