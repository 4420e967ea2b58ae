# Times every tool once per round, in turn, for a warm-up round and then `runs` rounds, each
# round's figures in $scratch/hyperfine-NAME-ROUND.json. Taking turns puts a stretch of a busy
# machine on every tool alike, where running each tool's runs one after the other lays it on
# one tool.
#   NAME PREPARE then pairs of a tool's name and command
time_in_rounds() {
    local name=$1 prepare=$2 round arguments=()
    shift 2
    while (($#)); do
        arguments+=(-n "$1" "$2")
        shift 2
    done
    for ((round = 0; round <= runs; round++)); do
        hyperfine --style none --runs 1 --prepare "$prepare" \
            --export-json "$scratch/hyperfine-$name-$round.json" "${arguments[@]}" || return 1
    done
    rm -f "$scratch/hyperfine-$name-0.json"
}
