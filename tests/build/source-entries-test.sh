#!/usr/bin/env bash
# Runs derive_source_entries of scripts/lib/windows-qt.sh (the first argument) on apt
# configuration folders made here, and checks the source entries it writes and when it fails.
set -uo pipefail
source "$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Makes the apt folder $work/NAME/etc from pairs of a file name and its content.
make_etc() {
    local etc=$work/$1/etc
    shift
    mkdir -p "$etc/sources.list.d"
    while [ $# -gt 0 ]; do
        printf '%s' "$2" >"$etc/$1"
        shift 2
    done
}

# Checks that the entries derived in case NAME are the pairs given, and nothing else.
expect_entries() {
    local name=$1
    shift
    local out=$work/$name/out
    if ! derive_source_entries "$work/$name/etc" "$out"; then
        echo "FAIL $name: found no source"
        failures=$((failures + 1))
        return
    fi
    local expected=$work/$name/expected
    mkdir -p "$expected"
    while [ $# -gt 0 ]; do
        printf '%s' "$2" >"$expected/$1"
        shift 2
    done
    if ! diff -r "$expected" "$out" >"$work/$name/diff"; then
        echo "FAIL $name:"
        cat "$work/$name/diff"
        failures=$((failures + 1))
    fi
}

deb822='Types: deb
URIs: http://archive.example/debian
Suites: stable stable-updates
Components: main
Signed-By: /usr/share/keyrings/example.gpg

types: deb deb-src
URIs: http://security.example/debian
Suites: stable-security
Components: main
'
deb822_source='Types: deb-src
URIs: http://archive.example/debian
Suites: stable stable-updates
Components: main
Signed-By: /usr/share/keyrings/example.gpg

Types: deb-src
URIs: http://security.example/debian
Suites: stable-security
Components: main
'
make_etc deb822 sources.list.d/debian.sources "$deb822"
expect_entries deb822 debian.sources "$deb822_source"

# A binary and a source line of one archive make one source line; comments and options stay out
# and in as they were.
make_etc one-line sources.list '# the main archive
deb [arch=amd64 signed-by=/k.gpg] http://archive.example/debian stable main
deb-src [arch=amd64 signed-by=/k.gpg] http://archive.example/debian stable main
  deb http://security.example/debian stable-security main
#deb http://old.example/debian oldstable main
'
expect_entries one-line sources.list \
    'deb-src [arch=amd64 signed-by=/k.gpg] http://archive.example/debian stable main
deb-src http://security.example/debian stable-security main
'

# A source switched off by renaming its file, and files that hold no source, give nothing.
make_etc switched-off sources.list '# nothing here
' sources.list.d/tool.list.disabled 'deb http://tool.example/apt stable main
' sources.list.d/node.sources.disabled "$deb822" sources.list.d/local.sources '# empty
' sources.list.d/debian.sources "$deb822"
expect_entries switched-off debian.sources "$deb822_source"

make_etc none sources.list.d/tool.list.save 'deb http://tool.example/apt stable main
'
if derive_source_entries "$work/none/etc" "$work/none/out"; then
    echo "FAIL none: found a source where there is none"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "every case passed"
exit $((failures > 0))
