# Shared by the scripts in scripts/: the repository root, the package installer and the job count.
# shellcheck shell=bash

VANTREL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
VANTREL_JOBS=$(nproc 2>/dev/null || echo 2)

# Installs those of the given Debian packages that are missing; does nothing (and needs no
# network) when all are present. Uses sudo when not root.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# The packages listed in scripts/packages/NAME.txt (one per line, # starts a comment).
packages_of() {
    sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$VANTREL_ROOT/scripts/packages/$1.txt"
}
