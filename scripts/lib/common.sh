# Shared by the scripts in scripts/: the repository root, the package installer and the job count.
# shellcheck shell=bash

VANTREL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# A shared machine may ask for fewer jobs than it has cores.
VANTREL_JOBS=${VANTREL_JOBS:-$(nproc 2>/dev/null || echo 2)}

# Waits while another program holds the package manager's lock (as an update does on a desktop
# that has just started), saying so, for a few minutes at most. Returns non-zero if the lock is
# still held then.
wait_for_package_lock() {
    local locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock)
    local waited=0
    local limit=${VANTREL_LOCK_WAIT:-300}
    # fuser comes with psmisc; without it, the wait apt-get does by itself below has to do.
    command -v fuser >/dev/null || return 0
    while fuser "${locks[@]}" >/dev/null 2>&1; do
        if [ "$waited" -eq 0 ]; then
            echo "Waiting for another package installation to finish (up to ${limit} s)..."
        fi
        if [ "$waited" -ge "$limit" ]; then
            echo "The package manager is still busy after ${limit} s; try again later." >&2
            return 1
        fi
        sleep 5
        waited=$((waited + 5))
    done
}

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
    wait_for_package_lock || return 1
    # apt-get also waits for the lock by itself, for the moment between the check above and the
    # install, and for a lock taken while the lists are updated.
    local wait_option=(-o "DPkg::Lock::Timeout=${VANTREL_LOCK_WAIT:-300}")
    "${sudo[@]}" apt-get "${wait_option[@]}" update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${wait_option[@]}" install -y -qq \
        --no-install-recommends "${missing[@]}" >/dev/null
}

# The packages listed in scripts/packages/NAME.txt (one per line, # starts a comment).
packages_of() {
    sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$VANTREL_ROOT/scripts/packages/$1.txt"
}
