#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt (or the list given) that are missing.
# Sourced by play.sh and test.sh; safe to run again (it installs nothing when all are there).
set -euo pipefail

pairadise_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

pairadise_missing_packages() {
  local pkg
  grep -v -E '^\s*(#|$)' "${1:-$pairadise_root/scripts/packages.txt}" | while read -r pkg; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      echo "$pkg"
    fi
  done
}

pairadise_install_packages() {
  if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "setup: this is not a Debian system; install the packages in ${1:-scripts/packages.txt} by hand." >&2
    return 0
  fi
  local missing
  missing="$(pairadise_missing_packages "${1:-}" | tr '\n' ' ')"
  [ -z "${missing// /}" ] && return 0
  echo "setup: installing $missing"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo="sudo"
    else
      echo "setup: these packages are missing and I am neither root nor able to use sudo:" >&2
      echo "  $missing" >&2
      echo "setup: ask an administrator to run: apt-get install $missing" >&2
      exit 1
    fi
  fi
  # sudo drops the caller's environment, so the variable goes to apt through env.
  local apt=($sudo env DEBIAN_FRONTEND=noninteractive apt-get)
  echo "setup: updating the package lists"
  "${apt[@]}" update -qq
  # What apt is about to fetch, before it does: a first install is several hundred MB.
  # --assume-no makes apt print its plan and stop.
  # shellcheck disable=SC2086
  "${apt[@]}" install --no-install-recommends --assume-no $missing 2>/dev/null |
    awk '/^The following NEW packages/ { listing = 1; print; next }
         /^[^ ]/ { listing = 0 }
         listing || / newly installed, / || /^Need to get / || /^After this operation/ { print }' || true
  # shellcheck disable=SC2086
  "${apt[@]}" install -y -qq --no-install-recommends $missing
}

pairadise_configure_and_build() {
  local build_dir="$1"; shift
  cmake -S "$pairadise_root" -B "$build_dir" -G Ninja "$@"
  cmake --build "$build_dir"
}
