#!/usr/bin/env bash
# Builds every benchmark of bench/ and runs each of them several times in a row, on its
# own or beside `stress-ng --cpu K`, keeping every run's full output, and prints a table:
# per benchmark the runs that exited 0, the load the runs met, their time, and per limit
# line ("<what>: <measured> vs limit <limit>: PASS|FAIL", bench/Limits.h) the worst figure
# of all runs (the highest; the lowest for a limit "at least") and the runs it failed in.
#
# Usage: scripts/run-benches.sh [options] [bench[:args] ...]   (default: every bench/*_bench.cpp)
#   -n RUNS       runs of each benchmark (default 5)
#   -s K          run beside `stress-ng --cpu K` (started once for the whole session)
#   -p PROFILES   the number of profiles for the benchmarks that take one: record_pages,
#                 task_ends, quit_end, profile_refresh, restore, startup_window,
#                 startup_cleanup, quit_backup, password_change, walk_pages, profiles (first argument),
#                 selfservice (--large), record_lists (--profiles)
#   -a 'NAME ARGS'  further arguments for one benchmark (repeatable), e.g. -a 'quit_end_bench 300000 3'
#   -b DIR        the build folder (default build)
#   -o DIR        the folder of the logs (default bench-logs/<date-time>)
#   -t SECONDS    the longest a run may take: passed to each benchmark as its whole time-out
#                 (ONDRELO_BENCH_TIMEOUT, bench/WholeTimeOut.h), which then ends with a failed
#                 line; default: each benchmark's own. A run still there a minute after its
#                 time-out (four hours without -t) is ended by the script.
#   --no-build    run what is built
#   --quick       the smaller modes of the slow benchmarks (each still checks every limit):
#                 selfservice 100 mails a run, quit_end two quits, startup_window three rounds
# Exit code 1 when a run did not exit 0.
# A bench may be named with or without "_bench"; "name:args" runs it in a mode of its own,
# beside its plain runs if it is named twice (task_ends:--memory, quit_end:--backup). Each run's output goes to
# <logs>/<bench>.<run>.log, its exit code, time and load to <logs>/runs.tsv, the table to
# <logs>/summary.txt.
set -uo pipefail
# Read whole before it runs (a braced block): an edit of this file during a session does
# not change the session.
{
cd "$(dirname "$0")/.."

runs=5
stress=0
profiles=""
build=build
logs=""
timeout=""
do_build=1
quick=0
declare -A extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs="$2"; shift 2 ;;
    -s) stress="$2"; shift 2 ;;
    -p) profiles="$2"; shift 2 ;;
    -a) name="${2%% *}"; extra["${name%_bench}_bench"]="${2#"$name"}"; shift 2 ;;
    -b) build="$2"; shift 2 ;;
    -o) logs="$2"; shift 2 ;;
    -t) timeout="$2"; shift 2 ;;
    --no-build) do_build=0; shift ;;
    --quick) quick=1; shift ;;
    -h|--help) sed -n '2,/^set -uo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 64 ;;
    *) break ;;
  esac
done

