#!/usr/bin/env bash
# Runs run-under-wine.sh (the first argument) on a stand-in for Wine that passes, fails or
# crashes at chosen moments, and checks which runs it repeats and how it ends.
set -uo pipefail
launcher=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The stand-in: its Nth run does what its Nth argument names and counts itself in runs.
cat >"$work/stand-in" <<'STAND_IN'
#!/usr/bin/env bash
ulimit -c 0
count=$(($(cat "$RUNS" 2>/dev/null || echo 0) + 1))
echo "$count" >"$RUNS"
shift $((count - 1))
echo "[ RUN      ] Suite.Test (run $count)"
case "$1" in
    pass | pass-then-segv) echo "[  PASSED  ] 1 test." ;;
    fail | fail-then-segv) printf '[  PASSED  ] 0 tests.\n[  FAILED  ] 1 test, listed below:\n' ;;
esac
case "$1" in
    pass) exit 0 ;;
    fail) exit 1 ;;
    # Wine's end of a program that made an access violation: 0xC0000005, of which 5 is seen.
    pass-then-access-violation) echo "[  PASSED  ] 1 test."; exit 5 ;;
    *) kill -SEGV $$ ;;
esac
STAND_IN
chmod +x "$work/stand-in"

# name | what each run does | expected status | expected runs | whether it says it ran again
cases=(
    "a passing run is run once|pass|0|1|no"
    "a failed assertion is not run again|fail|1|1|no"
    "a crash after every test passed is run once more|pass-then-segv pass|0|2|yes"
    "a crash in the second run too is the result|pass-then-segv pass-then-segv|139|2|yes"
    "a second run's failed assertion is the result|pass-then-segv fail|1|2|yes"
    "a crash after a failed test is not run again|fail-then-segv pass|139|1|no"
    "a crash before the results is not run again|segv pass|139|1|no"
    "the program's own crash is not run again|pass-then-access-violation pass|5|1|no"
)
failures=0
for row in "${cases[@]}"; do
    IFS='|' read -r name behaviour expectedStatus expectedRuns expectedNote <<<"$row"
    export RUNS="$work/runs"
    rm -f "$RUNS"
    # shellcheck disable=SC2086 # one word per run
    output=$("$launcher" "$work/stand-in" $behaviour 2>&1)
    status=$?
    runs=$(cat "$RUNS")
    note=no
    grep -q 'running it once more' <<<"$output" && note=yes
    seen=no
    grep -q '(run 1)' <<<"$output" && seen=yes
    if [ "$status" != "$expectedStatus" ] || [ "$runs" != "$expectedRuns" ] ||
        [ "$note" != "$expectedNote" ] || [ "$seen" != yes ]; then
        echo "FAILED: $name: status $status (expected $expectedStatus), runs $runs" \
            "(expected $expectedRuns), note $note (expected $expectedNote), output shown $seen"
        echo "$output" | sed 's/^/    /'
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
done
[ "$failures" -eq 0 ]