all=$(ls bench/*_bench.cpp | xargs -n1 basename | sed 's/\.cpp$//')
entries=()   # "name" or "name:mode arguments"
if [ $# -gt 0 ]; then
  for entry in "$@"; do
    name="${entry%%:*}"
    name="${name%_bench}_bench"
    if ! echo "$all" | grep -qx "$name"; then echo "no benchmark $name" >&2; exit 64; fi
    case "$entry" in *:*) entries+=("$name:${entry#*:}") ;; *) entries+=("$name") ;; esac
  done
else
  for name in $all; do entries+=("$name"); done
fi
benches=$(for entry in "${entries[@]}"; do echo "${entry%%:*}"; done | sort -u | tr '\n' ' ')

# How a benchmark takes a number of profiles: as its first argument, or as an option.
profile_args() {
  local n="$1"
  case "$2" in
    record_pages_bench|task_ends_bench|quit_end_bench|profile_refresh_bench|restore_bench|\
    startup_window_bench|startup_cleanup_bench|quit_backup_bench|password_change_bench|walk_pages_bench|\
    profiles_bench) echo "$n" ;;
    selfservice_bench) echo "--large $n" ;;
    record_lists_bench) echo "--profiles $n" ;;
    *) echo "" ;;
  esac
}
# The smaller modes of the slow benchmarks: fewer repetitions inside one run, every limit
# still checked.
quick_args() {
  case "$1" in
    quit_end_bench) echo "300000 2" ;;             # two quits instead of five
    startup_window_bench) echo "100000 1000 10000 3" ;;  # three rounds instead of five
    selfservice_bench) echo "--mails 100" ;;        # 100 mails a run instead of 300
    *) echo "" ;;
  esac
}

if [ "$do_build" = 1 ]; then
  # shellcheck disable=SC2086
  cmake --build "$build" -j 8 --target Ondrelo $benches || { echo "the build failed" >&2; exit 1; }
fi

logs="${logs:-bench-logs/$(date +%Y%m%d-%H%M%S)}"
mkdir -p "$logs"
printf 'bench\trun\texit\tseconds\tload_before\tload_after\targs\n' >"$logs/runs.tsv"

stress_pid=""
stop_stress() {
  if [ -n "$stress_pid" ]; then kill -TERM -- "-$stress_pid" 2>/dev/null; wait "$stress_pid" 2>/dev/null; stress_pid=""; fi
}
trap stop_stress EXIT
trap 'stop_stress; exit 130' INT TERM
if [ "$stress" -gt 0 ]; then
  command -v stress-ng >/dev/null || { echo "stress-ng is not installed" >&2; exit 1; }
  setsid stress-ng --cpu "$stress" --quiet >/dev/null 2>&1 &
  stress_pid=$!
  sleep 20  # the load average follows within a minute; the runs start on a loaded machine
fi

export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu"
load() { cut -d' ' -f1 /proc/loadavg; }

session_start=$(date +%s)
echo "logs in $logs; $runs run(s) each$([ "$stress" -gt 0 ] && echo " beside stress-ng --cpu $stress")"
for run in $(seq 1 "$runs"); do
  for entry in "${entries[@]}"; do
    bench="${entry%%:*}"
    mode=""
    case "$entry" in *:*) mode="${entry#*:}" ;; esac
    key="$bench$(echo "$mode" | tr -c 'A-Za-z0-9\n-' '_' | sed 's/^/ /;s/^ $//;s/ /:/')"
    args="${extra[$bench]:-}"
    if [ -z "${extra[$bench]+set}" ]; then
      if [ "$quick" = 1 ]; then args=$(quick_args "$bench"); fi
      if [ -n "$profiles" ]; then
        p=$(profile_args "$profiles" "$bench")
        case "$p" in
          "") ;;
          --*) args="$args $p" ;;
          *) if [ -n "$args" ]; then args="$p ${args#* }"; else args="$p"; fi ;;  # replaces the first number
        esac
      fi
    fi
    args="$args${mode:+ $mode}"
    log="$logs/$key.$run.log"
    before=$(load)
    started=$(date +%s.%N)
    # Its own process group, so that an overrun ends it with the programs it started.
    # shellcheck disable=SC2086
    ONDRELO_BENCH_TIMEOUT="$timeout" setsid "$build/bench/$bench" $args >"$log" 2>&1 &
    pid=$!
    # The benchmark ends itself at its time-out; this only ends one that could not.
    deadline=$(( $(date +%s) + ${timeout:-14340} + 60 ))
    while kill -0 "$pid" 2>/dev/null; do
      if [ "$(date +%s)" -ge "$deadline" ]; then
        echo "ended by the script after $(( deadline - ${started%.*} )) s" >>"$log"
        kill -TERM -- "-$pid" 2>/dev/null; sleep 10; kill -KILL -- "-$pid" 2>/dev/null
        break
      fi
      sleep 1
    done
    wait "$pid"; code=$?
    kill -KILL -- "-$pid" 2>/dev/null  # what it started and left behind
    seconds=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
    after=$(load)
    printf '%s\t%s\t%s\t%.0f\t%s\t%s\t%s\n' "$key" "$run" "$code" "$seconds" "$before" "$after" "$args" >>"$logs/runs.tsv"
    printf '%-30s run %d: exit %d in %4.0f s, load %s..%s\n' "$key" "$run" "$code" "$seconds" "$before" "$after"
  done
done
stop_stress
echo "all runs in $(( $(date +%s) - session_start )) s"

python3 - "$logs" "$runs" <<'PY' | tee "$logs/summary.txt"
import collections, csv, os, re, sys

logs, runs = sys.argv[1], int(sys.argv[2])
rows = list(csv.DictReader(open(os.path.join(logs, "runs.tsv")), delimiter="\t"))
line = re.compile(r"^(?P<what>.*): (?P<measured>[^:]*) vs limit (?P<limit>.*): (?P<verdict>PASS|FAIL)$")
number = re.compile(r"-?\d+(?:\.\d+)?")
order = []
per = collections.defaultdict(list)
for r in rows:
    if r["bench"] not in per:
        order.append(r["bench"])
    per[r["bench"]].append(r)
mean = {b: sum(float(r["seconds"]) for r in per[b]) / len(per[b]) for b in order}
print(f"one round of these {len(order)} benchmarks: {sum(mean.values()) / 60:.1f} min on average")
for bench in order:
    done = per[bench]
    passed = sum(1 for r in done if r["exit"] == "0")
    loads = [float(x) for r in done for x in (r["load_before"], r["load_after"])]
    secs = [float(r["seconds"]) for r in done]
    print(f"{bench}: {passed} of {len(done)} runs exit 0 (exit codes {' '.join(r['exit'] for r in done)}), "
          f"load {min(loads):.1f}-{max(loads):.1f}, {min(secs):.0f}-{max(secs):.0f} s a run")
    limits = collections.OrderedDict()
    for r in done:
        path = os.path.join(logs, f"{bench}.{r['run']}.log")
        found = 0
        for text in open(path, errors="replace"):
            m = line.match(text.rstrip("\n"))
            if not m:
                continue
            found += 1
            what, measured, limit, verdict = m["what"].strip(), m["measured"], m["limit"], m["verdict"]
            if re.match(r"\d+ limits checked", what + ":"):
                continue
            figure = number.search(measured)
            value = float(figure.group()) if figure else None
            entry = limits.setdefault(what, {"limit": limit, "worst": None, "text": measured, "fails": [], "seen": 0})
            entry["seen"] += 1
            low = limit.startswith("at least")
            if value is not None and (entry["worst"] is None or (value < entry["worst"] if low else value > entry["worst"])):
                entry["worst"], entry["text"] = value, measured
            if verdict == "FAIL":
                entry["fails"].append(r["run"])
        if r["exit"] != "0" and not any(r["run"] in e["fails"] for e in limits.values()):
            print(f"  run {r['run']}: exit {r['exit']} without a failed limit line (see {path})")
    # Outcomes that are not figures (a backup made, every profile written) are counted,
    # and listed only where they failed.
    outcomes = [w for w, e in limits.items() if not re.match(r"(under|at most|at least) ", e["limit"])]
    held = sum(1 for w in outcomes if not limits[w]["fails"])
    if outcomes:
        print(f"  outcomes held in every run: {held} of {len(outcomes)}")
    print(f"  {'worst':>22}  {'limit':<30} {'failed in runs':<15} what")
    for what, e in limits.items():
        if what in outcomes and not e["fails"]:
            continue
        worst = e["text"].split(" (")[0]
        runs_failed = sorted(set(e["fails"]), key=int)
        fails = ",".join(runs_failed) if runs_failed else "-"
        if len(e["fails"]) > len(runs_failed):
            fails += f" ({len(e['fails'])} lines)"
        print(f"  {worst:>22}  {e['limit']:<30} {fails:<15} {what}")
PY
# The session's exit code: 1 when a run did not exit 0.
awk -F'\t' 'NR > 1 && $3 != 0 { failed = 1 } END { exit failed }' "$logs/runs.tsv"
exit
}
